// Both dark mines over one written room of rectangles (room pixels):
//   EXIT1 100,300  EXIT2 200,300  EXIT3 300,300  EXIT5 500,300 (60 x 60)
//   BACK 10,10  BOOTS_1 600,100  BOARD 600,200  ROPE_WAY 700,200 (40 x 40)
//   ELECTRIC_SAW 800,100  EXIT_TO_CAMP 900,300 (to "_BACK")
// over a blue background; the darkness is black, the light a 40 x 40 frame
// and the mask a full 40 x 40 square, so the middle of the light shows the
// room. Caves: 1 -EXIT1-> 5, 1 -EXIT2-> 3; 5 -EXIT1-> 1, -EXIT2-> 3,
// -EXIT3-> 11 (the puddle); 11 -EXIT1-> 5, -EXIT5-> 17 (the hole);
// 17 -EXIT1-> 1; the saw lies in caves 2, 3 and 9; the first maze's target is 3.
#include "game/SpyGame/Rooms/MiniGames/CMineMaze.h"
#include "game/SpyGame/Rooms/MiniGames/CMineMaze5Inv.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/kernel/aSerializeChild.h"

#include "ImageGen.h"

using namespace roomtest;

namespace {

// The alpha byte is part of the picture's colour only. Pixel reports the screen without it, so the
// checks compare with 0x4080C0.
constexpr uint32_t Blue = 0xFF4080C0;

// One item of the written room: its name, its rectangle in room pixels and whether it starts
// visible. Room turns each entry into an items section and a layout line.
struct Box {
    const char* item;
    int x, y, w, h;
    bool visible;
};
// HOOKS_IN covers y 250 to 290 and LADDER_IN y 370 to 410, so neither overlaps EXIT5 at y 300 to
// 360. A press on the hole therefore still reaches EXIT5 once both are in place; keep that gap
// when moving boxes.
const Box Boxes[] = {
    {"EXIT1", 100, 300, 60, 60, true},   {"EXIT2", 200, 300, 60, 60, true},    {"EXIT3", 300, 300, 60, 60, true},
    {"EXIT5", 500, 300, 60, 60, true},   {"BACK", 10, 10, 40, 40, true},       {"BOOTS_1", 600, 100, 40, 40, true},
    {"BOARD", 600, 200, 40, 40, true},   {"ROPE_WAY", 700, 200, 40, 40, false}, {"PUZZLEWON", 0, 600, 10, 10, false},
    {"HAVED_FLASH", 20, 600, 10, 10, false}, {"HOOKS_IN", 500, 250, 60, 40, false},
    {"LADDER_IN", 500, 370, 60, 40, false}, {"#M_MINEMAZE", 40, 600, 10, 10, false},
};

std::string Lower(std::string name)
{
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char may hold.
    for (char& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

std::string Png(const imagegen::Picture& picture)
{
    const std::vector<uint8_t> png = imagegen::EncodePng(picture);
    return std::string(png.begin(), png.end());
}

// The fixture plays either maze class over the same written room, so the tests differ only in the
// class, the items held and the presses. The helpers act on the room that Open has started, so
// Open comes first in each test.
class MineMazeTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }

    // Builds the complete room in memory: settings, items, layouts, texts and pictures. Only the
    // Class line depends on the argument.
    static WrittenRoom Room(const std::string& roomClass)
    {
        WrittenRoom maze;
        maze.name = "Maze";
        // A link reads as target cave, underscore, exit number: "cave5 = 1_1, 3_2, 11_3" sends
        // EXIT1 to cave 1, EXIT2 to cave 3 and EXIT3 to cave 11. Links go one way, so a way back
        // needs its own entry. Cave 2 has items but no link leads to it, and tests reach it
        // through SetCurrentCave.
        maze.data["room.ini"] = "[Room]\nClass = " + roomClass + "\nRoomSize = 1024 630\n"
                                "[PuzzleData]\ncavesCount = 17\ntargetCave = 3\nhiderAlpha = 255\n"
                                "[CaveLinks]\ncave1 = 5_1, 3_2\ncave5 = 1_1, 3_2, 11_3\ncave11 = 5_1, 17_5\n"
                                "cave17 = 1_1\n"
                                "[CaveItems]\ncave1 = BOOTS_1\ncave2 = ELECTRIC_SAW\ncave3 = ELECTRIC_SAW\n"
                                "cave5 = ROPE_WAY, BOARD\ncave9 = ELECTRIC_SAW\ncave11 = HOOKS_IN, LADDER_IN\n"
                                "cave17 = EXIT_TO_CAMP\n";
        std::string items = "[BACKGROUND]\nObject = background\n";
        std::string layouts = "background {X=0, Y=0}\n";
        for (const Box& b : Boxes) {
            // The leading # belongs to the item's name only. The object gets a plain name, which
            // must be the same in the items section and in the layout line.
            const std::string object = Lower(b.item[0] == '#' ? "m_minemaze" : b.item);
            items += "[" + std::string(b.item) + "]\nObject = " + object + "\n" + (b.visible ? "" : "Visible = 0\n");
            layouts += "@" + object + " {X=" + std::to_string(b.x) + ", Y=" + std::to_string(b.y) +
                       ", Width=" + std::to_string(b.w) + ", Height=" + std::to_string(b.h) + "}\n";
        }
        items += "[ELECTRIC_SAW]\nObject = electric_saw\nIsQuestItem = Inventory\nItem = ELECTRIC_SAW\n"
                 "[EXIT_TO_CAMP]\nClass = ZoomRoom\nObject = exit_to_camp\nUseRoom = _BACK\n"
                 "[HIDER]\nObject = hider\nVisible = 0\n[FLASH]\nObject = flash\nVisible = 0\n"
                 "[FLASH_MASK]\nObject = flash_mask\nVisible = 0\n";
        // Entries with @ give their own width and height and need no picture. Those without it
        // carry only a position and take their size from the picture of the same name in Images.
        layouts += "@electric_saw {X=800, Y=100, Width=40, Height=40}\n"
                   "@exit_to_camp {X=900, Y=300, Width=60, Height=60}\n"
                   "hider {X=0, Y=0}\nflash {X=0, Y=0}\nflash_mask {X=0, Y=0}\n";
        // The light is transparent except for a yellow strip 40 pixels wide and 2 high along its
        // top edge. Only rows 0 and 1 can therefore show yellow on screen.
        imagegen::Picture light = imagegen::Blank(40, 40, 0x00000000);
        imagegen::FillRect(light, 0, 0, 40, 2, 0xFFFFFF00);
        maze.data["Images/background.png"] = Png(imagegen::Blank(1024, 630, Blue));
        maze.data["Images/hider.png"] = Png(imagegen::Blank(1024, 630, 0xFF000000));
        maze.data["Images/flash.png"] = Png(light);
        maze.data["Images/flash_mask.png"] = Png(imagegen::Blank(40, 40, 0xFF000000));
        maze.data["Images/_images.list"] =
            "background.png 8888 8888\nhider.png 8888 8888\nflash.png 8888 8888\nflash_mask.png 8888 8888\n";
        maze.investigation["items_ext.ini"] = items;
        maze.investigation["Mira.ai"] = "[ROOM]\nBackItem = BACK\n[ELECTRIC_SAW]\nUseTo = Maze:BOARD\n"
                                        "[EXIT_TO_CAMP]\nUseTo = ONESELF\n";
        maze.text["layouts.list"] = layouts;
        // Each key has a different text, so comparing the message on screen also proves which key
        // the maze chose. Keep new texts distinct too.
        maze.text["room.txt"] =
            "JumpPuddle = \"Too wide to jump\"\nWorkBoot = \"A work boot\"\nBoard = \"A loose board\"\n"
            "BoardRope = \"The rope holds\"\nGoHere = \"Over the rope\"\nNoFlash = \"Too dark\"\n"
            "MSG_TAKE_FLASH = \"Light first\"\nMSG_LADDER_BEFORE_HOOKS = \"Hooks first\"\n"
            "MSG_HAVE_ROLL_UP = \"Something to hang\"\nMSG_NO_ROLL_UP = \"How deep?\"\n"
            "MSG_HOOKS_IN = \"Now the ladder\"\nMSG_LADDER_IN = \"Climb down\"\n"
            "HINT_USE_FLASH = \"h flash\"\nHINT_GO_HOLE_HAVE_ROLLUP = \"h go have\"\n"
            "HINT_GO_HOLE_NO_ROLLUP = \"h go no\"\nHINT_NO_HOOKS = \"h hooks\"\nHINT_NO_LADDER = \"h ladder\"\n"
            "HINT_CLICK_LADDER = \"h click ladder\"\nHINT_CLICK_HOLE_HAVE_ROLLUP = \"h hole have\"\n"
            "HINT_CLICK_HOLE_NO_ROLLUP = \"h hole no\"\nRopeWhere = \"Tie it to the board\"\n"
            "HINT_FLASH = \"h light\"\nHINT_ROPE = \"h rope\"\nHINT_SAW = \"h saw\"\n";
        // ELECTRIC_SAW is described here as well as in the room, because picking it moves it from
        // the room into the inventory.
        for (const char* name : {"FLASH_INV", "ROPE", "ELECTRIC_SAW", "ROLL_UP", "HOOKS", "LADDER"}) {
            maze.inventoryItems += "[" + std::string(name) + "]\nObject = " + Lower(name) + "\nIsQuestItem = Inventory\n";
            maze.inventoryLayouts += "@" + Lower(name) + " {X=0, Y=0, Width=40, Height=40}\n";
        }
        return maze;
    }
    // The class written to room.ini comes from the template argument, which keeps it in agreement
    // with the type PlayWritten returns. Held items are put in after PlayWritten has returned, so
    // a test that needs ROLL_UP to be known must call ReEnter afterwards.
    template <class Maze>
    Maze& Open(const std::vector<std::string>& held = {"FLASH_INV"})
    {
        Maze& maze = PlayWritten<Maze>(Room(Maze::GetClassStaticName()));
        for (const std::string& name : held)
            Inventory().PutItem(name);
        Step();
        return maze;
    }
    // The flashlight used on the room.
    void LightUp()
    {
        // Needs FLASH_INV in the inventory. The point (900, 500) lies outside every item rectangle
        // of the written room, so the flashlight is used on the room itself and no exit is
        // pressed.
        Hold("FLASH_INV");
        ClickAt(900, 500);
        Step();
    }
    // Left and entered again, with or without the mine's entrance as the entry item.
    void ReEnter(bool throughEntrance = false)
    {
        // Leave runs before Entry because a lit flashlight goes back to the inventory on leaving
        // and is taken out again on entering. The entry item decides whether the maze restarts or
        // resumes.
        room->Leave();
        room->Entry(throughEntrance ? room->FindItem("#M_MINEMAZE") : nullptr);
        Step();
    }
    // The cast to a reference throws std::bad_cast if the running room is not a mine maze, so a
    // wrong class cannot go unnoticed.
    CMineMazeBase& Maze() { return dynamic_cast<CMineMazeBase&>(*room); }
    int32_t Cave() { return Maze().GetCurrentCave(); }
    // A press on an item; the message it left, closed.
    std::u16string Say(const std::string& item)
    {
        // The text is copied before CloseMessage, which would otherwise clear what the caller
        // wants to compare. The press has its normal effect as well, so Say can also change the
        // cave.
        ClickOn(item);
        Step();
        const std::u16string said = Message();
        CloseMessage();
        return said;
    }
    bool Shown(const std::string& name) { return Item(name).IsVisible(); }
    // The room's own bytes after its three child blocks (base, caves, darkness).
    static std::vector<uint8_t> OwnBytes(aSerialize::aSerializeUnit& unit)
    {
        // Opening the three blocks takes the reader past them, and BytesLeft then measures what
        // the maze class itself wrote. A further child block in the save would need the count of 3
        // changed. The unit is ended here because callers pass it on to LoadRoom.
        unit.BeginLoad();
        for (int i = 0; i < 3; ++i)
            EXPECT_NE(unit.BeginChild("", 0), nullptr);
        std::vector<uint8_t> raw(unit.BytesLeft());
        unit.SerializeRaw(raw.data(), raw.size());
        unit.End();
        return raw;
    }
    // The saw clicked and picked.
    void PickSaw()
    {
        // The pick takes time, so the helper runs the room until StatePicked, with 5 as the limit,
        // before finishing it. ASSERT_TRUE leaves only this helper on failure; the calling test
        // goes on to its own checks.
        ClickOn("ELECTRIC_SAW");
        ASSERT_TRUE(RunUntil(CRoomBase::StatePicked, 5.f));
        room->FinishPickItem();
    }
};

} // namespace

