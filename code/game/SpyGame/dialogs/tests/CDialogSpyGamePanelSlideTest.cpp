// The game panel's sliding panels: the inventory strip that rises under the
// mouse and sinks after its away time, the two list panels, and the first-time
// tip triggers the panel sets.
#include "PanelTestSupport.h"

using namespace paneltest;
using Panel = CDialogSpyGamePanel;

namespace {
constexpr At Strip{300, 752}; // on the closed strip, beside its title
constexpr At Away{512, 300};
} // namespace

TEST_F(PanelTest, RestingOnTheStripRaisesTheInventoryInAFifthOfASecond)
{
    Build();
    panel->inventory = &inventory;
    EXPECT_EQ(Find("panel_inventory")->GetRect().y, 744) << "closed: a 24-pixel strip shows";
    HoverAt(Strip.x, Strip.y);
    EXPECT_EQ(panel->inventorySlide.state, Panel::Moving);
    Run(0.1f);
    EXPECT_EQ(panel->inventorySlide.state, Panel::Moving);
    EXPECT_NEAR(Find("panel_inventory")->GetRect().y, 696, 1);
    Run(0.12f);
    EXPECT_EQ(panel->inventorySlide.state, Panel::Open);
    EXPECT_EQ(Find("panel_inventory")->GetRect().y, 648);
    EXPECT_GT(inventory.rects, 0);
    EXPECT_EQ(inventory.lastRect.y, 648 + 30) << "the slot area follows the strip";

    // Drawn over the panel while not closed.
    Render([this] { Draw(); });
    EXPECT_GT(inventory.renders, 0);
}

TEST_F(PanelTest, TheOpenInventorySinksAfterItsAwayTime)
{
    TestItem held;
    held.inventoryItem = true;
    TestItem other;
    const struct {
        const char* what;
        CSpyItem* cursorItem;
        bool listShown;
        float limit;
    } cases[] = {
        {"nothing held", nullptr, false, 2.0f},
        {"an item of the room held", &other, false, 2.0f},
        {"an inventory item held", &held, false, 0.3f},
        {"the list shown", nullptr, true, 1.0f},
    };
    for (const auto& c : cases) {
        Build();
        panel->inventory = &inventory;
        if (c.listShown)
            panel->ShowIspyPanel(true);
        HoverAt(Strip.x, Strip.y);
        Run(0.3f);
        ASSERT_EQ(panel->inventorySlide.state, Panel::Open) << c.what;
        HoverAt(Away.x, Away.y);
        Run(c.limit - 0.1f, 0.02f, c.cursorItem);
        EXPECT_EQ(panel->inventorySlide.state, Panel::Open) << c.what;
        Run(0.15f, 0.02f, c.cursorItem);
        EXPECT_NE(panel->inventorySlide.state, Panel::Open) << c.what;
        Run(0.3f, 0.02f, c.cursorItem);
        EXPECT_EQ(panel->inventorySlide.state, Panel::Closed) << c.what;
        DropServers();
    }
}

// A press on the closed strip's title lands where the open strip's items
// rise to: it stays the strip's while the hand rests there.
TEST_F(PanelTest, AStripRaisedUnderARestingPointerTakesNoPressUntilThePointerMoves)
{
    const struct {
        const char* what;
        int dx, dy;
        float rest;
        bool takes;
    } cases[] = {
        {"resting where it was raised", 0, 0, 0.5f, false},
        {"drifting by a few pixels", 3, -2, 0.5f, false},
        {"moved onto an item", 0, -40, 0.1f, true},
        {"resting over a second", 0, 0, 1.3f, true},
    };
    for (const auto& c : cases) {
        Build();
        panel->inventory = &inventory;
        HoverAt(Strip.x, Strip.y);
        EXPECT_FALSE(panel->StripTakesPresses()) << c.what << ": while it rises";
        Run(0.3f);
        ASSERT_EQ(panel->inventorySlide.state, Panel::Open) << c.what;
        HoverAt(Strip.x + c.dx, Strip.y + c.dy);
        Run(c.rest);
        EXPECT_EQ(panel->StripTakesPresses(), c.takes) << c.what;
        DropServers();
    }
    // Opened by the game (an item flying in), the strip takes presses at once,
    // but for a second not on the band its closed title showed in (from y
    // 744), where the player reaching for that title to open it presses.
    // The title "Inventory" (412 to 612, on the closed strip from y 746, on
    // the open one from y 650) is no item: a press on it, or where it showed
    // while the strip was closed, never takes one.
    const struct {
        const char* what;
        int x, y;
        float open;
        bool takes;
    } raised[] = {
        {"on an item's middle at once", Strip.x, 716, 0.f, true},
        {"on the closed title's band at once", Strip.x, 754, 0.f, false},
        {"on the closed title's band a second on", Strip.x, 754, 1.1f, true},
        {"where the closed title showed, a second on", 512, 754, 1.1f, false},
        {"on the open strip's title", 512, 660, 1.1f, false},
        {"beside the open strip's title", 300, 660, 1.1f, true},
    };
    for (const auto& c : raised) {
        Build();
        panel->inventory = &inventory;
        HoverAt(Away.x, Away.y);
        panel->ShowInventoryPanel();
        Run(0.3f);
        ASSERT_EQ(panel->inventorySlide.state, Panel::Open) << c.what;
        HoverAt(c.x, c.y);
        Run(c.open);
        EXPECT_TRUE(panel->StripTakesPresses()) << c.what;
        EXPECT_EQ(panel->StripTakesPressAt(c.x, c.y), c.takes) << c.what;
        DropServers();
    }
}

