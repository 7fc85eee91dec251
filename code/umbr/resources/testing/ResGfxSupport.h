/*
 * Puts a fixed display description, an application and then a graphics server in place around each
 * test, with helpers to store a generated picture as a PNG and to read one pixel of the back
 * buffer. The base fixture goes up first and comes down last.
 */
#pragma once
// A running application with a graphics server (offscreen window), for tests
// that make textures and draw.
#include "umbr/resources/testing/ResTestSupport.h"

#include "platform/gfx/Display.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aApplication.h"

#include "ImageGen.h"

#include <memory>

namespace testkit::res {

class GfxFixture : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        plat::gfx::display::Override o;
        o.desktop = {1920, 1080, 60, plat::gfx::Format::X8R8G8B8};
        o.workArea = {0, 0, 1920, 1040};
        plat::gfx::display::SetOverride(&o);
        app = std::make_unique<aApplication>();
        graph = std::make_unique<aGraphServer>(640, 480, false, false, false, "", 101, false, true);
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the display override is lifted only after the server and the
        // application are gone.
        graph.reset();
        app.reset();
        plat::gfx::display::SetOverride(nullptr);
        Fixture::TearDown();
    }

    std::string WritePng(const std::string& name, const imagegen::Picture& picture)
    {
        return Write(name, imagegen::EncodePng(picture));
    }
    uint32_t BackPixel(int x, int y) { return graph->getDevice()->BackBuffer()->TexelAt(x, y); }

    std::unique_ptr<aApplication> app;
    std::unique_ptr<aGraphServer> graph;
};

} // namespace testkit::res
