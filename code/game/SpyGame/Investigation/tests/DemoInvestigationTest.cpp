// The sample investigation "1.Demo" on the staged game folder, headless: the
// game's lists and layouts, the dialog set, loaded, created, reset and entered
// in the Hall; a door to the Study, the Desk as a close-up over it, a step back;
// a picked item by its kind; the panel's buttons in play.
#include "InvestigationTestSupport.h"

#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"
#include "game/SpyGame/Rooms/MiniGames/CDesk.h"
#include "game/SpyGame/Rooms/RoomInfo.h"
#include "game/SpyGame/ItemInfo.h"
#include "game/SpyGame/Investigation/CSavedGame.h"
#include "game/SpyGame/testing/StartupLists.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemManager.h"
#include "game/SpyGame/items/objects/CSpyObjManager.h"
#include "game/SpyGame/items/objects/CSpyObjText.h"
#include "game/shell/Profile.h"
#include "game/SpyGame/Rooms/CRoomBase.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/gui/Window.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/resources/aCursorRecord.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aMusicManager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <tuple>

namespace {

// Counts the sample's rooms list entries and its events file's sections, so the
// checks below follow the sample as rooms are added.
size_t CountDemoLines(const char* file, bool sections)
{
    std::ifstream in(std::string(UMBR_SOURCE_DIR) + "/data/sample/GameData/_Investigations/1.Demo/" + file);
    size_t n = 0;
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (sections ? (!line.empty() && line.front() == '[') : (!line.empty() && line.front() != ';' && line.front() != '#'))
            ++n;
    }
    return n;
}

class DemoInvestigation : public investtest::StagedDemoTest {
protected:
    void Open()
    {
        // The demo starts with its intro: skipped, the demo's event goes on to the Hall.
        OpenDemo();
        for (int i = 0; i < 50 && inv->GetCurrentRoom() && inv->GetCurrentRoom()->GetName() == "Intro"; ++i)
            Frames(1);
        for (int i = 0; i < 10 && !inv->GetEvents().FindEvent("welcome")->IsFired(); ++i)
            Frames(1);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            input->Update();
            inv->FrameMove(0.05f);
            Draw();
        }
    }
    void Draw() { Render([this] { inv->Render(); }); }
    // The events run until they rest, Mira's words closed as they come.
    void Settle()
    {
        for (int i = 0; i < 20; ++i) {
            dialogs->message.Hide();
            inv->ProcessEvents();
        }
    }
    // In the Attic with Mira's word on the key and its kind set, the key
    // clicked; the frames until the pick is handled.
    void PickKey(const std::string& about, const std::string& kind)
    {
        g_profile.showTips = false;
        Boot();
        Open();
        ASSERT_TRUE(inv->JumpToRoom("Attic", false, false));
        for (int i = 0; i < 100 && inv->GetState() != CInvestigation::StatePlaying; ++i)
            Frames(1);
        CPersonage* mira = personages->GetCurrentPersonage();
        ASSERT_NE(mira, nullptr);
        ItemInfo& info = mira->GetItemInfo(ItemKey("Attic", "Key"));
        info.about = about;
        info.clickUse = kind;
        key = rooms->GetItem("Attic", "Key");
        ASSERT_NE(key, nullptr);
        dialogs->message.Hide(); // Mira's word on entering
        Click(624, 532, [this] { inv->FrameMove(0.05f); }, [this] { inv->Render(); });
        for (int i = 0; i < 400 && !key->IsPicked() && inv->GetState() == CInvestigation::StatePlaying; ++i)
            Frames(1);
    }
    // The inventory room is the game's: each game adds it.
    void AddInventory()
    {
        ASSERT_TRUE(rooms->AddRoom("Inventory", "gamedata:_Locations/Global/Inventory/", inv.get()));
        LoadQueued();
        rooms->AfterLoadInitRoom("Inventory", 0, 0);
        rooms->GetRoom("Inventory")->Reset();
    }
    // The game closed and continued from its save in a fresh investigation.
    void ContinueSavedGame()
    {
        inv->Leave();
        inv->Close();
        MakeInvestigation();
        inv->Load("gamedata:_Investigations/", "1.Demo");
        LoadQueued();
        inv->Create();
        AddInventory();
        CSavedGame fresh(*inv);
        aStringList list;
        list.SetText("1.Demo\n", 7);
        ASSERT_EQ(fresh.Open(list, false, "CSpyMain::ContinuePlay()"), "1.Demo");
        inv->Reset(false);
        ASSERT_TRUE(fresh.ReadInvestigation());
        ASSERT_TRUE(inv->GetState() == CInvestigation::StatePlaying || inv->GetState() == CInvestigation::StatePaused)
            << inv->GetState();
        inv->Resume(true); // as the game continues
    }
    CSpyItem* key = nullptr;
    std::string Current() { return inv->GetCurrentRoom() ? inv->GetCurrentRoom()->GetName() : "-"; }
    std::string Track()
    {
        std::string group;
        return hub->GetMusicManager()->GetCurrentTrack(group);
    }
    static int Channel(uint32_t rgb, int shift) { return int((rgb >> shift) & 0xFF); }
    // Each channel of `dark` is `light` darkened by alpha 176, within rounding.
    static void ExpectDimmed(uint32_t dark, uint32_t light)
    {
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(Channel(dark, shift), Channel(light, shift) * 79 / 255, 2) << std::hex << dark << " " << light;
    }
};

} // namespace

TEST_F(DemoInvestigation, HallStudyDeskAndBack)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    MoveTo(1000, 700);
    Boot();
    Open();
    ASSERT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    EXPECT_EQ(Current(), "Hall");
    EXPECT_EQ(Track(), "Tension");
    EXPECT_NE(inv->GetFrameWindow()->GetNormalStyle(), nullptr);
    Frames(2);

    // The exit tooltip names the room the ladder leads to.
    MoveTo(60, 300);
    input->Update();
    inv->GetCurrentRoom()->Update(0.05f, false);
    inv->UpdateArrowTooltip(0.05f, 60, 300);
    EXPECT_TRUE(inv->IsTooltipShown());
    EXPECT_FLOAT_EQ(inv->GetTooltipAlpha(), 0.05f);
    GUI::Widget* tip = gui->GetRoot()->FindChild("help_for_room_text", true);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetText(), rooms->GetRoom("Attic")->GetDisplayName());
    EXPECT_EQ(tip->GetText(), u"Attic");
    MoveTo(1000, 700);
    input->Update();
    inv->GetCurrentRoom()->Update(0.05f, false);
    inv->UpdateArrowTooltip(0.05f, 1000, 700);
    EXPECT_FALSE(inv->IsTooltipShown());
    EXPECT_FLOAT_EQ(inv->GetTooltipAlpha(), 0.f);

    ASSERT_TRUE(inv->JumpToRoom("Study", false, false));
    EXPECT_EQ(Current(), "Study");
    Frames(2);
    const uint32_t studyCorner = Pixel(20, 20);
    const uint32_t studyCentre = Pixel(512, 315);

    ASSERT_TRUE(inv->JumpToRoom("Desk", true, false));
    EXPECT_TRUE(inv->ProcessEvents()); // the Desk's first look
    CRoomBase* desk = inv->GetCurrentRoom();
    EXPECT_EQ(desk->GetName(), "Desk");
    EXPECT_FLOAT_EQ(desk->GetPosition().x, 212.f);
    EXPECT_FLOAT_EQ(desk->GetPosition().y, 115.f);
    Frames(7); // faded in, past its opening moment
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    ASSERT_EQ(inv->GetRoomStack().size(), 1u);
    GUI::Window* frame = inv->GetFrameWindow();
    EXPECT_EQ(frame->GetHeight(), 449);
    EXPECT_EQ(frame->GetWidth(), 649);
    EXPECT_EQ(frame->GetAbsoluteX(), 188);
    EXPECT_EQ(frame->GetAbsoluteY(), 91);
    // The Study around the frame is darkened; the frame's rim is drawn.
    ExpectDimmed(Pixel(20, 20), studyCorner);
    EXPECT_NE(Pixel(190, 300), Pixel(20, 300));

    ASSERT_TRUE(inv->GoBack());
    EXPECT_EQ(inv->GetState(), CInvestigation::StateFadeOut);
    Frames(3);
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    EXPECT_EQ(Current(), "Study");
    EXPECT_TRUE(inv->GetRoomStack().empty());
    Frames(1);
    EXPECT_EQ(Pixel(20, 20), studyCorner);
    EXPECT_EQ(Pixel(512, 315), studyCentre);
}

TEST_F(DemoInvestigation, LoadCloseAndLoadAgain)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Boot();
    for (int round = 0; round < 2; ++round) {
        Open();
        ASSERT_EQ(inv->GetState(), CInvestigation::StatePlaying) << round;
        EXPECT_EQ(Current(), "Hall");
        EXPECT_EQ(rooms->GetRooms().size(), CountDemoLines("_rooms.list", false));
        Frames(2);
        inv->Leave();
        inv->Close();
        EXPECT_EQ(inv->GetState(), CInvestigation::StateInitialised);
        EXPECT_TRUE(rooms->GetRooms().empty());
    }
}

// The sample's events over the story: the welcome, the cursor and stars of the
// Study, the key's word once the message box is closed, the Desk's first
// look, its new name once the box is open, then the win and the close.
TEST_F(DemoInvestigation, EventsAlongTheStory)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Boot();
    g_profile.dossiers = Profile::DefaultDossiers();
    log.Clear();
    Open();
    EXPECT_FALSE(log.HasFragment("Event system")) << log.Text();
    EXPECT_FALSE(log.HasFragment("CSpyEventsManager")) << log.Text();
    EXPECT_EQ(inv->GetEvents().GetEvents().size(), CountDemoLines("_events.ini", true));
    EXPECT_EQ(rooms->GetRoom("Desk")->GetEventsManager().GetEvents().size(), 4u);
    EXPECT_EQ(rooms->GetRoom("Study")->GetEventsManager().GetEvents().size(), 2u);
    EXPECT_TRUE(inv->GetEvents().FindEvent("welcome")->IsFired());
    EXPECT_TRUE(dialogs->message.IsVisible());
    // The inventory room is the game's, not the investigation's.
    ASSERT_TRUE(rooms->AddRoom("Inventory", "gamedata:_Investigations/1.Demo/Inventory/", inv.get()));
    LoadQueued();
    rooms->AfterLoadInitRoom("Inventory", 0, 0);
    rooms->GetRoom("Inventory")->Reset();

    ASSERT_TRUE(inv->JumpToRoom("Study", false, false));
    EXPECT_TRUE(inv->ProcessEvents());
    EXPECT_EQ(rooms->GetItem("Study", "Drawer")->GetCursorName(), "custom_hand");
    personages->GetCurrentPersonage()->GetInventory().AddItem(rooms->GetItem("Attic", "Key"));
    // The stars of the room first; the key's word waits for the message box.
    EXPECT_TRUE(inv->ProcessEvents());
    EXPECT_TRUE(rooms->GetItem("Study", "Desk")->HasMagicStars());
    // The microscope's blood sample, while the key's word waits.
    EXPECT_TRUE(inv->ProcessEvents());
    EXPECT_TRUE(inv->GetEvents().FindEvent("microscope_blood_exam")->IsFired());
    // Then the case notes go into the journal and the Study's caretaker
    // knows the key is found, in either order.
    for (int i = 0; i < 4 && inv->ProcessEvents(); ++i) {
    }
    EXPECT_TRUE(inv->GetEvents().FindEvent("journal_case")->IsFired());
    EXPECT_TRUE(inv->GetEvents().FindEvent("caretaker_key_found")->IsFired());
    EXPECT_FALSE(inv->ProcessEvents());
    EXPECT_FALSE(inv->GetEvents().FindEvent("key_found")->IsFired());
    for (int i = 0; i < 4; ++i)
        dialogs->message.Update(0.5f); // faded in
    dialogs->message.Hide();
    EXPECT_TRUE(inv->ProcessEvents());
    EXPECT_TRUE(inv->GetEvents().FindEvent("key_found")->IsFired());

    ASSERT_TRUE(inv->JumpToRoom("Desk", true, false));
    Frames(7); // faded in, past its opening moment
    EXPECT_TRUE(inv->ProcessEvents());
    EXPECT_TRUE(rooms->GetRoom("Desk")->GetEventsManager().FindEvent("desk_first")->IsFired());
    EXPECT_FALSE(inv->ProcessEvents());
    // What the win unlocks is still closed to a new player before it.
    ASSERT_FALSE(inv->GetDossiers().empty());
    for (const std::string& id : inv->GetDossiers())
        EXPECT_EQ(std::count(g_profile.dossiers.begin(), g_profile.dossiers.end(), id), 0) << id;
    rooms->GetItem("Desk", "Box")->Unlock(false);
    // The Desk's own events go first: its new name one call before the win.
    EXPECT_TRUE(inv->ProcessEvents());
    EXPECT_EQ(rooms->GetRoom("Desk")->GetDisplayName(), u"Desk with the Open Box");
    EXPECT_TRUE(inv->ProcessEvents());
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    // The end waits until Mira's word on what the box held is closed.
    inv->ProcessEvents();
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    for (int i = 0; i < 4; ++i)
        dialogs->message.Update(0.5f);
    dialogs->message.Hide();
    EXPECT_TRUE(inv->ProcessEvents());
    EXPECT_EQ(inv->GetState(), CInvestigation::StateEndNotice);
    auto dossiers = Profile::DefaultDossiers();
    dossiers.push_back("mira");
    EXPECT_EQ(g_profile.dossiers, dossiers);
    EXPECT_TRUE(inv->ProcessEvents());
    EXPECT_EQ(inv->GetState(), CInvestigation::StateFinished);
    g_profile.dossiers = Profile::DefaultDossiers();
}

// The sample saved in the middle of play and continued by a fresh game over
// new managers: the same rooms, inventory, fired events and music.
TEST_F(DemoInvestigation, SavedMidPlayAndContinuedByAFreshGame)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Boot();
    Open();
    AddInventory();
    ASSERT_TRUE(inv->JumpToRoom("Study", false, false));
    EXPECT_TRUE(inv->ProcessEvents());
    CSpyItem* key = rooms->GetItem("Attic", "Key");
    personages->GetCurrentPersonage()->GetInventory().AddItem(key);
    key->SetPicked(true);
    key->SetVisible(false);
    ASSERT_TRUE(inv->JumpToRoom("Desk", true, false));
    Frames(7);
    while (inv->ProcessEvents()) {
    }
    ASSERT_TRUE(rooms->GetRoom("Desk")->GetEventsManager().FindEvent("desk_first")->IsFired());
    const std::vector<CSpyItem*> held = personages->GetCurrentPersonage()->GetInventory().GetItems();
    ASSERT_EQ(held.size(), 1u);
    const std::string keyName = held[0]->GetName();
    CSavedGame saved(*inv);
    ASSERT_TRUE(saved.Save("1.Demo"));
    ContinueSavedGame();

    EXPECT_EQ(Current(), "Desk");
    ASSERT_EQ(inv->GetRoomStack().size(), 1u);
    EXPECT_EQ(inv->GetRoomStack()[0]->GetName(), "Study");
    EXPECT_TRUE(inv->GetEvents().FindEvent("welcome")->IsFired());
    EXPECT_TRUE(rooms->GetRoom("Desk")->GetEventsManager().FindEvent("desk_first")->IsFired());
    CPersonage* mira = personages->GetCurrentPersonage();
    ASSERT_NE(mira, nullptr);
    EXPECT_TRUE(mira->GetInventory().HasItem(keyName));
    CSpyItem* loadedKey = rooms->GetItem("Attic", "Key");
    EXPECT_TRUE(loadedKey->IsPicked());
    EXPECT_FALSE(loadedKey->IsVisible());
    EXPECT_EQ(Track(), "Tension");
    EXPECT_EQ(rooms->GetRoom("Desk")->GetPersonage(), mira);
    Frames(2);
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
}

