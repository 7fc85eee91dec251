// Fuzz target: the credits script through the player. The input up to the
// first 0x01 byte is "credits.ini", the rest a second file the script may
// name (a curve, an include, a text table) as "fuzz:other.dat". The script is
// read, its blocks built and played for a bounded number of frames, drawn
// every few frames, then restarted and played again.
#include "umbr/gfx/fuzz/GfxFuzz.h"

#include "game/credits/CameraState.h"
#include "game/credits/UCServer.h"

#include <cstdlib>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void Play(UCServer& credits, aGraphServer& graph)
{
    for (int frame = 0; frame < 120 && !credits.IsFinished(); ++frame) {
        credits.Update(frame % 7 == 0 ? 0.5f : 0.05f);
        if (frame % 10 == 0 && graph.beginScene()) {
            credits.Render();
            graph.endScene();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Graphics& graphics = fuzz::SharedGraphics();
    fuzz::Shared().Write(data, size, "credits.ini", "other.dat");
    {
        UCServer credits("fuzz:credits.ini", &graphics);
        for (const auto& block : credits.GetBlocks())
            Check(block != nullptr);
        Play(credits, graphics.Graph());
        credits.Restart();
        Play(credits, graphics.Graph());
    }
    UC::CameraState::Reset();
    return 0;
}
