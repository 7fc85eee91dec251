// The storage robot in a written room of rectangles: the robot (150, 200,
// 50 x 40; red when repaired, blue with a box) inside ROBOT_AREA (100, 100 -
// 700, 300), ENTER (800, 500), the box and its contents below the area, the
// repair places at the right, four one-cell dials at (100 + 50 i, 500).
#include "game/SpyGame/Rooms/MiniGames/CStorageRobot.h"
#include "game/SpyGame/puzzles/CDialControl.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "StorageRoomLayout.h"

#include "umbr/gfx/aGraphServer.h"


#include <cmath>
#include <numbers>

using namespace roomtest;

namespace {

// Like the one of the other storage robot's test, but with a picture; the unnamed namespace keeps
// the two types apart.
struct Rect {
    const char* item;
    int x, y, w, h;
    bool visible;
    uint32_t picture; // ARGB of a picture, 0 for an invisible rectangle
};

// Only the repaired robot and the one with a box have a picture, each in a plain colour, so that a
// test can tell from one pixel whether the robot is drawn there.
const Rect Rects[] = {
    {"ROBOT_AREA", 100, 100, 600, 200, true, 0}, {"ROBOT", 150, 200, 50, 40, true, 0},
    {"ROBOT_REPAIRED", 150, 200, 50, 40, false, 0xFFFF0000}, {"ROBOT_WITH_BOX", 150, 200, 50, 40, false, 0xFF0000FF},
    {"ENTER", 800, 500, 60, 40, true, 0},        {"BOX", 200, 350, 40, 40, false, 0},
    {"BOX_OPENED", 200, 350, 40, 40, false, 0},  {"NECKLACE", 250, 350, 30, 30, false, 0},
    {"BOOK", 300, 350, 30, 30, false, 0},        {"ROLL_UP", 350, 350, 30, 30, false, 0},
    {"CHAIN1", 700, 400, 20, 40, true, 0},       {"CHAIN2", 730, 400, 20, 40, true, 0},
    {"CHAIN_PH", 700, 400, 60, 40, true, 0},     {"CHAIN_RESTORED", 700, 400, 60, 40, false, 0},
    {"GEAR_WHEEL_PH", 500, 450, 30, 30, true, 0}, {"GEAR_WHEEL", 500, 450, 30, 30, false, 0},
    {"RUBBER_BAND_PH", 550, 450, 30, 30, true, 0}, {"RUBBER_BAND", 550, 450, 30, 30, false, 0},
    {"MECHANICAL_CLAW_PH", 600, 450, 30, 30, true, 0}, {"MECHANICAL_CLAW", 600, 450, 30, 30, false, 0}};
// The room keeps its flags as items: visible means set. Tests read and set them through their
// visibility.
const char* const Flags[] = {"NEED_REPAIR",    "NEED_NECKLACE", "NEED_BOOK", "NEED_ROLL_UP", "ENTER_2761",
                             "NECKLACE_TAKEN", "ROLL_UP_TAKEN", "BOOK_TAKEN", "ROLL_UP_INSET"};
const char* const Dials[] = {"D_SECTION", "D_ROW", "D_SHELF", "D_BIN"};
// Goes with Dials by index: SectionDial turns D_SECTION, and so on.
const char* const Sections[] = {"SectionDial", "RowDial", "ShelfDial", "BinDial"};

class StorageRobotTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    // The room with [Data] (chain distance 100, speed 2000 (40 pixels a frame), wait 0.2) or without.
    CStorageRobot& Play(bool data = true, bool startRepaired = false,
                        const std::string& section = "[Data]\nChainDistance = 100\nRobotSpeed = 2000\nTimeRobotWait = 0.2\n")
    {
        WrittenRoom layout;
        layout.name = "Storage";
        std::string ini = "[Room]\nClass = StorageRobot\nRoomSize = 1024 630\n";
        // Without the section the robot has to fall back on its own defaults.
        if (data)
            ini += section;
        storagetest::RoomFiles files;
        for (const Rect& r : Rects)
            files.Add(layout, r.item, r.x, r.y, r.w, r.h, r.visible, r.picture);
        for (const char* flag : Flags)
            files.Add(layout, flag, 0, 0, 1, 1, false);
        // The robot asks only whether this item exists. It is added hidden, like the flags, and
        // still starts the room repaired.
        if (startRepaired)
            files.Add(layout, "START_WITH_REPAIRED_ROBOT", 0, 0, 1, 1, false);
        // Each control has a single digit. The loop also completes the ini text, so the text may
        // be stored in the layout only after it.
        for (int i = 0; i < 4; ++i) {
            files.AddText(Dials[i], 100 + 50 * i, 500);
            ini += "[" + std::string(Sections[i]) + "]\nDial1 = " + Dials[i] + "\nInitialValue = 0\n";
        }
        layout.data["room.ini"] = ini;
        files.WriteInto(layout);
        layout.text["room.txt"] =
            "RobotBroken = \"Broken.\"\nWrongBook = \"Not that book.\"\nTakeFirst = \"Take it first.\"\n";
        // The carried part is GEAR, while its place in the room is GEAR_WHEEL_PH and the mounted
        // wheel GEAR_WHEEL.
        layout.inventoryItems = "[CHAIN]\nObject = chain\n[GEAR]\nObject = gear\n[RUBBER_BAND]\nObject = band\n"
                                "[MECHANICAL_CLAW]\nObject = claw\n";
        layout.inventoryLayouts = "@chain {X=10, Y=10, Width=20, Height=20}\n@gear {X=40, Y=10, Width=20, Height=20}\n"
                                  "@band {X=70, Y=10, Width=20, Height=20}\n@claw {X=100, Y=10, Width=20, Height=20}\n";
        auto& robot = PlayWritten<CStorageRobot>(layout);
        CloseMessage();
        return robot;
    }
    CStorageRobot& Robot() { return dynamic_cast<CStorageRobot&>(*room); }
    bool Shown(const std::string& name) { return Item(name).IsVisible(); }
    // Puts the part on the cursor without a click in the inventory, whatever the player has
    // collected so far.
    void Carry(const std::string& part) { room->SetItemOnCursor(rooms->GetItem("Inventory", part), nullptr, nullptr, false); }
    // Sets the values directly, so it works also when the dials do not react to the mouse, as
    // without a task.
    void Dial(int section, int row, int shelf, int bin)
    {
        const int values[] = {section, row, shelf, bin};
        for (int i = 0; i < 4; ++i)
            Robot().GetDial(i)->SetValue(values[i]);
    }
    // Frames until the trip is over (or the time is up).
    bool Trip()
    {
        // At 40 pixels a frame a trip takes some 45 frames with its wait, so 1000 is ample. A
        // slower robot needs a longer loop of its own.
        for (int i = 0; i < 1000 && Robot().IsBusy(); ++i)
            Step();
        return !Robot().IsBusy();
    }
};