// The Vase's win item raises the story's word on the whole vase, and the
// Study shows the vase whole in place of the broken one.
TEST_F(DemoInvestigation, TheWholeVaseIsNoticed)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Boot();
    Open();
    CSpyEventBase* vase = inv->GetEvents().FindEvent("vase_whole");
    ASSERT_NE(vase, nullptr);
    CSpyItem* broken = rooms->GetItem("Study", "Vase");
    CSpyItem* whole = rooms->GetItem("Study", "VaseWhole");
    ASSERT_NE(broken, nullptr);
    ASSERT_NE(whole, nullptr);
    inv->ProcessEvents();
    EXPECT_FALSE(vase->IsFired());
    EXPECT_TRUE(broken->IsVisible());
    EXPECT_FALSE(whole->IsVisible());
    rooms->GetItem("Vase", "PUZZLEWON")->SetVisible(true);
    inv->ProcessEvents();
    EXPECT_TRUE(vase->IsFired());
    Frames(3); // the events after the word
    EXPECT_FALSE(broken->IsVisible());
    EXPECT_TRUE(whole->IsVisible());
}

// A real save of the sample with one byte changed at a time (the file's check
// made to match, so that every block is read): each either loads or restarts
// the investigation with the log lines, and play goes on.
TEST_F(DemoInvestigation, ChangedBytesOfARealSaveLoadOrRestart)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Boot();
    Open();
    ASSERT_TRUE(inv->JumpToRoom("Study", false, false));
    Frames(3);
    CSavedGame saved(*inv);
    ASSERT_TRUE(saved.Save("1.Demo"));
    aSerialize::aSerializeFile written;
    written.OpenLoad(g_profile.GetSaveGameFileName());
    written.Abort();
    const std::vector<uint8_t> image = written.MakeFileImage();
    ASSERT_GT(image.size(), 4u);
    const size_t body = image.size() - 4;

    // Bytes spread over the file, and the size words of the saved room's
    // name (a string's length written before it), which the file's own
    // structure does not check.
    std::set<size_t> places;
    for (size_t at = 0; at < body; at += 1 + body / 60)
        places.insert(at);
    const std::string room = "Study";
    int names = 0;
    for (auto it = image.begin() + 3; names < 4; ++it) {
        it = std::search(it, image.begin() + body, room.begin(), room.end());
        if (it == image.begin() + body)
            break;
        const size_t at = static_cast<size_t>(it - image.begin());
        if (image[at - 1] == room.size()) {
            places.insert({at - 3, at - 2, at - 1});
            ++names;
        }
    }
    int restarts = 0;
    for (size_t at : places) {
        for (uint8_t mask : {uint8_t(0x01), uint8_t(0x80), uint8_t(0xFF)}) {
            std::vector<uint8_t> bytes = image;
            bytes[at] ^= mask;
            const uint32_t crc = aSerialize::Crc32(bytes.data(), body);
            std::memcpy(bytes.data() + body, &crc, 4);
            aSerialize::aSerializeFile& archive = saved.GetArchive();
            try {
                archive.Clear(true);
                archive.OpenLoadImage(bytes, "changed");
                aSerialize::aSerializeUnit::Mode mode = aSerialize::aSerializeUnit::MODE_LOAD;
                ASSERT_EQ(archive.mode, mode);
                // The first block as Open reads it.
                auto header = archive.BeginChild("<SpyMain>", 1);
                uint8_t version = 0;
                header->SerializeRaw(&version, 1);
                std::string name;
                aSerialize::SerializeString(*header, name);
                header->End();
            } catch (const aSerialize::aSerializeException&) {
                archive.Abort();
                continue;
            }
            inv->Reset(false);
            if (!saved.ReadInvestigation()) {
                ++restarts;
                inv->Reset(false);
                inv->Entry();
            }
            Frames(1);
        }
    }
    EXPECT_GT(restarts, 0);
    EXPECT_TRUE(log.HasLine("Save-file does not approach for this version, investigation restart."));
}

// The picked key by what Mira makes of it: a word opens the pick-item dialog;
// a comment finishes the pick at once; evidence without a text shows the
// evidence box alone, sized to the key plus 12 with the key in its middle.
TEST_F(DemoInvestigation, APickedItemWithAWordOpensThePickItemDialog)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    PickKey("mira_key_about", "");
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePickItem);
    EXPECT_TRUE(dialogs->pickItem.IsVisible());
    EXPECT_FALSE(key->IsVisible());
}

TEST_F(DemoInvestigation, ACommentFinishesThePickWithoutADialog)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    PickKey("mira_key_about", "COMMENT");
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    EXPECT_FALSE(dialogs->pickItem.IsVisible());
    EXPECT_TRUE(key->IsPicked());
}

TEST_F(DemoInvestigation, EvidenceWithoutATextShowsTheEvidenceBoxAlone)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    PickKey("no_such_text", "EVIDENCE_WT");
    ASSERT_EQ(inv->GetState(), CInvestigation::StatePickEvidence);
    EXPECT_TRUE(dialogs->pickEvidence.IsVisible());
    EXPECT_FALSE(dialogs->message.IsVisible());
    const aRect box = dialogs->pickEvidence.GetItemBoxRect();
    EXPECT_EQ(box.width, int32_t(key->GetWidth()) + 12);
    EXPECT_EQ(box.height, int32_t(key->GetHeight()) + 12);
    EXPECT_FLOAT_EQ(key->GetPosition().x, float(box.x + 6));
    EXPECT_FLOAT_EQ(key->GetPosition().y, float(box.y + 6));
}

// The panel's buttons in play: the map and cards without their rooms and the
// hint outside a hidden-object room change nothing; the menu pauses; back
// closes the close-up; solve asks first with the buttons off.
TEST_F(DemoInvestigation, PanelResults)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    g_profile.showTips = false;
    Boot();
    Open();
    ASSERT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    Frames(2);
    auto click = [this](int x, int y) {
        Click(x, y, [this] { gui->Update(0.05f); inv->FrameMove(0.05f); }, [this] { inv->Render(); });
        Frames(2);
    };
    const struct {
        const char* button;
        int x, y;
    } idle[] = {{"map", 874, 618}, {"cards", 974, 618}, {"hint", 150, 728}};
    for (const auto& c : idle) {
        SCOPED_TRACE(c.button);
        click(c.x, c.y);
        EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
        EXPECT_EQ(Current(), "Hall");
    }

    click(984, 23); // menu
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePaused);
    EXPECT_EQ(inv->GetSavedState(), CInvestigation::StatePlaying);
    inv->Resume(false);

    ASSERT_TRUE(inv->JumpToRoom("Study", false, false));
    ASSERT_TRUE(inv->JumpToRoom("Desk", true, false));
    Frames(10);
    ASSERT_EQ(Current(), "Desk");
    click(40, 23); // back
    Frames(20);
    EXPECT_EQ(Current(), "Study");
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);

    inv->GetCurrentRoom()->GetRoomFlags()[2] = 1;
    GUI::Widget* solve = gui->GetRoot()->FindChild("solve_button", true);
    ASSERT_NE(solve, nullptr);
    solve->SetVisible(true);
    click(512, 23); // solve
    EXPECT_EQ(inv->GetState(), CInvestigation::StateSolveConfirm);
    EXPECT_TRUE(dialogs->solveConfirm.IsVisible());
    EXPECT_FALSE(gui->GetRoot()->FindChild("menu_button", true)->IsEnabled(false));
    EXPECT_FALSE(solve->IsVisible(false));

    click(622, 442); // No: play again with the buttons back
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    EXPECT_FALSE(dialogs->solveConfirm.IsVisible());
    EXPECT_TRUE(gui->GetRoot()->FindChild("menu_button", true)->IsEnabled(false));
    EXPECT_TRUE(solve->IsVisible(false));
}

// The words of a finished state wait for that state: the dumpster's search
// notice and its "SEARCH DONE" plate for its whole list (no list before its
// first entry is no done list), and the notice comes before the room is left
// for the map; the floor safe says it opened.
TEST_F(DemoInvestigation, FinishedWordsOnlyWhenFinished)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    g_profile.showTips = false;
    Boot();
    Open();
    AddInventory();
    CPersonage* mira = personages->GetCurrentPersonage();
    ASSERT_NE(mira, nullptr);
    const auto findAll = [&](const std::string& room) {
        RoomInfo& info = mira->GetRoomInfo(room);
        ASSERT_FALSE(info.roomTasks.empty()) << "no list drawn";
        for (auto* tasks : {&info.roomTasks, &info.iSpyTasks})
            for (TaskInfo& task : *tasks)
                task.itemsLeft = 0;
    };
    const struct {
        const char* what;
        const char* room;
        std::function<void()> act;
        bool notice;        // the search-finished notice comes
        const char* flag;   // a flag item of the case, or ""
        bool flagShown;     // once the notice (if any) is answered
        const char* word;   // the message then shown, or ""
    } cases[] = {
        {"dumpster, its list open", "Dumpster", [] {}, false, "Dumpster:HO_FINISHED", false, ""},
        {"dumpster, every object found", "Dumpster", [&] { findAll("Dumpster"); }, true, "Dumpster:HO_FINISHED",
         true, ""},
        {"floor safe, the door open", "TolvarCabinInteriorLockBox",
         [&] { rooms->GetItem("TolvarCabinInteriorLockBox", "DOOR_OPEN")->SetVisible(true); }, false, "", false,
         "demo_lockbox_opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (Current() != c.room) {
            ASSERT_TRUE(inv->JumpToRoom(c.room, false, false));
            for (int i = 0; i < 100 && inv->GetState() != CInvestigation::StatePlaying; ++i)
                Frames(1);
        }
        dialogs->message.Hide(); // Mira's word on entering
        Frames(2);
        c.act();
        bool noticed = false;
        for (int i = 0; i < 40; ++i) {
            Frames(1);
            if (dialogs->searchFinish.IsVisible()) {
                noticed = true;
                EXPECT_EQ(Current(), c.room) << "the room was left before the notice said why";
                GUI::Widget* ok = gui->GetRoot()->FindChild("SearchFinish", true)->FindChild("Ok", true);
                ASSERT_NE(ok, nullptr);
                Click(ok->GetAbsoluteX() + ok->GetWidth() / 2, ok->GetAbsoluteY() + ok->GetHeight() / 2,
                      [this] { gui->Update(0.05f); inv->FrameMove(0.05f); }, [this] { inv->Render(); });
            }
        }
        EXPECT_EQ(noticed, c.notice);
        if (*c.flag) {
            EXPECT_EQ(rooms->GetItemByFullName(c.flag)->IsVisible(), c.flagShown);
        }
        if (*c.word) {
            EXPECT_TRUE(dialogs->message.IsVisible());
            EXPECT_EQ(dialogs->message.GetLastText(), Text(c.word, "1.Demo"));
        }
    }
}

// The storage robot and console open over the Hall from their doors. Each
// shows one back button, the panel's; a click beside the machine (their
// backdrop) keeps them.
TEST_F(DemoInvestigation, TheStorageRoomsShowThePanelsBackAndKeepTheirBackdrop)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    g_profile.showTips = false;
    Boot();
    Open();
    ASSERT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    auto click = [this](int x, int y) {
        Click(x, y, [this] { gui->Update(0.05f); inv->FrameMove(0.05f); }, [this] { inv->Render(); });
    };
    auto settle = [this] {
        for (int i = 0; i < 100 && inv->GetState() != CInvestigation::StatePlaying; ++i)
            Frames(1);
        dialogs->message.Hide(); // Mira's word on entering
        Frames(1);
    };
    const struct {
        const char* room;
        int doorX, doorY, backdropX, backdropY;
    } rooms[] = {{"StorageRobot", 440, 205, 950, 150}, {"StorageRobotEx", 440, 265, 70, 525}};
    for (const auto& r : rooms) {
        SCOPED_TRACE(r.room);
        click(r.doorX, r.doorY);
        settle();
        ASSERT_EQ(Current(), r.room);
        ASSERT_EQ(inv->GetRoomStack().size(), 1u);
        // One way back shows, the panel's; the room's backdrop keeps it.
        GUI::Widget* back = gui->GetRoot()->FindChild("back_button", true);
        EXPECT_TRUE(back->IsVisible(true));
        EXPECT_EQ(inv->GetCurrentRoom()->GetBackItem(), inv->GetCurrentRoom()->GetBackgroundItem());
        click(r.backdropX, r.backdropY);
        settle();
        EXPECT_EQ(Current(), r.room);
        // Back to the Hall for the next (the scripted runs leave by the panel's BACK).
        ASSERT_TRUE(inv->JumpToRoom("Hall", false, false));
        settle();
        EXPECT_EQ(Current(), "Hall");
    }
}

// Every name 1.Demo asks for resolves in the game's own tables: the font of
// each text object of its rooms and of the intro (the fonts "gui:index.agui"
// declares), the recorded voice of each line of its conversations, and every
// list and file its load opens, and every key its rooms read.
TEST_F(DemoInvestigation, EveryFontAndVoiceTheDemoNamesIsThere)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    g_profile.showTips = false;
    Boot();
    log.Clear();
    Open();
    for (const std::string& line : Log()) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("Error open file"), std::string::npos) << line;
        EXPECT_EQ(line.find("Cannot find key"), std::string::npos) << line;
    }

    size_t texts = 0;
    for (const auto& [name, room] : rooms->GetRooms())
        for (const auto& object : room->GetItemManager()->GetObjectManager().GetObjects()) {
            const auto* text = dynamic_cast<const CSpyObjText*>(object.get());
            if (!text || text->GetFontName().empty())
                continue;
            ++texts;
            EXPECT_NE(text->GetFont(), nullptr) << name << "/" << object->GetName() << ": " << text->GetFontName();
        }
    EXPECT_GE(texts, 12u) << "the Hall's sign and plates, the lab's plates, the route's captions";

    // The ids of the player's and the NPCs' lines; "<topic>" and "^" choose among them.
    std::ifstream speaks(data / "GameData/_Investigations/1.Demo/_speaks.ini");
    ASSERT_TRUE(speaks.good());
    std::set<std::string> voices;
    for (std::string line; std::getline(speaks, line);) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        std::string key = line.substr(0, eq);
        key.erase(key.find_last_not_of(" \t") + 1);
        if (key != "per" && key != "npc")
            continue;
        // A condition "<...>" may hold several words ("<!a & b>").
        std::istringstream words(line.substr(eq + 1));
        bool condition = false;
        for (std::string word; words >> word;) {
            if (word.front() == '<')
                condition = true;
            if (!condition && word != "^")
                voices.insert(word);
            if (word.back() == '>')
                condition = false;
        }
    }
    EXPECT_GE(voices.size(), 11u);
    for (const std::string& id : voices)
        EXPECT_TRUE(file_exists("voices:" + id + ".ogg")) << id;
}

