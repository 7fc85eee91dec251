// The apple barrel in a written room: five apples in a row, decals under the
// first four, two water items and the flag below.
#include "game/SpyGame/Rooms/MiniGames/CBarrel.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "CloseUpLayout.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/sound/aSerializeSound.h"

#include <algorithm>
#include <array>

using namespace roomtest;

namespace {

// Only the first four apples get a decal, so the room is also played with an apple whose decal is
// missing. The fifth field of an item is left out where it starts visible; "APPLE_TAKEN" starts
// hidden and appears with the win.
WrittenRoom Barrel()
{
    std::vector<CloseUpItem> items = {{"BACKGROUND", 0, 0, 600, 400}};
    for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        if (i < 5)
            items.push_back({"#N_NAKL_APPLE" + n, 20 + 100 * i, 40, 60, 20});
        // Apples are 60 wide and 100 apart, at x 120, 220 and so on to 520, so no two overlap and
        // a click reaches just the one it names.
        items.push_back({"APPLE" + n, 20 + 100 * i, 100, 60, 60});
    }
    items.push_back({"WATER", 0, 200, 600, 20});
    items.push_back({"WATER_SHINE", 100, 210, 100, 10});
    items.push_back({"APPLE_TAKEN", 20, 300, 60, 60, false});
    // "GHOST" has no item in the layout and is parted by a space instead of a comma, so the list
    // tests both separators and an unknown name at once.
    return CloseUpLayout("Tub", "Barrel", items, "[WaterLevel]\nitems = WATER, WATER_SHINE GHOST\n");
}

class BarrelTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    // Looks at the current room on each call, so it still serves after a load. The cast throws if
    // the room is of another class.
    CBarrel& Tub() { return dynamic_cast<CBarrel&>(*room); }
    static std::string Apple(int n) { return "APPLE" + std::to_string(n); }
    // Keeps the order of the room's list, which the tests compare as well as the names.
    std::vector<std::string> Fading()
    {
        std::vector<std::string> names;
        for (const CSpyItem* item : Tub().GetFadingItems())
            names.push_back(item->GetName());
        return names;
    }
    float WaterY() { return Item("WATER").GetPosition().y; }
    // Frames until the fading list shrinks; its size then.
    size_t StepUntilOneFades()
    {
        const size_t before = Tub().GetFadingItems().size();
        // The bound of 200 frames makes a fade that never ends return the old size and fail the
        // caller's check instead of hanging the run.
        for (int i = 0; i < 200 && Tub().GetFadingItems().size() == before; ++i)
            Step();
        return Tub().GetFadingItems().size();
    }
};

// The parameter holds the numbers of the three apples to click, counted from 1, in click order.
class BarrelOrderTest : public BarrelTest, public ::testing::WithParamInterface<std::array<int, 3>> {};

TEST_P(BarrelOrderTest, AnyThreeApplesFinishAndTheRestAreDisabled)
{
    PlayWritten<CBarrel>(Barrel());
    ASSERT_EQ(Tub().GetApples().size(), 5u);
    ASSERT_EQ(Tub().GetWaterItems().size(), 2u); // GHOST skipped
    // Both heights are read before the first click because each water item moves from its own
    // start: one unit for each apple taken, three in the end.
    const float water = WaterY(), shine = Item("WATER_SHINE").GetPosition().y;
    const std::array<int, 3> order = GetParam();
    for (int i = 0; i < 3; ++i) {
        // Checked before each click, so on the last round it shows that two apples are not yet
        // enough.
        EXPECT_FALSE(Item("APPLE_TAKEN").IsVisible());
        ClickOn(Apple(order[i]));
        CSpyItem& apple = Item(Apple(order[i]));
        EXPECT_TRUE(apple.IsDisabled());
        EXPECT_EQ(apple.GetCursorName(), "default");
        EXPECT_EQ(Tub().GetApplesTaken(), i + 1);
        EXPECT_FLOAT_EQ(WaterY(), water + float(i + 1));
        EXPECT_FLOAT_EQ(Item("WATER_SHINE").GetPosition().y, shine + float(i + 1));
    }
    EXPECT_TRUE(Item("APPLE_TAKEN").IsVisible());
    for (int n = 1; n <= 5; ++n) {
        EXPECT_TRUE(Item(Apple(n)).IsDisabled()) << n;
        EXPECT_EQ(Item(Apple(n)).GetCursorName(), "default") << n;
    }
    // A fourth apple is not taken: the water stays.
    int left = 1;
    // Finds the lowest number that was not clicked: 4 for 1, 2, 3; 2 for 5, 3, 1; 1 for 2, 4, 5.
    // It ends within the row because three of five are taken.
    while (std::find(order.begin(), order.end(), left) != order.end())
        ++left;
    ClickOn(Apple(left));
    EXPECT_EQ(Tub().GetApplesTaken(), 3);
    EXPECT_FLOAT_EQ(WaterY(), water + 3.f);
}

INSTANTIATE_TEST_SUITE_P(Orders, BarrelOrderTest,
                         ::testing::Values(std::array<int, 3>{1, 2, 3}, std::array<int, 3>{5, 3, 1},
                                           std::array<int, 3>{2, 4, 5}));

