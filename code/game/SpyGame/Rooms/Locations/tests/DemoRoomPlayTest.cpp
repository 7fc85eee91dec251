// Headless play of the staged sample investigation's rooms with Mira and the
// real game panel, through the room driver: the Hall's exits, the Attic's
// search with the key's flight, the Desk's box opened with the key.
#include "game/SpyGame/testing/RoomDriver.h"

#include "game/SpyGame/dialogs/CDialogSpyGamePanel.h"
#include "game/shell/Profile.h"

#include "umbr/gui/Widget.h"

using namespace roomtest;

namespace {

class DemoRoomPlay : public RoomDriver {
protected:
    void SetUp() override
    {
        RoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
        Open(Demo);
        log.Clear();
    }
};

TEST_F(DemoRoomPlay, TheHallsExitsLeadToTheStudyAndTheAttic)
{
    struct Case {
        const char* item;
        uint32_t state;
        const char* target;
    };
    for (const Case& c : {Case{"Door", CRoomBase::StateDoor, "Study"}, Case{"Ladder", CRoomBase::StateZoomRoom, "Attic"}}) {
        SCOPED_TRACE(c.item);
        CRoomBase& hall = Enter("Hall");
        EXPECT_EQ(hall.GetState(), CRoomBase::StateRunning);
        const auto [x, y] = On(c.item);
        EXPECT_EQ(At(x, y), CRoomBase::StateRunning);
        EXPECT_EQ(hall.GetFocusedItem(), &Item(c.item));
        std::string tip;
        EXPECT_TRUE(hall.GetHoveredExit(tip));
        EXPECT_EQ(tip, c.target);
        EXPECT_EQ(ClickAt(x, y), c.state);
        const std::string target = c.state == CRoomBase::StateDoor ? hall.GetDoorTarget() : hall.GetZoomRoomTarget();
        EXPECT_EQ(target, c.target);
        EXPECT_EQ(hall.GetState(), CRoomBase::StateReady);
    }
    // An exit's arrow cursor raises the transition tip's trigger.
    EXPECT_TRUE(g_profile.transitionTrigger);
}

TEST_F(DemoRoomPlay, TheMouseOverThePanelNeverFocusesAnItem)
{
    CRoomBase& attic = Enter("Attic");
    // A point of an item that the panels cover, and one of the same item in the open.
    CSpyItem* covered = nullptr;
    int x = 0, y = 0, freeY = -1;
    for (CSpyItem* item : attic.GetItemManager()->GetItems()) {
        if (covered || !item->IsVisible() || item == attic.GetItemManager()->GetBackground())
            continue;
        const aVec2 at = item->GetPosition();
        for (int py = int(at.y) + item->GetHeight() - 1; py >= int(at.y) && !covered; --py)
            for (int px = int(at.x); px < int(at.x) + item->GetWidth() && !covered; px += 2)
                if (item->HitTest(px, py) && dialogs->IsPointOverPanel(px, py))
                    covered = item, x = px, y = py;
        for (int py = y; covered && py >= int(at.y) && freeY < 0; --py)
            if (item->HitTest(x, py) && !dialogs->IsPointOverPanel(x, py))
                freeY = py;
    }
    ASSERT_NE(covered, nullptr);
    ASSERT_GE(freeY, 0);
    EXPECT_EQ(At(x, freeY), CRoomBase::StateRunning);
    EXPECT_EQ(attic.GetFocusedItem(), covered);
    EXPECT_EQ(ClickAt(x, y), CRoomBase::StateRunning);
    EXPECT_EQ(attic.GetFocusedItem(), nullptr);
    EXPECT_FALSE(attic.IsMouseOverRoom());
    EXPECT_FALSE(attic.IsBadClick());
}

// A picked item's name shows under it while it rests at the centre and goes
// with it: one pick, or several picked in a row, each name ends as its own
// item leaves for its slot, never left over the next one's wait.
TEST_F(DemoRoomPlay, APicksNameEndsWhenItsItemLeavesTheCentre)
{
    struct Case {
        const char* what;
        std::vector<const char*> picks; // clicked one frame apart
    };
    const Case cases[] = {
        {"one pick", {"Flashlight"}},
        {"two in a row", {"Flashlight", "Rope"}},
        {"three in a row", {"Rope", "RollUp", "Hooks"}},
    };
    GUI::Widget* const panel = CDialogSpyGamePanel::PanelItemsDesc;
    GUI::Widget* const text = CDialogSpyGamePanel::ItemDescriptionText;
    ASSERT_TRUE(panel && text);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRoomBase& woods = Enter("OstridWoods");
        woods.Reset();
        Enter("OstridWoods");
        CloseMessage();
        for (const char* pick : c.picks)
            ClickOn(pick);
        std::vector<std::u16string> expected;
        for (const CRoomBase::FlyRecord& record : woods.GetFlyList())
            expected.push_back(record.caption);
        ASSERT_EQ(expected.size(), c.picks.size());
        for (const std::u16string& caption : expected)
            EXPECT_NE(caption.front(), u'@') << "an item without its name";
        std::vector<std::u16string> named;
        for (int i = 0; i < 400 && !(woods.GetFlyList().empty() && woods.GetState() == CRoomBase::StateRunning); ++i) {
            if (woods.GetState() == CRoomBase::StatePicked)
                woods.FinishPickItem();
            CloseMessage();
            Step();
            const auto& fly = woods.GetFlyList();
            const bool resting = !fly.empty() && fly.front().phase == 1;
            ASSERT_EQ(panel->IsVisible(true), resting) << "frame " << i;
            if (!resting)
                continue;
            if (named.empty() || named.back() != text->GetText())
                named.push_back(text->GetText());
            EXPECT_EQ(text->GetText(), fly.front().caption);
            // Centred under the item resting at the centre of the screen.
            const aRect at = text->GetRect();
            EXPECT_NEAR(text->GetAbsoluteX() + at.width / 2, 512, 2);
            EXPECT_GT(text->GetAbsoluteY(), 384 + 40);
            EXPECT_LT(text->GetAbsoluteY(), 384 + 100);
        }
        EXPECT_TRUE(woods.GetFlyList().empty());
        EXPECT_FALSE(panel->IsVisible(true));
        EXPECT_EQ(named, expected);
    }
}

