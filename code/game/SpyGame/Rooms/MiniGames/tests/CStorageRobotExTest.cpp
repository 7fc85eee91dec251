// The extended storage robot in a written room of rectangles: the arm HAND
// at home (100, 100; its box 10, 60 below), the broken arm HAND_BAD on it,
// ENTER (800, 500), the open box (300, 400), four dials at x 100 + 100 i
// (text 40 wide at y 500, their arrows 30 left and 45 right of it). ITEMS:
// RING at 01020304, DIARY (locked: it needs a key) at 02000000, NOTE at
// 03000000; INSETS: NOTE shows NOTE_BIG; SOLVES: 01020304 RING_TASK, then
// 03000000 NOTE_TASK.
#include "game/SpyGame/Rooms/MiniGames/CStorageRobotEx.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "StorageRoomLayout.h"

#include "umbr/kernel/a_string.h"

using namespace roomtest;

namespace {

// In the unnamed namespace, so that another test file may have a different Rect of its own.
struct Rect {
    const char* item;
    int x, y, w, h;
    bool visible;
};

// Only the broken arm, ENTER and the two task items start visible. What a test later sees beyond
// them was shown by the robot, or by Repaired() in the case of HAND.
const Rect Rects[] = {{"HAND_BAD", 100, 100, 50, 50, true},    {"HAND", 100, 100, 50, 50, false},
                      {"BOX", 110, 160, 30, 30, false},        {"BOXOPEN", 300, 400, 60, 40, false},
                      {"BOXOPEN_FRONT", 300, 440, 60, 10, false}, {"ENTER", 800, 500, 60, 40, true},
                      {"CHAIN", 100, 200, 10, 10, false},      {"GEAR", 120, 200, 10, 10, false},
                      {"CLAW", 140, 200, 10, 10, false},       {"RUBBER", 160, 200, 10, 10, false},
                      {"RING", 310, 380, 20, 20, false},       {"DIARY", 340, 380, 20, 20, false},
                      {"NOTE", 370, 380, 20, 20, false},       {"NOTE_BIG", 500, 100, 100, 100, false},
                      {"RING_TASK", 0, 0, 1, 1, true},         {"NOTE_TASK", 0, 0, 1, 1, true}};
// In the order of the address, highest byte first: SECTION is the 01 of 01020304 and BIN the 04.
const char* const Dials[] = {"SECTION", "ROW", "SHELF", "BIN"};

class StorageRobotExTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    // The velocity is passed as a whole ini line, so a test can give an unusable one. It is
    // appended last, and therefore [SETUP] has to stay the last section of the file.
    CStorageRobotEx& Play(const std::string& velocity = "Velocity = 924\n")
    {
        WrittenRoom layout;
        layout.name = "Console";
        layout.data["room.ini"] = "[Room]\nClass = StorageRobotEx\nRoomSize = 1024 630\n";
        storagetest::RoomFiles files;
        // Only DIARY gets a needed item, and that is what makes it come out of its box locked.
        for (const Rect& r : Rects)
            files.Add(layout, r.item, r.x, r.y, r.w, r.h, r.visible, 0,
                      std::string(r.item) == "DIARY" ? "UsedItem = KEY\n" : "");
        for (int i = 0; i < 4; ++i) {
            files.AddText(Dials[i], 100 + 100 * i, 500);
            files.Add(layout, "#M_" + std::string(Dials[i]) + "_L", 70 + 100 * i, 500, 25, 30, true);
            files.Add(layout, "#M_" + std::string(Dials[i]) + "_R", 145 + 100 * i, 500, 25, 30, true);
        }
        // Writes out what was gathered, so every Add() has to come before it.
        files.WriteInto(layout);
        // The codes are read as hexadecimal without a prefix, and a leading zero may be missing:
        // 2000000 is 0x02000000. GHOST and GHOST_TASK name items the room does not have, and their
        // lines must be dropped.
        layout.investigation["room_ext.ini"] =
            "[ITEMS]\nRING = 01020304\nDIARY = 2000000\nNOTE = 03000000\nGHOST = 04000000\n"
            "[INSETS]\nNOTE = NOTE_BIG\nGHOST = NOTE_BIG\n"
            "[SOLVES]\n01020304 = RING_TASK\n03000000 = NOTE_TASK\n05000000 = GHOST_TASK\n"
            "[SETUP]\n" + velocity;
        layout.text["room.txt"] = "HAND_BAD = \"Broken.\"\nITEM_BAD = \"Locked.\"\n";
        layout.inventoryItems = "[CHAIN]\nObject = chain\n[GEAR]\nObject = gear\n";
        layout.inventoryLayouts = "@chain {X=10, Y=10, Width=20, Height=20}\n@gear {X=40, Y=10, Width=20, Height=20}\n";
        auto& console = PlayWritten<CStorageRobotEx>(layout);
        // A message left from the entry would be taken for the answer to a test's own click.
        CloseMessage();
        return console;
    }
    CStorageRobotEx& Console() { return dynamic_cast<CStorageRobotEx&>(*room); }
    bool Shown(const std::string& name) { return Item(name).IsVisible(); }
    void Repaired()
    {
        // The robot does not hear of the change itself; it finds the arm visible in the next frame
        // and becomes ready there.
        Item("HAND").SetVisible(true);
        Step();
    }
    // The dials set by their arrows from 0.
    void Dial(std::array<int, 4> digits)
    {
        // Clicks only the right arrow, so the digits are reached only from 0. A dial that already
        // stands elsewhere is turned on by that many steps.
        for (int i = 0; i < 4; ++i)
            for (int n = 0; n < digits[size_t(i)]; ++n)
                ClickOn("#M_" + std::string(Dials[i]) + "_R");
    }
    bool Trip()
    {
        // The limit of 2000 frames is 40 s. Even at the default velocity of 200 the arm needs
        // about 462 frames for the 924 pixels out and back. False means that the trip did not end.
        for (int i = 0; i < 2000 && Console().GetRobotState() == CStorageRobotEx::Travelling; ++i)
            Step();
        return Console().GetRobotState() == CStorageRobotEx::Ready;
    }
};

