// The sample investigation's Route: opened from the Desk's road map, driven
// through its three points with a wrong turn on the way, and won.
#include "game/SpyGame/Rooms/MiniGames/CDirections.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/sound/aSound.h"

using namespace roomtest;

namespace {

class SampleRoute : public DemoRoomDriver {
protected:
    CDirections& Route() { return dynamic_cast<CDirections&>(*room); }
    // Frames until the choice panel is up.
    bool UntilChoice()
    {
        for (int i = 0; i < 2000; ++i) {
            Step();
            if (Route().IsChoiceShown())
                return true;
        }
        return false;
    }
};

TEST_F(SampleRoute, TheDesksMapOpensItAndTheRightWaysWin)
{
    CRoomBase& desk = Enter("Desk");
    EXPECT_EQ(ClickOn("RouteMap"), CRoomBase::StateZoomRoom);
    EXPECT_EQ(desk.GetZoomRoomTarget(), "Route");

    CDirections& route = dynamic_cast<CDirections&>(Enter("Route"));
    EXPECT_EQ(route.GetPoints().size(), 3u);
    EXPECT_EQ(route.GetPosition(), aVec2(-576.f, 0.f));
    EXPECT_EQ(route.GetSafeRect(), aRect(0, 60, 1024, 708));
    // The way buttons of the panel, in screen pixels.
    const std::pair<int, int> left{95, 99}, direct{230, 99}, right{365, 99};
    ASSERT_TRUE(UntilChoice());
    EXPECT_EQ(On("LEFT"), left);
    EXPECT_EQ(On("DIRECT"), direct);
    // Straight on leads to the next crossing, not yet to the mill.
    EXPECT_EQ(Item("DIRECT_TEXT").GetText(), u"Straight on to the crossing");
    ClickAt(left.first, left.second);
    ASSERT_TRUE(UntilChoice());
    EXPECT_EQ(Message(), u"A dead end. Back to the crossing.");
    dialogs->message.Hide();
    ClickAt(direct.first, direct.second);
    ASSERT_TRUE(UntilChoice());
    EXPECT_NEAR(Item("CORNER2").GetPosition().x, 0.f, 0.01f);
    EXPECT_NEAR(Item("CORNER2").GetPosition().y, 0.f, 0.01f);
    EXPECT_TRUE(Item("RIGHT").IsVisible() && !Item("DIRECT").IsVisible());
    EXPECT_EQ(On("RIGHT"), right);
    ClickAt(right.first, right.second);
    ASSERT_TRUE(UntilChoice());
    // The last right way leads where the tape says they meet.
    EXPECT_EQ(Item("DIRECT_TEXT").GetText(), u"Straight on to the saw mill");
    ClickAt(direct.first, direct.second);
    for (int i = 0; i < 2000 && route.GetCurrent() < 3; ++i)
        Step();
    EXPECT_TRUE(Item("LIGHTHOUSE").IsVisible() && Item("PACIFIC").IsVisible());
    room->GetSound("car_finishing")->Stop();
    Step();
    EXPECT_TRUE(route.IsWon());
    room->GetSound("solve")->Stop();
    Step();
    EXPECT_TRUE(rooms->GetItemByFullName("Route:PUZZLE_COMPLITE")->IsVisible());
    // Where the run ends on screen: the map and the car at P4.
    const aVec2 car = Item("CAR").GetPosition();
    const aVec2 p4 = Item("P4").GetPosition();
    EXPECT_NEAR(route.GetPosition().x, -288.f, 0.5f);
    EXPECT_NEAR(route.GetPosition().y, -176.f, 0.5f);
    EXPECT_NEAR(car.x + 48.f, p4.x + 12.f, 3.f);
    EXPECT_NEAR(car.y + 12.f, p4.y + 12.f, 3.f);
    EXPECT_EQ(On("PUZZLE_COMPLITE"), (std::pair<int, int>{512, 110}));
    EXPECT_GE(Item("LIGHTHOUSE").GetPosition().x, 0.f) << "the lighthouse on screen";
    // The pictures shown near the end leave the map's place names readable:
    // SAW MILL (330, 520) and BRIDGE (720, 520), 14 high, beside P4 (388, 548).
    const struct {
        const char* name;
        float dx, width;
    } labels[] = {{"SAW MILL", -58.f, 94.f}, {"BRIDGE", 332.f, 70.f}};
    for (const char* picture : {"LIGHTHOUSE", "PACIFIC"}) {
        const CSpyItem& item = Item(picture);
        const aVec2 at = item.GetPosition();
        for (const auto& label : labels) {
            const float x = p4.x + label.dx, y = p4.y - 28.f;
            const bool apart = at.x + float(item.GetWidth()) <= x || x + label.width <= at.x ||
                               at.y + float(item.GetHeight()) <= y || y + 14.f <= at.y;
            EXPECT_TRUE(apart) << picture << " covers " << label.name;
        }
    }
}

} // namespace
