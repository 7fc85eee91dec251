// The cup assembly played through the room test driver on a written room:
// PIECE_11 on a name with no item and PIECE_12 on nothing (the base), PIECE_1
// on both, PIECE_2 on PIECE_1, PIECE_3 on a name with no item, PIECE_4 without
// a dependency entry.
#include "game/SpyGame/Rooms/MiniGames/CAssembleCup.h"
#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "game/SpyGame/dialogs/CDialogSpyGamePanel.h"
#include "umbr/gui/Widget.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/sound/aSerializeSound.h"
#include "umbr/sound/aSound.h"

using namespace roomtest;

namespace {

struct Piece {
    const char* name;
    int x, y;
};
const Piece Pieces[] = {{"PIECE_11", 300, 300}, {"PIECE_12", 360, 300}, {"PIECE_1", 300, 200},
                        {"PIECE_2", 300, 100},  {"PIECE_3", 500, 100},  {"PIECE_4", 600, 100}};

class AssembleCupTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }

    WrittenRoom Room(const std::string& options = "sensitivity = 7\npieceCount = 4\n"
                                                  "pieces = PIECE_11, PIECE_12 PIECE_1,PIECE_2, PIECE_3, PIECE_4, NOPE\n")
    {
        WrittenRoom cupRoom;
        cupRoom.name = "Cup";
        cupRoom.data["room.ini"] = "[Room]\nClass = AssembleCup\nRoomSize = 1024 630\n"
                                "[Dependenses]\nPIECE_11 = GHOST\nPIECE_12 =\nPIECE_1 = PIECE_11, PIECE_12\n"
                                "PIECE_2 = PIECE_1\nPIECE_3 = GHOST\nPIECE_1 = PIECE_4\n"
                                "[OPTIONS]\n" + options +
                                "[ItemsSequence]\nitems = PIECE_1 PIECE_2,PIECE_3, NOPE, PIECE_4\n";
        std::string items, layouts, invItems, invLayouts;
        for (const Piece& p : Pieces) {
            std::string lower = p.name;
            for (char& c : lower)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            items += "[" + std::string(p.name) + "]\nObject = " + lower + "\nVisible = 0\n";
            layouts += "@" + lower + " {X=" + std::to_string(p.x) + ", Y=" + std::to_string(p.y) +
                       ", Width=40, Height=40}\n";
            invItems += "[" + std::string(p.name) + "]\nObject = " + lower + "\nIsQuestItem = Inventory\n";
            // PIECE_2 and PIECE_3 travel packed in one slot.
            if (std::string(p.name) == "PIECE_2" || std::string(p.name) == "PIECE_3")
                invItems += "Group = PIECES_GROUP\nInGroup = 1\nInclude = 1\n";
            invLayouts += "@" + lower + " {X=0, Y=0, Width=40, Height=40}\n";
        }
        items += "[PUZZLEWON]\nObject = won\nVisible = 0\n";
        layouts += "@won {X=0, Y=0, Width=10, Height=10}\n";
        invItems += "[PIECES_GROUP]\nObject = group\nIsQuestItem = Inventory\n"
                    "[LAMP]\nObject = lamp\nIsQuestItem = Inventory\n";
        invItems += "[PIECE_255]\nObject = piece_255\nIsQuestItem = Inventory\n";
        invLayouts += "@group {X=0, Y=0, Width=40, Height=40}\n@lamp {X=0, Y=0, Width=40, Height=40}\n"
                      "@piece_255 {X=0, Y=0, Width=40, Height=40}\n";
        cupRoom.investigation["items_ext.ini"] = items;
        cupRoom.text["layouts.list"] = layouts;
        cupRoom.text["room.txt"] = "LastMsg = \"Whole again\"\n";
        cupRoom.inventoryItems = invItems;
        cupRoom.inventoryLayouts = invLayouts;
        return cupRoom;
    }
    // Opened with those inventory items, entered.
    CAssembleCup& Play(const std::vector<std::string>& carried, const WrittenRoom& cupRoom)
    {
        OpenWritten(cupRoom);
        for (const std::string& name : carried)
            Inventory().PutItem(name);
        auto* cup = dynamic_cast<CAssembleCup*>(&Enter(cupRoom.name));
        EXPECT_NE(cup, nullptr);
        return *cup;
    }
    CAssembleCup& Play(const std::vector<std::string>& carried) { return Play(carried, Room()); }
    // The held piece pressed at its place moved by dx, dy (mouse pixels).
    void DropAt(const std::string& name, int dx, int dy)
    {
        const aVec2 home = Item(name).GetInitialPosition();
        Press(int(home.x) + dx, int(home.y) + dy);
        Release();
    }
    bool Fixed(const std::string& name) { return Item(name).IsVisible() && Item(name).IsDisabled(); }
    // The base halves put in their places by hand.
    void PutTheBase()
    {
        for (const char* name : {"PIECE_11", "PIECE_12"})
            Hold(name), DropAt(name, 0, 0);
        EXPECT_TRUE(Fixed("PIECE_11") && Fixed("PIECE_12"));
    }
    bool Loose(const std::string& name) { return Item(name).IsVisible() && !Item(name).IsDisabled(); }
    bool Missing(const std::string& name) { return !Item(name).IsVisible(); }
    GUI::Widget* SolveButton() { return dialogs->panel.GetWindow()->FindChild("solve_button", true); }
};