TEST_F(MineMazeTest, DarkUntilTheFlashlightThenTheLightFollowsTheMouse)
{
    CMineMaze& maze = Open<CMineMaze>();
    EXPECT_EQ(Cave(), 1);
    EXPECT_EQ(Say("EXIT1"), u"Too dark");
    EXPECT_EQ(Cave(), 1);
    At(305, 205);
    EXPECT_EQ(Pixel(305, 205), 0x000000u); // the darkness is whole

    LightUp();
    EXPECT_TRUE(maze.IsFlashOn());
    EXPECT_TRUE(Shown("HAVED_FLASH"));
    EXPECT_FALSE(Inventory().HasItem("FLASH_INV"));
    At(300, 200);
    // The 40 x 40 light is centred on the mouse: 300 - 20 = 280 and 200 - 20 = 180 give its top
    // left corner.
    EXPECT_EQ(maze.GetHider()->GetLightPosition(), aVec2(280.f, 180.f));
    At(300, 200);
    EXPECT_EQ(Pixel(300, 200), 0x4080C0u); // the room through the hole
    // Row 181 is the second row of the light, inside the yellow strip. The two points after it
    // miss the light, which covers x 280 to 319 and y 180 to 219, so the darkness stays black
    // there.
    EXPECT_EQ(Pixel(300, 181), 0xFFFF00u); // the light's frame
    EXPECT_EQ(Pixel(300, 240), 0x000000u);
    EXPECT_EQ(Pixel(250, 200), 0x000000u);
}