TEST_F(PanelTest, AStripSinkingAfterItsAwayTimeRisesAgainUnderThePointer)
{
    Build();
    panel->inventory = &inventory;
    HoverAt(Strip.x, Strip.y);
    Run(0.3f);
    HoverAt(Away.x, Away.y);
    Run(2.1f);
    ASSERT_EQ(panel->inventorySlide.state, Panel::Moving) << "sinking";
    HoverAt(Strip.x, 740);
    Run(0.3f);
    EXPECT_EQ(panel->inventorySlide.state, Panel::Open) << "the pointer came back while it sank";

    // Closed by a press on its handle, it sinks under the pointer.
    ClickAt({600, 652});
    Run(0.3f);
    EXPECT_EQ(panel->inventorySlide.state, Panel::Closed);
}

// The player reaching back for an item as the strip sinks after its away time:
// where it stood open, the pointer raises it again until it has been down over
// a second; a press there is the strip's, not the scene's below, at any time.
TEST_F(PanelTest, AStripSinkingAwayIsRaisedAgainWhereItStoodOpen)
{
    constexpr At Slot{300, 716}; // an item's middle on the open strip
    const struct {
        const char* what;
        float intoSink; // seconds since the strip began to sink
        bool recalled;
    } cases[] = {
        {"halfway down", 0.1f, true},
        {"just down", 0.3f, true},
        {"down a second", 1.2f, true},
        {"down a while", 2.0f, false},
    };
    for (const auto& c : cases) {
        Build();
        panel->inventory = &inventory;
        HoverAt(Strip.x, Strip.y);
        Run(0.3f);
        ASSERT_EQ(panel->inventorySlide.state, Panel::Open) << c.what;
        HoverAt(Away.x, Away.y);
        Run(2.02f);
        ASSERT_EQ(panel->inventorySlide.state, Panel::Moving) << c.what << ": sinking";
        Run(c.intoSink);
        EXPECT_TRUE(panel->IsPointOverPanel(Slot.x, Slot.y)) << c.what << ": a press there is the strip's";
        HoverAt(Slot.x, Slot.y);
        Run(0.3f);
        EXPECT_EQ(panel->inventorySlide.state, c.recalled ? Panel::Open : Panel::Closed) << c.what;
        EXPECT_EQ(panel->StripTakesPressAt(Slot.x, Slot.y), c.recalled) << c.what;
        EXPECT_TRUE(panel->IsPointOverPanel(Slot.x, Slot.y)) << c.what;
        // Back on the open strip, it stays while the pointer does.
        Run(3.f);
        EXPECT_EQ(panel->inventorySlide.state, c.recalled ? Panel::Open : Panel::Closed) << c.what;
        DropServers();
    }
}

