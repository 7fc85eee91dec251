#pragma once
// The in-game dialogs over the menu tests' environment: a small message
// layout written by the test, a fixed-advance font for the message text, the
// texts, and one CInGameDialogs per test.
#include "game/SpyGame/dialogs/CInGameDialogs.h"
#include "game/manager/testing/ManagerTestFixture.h"
#include "umbr/gui/testing/WidgetsTestSupport.h"
#include "umbr/gfx/aFont.h"
#include "umbr/gfx/aFontDataLoader.h"
#include "umbr/gfx/aImage.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/resources/aSoundManager.h"

#include <memory>
#include <string>
#include <vector>

namespace dialogstest {

using testkit::widgets::FixedLoader;

// The message window ends at y 620; the box has 20 pixels right of the text and
// 30 below it; the arrow's Tag puts it 20 above the window's bottom. A blue
// yes/no question and a green in-game menu in the corners.
inline const char* MessageLayout = R"(
window _Message
{
    AreaRect    100 500 300 120
    Visible     0
    shape message_box
    {
        AreaRect    0 0 280 100
        PenWidth    0
        PenColor    00000000
        FillColor   ffff0000
        statictext message_text
        {
            AreaRect    20 10 240 60
            WordWrap    1
        }
    }
    shape message_arrow
    {
        AreaRect    40 100 20 20
        PenWidth    0
        PenColor    00000000
        FillColor   ffff0000
        Tag         20
    }
}
shape DialogYesNo
{
    AreaRect    0 0 100 100
    PenWidth    0
    PenColor    00000000
    FillColor   ff0000ff
    Visible     0
    statictext text
    {
        AreaRect    0 0 100 40
    }
    widget Yes
    {
        AreaRect    0 50 50 50
    }
    widget No
    {
        AreaRect    50 50 50 50
    }
}
)";

inline constexpr int FontAdvance = 8;
inline constexpr int FontHeight = 12;

class DialogsTest : public testkit::game::ManagerTest {
protected:
    std::unique_ptr<CInGameDialogs> set;
    std::unique_ptr<aFont> font;
    std::vector<std::string> calls;

    void SetUp() override
    {
        ManagerTest::SetUp();
        settings->MessageMinTime = 3.f;
        settings->MessageSpeed = 0.25f;
        g_profile.findAllMode = false;
    }
    void DropServers() override
    {
        set.reset();
        ManagerTest::DropServers();
    }
    // The servers, the texts and sounds written so far, the layout, the set
    // made and initialised; the message text takes the fixed-advance font.
    void Build(const std::string& layout = MessageLayout)
    {
        WriteData("GameData/Language/English/GUI/ingame.agui", layout);
        MakeServers();
        if (std::filesystem::exists(data / "GameData/Language/English/Text/Main.txt"))
            hub->GetLocaleServer()->LoadFile("language:Text/Main.txt", "");
        if (std::filesystem::exists(data / "GameData/Sounds/_sounds.list"))
            hub->GetSoundManager()->LoadList("sounds:_sounds.list", "");
        if (std::filesystem::exists(data / "GameData/Images/InGame/_images.list"))
            hub->GetImageManager()->LoadList("images:InGame/_images.list", "");
        ASSERT_TRUE(gui->Load("gui:ingame.agui"));
        gui->InitializeWidgets();
        set = std::make_unique<CInGameDialogs>();
        set->trace = [this](const std::string& call) { calls.push_back(call); };
        if (GUI::Widget* text = Find("message_text")) {
            font = std::make_unique<aFont>("fixture");
            font->loader = std::make_shared<FixedLoader>(FontAdvance, FontHeight);
            font->reset();
            text->SetFont(font.get());
        }
        set->OneTimeInit();
        calls.clear();
    }
    GUI::Widget* Find(const char* name) { return gui->GetRoot()->FindChild(name, true); }
    void Step(float dt = 0.02f) { set->Update(dt, nullptr, true); }
    void Draw(bool drawMessage = true) { set->Render(drawMessage); }
    void ClickAt(int x, int y)
    {
        Click(x, y, [this] { Step(); }, [this] { Draw(); });
    }
};

} // namespace dialogstest