// In every room of 1.Demo opened over the Hall, the back button lies wholly on
// the screen and clear of the panel's other buttons, and no way out of a room
// lies under one of them.
TEST_F(DemoInvestigation, TheBackButtonAndTheWaysOutOfEveryRoomAreFreeOfThePanel)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    g_profile.showTips = false;
    Boot();
    Open();
    ASSERT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    GUI::Widget* back = gui->GetRoot()->FindChild("back_button", true);
    ASSERT_NE(back, nullptr);
    std::vector<std::pair<std::string, aRect>> buttons;
    for (const char* name :
         {"menu_button", "solve_button", "map_button", "cards_button", "hint_button", "personage_photo"}) {
        GUI::Widget* button = gui->GetRoot()->FindChild(name, true);
        ASSERT_NE(button, nullptr) << name;
        buttons.emplace_back(name, button->GetRect());
    }
    const aRect screen(0, 0, 1024, 768);
    std::vector<std::string> names;
    for (const auto& [name, room] : rooms->GetRooms())
        names.push_back(name);
    size_t withBack = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The map, the journal and the inventory open by their own moves; the intro plays once.
        CRoomBase* target = rooms->GetRoom(name);
        if (name == "Hall" || name == "Intro" || name == "Inventory" || target == inv->GetMapRoom() ||
            target == inv->GetJournalRoom() || !inv->JumpToRoom(name, true, false))
            continue;
        // The panel follows the room once it has faded in.
        for (int i = 0; i < 100 && inv->GetState() == CInvestigation::StateFadeIn; ++i)
            Frames(1);
        CRoomBase* room = inv->GetCurrentRoom();
        if (!room || room->GetName() != name)
            continue; // its entry led on elsewhere
        if (back->IsVisible(true)) {
            ++withBack;
            const aRect rect = back->GetRect();
            EXPECT_EQ(rect.Intersect(screen).width * rect.Intersect(screen).height, rect.width * rect.height)
                << rect.x << "," << rect.y;
            for (const auto& [button, area] : buttons)
                EXPECT_FALSE(rect.Intersects(area)) << button << " at " << rect.x << "," << rect.y;
        }
        const aVec2 origin = room->GetPosition();
        for (const CSpyItem* exit : room->GetExitItems()) {
            const CSpyObject* shown = exit->GetMainObject();
            if (!shown || !exit->IsVisible())
                continue;
            const aRect plate(int32_t(origin.x + shown->GetPosition().x), int32_t(origin.y + shown->GetPosition().y),
                              int32_t(shown->GetWidth()), int32_t(shown->GetHeight()));
            for (const auto& [button, area] : buttons) {
                if (button == "menu_button" || button == "solve_button") {
                    EXPECT_FALSE(plate.Intersects(area)) << exit->GetName() << " under " << button;
                }
            }
        }
    }
    EXPECT_GE(withBack, 10u);
}

namespace {

// A press and its release, each in one frame of play: no frame before it.
class DemoClicks : public DemoInvestigation {
protected:
    void Press(int x, int y)
    {
        MoveTo(x, y);
        Button(true);
        Frames(1);
        Button(false);
        Frames(1);
    }
    void Start()
    {
        g_profile.showTips = false;
        Boot();
        Open();
        ASSERT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    }
    // Frames until play goes on in a room, the messages closed.
    void Settle()
    {
        for (int i = 0; i < 200 && (inv->GetState() != CInvestigation::StatePlaying || inv->ProcessEvents()); ++i)
            Frames(1);
        dialogs->message.Hide();
    }
    // The Attic's key in the first inventory slot, as if picked.
    CSpyItem* CarryAtticKey()
    {
        CInventory& inventory = personages->GetCurrentPersonage()->GetInventory();
        CSpyItem* key = rooms->GetItem("Attic", "Key");
        inventory.AddItem(key);
        key->SetPicked(true);
        key->SetVisible(false);
        return key;
    }
    // Play in the Study with the Attic's key in the strip's first slot.
    CSpyItem* StartInTheStudyWithTheKey()
    {
        Start();
        AddInventory();
        EXPECT_TRUE(inv->JumpToRoom("Study", false, false));
        Settle();
        return CarryAtticKey();
    }
    // Frames until the strip stands open.
    bool StripOpens()
    {
        for (int i = 0; i < 20 && dialogs->panel.inventorySlide.state != CDialogSpyGamePanel::Open; ++i)
            Frames(1);
        return dialogs->panel.inventorySlide.state == CDialogSpyGamePanel::Open;
    }
};

} // namespace

TEST_F(DemoClicks, FirstClickAfterEntryIsAnswered)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    struct Case {
        const char* what;
        const char* from;
        int exitX, exitY; // the way in, clicked in the room before
        const char* to;
        int x, y;         // a live target of the room entered
        int waited;       // frames between entering and the press
        std::function<bool()> answered;
    };
    const auto talking = [this] { return inv->GetState() == CInvestigation::StateConversation; };
    const auto inStudy = [this] { return Current() == "Study"; };
    const auto pageTurned = [this] {
        const CSpyItem* page = Current() == "HistoryBook" ? inv->GetCurrentRoom()->FindItem("PAGE2") : nullptr;
        return page && page->IsVisible();
    };
    const auto picking = [this] {
        return inv->GetState() == CInvestigation::StatePickItem ||
               inv->GetCurrentRoom()->GetState() == CRoomBase::StatePickWaiting;
    };
    const Case cases[] = {
        {"the caretaker at once", "Hall", 880, 320, "Study", 895, 450, 0, talking},
        {"the caretaker a frame later", "Hall", 880, 320, "Study", 895, 450, 1, talking},
        {"a shard at once", "Hall", 880, 320, "Study", 120, 455, 0, picking},
        {"a shard two frames later", "Hall", 880, 320, "Study", 120, 455, 2, picking},
        {"the Study door at once", "Study", 250, 610, "Hall", 880, 320, 0, inStudy},
        {"the Study door a frame later", "Study", 250, 610, "Hall", 880, 320, 1, inStudy},
        // The history book's close-up (its BOOK plate in the Hall) as it fades in: its NEXT.
        {"a close-up's button as it starts to show", "Hall", 196, 245, "HistoryBook", 732, 485, 0, pageTurned},
        {"a close-up's button as it fades in", "Hall", 196, 245, "HistoryBook", 732, 485, 2, pageTurned},
        {"a close-up's button in its opening moment", "Hall", 196, 245, "HistoryBook", 732, 485, 4, pageTurned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        if (Current() != c.from) {
            ASSERT_TRUE(inv->JumpToRoom(c.from, false, false));
            Settle();
        }
        Press(c.exitX, c.exitY);
        for (int i = 0; i < 20 && Current() != c.to; ++i)
            Frames(1);
        ASSERT_EQ(Current(), c.to);
        Frames(c.waited);
        Press(c.x, c.y);
        bool done = c.answered();
        for (int i = 0; i < 40 && !done; ++i) {
            Frames(1);
            done = c.answered();
        }
        EXPECT_TRUE(done) << "state " << inv->GetState() << " in " << Current();
        DropServers();
    }
}

// The way-out tip comes up at the pointer the first time it rests on a way
// out, the door's arrow kept under it. A press on the door that brought it is
// the player going through, at once or after the tip has shown a while; a
// press on the tip's own balloon answers the tip and stays.
TEST_F(DemoClicks, TheWayOutTipLetsTheDoorClickThrough)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    struct Case {
        const char* what;
        int rested;          // frames the tip shows before the press
        const char* onPart;  // the tip's part the press lands on instead of the door
        const char* room;
    };
    const Case cases[] = {
        {"pressed as the tip comes", 0, nullptr, "Study"},
        {"pressed after the tip has shown", 60, nullptr, "Study"},
        {"the tip's balloon pressed", 60, "balloon", "Hall"},
        {"its don't-show box pressed", 60, "dont_show", "Hall"},
        {"its Close pressed", 60, "close", "Hall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        g_profile.showTips = true;
        g_profile.transitionTrigger = g_profile.tipShownTransition = false;
        for (bool* shown : {&g_profile.tipShownInventory, &g_profile.tipShownInventoryScroll,
                            &g_profile.tipShownHintBtn, &g_profile.tipShownJournal, &g_profile.tipShownListHo,
                            &g_profile.tipShownMapDisable, &g_profile.tipShownMap, &g_profile.tipShownJournalGuide})
            *shown = true;
        Settle();
        ASSERT_EQ(Current(), "Hall");
        MoveTo(880, 320); // the Study's door
        for (int i = 0; i < 20 && inv->GetState() != CInvestigation::StateTip; ++i)
            Frames(1);
        ASSERT_EQ(inv->GetState(), CInvestigation::StateTip);
        Frames(c.rested);
        ASSERT_EQ(dialogs->tipManager.GetShownTipName(), "transition");
        // Under the tip the pointer keeps the door's arrow that brought it
        // (the tip tells of it); over the balloon it is the plain pointer.
        const auto cursorIs = [&](const std::string& name) {
            aCursorRecord record;
            return hub->GetCursor(name, "Cursors", record) &&
                   aGraphServer::get()->getCursor() == record.handle;
        };
        Frames(1);
        EXPECT_TRUE(cursorIs("arrow_right")) << "the door's arrow under the tip";
        if (c.onPart) {
            const GUI::Widget* part = gui->GetRoot()->FindChild("ToolTip", false)->FindChild(c.onPart, true);
            ASSERT_NE(part, nullptr);
            MoveTo(part->GetAbsoluteX() + 5, part->GetAbsoluteY() + 5);
            Frames(1);
            EXPECT_TRUE(cursorIs(hub->GetCursorName("default"))) << "the plain pointer over the tip";
            Press(part->GetAbsoluteX() + 5, part->GetAbsoluteY() + 5);
        } else {
            Press(880, 320);
        }
        for (int i = 0; i < 40 && Current() == "Hall"; ++i)
            Frames(1);
        EXPECT_EQ(Current(), c.room);
        EXPECT_TRUE(g_profile.tipShownTransition);
        if (!c.onPart) {
            EXPECT_FALSE(dialogs->tipManager.IsTipShown()) << "the tip goes with the player";
        }
        DropServers();
    }
}

// The first item held brings the tip on how it goes back; the right click
// it tells of puts the item back at once, pressed on the tip or off it.
TEST_F(DemoClicks, TheHeldItemsTipLetsTheRightClickPutItBack)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    for (const bool onBalloon : {false, true}) {
        SCOPED_TRACE(onBalloon ? "on the tip" : "off the tip");
        Start();
        AddInventory();
        g_profile.showTips = true;
        g_profile.heldItemTrigger = g_profile.tipShownHeldItem = false;
        for (bool* shown : {&g_profile.tipShownInventory, &g_profile.tipShownInventoryScroll,
                            &g_profile.tipShownHintBtn, &g_profile.tipShownJournal, &g_profile.tipShownListHo,
                            &g_profile.tipShownMapDisable, &g_profile.tipShownMap, &g_profile.tipShownJournalGuide,
                            &g_profile.tipShownTransition})
            *shown = true;
        Settle();
        ASSERT_EQ(Current(), "Hall");
        CInventory& inventory = personages->GetCurrentPersonage()->GetInventory();
        ASSERT_NE(inventory.PutItem("FLASH_INV"), nullptr);
        Hold("FLASH_INV");
        for (int i = 0; i < 20 && inv->GetState() != CInvestigation::StateTip; ++i)
            Frames(1);
        ASSERT_EQ(inv->GetState(), CInvestigation::StateTip);
        ASSERT_EQ(dialogs->tipManager.GetShownTipName(), "helditem");
        Frames(30);
        const GUI::Widget* balloon = dialogs->tipManager.GetBalloon();
        ASSERT_NE(balloon, nullptr);
        if (onBalloon)
            MoveTo(balloon->GetAbsoluteX() + 40, balloon->GetAbsoluteY() + 20);
        else
            MoveTo(512, 300);
        Frames(1);
        plat::input::inject::MouseButton(1, true);
        Frames(1);
        plat::input::inject::MouseButton(1, false);
        Frames(2);
        EXPECT_FALSE(dialogs->tipManager.IsTipShown());
        EXPECT_FALSE(inv->GetCurrentRoom()->HasItemOnCursor()) << "the right click put the item back";
        EXPECT_TRUE(inventory.HasItem("FLASH_INV"));
        EXPECT_EQ(Current(), "Hall");
        DropServers();
    }
}

// The first thing picked in a game brings the window naming it. A press off
// the window, on the next thing to pick, closes it and picks that thing,
// also when a tip is due in that frame (the tip waits for the next).
TEST_F(DemoClicks, APressOffThePickedItemsWindowPicksWhatItLandsOn)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    for (const bool tipDue : {false, true}) {
        SCOPED_TRACE(tipDue ? "a tip due" : "no tip");
        Start();
        AddInventory();
        ASSERT_TRUE(inv->JumpToRoom("Study", false, false));
        Settle();
        CInventory& inventory = personages->GetCurrentPersonage()->GetInventory();
        Press(120, 455); // vase piece 11: its window
        for (int i = 0; i < 200 && inv->GetState() != CInvestigation::StatePickItem; ++i)
            Frames(1);
        ASSERT_EQ(inv->GetState(), CInvestigation::StatePickItem);
        Frames(10);
        if (tipDue) {
            g_profile.showTips = true;
            for (bool* shown : {&g_profile.tipShownInventory, &g_profile.tipShownHintBtn, &g_profile.tipShownJournal,
                                &g_profile.tipShownListHo, &g_profile.tipShownMapDisable, &g_profile.tipShownMap,
                                &g_profile.tipShownJournalGuide, &g_profile.tipShownTransition,
                                &g_profile.tipShownHeldItem})
                *shown = true;
            g_profile.tipShownInventoryScroll = false;
            g_profile.inventoryScrollTrigger = true;
            g_profile.inventoryScrollAnchor = 3;
            dialogs->panel.ShowInventoryPanel();
        }
        Press(170, 485); // piece 12, off the window
        // Its own window, if one comes, is pressed away too; a tip waits for
        // the pick.
        bool tipDuringPick = false;
        for (int i = 0; i < 300 && !inventory.HasItem("PIECE_12"); ++i) {
            tipDuringPick = tipDuringPick || inv->GetState() == CInvestigation::StateTip;
            if (inv->GetState() == CInvestigation::StatePickItem)
                Press(900, 300);
            else
                Frames(1);
        }
        EXPECT_TRUE(inventory.HasItem("PIECE_11"));
        EXPECT_TRUE(inventory.HasItem("PIECE_12")) << "the press off the window picked the piece under it";
        EXPECT_FALSE(tipDuringPick) << "the tip waited for the pick";
        if (tipDue) {
            for (int i = 0; i < 100 && inv->GetState() != CInvestigation::StateTip; ++i)
                Frames(1);
            EXPECT_EQ(dialogs->tipManager.GetShownTipName(), "inventoryscroll") << "and came after it";
            dialogs->tipManager.HideTip();
        }
        g_profile.showTips = false;
        DropServers();
    }
}

