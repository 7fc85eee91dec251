// The driving directions played through the room test driver on a written
// map of 2048 x 1536 (room pixels; the map starts with its right edge on the
// screen's, at -1024, 0):
//   P0 1940,200 -> P1 1740,200: a wrong left way down to P1_L 1740,400, the
//   right way straight on to P2 1340,200 (CORNER2 puts the view at 1000,0);
//   P2 right-only to P3 1340,700; P3 straight on to P4 940,700, the end.
// The panel, its buttons and the top band "SMALL" (100 high) stay on screen.
#include "game/SpyGame/Rooms/MiniGames/CDirections.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/sound/aSound.h"

#include <cmath>
#include <numbers>

using namespace roomtest;

namespace {

// Builds a small driving room in memory from a table of boxes and plays it frame by frame through
// the room driver. Room() turns the table into the room's data, Play() opens it, and the tests
// then click a way, step frames and read the drive, the scroll, the sounds and the shown items. A
// round goes from a drive to a point, through a view scroll, to the choice panel and on to the
// next drive. Expected numbers come from the table and from the car's 100 px/s, so moving a box or
// changing a size changes them too.
struct Box {
    const char* item;
    int x, y, w, h;
    bool visible;
};
// Points, done marks and the car are placed in room pixels. SMALL and the panel's items are listed
// under HoldPos and are placed in screen pixels instead. The last value is whether the item shows
// at the start.
const Box Boxes[] = {
    {"P0", 1940, 200, 20, 20, true},    {"P1", 1740, 200, 20, 20, true},   {"P1_L", 1740, 400, 20, 20, true},
    {"P2", 1340, 200, 20, 20, true},    {"P3", 1340, 700, 20, 20, true},   {"P4", 940, 700, 20, 20, true},
    {"P10", 100, 100, 20, 20, true},    {"CORNER2", 1000, 0, 4, 4, true},  {"CAR", 0, 0, 40, 20, true},
    {"SMALL", 0, 0, 1024, 100, true},   {"CHOOSE", 300, 600, 400, 120, false},
    {"DIRECT", 320, 610, 40, 40, false}, {"RIGHT", 380, 610, 40, 40, false}, {"LEFT", 440, 610, 40, 40, false},
    {"1_DONE", 1700, 150, 10, 10, false}, {"2_DONE", 1300, 150, 10, 10, false},
    {"3_DONE", 1300, 650, 10, 10, false}, {"1_NUM", 310, 560, 30, 30, false},
    {"PACIFIC", 800, 800, 50, 50, false}, {"LIGHTHOUSE", 860, 800, 50, 50, false},
    {"PUZZLE_COMPLITE", 900, 900, 50, 50, false},
};
const char* const Captions[] = {"DIRECT_TEXT", "RIGHT_TEXT", "LEFT_TEXT"};

class DirectionsTest : public WrittenRoomDriver {
protected:
    // GTEST_SKIP in SetUp keeps the test body from running, so a machine without the staged game
    // reports a skip and not a failure.
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }

