// Where a press of the sample investigation "1.Demo" lands while something
// else is going on: it is answered by what is under it, and the answer is
// seen before anything else comes over the scene.
#include "InvestigationTestSupport.h"

#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemManager.h"
#include "game/SpyGame/testing/StartupLists.h"
#include "game/shell/Profile.h"

#include "umbr/gui/Widget.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

class DemoClickLands : public investtest::StagedDemoTest {
protected:
    // The demo played from its intro into the Hall, the inventory room made
    // as the game makes it.
    void Start(bool tips)
    {
        g_profile.showTips = false;
        Boot();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(rooms->AddRoom("Inventory", "gamedata:_Locations/Global/Inventory/", inv.get()));
        LoadQueued();
        ASSERT_TRUE(rooms->AfterLoadInitRoom("Inventory", 0, 0));
        OpenDemo();
        for (int i = 0; i < 50 && inv->GetCurrentRoom() && inv->GetCurrentRoom()->GetName() == "Intro"; ++i)
            Frames(1);
        if (tips) {
            g_profile.showTips = true;
            g_profile.inventoryTrigger = g_profile.tipShownInventory = false;
            g_profile.journalTrigger = g_profile.tipShownJournal = false;
        }
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            input->Update();
            inv->FrameMove(0.05f);
            Render([this] { inv->Render(); });
        }
    }
    // A press and its release, each in one frame of play.
    void Press(int x, int y)
    {
        MoveTo(x, y);
        Button(true);
        Frames(1);
        Button(false);
        Frames(1);
    }
    void PressOn(const CSpyItem& item)
    {
        Press(int(item.GetPosition().x) + item.GetWidth() / 2, int(item.GetPosition().y) + item.GetHeight() / 2);
    }
    // The room entered and played until its words and tips are closed.
    void Enter(const char* room)
    {
        ASSERT_TRUE(inv->JumpToRoom(room, false, false));
        for (int i = 0; i < 200 && (inv->GetState() != CInvestigation::StatePlaying || inv->ProcessEvents()); ++i) {
            if (inv->GetState() == CInvestigation::StateTip)
                dialogs->tipManager.HideTip();
            Frames(1);
        }
        dialogs->message.Hide();
    }
    aRect PickWindow() const
    {
        const GUI::Widget* window = dialogs->pickItem.GetWindow();
        const aRect& area = window->GetArea();
        return aRect(window->GetAbsoluteX(), window->GetAbsoluteY(), area.width, area.height);
    }
};

} // namespace

// The Attic's key found: it flies to the inventory and then its window tells
// of it. A coin pressed meanwhile is taken, and seen taken before a tip comes.
TEST_F(DemoClickLands, ClickLandsOnTheAtticCoinsWhileTheKeyIsPicked)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    enum When { WhileItFlies, OnItsWindow };
    struct Case {
        const char* what;
        When when;
        bool tips;
        bool continuePressed; // else the key's window is closed by the press alone
    };
    const Case cases[] = {
        {"coins 0.3 s apart while the key flies, tips on", WhileItFlies, true, true},
        {"coins 0.3 s apart while the key flies", WhileItFlies, false, true},
        {"a coin off the key's window, tips on", OnItsWindow, true, false},
        {"a coin off the key's window", OnItsWindow, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.tips);
        Enter("Attic");
        CRoomBase* room = inv->GetCurrentRoom();
        ASSERT_EQ(room->GetName(), "Attic");
        CSpyItem* key = room->FindItem("Key");
        ASSERT_NE(key, nullptr);
        const aRect window = PickWindow();
        std::vector<CSpyItem*> coins;
        for (CSpyItem* item : room->GetItemManager()->GetItems()) {
            const bool off = !window.Contains(int(item->GetPosition().x) + item->GetWidth() / 2,
                                              int(item->GetPosition().y) + item->GetHeight() / 2);
            if (item->IsISpyItem() && !item->IsQuestItem() && item->IsVisible() && (c.when == WhileItFlies || off))
                coins.push_back(item);
        }
        ASSERT_FALSE(coins.empty());
        PressOn(*key);
        ASSERT_FALSE(room->GetFlyList().empty()) << "the key flies";
        if (c.when == WhileItFlies)
            for (CSpyItem* coin : coins) {
                Frames(4);
                PressOn(*coin);
            }
        for (int i = 0; i < 200 && inv->GetState() != CInvestigation::StatePickItem; ++i, Frames(1))
            if (inv->GetState() == CInvestigation::StateTip)
                dialogs->tipManager.HideTip();
        ASSERT_EQ(inv->GetState(), CInvestigation::StatePickItem) << "the key's window";
        if (c.when == OnItsWindow)
            PressOn(*coins.front());
        if (c.continuePressed)
            dialogs->pickItem.Hide(); // as its Continue does
        // A tip falls due as the presses are answered (the key's journal note).
        g_profile.journalTrigger = true;
        g_profile.tipShownJournal = false;
        // Every tip that comes finds the scene still: no find vanishing under it.
        bool tipOverAFind = false;
        for (int i = 0; i < 200; ++i, Frames(1))
            if (inv->GetState() == CInvestigation::StateTip) {
                tipOverAFind = tipOverAFind || !room->GetVanishList().empty();
                dialogs->tipManager.HideTip();
            }
        EXPECT_TRUE(key->IsPicked());
        for (const CSpyItem* coin : coins)
            EXPECT_TRUE(coin->IsPicked()) << coin->GetName();
        EXPECT_FALSE(tipOverAFind);
        DropServers();
    }
}

