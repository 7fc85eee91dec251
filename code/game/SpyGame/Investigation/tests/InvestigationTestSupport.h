#pragma once
// Shared by the investigation tests: the game's servers over a game folder the
// test writes, a rooms manager, a personages manager and one investigation
// initialised over them (without the dialog set unless a test builds one).
#include "game/SpyGame/Investigation/CInvestigation.h"

#include "TraceRoom.h"

#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/dialogs/CInGameDialogs.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/Locations/CHall.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/testing/StartupLists.h"
#include "game/manager/testing/ManagerTestFixture.h"
#include "game/shell/Profile.h"

#include "umbr/gfx/aFont.h"
#include "umbr/gui/testing/WidgetsTestSupport.h"
#include "umbr/kernel/aLocaleServer.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace investtest {

inline const std::string Base = "gamedata:_Investigations/";

// The game panel's buttons and the exit tooltip, without pictures.
inline const char* PanelLayout = R"(
window _SpyGameInterface
{
    AreaRect        0 0 1024 768
    Visible         0
    NotifyRender    1
    imagebutton personage_photo
    {
        AreaRect 10 600 100 120
    }
    imagebutton hint_button
    {
        AreaRect 120 700 60 40
    }
    imagebutton map_button
    {
        AreaRect 830 600 80 60
    }
    imagebutton cards_button
    {
        AreaRect 930 600 80 60
    }
    imagebutton menu_button
    {
        AreaRect 954 8 60 30
    }
    imagebutton back_button
    {
        AreaRect 10 8 60 30
    }
    imagebutton solve_button
    {
        AreaRect 482 8 60 30
    }
    widget panel_topics
    {
        AreaRect 312 200 400 200
        Visible 0
    }
    shape help_for_room
    {
        AreaRect    400 60 224 60
        PenWidth    0
        PenColor    00000000
        FillColor   ff202830
        statictext help_for_room_text
        {
            AreaRect 8 8 208 44
        }
    }
}
)";

class InvestigationTest : public testkit::game::ManagerTest {
protected:
    std::unique_ptr<CRoomsManager> rooms;
    std::unique_ptr<CPersonagesManager> personages;
    std::unique_ptr<CInGameDialogs> dialogs;
    std::unique_ptr<aFont> font;
    std::unique_ptr<CountingInvestigation> inv;
    // More windows loaded beside the panel's before the dialog set starts.
    std::string extraLayout;

    void SetUp() override
    {
        ManagerTest::SetUp();
        g_profile.findAllMode = false;
    }
    void DropServers() override
    {
        inv.reset();
        rooms.reset();
        dialogs.reset();
        personages.reset();
        ManagerTest::DropServers();
    }
    // The servers and an initialised investigation, with the dialog set over
    // the panel layout when asked.
    void Make(bool withDialogs = false)
    {
        MakeServers();
        if (std::filesystem::exists(data / "GameData/Language/English/Text/Main.txt"))
            hub->GetLocaleServer()->LoadFile("language:Text/Main.txt", "");
        if (withDialogs) {
            WriteData("GameData/Language/English/GUI/panel.agui", std::string(PanelLayout) + extraLayout);
            ASSERT_TRUE(gui->Load("gui:panel.agui"));
            gui->InitializeWidgets();
            dialogs = std::make_unique<CInGameDialogs>();
            dialogs->OneTimeInit();
            font = std::make_unique<aFont>("fixture");
            font->loader = std::make_shared<testkit::widgets::FixedLoader>(8, 12);
            font->reset();
            Widget("help_for_room_text")->SetFont(font.get());
        }
        MakeInvestigation();
    }
    // The rooms and personages managers and the investigation over them and
    // the dialog set made so far.
    void MakeInvestigation()
    {
        rooms = std::make_unique<CRoomsManager>();
        personages = std::make_unique<CPersonagesManager>();
        rooms->SetContext(personages.get(), dialogs.get());
        inv = std::make_unique<CountingInvestigation>();
        inv->Init(dialogs.get(), rooms.get(), personages.get());
    }
    GUI::Widget* Widget(const char* name) { return gui->GetRoot()->FindChild(name, true); }
    // Runs the hub's queued loads to their end.
    void LoadQueued()
    {
        hub->BeginLoad();
        for (int i = 0; i < 10000 && !hub->IsLoadDone(); ++i)
            hub->LoadStep();
        ASSERT_TRUE(hub->IsLoadDone());
    }
    // A room "room.ini" of that size under _Locations/<sub>/<name>/.
    void WriteRoom(const std::string& sub, const std::string& name, int w, int h, const std::string& items = "")
    {
        WriteData("GameData/_Locations/" + sub + "/" + name + "/room.ini",
                  "[Room]\nClass = RoomBase\nRoomSize = " + std::to_string(w) + " " + std::to_string(h) + "\n");
        WriteData("GameData/_Locations/" + sub + "/" + name + "/items.ini", items);
    }
    // The investigation "Case": its settings and its room list.
    void WriteCase(const std::string& settings, const std::string& roomList = "")
    {
        WriteData("GameData/_Investigations/Case/_investigation.ini", settings);
        WriteData("GameData/_Investigations/Case/_rooms.list", roomList);
    }
    std::u16string Text(const std::string& id, const std::string& section = "Case")
    {
        const std::u16string* text = hub->GetLocaleServer()->FindString(id, section);
        return text ? *text : u"<none>";
    }
    // "Case" loaded, created, reset and entered in its start room.
    void LoadAndEnter()
    {
        inv->Load(Base, "Case");
        LoadQueued();
        inv->Create();
        inv->Reset(false);
        inv->Entry();
        ASSERT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    }
};

