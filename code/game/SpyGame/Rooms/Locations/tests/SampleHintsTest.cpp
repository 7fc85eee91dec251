// The hint button in the sample's puzzles that have a hint of their own: on
// a first visit each answers in its room with the text that names the next
// step, instead of opening the guide.
#include "game/SpyGame/testing/RoomDriver.h"

using namespace roomtest;

namespace {

class SampleHints : public DemoRoomDriver {};

TEST_F(SampleHints, EachPuzzleNamesItsNextStep)
{
    const std::pair<const char*, std::u16string_view> rows[] = {
        {"Player", u"Click the tape"},
        {"SawMillCasingCE", u"Click the lid"},
        {"StorageRobot", u"The four loose parts"},
        {"StorageRobotEx", u"The arm needs"},
        {"MineMaze", u"It is too dark"},
    };
    for (const auto& [name, hint] : rows) {
        SCOPED_TRACE(name);
        Enter(name);
        CloseMessage();
        EXPECT_FALSE(room->OnHint());
        EXPECT_TRUE(Message().starts_with(hint)) << testing::PrintToString(Message());
        CloseMessage();
    }
}

} // namespace