TEST_F(DemoRoomPlay, TheAtticsSearchEndsWithTheKeyInTheInventory)
{
    settings->VelocityItemInv = 0.5f;
    CRoomBase& attic = Enter("Attic");
    EXPECT_TRUE(Item("Key").HasMagicStars());
    EXPECT_FALSE(attic.CanUseMap());
    const RoomInfo& info = mira->GetRoomInfo("Attic");
    ASSERT_EQ(info.iSpyTasks.size(), 3u);

    // The key flies to the centre, shows its inventory name and lands in the next free slot.
    const aVec2 slot = mira->GetInventory().GetNextSlotPos();
    // Mira thinks about the key: the pick waits for that message.
    EXPECT_EQ(ClickOn("Key"), CRoomBase::StatePickWaiting);
    ASSERT_EQ(attic.GetFlyList().size(), 1u);
    const CRoomBase::FlyRecord& fly = attic.GetFlyList().front();
    EXPECT_EQ(fly.caption, u"Brass key");
    EXPECT_NE(fly.target, nullptr); // drawn as its inventory counterpart
    bool captioned = false;
    for (float t = 0.f; t < 4.f && attic.GetState() != CRoomBase::StatePicked; t += FrameTime) {
        Step();
        if (!attic.GetFlyList().empty() && attic.GetFlyList().front().phase == 1 && !captioned) {
            captioned = true;
            float x = 0.f, y = 0.f;
            attic.GetFlyList().front().curve.GetPosition(x, y);
            EXPECT_NEAR(x, 512.f, 1.f);
            EXPECT_NEAR(y, 384.f, 1.f);
            ASSERT_NE(CDialogSpyGamePanel::ItemDescriptionText, nullptr);
            EXPECT_EQ(CDialogSpyGamePanel::ItemDescriptionText->GetText(), u"Brass key");
            EXPECT_TRUE(CDialogSpyGamePanel::PanelItemsDesc->IsVisible(true));
        }
        if (!attic.GetFlyList().empty() && attic.GetFlyList().front().phase > 0) {
            // Past the centre the inventory's counterpart is drawn where the item is.
            const CRoomBase::FlyRecord& now = attic.GetFlyList().front();
            float x = 0.f, y = 0.f;
            now.curve.GetPosition(x, y);
            EXPECT_FLOAT_EQ(now.target->GetPosition().x, x);
            EXPECT_FLOAT_EQ(now.target->GetPosition().y, y);
            if (now.phase == 2) {
                EXPECT_LE(std::abs(x - 512.f), std::abs(512.f - slot.x) + 1.f);
            }
        }
    }
    EXPECT_TRUE(captioned);
    ASSERT_EQ(attic.GetState(), CRoomBase::StatePicked);
    EXPECT_EQ(attic.GetPickedItem(), &Item("Key"));
    attic.FinishPickItem();
    EXPECT_EQ(attic.GetState(), CRoomBase::StateRunning);
    ASSERT_EQ(mira->GetInventory().GetItems().size(), 1u);
    EXPECT_EQ(mira->GetInventory().GetItems().front()->GetName(), "KEY_INV");

    // The listed hidden objects vanish; with every shown task done the search is over.
    std::vector<std::string> coins;
    for (const TaskInfo& task : info.iSpyTasks)
        coins.push_back(task.GetDisplayName());
    for (const std::string& coin : coins) {
        SCOPED_TRACE(coin);
        // The strip the flight opened slides away while the mouse is elsewhere.
        const auto [x, y] = On(coin);
        for (int i = 0; i < 500 && dialogs->IsPointOverPanel(x, y); ++i)
            At(512, 200);
        const uint32_t state = ClickAt(x, y);
        if (coin != coins.back()) {
            EXPECT_EQ(state, CRoomBase::StateRunning);
        }
        ASSERT_EQ(attic.GetVanishList().size(), 1u);
        for (int i = 0; i < 100 && !attic.GetVanishList().empty(); ++i)
            Step();
        EXPECT_TRUE(Item(coin).IsPicked());
    }
    EXPECT_TRUE(mira->IsRoomShownTasksDone("Attic"));
    EXPECT_EQ(Step(), CRoomBase::StateSearchDone);
}

