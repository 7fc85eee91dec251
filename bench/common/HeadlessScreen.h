#pragma once
#include "platform/gfx/Display.h"
#include "platform/input/Input.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aApplication.h"

#include <cstdlib>
#include <memory>

namespace benchkit {

// A graphics server of the given size on the offscreen video driver, with
// the application object, for benchmarks that draw.
struct HeadlessScreen {
    std::unique_ptr<aGraphServer> graph;
    std::unique_ptr<aApplication> app;

    HeadlessScreen(int width, int height)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        plat::gfx::display::Override o;
        o.desktop = {1920, 1080, 60, plat::gfx::Format::X8R8G8B8};
        o.workArea = {0, 0, 1920, 1040};
        plat::gfx::display::SetOverride(&o);
        plat::input::Reset();
        graph = std::make_unique<aGraphServer>(width, height, false, false, false, "", 0, false, true);
        app = std::make_unique<aApplication>();
    }
    ~HeadlessScreen()
    {
        app.reset();
        graph.reset();
        plat::gfx::display::SetOverride(nullptr);
    }
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;
};

} // namespace benchkit