    // The argument replaces only the ways of point 1. A value of 0 means no such way, 1 a way to
    // the side item (P1_L) and 2 the right way on to the next point, so the default gives a wrong
    // left and a right straight on.
    static WrittenRoom Room(const std::string& firstPoint = "l = 1\nd = 2\nr = 0\n")
    {
        WrittenRoom route;
        route.name = "Route";
        // HoldPos is uneven on purpose: a space instead of a comma between CHOOSE and DIRECT, and
        // a name without an item, NOPE. The reading test expects 8 hold items from it, so both
        // names must be split and NOPE dropped.
        route.data["room.ini"] = "[Room]\nClass = Directions\nRoomSize = 2048 1536\n"
                                 "[1]\n" + firstPoint + "[2]\nl = 0\nd = 0\nr = 2\n[3]\nl = 0\nd = 2\nr = 0\n"
                                 "[Options]\nHoldPos = SMALL, CHOOSE DIRECT,RIGHT, LEFT, DIRECT_TEXT, RIGHT_TEXT, "
                                 "LEFT_TEXT, NOPE\nSpeed = 150\n";
        std::string items, layouts, objects;
        for (const Box& b : Boxes) {
            std::string object = b.item;
            // Object names are the item names in lower case, and the item's Object line and the
            // layout line must carry the same one. The cast is needed because tolower is undefined
            // for negative char values.
            for (char& c : object)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            items += "[" + std::string(b.item) + "]\nObject = " + object + "\n" + (b.visible ? "" : "Visible = 0\n");
            layouts += "@" + object + " {X=" + std::to_string(b.x) + ", Y=" + std::to_string(b.y) +
                       ", Width=" + std::to_string(b.w) + ", Height=" + std::to_string(b.h) + "}\n";
        }
        // The captions need a font and a colour, so they are written as text objects and not as
        // plain boxes. They start at x 320, 450 and 580; the step of 130 leaves 10 pixels between
        // captions 120 wide.
        int x = 320;
        for (const char* caption : Captions) {
            std::string object = caption;
            for (char& c : object)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            items += "[" + std::string(caption) + "]\nObject = " + object + "\nVisible = 0\n";
            objects += "[" + object + "]\nClass = text\nX = " + std::to_string(x) + "\nY = 660\nWidth = 120\n"
                       "Height = 40\nFont = Main\nTextColor = FFFFFFFF\n";
            x += 130;
        }
        route.investigation["items_ext.ini"] = items;
        route.text["layouts.list"] = layouts;
        route.text["objects.ini"] = objects;
        // The caption keys are the point's number and the way's letter, so 1_L is the left way at
        // point 1. Only ways open in the default route have a text.
        route.text["room.txt"] = "1_L = \"Left to the river\"\n1_D = \"On to the mill\"\n2_R = \"Right to the "
                                 "bridge\"\n3_D = \"On to the coast\"\nNOT_RIGHT_MSG = \"Wrong way\"\n";
        return route;
    }
    CDirections& Play(const WrittenRoom& route = Room()) { return PlayWritten<CDirections>(route); }
    // Asks the driver's room at each call and keeps no reference, so the helpers can still be used
    // after a load. A room of another class makes the cast throw.
    CDirections& Route() { return dynamic_cast<CDirections&>(*room); }
    // Frames until the choice panel is up (or the time is up).
    bool UntilChoice(float seconds = 12.f)
    {
        // A frame is 0.02 s (25 of them make the half second in the car test), so 12 s are about
        // 600 frames. The frame comes before the look, so one is run even when the panel is
        // already up.
        for (float t = 0.f; t < seconds; t += FrameTime) {
            Step();
            if (Route().IsChoiceShown())
                return true;
        }
        return false;
    }
    void Choose(const std::string& way)
    {
        ClickOn(way);
        Step();
    }
    bool Shown(const std::string& name) { return Item(name).IsVisible(); }
    aSound& Sound(const std::string& id)
    {
        aSound* sound = room->GetSound(id);
        EXPECT_NE(sound, nullptr) << id;
        return *sound;
    }
};

TEST_F(DirectionsTest, ReadsTheRouteAndStartsFromP0WithTheMapOnTheRightEdge)
{
    CDirections& route = Play();
    // An ASSERT, because the indexes below would run past the end of a shorter list.
    ASSERT_EQ(route.GetPoints().size(), 3u);
    const CDirections::Point& first = route.GetPoints()[0];
    EXPECT_EQ(first.item, &Item("P1"));
    EXPECT_EQ(first.left, &Item("P1_L"));
    EXPECT_EQ(first.straight, &Item("P2"));
    EXPECT_EQ(first.right, nullptr);
    EXPECT_EQ((std::vector<int>{first.leftValue, first.straightValue, first.rightValue}), (std::vector<int>{1, 2, 0}));
    // The last point has no numbered point after it, so its right way leads to P4, the end of the
    // route.
    EXPECT_EQ(route.GetPoints()[2].straight, &Item("P4"));
    EXPECT_EQ(route.GetDoneItems().size(), 3u);
    EXPECT_EQ(route.GetHoldItems().size(), 8u);
    EXPECT_EQ(route.GetScrollSpeed(), 150.f);
    // The 768 high screen less the 100 of the top band SMALL: it starts at y 100 and is 668 high.
    EXPECT_EQ(route.GetSafeRect(), aRect(0, 100, 1024, 668));
    EXPECT_FALSE(route.CanUseMap());
    EXPECT_EQ(route.GetRoomFlags()[2], 1);
    EXPECT_EQ(route.GetPosition(), aVec2(-1024.f, 0.f));
    // The hold items keep their own places on screen.
    EXPECT_EQ(Item("CHOOSE").GetPosition(), aVec2(300.f, 600.f));
    ASSERT_NE(route.GetDrive(), nullptr);
    // Way -1 is the opening drive from P0 to P1, which nobody chose. Its length is 1940 - 1740 =
    // 200, and the current point stays -1 until the car arrives.
    EXPECT_EQ(route.GetDrive()->way, -1);
    EXPECT_EQ(route.GetLength(), 200.f);
    EXPECT_EQ(route.GetCurrent(), -1);
    EXPECT_TRUE(Sound("car_starts").IsPlaying());
}