TEST_F(StorageRobotTest, FourPartsRepairTheRobot)
{
    CStorageRobot& robot = Play();
    EXPECT_TRUE(Shown("NEED_REPAIR")); // the first visit
    // One part carried to one place, with the items that must be visible and hidden after it.
    struct Row {
        const char* carried;
        const char* place;
        std::vector<std::string> shown, hidden;
    };
    // The chain replaces both its halves and its place by the restored one. The claw comes last
    // and completes the repair: the repaired robot takes over from the broken one, the mounted
    // parts vanish and the first task is set.
    const Row rows[] = {{"GEAR", "GEAR_WHEEL_PH", {"GEAR_WHEEL"}, {}},
                        {"CHAIN", "CHAIN_PH", {"CHAIN_RESTORED"}, {"CHAIN1", "CHAIN2", "CHAIN_PH"}},
                        {"RUBBER_BAND", "RUBBER_BAND_PH", {"RUBBER_BAND"}, {}},
                        {"GEAR", "ROBOT", {}, {}}, // not a place: the base's
                        {"MECHANICAL_CLAW", "MECHANICAL_CLAW_PH", {"ROBOT_REPAIRED", "NEED_NECKLACE"},
                         {"ROBOT", "GEAR_WHEEL", "GEAR_WHEEL_PH", "RUBBER_BAND", "MECHANICAL_CLAW"}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.carried) + " on " + row.place);
        Carry(row.carried);
        ClickOn(row.place);
        // A part that fits is used up and leaves the cursor. The gear on the robot itself is no
        // fit, so nothing is claimed about it.
        if (std::string(row.place) != "ROBOT") {
            EXPECT_EQ(room->GetItemOnCursor(), nullptr);
        }
        for (const std::string& name : row.shown)
            EXPECT_TRUE(Shown(name)) << name;
        for (const std::string& name : row.hidden)
            EXPECT_FALSE(Shown(name)) << name;
        // Lets go of a part that was not used, so the next row starts with an empty cursor.
        room->ReleaseItemOnCursor(false);
    }
    EXPECT_TRUE(robot.IsRepaired());
}