// Mira's word over the Study's way out to the Hall: a press on her box closes
// it and stays in the Study; the way out, pressed once the box is gone, leads
// out.
TEST_F(DemoClicks, APressOnHerWordOverAWayOutOnlyClosesTheWord)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Start();
    AddInventory();
    ASSERT_TRUE(inv->JumpToRoom("Study", false, false));
    Settle();
    inv->GetCurrentRoom()->ShowMessageText(u"A word of Mira's, long enough to stand there a while.");
    Frames(30);
    ASSERT_TRUE(dialogs->message.IsVisible());
    const GUI::Widget* box = dialogs->message.GetBox();
    ASSERT_NE(box, nullptr);
    const aRect r = box->GetRect();
    const int x = std::max(r.x + 20, 230), y = r.y + r.height / 2; // over the strip TO THE HALL
    ASSERT_TRUE(dialogs->message.IsVisible());
    Press(x, y);
    Frames(30);
    EXPECT_FALSE(dialogs->message.IsVisible());
    EXPECT_EQ(Current(), "Study") << "the press was the box's";
    Press(x, y);
    for (int i = 0; i < 40 && Current() == "Study"; ++i)
        Frames(1);
    EXPECT_EQ(Current(), "Hall");
    DropServers();
}

TEST_F(DemoClicks, ConversationEndClickStaysInTheConversation)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    struct Case {
        const char* what;
        const char* room;
        bool closeUp;
        const char* conversation;
        bool bySkip; // else by clicks that carry the lines on, at (x, y)
        int x, y;
    };
    const Case cases[] = {
        {"skipped in the Study", "Study", false, "Caretaker", true, 0, 0},
        {"clicked through on the Study's way out", "Study", false, "Caretaker_projector", false, 250, 610},
        {"clicked through outside the Desk close-up", "Desk", true, "Caretaker_projector", false, 512, 600},
        {"skipped over the Desk close-up", "Desk", true, "Caretaker_projector", true, 0, 0},
        {"clicked through beside the Projector close-up", "Projector", true, "Caretaker_projector", false, 100, 300},
        {"skipped over the Projector close-up", "Projector", true, "Caretaker_projector", true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        // The projector's movie and comic seen before.
        for (const char* seen : {"projector_movie", "projector_comic"})
            inv->GetEvents().FindEvent(seen)->SetFired();
        ASSERT_TRUE(inv->JumpToRoom(c.room, c.closeUp, false));
        Settle();
        ASSERT_EQ(Current(), c.room);
        ASSERT_EQ(inv->GetState(), CInvestigation::StatePlaying);
        const size_t stack = inv->GetRoomStack().size();
        ASSERT_TRUE(inv->StartPersonagesDialog(c.conversation));
        inv->SetSavedState(inv->GetState());
        inv->SetState(CInvestigation::StateConversation);
        GUI::Widget* skip = gui->GetRoot()->FindChild("skip_button", true);
        ASSERT_NE(skip, nullptr);
        for (int i = 0; i < 40 && !skip->IsVisible(true); ++i)
            Frames(1);
        const aRect at = skip->GetRect();
        for (int i = 0; i < 30 && inv->GetState() == CInvestigation::StateConversation; ++i) {
            if (c.bySkip && skip->IsVisible(true))
                Press(at.x + at.width / 2, at.y + at.height / 2);
            else if (!c.bySkip)
                Press(c.x, c.y);
            Frames(2);
        }
        ASSERT_EQ(inv->GetState(), CInvestigation::StatePlaying);
        Frames(10);
        EXPECT_EQ(Current(), c.room);
        EXPECT_EQ(inv->GetRoomStack().size(), stack);
        EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
        if (!c.bySkip) {
            // The same click in play leaves: it was held back only by the talk.
            Press(c.x, c.y);
            for (int i = 0; i < 20 && Current() == c.room; ++i)
                Frames(1);
            EXPECT_NE(Current(), c.room) << "a live way out";
        }
        DropServers();
    }
}

TEST_F(DemoClicks, PortraitAfterContinueAndInANewGameAnswers)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    GUI::Widget* photo = nullptr;
    const auto talkToTheCaretaker = [&] {
        Start();
        AddInventory();
        ASSERT_TRUE(inv->JumpToRoom("Study", false, false));
        Settle();
        Press(895, 450);
        for (int i = 0; i < 10 && inv->GetState() != CInvestigation::StateConversation; ++i)
            Frames(1);
        ASSERT_EQ(inv->GetState(), CInvestigation::StateConversation);
        photo = gui->GetRoot()->FindChild("personage_photo", true);
        ASSERT_NE(photo, nullptr);
        ASSERT_FALSE(photo->IsEnabled(true)) << "grey while they talk";
    };

    // The window closed in the conversation, the game continued.
    talkToTheCaretaker();
    CSavedGame saved(*inv);
    ASSERT_TRUE(saved.Save("1.Demo"));
    ContinueSavedGame();
    Frames(2);
    EXPECT_EQ(Current(), "Study");
    EXPECT_TRUE(photo->IsEnabled(true)) << "continued";
    EXPECT_TRUE(dialogs->panel.inventorySlide.canShow) << "the strip may rise again";
    EXPECT_TRUE(dialogs->panel.interactive);
    DropServers();

    // Another game started in the same process after a conversation left open.
    talkToTheCaretaker();
    inv->Leave();
    inv->Reset(false);
    EXPECT_TRUE(photo->IsEnabled(true)) << "a new game";
}

// The pointer jumps from the scene onto a slot of the open strip and clicks
// within a frame or two, as a scripted move-and-click does: the item is
// picked, however the strip came up and however fast the click came.
TEST_F(DemoClicks, AFastMoveAndClickOnASlotPicksTheItem)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    struct Case {
        const char* what;
        bool raisedByHover; // else the game raised it (an item came in)
        int away;           // frames the pointer spent in the scene before
        int between;        // frames between the jump and the press
        bool tap;           // press and release within one frame
    };
    const Case cases[] = {
        {"hovered up, a slow hover then click", true, 0, 4, false},
        {"hovered up, from the scene in one frame", true, 5, 0, false},
        {"hovered up, from the scene, a tap in the frame of the jump", true, 5, 0, true},
        {"hovered up, from the scene, pressed the frame after", true, 5, 1, false},
        {"hovered up, straight from the handle", true, 0, 0, true},
        {"raised by the game, from the scene", false, 5, 0, true},
    };
    StartInTheStudyWithTheKey();
    CInventory& inventory = personages->GetCurrentPersonage()->GetInventory();
    ASSERT_EQ(inventory.GetItems().size(), 1u);
    CSpyItem* inSlot = inventory.GetItems()[0];
    CDialogSpyGamePanel& panel = dialogs->panel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel.HideInventoryPanel(true);
        MoveTo(512, 300);
        Frames(2);
        ASSERT_EQ(panel.inventorySlide.state, CDialogSpyGamePanel::Closed);
        if (c.raisedByHover)
            MoveTo(330, 754); // the closed strip's handle
        else
            panel.ShowInventoryPanel();
        ASSERT_TRUE(StripOpens());
        if (c.away > 0) {
            MoveTo(512, 300);
            Frames(c.away);
            ASSERT_EQ(panel.inventorySlide.state, CDialogSpyGamePanel::Open);
        }
        MoveTo(330, 716); // the first slot
        Frames(c.between);
        Button(true);
        if (c.tap)
            Button(false);
        Frames(1);
        if (!c.tap) {
            Button(false);
            Frames(1);
        }
        Frames(2);
        EXPECT_EQ(inv->GetCurrentRoom()->GetItemOnCursor(), inSlot) << "picked from its slot";
        EXPECT_NE(panel.inventorySlide.state, CDialogSpyGamePanel::Closed) << "the strip stays up";
        inv->GetCurrentRoom()->ReleaseItemOnCursor(false);
        Frames(1);
        ASSERT_EQ(inventory.GetItems().size(), 1u);
    }
}

// The strip's arrows answer their first press: with the strip standing open,
// with Mira's word up, pressed where it comes to rest as the strip slides up,
// and two quick presses in a row scroll twice.
TEST_F(DemoClicks, TheStripsArrowsAnswerTheirFirstPress)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    struct Case {
        const char* what;
        bool word;     // Mira's word up when pressed
        bool sliding;  // pressed as soon as the pointer reaches the closed strip
        int presses;
    };
    const Case cases[] = {
        {"the strip open", false, false, 1},
        {"Mira's word up", true, false, 1},
        {"the strip sliding up", false, true, 1},
        {"two quick presses", false, false, 2},
    };
    StartInTheStudyWithTheKey();
    CInventory& inventory = personages->GetCurrentPersonage()->GetInventory();
    for (const char* name : {"PLIERS", "HOSE", "RICE_PAPER", "MASKING_TAPE", "CHARCOAL_PENCIL", "TEST_KIT",
                             "FLASH_INV", "ROPE", "ROLL_UP", "HOOKS", "LADDER", "PIN"})
        ASSERT_NE(inventory.PutItem(name), nullptr) << name;
    CDialogSpyGamePanel& panel = dialogs->panel;
    const GUI::Widget* right = gui->GetRoot()->FindChild("arrow_right", true);
    ASSERT_NE(right, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel.ShowInventoryPanel();
        MoveTo(512, 716);
        ASSERT_TRUE(StripOpens());
        for (int i = 0; i < 40 && inventory.GetScroll() > 0; ++i) {
            Press(gui->GetRoot()->FindChild("arrow_left", true)->GetAbsoluteX() + 10, 716);
            Frames(1);
        }
        ASSERT_EQ(inventory.GetScroll(), 0u);
        // The arrow where the open strip holds it.
        const int x = right->GetAbsoluteX() + right->GetWidth() / 2;
        const int y = right->GetAbsoluteY() + right->GetHeight() / 2;
        if (c.sliding) {
            panel.HideInventoryPanel(true);
            MoveTo(512, 300);
            Frames(30);
            ASSERT_EQ(panel.inventorySlide.state, CDialogSpyGamePanel::Closed);
            MoveTo(x, 754); // the closed strip's handle: it slides up
            Frames(4);
        }
        if (c.word) {
            inv->GetCurrentRoom()->ShowMessageText(u"A word of Mira's, long enough to stand there a while.");
            Frames(8);
            ASSERT_TRUE(dialogs->message.IsVisible());
        }
        for (int i = 0; i < c.presses; ++i)
            Press(x, y);
        Frames(3);
        EXPECT_EQ(inventory.GetScroll(), uint32_t(c.presses));
        dialogs->message.Hide();
        Frames(1);
    }
}

// Mira's word up while the strip is open: its box reaches over the strip's
// title. A press there or on an item closes the word and is the strip's: the
// item is taken, and the strip stays open; a held item stays held.
TEST_F(DemoClicks, TheStripAnswersItsPressesWhileAWordShows)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    struct Case {
        const char* what;
        int x, y;
        bool takes;   // the item is taken (or, held before, stays held)
        bool folds;   // the strip slides down
        bool holding = false;
    };
    const Case cases[] = {
        {"on the item", 330, 716, true, false},
        {"on the title", 512, 660, false, false},
        {"on the title's top, under the box", 512, 652, false, false},
        {"holding the item, on the title's top under the box", 430, 650, true, false, true},
    };
    StartInTheStudyWithTheKey();
    CInventory& inventory = personages->GetCurrentPersonage()->GetInventory();
    CSpyItem* inSlot = inventory.GetItems()[0];
    CDialogSpyGamePanel& panel = dialogs->panel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MoveTo(c.x, c.y);
        panel.ShowInventoryPanel();
        ASSERT_TRUE(StripOpens());
        if (c.holding) {
            Press(330, 716);
            ASSERT_EQ(inv->GetCurrentRoom()->GetItemOnCursor(), inSlot);
            MoveTo(c.x, c.y);
            Frames(2);
        }
        inv->GetCurrentRoom()->ShowMessageText(u"A word of Mira's, long enough to stand there a while.");
        Frames(8);
        ASSERT_TRUE(dialogs->message.IsVisible());
        Press(c.x, c.y);
        Frames(45); // longer than the strip's away time
        EXPECT_EQ(inv->GetCurrentRoom()->GetItemOnCursor(), c.takes ? inSlot : nullptr);
        EXPECT_EQ(panel.inventorySlide.state != CDialogSpyGamePanel::Open, c.folds);
        EXPECT_FALSE(dialogs->message.IsVisible());
        inv->GetCurrentRoom()->ReleaseItemOnCursor(false);
        dialogs->message.Hide();
        Frames(1);
    }
}