TEST_F(DirectionsTest, TheCarsPivotRunsAlongTheCurveTurnedAgainstItsDirection)
{
    Play();
    for (int i = 0; i < 25; ++i)
        Step();
    // Half a second at 100 px/s from P0's centre 926,210 to the left.
    CSpyItem& car = Item("CAR");
    // The pivot is the middle of the car's right edge, so the 40 x 20 car lies 40 left of and 10
    // above the point on the road: x 926 - 50 - 40 = 836, y 210 - 10 = 200.
    EXPECT_NEAR(car.GetPosition().x, 926.f - 50.f - 40.f, 0.01f);
    EXPECT_NEAR(car.GetPosition().y, 210.f - 10.f, 0.01f);
    EXPECT_NEAR(std::fabs(car.GetAngle()), std::numbers::pi_v<float>, 1e-4f);
    // The check above takes half a turn of either sign; this one fixes the sign. Heading left is
    // dx -1, dy 0, and the angle is the negated atan2, so it is minus pi.
    EXPECT_EQ(car.GetAngle(), -float(std::atan2(0.0, -1.0)));
}

TEST_F(DirectionsTest, PlaysTheRouteWithAWrongWayAndWinsAfterTheFinish)
{
    CDirections& route = Play();
    ASSERT_TRUE(UntilChoice());
    EXPECT_EQ(route.GetCurrent(), 0);
    EXPECT_TRUE(Shown("CHOOSE") && Shown("DIRECT") && Shown("LEFT") && Shown("1_NUM"));
    EXPECT_FALSE(Shown("RIGHT") || Shown("RIGHT_TEXT"));
    EXPECT_EQ(Item("LEFT_TEXT").GetText(), u"Left to the river");
    EXPECT_EQ(Item("DIRECT_TEXT").GetText(), u"On to the mill");
    EXPECT_TRUE(Sound("car_control_pop").IsPlaying());
    const float angleAtPoint = Item("CAR").GetAngle();

    // The wrong way: the message only at the end of the side road, then back.
    Choose("LEFT");
    // A wrong choice closes the panel but leaves no done mark; only the right way shows 1_DONE.
    EXPECT_FALSE(route.IsChoiceShown() || Shown("1_NUM") || Shown("1_DONE"));
    // The side road is 200 pixels, 2 s or 100 frames. After 90 frames the car is still short of
    // its end, and the 20 that may follow carry it there.
    for (int i = 0; i < 90; ++i)
        Step();
    EXPECT_EQ(Message(), u"");
    for (int i = 0; i < 20 && Message().empty(); ++i)
        Step();
    EXPECT_EQ(Message(), u"Wrong way");
    EXPECT_TRUE(route.IsReturning());
    EXPECT_TRUE(Sound("car_turning_back").IsPlaying());
    dialogs->message.Hide();
    ASSERT_TRUE(UntilChoice());
    EXPECT_EQ(route.GetCurrent(), 0);
    EXPECT_FALSE(route.IsReturning());
    // Compared exactly: the drive back ends by putting the stored angle back, not the one it was
    // heading at.
    EXPECT_EQ(Item("CAR").GetAngle(), angleAtPoint);

    Choose("DIRECT");
    EXPECT_TRUE(Shown("1_DONE"));
    // The way to P2 is 400 pixels, about 200 frames; the limit of 400 only keeps a stuck drive
    // from looping for ever.
    for (int i = 0; i < 400 && route.GetCurrent() == 0; ++i)
        Step();
    ASSERT_EQ(route.GetCurrent(), 1);
    // CORNER2 goes to the screen's top-left.
    EXPECT_EQ(route.GetScrollX(), -Item("CORNER2").GetPosition().x);
    EXPECT_EQ(route.GetScrollY(), -Item("CORNER2").GetPosition().y);
    ASSERT_TRUE(UntilChoice());
    EXPECT_EQ(Item("CORNER2").GetPosition(), aVec2(0.f, 0.f));
    EXPECT_EQ(Item("CHOOSE").GetPosition(), aVec2(300.f, 600.f));
    EXPECT_TRUE(Shown("RIGHT") && !Shown("LEFT") && !Shown("DIRECT"));

    Choose("RIGHT");
    ASSERT_TRUE(UntilChoice());
    EXPECT_EQ(route.GetCurrent(), 2);
    Choose("DIRECT");
    for (int i = 0; i < 400 && route.GetCurrent() == 2; ++i)
        Step();
    ASSERT_EQ(route.GetCurrent(), 3);
    EXPECT_TRUE(Shown("PACIFIC") && Shown("LIGHTHOUSE"));
    aSound& finishing = Sound("car_finishing");
    EXPECT_TRUE(finishing.IsPlaying());
    for (int i = 0; i < 10; ++i)
        Step();
    // Reaching P4 is not yet the win: the room waits for the finishing sound to end. Stopping it
    // by hand spares the test the sound's length, and one frame is enough for the room to notice.
    EXPECT_FALSE(route.IsWon());
    finishing.Stop();
    Step();
    EXPECT_TRUE(route.IsWon());
    EXPECT_EQ(route.GetRoomFlags()[2], 0);
    aSound& solve = Sound("solve");
    EXPECT_TRUE(solve.IsPlaying());
    Step();
    // The same wait comes a second time, with the solve sound holding back PUZZLE_COMPLITE.
    EXPECT_FALSE(Shown("PUZZLE_COMPLITE"));
    solve.Stop();
    Step();
    EXPECT_TRUE(Shown("PUZZLE_COMPLITE"));
}

