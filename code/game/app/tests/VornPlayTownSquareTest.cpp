// The town in the real game. The cemetery first: the Hall's rubbing tools
// picked, the cemetery's first grave opens the Graves close-up on that grave,
// where the paper is laid on, taped and rubbed until the symbol shows. Then
// the town square: the Hall's door opens it, the table is carried to its
// place, the hose picked and used on the spigot, then the bag of leaves taken
// up and the game saved while it rides the cursor (the window closed: a
// carried scene object keeps the in-game menu away). Continued, the bag stands
// at rest and the restore list shows the ticked task; the bag is taken up
// again and a click on each bare spot strews its leaves. From the square back
// to the Hall: in the mechanic's shop the stick is picked and carried to the
// dog, which sits, is thrown the stick and leaves, and the pliers are taken;
// the dumpster's three cup pieces are picked from its search; in the general
// store, after its shelf, the way out waits for the newspaper, which is read.
// Last, the fourth chapter's square: Tobin stands at the tree with his saw;
// the case's evidence is not in yet, so a click on him only has him go on
// sawing: the square stays lit, no FINAL_DLG and no talk.
#include "game/app/testing/VornRun.h"

namespace {

using namespace testkit::game;

// Hall: the rubbing tools (570, 485), (557, 517), (585, 530); the cemetery's
// door (740, 200), the town square's (740, 130). Cemetery: the first grave
// (350, 320), the door back to the Hall (985, 45). The Graves close-up sits at
// (312, 135), its close button at (730, 118): its paper at (368, 207), the
// carving from (352, 195). The strip's slots at x 330, 422, 514 hold the
// paper, the tape and the pencil, 606 the hose. Square targets (see the head
// of tools/rooms/locations/TownSquare.cpp): the table (310, 425) and its place
// (450, 360), the hose coil (895, 260), the spigot (835, 395), the bag (355, 550).
const std::string CemeteryWalk = R"(
click 570 485              # the rice paper
wait_frames 40
click 557 517              # the tape
wait_frames 40
click 585 530              # the pencil
wait_frames 40
click 740 200              # the cemetery's door
wait_room HillcrestCemetery
wait_play 5
wait_frames 10
screenshot                 # 0: the cemetery
click 350 320              # the first grave
wait_room Graves
wait_play 5
wait_frames 20
click 430 650              # the message box closes
wait_frames 10
move 512 754
wait_frames 30
click 330 716              # the paper
click 368 207              # laid on the stone
wait_frames 10
move 512 754
wait_frames 30
click 422 716              # the tape
click 368 207
wait_frames 10
move 512 754
wait_frames 30
click 514 716              # the pencil
drag 350 193 370 193
click 430 650              # its word closes
)" + [] {
    std::string rows;
    for (int y = 193; y <= 213; y += 2)
        rows += "drag 350 " + std::to_string(y) + " 370 " + std::to_string(y) + "\n";
    return rows;
}() + R"(
wait_frames 20
screenshot                 # 1: the rubbed symbol
click 730 118              # the close button: back to the cemetery
wait_room HillcrestCemetery
wait_play 5
click 985 45               # the door to the Hall
wait_room Hall
wait_play 5
)";

const std::string SquareWalk = std::string(IntoTheHall) + CemeteryWalk + R"(
screenshot                 # 2: the Hall with the town's doors
click 740 130              # the square's door
wait_room TownSquare
wait_play 5
wait_frames 20
screenshot                 # 3: the square on entry, its restore list
click 310 425              # the table
wait_frames 10
click 450 360              # on its place
wait_frames 30
click 895 260              # the hose coil
wait_frames 90
move 512 754               # the inventory strip opens
wait_frames 40
click 606 716              # the hose, after the three rubbing tools
wait_frames 10
click 835 395              # on the spigot
wait_frames 20
click 355 550              # the bag rides the cursor
wait_frames 10
move 600 200
wait_frames 10
screenshot                 # 4: the bag on the cursor
close                      # saved as the window closes
)";