// The first tip, the map's, is due as the Hall is entered, but Mira's first
// line speaks where its balloon would lie: the tip waits until her words are
// read and gone. Its Close lies over the strip; the click that closes it does
// only that.
TEST_F(DemoClicks, TheFirstTipWaitsForMirasLineAndItsCloseDoesOnlyThat)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    g_profile.showTips = true;
    g_profile.tipShownMap = false;
    g_profile.mapTrigger = true; // as the map button, lit, asks for its tip
    Boot();
    OpenDemo();
    const std::u16string first = hub->GetLocaleServer()->GetString("mira_hall_first", "Hall");
    for (int i = 0; i < 100 && dialogs->message.GetLastText() != first; ++i)
        Frames(1);
    ASSERT_EQ(Current(), "Hall");
    ASSERT_EQ(dialogs->message.GetLastText(), first);
    Frames(60);
    EXPECT_FALSE(dialogs->tipManager.IsTipShown()) << "the tip waits for her line";
    EXPECT_NE(inv->GetState(), CInvestigation::StateTip);
    EXPECT_TRUE(dialogs->message.IsVisible());
    // Her words read and clicked away, one after another: then the tip.
    const CSpyEventBase* welcome = inv->GetEvents().FindEvent("welcome");
    ASSERT_NE(welcome, nullptr);
    for (int i = 0; i < 600 && inv->GetState() != CInvestigation::StateTip; ++i) {
        if (dialogs->message.IsVisible() && dialogs->message.IsRead()) {
            const GUI::Widget* box = dialogs->message.GetWindow();
            Press(box->GetAbsoluteX() + box->GetWidth() / 2, box->GetAbsoluteY() + box->GetHeight() / 2);
        }
        Frames(1);
    }
    ASSERT_EQ(inv->GetState(), CInvestigation::StateTip);
    EXPECT_EQ(dialogs->tipManager.GetShownTipName(), "map");
    EXPECT_FALSE(dialogs->message.IsVisible());
    EXPECT_TRUE(welcome->IsFired()) << "her line was read";
    Frames(40); // past the balloon's fade-in
    const GUI::Widget* close = gui->GetRoot()->FindChild("ToolTip", false)->FindChild("close", true);
    ASSERT_NE(close, nullptr);
    const int x = close->GetAbsoluteX() + close->GetWidth() / 2, y = close->GetAbsoluteY() + close->GetHeight() / 2;
    EXPECT_TRUE(dialogs->panel.IsPointOverInventory(x, y)) << "the Close over the strip at " << x << ", " << y;
    const size_t carried = personages->GetCurrentPersonage()->GetInventory().GetItems().size();
    Press(x, y);
    Frames(20);
    EXPECT_FALSE(dialogs->tipManager.IsTipShown());
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    EXPECT_FALSE(inv->GetCurrentRoom()->HasItemOnCursor()) << "the Close took nothing from the strip";
    EXPECT_EQ(personages->GetCurrentPersonage()->GetInventory().GetItems().size(), carried);
    g_profile.showTips = false;
}

// The pointer leaves the open strip for the scene and jumps back to an item
// with a press: while the strip sinks after its away time, or soon after it
// went down, the press takes the item; it is never lost, nor the scene's.
TEST_F(DemoClicks, AQuickReachBackForAnItemTakesIt)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    const struct {
        const char* what;
        int away; // frames of 50 ms with the pointer over the scene
    } cases[] = {
        {"still up", 30},      {"starting to sink", 41}, {"sinking", 43},
        {"just down", 46},     {"down a moment", 50},    {"down a second", 62},
        {"down three seconds", 106},
    };
    StartInTheStudyWithTheKey();
    CInventory& inventory = personages->GetCurrentPersonage()->GetInventory();
    CSpyItem* key = inventory.GetItems()[0];
    CDialogSpyGamePanel& panel = dialogs->panel;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MoveTo(330, 740);
        panel.ShowInventoryPanel();
        ASSERT_TRUE(StripOpens());
        Frames(3);
        // The lower edge of the key's slot in the open strip.
        const int edgeX = int(key->GetPosition().x) + 1, edgeY = inventory.GetArea().Bottom() - 1;
        SCOPED_TRACE(testing::Message() << "at " << edgeX << ", " << edgeY);
        MoveTo(512, 300);
        Frames(c.away);
        Press(edgeX, edgeY);
        Frames(1);
        CRoomBase* room = inv->GetCurrentRoom();
        EXPECT_EQ(room->GetItemOnCursor(), key);
        EXPECT_EQ(Current(), "Study");
        room->ReleaseItemOnCursor(false);
        Frames(1);
    }
}

TEST_F(DemoClicks, AHeldInventoryItemGoesBackWithARightClick)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    StartInTheStudyWithTheKey();
    CInventory& inventory = personages->GetCurrentPersonage()->GetInventory();
    ASSERT_TRUE(StripOpens());
    Press(330, 716); // the first slot
    CSpyItem* held = inv->GetCurrentRoom()->GetItemOnCursor();
    ASSERT_NE(held, nullptr);
    MoveTo(512, 300);
    Frames(2);
    plat::input::inject::MouseButton(1, true);
    Frames(1);
    plat::input::inject::MouseButton(1, false);
    Frames(1);
    EXPECT_EQ(inv->GetCurrentRoom()->GetItemOnCursor(), nullptr);
    ASSERT_EQ(inventory.GetItems().size(), 1u);
    EXPECT_EQ(inventory.GetItems()[0], held) << "back in its slot";
    EXPECT_EQ(Current(), "Study");
}

// An item dragged out of its slot acts where it is let go, as a click there
// with it held would: let go beside the library's desk it stays held (and
// goes back to its slot); a bell dragged from its slot and let go over the
// desk is put there.
TEST_F(DemoClicks, AnItemDraggedFromItsSlotActsWhereItIsLetGo)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Start();
    AddInventory();
    ASSERT_TRUE(inv->JumpToRoom("LibraryMainScene", false, false));
    Settle();
    CInventory& inventory = personages->GetCurrentPersonage()->GetInventory();
    CSpyItem* bell = rooms->GetItem("LibraryMainScene", "Bell");
    inventory.AddItem(bell);
    bell->SetPicked(true);
    bell->SetVisible(false);
    const CSpyItem* belled = rooms->GetItem("LibraryMainScene", "BELL_DESK");
    for (const bool onDesk : {false, true}) {
        SCOPED_TRACE(onDesk ? "let go on the desk" : "let go beside it");
        MoveTo(330, 716);
        for (int i = 0; i < 20 && dialogs->panel.inventorySlide.state != CDialogSpyGamePanel::Open; ++i)
            Frames(1);
        ASSERT_EQ(dialogs->panel.inventorySlide.state, CDialogSpyGamePanel::Open);
        Button(true); // on the first slot
        Frames(1);
        CSpyItem* held = inv->GetCurrentRoom()->GetItemOnCursor();
        ASSERT_NE(held, nullptr);
        const int x = onDesk ? 510 : 150;
        for (int y = 700; y >= 445; y -= 85) { // dragged up onto the desk (380, 400 260 x 90), or beside it
            MoveTo(x, y);
            Frames(1);
        }
        Button(false);
        Frames(2);
        EXPECT_EQ(belled->IsVisible(), onDesk);
        EXPECT_EQ(inv->GetCurrentRoom()->GetItemOnCursor(), onDesk ? nullptr : held);
        EXPECT_EQ(inventory.GetItems().empty(), onDesk);
        inv->GetCurrentRoom()->ReleaseItemOnCursor(false);
        dialogs->message.Hide();
        Frames(1);
    }
}

// Right after an item is taken from its slot by a click at a player's pace
// (press, a frame, release), one such click on its target applies it.
TEST_F(DemoClicks, AnItemClickedOutOfTheStripActsAtTheFirstClickOnItsTarget)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    struct Case {
        const char* room;
        const char* item;   // the inventory item
        const char* target; // the room's item it is for
        const char* acted;  // the room's item shown once it acted, or none
    };
    const Case cases[] = {
        {"MechanicsShop", "STICK", "#M_DOG_SIT", nullptr},
        {"LighthouseDoor", "FLYER", "#M_DOOR", "FLYER_IN"},
    };
    Start();
    AddInventory();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        ASSERT_TRUE(inv->JumpToRoom(c.room, false, false));
        Settle();
        CRoomBase* room = inv->GetCurrentRoom();
        for (const char* flag : {"CLICK_ON_DOOR", "CLICK_ON_WINDOW"})
            if (CSpyItem* seen = room->FindItem(flag))
                seen->SetVisible(true);
        CInventory& inventory = personages->GetCurrentPersonage()->GetInventory();
        ASSERT_NE(inventory.PutItem(c.item), nullptr);
        for (int i = 0; i < 20 && dialogs->panel.inventorySlide.state != CDialogSpyGamePanel::Open; ++i)
            Frames(1);
        ASSERT_EQ(dialogs->panel.inventorySlide.state, CDialogSpyGamePanel::Open);
        Press(330, 716); // the first slot
        ASSERT_NE(room->GetItemOnCursor(), nullptr);
        const CSpyItem* target = room->FindItem(c.target);
        ASSERT_NE(target, nullptr);
        const aVec2 at = target->GetPosition();
        Press(int(at.x) + target->GetWidth() / 2, int(at.y) + target->GetHeight() / 2);
        Frames(2);
        EXPECT_EQ(room->GetItemOnCursor(), nullptr) << "applied at the first click";
        EXPECT_FALSE(inventory.HasItem(c.item));
        if (c.acted) {
            EXPECT_TRUE(room->FindItem(c.acted)->IsVisible());
        }
    }
}

// While a shard flies to the inventory, a click on another live target of the
// Study does what it says, once, and the shard still arrives, once.
TEST_F(DemoClicks, AClickWhileAnItemFliesIsAnsweredOnce)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    struct Case {
        const char* what;
        int x, y;
        std::vector<const char*> arrive; // inventory items picked, each once
        bool talks;                      // the caretaker's conversation starts
        const char* room;                // the room play ends in
    };
    const Case cases[] = {
        {"the caretaker", 895, 450, {"PIECE_11"}, true, "Study"},
        {"the way out", 250, 610, {"PIECE_11"}, false, "Hall"},
        {"another shard", 170, 485, {"PIECE_11", "PIECE_12"}, false, "Study"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        AddInventory();
        ASSERT_TRUE(inv->JumpToRoom("Study", false, false));
        Settle();
        CRoomBase* study = inv->GetCurrentRoom();
        Press(120, 455); // the first shard
        ASSERT_FALSE(study->GetFlyList().empty()) << "flying";
        Press(c.x, c.y);
        EXPECT_FALSE(study->GetFlyList().empty()) << "the second click came while the shard flew";
        int talks = 0;
        int32_t before = inv->GetState();
        for (int i = 0; i < 300; ++i) {
            const int32_t state = inv->GetState();
            if (state == CInvestigation::StateConversation && before != state) {
                ++talks;
                dialogs->speakPersonages.Hide();
            }
            if (state == CInvestigation::StatePickItem && dialogs->pickItem.GetState() == 2)
                dialogs->pickItem.Hide();
            dialogs->message.Hide();
            before = state;
            Frames(1);
        }
        EXPECT_EQ(talks, c.talks ? 1 : 0);
        EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
        EXPECT_EQ(Current(), c.room);
        std::vector<std::string> held;
        for (const CSpyItem* item : personages->GetCurrentPersonage()->GetInventory().GetItems())
            held.push_back(item->GetKey().name);
        for (const char* name : c.arrive)
            EXPECT_EQ(std::count(held.begin(), held.end(), name), 1) << name;
        EXPECT_EQ(held.size(), c.arrive.size());
        DropServers();
    }
}

// Paused in the caretaker's conversation: resumed, or saved and continued, the
// Study plays on in its normal state once the talk is over (the portrait lit,
// the panel answering) and a click on its way out is answered.
TEST_F(DemoClicks, PausedInAConversationPlaysOnAfterIt)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved while paused and continued" : "resumed");
        Start();
        AddInventory();
        ASSERT_TRUE(inv->JumpToRoom("Study", false, false));
        Settle();
        Press(895, 450); // the caretaker
        for (int i = 0; i < 10 && inv->GetState() != CInvestigation::StateConversation; ++i)
            Frames(1);
        ASSERT_EQ(inv->GetState(), CInvestigation::StateConversation);
        inv->Pause();
        Frames(2);
        if (saved) {
            CSavedGame save(*inv);
            ASSERT_TRUE(save.Save("1.Demo"));
            ContinueSavedGame();
        } else {
            inv->Resume(true);
            ASSERT_EQ(inv->GetState(), CInvestigation::StateConversation);
            dialogs->speakPersonages.Hide(); // the talk to its end
        }
        for (int i = 0; i < 20 && inv->GetState() != CInvestigation::StatePlaying; ++i)
            Frames(1);
        ASSERT_EQ(inv->GetState(), CInvestigation::StatePlaying);
        Frames(2);
        GUI::Widget* photo = gui->GetRoot()->FindChild("personage_photo", true);
        ASSERT_NE(photo, nullptr);
        EXPECT_TRUE(photo->IsEnabled(true));
        EXPECT_TRUE(dialogs->panel.interactive);
        Press(250, 610); // the way out
        for (int i = 0; i < 20 && Current() == "Study"; ++i)
            Frames(1);
        EXPECT_EQ(Current(), "Hall");
        DropServers();
    }
}

// The caretaker talked to through every topic: his answer on the key and his
// goodbye speak of the ladder while the attic's key waits, and of the key
// once it is found, also in a game continued from its save. The rest of the
// talk stays the same.
TEST_F(DemoClicks, TheCaretakersKeyAndGoodbyeBeforeAndAfterTheKey)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    struct Case {
        const char* what;
        bool keyFound;
        bool continued;
        const char* goodbye;
    };
    const Case cases[] = {
        {"before the key", false, false, "caretaker_bye_key"},
        {"the key found in the attic", true, false, "caretaker_bye_found"},
        {"the key found, saved and continued", true, true, "caretaker_bye_found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        AddInventory();
        key = rooms->GetItem("Attic", "Key");
        ASSERT_NE(key, nullptr);
        if (c.keyFound && !c.continued) {
            // Picked in the attic, Mira's word closed as a player closes it.
            ASSERT_TRUE(inv->JumpToRoom("Attic", false, false));
            Settle();
            Press(624, 532);
            for (int i = 0; i < 400 && !key->IsPicked(); ++i) {
                if (inv->GetState() == CInvestigation::StatePickItem && dialogs->pickItem.GetState() == 2)
                    dialogs->pickItem.Hide();
                Frames(1);
            }
            ASSERT_TRUE(key->IsPicked());
        } else if (c.keyFound) {
            // Held, as the attic's search leaves it.
            personages->GetCurrentPersonage()->GetInventory().AddItem(key);
            key->SetPicked(true);
        }
        ASSERT_TRUE(inv->JumpToRoom("Study", false, false));
        Settle();
        if (c.continued) {
            CSavedGame save(*inv);
            ASSERT_TRUE(save.Save("1.Demo"));
            ContinueSavedGame();
            Settle();
            ASSERT_EQ(Current(), "Study");
        }
        // One caretaker stands there: the one whose talk fits the key.
        CSpyItem* before = rooms->GetItem("Study", "Caretaker");
        CSpyItem* after = rooms->GetItem("Study", "CaretakerFound");
        ASSERT_TRUE(before && after);
        EXPECT_NE(before->IsVisible(), c.keyFound);
        EXPECT_EQ(after->IsVisible(), c.keyFound);
        Press(895, 450); // the caretaker
        for (int i = 0; i < 10 && inv->GetState() != CInvestigation::StateConversation; ++i)
            Frames(1);
        ASSERT_EQ(inv->GetState(), CInvestigation::StateConversation);

        // Each line clicked on, the first topic offered chosen, his lines noted.
        GUI::Widget* root = gui->GetRoot();
        GUI::Widget* balloon = root->FindChild("npc_ballon", true);
        GUI::Widget* said = root->FindChild("npc_text", true);
        GUI::Widget* topic = root->FindChild("theme1", true);
        ASSERT_TRUE(balloon && said && topic);
        std::vector<std::u16string> lines;
        for (int i = 0; i < 60 && inv->GetState() == CInvestigation::StateConversation; ++i) {
            Frames(5);
            if (balloon->IsVisible(true) && (lines.empty() || lines.back() != said->GetText()))
                lines.push_back(said->GetText());
            if (topic->IsVisible(true) && !topic->GetText().empty()) {
                const aRect r = topic->GetRect();
                Press(r.x + r.width / 2, r.y + r.height / 2);
            } else {
                Press(600, 100);
            }
        }
        ASSERT_EQ(inv->GetState(), CInvestigation::StatePlaying);
        std::vector<std::u16string> expected;
        for (const char* id : {"caretaker_hello", "caretaker_name", "caretaker_farm",
                               c.keyFound ? "caretaker_attic_found" : "caretaker_attic",
                               c.keyFound ? "caretaker_key_found" : "caretaker_key", c.goodbye})
            expected.push_back(Text(id, "1.Demo"));
        EXPECT_EQ(lines, expected);
        DropServers();
    }
}