TEST_F(DirectionsTest, APointWithoutWaysShowsThePanelWithNoButton)
{
    CDirections& route = Play(Room("l = 0\nd = 0\nr = 0\n"));
    ASSERT_TRUE(UntilChoice());
    EXPECT_TRUE(Shown("CHOOSE"));
    for (const char* name : {"DIRECT", "RIGHT", "LEFT", "DIRECT_TEXT", "RIGHT_TEXT", "LEFT_TEXT"})
        EXPECT_FALSE(Shown(name)) << name;
    // With no way to choose, the room just waits: 2 s later there is still no drive and no win.
    for (int i = 0; i < 100; ++i)
        Step();
    EXPECT_EQ(route.GetDrive(), nullptr);
    EXPECT_FALSE(route.IsWon());
}

TEST_F(DirectionsTest, AClickOnAWayWhileTheViewScrollsDoesNothing)
{
    CDirections& route = Play();
    ASSERT_TRUE(UntilChoice());
    // Set by hand once the panel is up, since in normal play the panel and a running scroll are
    // hard to catch together.
    route.SetScroll(100.f, 0.f);
    ClickOn("DIRECT");
    EXPECT_EQ(route.GetDrive(), nullptr);
    EXPECT_TRUE(route.IsChoiceShown());
    EXPECT_FALSE(Shown("1_DONE"));
}

TEST_F(DirectionsTest, BrakingStartsAgainWithinTheLastFifth)
{
    CDirections& route = Play();
    aSound& braking = Sound("car_braking");
    // The opening drive is 200 pixels long, so the loop ends just after 160.
    while (route.GetWalked() / route.GetLength() <= 0.8f)
        Step();
    EXPECT_TRUE(braking.IsPlaying());
    EXPECT_FALSE(Sound("car_starts").IsPlaying());
    // A stopped braking sound is started again by the next frame, so the room looks at it each
    // frame of the last fifth and not once on entering it.
    braking.Stop();
    Step();
    EXPECT_TRUE(braking.IsPlaying());
}

