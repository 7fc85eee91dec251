// Radio groups over rectangles: N/P pairs side by side; LAP and LAP2 lie on
// the same spot, so a press there hits both.
#include "ControlRoom.h"

#include "game/SpyGame/puzzles/CRadioButtons.h"

using namespace puzzletest;

namespace {

// The trailing false starts the P items hidden. Both halves of a pair cover the same rectangle, so
// the one that is visible tells a pressed button from a released one.
const std::vector<Box> Boxes = {{"N0", 100, 100, 20, 20}, {"P0", 100, 100, 20, 20, false},
                                {"N1", 130, 100, 20, 20}, {"P1", 130, 100, 20, 20, false},
                                {"N2", 160, 100, 20, 20}, {"P2", 160, 100, 20, 20, false},
                                {"LAP", 300, 100, 20, 20}, {"LAP2", 300, 100, 20, 20}};
// The names in [Three] are separated by commas, spaces or both and must still give three buttons.
// GHOST has no box, so the room has no such item.
const std::string Ini = "[Three]\nNormalButtons = N0, N1 N2\nPressedButtons = P0,P1,P2\n"
                        "[Uneven]\nNormalButtons = N0, N1, N2\nPressedButtons = P0, P1\n"
                        "[Ghost]\nNormalButtons = N0, N1, N2\nPressedButtons = P0, P1, GHOST\n"
                        "[Overlap]\nNormalButtons = LAP, LAP2\nPressedButtons = P0, P1\n";

class RadioButtonsTest : public ControlRoomTest {
protected:
    // The room is opened by the first call in a test, so groups made later share its items, and
    // the notices of all of them land in heard.
    std::unique_ptr<CRadioButtons> Make(const std::string& section)
    {
        if (!room)
            OpenRoom(Ini, Boxes);
        auto group = std::make_unique<CRadioButtons>(room, section);
        group->SetDelegate(&heard);
        return group;
    }
    // Two digits for each pair, normal then pressed: 10 is released and 01 is pressed, so "100110"
    // means that button 1 alone is pressed.
    std::string Shown()
    {
        std::string shown;
        for (const char* name : {"N0", "P0", "N1", "P1", "N2", "P2"})
            shown += Item(name).IsVisible() ? '1' : '0';
        return shown;
    }
};

} // namespace

TEST_F(RadioButtonsTest, PressPressesOneAndReleasesTheOthers)
{
    auto group = Make("Three");
    ASSERT_EQ(group->GetButtons().size(), 3u);
    EXPECT_EQ(Shown(), "101010");
    EXPECT_EQ(group->GetSelected(), -1);
    group->OnMouseDown(135.f, 105.f);
    EXPECT_EQ(group->GetSelected(), 1);
    EXPECT_EQ(Shown(), "100110");
    group->OnMouseDown(135.f, 105.f); // already pressed: nothing
    group->OnMouseDown(500.f, 500.f); // outside every button
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"radio 1"});
    group->OnMouseDown(165.f, 110.f);
    EXPECT_EQ(Shown(), "101001");
    group->Select(-1);
    EXPECT_EQ(Shown(), "101010");
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"radio 2", "radio -1"}));
}

TEST_F(RadioButtonsTest, UnevenListsOrAMissingItemGiveAnEmptyGroup)
{
    // The press at 105, 105 lies on N0, which Uneven and Ghost list first, so a group that had
    // kept its complete pairs would answer it.
    for (const char* section : {"Uneven", "Ghost", "Nowhere"}) {
        SCOPED_TRACE(section);
        auto group = Make(section);
        EXPECT_TRUE(group->GetButtons().empty());
        group->OnMouseDown(105.f, 105.f);
        EXPECT_EQ(group->GetSelected(), -1);
    }
    EXPECT_TRUE(heard.Take().empty());
}

TEST_F(RadioButtonsTest, TheScanGoesOnAfterAHit)
{
    auto group = Make("Overlap");
    // The point is inside both boxes: button 0 is selected first, then button 1, and the last hit
    // stays selected.
    group->OnMouseDown(305.f, 105.f);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"radio 0", "radio 1"}));
    EXPECT_EQ(group->GetSelected(), 1);
}

TEST_F(RadioButtonsTest, LoadSelectsAgainAndTellsEvenNone)
{
    auto group = Make("Three");
    group->Select(2);
    auto again = Make("Three");
    heard.Take();
    SaveInto(*group, *again);
    EXPECT_EQ(again->GetSelected(), 2);
    EXPECT_EQ(Shown(), "101001");

    auto none = Make("Three");
    auto loaded = Make("Three");
    // Drops the notices so far, so the "radio -1" below can come from the load alone, although
    // nothing was selected before it either.
    heard.Take();
    SaveInto(*none, *loaded);
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"radio -1"});
}
