// Every room of the sample investigation "1.Demo" entered as a player enters
// it and left again by what the game panel offers there: a close-up (opened
// by an item of another room) by the back button, a scene reached by a door
// by the map. A room that holds the player until it is done is named with
// the reason; every other room must let the player out.
#include "InvestigationTestSupport.h"

#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"
#include "game/SpyGame/Rooms/Locations/CGlobalMap.h"
#include "game/SpyGame/Rooms/Locations/CJournal.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemDoor.h"
#include "game/SpyGame/items/CSpyItemManager.h"
#include "game/SpyGame/items/CSpyItemZoomRoom.h"
#include "game/SpyGame/testing/StartupLists.h"
#include "game/shell/Profile.h"

#include "umbr/gui/Widget.h"
#include "umbr/kernel/aStringList.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// How a player reaches a room: the room holding the door or the close-up item.
struct Entrance {
    std::string from;
    bool closeUp = false;
};

class DemoWayOut : public investtest::StagedDemoTest {
protected:
    // The game's start-up lists and layouts, the dialog set, and the demo
    // played from its intro into the Hall.
    void Start()
    {
        g_profile.showTips = false;
        Boot();
        if (HasFatalFailure())
            return;
        // The rooms every investigation shares, as the game makes them first.
        for (const char* global : {"GlobalMap", "Inventory", "Journal"})
            ASSERT_TRUE(rooms->AddRoom(global, std::string("gamedata:_Locations/Global/") + global + "/", inv.get()));
        LoadQueued();
        for (const char* global : {"GlobalMap", "Inventory", "Journal"})
            ASSERT_TRUE(rooms->AfterLoadInitRoom(global, 0, 0));
        OpenDemo();
        for (int i = 0; i < 50 && Current() == "Intro"; ++i)
            Frames(1);
        ASSERT_EQ(Current(), "Hall");
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            input->Update();
            inv->FrameMove(0.05f);
            Render([this] { inv->Render(); });
        }
    }
    // Frames until play runs with no word of Mira's left open; a word or an
    // event's dialog is closed as a player closes it.
    void Settle()
    {
        for (int i = 0; i < 200; ++i) {
            dialogs->message.Hide();
            if (inv->GetState() == CInvestigation::StateEventForItem && dialogs->eventForItem.GetState() == 2)
                if (GUI::Widget* next = dialogs->eventForItem.GetWindow()->FindChild("Continue", true))
                    ClickWidget(*next);
            if (inv->GetState() == CInvestigation::StatePickItem && dialogs->pickItem.GetState() == 2)
                dialogs->pickItem.Hide();
            if (inv->GetState() == CInvestigation::StatePlaying && i > 2)
                return;
            Frames(1);
        }
    }
    std::string Current() { return inv->GetCurrentRoom() ? inv->GetCurrentRoom()->GetName() : "-"; }
    // A click on the middle of a panel button, its frame drawn as the game
    // draws it (the panel's answer is read once).
    void ClickWidget(GUI::Widget& button)
    {
        Click(button.GetAbsoluteX() + button.GetWidth() / 2, button.GetAbsoluteY() + button.GetHeight() / 2,
              [this] { inv->FrameMove(0.05f); }, [this] { inv->Render(); });
        Render([this] { inv->Render(); });
    }
    // Every door and close-up item of every room, by the room it leads to.
    std::map<std::string, std::vector<Entrance>> Entrances()
    {
        std::map<std::string, std::vector<Entrance>> found;
        for (const auto& [name, room] : rooms->GetRooms()) {
            if (room.get() == inv->GetMapRoom() || room.get() == inv->GetJournalRoom() || name == "Inventory")
                continue;
            for (CSpyItem* item : room->GetItemManager()->GetItems()) {
                if (auto* zoom = dynamic_cast<CSpyItemZoomRoom*>(item))
                    found[zoom->GetUseRoom()].push_back({name, true});
                else if (auto* door = dynamic_cast<CSpyItemDoor*>(item))
                    found[door->GetUseRoom()].push_back({name, false});
            }
        }
        return found;
    }
    std::vector<std::string> DemoRooms()
    {
        std::vector<std::string> names;
        aStringList& list = rooms->LoadRoomList(investtest::Base + "1.Demo/");
        for (; !list.IsEnd(); list.Next())
            names.push_back(list.GetCurrent());
        return names;
    }
};