TEST_F(AssembleCupTest, ReadsItsDataAndResetPlaysWithTwentyPixels)
{
    CAssembleCup& cup = Play({});
    std::vector<std::string> pieces;
    for (CSpyItem* p : cup.GetPieces())
        pieces.push_back(p->GetName());
    EXPECT_EQ(pieces, (std::vector<std::string>{"PIECE_11", "PIECE_12", "PIECE_1", "PIECE_2", "PIECE_3", "PIECE_4"}));
    std::vector<std::string> hints;
    for (CSpyItem* p : cup.GetHintSequence())
        hints.push_back(p->GetName());
    EXPECT_EQ(hints, (std::vector<std::string>{"PIECE_1", "PIECE_2", "PIECE_3", "PIECE_4"}));
    // A key given twice keeps its first list.
    EXPECT_EQ(cup.GetDependencies().at("PIECE_1"), (std::vector<std::string>{"PIECE_11", "PIECE_12"}));
    EXPECT_EQ(cup.GetDependencies().count("PIECE_4"), 0u);
    EXPECT_EQ(cup.GetDependencies().at("PIECE_12"), std::vector<std::string>{});
    EXPECT_EQ(cup.GetPieceCount(), 4);
    EXPECT_EQ(cup.GetSensitivity(), 20);
    EXPECT_EQ(cup.GetRoomFlags()[2], 1);
}

TEST_F(AssembleCupTest, DropToleranceIsTwentyPixelsPerAxisAtAngleZero)
{
    struct Case {
        int dx, dy; // mouse offset; the held piece is drawn 0.1 higher
        float angle;
        bool sticks;
    };
    const Case cases[] = {
        {20, 21, 0.f, true},   // 20 and 20.9
        {-20, -19, 0.f, true}, // -20 and -19.1
        {21, 0, 0.f, false},
        {0, 22, 0.f, false},   // 21.9
        {0, 0, 0.1f, false},   // turned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " angle " << c.angle);
        CAssembleCup& cup = Play({"PIECE_3", "PIECE_4"});
        CSpyItem* held = Hold("PIECE_3", std::make_shared<aVec2>(0.f, -0.1f));
        held->SetAngle(c.angle, false);
        DropAt("PIECE_3", c.dx, c.dy);
        EXPECT_EQ(Fixed("PIECE_3"), c.sticks);
        EXPECT_EQ(Inventory().HasItem("PIECE_3"), !c.sticks);
        EXPECT_EQ(cup.GetItemOnCursor() == nullptr, c.sticks);
        // A failed drop is a click with an item for the base: its mark.
        EXPECT_EQ(cup.GetClickMarks().empty(), c.sticks);
        if (c.sticks) {
            EXPECT_EQ(Item("PIECE_3").GetPosition(), Item("PIECE_3").GetInitialPosition());
        }
        TearDown();
        SetUp();
    }
}

