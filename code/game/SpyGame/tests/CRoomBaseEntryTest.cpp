// A room's entry, leaving, new-game reset, moving and scaling.
#include "RoomPlaySupport.h"

#include <cmath>

using namespace roomtest;

namespace {

// Takes a room built from scripted items through scaling, Reset, Entry and Leave, and checks the
// item positions, the view rectangle, the room's state, the log and Mira's inventory. When its
// last argument is false, Build leaves the room reset but not entered, so a test can look at Reset
// alone or call Entry itself. The fixture's Mira and log outlive the single rooms, so tests that
// loop over cases clear or set again what the pass before left there.
class CRoomBaseEntryTest : public PlayFixture {};

// The result has the order of the names, so two calls can be compared index by index. Each name
// must be an item of the room, since the pointer found is used unchecked.
std::vector<aVec2> Positions(CRoomBase& room, const Names& names)
{
    std::vector<aVec2> at;
    for (const std::string& name : names)
        at.push_back(room.FindItem(name)->GetPosition());
    return at;
}

// A scale is held to at least 0.01 on each side, and one that is not a number counts as 0.01 too,
// so the 800 x 600 view never shrinks below 8 x 6. With the centre kept, half scale puts the
// origin at (800 - 400) / 2 = 200 and (600 - 300) / 2 = 150, and the box at 200 + 100 * 0.5 = 250,
// 150 + 50 * 0.5 = 175.
TEST_F(CRoomBaseEntryTest, ScaleAndPosition)
{
    struct Case {
        const char* name;
        aVec2 scale;
        bool keepCentre;
        aVec2 wantScale;
        aVec2 wantOrigin;
        aVec2 wantBox; // the item at 100, 50 of the room
        aRect view;    // after SetPosition (10, 20) without a rectangle
    };
    const Case cases[] = {
        {"half", {0.5f, 0.5f}, false, {0.5f, 0.5f}, {0.f, 0.f}, {50.f, 25.f}, aRect(10, 20, 400, 300)},
        {"half about the centre", {0.5f, 0.5f}, true, {0.5f, 0.5f}, {200.f, 150.f}, {250.f, 175.f},
         aRect(10, 20, 400, 300)},
        {"zero and negative become 0.01", {0.f, -2.f}, false, {0.01f, 0.01f}, {0.f, 0.f}, {1.f, 0.5f},
         aRect(10, 20, 8, 6)},
        {"not a number becomes 0.01", {std::nanf(""), 0.5f}, false, {0.01f, 0.5f}, {0.f, 0.f}, {1.f, 25.f},
         aRect(10, 20, 8, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRoomBase& r = Build({{"box", 100, 50, 10, 10, ""}}, "[Room]\nRoomSize = 800 600\n", "", false);
        EXPECT_EQ(r.GetViewRect(), aRect(0, 0, 800, 600));
        r.SetScale(c.scale, c.keepCentre);
        EXPECT_FLOAT_EQ(r.GetScale().x, c.wantScale.x);
        EXPECT_FLOAT_EQ(r.GetScale().y, c.wantScale.y);
        EXPECT_FLOAT_EQ(r.GetPosition().x, c.wantOrigin.x);
        EXPECT_FLOAT_EQ(r.GetPosition().y, c.wantOrigin.y);
        EXPECT_NEAR(Item("BOX").GetPosition().x, c.wantBox.x, 1e-3);
        EXPECT_NEAR(Item("BOX").GetPosition().y, c.wantBox.y, 1e-3);
        // The item's own scale follows the room's change.
        EXPECT_NEAR(Item("BOX").GetScale().x, c.wantScale.x, 1e-5);

        const aVec2 before = Item("BOX").GetPosition();
        // Moving in two steps shows that items shift by the difference between the old and the new
        // origin and nothing adds up. In the centred case the origin goes 200, 210, 10 and the box
        // 250, 260, 60, which is 250 + 10 - 200.
        r.SetPosition(aVec2(10.f + c.wantOrigin.x, 20.f + c.wantOrigin.y), nullptr);
        r.SetPosition(aVec2(10.f, 20.f), nullptr);
        EXPECT_EQ(r.GetViewRect(), c.view);
        EXPECT_FLOAT_EQ(Item("BOX").GetPosition().x, before.x + 10.f - c.wantOrigin.x);
        // A given rectangle becomes the view as it stands; without one the view is the position
        // plus the scaled size, such as 10, 20, 400, 300 at half scale.
        const aRect given(1, 2, 3, 4);
        r.SetPosition(aVec2(10.f, 20.f), &given);
        EXPECT_EQ(r.GetViewRect(), given);
    }
}

TEST_F(CRoomBaseEntryTest, RoomSizeFromTheDataIsHeldToTheViewsRange)
{
    // The view's size is 16 bits: Reset takes the room's size as it stands,
    // SetPosition the scaled (rounded) one. A side below 0 or not a number is
    // told in one line naming the file and the key, and counts as 0.
    const struct {
        const char* size;
        uint16_t width, height; // of the view after Reset
        uint16_t scaledWidth, scaledHeight;
        // True when a side is negative or not a number; 0 itself is a valid size and is not told.
        bool told;
    } rows[] = {
        {"1e30 -1e30", 65535, 0, 65535, 0, true},  {"inf -inf", 65535, 0, 65535, 0, true},
        {"nan nan", 0, 0, 0, 0, true},             {"0 0", 0, 0, 0, 0, false},
        {"-5 70000", 0, 65535, 0, 65535, true},    {"800.7 600.2", 800, 600, 801, 600, false},
        {"1e30 nan", 65535, 0, 65535, 0, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.size);
        // The log keeps lines from the row before, and the count below is for this row's load
        // alone.
        log.Clear();
        CRoomBase& room = Build({{"box", 100, 50, 10, 10, ""}}, std::string("[Room]\nRoomSize = ") + r.size + "\n", "",
                                false);
        // A count rather than a plain search: with both sides bad, as in "nan nan", there must
        // still be a single line.
        EXPECT_EQ(log.CountFragments("room.ini', [Room] RoomSize = \"" + std::string(r.size) +
                                     "\": a side below 0 or not a number counts as 0"),
                  r.told ? 1u : 0u)
            << log.Text();
        // Here the size is the rounded one, so 800.7 gives 801 and 600.2 gives 600. The Reset
        // further down cuts the fraction off instead and gives 800.
        EXPECT_EQ(room.GetViewRect(), aRect(0, 0, r.scaledWidth, r.scaledHeight));
        EXPECT_EQ(room.GetScaledWidth(), r.scaledWidth);
        EXPECT_EQ(room.GetScaledHeight(), r.scaledHeight);
        room.Reset();
        EXPECT_EQ(room.GetViewRect(), aRect(0, 0, r.width, r.height));
    }
}

// The shuffle deals the spots of a group out among its own items, so the set of spots stays the
// same whatever the draw.
TEST_F(CRoomBaseEntryTest, ResetShufflesEachGroupAndLeavesAGroupOfOneInPlace)
{
    const std::vector<Spot> spots = {{"a", 10, 0, 5, 5, "Group = Three\n"},
                                     {"b", 20, 0, 5, 5, "Group = Three\n"},
                                     {"c", 30, 0, 5, 5, "Group = Three\n"},
                                     {"solo", 40, 0, 5, 5, "Group = One\n"}};
    CRoomBase& r = Build(spots, "[Room]\nRoomSize = 1024 768\n", "[Room]\nShuffleGroups = Three, One\n", false);
    EXPECT_TRUE(r.CheckItemsFoundInOrigPlace("One"));
    const Names three = {"A", "B", "C"};
    std::vector<float> xs;
    for (const aVec2& at : Positions(r, three))
        xs.push_back(at.x);
    // Which item got which spot depends on the draw, so only the sorted spots can be compared.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{10.f, 20.f, 30.f}));
    EXPECT_FLOAT_EQ(Item("SOLO").GetPosition().x, 40.f);

    // The same seed gives the same order; a draw that moved something is not
    // "found in its place" until every item is back.
    a_srand(1);
    r.Reset();
    const auto first = Positions(r, three);
    // The same order can come back only if Reset deals from the items' original spots. Dealing
    // from the spots the last draw left would apply the same draw twice and could end elsewhere.
    a_srand(1);
    r.Reset();
    EXPECT_EQ(Positions(r, three).front().x, first.front().x);
    // A draw may happen to leave all three where they were, so the expected answer is worked out
    // from the positions and not fixed as false.
    const bool inPlace = first[0].x == 10.f && first[1].x == 20.f && first[2].x == 30.f;
    EXPECT_EQ(r.CheckItemsFoundInOrigPlace("Three"), inPlace);
    for (const auto& [name, x] : std::vector<std::pair<std::string, float>>{{"A", 10.f}, {"B", 20.f}, {"C", 30.f}})
        Item(name).SetPosition(aVec2(x, 0.f), true);
    EXPECT_TRUE(r.CheckItemsFoundInOrigPlace("Three"));
    // Found in place counts from the room's origin.
    r.SetPosition(aVec2(5.f, 5.f), nullptr);
    EXPECT_TRUE(r.CheckItemsFoundInOrigPlace("Three"));
    // With the origin at 5, 5 the home of B is 20 + 5 = 25, so 26 is one unit off, and one
    // misplaced item is enough to fail the group.
    Item("B").SetPosition(aVec2(26.f, 5.f), true);
    EXPECT_FALSE(r.CheckItemsFoundInOrigPlace("Three"));

    // A group the room does not have is answered with false and one logged assertion line, without
    // an exception.
    log.Clear();
    EXPECT_FALSE(r.CheckItemsFoundInOrigPlace("Nope"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.HasFragment("CRoomBase::CheckItemsFoundInOrigPlace: &listItems != NULL"));
}

TEST_F(CRoomBaseEntryTest, ResetChecksTheDataAndHandsOutAutoPicks)
{
    const std::vector<Spot> spots = {{"plain", 0, 0, 5, 5, ""},
                                     {"key", 10, 0, 5, 5, "IsQuestItem = Inventory\n"},
                                     {"coin", 20, 0, 5, 5, "IsISpyItem = 1\n"},
                                     {"lamp", 30, 0, 5, 5, "IsQuestItem = Cursor\n"}};
    // Both items are meant for something else in the room, and Reset expects such items to be
    // quest items. PLAIN has no IsQuestItem and is reported; KEY has it and is not.
    Know("PLAIN", "Room:DOOR");
    Know("KEY", "Room:DOOR");
    ItemInfo& found = Know("COIN");
    (void)found;
    CRoomBase& r = Build(spots, "[Room]\nRoomSize = 1024 768\n", "[Room]\nAutoPickItems = Mira:KEY, Ghost:LAMP\n",
                         false);
    EXPECT_TRUE(log.HasLine("CRoomBase::Reset(). Room 'Room', error in Mira.ai, item 'PLAIN' is not quest!"))
        << log.Text();
    EXPECT_FALSE(log.HasFragment("item 'KEY' is not quest"));
    EXPECT_TRUE(log.HasLine("CRoomBase::Reset(). AutoPickItems - personage 'Ghost' not exist!"));
    // The unknown personage costs only its own entry: KEY still reaches Mira, LAMP reaches nobody
    // she could be confused with, and all this happens before any Entry.
    EXPECT_EQ(mira->GetInventory().GetItems(), (std::vector<CSpyItem*>{&Item("KEY")}));
    EXPECT_EQ(r.GetState(), CRoomBase::StateReady);
    EXPECT_TRUE(r.IsFinishWhenSearchDone());
}

// With the mode on, an item disappears when its task entry is marked picked and it is a
// hidden-object or quest item. CUP fails the first condition and VASE the second, so both stay
// visible.
TEST_F(CRoomBaseEntryTest, ResetInFindAllModeHidesWhatIsDone)
{
    const std::vector<Spot> spots = {{"coin", 0, 0, 5, 5, "IsISpyItem = 1\n"},
                                     {"cup", 10, 0, 5, 5, "IsISpyItem = 1\n"},
                                     {"key", 20, 0, 5, 5, "IsQuestItem = Inventory\n"},
                                     {"lamp", 30, 0, 5, 5, "IsQuestItem = OnlyCursor\n"},
                                     {"vase", 40, 0, 5, 5, ""}};
    RoomInfo& info = mira->GetRoomInfo("Room");
    TaskInfo task;
    for (const char* name : {"COIN", "CUP", "KEY", "LAMP", "VASE"})
        task.AddItem(name, TaskItem::Pick);
    for (const char* name : {"COIN", "KEY", "LAMP", "VASE"})
        task.MarkPicked(name);
    // The list gets a copy of the task, so adding and marking the items has to come first.
    info.iSpyTasks = {task};
    for (bool findAll : {false, true}) {
        SCOPED_TRACE(findAll);
        // Set before Build, because the Reset made in there is what hides the items.
        g_profile.findAllMode = findAll;
        Build(spots, "[Room]\nRoomSize = 1024 768\n", "", false);
        EXPECT_EQ(Item("COIN").IsVisible(), !findAll);
        EXPECT_EQ(Item("KEY").IsVisible(), !findAll);
        EXPECT_EQ(Item("LAMP").IsVisible(), !findAll);
        EXPECT_TRUE(Item("CUP").IsVisible());  // not done yet
        EXPECT_TRUE(Item("VASE").IsVisible()); // not a quest item
    }
}

TEST_F(CRoomBaseEntryTest, EntryBindsThePersonageAndFindsTheBackItem)
{
    struct Case {
        const char* name;
        std::string back; // "" for NoBackItem
        bool iSpy;
        const char* backItem;
        Names lines;
    };
    // The back item is looked up by name in the room at Entry. A missing one is logged and leaves
    // null, while NoBackItem and a hidden-object room give null without a line, even when the room
    // has the item.
    const Case cases[] = {
        {"a back item of the room", "BACK", false, "BACK", {}},
        {"a back item the room lacks", "GONE", false, nullptr,
         {"CRoomBase::Entry(). Item \"GONE\" for BackItem in room \"Room\" not founded!"}},
        {"no back item", "", false, nullptr, {}},
        {"a hidden-object room has none", "BACK", true, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomInfo& info = mira->GetRoomInfo("Room");
        info.noBackItem = c.back.empty();
        info.backItem = ItemKey("Room", c.back);
        info.iSpyRoom = c.iSpy;
        info.enterToRoom = "hello";
        CRoomBase& r = Build({{"back", 0, 0, 5, 5, ""}}, "[Room]\nRoomSize = 1024 768\n", "", false);
        // Drops what loading and Reset logged, so the comparison below sees the lines of Entry
        // alone.
        log.Clear();
        r.Entry(nullptr);
        EXPECT_EQ(log.Lines(), c.lines);
        EXPECT_EQ(r.GetState(), CRoomBase::StateRunning);
        EXPECT_EQ(r.GetPersonage(), mira);
        EXPECT_EQ(mira->GetCurrentRoom(), "Room");
        EXPECT_EQ(r.GetBackItem(), c.backItem ? r.FindItem(c.backItem) : nullptr);
        EXPECT_EQ(room->messages, (Names{"Room/hello"}));
        EXPECT_EQ(r.CanUseMap(), !c.iSpy);
    }
    // Entry only from state 4 or an active state.
    CRoomBase& r = Build({}, "[Room]\nRoomSize = 1024 768\n", "", false);
    // Leaving a room that was never entered is harmless to the state: it stays ready.
    r.Leave();
    EXPECT_EQ(r.GetState(), CRoomBase::StateReady);
    // Unload takes the room back to StateContext, and Entry from there must change nothing.
    r.Unload();
    r.Entry(nullptr);
    EXPECT_EQ(r.GetState(), CRoomBase::StateContext);
}

// The item's kind decides where it goes. An inventory item ends in Mira's inventory even if it was
// never picked, and a cursor item returns to its place in the room, no longer picked.
TEST_F(CRoomBaseEntryTest, LeavePutsBackWhatTheCursorHolds)
{
    struct Case {
        const char* name;
        const char* settings;
        bool picked; // taken from an inventory slot
        bool inInventory;
        bool visibleAtHome;
    };
    const Case cases[] = {
        {"an inventory item from its slot", "IsQuestItem = Inventory\n", true, true, false},
        {"an inventory item never picked", "IsQuestItem = Inventory\n", false, true, false},
        {"a cursor item goes home", "IsQuestItem = Cursor\n", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRoomBase& r = Build({{"key", 100, 100, 20, 20, c.settings}});
        CSpyItem& key = Item("KEY");
        CInventory& inventory = mira->GetInventory();
        // Mira outlives the rooms and her inventory holds plain pointers, so items of the room
        // before must go before new ones are added.
        inventory.Clear();
        if (c.picked) {
            inventory.AddItem(&key);
            key.SetPicked(true);
        }
        // Moved away from 100, 100 first; otherwise the check for the return home would pass
        // without any move.
        key.SetPosition(aVec2(300.f, 300.f), true);
        r.SetItemOnCursor(&key, nullptr, nullptr, false);
        EXPECT_EQ(r.GetItemOnCursor(), &key);
        r.Leave();
        EXPECT_EQ(r.GetState(), CRoomBase::StateReady);
        EXPECT_EQ(r.GetItemOnCursor(), nullptr);
        // The exact size matters for the item taken from its slot: it was in the inventory already
        // and must not be listed twice.
        EXPECT_EQ(inventory.GetItems().size(), c.inInventory ? 1u : 0u);
        if (c.visibleAtHome) {
            EXPECT_FALSE(key.IsPicked());
            EXPECT_FLOAT_EQ(key.GetPosition().x, 100.f);
        }
        EXPECT_TRUE(r.GetSystemCursorOverRoom());
    }
}

} // namespace