// The sample investigation as the game stages it: its folder, whether it is
// staged, and the start-up lists, layouts and dialog set the game loads.
class StagedDemoTest : public InvestigationTest {
protected:
    std::filesystem::path DataFolder() const override { return std::filesystem::path(UMBR_BINARY_DIR) / "game"; }
    bool Staged() const
    {
        return std::filesystem::exists(data / "GameData/Sounds/closeup_zoomin.ogg") &&
               std::filesystem::exists(data / "GameData/_Investigations/_investigations.list");
    }
    void Boot()
    {
        MakeServers();
        testkit::game::QueueStartupLists(*hub);
        LoadQueued();
        ASSERT_TRUE(gui->Load("gui:index.agui"));
        gui->InitializeWidgets();
        dialogs = std::make_unique<CInGameDialogs>();
        dialogs->OneTimeInit();
        MakeInvestigation();
    }
    // The demo loaded, made and entered, its intro asked to skip.
    void OpenDemo()
    {
        inv->Load(Base, "1.Demo");
        LoadQueued();
        inv->Create();
        inv->Reset(false);
        inv->Entry();
        dialogs->intro.SetState(3);
    }
    // Frames of play, each drawn.
    void PlayFrames(int n)
    {
        for (int i = 0; i < n; ++i) {
            input->Update();
            inv->FrameMove(0.05f);
            Render([this] { inv->Render(); });
        }
    }
    // A press and its release, each in one frame of play.
    void PressAt(int x, int y)
    {
        MoveTo(x, y);
        Button(true);
        PlayFrames(1);
        Button(false);
        PlayFrames(1);
    }
    // An inventory item taken from its slot onto the pointer.
    void Hold(const char* name)
    {
        CInventory& inventory = personages->GetCurrentPersonage()->GetInventory();
        CSpyItem* item = inventory.FindItem(name);
        ASSERT_NE(item, nullptr) << name;
        const aVec2 at = item->GetPosition();
        ASSERT_EQ(inventory.TakeFromSlot(int(at.x) + item->GetWidth() / 2, int(at.y) + item->GetHeight() / 2), item);
        inv->GetCurrentRoom()->SetItemOnCursor(item, nullptr, nullptr, false);
    }
};

// The demo played from the Hall after its intro, with the inventory room:
// rooms reached as their doors lead there, events fired until play goes on.
class PlayedDemoTest : public StagedDemoTest {
protected:
    void SetUp() override
    {
        StagedDemoTest::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game";
        g_profile.showTips = false;
        Boot();
        OpenDemo();
        for (int i = 0; i < 50 && Current() == "Intro"; ++i)
            PlayFrames(1);
        ASSERT_TRUE(rooms->AddRoom("Inventory", "gamedata:_Locations/Global/Inventory/", inv.get()));
        LoadQueued();
        rooms->AfterLoadInitRoom("Inventory", 0, 0);
        rooms->GetRoom("Inventory")->Reset();
        Settle();
    }
    // Frames until play goes on and no event is left to fire, the words
    // closed, each of `frames` times.
    virtual void Settle(int frames = 1)
    {
        for (int n = 0; n < frames; ++n) {
            for (int i = 0; i < 200 && (inv->GetState() != CInvestigation::StatePlaying || inv->ProcessEvents()); ++i)
                PlayFrames(1);
            dialogs->message.Hide();
            PlayFrames(1);
        }
    }
    // Settle with every box closed as it comes: the words, the picked things'
    // boxes and the map.
    void SettleClosingBoxes(int frames = 1)
    {
        for (int n = 0; n < frames; ++n) {
            for (int i = 0; i < 200 && (inv->GetState() != CInvestigation::StatePlaying || inv->ProcessEvents()); ++i) {
                if (inv->GetState() == CInvestigation::StatePickItem)
                    dialogs->pickItem.Hide();
                if (inv->GetState() == CInvestigation::StateMap)
                    inv->CloseGlobalMap();
                dialogs->message.Hide();
                PlayFrames(1);
            }
            dialogs->message.Hide();
            PlayFrames(1);
        }
    }
    // Whether the Hall marks the plate done.
    bool Marked(const std::string& plate)
    {
        auto* hall = dynamic_cast<CHall*>(rooms->GetRoom("Hall"));
        if (!hall)
            return false;
        for (const CSpyItem* p : hall->DonePlates())
            if (p->GetName() == plate)
                return true;
        return false;
    }
    // The room made current, as its door leads there.
    void Go(const std::string& room)
    {
        if (Current() != room) {
            ASSERT_TRUE(inv->JumpToRoom(room, false, false)) << room;
        }
        for (int i = 0; i < 40 && (Current() != room || inv->GetState() != CInvestigation::StatePlaying); ++i)
            PlayFrames(1);
        ASSERT_EQ(Current(), room);
        Settle();
    }
    CSpyItem& Item(const std::string& room, const std::string& name)
    {
        CSpyItem* item = rooms->GetItem(room, name);
        if (!item)
            throw std::runtime_error("no item " + room + ":" + name);
        return *item;
    }
    std::string Current() { return inv->GetCurrentRoom() ? inv->GetCurrentRoom()->GetName() : "-"; }
};

} // namespace investtest