TEST_F(DemoRoomPlay, TheKeyOpensTheBoxOnTheDesk)
{
    CRoomBase& desk = Enter("Desk");
    EXPECT_EQ(desk.GetViewRect(), aRect(212, 115, 600, 400));
    EXPECT_EQ(desk.GetBackItem(), &Item("BACKGROUND"));
    CSpyItem& box = Item("Box");
    EXPECT_TRUE(box.IsLocked());
    // A bad click on the locked box says so.
    EXPECT_EQ(ClickOn("Box"), CRoomBase::StateRunning);

    // The inventory's key on the cursor, as the investigation hands it over.
    CSpyItem* key = rooms->GetItem("Inventory", "KEY_INV");
    ASSERT_NE(key, nullptr);
    mira->GetInventory().AddItem(key);
    // The first time, Mira says the key ends the case and it goes back to the strip.
    desk.SetItemOnCursor(key, nullptr, nullptr, false);
    EXPECT_EQ(ClickOn("Box"), CRoomBase::StateRunning);
    EXPECT_EQ(desk.GetItemOnCursor(), nullptr);
    EXPECT_FALSE(box.IsApplied());
    EXPECT_TRUE(mira->GetInventory().HasItem("KEY_INV"));
    EXPECT_TRUE(Item("BOX_WARNED").IsVisible());
    EXPECT_NE(Message().find(u"ends the game"), std::u16string::npos);
    CloseMessage();
    // The next time it turns.
    desk.SetItemOnCursor(key, nullptr, nullptr, false);
    EXPECT_EQ(ClickOn("Box"), CRoomBase::StateRunning);
    EXPECT_EQ(desk.GetItemOnCursor(), nullptr);
    EXPECT_TRUE(box.IsApplied());
    Step();
    EXPECT_FALSE(box.IsLocked());
    EXPECT_TRUE(box.IsWinConditionMet());

    // A press outside the close-up steps back; one on the desk top keeps it.
    EXPECT_EQ(ClickAt(100, 60), CRoomBase::StateBack);
    Enter("Desk");
    EXPECT_NE(ClickAt(230, 130), CRoomBase::StateBack);
}

TEST_F(DemoRoomPlay, TheKeyboardsMKeyIsToldAsItGoesIntoTheBag)
{
    settings->VelocityItemInv = 0.5f;
    CRoomBase& laptop = Enter("LaptopRestore");
    CloseMessage();
    // The pick waits for Mira's word on where the key went.
    EXPECT_EQ(ClickOn("LOOSE_KEY13"), CRoomBase::StatePickWaiting);
    EXPECT_EQ(mira->GetThinkAboutFocusedItem(), "mira_loosekey_about");
    for (float t = 0.f; t < 4.f && laptop.GetState() != CRoomBase::StatePicked; t += FrameTime)
        Step();
    ASSERT_EQ(laptop.GetState(), CRoomBase::StatePicked);
    laptop.FinishPickItem();
    EXPECT_TRUE(mira->GetInventory().HasItem("NKEY_13"));
}

// The hairpin's thin prongs and the tape roll's hole leave part of their
// pictures clear: a press anywhere on them takes them, on the clear part too.
TEST_F(DemoRoomPlay, TheHairpinAndTheTapeAreTakenByAPressOnTheirClearMiddle)
{
    for (const char* name : {"Hairpin", "MaskingTape"}) {
        SCOPED_TRACE(name);
        CRoomBase& hall = Enter("Hall");
        mira->EnterToRoom("Hall");
        CloseMessage();
        const CSpyItem& thing = Item(name);
        ClickAt(int(thing.GetPosition().x) + thing.GetWidth() / 2, int(thing.GetPosition().y) + thing.GetHeight() / 2);
        // Taken: on its way to the strip, or there.
        bool taken = hall.GetPickedItem() == &thing || thing.IsPicked();
        for (const CRoomBase::FlyRecord& fly : hall.GetFlyList())
            taken = taken || fly.item == &thing || fly.target == &thing;
        EXPECT_TRUE(taken);
        ResetGame();
    }
}

} // namespace