// Picks followed at once by clicks on other live targets: each click does
// what it says once play lets it (the target picked), however many came while
// an item flew, and a tip that comes up on its own in the meantime does not
// take a click aimed at the scene.
TEST_F(DemoClicks, ClickDuringPickDoesWhatItSays)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    enum When { AtOnce, Apart, OnTheLastLeg, AsTheTipShows };
    struct Case {
        const char* what;
        const char* room;
        std::vector<const char*> before; // picked whole before
        const char* first;               // picked, then at once
        std::vector<const char*> clicked; // these clicked (an empty name: an iSpy item of the room)
        When when;
        bool tips;
    };
    const Case cases[] = {
        {"three coins while the key flies", "Attic", {}, "Key", {"", "", ""}, AtOnce, false},
        {"three coins a moment apart while the key flies", "Attic", {}, "Key", {"", "", ""}, Apart, false},
        {"a coin as the key lands", "Attic", {}, "Key", {""}, OnTheLastLeg, false},
        {"three coins while the key flies, tips on", "Attic", {}, "Key", {"", "", ""}, AtOnce, true},
        {"the ladder while the hooks fly", "OstridWoods", {}, "Hooks", {"Ladder"}, AtOnce, false},
        {"the ladder and the flashlight while the hooks fly", "OstridWoods", {}, "Hooks", {"Ladder", "Flashlight"},
         AtOnce, false},
        {"the ladder as the inventory tip comes", "OstridWoods", {"Flashlight", "Rope", "RollUp"}, "Hooks", {"Ladder"},
         AsTheTipShows, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        AddInventory();
        if (c.tips) {
            g_profile.showTips = true;
            g_profile.inventoryTrigger = g_profile.tipShownInventory = false;
        }
        ASSERT_TRUE(inv->JumpToRoom(c.room, false, false));
        Settle();
        if (c.tips) // the room's own first tip closed as a player closes it
            for (int i = 0; i < 20; ++i) {
                if (inv->GetState() == CInvestigation::StateTip)
                    dialogs->tipManager.HideTip();
                Frames(1);
            }
        CRoomBase* room = inv->GetCurrentRoom();
        std::vector<CSpyItem*> targets;
        std::set<CSpyItem*> iSpy;
        for (CSpyItem* item : room->GetItemManager()->GetItems())
            if (item->IsISpyItem() && item->IsVisible() && !item->IsQuestItem())
                iSpy.insert(item);
        for (const char* name : c.clicked) {
            CSpyItem* item = *name ? room->FindItem(name) : *iSpy.begin();
            ASSERT_NE(item, nullptr) << name;
            iSpy.erase(item);
            targets.push_back(item);
        }
        const auto press = [this](const CSpyItem* item) {
            Press(int(item->GetPosition().x) + item->GetWidth() / 2, int(item->GetPosition().y) + item->GetHeight() / 2);
        };
        // Every frame a player may meet: a word, a pick's dialog answered.
        const auto answer = [this] {
            if (inv->GetState() == CInvestigation::StatePickItem && dialogs->pickItem.GetState() == 2)
                dialogs->pickItem.Hide();
            if (inv->GetState() == CInvestigation::StateTip && dialogs->tipManager.GetShownTipName() != "inventory")
                dialogs->tipManager.HideTip();
        };
        for (const char* name : c.before) {
            press(room->FindItem(name));
            for (int i = 0; i < 200 && !room->FindItem(name)->IsPicked(); ++i, Frames(1))
                answer();
        }
        CSpyItem* first = room->FindItem(c.first);
        ASSERT_NE(first, nullptr);
        press(first);
        ASSERT_FALSE(room->GetFlyList().empty() && room->GetVanishList().empty()) << "the first pick goes on";
        if (c.when == OnTheLastLeg)
            for (int i = 0; i < 200 && !room->GetFlyList().empty() && room->GetFlyList().front().phase != 2; ++i)
                Frames(1);
        if (c.when == AsTheTipShows) {
            for (int i = 0; i < 200 && inv->GetState() != CInvestigation::StateTip; ++i)
                Frames(1);
            ASSERT_EQ(dialogs->tipManager.GetShownTipName(), "inventory");
        }
        for (const CSpyItem* target : targets) {
            Frames(c.when == Apart ? 10 : 0);
            press(target);
        }
        for (int i = 0; i < 300; ++i, Frames(1))
            answer();
        EXPECT_TRUE(first->IsPicked());
        for (const CSpyItem* target : targets)
            EXPECT_TRUE(target->IsPicked()) << target->GetName();
        DropServers();
    }
}

// A close-up takes no press where it was opened in its opening moment:
// presses that came with the click that opened it (the history book over the
// storage robot's dials) were aimed at what lay there before. Once it has
// shown, a press there turns a page.
TEST_F(DemoClicks, ACloseUpTakesNoPressInItsOpeningMoment)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    struct Case {
        const char* what;
        int waited; // frames of 0.05 s from the jump to the press
        bool turned;
    };
    const Case cases[] = {
        {"with the click that opened it", 0, false},
        {"as it fades in", 2, false},
        {"faded in, in its opening moment", 4, false},
        {"once it has shown", 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        ASSERT_TRUE(inv->JumpToRoom("StorageRobot", true, false));
        Settle();
        const int x = 732, y = 485; // the book's NEXT once it shows
        MoveTo(x, y);
        Frames(1); // the pointer read where the opening click was
        ASSERT_TRUE(inv->JumpToRoom("HistoryBook", true, false));
        CRoomBase* book = inv->GetCurrentRoom();
        CSpyItem* next = book->FindItem("NEXT");
        ASSERT_NE(next, nullptr);
        ASSERT_TRUE(next->HitTest(x, y));
        Frames(c.waited);
        Press(x, y);
        Frames(10);
        EXPECT_EQ(Current(), "HistoryBook");
        EXPECT_EQ(book->FindItem("PAGE2")->IsVisible(), c.turned);
        EXPECT_NE(book->FindItem("PAGE1")->IsVisible(), c.turned);
        DropServers();
    }
}

// A close-up that closes by itself (as an event or a search done closes it)
// leaves the Hall below deaf to presses for its closing moment: they were
// aimed at the close-up. Half a second on, or after a close-up left by a
// press, the Hall answers at once.
TEST_F(DemoClicks, APressJustAfterACloseUpClosedByItselfIsNotTakenByTheRoomBelow)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    struct Case {
        const char* what;
        bool byItself;
        int waited; // frames of 0.05 s from the Hall showing again to the press
        bool answered;
    };
    const Case cases[] = {
        {"closed by itself, a press at once", true, 0, false},
        {"closed by itself, a press 0.4 s on", true, 8, false},
        {"closed by itself, a press 0.6 s on", true, 12, true},
        {"left by a press, a press at once", false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        Press(233, 365); // the barrel's door
        Settle();
        ASSERT_EQ(Current(), "Barrel");
        if (c.byItself)
            ASSERT_TRUE(inv->JumpToRoom("_BACK", false, false));
        else
            Press(100, 300); // beside the close-up
        for (int i = 0; i < 20 && (Current() != "Hall" || inv->GetState() != CInvestigation::StatePlaying); ++i)
            Frames(1);
        ASSERT_EQ(Current(), "Hall");
        Frames(c.waited);
        Press(290, 122); // the intercom's door
        EXPECT_EQ(Current() == "Intercom", c.answered);
        DropServers();
    }
}

// The mine shaft gone through to its camp exit (targets of
// tools/rooms/locations/OstridWoods.cpp and MineMaze5Inv.cpp): back in the
// woods Mira says where it came out and that it is done, the entrance wears
// its "CAMP FOUND" plate, and a later click on it gets a word instead of a
// silent step into the shaft and out; so too after a save and Continue.
TEST_F(DemoClicks, ShaftEndSaysWhatWasFoundAndTheShaftWhyItIsClosed)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    for (const bool continued : {false, true}) {
        SCOPED_TRACE(continued ? "saved and continued" : "at once");
        Start();
        AddInventory();
        ASSERT_TRUE(inv->JumpToRoom("OstridWoods", false, false));
        Settle();
        CInventory& inventory = personages->GetCurrentPersonage()->GetInventory();
        for (const char* carried : {"FLASH_INV", "ROLL_UP", "HOOKS", "LADDER"})
            ASSERT_NE(inventory.PutItem(carried), nullptr) << carried;
        Press(660, 230); // the shaft
        for (int i = 0; i < 40 && Current() != "MineMaze5Inv"; ++i)
            Frames(1);
        ASSERT_EQ(Current(), "MineMaze5Inv");
        Settle();
        Hold("FLASH_INV");
        Press(700, 300); // lit
        Press(510, 170); // EXIT2: cave 11
        Hold("HOOKS");
        Press(510, 550);
        Hold("LADDER");
        Press(510, 550);
        Press(510, 550); // down the hole: cave 17
        Frames(2);
        Press(860, 260); // out to the camp
        for (int i = 0; i < 40 && Current() != "OstridWoods"; ++i)
            Frames(1);
        ASSERT_EQ(Current(), "OstridWoods");
        const std::u16string camp = Text("demo_shaft_camp", "1.Demo");
        for (int i = 0; i < 40 && dialogs->message.GetLastText() != camp; ++i)
            Frames(1);
        EXPECT_EQ(dialogs->message.GetLastText(), camp);
        EXPECT_TRUE(dialogs->message.IsVisible());
        EXPECT_FALSE(inventory.HasItem("ROLL_UP"));
        Settle();
        if (continued) {
            CSavedGame save(*inv);
            ASSERT_TRUE(save.Save("1.Demo"));
            ContinueSavedGame();
            Settle();
            ASSERT_EQ(Current(), "OstridWoods");
        }
        EXPECT_FALSE(rooms->GetItem("OstridWoods", "#M_MINESHAFT")->IsVisible());
        EXPECT_TRUE(rooms->GetItem("OstridWoods", "ShaftDone")->IsVisible());
        Draw();
        EXPECT_EQ(Pixel(580, 225) & 0xFFFFFF, 0x2A7A3Au) << "the CAMP FOUND plate";
        Press(660, 230); // the shaft again
        Frames(5);
        EXPECT_EQ(Current(), "OstridWoods");
        EXPECT_TRUE(dialogs->message.IsVisible());
        EXPECT_EQ(dialogs->message.GetLastText(), Text("mira_shaft_done", "OstridWoods"));
        EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
        DropServers();
    }
}

// While a close-up or puzzle lies over a room, the pointer anywhere on it,
// on its backdrop and on its parts alike, brings up no room's name: the
// room below names nothing and these rooms have no named exits of their own.
TEST_F(DemoClicks, NoRoomTooltipInCloseUpsAndPuzzles)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, bool>> way; // rooms entered from the Hall, close-up or not
    };
    const Case cases[] = {
        {"the desk", {{"Study", false}, {"Desk", true}}},
        {"the crossword", {{"Study", false}, {"Desk", true}, {"Crossword", true}}},
        {"the lock pick", {{"LockPick", true}}},
        {"the tape deck", {{"Player", true}}},
        {"the storage robot", {{"StorageRobot", true}}},
    };
    // One frame of play with the pointer at a point: whether a room's name shows.
    const auto namedAt = [this](int x, int y) {
        MoveTo(x, y);
        input->Update();
        inv->FrameMove(0.05f);
        const bool shown = inv->IsTooltipShown();
        Draw();
        return shown;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        ASSERT_TRUE(namedAt(60, 300)) << "the Hall's stairs name the Attic";
        for (const auto& [room, closeUp] : c.way) {
            ASSERT_TRUE(inv->JumpToRoom(room, closeUp, false)) << room;
            Settle();
        }
        CRoomBase* room = inv->GetCurrentRoom();
        ASSERT_EQ(room->GetName(), c.way.back().first);
        ASSERT_FALSE(inv->GetRoomStack().empty());
        const aRect view = room->GetViewRect();
        int named = 0, points = 0;
        for (int y = view.y + 4; y < view.Bottom(); y += 36)
            for (int x = view.x + 4; x < view.Right(); x += 36) {
                ++points;
                if (namedAt(x, y))
                    ++named;
                ASSERT_EQ(inv->GetCurrentRoom(), room);
            }
        EXPECT_GE(points, 100);
        EXPECT_EQ(named, 0);
        DropServers();
    }
}

// The key turned in the desk's box: Mira's word on the deed shows, is not cut
// short, and the end comes on its own once it has been read, with no click
// on the balloon and the close-up still open.
TEST_F(DemoClicks, StaleWordsTheCaseEndsOnItsOwnAfterTheDeedsWord)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Start();
    AddInventory();
    CSpyItem* atticKey = rooms->GetItem("Attic", "Key");
    ASSERT_NE(atticKey, nullptr);
    personages->GetCurrentPersonage()->GetInventory().AddItem(atticKey);
    atticKey->SetPicked(true);
    atticKey->SetVisible(false);
    ASSERT_TRUE(inv->JumpToRoom("Study", false, false));
    Settle();
    ASSERT_TRUE(inv->JumpToRoom("Desk", true, false));
    Settle();
    ASSERT_EQ(Current(), "Desk");
    for (int i = 0; i < 20 && dialogs->panel.inventorySlide.state != CDialogSpyGamePanel::Open; ++i)
        Frames(1);
    CSpyItem* box = rooms->GetItem("Desk", "Box");
    ASSERT_NE(box, nullptr);
    // The first key on the box warns that it ends the case and goes back; the second turns.
    for (const char* word : {"mira_box_ends_case", "mira_box_opened"}) {
        for (int i = 0; i < 40 && dialogs->panel.inventorySlide.state != CDialogSpyGamePanel::Open; ++i) {
            MoveTo(512, 754);
            Frames(1);
        }
        Press(330, 716); // the key from the first slot
        ASSERT_NE(inv->GetCurrentRoom()->GetItemOnCursor(), nullptr) << word;
        Press(int(box->GetPosition().x) + box->GetWidth() / 2, int(box->GetPosition().y) + box->GetHeight() / 2);
        Frames(20); // a second
        if (std::string(word) == "mira_box_ends_case") {
            // The word names how many of the Hall's places are undone.
            ASSERT_TRUE(dialogs->message.IsVisible());
            auto* desk = dynamic_cast<CDesk*>(rooms->GetRoom("Desk"));
            ASSERT_NE(desk, nullptr);
            const std::string count = std::to_string(desk->UndonePlaces());
            EXPECT_GT(desk->UndonePlaces(), 1u);
            std::u16string warning = Text(word, "Desk");
            warning.replace(warning.find(u"%d"), 2, std::u16string(count.begin(), count.end()));
            EXPECT_EQ(dialogs->message.GetLastText(), warning);
        }
    }
    ASSERT_TRUE(dialogs->message.IsVisible());
    EXPECT_EQ(dialogs->message.GetLastText(), Text("mira_box_opened", "Desk"));
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying) << "the word is read first";
    int frames = 20;
    for (; frames < 600 && inv->GetState() == CInvestigation::StatePlaying; ++frames)
        Frames(1);
    EXPECT_EQ(inv->GetState(), CInvestigation::StateEndNotice);
    EXPECT_LT(frames * 0.05f, 20.f) << "not the box's 30 s";
    EXPECT_EQ(Current(), "Desk") << "the close-up was never closed";
}

