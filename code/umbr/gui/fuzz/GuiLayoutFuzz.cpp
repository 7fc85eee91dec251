// Fuzz target: GUI layouts built by the GUI server ("s.agui", the input up to
// the first 0x01, and "i.agui", the rest, which it may include as
// "fuzz:i.agui"): widgets, templates, styles, cursors, fonts and regions are
// made, initialized, run a few frames and drawn.
#include "umbr/gfx/fuzz/GfxFuzz.h"

#include "umbr/gui/Server.h"
#include "umbr/gui/Widget.h"
#include "umbr/sound/aAmbientSoundSystem.h"

namespace {

class NoSounds : public aAmbientSoundSystem::SoundManager {
public:
    bool HasSound(const std::string&, const std::string&) override { return false; }
    aSound* GetSound(const std::string&, const std::string&) override { return nullptr; }
    bool HasTaskPath(const std::string&) override { return false; }
    void AddFileToTask(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    bool UnloadFile(const std::string&, const std::string&) override { return false; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Graphics& graphics = fuzz::SharedGraphics();
    const std::string path = fuzz::Shared().Write(data, size, "s.agui", "i.agui");
    NoSounds sounds;
    GUI::Server server(&graphics, &sounds);
    server.Load(path);
    server.InitializeWidgets();
    for (int frame = 0; frame < 3; ++frame)
        server.Update(1.f / 30.f);
    aGraphServer& graph = graphics.Graph();
    if (graph.beginScene()) {
        server.Render();
        graph.endScene();
    }
    // Every widget is found again by its name from the root.
    GUI::Widget* root = server.GetRoot();
    for (const GUI::Widget* child : root->GetChildren())
        root->FindChild(child->GetName(), true);
    return 0;
}