// Rooms whose own rules keep the player in until they are done.
enum class Hold { Start, Search, Sequence, Never };
const std::map<std::string, Hold> Held = {
    {"Intro", Hold::Start},              // the start: its end jumps to the Hall
    {"Attic", Hold::Search},             // hidden-object scenes: a finished search
    {"Dumpster", Hold::Search},
    {"TownSquareInv4", Hold::Sequence}, // the chapter's closing sequence keeps the map shut while it runs
    {"KestinsBathroomHO", Hold::Never}, // a stand-in never entered: the cemetery reads its flag
};

} // namespace

TEST_F(DemoWayOut, EveryRoomEnteredAsThePlayerEntersItCanBeLeft)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Start();
    CPersonage* mira = personages->GetCurrentPersonage();
    ASSERT_NE(mira, nullptr);
    const std::map<std::string, std::vector<Entrance>> entrances = Entrances();
    GUI::Widget* back = Widget("back_button");
    GUI::Widget* map = Widget("map_button");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(map, nullptr);
    const std::vector<std::string> names = DemoRooms();
    ASSERT_GT(names.size(), 50u);
    // Every room the demo's folder holds is walked: none is left out of its list.
    for (const auto& entry : std::filesystem::directory_iterator(data / "GameData/_Investigations/1.Demo")) {
        if (entry.is_directory()) {
            const std::string room = entry.path().filename().string();
            EXPECT_TRUE(std::find(names.begin(), names.end(), room) != names.end()) << room << " is not in the room list";
        }
    }

    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto entered = entrances.find(name);
        if (const auto held = Held.find(name); held != Held.end()) {
            if (held->second == Hold::Search) {
                EXPECT_TRUE(mira->IsISpyRoom(name));
            } else if (held->second == Hold::Never) {
                EXPECT_EQ(entered, entrances.end());
            }
            continue;
        }
        ASSERT_NE(entered, entrances.end()) << "no door or close-up leads to it";
        // A close-up over its room when an item opens one, else through its
        // door; from a room that lets the player go where one does.
        Entrance how = entered->second.front();
        int best = -1;
        for (const Entrance& each : entered->second) {
            const int rank = (each.closeUp ? 2 : 0) + (Held.count(each.from) ? 0 : 1);
            if (rank > best) {
                best = rank;
                how = each;
            }
        }
        ASSERT_TRUE(how.from == Current() || inv->JumpToRoom(how.from, false, false)) << how.from;
        Settle();
        ASSERT_TRUE(inv->JumpToRoom(name, how.closeUp, false)) << how.from;
        Settle();
        ASSERT_EQ(Current(), name) << "from " << how.from;
        ASSERT_EQ(inv->GetState(), CInvestigation::StatePlaying);
        if (how.closeUp) {
            ASSERT_TRUE(back->IsVisible(true)) << "no back button over the close-up from " << how.from;
            // What the back button asks for: the step back to the room below.
            for (int i = 0; i < 20 && !inv->GoBack(); ++i)
                Frames(1);
            Settle();
            EXPECT_EQ(Current(), how.from) << "the step back led elsewhere";
        } else {
            ASSERT_TRUE(map->IsEnabled(true)) << "no map in the scene reached from " << how.from;
            // What the map button asks for: the map over the scene.
            inv->OpenGlobalMap();
            EXPECT_EQ(inv->GetState(), CInvestigation::StateMap);
            EXPECT_EQ(inv->GetCurrentRoom(), inv->GetMapRoom());
            inv->CloseGlobalMap();
            Settle();
            EXPECT_EQ(Current(), name);
        }
    }
    // Every back item the personage names is an item of its room.
    EXPECT_EQ(log.Text().find("for BackItem"), std::string::npos) << log.Text();
}