TEST_F(StorageRobotExTest, ReadsItsDataAndCodesFromHexadecimalText)
{
    CStorageRobotEx& console = Play();
    EXPECT_EQ(CStorageRobotEx::Code(1, 2, 3, 4), 0x01020304);
    EXPECT_EQ(console.GetBoxItems(), (std::map<int32_t, std::string>{
                                         {0x01020304, "RING"}, {0x02000000, "DIARY"}, {0x03000000, "NOTE"}}));
    EXPECT_EQ(console.GetInsets(), (std::map<std::string, std::string>{{"NOTE", "NOTE_BIG"}}));
    // Two of the three lines are left, in the order of the file; the robot works through them from
    // the front.
    ASSERT_EQ(console.GetSolves().size(), 2u);
    EXPECT_EQ(console.GetSolves().front().item, "RING_TASK");
    EXPECT_EQ(console.GetRobotState(), CStorageRobotEx::Broken);
    EXPECT_EQ(console.GetVelocity().x, 924.f);
}

TEST_F(StorageRobotExTest, TheDialsWrapBothWays)
{
    CStorageRobotEx& console = Play();
    ClickOn("#M_SECTION_L");
    EXPECT_EQ(console.GetDial(0).value, 9);
    EXPECT_EQ(Item("SECTION").GetText(), u"9");
    // Back from 9 to 0, which also leaves the dial where Dial() needs it.
    ClickOn("#M_SECTION_R");
    EXPECT_EQ(console.GetDial(0).value, 0);
    Dial({1, 2, 3, 4});
    EXPECT_EQ(console.DialCode(), 0x01020304);
}