// Hall doors: the dumpster (740, 260), the shop (740, 305), the store (740,
// 350), the fourth chapter's square (980, 410). Shop (see the head of
// tools/rooms/locations/MechanicsShop.cpp): the stick (145, 532), the sitting
// dog (500, 360), the pliers (480, 480). Dumpster: the pieces (175, 170), (525,
// 180), (875, 160). Store: the shelf (140, 300), the newspaper (605, 455), the
// insets (512, 265). Every room's way back to the Hall at (985, 45). The fourth
// chapter's square (tools/rooms/locations/TownSquareInv4.cpp): Tobin (610, 265)
// starts its sequence only once the case's evidence is in.
const char* ContinueInTheSquare = R"(
wait_state 7
wait_frames 20
click 512 216              # Play: continue
wait_room TownSquare
wait_play 5
move 600 200
wait_frames 20
screenshot                 # 5: the square continued
click 355 550              # the bag taken up again
wait_frames 10
click 680 140              # a handful on each bare spot under the wire
wait_frames 5
click 750 140
wait_frames 5
click 820 140
wait_frames 5
click 910 140
wait_frames 20
screenshot                 # 6: the leaves strewn, the bag back
click 430 650              # the message box closes
wait_frames 10
click 985 45
wait_room Hall
wait_play 5
click 740 305              # the shop's door
wait_room MechanicsShop
wait_play 5
wait_frames 10
click 145 532              # the stick
wait_frames 60
move 512 754
wait_frames 40
click 606 716              # the stick, after the three rubbing tools
move 300 200
wait_frames 30
screenshot                 # 7: the dog sits at the stick
click 500 360              # thrown at the dog
wait_frames 60
click 480 480              # the pliers
wait_frames 60
screenshot                 # 8: the dog gone, the pliers taken
click 985 45
wait_room Hall
wait_play 5
click 740 260              # the dumpster's door
wait_room Dumpster
wait_play 5
wait_frames 10
screenshot                 # 9: the dumpster's pieces and its search
click 175 170
wait_frames 60
click 525 180
wait_frames 60
click 875 160
wait_frames 60
screenshot                 # 10: the pieces picked
click 985 45
wait_room Hall
wait_play 5
click 740 350              # the store's door
wait_room GeneralStore
wait_play 5
wait_frames 10
click 140 300              # the shelf's scene
wait_room GeneralStoreHO
wait_play 5
click 100 300              # beside the close-up: back
wait_room GeneralStore
wait_play 5
wait_frames 10
click 985 45               # held: the newspaper first
wait_frames 20
screenshot                 # 11: the store still open
click 430 650              # the message box closes
wait_frames 10
click 605 455              # the newspaper
wait_frames 20
screenshot                 # 12: its inset
click 512 265              # closed: back on the counter, Mira says
wait_frames 60
click 430 650              # the message box closes
wait_frames 10
click 140 300              # the shelf's close-up
wait_room GeneralStoreHO
wait_play 5
click 100 300              # beside the close-up: back
wait_room GeneralStore
wait_play 5
wait_frames 20
screenshot                 # 13: back in the store, no close-up opened by itself
click 480 150              # the photo: its close-up opens
wait_frames 20
screenshot                 # 14: the photo's close-up
click 512 265              # closed
wait_frames 60
click 985 45
wait_room Hall
wait_play 5
click 980 410              # the fourth chapter's square: Tobin is busy sawing
wait_room TownSquareInv4
wait_play 5
screenshot                 # 15: Tobin at the tree
click 610 265              # Tobin: the evidence is not in, he goes on sawing
wait_frames 80
screenshot                 # 16: the square lit, his word up
close
)";