// A press where the open strip stands is the strip's whatever its state: the
// strip is up in that frame and takes the press on an item's slot (here the
// slot area's lower left corner, the first slot's edge), never the scene below.
TEST_F(PanelTest, APressWhereTheOpenStripStandsRaisesItAtOnce)
{
    constexpr At SlotEdge{251, 757};
    constexpr At SlotTop{251, 679};
    const struct {
        const char* what;
        float awayFor; // seconds over the scene after it stood open; < 0: never opened
        At at;
    } cases[] = {
        {"never opened, on the slot's top edge", -1.f, SlotTop},
        {"never opened, on the slot's bottom edge", -1.f, SlotEdge},
        {"sinking", 2.1f, SlotTop},
        {"just sunk", 2.4f, SlotTop},
        {"sunk a while", 6.f, SlotTop},
        {"sunk a while, on the closed strip", 6.f, SlotEdge},
    };
    for (const auto& c : cases) {
        Build();
        panel->inventory = &inventory;
        if (c.awayFor >= 0.f) {
            HoverAt(Strip.x, Strip.y);
            Run(0.3f);
            ASSERT_EQ(panel->inventorySlide.state, Panel::Open) << c.what;
            HoverAt(Away.x, Away.y);
            Run(c.awayFor);
            ASSERT_NE(panel->inventorySlide.state, Panel::Open) << c.what;
        } else {
            HoverAt(Away.x, Away.y);
        }
        EXPECT_TRUE(panel->IsPointOverPanel(c.at.x, c.at.y)) << c.what << ": not the scene's";
        MoveTo(c.at.x, c.at.y);
        Button(true);
        input->Update();
        Step();
        EXPECT_EQ(panel->inventorySlide.state, Panel::Open) << c.what;
        EXPECT_TRUE(panel->StripTakesPressAt(c.at.x, c.at.y)) << c.what;
        Button(false);
        DropServers();
    }
    // A strip the room keeps down leaves the place to the scene.
    Build();
    panel->inventory = &inventory;
    panel->inventorySlide.canShow = false;
    EXPECT_FALSE(panel->IsPointOverPanel(SlotTop.x, SlotTop.y));
    MoveTo(SlotTop.x, SlotTop.y);
    Button(true);
    input->Update();
    Step();
    EXPECT_EQ(panel->inventorySlide.state, Panel::Closed);
    Button(false);
}

TEST_F(PanelTest, RoomsMayForbidTheStripToMove)
{
    Build();
    panel->inventory = &inventory;
    panel->ShowInventoryPanel();
    Run(0.3f);
    ASSERT_EQ(panel->inventorySlide.state, Panel::Open);

    panel->inventorySlide.canHide = false;
    HoverAt(Away.x, Away.y);
    Run(3.f);
    EXPECT_EQ(panel->inventorySlide.state, Panel::Open) << "away time";
    panel->HideInventoryPanel(true);
    EXPECT_EQ(panel->inventorySlide.state, Panel::Open) << "HideInventoryPanel";

    panel->inventorySlide.canHide = true;
    panel->HideInventoryPanel(true);
    EXPECT_EQ(panel->inventorySlide.state, Panel::Closed) << "at once, in the same frame";
    EXPECT_EQ(Find("panel_inventory")->GetRect().y, 744);

    panel->inventorySlide.canShow = false;
    HoverAt(Strip.x, Strip.y);
    Run(0.5f);
    EXPECT_EQ(panel->inventorySlide.state, Panel::Closed) << "canShow false";

    // Without an autoSlide permission the strip does not step.
    panel->inventorySlide.canShow = true;
    panel->ShowInventoryPanel();
    Run(0.5f, 0.02f, nullptr, false);
    EXPECT_EQ(panel->inventorySlide.state, Panel::Moving);
}

TEST_F(PanelTest, TheClosedInventoryKeepsItsScroll)
{
    Build();
    panel->inventory = &inventory;
    panel->ShowInventoryPanel();
    Run(0.3f);
    panel->HideInventoryPanel(false);
    HoverAt(Away.x, Away.y);
    Run(0.3f);
    ASSERT_EQ(panel->inventorySlide.state, Panel::Closed);
    Run(30.f, 0.5f);
    EXPECT_EQ(inventory.scrollResets, 0);
}

TEST_F(PanelTest, ClickOnTheHandleOpensAndClosesTheStrip)
{
    Build();
    panel->inventory = &inventory;
    panel->inventorySlide.canShow = true;
    ClickAt({600, 750});
    Run(0.3f);
    EXPECT_EQ(panel->inventorySlide.state, Panel::Open);
    EXPECT_FALSE(panel->StripTakesPressAt(600, 750)) << "the closed title's place takes no item";
    ClickAt({600, 652});
    Run(0.3f, 0.02f);
    EXPECT_EQ(panel->inventorySlide.state, Panel::Closed);
}