TEST_F(MineMazeTest, ExitsTheRopeAndTheWayBack)
{
    CMineMaze& maze = Open<CMineMaze>({"FLASH_INV", "ROPE"});
    LightUp();
    EXPECT_TRUE(Shown("BACK"));
    // StateRunning shows that an exit between caves changes the cave inside the same room and
    // starts no move to another room.
    EXPECT_EQ(ClickOn("EXIT1"), CRoomBase::StateRunning);
    EXPECT_EQ(Cave(), 5);
    EXPECT_FALSE(Shown("BACK"));
    EXPECT_FALSE(Shown("ROPE_WAY")); // not available before the rope
    EXPECT_EQ(Say("EXIT2"), u"Too wide to jump");
    EXPECT_EQ(Say("EXIT3"), u"Too wide to jump");
    EXPECT_EQ(Cave(), 5);
    EXPECT_EQ(Say("BOARD"), u"A loose board");

    Hold("ROPE");
    ClickOn("EXIT3"); // over the puddle: a word, and the rope stays held
    EXPECT_EQ(Message(), u"Tie it to the board");
    EXPECT_FALSE(maze.IsRopePlaced());
    CloseMessage();
    ClickOn("BOARD");
    EXPECT_TRUE(maze.IsRopePlaced());
    EXPECT_TRUE(Shown("ROPE_WAY"));
    EXPECT_EQ(Message(), u"Over the rope");
    EXPECT_FALSE(Inventory().HasItem("ROPE"));
    EXPECT_EQ(Say("BOARD"), u"The rope holds");
    EXPECT_EQ(Say("ROPE_WAY"), u"Over the rope");

    ClickOn("EXIT3");
    EXPECT_EQ(Cave(), 11);
    // ROPE_WAY belongs to cave 5 alone. The placed rope is remembered apart from the item's
    // visibility, which is why it shows again on the return to cave 5.
    EXPECT_FALSE(Shown("ROPE_WAY"));
    ClickOn("EXIT5"); // always closed in this maze
    EXPECT_EQ(Cave(), 11);
    ClickOn("EXIT1");
    EXPECT_EQ(Cave(), 5);
    EXPECT_TRUE(Shown("ROPE_WAY"));
    ClickOn("EXIT1");
    EXPECT_EQ(Cave(), 1);
    EXPECT_TRUE(Shown("BACK"));
    EXPECT_EQ(Say("BOOTS_1"), u"A work boot");
}

