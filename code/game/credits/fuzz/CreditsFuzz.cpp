// Fuzz target: the credits script through the player. The input up to the
// first 0x01 byte is "credits.ini", the rest a second file the script may
// name (a curve, an include, a text table) as "fuzz:other.dat". The script is
// read, its blocks built and played for a bounded number of frames, drawn
// every few frames, then restarted and played again.
#include "umbr/gfx/fuzz/GfxFuzz.h"

#include "game/credits/CameraState.h"
#include "game/credits/UCServer.h"

#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aFileServer.h"

#include <cstdlib>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void Play(UCServer& credits, aGraphServer& graph)
{
    for (int frame = 0; frame < 40 && !credits.IsFinished(); ++frame) {
        credits.Update(frame % 4 == 0 ? 1.f : 0.05f);
        if (frame % 20 == 0 && graph.beginScene()) {
            credits.Render();
            graph.endScene();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Graphics& graphics = fuzz::SharedGraphics();
    // The blocks draw through the application's graphics server; its file
    // server came after the files' own, so "fuzz:" is named there again.
    static const bool known = (aApplication::Get()->SetGraphServer(&graphics.Graph()),
                               aFileServer::get()->setAssign("fuzz", fuzz::Shared().Path("")), true);
    (void)known;
    const std::string path = fuzz::Shared().Write(data, size, "credits.ini", "other.dat");
    {
        UCServer credits(path, &graphics);
        for (const auto& block : credits.GetBlocks())
            Check(block != nullptr);
        Play(credits, graphics.Graph());
        credits.Restart();
        Play(credits, graphics.Graph());
    }
    UC::CameraState::Reset();
    return 0;
}
