// Fuzz target: a particle system file ("p.psys", the input up to the first
// 0x01) and a particle list (the rest), fired, run and drawn.
#include "umbr/gfx/fuzz/GfxFuzz.h"

#include "umbr/gfx/aParticleSystem.h"
#include "umbr/resources/aParticlesGroup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Graphics& graphics = fuzz::SharedGraphics();
    const std::string path = fuzz::Shared().Write(data, size, "p.psys", "_particles.list");
    aGraphServer& graph = graphics.Graph();

    aParticleSystem system(path, &graphics, "");
    aParticleSystem copy(system);
    system.FireAt(aVec2(160, 120));
    aParticlesGroup group("G");
    group.LoadList(fuzz::Shared().Path("_particles.list"), &graphics, "");
    group.FireAt(aVec2(10, 20));
    for (int frame = 0; frame < 12; ++frame) {
        system.Update(frame == 5 ? 0.5f : 1.f / 30.f);
        group.Update(1.f / 30.f);
        if (frame == 6)
            system.MoveTo(aVec2(-50, 300));
        if ((frame == 2 || frame == 11) && graph.beginScene()) {
            system.Render();
            group.Render();
            graph.endScene();
        }
        if (system.GetLiveCount() < 0 || system.GetLiveCount() > aParticleSystem::MaxParticles)
            __builtin_trap();
    }
    system.Stop();
    copy = system;
    copy.Reset();
    return 0;
}
