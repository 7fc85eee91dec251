#pragma once
// Tests that need pictures: a headless graphics server (made before the
// application object, so it opens no window), the application object and a GUI
// server over fake image and sound managers.
#include "umbr/gui/testing/GuiTestSupport.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/aApplication.h"

namespace testkit::gui {

class DrawTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        graph = std::make_unique<aGraphServer>(320, 240, false, false, true, "test", 0, false, true);
        app = std::make_unique<aApplication>();
        server = std::make_unique<GUI::Server>(&images, &sounds);
    }
    void TearDown() override
    {
        server.reset();
        images.images.clear();
        app.reset();
        graph.reset();
        GuiTest::TearDown();
    }
    // Loads a script written from the text.
    void Load(const std::string& name, const std::string& text)
    {
        server->Load(Write(name, text));
        server->InitializeWidgets();
    }
    uint32_t Pixel(int x, int y) const { return graph->getDevice()->BackBuffer()->TexelAt(x, y); }

    std::unique_ptr<aGraphServer> graph;
    std::unique_ptr<aApplication> app;
    FakeImages images;
    NoSounds sounds;
    std::unique_ptr<GUI::Server> server;
};

} // namespace testkit::gui
