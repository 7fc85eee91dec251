// Fuzz target: an advanced animation description ("a.ini": the box and flags,
// the play sequence and the blocks cut from pictures), played, stepped and drawn.
#include "GfxFuzz.h"

#include "umbr/gfx/aAdvAnim.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Graphics& graphics = fuzz::SharedGraphics();
    const std::string path = fuzz::Shared().Write(data, size, "a.ini", "b.ini");
    aAdvAnim anim;
    if (!anim.Load(path, &graphics, "G"))
        return 0;
    aGraphServer& graph = graphics.Graph();
    anim.Play();
    for (int step = 0; step < 24; ++step) {
        anim.Update(step % 5 == 4 ? 0.75f : 0.04f);
        anim.GetPixel(3, 2, 0);
        if (step == 10)
            anim.SetReverse(true);
        if (step == 15)
            anim.SetFrame(step);
        if (step % 8 == 0 && graph.beginScene()) {
            anim.Draw(aVec2(20, 30));
            graph.endScene();
        }
    }
    anim.SetFrame(-1);
    anim.SetFrame(1 << 30);
    anim.Reset();
    return 0;
}