// The attic chosen on the map: its finished search opens the map with no room
// under it, and the map button closes it into the study play left for the
// attic, where play runs, never into the finished attic.
TEST_F(DemoWayOut, TheMapAFinishedSearchOpensClosesToThePlaceLeft)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Start();
    ASSERT_TRUE(inv->JumpToRoom("Study", false, false));
    Settle();
    inv->OpenGlobalMap();
    ASSERT_TRUE(inv->JumpToRoom("Attic", false, false)); // the map's own jump
    Settle();
    ASSERT_EQ(Current(), "Attic");
    inv->GetCurrentRoom()->Cheat();
    for (int i = 0; i < 200 && inv->GetState() != CInvestigation::StateMap; ++i) {
        Settle();
        Frames(1);
    }
    ASSERT_EQ(inv->GetState(), CInvestigation::StateMap);
    EXPECT_TRUE(inv->GetRoomStack().empty());
    GUI::Widget* map = Widget("map_button");
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->IsEnabled(true));
    ClickWidget(*map);
    Settle();
    EXPECT_EQ(Current(), "Study");
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    EXPECT_EQ(inv->GetCurrentRoom()->GetState(), uint32_t(CRoomBase::StateRunning));
    // Opened from there, the map lies over the study and gives it back.
    ClickWidget(*map);
    EXPECT_EQ(inv->GetState(), CInvestigation::StateMap);
    ClickWidget(*map);
    Settle();
    EXPECT_EQ(Current(), "Study");
}

// The map shows a BACK of its own, which closes it as its button does: over
// the Hall, over a scene reached on the map, and after a close-up was left by
// its BACK; there the MAP button answers again.
TEST_F(DemoWayOut, TheMapsBackClosesItAsTheMapButtonDoes)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Start();
    // The projector's movie and comic seen before.
    for (const char* seen : {"projector_movie", "projector_comic"})
        inv->GetEvents().FindEvent(seen)->SetFired();
    GUI::Widget* map = Widget("map_button");
    GUI::Widget* back = Widget("back_button");
    ASSERT_NE(map, nullptr);
    ASSERT_NE(back, nullptr);
    struct Case {
        const char* what;
        const char* scene;   // where the map is opened
        const char* closeUp; // a close-up of it left by its BACK first, or none
    };
    const Case cases[] = {
        {"over the Hall", "Hall", nullptr},
        {"over a scene", "Study", nullptr},
        {"after the projector's BACK", "Hall", "Projector"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.scene == Current() || inv->JumpToRoom(c.scene, false, false));
        Settle();
        if (c.closeUp) {
            ASSERT_TRUE(inv->JumpToRoom(c.closeUp, true, false));
            Settle();
            ASSERT_TRUE(back->IsVisible(true));
            ClickWidget(*back);
            for (int i = 0; i < 40 && Current() != c.scene; ++i)
                Frames(1);
            Settle();
            ASSERT_EQ(Current(), c.scene);
        }
        ASSERT_TRUE(map->IsEnabled(true));
        ClickWidget(*map);
        ASSERT_EQ(inv->GetState(), CInvestigation::StateMap);
        ASSERT_TRUE(back->IsVisible(true)) << "the map has a way out of its own";
        ClickWidget(*back);
        Frames(2);
        EXPECT_FALSE(dialogs->message.IsVisible()) << "back from the map, the scene's entry line is not said again";
        Settle();
        EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
        EXPECT_EQ(Current(), c.scene);
        EXPECT_FALSE(back->IsVisible(true)) << "no BACK left over the scene";
    }
}