// The film can carried out of the projector unopened: the caretaker comes
// wherever Mira is (here the Hall, the study where he lives), opens it and the
// reel lies in the projector.
TEST_F(DemoClickLands, TheCaretakerOpensTheCanWhereverItIsCarried)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    for (const char* where : {"Hall", "Study"}) {
        SCOPED_TRACE(where);
        Start(false);
        if (inv->GetCurrentRoom()->GetName() != where) {
            ASSERT_TRUE(inv->JumpToRoom(where, true, false));
        }
        personages->GetCurrentPersonage()->GetInventory().PutItem("CAN_INV");
        for (int i = 0; i < 100 && inv->GetState() != CInvestigation::StateItemIdent; ++i) {
            dialogs->message.Hide();
            Frames(1);
        }
        ASSERT_EQ(inv->GetState(), CInvestigation::StateItemIdent);
        EXPECT_EQ(inv->GetCurrentRoom()->GetName(), where);
        Frames(10);
        const GUI::Widget* button = dialogs->itemIdent.GetWindow()->FindChild("Continue", true);
        ASSERT_NE(button, nullptr);
        Press(button->GetAbsoluteX() + button->GetWidth() / 2, button->GetAbsoluteY() + button->GetHeight() / 2);
        Frames(10);
        EXPECT_TRUE(rooms->GetItem("Projector", "Reel")->IsVisible()) << "the reel the caretaker named";
        EXPECT_FALSE(personages->GetCurrentPersonage()->GetInventory().HasItem("CAN_INV")) << "the can opened";
        DropServers();
    }
}

// The caretaker's window naming the reel over the projector (the film can in
// the inventory): a press off it closes it as its Continue does and is
// answered by what lies under it: the panel's BACK, or a Hall plate beside the
// close-up, each a step back to the Hall. Its Continue stays in the projector.
TEST_F(DemoClickLands, ClickLandsOffTheCaretakersWindowOverTheProjector)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    struct Case {
        const char* what;
        const char* widget; // a panel button pressed, else the point
        int x, y;
        const char* room;   // where play goes on
    };
    const Case cases[] = {
        {"the panel's BACK", "back_button", 0, 0, "Hall"},
        {"the Hall's LIGHTHOUSE plate beside the close-up", nullptr, 980, 200, "Hall"},
        {"its Continue", "Continue", 0, 0, "Projector"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(false);
        for (const char* seen : {"projector_movie", "projector_comic"})
            inv->GetEvents().FindEvent(seen)->SetFired();
        ASSERT_TRUE(inv->JumpToRoom("Projector", true, false));
        personages->GetCurrentPersonage()->GetInventory().PutItem("CAN_INV");
        for (int i = 0; i < 100 && inv->GetState() != CInvestigation::StateItemIdent; ++i) {
            dialogs->message.Hide();
            Frames(1);
        }
        ASSERT_EQ(inv->GetState(), CInvestigation::StateItemIdent);
        Frames(10);
        if (c.widget) {
            const GUI::Widget* button = std::string(c.widget) == "Continue"
                                            ? dialogs->itemIdent.GetWindow()->FindChild(c.widget, true)
                                            : gui->GetRoot()->FindChild(c.widget, true);
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(button->IsVisible(true));
            Press(button->GetAbsoluteX() + button->GetWidth() / 2, button->GetAbsoluteY() + button->GetHeight() / 2);
        } else {
            Press(c.x, c.y);
        }
        for (int i = 0; i < 40 && inv->GetCurrentRoom()->GetName() != c.room; ++i)
            Frames(1);
        EXPECT_EQ(inv->GetCurrentRoom()->GetName(), c.room);
        EXPECT_FALSE(dialogs->itemIdent.GetWindow()->IsVisible(true));
        EXPECT_TRUE(rooms->GetItem("Projector", "Reel")->IsVisible()) << "the reel the caretaker named";
        DropServers();
    }
}