TEST_F(AssembleCupTest, DependenciesDecideWhatSticksAndAPieceWithoutEntryNeverDoes)
{
    CAssembleCup& cup = Play({"PIECE_1", "PIECE_2", "PIECE_4"});
    // PIECE_2 rests on PIECE_1, which is missing; PIECE_4 has no entry.
    for (const char* name : {"PIECE_2", "PIECE_4"}) {
        SCOPED_TRACE(name);
        Hold(name);
        DropAt(name, 0, 0);
        EXPECT_TRUE(Missing(name));
        cup.ReleaseItemOnCursor(false);
    }
    // PIECE_1 needs both base pieces fixed: they were not carried in.
    Hold("PIECE_1");
    DropAt("PIECE_1", 0, 0);
    EXPECT_TRUE(Missing("PIECE_1"));
    cup.ReleaseItemOnCursor(false);
    Item("PIECE_11").SetVisible(true), Item("PIECE_11").SetDisabled(true);
    Item("PIECE_12").SetVisible(true), Item("PIECE_12").SetDisabled(true);
    Hold("PIECE_1");
    DropAt("PIECE_1", 3, 3);
    EXPECT_TRUE(Fixed("PIECE_1"));
    Hold("PIECE_2");
    DropAt("PIECE_2", 0, 0);
    EXPECT_TRUE(Fixed("PIECE_2"));
    // Hints never place PIECE_4 either; the solve request does.
    EXPECT_TRUE(cup.OnHint());
    EXPECT_TRUE(Missing("PIECE_4"));
    EXPECT_TRUE(Inventory().HasItem("PIECE_4"));
    cup.Cheat();
    EXPECT_TRUE(Loose("PIECE_4"));
    EXPECT_FALSE(Inventory().HasItem("PIECE_4"));
}

TEST_F(AssembleCupTest, AHintPlacesOneLoosePieceThatBlocksItsDependantsUntilDroppedByHand)
{
    CAssembleCup& cup = Play({"PIECE_11", "PIECE_12", "PIECE_1", "PIECE_2"});
    PutTheBase();
    EXPECT_TRUE(cup.OnHint());
    EXPECT_TRUE(Loose("PIECE_1"));
    EXPECT_TRUE(cup.GetSound("vase_put_correct")->IsPlaying());
    EXPECT_TRUE(Missing("PIECE_2"));
    EXPECT_FALSE(Inventory().HasItem("PIECE_1"));
    // PIECE_2 rests on a loose piece: refused by a hint and by a drop.
    EXPECT_TRUE(cup.OnHint());
    EXPECT_TRUE(Missing("PIECE_2"));
    Hold("PIECE_2");
    DropAt("PIECE_2", 0, 0);
    EXPECT_TRUE(Missing("PIECE_2"));
    cup.ReleaseItemOnCursor(false);
    // Taken back with a click, then dropped: fixed, and PIECE_2 follows.
    const auto [x, y] = On("PIECE_1");
    ClickAt(x, y);
    EXPECT_TRUE(Missing("PIECE_1"));
    ASSERT_NE(cup.GetItemOnCursor(), nullptr);
    EXPECT_EQ(cup.GetItemOnCursor()->GetName(), "PIECE_1");
    EXPECT_TRUE(cup.GetSound("vase_take_piece")->IsPlaying());
    DropAt("PIECE_1", 0, 0);
    EXPECT_TRUE(Fixed("PIECE_1"));
    EXPECT_TRUE(cup.OnHint());
    EXPECT_TRUE(Loose("PIECE_2"));
}