TEST_F(DirectionsTest, ViewScrollToAPointAndTheSafeArea)
{
    CDirections& route = Play();
    ASSERT_TRUE(UntilChoice());
    // P1 at 716,200 on screen with the map at -1024, 0.
    struct Case {
        // The two tables use these fields differently. In the first they are the room position to
        // start from, in the second the scroll asked for; scrollX and scrollY are the expected
        // scroll in both.
        float roomX, roomY;
        float scrollX, scrollY;
    };
    const Case toPoint[] = {
        {-1024.f, 0.f, 0.f, 0.f},     // both edges already reached
        {-600.f, -300.f, -424.f, 300.f}, // limited to the map's right and top edges
        {-900.f, -500.f, 0.f, 0.f},
    };
    for (const Case& c : toPoint) {
        SCOPED_TRACE(testing::Message() << c.roomX << "," << c.roomY);
        // MoveRoomBy takes a distance, so the present position is taken off the wanted one. P1
        // moves along with the room and must be read after this.
        route.MoveRoomBy(c.roomX - route.GetPosition().x, c.roomY - route.GetPosition().y);
        route.ScrollToPoint();
        const aVec2 p1 = Item("P1").GetPosition();
        // Centring P1 would need 512 - 10 - p1.x, half the screen less half the item. The limits
        // keep the map's edges from coming inside the screen: at room x -600, P1 is at 1140 and
        // wants -638, but only -424 is left before the map's right edge at -1024.
        const float wantX = std::max(-1024.f - c.roomX, std::min(512.f - 10.f - p1.x, -c.roomX));
        // The same for the height, with -768 as the highest place of the 1536 high map. At room y
        // -300, P1 is at -100 and wants 474, but 300 already brings the map's top to the screen's.
        const float wantY = std::max(-768.f - c.roomY, std::min(384.f - 10.f - p1.y, -c.roomY));
        EXPECT_EQ(route.GetScrollX(), wantX);
        EXPECT_EQ(route.GetScrollY(), wantY);
        // Only this row is also compared with its written numbers, which checks the formula above
        // where both axes are limited.
        if (c.roomX == -600.f) {
            EXPECT_EQ(route.GetScrollX(), c.scrollX);
            EXPECT_EQ(route.GetScrollY(), c.scrollY);
        }
    }
    // Back to the starting place, because the second table counts on P1 at 716,200.
    route.MoveRoomBy(-1024.f - route.GetPosition().x, -route.GetPosition().y);
    // Only the item's top-left counts; each axis on its own.
    const Case safe[] = {
        {0.f, 0.f, 0.f, 0.f},
        {-800.f, 0.f, -716.f, 0.f},   // left of the screen
        {400.f, 0.f, 308.f, 0.f},     // right of it
        {308.f, 0.f, 308.f, 0.f},     // on the right edge: outside, yet not beyond it
        {0.f, -150.f, 0.f, -100.f},   // under the top band
        {0.f, 600.f, 0.f, 568.f},     // below the screen
        {-800.f, 600.f, -716.f, 568.f},
    };
    for (const Case& c : safe) {
        SCOPED_TRACE(testing::Message() << c.roomX << "," << c.roomY);
        // The check is on where P1 would end up: 716 + 400 = 1116 is past 1024, so the scroll is
        // cut to 308. Upwards, 200 - 150 = 50 is under the band, so it is cut to -100.
        route.SetScroll(c.roomX, c.roomY);
        route.KeepInSafeArea(Item("P1"));
        EXPECT_EQ(route.GetScrollX(), c.scrollX);
        EXPECT_EQ(route.GetScrollY(), c.scrollY);
    }
}

TEST_F(DirectionsTest, AnUnknownWayIsLoggedAndStartsNoDrive)
{
    CDirections& route = Play();
    const CDirections::StructMatchDone* drive = route.GetDrive();
    // Just outside both ends: -1 is the opening drive and must stay allowed. The running drive has
    // to remain the very same object, not an equal new one.
    for (int way : {3, -2}) {
        route.SetTraectory(way, true);
        EXPECT_EQ(route.GetDrive(), drive);
    }
    EXPECT_EQ(log.CountLines("CDirections::SetTraectory Not correct index"), 2);
}

TEST_F(DirectionsTest, SolveDropsTheDriveAndPlacesTheCarAtP10)
{
    CDirections& route = Play();
    ASSERT_TRUE(UntilChoice());
    Choose("LEFT");
    // One second into the wrong way, and with a scroll set as well, so that the solve has both a
    // drive and a scroll to drop.
    for (int i = 0; i < 50; ++i)
        Step();
    route.SetScroll(30.f, 0.f);
    route.Cheat();
    EXPECT_EQ(route.GetDrive(), nullptr);
    EXPECT_FALSE(route.IsScrolling());
    EXPECT_EQ(route.GetPosition(), aVec2(0.f, 0.f));
    CSpyItem& car = Item("CAR");
    EXPECT_EQ(car.GetAngle(), 1.5f);
    // The car's pivot goes to P10's top-left corner at 100,100, not to its centre as on the road,
    // which puts the car at 60,90.
    EXPECT_EQ(car.GetPosition(), aVec2(100.f - 40.f, 100.f - 10.f));
    for (const char* name : {"1_DONE", "2_DONE", "3_DONE", "PACIFIC", "LIGHTHOUSE"})
        EXPECT_TRUE(Shown(name)) << name;
    Sound("solve").Stop();
    // Six seconds, far longer than the rest of the side road: a drive still alive would have moved
    // the car or shown the wrong way message.
    for (int i = 0; i < 300; ++i)
        Step();
    EXPECT_EQ(Message(), u"");
    EXPECT_EQ(route.GetPosition(), aVec2(0.f, 0.f));
    EXPECT_EQ(car.GetPosition(), aVec2(60.f, 90.f));
    EXPECT_FALSE(route.IsChoiceShown());
    EXPECT_TRUE(Shown("PUZZLE_COMPLITE"));
}