// The square's places as a new player tries them: the kite freed says it flew
// off; the CAFE sign dropped on the stick left up goes back and says the
// table comes first; the hose on the spigot ends the spigot's line; the
// hammer opens the crate, whose apples lie below its OPEN label; the apples
// float in the barrel's water, its close-up takes one by clicks and back in
// the square the list has the apple struck. Square targets (tools/rooms/
// locations/TownSquare.cpp): the kite (585, 65), its stick (580, 80), the
// CAFE sign (230, 355), the barrel's sign (970, 485) and the barrel (760,
// 410), the spigot (835, 395) and the hose on it (825, 435), the hammer (585,
// 512), the crate (885, 330) and its apples (885, 348). The hose flies to the
// strip's first slot (330, 716), used up before the hammer comes; the hammer
// is kept there, the apples fly to the second slot (422, 716). The barrel's
// close-up lies at (212, 105); its apples at (312, 325), (407, 325), (502, 325).
const std::string ApplePath = std::string(IntoTheHall) + R"(
click 740 130              # the square's door
wait_room TownSquare
wait_play 5
wait_frames 20
click 430 650              # its word closes
wait_frames 10
click 585 65               # the kite
wait_frames 20
screenshot                 # 0: the kite gone, its line up
click 230 355              # the CAFE sign rides the cursor
wait_frames 10
click 580 80               # dropped on the stick
wait_frames 20
screenshot                 # 1: the sign back, its line up
click 970 485              # the barrel's sign
wait_frames 10
click 760 410              # hung on the barrel
wait_frames 10
click 835 395              # the spigot: its line
wait_frames 10
click 895 260              # the hose coil
wait_frames 90
move 512 754
wait_frames 40
click 330 716              # the hose
wait_frames 10
click 835 395              # on the spigot
wait_frames 20
screenshot                 # 2: the hose's line, the spigot's gone
click 825 435              # the hose's end
wait_frames 10
click 760 410              # into the barrel
wait_frames 20
click 585 512              # the hammer
wait_frames 90
move 512 754
wait_frames 40
click 330 716
wait_frames 10
click 885 330              # on the crate
wait_frames 20
move 600 200
wait_frames 10
screenshot                 # 3: the crate open, its apples below the label
click 885 348              # the apples
wait_frames 90
move 512 754
wait_frames 40
click 422 716              # the apples, beside the kept hammer
wait_frames 10
click 760 410              # into the water: they float
wait_frames 20
click 760 410              # the barrel's close-up
wait_room Barrel
wait_play 5
wait_frames 20
click 312 325
wait_frames 20
click 407 325
wait_frames 20
click 502 325
wait_frames 30
screenshot                 # 4: the apple caught, its line up
click 100 300              # beside the close-up: back
wait_room TownSquare
wait_play 5
wait_frames 30
screenshot                 # 5: the square, the apple struck on its list
close
)";

class VornPlayTownSquare : public VornGame {};

TEST_F(VornPlayTownSquare, ANewPlayersTriesAreAnsweredAndTheAppleIsStruck)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("apple", ApplePath), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    for (const char* bad : {"timed out", "Not find class", "Cannot find item"})
        EXPECT_FALSE(HasFragment(log, bad)) << bad << "\n" << ReadText(userFolder / "umbr.log");
    const Shot kite = Screenshot(0), sign = Screenshot(1), hose = Screenshot(2), crate = Screenshot(3),
               caught = Screenshot(4), struck = Screenshot(5);
    constexpr uint32_t Line = 0xEEE2C2; // the message balloon
    ExpectPixel(kite, 590, 50, 0x8AB0D0, "the kite gone: sky");
    ExpectPixel(sign, 230, 340, 0xD8B040, "the CAFE sign back at its place");
    ExpectPixel(hose, 825, 435, 0x3A8A3A, "the hose on the spigot");
    for (const Shot* line : {&kite, &sign, &hose, &caught})
        ExpectPixel(*line, 500, 610, Line, "a line up");
    ExpectPixel(crate, 885, 348, 0xC02020, "the crate's apples");
    EXPECT_TRUE(crate.Has(852, 323, 66, 14, 0xF8F8F8, 8)) << "the crate's OPEN label";
    EXPECT_FALSE(crate.Has(852, 321, 66, 17, 0xC02020, 16)) << "the apples over the crate's label";
    ExpectPixel(caught, 596, 459, 0x2A7A3A, "the barrel: APPLES OUT");
    ExpectPixel(struck, 150, 540, 0x2040C0, "restore list: the apple struck");
    ExpectPixel(struck, 150, 390, 0x2040C0, "restore list: the barrel's sign struck");
}