TEST_F(MineMazeTest, EveryPressClosesTheMessageFirst)
{
    Open<CMineMaze>();
    ClickOn("EXIT1");
    Step();
    EXPECT_EQ(Message(), u"Too dark");
    ClickAt(900, 500); // nothing there: the message goes
    // The message does not vanish on the press itself, so the loop allows up to 100 steps. The
    // check after it fails if the text is still there.
    for (int i = 0; i < 100 && !Message().empty(); ++i)
        Step();
    EXPECT_EQ(Message(), u"");
}

TEST_F(MineMazeTest, TheSawPickedElsewhereDoesNotWin)
{
    CMineMaze& maze = Open<CMineMaze>();
    LightUp();
    // Cave 2 holds the saw but is not the target cave, which room.ini sets to 3. The same pick
    // must fill the inventory without winning.
    maze.GetCaves()->SetCurrentCave(2);
    ASSERT_TRUE(Shown("ELECTRIC_SAW"));
    PickSaw();
    EXPECT_TRUE(Inventory().HasItem("ELECTRIC_SAW"));
    EXPECT_FALSE(Shown("PUZZLEWON"));
    EXPECT_FALSE(maze.IsPuzzleWon());
}

TEST_F(MineMazeTest, TheSawPickedInTheTargetCaveWinsAndStaysPut)
{
    CMineMaze& maze = Open<CMineMaze>();
    LightUp();
    maze.GetCaves()->SetCurrentCave(3);
    PickSaw();
    EXPECT_TRUE(Shown("PUZZLEWON"));
    EXPECT_TRUE(maze.IsPuzzleWon());
    // The picked saw is shown again by hand. Cave 1 does not list it, so its staying visible after
    // the change of cave proves that the win stops the maze from hiding it.
    Item("ELECTRIC_SAW").SetVisible(true);
    maze.GetCaves()->SetCurrentCave(1); // the won maze leaves the saw alone
    EXPECT_TRUE(Shown("ELECTRIC_SAW"));
}