TEST_F(StorageRobotTest, TheChainHalvesSwingTowardsTheCarriedChain)
{
    Play();
    Carry("CHAIN");
    // The share falls evenly from 1 at the place to 0 at the chain distance of 100: at 50 pixels
    // it is 0.5, which is an eighth of a turn. Beyond 100 it stays 0 and does not go negative.
    const std::pair<int, float> cases[] = {{0, 1.f}, {50, 0.5f}, {100, 0.f}, {300, 0.f}};
    for (const auto& [d, share] : cases) {
        SCOPED_TRACE(d);
        At(700 + d, 400);
        EXPECT_NEAR(Item("CHAIN1").GetAngle(), share * std::numbers::pi_v<float> / 2.f, 1e-4f);
        // The halves swing in opposite directions, hence the minus.
        EXPECT_NEAR(Item("CHAIN2").GetAngle(), -share * std::numbers::pi_v<float> / 2.f, 1e-4f);
    }
}

TEST_F(StorageRobotTest, WithoutDataTheDefaultsHoldAndNothingSwings)
{
    CStorageRobot& robot = Play(false);
    EXPECT_EQ(robot.GetRobotSpeed(), 30.f);
    EXPECT_EQ(robot.GetRobotWaitTime(), 0.5f);
    EXPECT_EQ(robot.GetChainDistance(), 0);
    Carry("CHAIN");
    // Right at the place, where the swing would otherwise be full. A chain distance of 0 has to
    // mean no swing, even though the cursor is no farther away than that.
    At(700, 400);
    EXPECT_EQ(Item("CHAIN1").GetAngle(), 0.f);
}

// A missing or unusable RobotSpeed: logged once, the robot rides at the default speed.
class StorageRobotSpeed : public StorageRobotTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StorageRobotSpeed, ARobotWithoutSpeedRidesAtTheDefaultOne)
{
    // The tested line goes into the middle of [Data], so it has to be empty or end with a line
    // break, or it would run into the next key.
    CStorageRobot& robot = Play(true, true, "[Data]\nChainDistance = 100\n" + std::string(GetParam()) +
                                                "TimeRobotWait = 0.2\n");
    EXPECT_EQ(robot.GetRobotSpeed(), CStorageRobot::DefaultSpeed);
    const std::string line = "CStorageRobot::AfterLoadInit(). RobotSpeed";
    EXPECT_EQ(log.CountFragments(line), 1u);
    // Read once: a later call neither reads nor logs again.
    ASSERT_TRUE(rooms->AfterLoadInitRoom("Storage", 0, 0));
    EXPECT_EQ(log.CountFragments(line), 1u);
    Dial(2, 7, 6, 1);
    ClickOn("ENTER");
    ASSERT_TRUE(robot.IsMovingOut());
    // 650 pixels out and back at 30 a second, and the wait.
    for (int i = 0; i < 3000 && robot.IsBusy(); ++i)
        Step();
    EXPECT_FALSE(robot.IsBusy());
    EXPECT_TRUE(Shown("NECKLACE"));
}