// "APPLE_TAKEN" says the barrel is empty: with the third, every apple and
// decal goes at once, those still fading too, so none is drawn once it is said.
TEST_P(BarrelOrderTest, TheRestGoOutWithTheThirdSoNoneIsLeftInTheBarrel)
{
    PlayWritten<CBarrel>(Barrel());
    const std::array<int, 3> order = GetParam();
    ClickOn(Apple(order[0]));
    // Lets the first apple fade out fully, so the third click meets apples in different states:
    // gone, fading, just taken and never touched.
    for (int i = 0; i < 200 && !Tub().GetFadingItems().empty(); ++i)
        Step();
    ClickOn(Apple(order[1])); // still fading at the third
    ClickOn(Apple(order[2]));
    EXPECT_TRUE(Tub().GetFadingItems().empty());
    EXPECT_TRUE(Item("APPLE_TAKEN").IsVisible());
    for (int n = 1; n <= 5; ++n) {
        EXPECT_FALSE(Item(Apple(n)).IsVisible()) << n;
        // The fifth apple has no decal to look up.
        if (n < 5) {
            EXPECT_FALSE(Item("#N_NAKL_" + Apple(n)).IsVisible()) << n;
        }
    }
    EXPECT_EQ(Tub().GetApplesTaken(), 3);
}

TEST_F(BarrelTest, ATakenAppleIsNotTakenTwice)
{
    PlayWritten<CBarrel>(Barrel());
    ClickOn("APPLE2");
    // Read after the first click, so a second count of the same apple would show as a further
    // move.
    const float water = WaterY();
    Item("APPLE2").SetAlpha(1.f, false); // still clickable while it fades
    ClickOn("APPLE2");
    EXPECT_EQ(Tub().GetApplesTaken(), 1);
    EXPECT_FLOAT_EQ(WaterY(), water);
}

TEST_F(BarrelTest, TakenApplesAndDecalsFadeOneRemovedAFrame)
{
    PlayWritten<CBarrel>(Barrel());
    ClickOn("APPLE1");
    ClickOn("APPLE5"); // no decal: fades alone
    // An apple enters the list just before its decal, and later clicks are added behind.
    EXPECT_EQ(Fading(), (std::vector<std::string>{"APPLE1", "#N_NAKL_APPLE1", "APPLE5"}));
    Step();
    const float alpha = Item("APPLE1").GetAlpha();
    EXPECT_LT(alpha, 1.f);
    EXPECT_FLOAT_EQ(Item("#N_NAKL_APPLE1").GetAlpha(), alpha);

    // The apple and its decal run out in the same frame: one goes a frame.
    EXPECT_EQ(StepUntilOneFades(), 2u);
    // The list goes from three to two: the apple stands before its decal and is taken out first,
    // leaving the decal visible for one more frame.
    EXPECT_FALSE(Item("APPLE1").IsVisible());
    EXPECT_TRUE(Item("#N_NAKL_APPLE1").IsVisible());
    Step();
    EXPECT_EQ(Fading(), (std::vector<std::string>{"APPLE5"}));
    EXPECT_FALSE(Item("#N_NAKL_APPLE1").IsVisible());
    EXPECT_EQ(StepUntilOneFades(), 0u);
    EXPECT_FALSE(Item("APPLE5").IsVisible());
}

TEST_F(BarrelTest, ASaveWhileApplesFadeKeepsThemFadingAndTheListsWhole)
{
    PlayWritten<CBarrel>(Barrel());
    ClickOn("APPLE3");
    for (int i = 0; i < 10; ++i)
        Step();
    auto saved = SaveRoom();
    for (int load = 0; load < 2; ++load) { // a second load must not grow the lists
        LoadRoom(*saved);
        Enter("Tub");
        EXPECT_EQ(Tub().GetApples().size(), 5u) << load;
        EXPECT_EQ(Fading(), (std::vector<std::string>{"APPLE3", "#N_NAKL_APPLE3"})) << load;
        EXPECT_EQ(Tub().GetApplesTaken(), 1) << load;
        // The next round loads a save made from a loaded room, so entries added on top of the old
        // ones would show there as ten apples instead of five.
        saved = SaveRoom();
    }
    EXPECT_EQ(StepUntilOneFades(), 1u);
    EXPECT_FALSE(Item("APPLE3").IsVisible());
}

TEST_F(BarrelTest, SavedNamesTheRoomLacksAreDropped)
{
    PlayWritten<CBarrel>(Barrel());
    // Writes a save by hand in the order the room reads it: base part, apple names, fading names,
    // number taken, three sounds. A change to the room's own order must be made here too.
    aSerialize::aSerializeUnit unit;
    unit.BeginSave(true);
    aSerialize::SerializeBase<CRoomBase>(unit, *room);
    // The unknown name is last in one list and first in the other, so dropping it must not disturb
    // a known name before or after it.
    std::vector<std::string> apples = {"APPLE1", "PEAR"}, fading = {"PEAR", "APPLE2"};
    aSerialize::SerializeStringVector(unit, apples);
    aSerialize::SerializeStringVector(unit, fading);
    uint32_t taken = 2;
    unit.SerializeSize(taken);
    for (int i = 0; i < 3; ++i)
        aSerialize::SerializeSound(unit, nullptr);
    unit.End();
    LoadRoom(unit);
    Enter("Tub");
    // The saved list replaces the five apples read from the room's data, leaving just the one
    // known name.
    ASSERT_EQ(Tub().GetApples().size(), 1u);
    EXPECT_EQ(Fading(), (std::vector<std::string>{"APPLE2"}));
    ClickOn("APPLE1"); // the third: the finish walks the list
    EXPECT_TRUE(Item("APPLE_TAKEN").IsVisible());
}

} // namespace