TEST_F(MineMazeTest, TheFlashlightGoesBackOnLeaveAndComesOutOnEntry)
{
    CMineMaze& maze = Open<CMineMaze>();
    ReEnter(); // not brought in yet: nothing moves
    EXPECT_TRUE(Inventory().HasItem("FLASH_INV"));
    EXPECT_FALSE(maze.IsFlashOn());
    LightUp();
    room->Leave();
    room->Leave(); // a second leave gives nothing more
    EXPECT_TRUE(Inventory().HasItem("FLASH_INV"));
    room->Entry(nullptr);
    EXPECT_FALSE(Inventory().HasItem("FLASH_INV"));
    EXPECT_TRUE(maze.IsFlashOn());
}

TEST_F(MineMazeTest, TheEntranceRestartsInCaveOneAndOtherEntriesResume)
{
    CMineMaze& maze = Open<CMineMaze>();
    LightUp();
    ClickOn("EXIT1");
    ASSERT_EQ(Cave(), 5);
    ReEnter();
    EXPECT_EQ(Cave(), 5);
    EXPECT_TRUE(Shown("BOARD"));
    // The same room entered with #M_MINEMAZE starts over in cave 1, while a null entry item kept
    // cave 5 above. Only the cave is reset: the flashlight is still on.
    ReEnter(true);
    EXPECT_EQ(Cave(), 1);
    EXPECT_FALSE(Shown("BOARD"));
    EXPECT_TRUE(Shown("BOOTS_1"));
    EXPECT_TRUE(maze.IsFlashOn());
}