// Missing, zero, negative and not a number: each has to end in the same default.
INSTANTIATE_TEST_SUITE_P(Speeds, StorageRobotSpeed,
                         ::testing::Values("", "RobotSpeed = 0\n", "RobotSpeed = -40\n", "RobotSpeed = fast\n"));

TEST_F(StorageRobotTest, ThePressOnADialNeedsNoFocusedItem)
{
    CStorageRobot& robot = Play(true, true);
    // Hidden digits are never focused under the mouse: the dials still turn.
    for (const char* dial : Dials)
        Item(dial).SetVisible(false);
    // The press is matched by its place, 20 right of and 15 below the corner of the first cell,
    // and turns that dial by one.
    ClickAt(100 + 20, 500 + 15);
    EXPECT_EQ(robot.GetDial(0)->GetValue(), 1);
    ClickAt(100 + 50 * 3 + 20, 500 + 15);
    ClickAt(100 + 50 * 3 + 20, 500 + 15);
    EXPECT_EQ(robot.GetDial(3)->GetValue(), 2);
    // The dial next to the pressed ones has not moved, so a press reaches its own cell only.
    EXPECT_EQ(robot.GetDial(1)->GetValue(), 0);
    // Without a task the dials are still.
    for (const char* flag : {"NEED_NECKLACE", "NEED_ROLL_UP", "NEED_REPAIR", "NEED_BOOK"})
        Item(flag).SetVisible(false);
    ClickAt(100 + 20, 500 + 15);
    EXPECT_EQ(robot.GetDial(0)->GetValue(), 1);
}

TEST_F(StorageRobotTest, ATripRidesToTheLimitWaitsAndBringsTheBox)
{
    CStorageRobot& robot = Play(true, true);
    ASSERT_TRUE(robot.IsRepaired());
    EXPECT_TRUE(Shown("NEED_NECKLACE"));
    EXPECT_TRUE(Shown("NEED_ROLL_UP"));
    Dial(2, 7, 6, 1); // the necklace's, tested first
    ClickOn("ENTER");
    EXPECT_TRUE(robot.IsMovingOut());
    EXPECT_TRUE(Shown("ENTER_2761"));
    float last = 0.f;
    // Keeps the offset from before the last step, so the two checks below can pin the turn to the
    // first frame at or past the limit. At 40 pixels a frame the robot stands at 150 + 640 = 790
    // and then at 150 + 680 = 830, on either side of 796.
    while (robot.IsMovingOut()) {
        last = robot.GetRobotOffset();
        Step();
    }
    EXPECT_LT(last + 150.f, 796.f);
    EXPECT_GE(robot.GetRobotOffset() + 150.f, 796.f);
    // The wait starts full: none of it is used up in the frame that reaches the limit.
    EXPECT_FLOAT_EQ(robot.GetWaitTimer(), 0.2f);
    ClickOn("ENTER"); // busy: nothing
    EXPECT_FALSE(robot.IsMovingOut());
    ASSERT_TRUE(Trip());
    // The robot becomes the one with the box only when it is home again.
    EXPECT_EQ(robot.GetRobotItem(), &Item("ROBOT_WITH_BOX"));
    EXPECT_TRUE(Shown("ROBOT_WITH_BOX"));
    EXPECT_TRUE(Shown("BOX"));
    EXPECT_TRUE(Shown("NECKLACE"));
    ClickOn("BOX");
    EXPECT_TRUE(Shown("BOX_OPENED"));

    // The necklace taken, the next trip rides out without its box.
    Item("NECKLACE").SetVisible(false);
    ClickOn("ENTER");
    // The change back happens at the departure, together with the box's disappearance, and not on
    // arrival.
    EXPECT_EQ(robot.GetRobotItem(), &Item("ROBOT_REPAIRED"));
    EXPECT_FALSE(Shown("ROBOT_WITH_BOX"));
    EXPECT_FALSE(Shown("BOX"));
    ASSERT_TRUE(Trip());

    // No task flag: ENTER does nothing.
    for (const char* flag : {"NEED_NECKLACE", "NEED_ROLL_UP", "NEED_REPAIR"})
        Item(flag).SetVisible(false);
    ClickOn("ENTER");
    EXPECT_FALSE(robot.IsBusy());
}