// A press on a room's HALL door while something is held: the held thing goes
// back where it belongs (a thing of the square to its resting place, an
// inventory item to its slot) and the player is in the Hall, at one press.
TEST_F(DemoClicks, HallWhileHoldingPutsItBackAndLeaves)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    struct Case {
        const char* what;
        const char* room;
        int hallX, hallY; // the room's HALL door
        const char* held; // an inventory item, or none for the square's table
    };
    const Case cases[] = {
        {"the square's table carried", "TownSquare", 984, 66, nullptr},
        {"an inventory item in the square", "TownSquare", 984, 66, "FLASH_INV"},
        {"an inventory item in the log yard", "SawMillLogs", 965, 66, "FLASH_INV"},
    };
    Start(); // one game: each case starts in the Hall the one before led to
    AddInventory();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(inv->JumpToRoom(c.room, false, false));
        Settle();
        CInventory& inventory = personages->GetCurrentPersonage()->GetInventory();
        if (c.held) {
            if (!inventory.HasItem(c.held)) {
                ASSERT_NE(inventory.PutItem(c.held), nullptr);
            }
            Hold(c.held);
        } else {
            Press(310, 425); // the table taken up
        }
        ASSERT_NE(inv->GetCurrentRoom()->GetItemOnCursor(), nullptr);
        Press(c.hallX, c.hallY);
        for (int i = 0; i < 40 && Current() != "Hall"; ++i)
            Frames(1);
        EXPECT_EQ(Current(), "Hall");
        EXPECT_EQ(inv->GetCurrentRoom()->GetItemOnCursor(), nullptr);
        if (c.held) {
            EXPECT_TRUE(inventory.HasItem(c.held));
            EXPECT_EQ(inventory.GetTakenItem(), nullptr);
        } else {
            EXPECT_TRUE(rooms->GetItem("TownSquare", "TABLE")->IsVisible());
            EXPECT_FALSE(rooms->GetItem("TownSquare", "TABLE_OVER_INDENTS")->IsVisible());
        }
    }
}

// An inventory item held over a close-up's way in goes along into it, still
// held (the cabin's label, pressed with the tweezers for its pins: the press
// opened the close-up and left the tweezers in the strip); a right press puts
// it back in its slot there.
TEST_F(DemoClicks, AHeldItemGoesAlongIntoTheCloseUpItOpens)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Start();
    AddInventory();
    ASSERT_TRUE(inv->JumpToRoom("TolvarCabinInterior", false, false));
    Settle();
    CInventory& inventory = personages->GetCurrentPersonage()->GetInventory();
    ASSERT_NE(inventory.PutItem("TWEEZERS"), nullptr);
    Hold("TWEEZERS");
    CSpyItem* tweezers = inv->GetCurrentRoom()->GetItemOnCursor();
    ASSERT_NE(tweezers, nullptr);
    const CSpyItem* label = inv->GetCurrentRoom()->FindItem("#M_LABEL");
    ASSERT_NE(label, nullptr);
    const aVec2 at = label->GetPosition();
    Press(int(at.x) + label->GetWidth() / 2, int(at.y) + label->GetHeight() / 2);
    for (int i = 0; i < 40 && Current() != "TolvarCabinLabel"; ++i)
        Frames(1);
    ASSERT_EQ(Current(), "TolvarCabinLabel");
    Frames(10);
    EXPECT_EQ(inv->GetCurrentRoom()->GetItemOnCursor(), tweezers);
    EXPECT_EQ(inventory.GetTakenItem(), tweezers);
    EXPECT_TRUE(inventory.HasItem("TWEEZERS"));

    // A right press puts it back into its slot, and the close-up is left as before.
    plat::input::inject::MouseButton(1, true);
    Frames(1);
    plat::input::inject::MouseButton(1, false);
    Frames(1);
    EXPECT_EQ(inv->GetCurrentRoom()->GetItemOnCursor(), nullptr);
    EXPECT_EQ(inventory.GetTakenItem(), nullptr);
    EXPECT_TRUE(inventory.HasItem("TWEEZERS"));
    Press(10, 300); // beside the close-up: out of it
    for (int i = 0; i < 40 && Current() != "TolvarCabinInterior"; ++i)
        Frames(1);
    EXPECT_EQ(Current(), "TolvarCabinInterior");
}

// The places whose last step leaves no mark of its own get one from the
// events, for the Hall's plates: the store once its scene is done and the
// newspaper read, the workshop once the hand saw is taken, the console once
// the lamp is out.
TEST_F(DemoInvestigation, LastStepsShowThePlacesDoneFlags)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Boot();
    Open();
    AddInventory();
    const std::pair<const char*, const char*> flags[] = {
        {"GeneralStore", "ALL_DONE"}, {"SawMillWorkshop", "SAW_TAKEN"}, {"StorageRobotEx", "LAMP_OUT"}};
    Settle();
    for (const auto& [room, flag] : flags) {
        ASSERT_NE(rooms->GetItem(room, flag), nullptr) << room << ":" << flag;
        EXPECT_FALSE(rooms->GetItem(room, flag)->IsVisible()) << room;
    }
    // The scene alone does not finish the store.
    rooms->GetItem("GeneralStoreHO", "LOCATIONFINISHED")->SetVisible(true);
    Settle();
    EXPECT_FALSE(rooms->GetItem("GeneralStore", "ALL_DONE")->IsVisible());
    rooms->GetItem("GeneralStore", "NEWSPAPER_VIEWED")->SetVisible(true);
    CInventory& inventory = personages->GetCurrentPersonage()->GetInventory();
    inventory.AddItem(rooms->GetItem("SawMillWorkshop", "HAND_SAW"));
    inventory.AddItem(rooms->GetItem("StorageRobotEx", "OIL_LAMP"));
    Settle();
    for (const auto& [room, flag] : flags)
        EXPECT_TRUE(rooms->GetItem(room, flag)->IsVisible()) << room << ":" << flag;
}

// The rubbing tools lie both in the Hall and in the cemetery's shed: one taken
// from either place is gone from both, and stays gone once the graves use it up.
TEST_F(DemoInvestigation, ARubbingToolTakenInOnePlaceIsGoneFromBoth)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Boot();
    Open();
    AddInventory();
    Settle();
    const struct {
        const char* shed;
        const char* hall;
        bool fromShed;
    } tools[] = {{"RICE_PAPER", "RicePaper", true},
                 {"MASKING_TAPE", "MaskingTape", false},
                 {"CHARCOAL_PENCIL", "CharcoalPencil", true}};
    CInventory& inventory = personages->GetCurrentPersonage()->GetInventory();
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.shed);
        CSpyItem* hall = rooms->GetItem("Hall", tool.hall);
        CSpyItem* shed = rooms->GetItem("HillcrestCemeteryHO", tool.shed);
        ASSERT_NE(hall, nullptr);
        ASSERT_NE(shed, nullptr);
        EXPECT_TRUE(hall->IsVisible());
        EXPECT_TRUE(shed->IsVisible());
        CSpyItem* taken = tool.fromShed ? shed : hall;
        CSpyItem* left = tool.fromShed ? hall : shed;
        taken->SetVisible(false);
        inventory.AddItem(taken);
        Settle();
        EXPECT_TRUE(inventory.HasItem(tool.shed));
        EXPECT_FALSE(left->IsVisible());
        inventory.DelItem(tool.shed);
        Settle();
        EXPECT_FALSE(hall->IsVisible());
        EXPECT_FALSE(shed->IsVisible());
    }
}

// The binoculars are won, for the Hall's plate and the cliff top, once the
// second list is drawn, its things found and the seagull gone, not before.
TEST_F(DemoInvestigation, TheBinocularsAreWonOnceTheSecondListIsDoneAndTheSeagullGone)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Boot();
    Open();
    AddInventory();
    Settle();
    const auto shown = [this](const char* item) {
        CSpyItem* flag = rooms->GetItem("Binoculars", item);
        EXPECT_NE(flag, nullptr) << item;
        return flag && flag->IsVisible();
    };
    for (const char* step : {"SECOND_PART_STARTED", "SECONDISPY", "ROCK_SCEARED_SEAGULL"}) {
        EXPECT_FALSE(shown("PUZZLEWON")) << "before " << step;
        rooms->GetItem("Binoculars", step)->SetVisible(true);
        Settle();
    }
    // The list still has things to find.
    std::vector<TaskInfo>& tasks = personages->GetCurrentPersonage()->GetRoomInfo("Binoculars").roomTasks;
    ASSERT_FALSE(tasks.empty());
    EXPECT_FALSE(shown("PUZZLEWON")) << "before the list is done";
    for (TaskInfo& task : tasks)
        task.itemsLeft = 0;
    Settle();
    EXPECT_TRUE(shown("PUZZLEWON"));
    EXPECT_TRUE(shown("PUZZLEWON2"));
}

// A place done, or a step of the story told, puts its note into the
// journal's case notes, not before.
TEST_F(DemoInvestigation, PlacesDoneAddTheirNotesToTheJournal)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Boot();
    Open();
    AddInventory();
    Settle();
    const std::tuple<const char*, const char*, const char*> places[] = {
        {"Player", "ALL_DONE", "journal_tape"},
        {"Route", "PUZZLE_COMPLITE", "journal_route"},
        {"SawMillExteriorCE", "MILL_DONE", "journal_mill"},
        {"RestStopCarInteriorVelora", "LOCATIONFINISHED", "journal_cars"},
        {"ForensicLab", "LOCATIONFINISHED", "journal_lab"}};
    for (const auto& [room, flag, event] : places) {
        SCOPED_TRACE(event);
        ASSERT_NE(inv->GetEvents().FindEvent(event), nullptr);
        EXPECT_FALSE(inv->GetEvents().FindEvent(event)->IsFired());
        rooms->GetItem(room, flag)->SetVisible(true);
        Settle();
        EXPECT_TRUE(inv->GetEvents().FindEvent(event)->IsFired());
    }
    EXPECT_FALSE(log.HasFragment("AddNewThemeInJournal")) << "every note's picture is there";
}

// The square's closing line is the square's: a game whose last talk there is
// over but whose line was not yet said (saved in the talk, and continued in
// the Hall) says it back in the square, not in the Hall.
TEST_F(DemoInvestigation, TheSquaresClosingLineWaitsForTheSquare)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Boot();
    Open();
    AddInventory();
    Settle();
    ASSERT_EQ(Current(), "Hall");
    ASSERT_NE(inv->GetEvents().FindEvent("square4_final_dialog"), nullptr);
    inv->GetEvents().FindEvent("square4_final_dialog")->SetFired();
    Settle();
    EXPECT_FALSE(inv->GetEvents().FindEvent("square4_done")->IsFired()) << "in the Hall";
    ASSERT_TRUE(inv->JumpToRoom("TownSquareInv4", false, false));
    Settle();
    EXPECT_EQ(Current(), "TownSquareInv4");
    EXPECT_TRUE(inv->GetEvents().FindEvent("square4_done")->IsFired()) << "in the square";
}

// Tobin's talk in the fourth chapter's square waits for the case's evidence:
// the saw mill done and Ardelle's records found, each alone is not enough.
TEST_F(DemoInvestigation, TobinsTalkWaitsForTheEvidence)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Boot();
    Open();
    AddInventory();
    Settle();
    const std::pair<const char*, const char*> evidence[] = {{"SawMillExteriorCE", "MILL_DONE"},
                                                            {"ArdelleLaptop", "PUZZLE_COMPLITE"}};
    for (const auto& [room, item] : evidence) {
        ASSERT_NE(rooms->GetItem("TownSquareInv4", "EVIDENCE_IN"), nullptr);
        EXPECT_FALSE(rooms->GetItem("TownSquareInv4", "EVIDENCE_IN")->IsVisible()) << "before " << room;
        rooms->GetItem(room, item)->SetVisible(true);
        Settle();
    }
    EXPECT_TRUE(rooms->GetItem("TownSquareInv4", "EVIDENCE_IN")->IsVisible());
}

// The storage console's entry line follows its tasks: the broken arm until the
// necklace is fetched, then the ledger's address, the lamp's place once the
// ledger is out, spent once the lamp is.
TEST_F(DemoInvestigation, TheConsolesEntryLineFollowsItsTasks)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Boot();
    Open();
    AddInventory();
    Settle();
    CPersonage* mira = personages->GetCurrentPersonage();
    const auto line = [mira] { return mira->GetRoomInfo("StorageRobotEx").enterToRoom; };
    EXPECT_EQ(line(), "mira_robot_ex_enter_broken");
    EXPECT_EQ(mira->GetRoomInfo("StorageRobotEx").firstEnter, "mira_robot_ex_first_broken");
    rooms->GetItem("StorageRobot", "NECKLACE_TAKEN")->SetVisible(true);
    Settle();
    EXPECT_EQ(line(), "mira_robot_ex_enter");
    EXPECT_EQ(mira->GetRoomInfo("StorageRobotEx").firstEnter, "mira_robot_ex_first");
    CInventory& inventory = mira->GetInventory();
    inventory.AddItem(rooms->GetItem("StorageRobotEx", "LEDGER"));
    Settle();
    EXPECT_EQ(line(), "mira_robot_ex_lamp");
    inventory.AddItem(rooms->GetItem("StorageRobotEx", "OIL_LAMP"));
    Settle();
    EXPECT_EQ(line(), "mira_robot_ex_spent");
}

