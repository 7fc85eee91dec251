// The hint button in the sample's places that have a hint of their own: on
// a first visit each answers in its room with the text that names the next
// step, instead of opening the guide; as the place goes on, so does its hint.
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/testing/DemoClassRooms.h"

#include <functional>

using namespace roomtest;

namespace {

// The rooms as the investigation makes them, with the classes it gives them.
class SampleHints : public DemoClassRoomDriver {};

// The rows run one after another in the same investigation with no reset between them, so what an
// earlier room leaves behind is still there for the next.
TEST_F(SampleHints, EachPuzzleNamesItsNextStep)
{
    const std::pair<const char*, std::u16string_view> rows[] = {
        {"Player", u"Click the tape"},
        {"SawMillCasingCE", u"Click the lid"},
        {"StorageRobot", u"The four loose parts"},
        {"StorageRobotEx", u"The arm needs"},
        {"MineMaze", u"It is too dark"},
        {"RestStopCliffTop", u"The BINOCULARS take a quarter"},
        {"LaptopRestore", u"Take each loose key"},
        {"LabelIdentification", u"The three vessels"},
    };
    for (const auto& [name, hint] : rows) {
        SCOPED_TRACE(name);
        Enter(name);
        // Entering can show a line of its own. Left open, it could be what Message() returns below
        // instead of the hint.
        CloseMessage();
        // False means the room answered by itself; true is what a place with no hint of its own
        // left returns.
        EXPECT_FALSE(room->OnHint());
        // Only the opening words are compared, so the rest of a hint can be reworded freely.
        EXPECT_TRUE(Message().starts_with(hint)) << testing::PrintToString(Message());
        CloseMessage();
    }
}

TEST_F(SampleHints, EachPlacesHintFollowsItsSteps)
{
    struct Row {
        const char* what;
        const char* room;
        std::function<void()> state; // after the entry
        std::u16string_view hint;
    };
    // Each state is a lambda run only after its room is entered, so building the table changes
    // nothing, and Flag looks its item up in the investigation that row is using.
    const Row rows[] = {
        {"the cup's pieces carried", "RestStopCliffTop", [this] { Inventory().PutItem("CUP_PIECE1"); },
         u"The broken cup's pieces"},
        {"the hammer carried", "RestStopCliffTop", [this] { Inventory().PutItem("HAMMER"); }, u"The BOARD is nailed down"},
        {"the first list found", "RestStopCliffTop", [this] { Flag("Binoculars:PUZZLEWON")->SetVisible(true); },
         u"The seagull will not trade its key yet"},
        {"the first list found, its second part started", "RestStopCliffTop",
         [this] { Flag("Binoculars:SECOND_PART_STARTED")->SetVisible(true); },
         u"The seagull will not trade its key yet"},
        {"the second part started, the laptop's keys back", "RestStopCliffTop",
         [this] {
             // PUZZLEWON stays unset here: with the keys placed, either flag alone must lead to
             // the NUTS hint, while without the keys either one gives the seagull's.
             Flag("Binoculars:SECOND_PART_STARTED")->SetVisible(true);
             Flag("LaptopRestore:KEYS_PLACED")->SetVisible(true);
         },
         u"The laptop's keys are back: use the NUTS"},
        {"the laptop's keys back", "RestStopCliffTop",
         [this] {
             Flag("Binoculars:PUZZLEWON")->SetVisible(true);
             Flag("LaptopRestore:KEYS_PLACED")->SetVisible(true);
         },
         u"The laptop's keys are back: use the NUTS"},
        {"the table's five poured", "LabelIdentification",
         [this] {
             const std::pair<int, int> vessel[] = {{190, 420}, {390, 420}, {570, 420}};
             // Each pair holds indices into vessel, source first: {0, 1} clicks at 190, 420 and
             // then at 390, 420. The order matters, as every pour starts from what the one before
             // it left.
             for (const auto& [from, into] : std::vector<std::pair<int, int>>{
                      {0, 1}, {1, 2}, {2, 0}, {1, 2}, {2, 0}, {1, 2}, {0, 1}, {1, 2}}) {
                 ClickAt(vessel[from].first, vessel[from].second);
                 ClickAt(vessel[into].first, vessel[into].second);
             }
         },
         u"One vessel holds five units: drop the tablet"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Enter(row.room);
        CloseMessage();
        row.state();
        // The state just set may have raised a message too, so it is closed before the hint is
        // asked for.
        CloseMessage();
        EXPECT_FALSE(room->OnHint());
        EXPECT_TRUE(Message().starts_with(row.hint)) << testing::PrintToString(Message());
        // A fresh investigation for each row, or the carried CUP_PIECE1 and the flags would reach
        // the rows after it. SetUp comes last so that the framework's own TearDown still has one
        // to take down.
        TearDown();
        SetUp();
    }
}

} // namespace