// The Attic's key is taken by a press anywhere on it: its ring, its shaft
// and the teeth at its tip, each under the pointer at its edge, and the thin
// key's frame between them.
TEST_F(DemoClickLands, TheAtticsKeyTakesAPressOnAnyOfItsParts)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    const struct {
        const char* what;
        int dx, dy; // from the key's top left (48 x 24)
    } cases[] = {
        {"the ring's top", 11, 1},
        {"the shaft's lower edge", 30, 13},
        {"under the shaft, between the ring and the teeth", 30, 17},
        {"the shaft's far end", 47, 10},
        {"the teeth's foot", 44, 18},
    };
    Start(false);
    Enter("Attic");
    CRoomBase* room = inv->GetCurrentRoom();
    ASSERT_EQ(room->GetName(), "Attic");
    CSpyItem* key = room->FindItem("Key");
    ASSERT_NE(key, nullptr);
    const aVec2 at = key->GetPosition();
    for (const auto& c : cases) {
        MoveTo(int(at.x) + c.dx, int(at.y) + c.dy);
        Frames(1);
        EXPECT_EQ(room->GetFocusedItem(), key) << c.what;
    }
    Press(int(at.x) + 47, int(at.y) + 10);
    EXPECT_FALSE(room->GetFlyList().empty()) << "the key flies";
}


// The reel's window over the projector closed by a press off it, on the
// panel's BACK: the press is answered as it was aimed, back to the Hall, and
// the finished search's window that the reel brings opens only after it, not
// under the press that was made before it was on screen. Its Continue keeps
// play in the projector, and that window follows.
TEST_F(DemoClickLands, APressOffTheReelsWindowIsNotTakenByTheWindowItBrings)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    const struct {
        const char* what;
        const char* widget;
        bool leaves;
    } cases[] = {{"the panel's BACK", "back_button", true}, {"its Continue", "Continue", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Start(false);
        for (const char* seen : {"projector_movie", "projector_comic", "projector_reel_named", "projector_reel_shown"})
            inv->GetEvents().FindEvent(seen)->SetFired();
        ASSERT_TRUE(inv->JumpToRoom("Projector", true, false));
        for (int i = 0; i < 40; ++i) {
            dialogs->message.Hide();
            Frames(1);
        }
        CRoomBase* projector = inv->GetCurrentRoom();
        ASSERT_EQ(projector->GetName(), "Projector");
        CSpyItem* reel = projector->FindItem("Reel");
        reel->SetVisible(true);
        PressOn(*reel);
        for (int i = 0; i < 200 && inv->GetState() != CInvestigation::StatePickItem; ++i)
            Frames(1);
        ASSERT_EQ(inv->GetState(), CInvestigation::StatePickItem);
        Frames(10);
        const GUI::Widget* button = std::string(c.widget) == "Continue"
                                        ? dialogs->pickItem.GetWindow()->FindChild(c.widget, true)
                                        : gui->GetRoot()->FindChild(c.widget, true);
        ASSERT_NE(button, nullptr);
        MoveTo(button->GetAbsoluteX() + button->GetWidth() / 2, button->GetAbsoluteY() + button->GetHeight() / 2);
        Button(true);
        Frames(1);
        EXPECT_FALSE(dialogs->searchFinish.IsVisible()) << "not under the press";
        Button(false);
        Frames(1);
        EXPECT_EQ(projector->IsActive(), !c.leaves);
        for (int i = 0; i < 10; ++i)
            Frames(1);
        EXPECT_TRUE(dialogs->searchFinish.IsVisible()) << "the finished search is told";
        EXPECT_TRUE(personages->GetCurrentPersonage()->GetInventory().HasItem("REEL_INV"));
        DropServers();
    }
}