TEST_F(PanelTest, AListShownAgainWhileSinkingStaysVisibleWhenOpen)
{
    Build();
    GUI::Widget* list = Find("panel_ispy");
    panel->ShowIspyPanel(true);
    Run(0.3f);
    ASSERT_EQ(panel->GetIspySlide().state, Panel::Open);
    panel->ShowIspyPanel(false);
    Run(0.1f);
    ASSERT_EQ(panel->GetIspySlide().state, Panel::Moving);
    panel->ShowIspyPanel(true);
    Run(0.3f);
    EXPECT_EQ(panel->GetIspySlide().state, Panel::Open);
    EXPECT_TRUE(list->IsVisible(true)) << "open but hidden";

    panel->ShowIspyPanel(false);
    Run(0.3f);
    EXPECT_EQ(panel->GetIspySlide().state, Panel::Closed);
    EXPECT_FALSE(list->IsVisible(true));
    EXPECT_EQ(list->GetRect().y, 560);

    // Showing an open list only snaps it to its place.
    panel->ShowIspyPanel(true);
    Run(0.3f);
    list->SetPosition(0, 0);
    panel->ShowIspyPanel(true);
    EXPECT_EQ(panel->GetIspySlide().state, Panel::Open);
    EXPECT_EQ(list->GetRect().y, 300);
}

TEST_F(PanelTest, TipTriggersAreSetInTheProfile)
{
    Build();
    // "listho": the first time the hidden-object list arrives open, never the restore list.
    panel->ShowRestorePanel(true);
    Run(0.3f);
    EXPECT_FALSE(g_profile.listTrigger);
    panel->ShowIspyPanel(true);
    Run(0.1f);
    EXPECT_FALSE(g_profile.listTrigger);
    Run(0.2f);
    EXPECT_TRUE(g_profile.listTrigger);

    // "map": once the map button is enabled.
    DropServers();
    g_profile = Profile();
    Build();
    Find("map_button")->SetEnabled(false);
    Step();
    EXPECT_FALSE(g_profile.mapTrigger);
    Find("map_button")->SetEnabled(true);
    Step();
    EXPECT_TRUE(g_profile.mapTrigger);
}

TEST_F(PanelTest, TheMapDisableTriggerComesFromAPressOnTheDisabledMap)
{
    const struct {
        const char* what;
        bool enabled, itemHeld, expected;
    } cases[] = {
        {"enabled", true, false, false},
        {"disabled", false, false, true},
        {"disabled, an item held", false, true, false},
    };
    for (const auto& c : cases) {
        g_profile = Profile();
        Build();
        Find("map_button")->SetEnabled(c.enabled);
        panel->cursorItemHeld = c.itemHeld;
        HoverAt(Map.x, Map.y);
        EXPECT_FALSE(g_profile.mapDisabledTrigger) << c.what << ": hovering alone";
        Button(true);
        input->Update();
        Step();
        Button(false);
        EXPECT_EQ(g_profile.mapDisabledTrigger, c.expected) << c.what;
        DropServers();
    }
}

TEST_F(PanelTest, TheInventoryScrollTriggerAnchorsAtTheEnabledArrow)
{
    const struct {
        bool left, right;
        bool set;
        int16_t quarter;
    } cases[] = {{true, true, true, 2}, {false, true, true, 3}, {false, false, false, -1}};
    for (const auto& c : cases) {
        g_profile = Profile();
        Build();
        Find("arrow_left")->SetEnabled(c.left);
        Find("arrow_right")->SetEnabled(c.right);
        Step();
        EXPECT_FALSE(g_profile.inventoryScrollTrigger) << "no inventory yet";
        panel->inventory = &inventory;
        Step();
        EXPECT_EQ(g_profile.inventoryScrollTrigger, c.set);
        EXPECT_EQ(g_profile.inventoryScrollAnchor, c.quarter);
        DropServers();
    }
}

TEST_F(PanelTest, WhileNotInteractiveOnlyARoomItemOnTheCursorSinksTheStrip)
{
    TestItem inventoryItem;
    inventoryItem.inventoryItem = true;
    TestItem roomItem;
    const struct {
        const char* what;
        CSpyItem* cursorItem;
        bool sinks;
    } cases[] = {
        {"nothing held", nullptr, false},
        {"an inventory item held", &inventoryItem, false},
        {"an item of the room held", &roomItem, true},
    };
    for (const auto& c : cases) {
        Build();
        panel->inventory = &inventory;
        panel->ShowInventoryPanel();
        Run(0.3f);
        panel->interactive = false;
        HoverAt(Strip.x, Strip.y);
        Run(1.9f, 0.02f, c.cursorItem);
        EXPECT_EQ(panel->inventorySlide.state, Panel::Open) << c.what;
        Run(0.5f, 0.02f, c.cursorItem);
        EXPECT_EQ(panel->inventorySlide.state != Panel::Open, c.sinks) << c.what;
        DropServers();
    }
}