// The panel's JOURNAL button opens the journal (the guide before the case has
// pages), which its close button ends; in a talk, over the map or with an item
// held it is greyed, and a click on it opens nothing, says why in Mira's words
// (the talk staying on its line) and leaves the item held.
TEST_F(DemoWayOut, TheJournalButtonOpensTheJournalOrShowsItCannot)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Start();
    ASSERT_TRUE(inv->JumpToRoom("Study", false, false));
    Settle();
    ASSERT_EQ(Current(), "Study");
    GUI::Widget* cards = gui->GetRoot()->FindChild("cards_button", true);
    ASSERT_NE(cards, nullptr);
    // A click and the frame's drawing, which ends the click's result.
    const auto pressJournal = [&] {
        ClickWidget(*cards);
        Render([this] { inv->Render(); });
    };
    Frames(2);
    ASSERT_TRUE(cards->IsEnabled(true) && cards->IsVisible(true));
    pressJournal();
    Frames(5);
    EXPECT_EQ(inv->GetState(), CInvestigation::StateJournal);
    EXPECT_TRUE(dialogs->journal.IsVisible());
    GUI::Widget* close = gui->GetRoot()->FindChild("journal_close", true);
    ASSERT_NE(close, nullptr);
    ClickWidget(*close);
    for (int i = 0; i < 40 && inv->GetState() != CInvestigation::StatePlaying; ++i)
        Frames(1);
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    EXPECT_EQ(Current(), "Study");
    EXPECT_FALSE(dialogs->message.IsVisible()) << "back from the journal, the Study's entry line is not said again";
    // What a press on the grey button says.
    const auto toldWhy = [&](const char* id) {
        dialogs->message.Hide();
        Frames(2);
        pressJournal();
        Frames(5);
        EXPECT_FALSE(dialogs->journal.IsVisible());
        EXPECT_TRUE(dialogs->message.IsVisible()) << id;
        EXPECT_EQ(dialogs->message.GetLastText(), Text(id, "1.Demo"));
    };

    // In a talk the button is grey: a press says so, and the talk keeps its line.
    Click(895, 450, [this] { inv->FrameMove(0.05f); }, [this] { inv->Render(); }); // the caretaker
    CDialogSpeakPersonages& talk = dialogs->speakPersonages;
    GUI::Widget* skip = talk.GetSkipButton();
    ASSERT_TRUE(skip && talk.GetNpcText() && talk.GetPlayerText());
    // The line said now, by either side.
    const auto said = [&] { return talk.GetNpcText()->GetText() + u"|" + talk.GetPlayerText()->GetText(); };
    for (int i = 0; i < 60 && !(inv->GetState() == CInvestigation::StateConversation && talk.GetPhase() == 2); ++i)
        Frames(1);
    ASSERT_EQ(inv->GetState(), CInvestigation::StateConversation);
    Frames(20); // past the pause before a press may carry the talk on
    const std::u16string line = said();
    ASSERT_NE(line, u"|");
    EXPECT_FALSE(cards->IsEnabled(true));
    toldWhy("JOURNAL_IN_TALK");
    EXPECT_EQ(inv->GetState(), CInvestigation::StateConversation);
    EXPECT_EQ(said(), line) << "the press on the journal carried the talk on";
    for (int i = 0; i < 40 && inv->GetState() == CInvestigation::StateConversation; ++i) {
        if (skip->IsVisible(true))
            ClickWidget(*skip);
        Frames(2);
    }
    ASSERT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    EXPECT_FALSE(dialogs->message.IsVisible() && dialogs->message.GetTextId() == "JOURNAL_IN_TALK")
        << "the word on the talk outlived it";
    Settle();

    // Over the map the button is grey: a press says so.
    inv->OpenGlobalMap();
    Frames(2);
    ASSERT_EQ(inv->GetState(), CInvestigation::StateMap);
    EXPECT_FALSE(cards->IsEnabled(true));
    toldWhy("JOURNAL_NOT_HERE");
    EXPECT_EQ(inv->GetState(), CInvestigation::StateMap);
    inv->CloseGlobalMap();
    Settle();
    ASSERT_EQ(Current(), "Study");

    // An item on the cursor: the button is grey, a click opens nothing and says why.
    CInventory& inventory = personages->GetCurrentPersonage()->GetInventory();
    CSpyItem* key = rooms->GetItem("Attic", "Key");
    ASSERT_NE(key, nullptr);
    inventory.AddItem(key);
    key->SetPicked(true);
    key->SetVisible(false);
    for (int i = 0; i < 20 && dialogs->panel.inventorySlide.state != CDialogSpyGamePanel::Open; ++i)
        Frames(1);
    Click(330, 716, [this] { inv->FrameMove(0.05f); }, [this] { inv->Render(); }); // the first slot
    ASSERT_NE(inv->GetCurrentRoom()->GetItemOnCursor(), nullptr);
    Frames(2);
    EXPECT_FALSE(cards->IsEnabled(true)) << "greyed while an item is held";
    toldWhy("JOURNAL_HAND_FULL");
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    EXPECT_NE(inv->GetCurrentRoom()->GetItemOnCursor(), nullptr);
}