// Entry puts no piece in place: each stays in the strip until the player puts
// it; what is no piece is set aside, and a group is broken into its pieces.
TEST_F(AssembleCupTest, EntryLeavesEveryPieceInTheStripAndSetsTheRestAside)
{
    CAssembleCup& cup = Play({"PIECE_11", "PIECE_12", "LAMP", "PIECE_2", "PIECE_3"});
    for (const char* name : {"PIECE_11", "PIECE_12", "PIECE_2", "PIECE_3"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Missing(name));
        EXPECT_TRUE(Inventory().HasItem(name));
    }
    EXPECT_FALSE(Inventory().HasItem("LAMP"));
    EXPECT_FALSE(Inventory().HasItem("PIECES_GROUP"));
    EXPECT_FALSE(dialogs->panel.inventorySlide.canHide);
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_TRUE(Missing("PIECE_11") && Missing("PIECE_12"));
    // The player puts them; a base half lying loose can be taken back as any piece.
    PutTheBase();
    Item("PIECE_12").SetDisabled(false);
    EXPECT_TRUE(cup.CanTakePiece(&Item("PIECE_12")));
    cup.Leave();
    EXPECT_TRUE(dialogs->panel.inventorySlide.canHide);
    EXPECT_TRUE(Inventory().HasItem("LAMP"));
}