TEST_F(StorageRobotExTest, PartsGoOnTheBrokenArmAndTheDataRepairsIt)
{
    CStorageRobotEx& console = Play();
    ClickOn("ENTER");
    EXPECT_NE(Message(), u"");
    CloseMessage();
    // The part is put straight on the cursor, so the test does not depend on picking it from the
    // inventory.
    room->SetItemOnCursor(rooms->GetItem("Inventory", "GEAR"), nullptr, nullptr, false);
    ClickOn("HAND_BAD");
    EXPECT_TRUE(Shown("GEAR"));
    EXPECT_EQ(room->GetItemOnCursor(), nullptr);
    // A part on the arm does not repair it. The robot goes by HAND alone, which the game's data
    // shows when the work is done.
    EXPECT_EQ(console.GetRobotState(), CStorageRobotEx::Broken);
    Repaired();
    EXPECT_EQ(console.GetRobotState(), CStorageRobotEx::Ready);
    EXPECT_EQ(room->GetRoomFlags()[2], 1); // the first task's box not yet open
}

TEST_F(StorageRobotExTest, ATripTakesTheArmToTheEdgeAndBackWithTheBox)
{
    CStorageRobotEx& console = Play();
    Repaired();
    Dial({1, 2, 3, 4});
    ClickOn("ENTER");
    EXPECT_EQ(console.GetRobotState(), CStorageRobotEx::Travelling);
    EXPECT_FALSE(room->GetBackItem() && room->GetBackItem()->IsVisible());
    // (1024 - 100) / 924 = 1 s each way: 50 frames out, 50 back.
    int frames = 0;
    // The sign of the velocity tells the direction: it is positive on the way out and turns at the
    // edge. At 924 a second the arm moves 18.48 pixels a frame, and 50 frames make the 924 to x =
    // 1024.
    while (console.GetVelocity().x > 0.f && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 50);
    EXPECT_TRUE(Shown("BOX"));
    ASSERT_TRUE(Trip());
    // Compared exactly: at the end the arm is put on its home place, whatever the last step would
    // have made of it, and the box with it.
    EXPECT_EQ(Item("HAND").GetPosition().x, 100.f);
    EXPECT_EQ(Item("BOX").GetPosition().x, 110.f);

    // The same address again: only the key sound.
    ClickOn("ENTER");
    EXPECT_EQ(console.GetRobotState(), CStorageRobotEx::Ready);

    // Opened: the ring comes out unlocked and the first task is done.
    ClickOn("BOX");
    EXPECT_TRUE(Shown("BOXOPEN"));
    EXPECT_TRUE(Shown("BOXOPEN_FRONT"));
    EXPECT_TRUE(Shown("RING"));
    EXPECT_EQ(console.GetTakenItem(), &Item("RING"));
    // The solved task leaves the front of the list, so the next one moves up.
    EXPECT_EQ(console.GetSolves().front().item, "NOTE_TASK");
    EXPECT_EQ(console.GetBoxItems().count(0x01020304), 0u);
    EXPECT_EQ(room->GetRoomFlags()[2], 0);
    // An unlocked item out: ENTER sends nothing.
    ClickOn("#M_BIN_R");
    ClickOn("ENTER");
    EXPECT_EQ(console.GetRobotState(), CStorageRobotEx::Ready);
}

TEST_F(StorageRobotExTest, ALockedItemStaysAndALaterAddressClearsTheTable)
{
    CStorageRobotEx& console = Play();
    Repaired();
    Dial({2, 0, 0, 0});
    ClickOn("ENTER");
    ASSERT_TRUE(Trip());
    ClickOn("BOX");
    EXPECT_TRUE(Shown("DIARY"));
    EXPECT_TRUE(Item("DIARY").IsLocked());
    EXPECT_NE(Message(), u"");
    CloseMessage();
    // The address keeps its item as long as that is locked, so the player can send for the same
    // box again later. The ring's entry, in contrast, went away on opening.
    EXPECT_EQ(console.GetBoxItems().count(0x02000000), 1u);
    // A locked item out: a new address takes the open box away first.
    ClickOn("#M_SECTION_R");
    ClickOn("ENTER");
    EXPECT_EQ(console.GetRobotState(), CStorageRobotEx::Travelling);
    EXPECT_FALSE(Shown("DIARY"));
    EXPECT_FALSE(Shown("BOXOPEN"));
    EXPECT_TRUE(Shown("BOX"));
    EXPECT_EQ(console.GetTakenItem(), nullptr);
    ASSERT_TRUE(Trip());
    // The note's box: its inset opens once.
    ClickOn("BOX");
    EXPECT_TRUE(Shown("NOTE"));
    ClickOn("NOTE");
    EXPECT_TRUE(Shown("NOTE_BIG"));
    // The entry is erased when the inset opens, and that is why it opens only once.
    EXPECT_TRUE(console.GetInsets().empty());
    // The second task's box opened early: it stays a task, no longer done by a box.
    EXPECT_EQ(console.GetSolves().size(), 2u);
}