TEST_F(StorageRobotTest, TheBoxHoldsWhatTheTaskAndTheAddressGive)
{
    struct Row {
        const char* task;
        std::array<int, 4> address;
        const char* content; // "" for an empty box
    };
    // The necklace and the plan come only from their exact address; one digit off gives an empty
    // box. For the book task any address brings a book, and whether it is the right one is decided
    // on the click.
    const Row rows[] = {{"NEED_NECKLACE", {2, 7, 6, 1}, "NECKLACE"}, {"NEED_NECKLACE", {2, 7, 6, 2}, ""},
                        {"NEED_BOOK", {8, 7, 3, 4}, "BOOK"},         {"NEED_BOOK", {1, 1, 1, 1}, "BOOK"},
                        {"NEED_ROLL_UP", {8, 7, 2, 1}, "ROLL_UP"},   {"NEED_ROLL_UP", {8, 7, 3, 4}, ""}};
    CStorageRobot& robot = Play(true, true);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.task) + " " + row.content);
        // The contents are cleared along with the tasks, because a necklace or plan from the row
        // before would stop the next trip.
        for (const char* flag : {"NEED_NECKLACE", "NEED_BOOK", "NEED_ROLL_UP", "NECKLACE", "BOOK", "ROLL_UP"})
            Item(flag).SetVisible(false);
        Item(row.task).SetVisible(true);
        Dial(row.address[0], row.address[1], row.address[2], row.address[3]);
        ClickOn("ENTER");
        ASSERT_TRUE(Trip());
        // All three are checked in each row, so a second thing in the box would fail as well.
        for (const char* content : {"NECKLACE", "BOOK", "ROLL_UP"})
            EXPECT_EQ(Shown(content), std::string(content) == row.content) << content;
    }
    // The wrong book answers, the right one opens the history book.
    Item("NEED_ROLL_UP").SetVisible(false);
    Item("NEED_BOOK").SetVisible(true);
    // An address with a wrong book: the click gives a message and must not set the flag.
    Dial(1, 1, 1, 1);
    ClickOn("ENTER");
    Trip();
    ClickOn("BOOK");
    EXPECT_NE(Message(), u"");
    EXPECT_FALSE(Shown("BOOK_TAKEN"));
    CloseMessage();
    Dial(8, 7, 3, 4);
    ClickOn("ENTER");
    Trip();
    // The click itself reports the move to the zoom room, and the target names which one.
    EXPECT_EQ(ClickOn("BOOK"), CRoomBase::StateZoomRoom);
    EXPECT_EQ(robot.GetZoomRoomTarget(), "HistoryBook");
    EXPECT_TRUE(Shown("BOOK_TAKEN"));
}