TEST_F(MineMazeTest, TheFirstMazesSaveRoundTrip)
{
    Open<CMineMaze>({"FLASH_INV", "ROPE"});
    LightUp();
    ClickOn("EXIT1");
    Hold("ROPE");
    ClickOn("BOARD");
    // Moves the light to (380, 180) before saving. That position is not among the room's own seven
    // bytes, so finding it after the load shows that the darkness block was restored too.
    At(400, 200);
    auto unit = SaveRoom();
    // The target cave, the reserved byte, the rope, the flashlight.
    EXPECT_EQ(OwnBytes(*unit), (std::vector<uint8_t>{3, 0, 0, 0, 0, 1, 1}));

    auto& loaded = dynamic_cast<CMineMaze&>(LoadRoom(*unit));
    EXPECT_EQ(loaded.GetCurrentCave(), 5);
    EXPECT_TRUE(loaded.IsRopePlaced());
    EXPECT_TRUE(loaded.IsFlashOn());
    EXPECT_EQ(loaded.GetTargetCave(), 3);
    EXPECT_EQ(loaded.GetHider()->GetLightPosition(), aVec2(380.f, 180.f));
}

TEST_F(MineMazeTest, HooksThenLadderOnlyWithTheRollUpKnown)
{
    CMineMaze5Inv& maze = Open<CMineMaze5Inv>({"FLASH_INV", "HOOKS", "LADDER"});
    EXPECT_EQ(Say("EXIT1"), u"Light first");
    LightUp();
    maze.GetCaves()->SetCurrentCave(11);
    Hold("HOOKS");
    ClickOn("EXIT5");
    EXPECT_EQ(Message(), u"How deep?");
    EXPECT_FALSE(maze.AreHooksPlaced());
    CloseMessage();
    // The refused hooks are still on the cursor, so they are released before the room is left and
    // held again later.
    room->ReleaseItemOnCursor(false);
    // Having ROLL_UP in the inventory is not enough: the maze notes it on entry, so HasRollUp
    // stays false until ReEnter.
    Inventory().PutItem("ROLL_UP"); // known from the next entry on
    EXPECT_FALSE(maze.HasRollUp());
    ReEnter();
    EXPECT_TRUE(maze.HasRollUp());
    EXPECT_EQ(Say("EXIT5"), u"Something to hang");

    Hold("LADDER");
    ClickOn("EXIT5");
    EXPECT_EQ(Message(), u"Hooks first");
    EXPECT_TRUE(Inventory().HasItem("LADDER"));
    CloseMessage();
    room->ReleaseItemOnCursor(false);
    Hold("HOOKS");
    ClickOn("EXIT5");
    EXPECT_TRUE(maze.AreHooksPlaced());
    EXPECT_TRUE(Shown("HOOKS_IN"));
    EXPECT_EQ(Message(), u"Now the ladder"); // each placing has its word
    EXPECT_EQ(Cave(), 11); // the hole stays closed without the ladder
    EXPECT_EQ(Say("EXIT5"), u"Now the ladder"); // the hooks no longer come first
    Hold("LADDER");
    ClickOn("EXIT5");
    EXPECT_TRUE(maze.IsLadderPlaced());
    EXPECT_TRUE(Shown("LADDER_IN"));
    EXPECT_EQ(Message(), u"Climb down");
    EXPECT_FALSE(Inventory().HasItem("LADDER"));
    EXPECT_FALSE(Inventory().HasItem("HOOKS"));
    Step();
    ClickOn("EXIT5"); // the word's press climbs down too
    EXPECT_EQ(Cave(), 17);
}