TEST_F(StorageRobotExTest, TheSolveButtonFetchesTheFirstTasksBoxOrLeavesItToTheBase)
{
    CStorageRobotEx& console = Play();
    console.Cheat(); // broken: no offer, the base's
    EXPECT_EQ(console.GetSolves().size(), 2u);
    Repaired();
    // No item is listed at this address, so the ring that appears later can only come from the
    // solve button.
    Dial({5, 0, 0, 0});
    ClickOn("ENTER");
    Step();
    // Pressed in the middle of a trip: the trip is dropped, the arm put home and the first task's
    // box opened as if it had been fetched.
    console.Cheat();
    EXPECT_EQ(console.GetRobotState(), CStorageRobotEx::Ready);
    EXPECT_EQ(Item("HAND").GetPosition().x, 100.f);
    EXPECT_EQ(console.GetCurrentCode(), 0x01020304);
    EXPECT_TRUE(Shown("RING"));
    EXPECT_TRUE(Shown("BOXOPEN_FRONT"));
    // The dials are turned to the fetched address too, in value and in text, so they agree with
    // the box on the table.
    EXPECT_EQ(console.DialCode(), 0x01020304);
    EXPECT_EQ(Item("BIN").GetText(), u"4");
    ASSERT_EQ(console.GetSolves().size(), 1u);
    EXPECT_EQ(room->GetRoomFlags()[2], 0);
    // The flag clear: the tasks stay.
    console.Cheat();
    EXPECT_EQ(console.GetSolves().size(), 1u);
}

TEST_F(StorageRobotExTest, AVelocityOfZeroTakesTheDefaultAndTheArmComesHome)
{
    CStorageRobotEx& console = Play("Velocity = 0\n");
    EXPECT_EQ(console.GetVelocity().x, 200.f);
    EXPECT_TRUE(log.HasFragment("is not above 0")) << log.Text();
    Repaired();
    // Address 00000001 holds no item. The arm still goes and brings a box.
    ClickOn("#M_BIN_R");
    ClickOn("ENTER");
    EXPECT_TRUE(Trip());
    EXPECT_TRUE(Shown("BOX"));
}

TEST_F(StorageRobotExTest, ANegativeVelocityTakesTheDefault)
{
    // Below zero is treated like zero. Taken as it stands, it would start the arm away from the
    // edge it has to reach.
    EXPECT_EQ(Play("Velocity = -5\n").GetVelocity().x, 200.f);
}

TEST_F(StorageRobotExTest, SavedAndLoadedByteForByte)
{
    CStorageRobotEx& console = Play();
    Repaired();
    Dial({3, 0, 0, 0});
    ClickOn("ENTER");
    // Ten frames at 18.48 pixels leave the arm well short of the edge, so the save falls into the
    // outward way.
    for (int i = 0; i < 10; ++i)
        Step();
    // Read before the load, as the room is replaced by it.
    const float hand = console.GetHandPosition().x;
    auto saved = SaveRoom();
    auto& again = dynamic_cast<CStorageRobotEx&>(LoadRoom(*saved));
    EXPECT_EQ(again.GetRobotState(), CStorageRobotEx::Travelling);
    EXPECT_EQ(again.GetHandPosition().x, hand);
    EXPECT_EQ(again.GetCurrentCode(), 0x03000000);
    EXPECT_EQ(again.GetDial(0).value, 3);
    EXPECT_EQ(again.GetSolves().size(), 2u);
    auto resaved = SaveRoom();
    // Byte for byte the same, so position, direction, address and tasks all pass through a load
    // unchanged.
    EXPECT_EQ(resaved->GetData(), saved->GetData());
    EXPECT_EQ(room->GetRoomFlags()[2], 1); // the solve button after the load
}

} // namespace
