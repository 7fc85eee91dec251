#pragma once
// Shared set-up of the widget tests: a headless graphics server with the
// application object, a GUI server over in-memory images, fixed-advance fonts
// made in memory or written as font files, and a reader of the back buffer.
#include "GuiTestSupport.h"

#include "platform/core/LittleEndian.h"
#include "umbr/gfx/aFont.h"
#include "umbr/gfx/aFontDataLoader.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aImage.h"
#include "umbr/gui/ButtonBase.h"
#include "umbr/gui/Checkbox.h"
#include "umbr/gui/ImageButton.h"
#include "umbr/gui/OptionButton.h"
#include "umbr/gui/RadioButton.h"
#include "umbr/gui/Server.h"
#include "umbr/gui/Shape.h"
#include "umbr/gui/StaticAnim.h"
#include "umbr/gui/StaticImage.h"
#include "umbr/gui/StaticText.h"
#include "umbr/gui/StyleButton.h"
#include "umbr/gui/Tooltip.h"
#include "umbr/kernel/aApplication.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace widgettest {

// Every printable character is a glyph `advance` wide and `height` high, no
// spacing. Glyphs draw an opaque white box over the whole cell; the blank
// draws nothing.
class FixedLoader : public aFontDataLoader {
public:
    FixedLoader(int advance, int height)
    {
        texture = std::make_shared<aImage>(advance * 2, height);
        aImage::LockInfo info;
        if (texture->lock(info)) {
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < advance * 2; ++x)
                    info.SetColorAt(unsigned(x), unsigned(y), x < advance ? 0xFFFFFFFFu : 0u);
            texture->unlock();
        }
        lineHeight = float(height);
        for (uint16_t c = 0x21; c < 0x7F; ++c)
            chars[c].rect = aRect(0, 0, advance, height);
        chars[0x20].rect = aRect(advance, 0, advance, height);
    }
    void Load(const std::string&) override {}
};

class WidgetsTest : public guitest::GuiTest {
protected:
    // The game screen; a derived fixture may change it before SetUp.
    int screenW = 320;
    int screenH = 240;

    void SetUp() override
    {
        GuiTest::SetUp();
        graph = std::make_unique<aGraphServer>(screenW, screenH, false, false, false, "test", 0, false, true);
        app = std::make_unique<aApplication>();
        NewServer();
    }
    // A fresh GUI server (the old one goes first: there is one at a time).
    void NewServer()
    {
        server.reset();
        server = std::make_unique<GUI::Server>(&images, &sounds);
    }
    void TearDown() override
    {
        server.reset();
        fonts.clear();
        images.images.clear();
        app.reset();
        graph.reset();
        GuiTest::TearDown();
    }

    // A font of fixed advance made in memory.
    aFont* MakeFont(int advance, int height)
    {
        auto font = std::make_unique<aFont>("fixture");
        font->loader = std::make_shared<FixedLoader>(advance, height);
        font->reset();
        fonts.push_back(std::move(font));
        return fonts.back().get();
    }

    // The same font as files in the test folder, for a script's "fontlist":
    // a 32-bit bitmap texture and the description. Returns the description path.
    std::string WriteFontFiles(const std::string& name, int advance, int height)
    {
        const int w = advance * 2;
        std::string bmp;
        auto put16 = [&](uint32_t v) { plat::le::Append16(bmp, uint16_t(v)); };
        auto put32 = [&](uint32_t v) { plat::le::Append32(bmp, v); };
        const uint32_t pixels = uint32_t(w * height * 4);
        bmp += "BM";
        put32(54 + pixels);
        put32(0);
        put32(54);
        put32(40);
        put32(uint32_t(w));
        put32(uint32_t(height));
        put16(1);
        put16(32);
        put32(0);
        put32(pixels);
        put32(2835);
        put32(2835);
        put32(0);
        put32(0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < w; ++x)
                put32(x < advance ? 0xFFFFFFFFu : 0u);
        Write(name + ".bmp", bmp);
        std::string ini = "[General]\nTexture=" + name + ".bmp\nFormat16=8888\nFormat32=8888\nCharSpacing=0\n"
                          "[Charlist]\n";
        char line[64];
        for (int c = 0x21; c < 0x7F; ++c) {
            std::snprintf(line, sizeof line, "%X=0 0 %d %d 0 0\n", c, advance, height);
            ini += line;
        }
        std::snprintf(line, sizeof line, "20=%d 0 %d %d 0 0\n", advance, advance, height);
        ini += line;
        return Write(name + ".ini", ini);
    }

    // Loads a script written to the test folder and initialises the widgets.
    void LoadScript(const std::string& name, const std::string& text)
    {
        server->Load(Write(name, text));
        server->InitializeWidgets();
    }
    template <class T>
    T* Find(const std::string& name) const
    {
        return dynamic_cast<T*>(server->GetRoot()->FindChild(name, true));
    }

    // A frame drawn by the GUI server on a cleared back buffer, point sampled.
    void RenderFrame(uint32_t clear = 0xFF000000)
    {
        graph->setClearColor(clear);
        ASSERT_TRUE(graph->beginScene());
        graph->setLinearFilter(false);
        server->Render();
        graph->endScene();
    }
    uint32_t Pixel(int x, int y) { return graph->getDevice()->BackBuffer()->TexelAt(x, y) | 0xFF000000u; }

    // Mouse records as the GUI server builds them.
    static GUI::MouseEventArgs Mouse(GUI::Widget* w, int button, int x = 0, int y = 0)
    {
        GUI::MouseEventArgs a(w);
        a.button = button;
        a.x = x;
        a.y = y;
        return a;
    }

    std::unique_ptr<aGraphServer> graph;
    std::unique_ptr<aApplication> app;
    guitest::FakeImages images;
    guitest::NoSounds sounds;
    std::unique_ptr<GUI::Server> server;
    std::vector<std::unique_ptr<aFont>> fonts;
};

} // namespace widgettest