// Words that wait on the story name only what is still to do: each case sets
// the state in steps, the events settling after each, and reads the line Mira
// has for it then.
TEST_F(DemoInvestigation, StoryWordsFollowWhatIsDone)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    const auto show = [this](const char* room, const char* item, bool shown = true) {
        return [this, room, item, shown] { rooms->GetItem(room, item)->SetVisible(shown); };
    };
    const auto carry = [this](const char* room, const char* item) {
        return [this, room, item] {
            personages->GetCurrentPersonage()->GetInventory().AddItem(rooms->GetItem(room, item));
        };
    };
    const auto fired = [this](const char* name) {
        return [this, name] { return inv->GetEvents().FindEvent(name)->IsFired() ? std::string(name) : std::string(); };
    };
    const auto info = [this](std::function<std::string(CPersonage&)> read) {
        return [this, read] { return read(*personages->GetCurrentPersonage()); };
    };
    const auto pantsBadUse =
        info([](CPersonage& mira) { return mira.GetBadUseText(ItemKey("SawMillExteriorCE", "Pants")); });
    const auto pipeFirst = info([](CPersonage& mira) { return mira.GetRoomInfo("TailPipe").firstEnter; });
    const auto consoleFirst = info([](CPersonage& mira) { return mira.GetRoomInfo("StorageRobotEx").firstEnter; });
    const auto crateAbout =
        info([](CPersonage& mira) { return mira.GetItemInfo(ItemKey("StorageFacility", "#M_2761")).about; });
    const auto windowFirst = info([](CPersonage& mira) { return mira.GetRoomInfo("WindowLock").firstEnter; });
    const auto patchEnter = info([](CPersonage& mira) { return mira.GetRoomInfo("HolePatched").enterToRoom; });
    const auto screenAbout = info([](CPersonage& mira) { return mira.GetItemInfo(ItemKey("Projector", "Screen")).about; });
    // The second chest's word on its shuttle, then the shuttle's own.
    const auto shuttleWords = [this, fired] {
        return fired("chest2_shuttle")() + fired("chest2_shuttle_taken")() + fired("chest2_shuttle_loom_done")() +
               " " + personages->GetCurrentPersonage()->GetItemInfo(ItemKey("Chest2", "SHUTTLE")).about;
    };
    const auto talked = [this] { inv->GetEvents().FindEvent("projector_talk")->SetFired(); };
    struct Case {
        const char* what;
        std::vector<std::function<void()>> steps;
        std::function<std::string()> read;
        std::string said;
    };
    const Case cases[] = {
        {"the tape heard before the mill is done", {show("Player", "ALL_DONE"), show("SawMillExteriorCE", "MILL_DONE")},
         [fired] { return fired("tape_over_word")() + fired("tape_over_word_mill_done")(); }, "tape_over_word"},
        {"the tape heard after the mill is done", {show("SawMillExteriorCE", "MILL_DONE"), show("Player", "ALL_DONE")},
         [fired] { return fired("tape_over_word")() + fired("tape_over_word_mill_done")(); },
         "tape_over_word_mill_done"},
        {"two work clothes taken from the line",
         {show("SawMillExteriorCE", "Pants", false), show("SawMillExteriorCE", "Shirt", false)}, pantsBadUse,
         "mira_clothes_bad"},
        {"all three taken",
         {show("SawMillExteriorCE", "Pants", false), show("SawMillExteriorCE", "Shirt", false),
          show("SawMillExteriorCE", "Shoes", false)},
         pantsBadUse, "mira_clothes_bad_taken"},
        {"the tail pipe, no tweezers held", {}, pipeFirst, "mira_tailpipe_first"},
        {"the tail pipe, tweezers held", {carry("TolvarCabinInterior", "Tweezers")}, pipeFirst,
         "mira_tailpipe_first_tweezers"},
        {"the window, the hairpin on the rug", {}, windowFirst, "mira_windowlock_first"},
        {"the window, the hairpin taken", {carry("Hall", "Hairpin"), show("Hall", "Hairpin", false)}, windowFirst,
         "mira_windowlock_first_pin"},
        {"the crate, nothing done", {}, crateAbout, "mira_storage_crate_about"},
        {"the crate, the necklace on its stand", {show("StorageFacility", "CN_TIARA")}, crateAbout,
         "mira_storage_crate_placed"},
        {"the crate, the robot used", {show("StorageRobot", "NECKLACE_TAKEN")}, crateAbout, "mira_storage_crate_robot"},
        {"the crate, the robot used, then the necklace on its stand",
         {show("StorageRobot", "NECKLACE_TAKEN"), show("StorageFacility", "CN_TIARA")}, crateAbout,
         "mira_storage_crate_robot_placed"},
        {"the crate, the necklace on its stand, then the robot used",
         {show("StorageFacility", "CN_TIARA"), show("StorageRobot", "NECKLACE_TAKEN")}, crateAbout,
         "mira_storage_crate_robot_placed"},
        {"the console before the necklace", {}, consoleFirst, "mira_robot_ex_first_broken"},
        {"the console once the necklace is fetched", {show("StorageRobot", "NECKLACE_TAKEN")}, consoleFirst,
         "mira_robot_ex_first"},
        {"the car's patch still on", {}, patchEnter, "mira_holepatched_enter"},
        {"the car's screws out", {show("HolePatched", "SCREWS_REMOVED")}, patchEnter, "mira_patch_loose"},
        {"the car's patch off", {show("HolePatched", "SCREWS_REMOVED"), show("HolePatched", "PATCH", false)},
         patchEnter, "mira_holepatched_open"},
        {"the projector's screen before its film", {}, screenAbout, "mira_projector_screen_about"},
        {"the projector's screen once its film is seen", {talked}, screenAbout, "mira_projector_screen_done"},
        {"the second chest opened, the loom's shuttle on the Hall's floor", {show("Chest2", "WINPUZZLE")},
         shuttleWords, "chest2_shuttle chest2_shuttle_about"},
        {"the second chest opened, the loom's shuttle taken",
         {show("Hall", "LoomShuttle", false), show("Chest2", "WINPUZZLE")}, shuttleWords,
         "chest2_shuttle_taken chest2_shuttle_about_taken"},
        {"the second chest opened, the loom done",
         {show("Hall", "LoomShuttle", false), show("Loom", "WIN_PZL"), show("Chest2", "WINPUZZLE")}, shuttleWords,
         "chest2_shuttle_loom_done chest2_shuttle_about_loom_done"},
        {"the second chest's word said once, the loom done after it",
         {show("Chest2", "WINPUZZLE"), show("Hall", "LoomShuttle", false), show("Loom", "WIN_PZL")}, shuttleWords,
         "chest2_shuttle chest2_shuttle_about_loom_done"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot();
        Open();
        AddInventory();
        Settle();
        for (const auto& step : c.steps) {
            step();
            Settle();
        }
        EXPECT_EQ(c.read(), c.said);
        TearDown();
        SetUp();
    }
}

// The body is not done from the start, though the ambulance leaves on the
// first visit; the saw mill is done once its clothes are burnt and its saw's
// traces show, not before.
TEST_F(DemoInvestigation, TheBodyAndTheSawMillAreDoneOnlyOnceTheirStepsAre)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Boot();
    Open();
    AddInventory();
    Settle();
    const auto shown = [this](const char* room, const char* item) {
        CSpyItem* flag = rooms->GetItem(room, item);
        EXPECT_NE(flag, nullptr) << room << ":" << item;
        return flag && flag->IsVisible();
    };
    EXPECT_FALSE(shown("VeloraBody", "FINISHED"));
    EXPECT_TRUE(shown("RestStop", "AMBULANCE_DUE"));

    const std::pair<const char*, const char*> steps[] = {{"SawMillExteriorCE", "ALL_DONE"},
                                                         {"SawMillCasingCE", "PUZZLE_WIN"}};
    for (const auto& [room, item] : steps) {
        EXPECT_FALSE(shown("SawMillExteriorCE", "MILL_DONE")) << "before " << room << ":" << item;
        rooms->GetItem(room, item)->SetVisible(true);
        Settle();
    }
    EXPECT_TRUE(shown("SawMillExteriorCE", "MILL_DONE"));

    // The log pile cut shows its top logs sawn through.
    EXPECT_FALSE(shown("SawMillLogs", "PILE_CUT"));
    rooms->GetItem("SawMillLogs", "LOGS_CUT")->SetVisible(true);
    Settle();
    EXPECT_TRUE(shown("SawMillLogs", "PILE_CUT"));

    // The history book's photo found: Mira's lines there no longer seek it,
    // and back at the book she says it is found already.
    const RoomInfo& book = personages->GetCurrentPersonage()->GetRoomInfo("HistoryBook");
    EXPECT_NE(book.firstEnter, "mira_historybook_found");
    rooms->GetItem("HistoryBook", "PHOTO_FOUND")->SetVisible(true);
    Settle();
    EXPECT_EQ(book.firstEnter, "mira_historybook_found");
    EXPECT_EQ(book.enterToRoom, "mira_historybook_done");
}

// In a close-up the strip sunk long ago: the pointer goes straight down to the
// key's place on the open strip and presses at once. The strip comes up under
// the press and the key is taken; the close-up stays (the margin below its
// frame, where the strip stands, is not its way back).
TEST_F(DemoClicks, APressWhereTheSunkStripStandsTakesTheItemInACloseUp)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    StartInTheStudyWithTheKey();
    CInventory& inventory = personages->GetCurrentPersonage()->GetInventory();
    CSpyItem* key = inventory.GetItems()[0];
    CDialogSpyGamePanel& panel = dialogs->panel;
    ASSERT_TRUE(inv->JumpToRoom("Desk", true, false));
    Settle();
    MoveTo(330, 740);
    panel.ShowInventoryPanel();
    ASSERT_TRUE(StripOpens());
    Frames(3);
    const int edgeX = int(key->GetPosition().x) + 1, edgeY = inventory.GetArea().y + 1;
    SCOPED_TRACE(testing::Message() << "at " << edgeX << ", " << edgeY);
    MoveTo(512, 300);
    Frames(120);
    ASSERT_EQ(panel.inventorySlide.state, CDialogSpyGamePanel::Closed);
    Press(edgeX, edgeY);
    Frames(2);
    EXPECT_EQ(inv->GetCurrentRoom()->GetItemOnCursor(), key);
    EXPECT_EQ(Current(), "Desk");
    inv->GetCurrentRoom()->ReleaseItemOnCursor(false);
    Frames(1);
}

// A full strip's right arrow pressed quickly again and again, at its edge:
// every press scrolls one slot on, however soon it follows the last.
TEST_F(DemoClicks, EveryPressOnAStripArrowScrollsOnce)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    StartInTheStudyWithTheKey();
    CInventory& inventory = personages->GetCurrentPersonage()->GetInventory();
    for (const char* name : {"DONATIONBIN_KEY", "PLIERS", "HOSE", "PAPER_SYM1", "PAPER_SYM2", "PAPER_SYM3",
                             "RICE_PAPER", "MASKING_TAPE", "CHARCOAL_PENCIL", "TEST_KIT", "FABRIC_SAMPLE", "CAR_KEYS",
                             "LIPSTICK"})
        ASSERT_NE(inventory.PutItem(name), nullptr) << name;
    const int page = inventory.GetSlotsPerPage();
    ASSERT_GT(int(inventory.GetItems().size()), page + 6);
    inventory.ResetScroll();
    const int x = 785, y = 717; // the right arrow's left edge, 784 to 814
    MoveTo(x, y);
    dialogs->panel.ShowInventoryPanel();
    ASSERT_TRUE(StripOpens());
    Frames(2);
    const uint32_t before = inventory.GetScroll();
    for (const int gap : {3, 2, 1}) {
        SCOPED_TRACE(testing::Message() << gap << " frames between presses");
        const uint32_t from = inventory.GetScroll();
        Press(x, y);
        Frames(gap);
        Press(x, y);
        Frames(gap);
        EXPECT_EQ(inventory.GetScroll(), from + 2);
    }
    EXPECT_EQ(inventory.GetScroll(), before + 6);
}

// The pointer resting on the strip's arrows keeps the strip up, through
// presses on them, however long it stays.
TEST_F(DemoClicks, TheStripStaysUpUnderThePointerOnItsArrows)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    StartInTheStudyWithTheKey();
    for (const auto& [what, x, y] : {std::tuple{"left arrow", 225, 718}, std::tuple{"right arrow", 798, 718}}) {
        SCOPED_TRACE(what);
        MoveTo(x, y);
        dialogs->panel.ShowInventoryPanel();
        ASSERT_TRUE(StripOpens());
        for (int i = 0; i < 4; ++i) {
            Press(x, y);
            Frames(20);
        }
        EXPECT_EQ(dialogs->panel.inventorySlide.state, CDialogSpyGamePanel::Open);
    }
}

// The Attic searched to its end leaves for the Hall by itself. The way-out
// tip its ladder raised, held back while Mira spoke and the key was shown,
// waits for the Hall: over the Attic on its way out, its Close looked like
// the step back.
TEST_F(DemoClicks, TheSearchedAtticLeavesBeforeATipComes)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Start();
    AddInventory();
    g_profile.showTips = true;
    g_profile.transitionTrigger = g_profile.tipShownTransition = false;
    for (bool* shown : {&g_profile.tipShownInventory, &g_profile.tipShownInventoryScroll, &g_profile.tipShownHintBtn,
                        &g_profile.tipShownJournal, &g_profile.tipShownListHo, &g_profile.tipShownMapDisable,
                        &g_profile.tipShownMap, &g_profile.tipShownJournalGuide})
        *shown = true;
    Settle();
    ASSERT_EQ(Current(), "Hall");
    Press(60, 300); // the Hall's ladder: the Attic opens over the Hall, Mira speaks
    for (int i = 0; i < 100 && Current() != "Attic"; ++i)
        Frames(1);
    ASSERT_EQ(Current(), "Attic");
    ASSERT_TRUE(g_profile.transitionTrigger) << "the ladder's arrow";
    const CSpyItem* key = rooms->GetItem("Attic", "Key");
    bool tipOverTheDoneAttic = false;
    const auto frames = [&](int n) {
        for (int i = 0; i < n && Current() == "Attic"; ++i) {
            if (dialogs->pickItem.GetState() == 2)
                dialogs->pickItem.Hide(); // its Continue
            if (inv->GetState() == CInvestigation::StateTip && key->IsPicked())
                tipOverTheDoneAttic = true;
            if (inv->GetState() == CInvestigation::StateTip)
                dialogs->tipManager.HideTip();
            Frames(1);
        }
    };
    const std::pair<int, int> finds[] = {{732, 312}, {312, 482}, {192, 532}, {612, 532}}; // three coins, the key
    for (const auto& [x, y] : finds) {
        Press(x, y);
        frames(40);
    }
    frames(400);
    EXPECT_EQ(Current(), "Hall");
    EXPECT_FALSE(tipOverTheDoneAttic);
}