// A necklace or plan left in the box keeps the robot home: it would ride off with it.
TEST_F(StorageRobotTest, AFindLeftInTheBoxComesOutBeforeTheNextTrip)
{
    CStorageRobot& robot = Play(true, true);
    for (const char* find : {"NECKLACE", "ROLL_UP"}) {
        SCOPED_TRACE(find);
        // Made visible by hand, which to the robot is the same as a find that came with a box and
        // was not taken.
        Item(find).SetVisible(true);
        ClickOn("ENTER");
        EXPECT_FALSE(robot.IsBusy());
        EXPECT_TRUE(Shown(find));
        EXPECT_EQ(Message(), u"Take it first.");
        CloseMessage();
        Item(find).SetVisible(false);
    }
    // The dials still stand at 0, so the trip is allowed by the empty box alone; the address plays
    // no part in whether the robot leaves.
    ClickOn("ENTER");
    EXPECT_TRUE(robot.IsBusy());
}

TEST_F(StorageRobotTest, LeavingHaltsATripAndEnteringResumesIt)
{
    CStorageRobot& robot = Play(true, true);
    Dial(2, 7, 6, 1);
    ClickOn("ENTER");
    Step();
    room->Leave();
    const float halted = robot.GetRobotOffset();
    // Updates the robot directly although its room has been left, to show that it holds the trip
    // itself and does not merely miss its updates.
    for (int i = 0; i < 10; ++i)
        robot.Update(FrameTime, false);
    EXPECT_EQ(robot.GetRobotOffset(), halted);
    Enter("Storage");
    Step();
    EXPECT_GT(robot.GetRobotOffset(), halted);
}

TEST_F(StorageRobotTest, TheMovingRobotIsSeenOnlyInsideItsArea)
{
    CStorageRobot& robot = Play(true, true);
    ASSERT_NE(robot.GetRobotSurface(), nullptr);
    Dial(2, 7, 6, 1);
    ClickOn("ENTER");
    // Goes in steps of 40 and stops at offset 480, the first with 480 + 40 above 500. The Step()
    // below makes it 520, so the robot spans 670 to 720, across the area's end and still short of
    // its turn.
    while (robot.GetRobotOffset() + 40.f <= 500.f)
        Step();
    // Black, so that a place where nothing is drawn cannot be taken for the red robot.
    graph->setClearColor(0xFF000000);
    Step();
    // The robot now spans x 150 + offset to 50 more, across the area's end at 700.
    const int now = 150 + int(robot.GetRobotOffset());
    // Checks the setup: unless the robot lies across the edge, the pixels below would say nothing
    // about the cut.
    ASSERT_LT(now, 700);
    ASSERT_GT(now + 50, 700);
    EXPECT_EQ(Pixel(now + 2, 220), 0xFF0000u);
    EXPECT_EQ(Pixel(699, 220), 0xFF0000u);
    // Without the cut at the area's end this pixel would be red, as the robot reaches to 720.
    EXPECT_NE(Pixel(701, 220), 0xFF0000u);
    EXPECT_NE(Pixel(172, 220), 0xFF0000u); // the robot's own place is empty during the trip
}

TEST_F(StorageRobotTest, SavedDuringTheReturnTripAndLoaded)
{
    CStorageRobot& robot = Play(true, true);
    Dial(8, 7, 2, 1);
    ClickOn("ENTER");
    // Passes the way out and the wait, so the save holds the last part of the trip with one step
    // of it done.
    while (!robot.IsMovingBack())
        Step();
    Step();
    const float offset = robot.GetRobotOffset();
    auto saved = SaveRoom();
    auto& again = dynamic_cast<CStorageRobot&>(LoadRoom(*saved));
    EXPECT_TRUE(again.IsRepaired());
    EXPECT_TRUE(again.IsMovingBack());
    EXPECT_EQ(again.GetRobotOffset(), offset);
    EXPECT_EQ(again.GetDial(3)->GetValue(), 1);
    EXPECT_EQ(again.GetDial(0)->GetValue(), 8);
    // On the way back the robot is still the one without a box. It is compared with the item found
    // in the loaded room, because the items belong to their room.
    EXPECT_EQ(again.GetRobotItem(), again.FindItem("ROBOT_REPAIRED"));
}

} // namespace