// The binoculars fill the screen and hold no door of their own: the back
// button is there in each part of their search, also with the seagull's last
// line up, and leads back to the Hall.
TEST_F(DemoWayOut, BinocularsWayOutInEveryPart)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    struct Case {
        const char* what;
        bool secondPart;
        bool seagullGone; // its line up, the search not yet ended
    };
    const Case cases[] = {
        {"the first search", false, false},
        {"the second search", true, false},
        {"the seagull gone, its line up", true, true},
    };
    Start(); // one game: the parts in the order they come
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rooms->GetItem("Binoculars", "SECOND_PART_STARTED")->SetVisible(c.secondPart);
        ASSERT_TRUE(inv->JumpToRoom("Binoculars", true, false));
        Settle();
        ASSERT_EQ(Current(), "Binoculars");
        CRoomBase* room = inv->GetCurrentRoom();
        if (c.seagullGone) {
            room->ShowItem("SEAGULL_INNEST", false);
            room->ShowMessage("SeagullFlied", true);
            Frames(2);
        }
        GUI::Widget* back = Widget("back_button");
        ASSERT_NE(back, nullptr);
        ASSERT_TRUE(back->IsVisible(true));
        ClickWidget(*back);
        for (int i = 0; i < 40 && Current() != "Hall"; ++i)
            Frames(1);
        EXPECT_EQ(Current(), "Hall");
    }
}

// The panel's JOURNAL button opens the book on the journal's notes once there
// are any, else on the guide's first spread (the hint opens the guide on its
// "WHERE NEXT" spread); with the notes there, the journal's tab on the guide turns
// to them.
TEST_F(DemoWayOut, TheJournalOpensOnItsNotesOrTheGuidesFirstPageAndItsTabTurnsToTheNotes)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    const struct {
        const char* what;
        bool notes;
        bool byHint; // else by the JOURNAL button
        bool showsJournal;
        int leftPage;
    } cases[] = {
        {"no notes, the journal button", false, false, false, 0},
        {"no notes, the hint", false, true, false, 2},
        {"notes, the journal button", true, false, true, 2}, // the notes' last spread
        {"notes, the hint", true, true, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        auto* journal = dynamic_cast<CJournal*>(inv->GetJournalRoom());
        ASSERT_NE(journal, nullptr);
        if (c.notes)
            journal->AddNewThemeInJournal("DemoCase", "1.Demo", false);
        Settle();
        GUI::Widget* button = gui->GetRoot()->FindChild(c.byHint ? "hint_button" : "cards_button", true);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsEnabled(true));
        ClickWidget(*button);
        Frames(5);
        ASSERT_EQ(inv->GetState(), CInvestigation::StateJournal);
        EXPECT_EQ(journal->IsShowingJournal(), c.showsJournal);
        EXPECT_EQ(journal->GetLeftIndex(), c.leftPage);
        GUI::Widget* tab = gui->GetRoot()->FindChild("btn_journal_journal", true);
        ASSERT_NE(tab, nullptr);
        if (c.notes && !c.showsJournal) {
            EXPECT_TRUE(tab->IsEnabled(true));
            ClickWidget(*tab);
            Frames(3);
            EXPECT_TRUE(journal->IsShowingJournal()) << "the journal's tab turns to the notes";
            EXPECT_FALSE(journal->GetLeftPage().empty());
        }
        DropServers();
    }
}
