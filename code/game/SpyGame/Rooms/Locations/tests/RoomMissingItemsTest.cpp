// Rooms whose data lack, one at a time, an item they need: the room logs what
// is missing when it reads its data, skips the rules that use the item, and
// frames, clicks on its targets, a drop of an inventory item and a save and
// load go on without a crash. Each room class adds its rows: its written
// layout without the item, the line it logs (none when the rule reads a
// missing item as hidden), the points it clicks and what it must end in.
#include "CPatternRoom.h"
#include "PatternRoomLayout.h"

#include <functional>

using namespace roomtest;

namespace {

struct Point {
    int x, y;
};

struct MissingItem {
    std::function<WrittenRoom(const std::string& without)> layout;
    const char* without;
    const char* line; // logged when the room reads its data, or null
    std::vector<Point> clicks;
    const char* carried; // an inventory item dropped on the first click point, or null
    std::function<void(CRoomBase&)> expect; // on the room loaded back
};

WrittenRoom Pattern(const std::string& without) { return PatternLayout("PatternRoom", without); }
// Lamps lit once the room is saved and loaded.
std::function<void(CRoomBase&)> Lit(int count)
{
    return [count](CRoomBase& room) { EXPECT_EQ(dynamic_cast<CPatternRoom&>(room).GetLit(), count); };
}
const std::vector<Point> Lever = {{140, 140}, {140, 140}, {140, 140}};

const MissingItem Rows[] = {
    {Pattern, "#M_LEVER", "CPatternRoom::AfterLoadInit(). No item '#M_LEVER' in room 'Pattern'", Lever, "FUSE_INV", Lit(0)},
    {Pattern, "LAMP1", "CPatternRoom::AfterLoadInit(). No item 'LAMP1' in room 'Pattern'", Lever, "FUSE_INV", Lit(0)},
    {Pattern, "LAMP2", nullptr, Lever, nullptr, Lit(1)}, // the lamps end at the gap
    {Pattern, "OPEN", "CPatternRoom::AfterLoadInit(). No item 'OPEN' in room 'Pattern'", Lever, nullptr, Lit(3)},
    {Pattern, "POWER", nullptr, Lever, nullptr, Lit(0)},    // a missing flag reads as hidden
    {Pattern, "POWER", nullptr, Lever, "FUSE_INV", Lit(3)}, // the fuse needs no power
};

class RoomMissingItems : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
};

TEST_F(RoomMissingItems, TheRoomLogsSkipsItsRulesAndGoesOn)
{
    for (const MissingItem& row : Rows) {
        const WrittenRoom layout = row.layout(row.without);
        SCOPED_TRACE(layout.name + " without " + row.without);
        OpenWritten(layout);
        if (row.line) {
            EXPECT_TRUE(log.HasLine(row.line)) << log.Text();
        }
        Enter(layout.name);
        for (const Point& at : row.clicks) {
            ClickAt(at.x, at.y);
            dialogs->message.Hide();
            Step();
        }
        if (row.carried) {
            Inventory().PutItem(row.carried);
            Hold(row.carried);
            ClickAt(row.clicks.front().x, row.clicks.front().y);
        }
        for (int i = 0; i < 10; ++i)
            Step();
        std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
        row.expect(LoadRoom(*unit));
        DropServers();
    }
}

} // namespace