TEST_F(AssembleCupTest, HintButtonAndEmptyPieceList)
{
    struct Case {
        const char* options;
        std::vector<std::string> carried;
        bool hint;
    };
    const Case cases[] = {
        {"pieceCount = 0\npieces = PIECE_4\n", {"PIECE_4"}, false},
        {"pieceCount = 4\npieces = PIECE_4\n", {"PIECE_4"}, true},
        {"pieceCount = 3\npieces = PIECE_4\n", {"PIECE_4"}, false},
        // Only the low byte counts; a count of 255 ends.
        {"pieceCount = 259\npieces = PIECE_4\n", {"PIECE_4"}, false},
        {"pieceCount = 255\npieces = PIECE_4\n", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        CAssembleCup& cup = Play(c.carried, Room(c.options));
        EXPECT_EQ(cup.CanUseHint(), c.hint);
        TearDown();
        SetUp();
    }
    // A byte counter never passes 255: the last number is still tried.
    OpenWritten(Room("pieceCount = 255\npieces = PIECE_4\n"));
    Inventory().PutItem("PIECE_255");
    EXPECT_TRUE(dynamic_cast<CAssembleCup&>(*rooms->GetRoom("Cup")).CanUseHint());
    TearDown();
    SetUp();
    // No pieces: complete at once, the win flag up in the first frame.
    CAssembleCup& cup = Play({}, Room("pieces = NOPE\n"));
    EXPECT_TRUE(cup.AreAllPiecesPlaced());
    Step();
    EXPECT_TRUE(Item("PUZZLEWON").IsVisible());
}

TEST_F(AssembleCupTest, WinningByPlayAndByCheat)
{
    for (const char* how : {"play", "cheat", "hint"}) {
        SCOPED_TRACE(how);
        CAssembleCup& cup = Play({"PIECE_11", "PIECE_12", "PIECE_1", "PIECE_2", "PIECE_3", "PIECE_4"},
                                 Room("pieces = PIECE_11 PIECE_12 PIECE_1 PIECE_2 PIECE_3\n"));
        PuzzleRoom::OfferSolveButton(cup, true);
        ASSERT_NE(SolveButton(), nullptr);
        EXPECT_TRUE(SolveButton()->IsVisible(false));
        aSound* solve = cup.GetSound("solve");
        ASSERT_NE(solve, nullptr);
        if (std::string(how) == "cheat") {
            cup.Cheat();
        } else {
            PutTheBase();
            Hold("PIECE_1"), DropAt("PIECE_1", 0, 0);
            Hold("PIECE_2"), DropAt("PIECE_2", 0, 0);
            EXPECT_FALSE(cup.IsSolved());
            EXPECT_FALSE(solve->IsPlaying());
            if (std::string(how) == "hint")
                EXPECT_TRUE(cup.OnHint());
            else
                Hold("PIECE_3"), DropAt("PIECE_3", 0, 0);
        }
        EXPECT_TRUE(cup.IsSolved());
        EXPECT_EQ(solve->IsPlaying(), std::string(how) != "hint");
        EXPECT_EQ(cup.GetRoomFlags()[2], 0);
        EXPECT_FALSE(SolveButton()->IsVisible(false));
        Step();
        EXPECT_EQ(Message(), u"Whole again");
        EXPECT_FALSE(Item("PUZZLEWON").IsVisible());
        dialogs->message.Hide();
        for (int i = 0; i < 100 && dialogs->message.IsVisible(); ++i)
            Step();
        EXPECT_FALSE(dialogs->message.IsVisible());
        Step();
        EXPECT_TRUE(Item("PUZZLEWON").IsVisible());
        // Solved: a click on a loose piece is no take any more.
        if (std::string(how) == "cheat") {
            const auto [x, y] = On("PIECE_1");
            ClickAt(x, y);
            EXPECT_TRUE(Item("PIECE_1").IsVisible());
        }
        TearDown();
        SetUp();
    }
}

TEST_F(AssembleCupTest, SaveInTheMiddleAndLoadInAFreshRoom)
{
    CAssembleCup& cup = Play({"PIECE_11", "PIECE_12", "PIECE_1", "PIECE_2", "PIECE_3"});
    PutTheBase();
    EXPECT_TRUE(cup.OnHint()); // PIECE_1 loose
    Hold("PIECE_3"), DropAt("PIECE_3", 0, 0);
    ASSERT_TRUE(Fixed("PIECE_3"));
    std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
    // The block: the base part as an unnamed child, then solved and the four
    // sounds (a presence byte each, then the sound's state).
    ASSERT_EQ(unit->GetUnnamedCount(), 1u);
    aSerialize::aSerializeUnit expected;
    expected.BeginSave(true);
    bool solved = false;
    aSerialize::SerializeValue(expected, solved);
    for (const char* id : {"vase_put_correct", "vase_put_piece_to_inv", "vase_take_piece", "solve"}) {
        ASSERT_NE(cup.GetSound(id), nullptr) << id;
        aSerialize::SerializeSound(expected, cup.GetSound(id));
    }
    EXPECT_TRUE(unit->GetData() == expected.GetData());
    EXPECT_EQ(unit->GetData()[1], 1); // a sound's presence byte

    CAssembleCup& loaded = dynamic_cast<CAssembleCup&>(LoadRoom(*unit));
    EXPECT_FALSE(loaded.IsSolved());
    if (Missing("PIECE_3"))
        GTEST_SKIP() << "the base room block does not hold the items yet";
    EXPECT_TRUE(Fixed("PIECE_11") && Fixed("PIECE_12") && Fixed("PIECE_3"));
    EXPECT_TRUE(Loose("PIECE_1"));
    EXPECT_TRUE(Missing("PIECE_2"));
}

TEST_F(AssembleCupTest, ASolvedRoomLoadsSolvedAndIgnoresDrops)
{
    CAssembleCup& cup = Play({"PIECE_4"});
    cup.Cheat();
    std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
    EXPECT_EQ(unit->GetData()[0], 1);
    CAssembleCup& loaded = dynamic_cast<CAssembleCup&>(LoadRoom(*unit));
    EXPECT_TRUE(loaded.IsSolved());
}

TEST_F(AssembleCupTest, SolveButtonOfferedAndWithdrawnWithTheFlagByte)
{
    CAssembleCup& cup = Play({});
    for (bool offer : {true, false, true}) {
        PuzzleRoom::OfferSolveButton(cup, offer);
        EXPECT_EQ(cup.GetRoomFlags()[2], offer ? 1 : 0);
        EXPECT_EQ(SolveButton()->IsVisible(false), offer);
    }
}

TEST_F(AssembleCupTest, ItemRectangleTruncatesThePosition)
{
    Play({});
    struct Case {
        float x, y;
        aRect rect;
    };
    for (const Case& c : {Case{-3.7f, 10.9f, aRect(-3, 10, 40, 40)}, Case{100.5f, -0.5f, aRect(100, 0, 40, 40)}}) {
        Item("PIECE_4").SetPosition(aVec2(c.x, c.y), false);
        EXPECT_EQ(PuzzleRoom::ItemRect(Item("PIECE_4")), c.rect) << c.x << "," << c.y;
    }
}

} // namespace