TEST_F(MineMazeTest, TheCampExitSendsEveryLaterEntryBack)
{
    CMineMaze5Inv& maze = Open<CMineMaze5Inv>({"FLASH_INV", "ROLL_UP"});
    LightUp();
    ReEnter();
    maze.GetCaves()->SetCurrentCave(17);
    EXPECT_EQ(ClickOn("EXIT_TO_CAMP"), CRoomBase::StateZoomRoom);
    EXPECT_TRUE(maze.HasExitedToCamp());
    EXPECT_EQ(room->GetZoomRoomTarget(), "_BACK"); // leaves the room
    // The camp exit takes ROLL_UP away and, unlike an ordinary leave, does not hand the flashlight
    // back.
    EXPECT_FALSE(Inventory().HasItem("ROLL_UP"));
    EXPECT_FALSE(Inventory().HasItem("FLASH_INV"));
    // After the camp exit the entry itself asks for the move to _BACK, so the player cannot resume
    // the maze.
    room->Entry(nullptr);
    EXPECT_EQ(room->GetState(), CRoomBase::StateZoomRoom);
    EXPECT_EQ(room->GetZoomRoomTarget(), "_BACK");
    EXPECT_FALSE(Inventory().HasItem("FLASH_INV"));
}

TEST_F(MineMazeTest, FirstMazeHintsFollowTheProgress)
{
    CMineMaze& maze = Open<CMineMaze>({"FLASH_INV", "ROPE"});
    // OnHint returns false when the maze has shown a hint of its own and true when it leaves the
    // answer to the standard guide. The message is closed so that the next stage starts without
    // one.
    auto check = [&](const char* stage, const char16_t* hint) {
        SCOPED_TRACE(stage);
        EXPECT_FALSE(maze.OnHint());
        EXPECT_EQ(Message(), hint);
        CloseMessage();
    };
    check("dark", u"h light");
    LightUp();
    check("lit", u"h rope");
    ClickOn("EXIT1");
    Hold("ROPE");
    ClickOn("BOARD");
    CloseMessage();
    check("rope laid", u"h saw");
    // The item is shown by hand, with no saw picked, so its visibility alone is enough for OnHint
    // to treat the maze as won.
    Item("PUZZLEWON").SetVisible(true);
    EXPECT_TRUE(maze.OnHint()) << "won: the guide";
}