TEST_F(VornPlayTownSquare, TheSquareIsSetToRightsAndASaveWhileCarryingPutsTheBagBack)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("square", SquareWalk), 0) << ReadText(userFolder / "umbr.log");
    std::vector<std::string> log = Log();
    for (const char* bad : {"Not find class", "lock failed", "Error saving game", "timed out"})
        EXPECT_FALSE(HasFragment(log, bad)) << bad << "\n" << ReadText(userFolder / "umbr.log");
    const Shot cemetery = Screenshot(0), rubbed = Screenshot(1), hall = Screenshot(2), entry = Screenshot(3),
               riding = Screenshot(4);
    ExpectPixel(cemetery, 300, 320, 0x8A8A90, "cemetery: the first grave");
    ExpectPixel(rubbed, 360, 203, 0x202020, "Graves: the rubbed cross of the first grave");
    ExpectPixel(rubbed, 340, 185, 0xF4F0E4, "Graves: the rubbing's paper");
    ExpectPixel(hall, 740, 105, 0x5A7A4A, "Hall: the square's door");
    ExpectPixel(entry, 310, 400, 0x8A5A2A, "square: the table at its first place");
    ExpectPixel(riding, 355, 570, 0xA89880, "square: the ground where the bag stood");
    ExpectPixel(riding, 585, 222, 0x303030, "square: the opened bag held by its middle");
    ExpectPixel(riding, 825, 435, 0x3A8A3A, "square: the hose on the spigot");
    ExpectPixel(riding, 150, 340, 0x2040C0, "restore list: the table's task struck");

    ASSERT_EQ(Play("continue", ContinueInTheSquare), 0) << ReadText(userFolder / "umbr.log");
    log = Log();
    for (const char* bad : {"Not find class", "Failed load the save-file", "Serialization error"})
        EXPECT_FALSE(HasFragment(log, bad)) << bad << "\n" << ReadText(userFolder / "umbr.log");
    const Shot continued = Screenshot(5); // numbered after the first run's five
    ExpectPixel(continued, 355, 570, 0x202020, "square: the bag at rest again");
    ExpectPixel(continued, 480, 345, 0x8A5A2A, "square: the table on its place");
    ExpectPixel(continued, 825, 435, 0x3A8A3A, "square: the hose on the spigot");
    ExpectPixel(continued, 150, 340, 0x2040C0, "restore list: the table's task still struck");
    ExpectPixel(continued, 185, 365, 0x3F474F, "restore list: the banner's task open");
    const Shot strewn = Screenshot(6);
    ExpectPixel(strewn, 655, 125, 0xB06A20, "square: leaves on the first bare spot");
    ExpectPixel(strewn, 885, 125, 0xB06A20, "square: leaves on the last bare spot");
    ExpectPixel(strewn, 355, 570, 0x202020, "square: the bag back at rest");

    for (const char* bad : {"Dumpster initialization error", "CMechanicsShop::AfterLoadInit"})
        EXPECT_FALSE(HasFragment(log, bad)) << bad;
    const Shot sitting = Screenshot(7), gone = Screenshot(8), dumpster = Screenshot(9), picked = Screenshot(10),
               held = Screenshot(11), newspaper = Screenshot(12);
    ExpectPixel(sitting, 440, 410, 0xAA7A4A, "shop: the dog sits at the stick");
    ExpectPixel(gone, 440, 410, 0x40403A, "shop: the dog gone");
    ExpectPixel(gone, 445, 465, 0x40403A, "shop: the pliers taken");
    ExpectPixel(dumpster, 165, 165, 0xF0F0E8, "dumpster: the first piece");
    ExpectPixel(picked, 165, 165, 0x4A5A4A, "dumpster: the first piece picked");
    ExpectPixel(picked, 865, 155, 0x4A5A4A, "dumpster: the last piece picked");
    ExpectPixel(held, 570, 440, 0xE8E8E0, "store: the newspaper still on the counter");
    ExpectPixel(newspaper, 330, 130, 0xF0F0E8, "store: the newspaper's inset");

    EXPECT_FALSE(HasFragment(log, "Cannot find image: Mira")) << "the final dialog's portrait";
    const Shot backInStore = Screenshot(13), photo = Screenshot(14);
    ExpectPixel(backInStore, 330, 130, 0x8A7A5A, "store: no close-up opened by itself");
    ExpectPixel(photo, 330, 130, 0xC8B898, "store: the photo's close-up, on its click");
    const Shot tobin = Screenshot(15), early = Screenshot(16);
    ExpectPixel(tobin, 610, 250, 0x8A3A2A, "square 4: Tobin's jacket, at the tree");
    ExpectPixel(tobin, 665, 245, 0xB0B4B8, "square 4: his saw's blade at the trunk");
    ExpectPixel(early, 100, 100, 0x8AA0B8, "square 4: the sky, no dark sequence before the evidence");
    ExpectPixel(early, 674, 175, 0x2A6A2A, "square 4: the tree");
    EXPECT_FALSE(early.Has(320, 50, 20, 20, 0x2A2A4A, 8)) << "square 4: no FINAL_DLG";
    ExpectPixel(early, 500, 610, 0xEEE2C2, "square 4: Tobin's word that he goes on sawing");
}

} // namespace