TEST_F(DirectionsTest, ALoadMidDriveRestartsThatDriveFromItsStart)
{
    CDirections& route = Play();
    ASSERT_TRUE(UntilChoice());
    Choose("DIRECT");
    for (int i = 0; i < 100; ++i)
        Step();
    const aVec2 position = route.GetPosition();
    auto unit = SaveRoom();
    CDirections& loaded = dynamic_cast<CDirections&>(LoadRoom(*unit));
    loaded.Entry(nullptr);
    EXPECT_EQ(loaded.GetPosition(), position);
    ASSERT_NE(loaded.GetDrive(), nullptr);
    EXPECT_EQ(loaded.GetDrive()->way, 1);
    EXPECT_TRUE(loaded.GetDrive()->forward);
    // The save keeps which drive was running, not how far it had come. The two seconds already
    // driven are lost, and the 400 pixels to P2 start again from 0.
    EXPECT_EQ(loaded.GetWalked(), 0.f);
    EXPECT_EQ(loaded.GetLength(), 400.f);
    EXPECT_EQ(loaded.GetCurrent(), 0);
    EXPECT_EQ(Item("CHOOSE").GetPosition(), aVec2(300.f, 600.f));
    ASSERT_TRUE(UntilChoice(20.f));
    EXPECT_EQ(loaded.GetCurrent(), 1);
}

TEST_F(DirectionsTest, ADriveBackEndsAtTheTurnAngleInPlayAndAtItsWalkAngleAfterALoad)
{
    enum Load { None, OnTheWayOut, OnTheWayBack };
    for (Load when : {None, OnTheWayOut, OnTheWayBack}) {
        SCOPED_TRACE(when);
        CDirections& route = Play();
        ASSERT_TRUE(UntilChoice());
        // The angle at arrival in P1, heading left. The drive back returns to it only when no load
        // comes between.
        const float turn = Item("CAR").GetAngle();
        Choose("LEFT");
        // Runs only for the round that saves on the way back; the other two go straight on. 200
        // frames are twice what the side road needs.
        for (int i = 0; i < 200 && when == OnTheWayBack && !route.IsReturning(); ++i)
            Step();
        Step();
        if (when != None) {
            auto unit = SaveRoom();
            CDirections& loaded = dynamic_cast<CDirections&>(LoadRoom(*unit));
            loaded.Entry(nullptr);
            // The angle from before the turn is not in the save, so a loaded drive back has
            // nothing to restore and keeps the angle of its walk.
            EXPECT_EQ(loaded.GetSavedAngle(), 0.f);
            ASSERT_NE(loaded.GetDrive(), nullptr);
            EXPECT_EQ(loaded.GetDrive()->forward, when == OnTheWayOut);
        }
        ASSERT_TRUE(UntilChoice());
        // Back up the side road: the walk heads up the screen.
        EXPECT_EQ(Item("CAR").GetAngle(), when != None ? -float(std::atan2(-1.0, 0.0)) : turn);
        // Each round needs a fresh game, and gtest calls these only once per test. Ending with
        // SetUp leaves a fixture for gtest's own TearDown.
        TearDown();
        SetUp();
    }
}

} // namespace

// Uses no fixture, so it runs without the staged game too. The name has to match the Class line in
// room.ini, by which written rooms ask for this class.
TEST(Directions, IsRegisteredUnderItsClassName)
{
    const std::shared_ptr<CRoomBase> room = GetRoomClassRegistry().Create("Directions");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GetClassName(), "Directions");
    EXPECT_NE(dynamic_cast<CDirections*>(room.get()), nullptr);
}