TEST_F(MineMazeTest, SecondMazeHintsFollowTheProgress)
{
    CMineMaze5Inv& maze = Open<CMineMaze5Inv>({"FLASH_INV"});
    // One stage of progress seen from one cave. The hint is the key that HintText returns, not the
    // text on screen.
    struct Row {
        const char* stage;
        int cave;
        const char* hint; // "" for the standard hint
        bool canUse;
    };
    auto check = [&](const Row& row) {
        SCOPED_TRACE(std::string(row.stage) + " in cave " + std::to_string(row.cave));
        maze.GetCaves()->SetCurrentCave(row.cave);
        EXPECT_EQ(maze.HintText(), row.hint);
        EXPECT_EQ(maze.OnHint(), std::string(row.hint).empty());
        CloseMessage();
        EXPECT_EQ(maze.CanUseHint(), row.canUse);
    };
    // In cave 11 the hole's hint comes before the one about the light, so the dark and the lit
    // maze give the same key there.
    for (const Row& row : {Row{"dark", 1, "HINT_USE_FLASH", true}, Row{"dark", 11, "HINT_CLICK_HOLE_NO_ROLLUP", true}})
        check(row);
    LightUp();
    for (const Row& row : {Row{"lit", 1, "HINT_GO_HOLE_NO_ROLLUP", true},
                           Row{"lit", 11, "HINT_CLICK_HOLE_NO_ROLLUP", true}})
        check(row);
    Inventory().PutItem("ROLL_UP");
    ReEnter();
    check({"roll-up", 11, "HINT_CLICK_HOLE_HAVE_ROLLUP", true});
    check({"roll-up", 1, "HINT_GO_HOLE_HAVE_ROLLUP", true});
    Inventory().PutItem("HOOKS");
    Inventory().PutItem("LADDER");
    check({"hooks held", 11, "HINT_NO_HOOKS", true});
    Hold("HOOKS");
    ClickOn("EXIT5");
    check({"hooks in", 11, "HINT_NO_LADDER", true});
    check({"hooks in", 1, "", true});
    // The check before this left the maze in cave 1. The ladder goes on EXIT5 of cave 11, so the
    // cave must be set again first.
    maze.GetCaves()->SetCurrentCave(11);
    Hold("LADDER");
    ClickOn("EXIT5");
    ASSERT_TRUE(maze.IsLadderPlaced());
    check({"ladder in", 11, "HINT_CLICK_LADDER", true});
    // With the ladder placed, the standard hint remains outside cave 11 but CanUseHint turns
    // false. It is the only row here that expects false.
    check({"ladder in", 1, "", false});
}

// Room.ini lists the saw for cave 9, yet this class does not touch it there. The test enters cave
// 9 once with the saw visible and once with it hidden, and it must stay as it was both times.
TEST_F(MineMazeTest, TheSecondMazeLeavesTheSawOfCaveNineAlone)
{
    CMineMaze5Inv& maze = Open<CMineMaze5Inv>();
    maze.GetCaves()->SetCurrentCave(3);
    EXPECT_TRUE(Shown("ELECTRIC_SAW"));
    maze.GetCaves()->SetCurrentCave(9);
    EXPECT_TRUE(Shown("ELECTRIC_SAW")); // kept from cave 3
    maze.GetCaves()->SetCurrentCave(1);
    EXPECT_FALSE(Shown("ELECTRIC_SAW"));
    maze.GetCaves()->SetCurrentCave(9);
    EXPECT_FALSE(Shown("ELECTRIC_SAW"));
}

TEST_F(MineMazeTest, TheSecondMazesSaveRoundTrip)
{
    CMineMaze5Inv& maze = Open<CMineMaze5Inv>({"FLASH_INV", "ROLL_UP", "HOOKS"});
    LightUp();
    // The second entry makes ROLL_UP known, without which EXIT5 would refuse the hooks.
    ReEnter();
    maze.GetCaves()->SetCurrentCave(11);
    Hold("HOOKS");
    ClickOn("EXIT5");
    auto unit = SaveRoom();
    // This maze writes six bytes and, unlike the first, no target cave. Three are 1, matching the
    // three facts that must hold after the load: light on, hooks placed, roll-up known.
    EXPECT_EQ(OwnBytes(*unit), (std::vector<uint8_t>{0, 1, 1, 0, 0, 1}));

    auto& loaded = dynamic_cast<CMineMaze5Inv&>(LoadRoom(*unit));
    EXPECT_EQ(loaded.GetCurrentCave(), 11);
    EXPECT_TRUE(loaded.IsFlashOn());
    EXPECT_TRUE(loaded.AreHooksPlaced());
    EXPECT_FALSE(loaded.IsLadderPlaced());
    EXPECT_TRUE(loaded.HasRollUp());
}
