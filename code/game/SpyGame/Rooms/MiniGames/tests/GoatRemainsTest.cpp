// The goat remains played through the room test driver on a written room:
// BONE1 to BONE3 in a row 40 pixels apart in the solved skeleton, BONE1 linked
// to BONE2, BONE2 to BONE1 and BONE3, BONE3 to nothing; BONE01 and BONE5 never
// count (the plain form wins, and numbering stops at 4).
#include "game/SpyGame/Rooms/MiniGames/GoatRemains.h"
#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "game/SpyGame/dialogs/CDialogSpyGamePanel.h"
#include "umbr/gui/Widget.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/sound/aSound.h"
#include "umbr/util/aRandom.h"

#include <cmath>

using namespace roomtest;

namespace {

struct Bone {
    std::string name;
    int x, y;
};

class GoatRemainsTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }

    static inline const std::vector<Bone> Bones = {
        {"BONE1", 300, 200}, {"BONE2", 340, 200}, {"BONE3", 380, 200}, {"BONE01", 600, 100}, {"BONE5", 700, 100}};
    static inline const std::string Links = "BONE1 = BONE2\nBONE2 = BONE1, BONE3\n";
    // Each group's scatter point, fixed.
    static inline const std::string Points = "[POINTS]\na = 100,150\nb = 500,300\nc = 700,150\n";

    WrittenRoom Room(const std::vector<Bone>& bones = Bones, const std::string& links = Links,
                     const std::string& points = Points, int size = 40)
    {
        WrittenRoom bonesRoom;
        bonesRoom.name = "Bones";
        bonesRoom.data["room.ini"] =
            "[Room]\nClass = GoatRemains\nRoomSize = 1024 630\n[OPTIONS]\nprefix = BONE\n[LINKS]\n" + links;
        std::string items, layouts;
        for (const Bone& b : bones) {
            items += "[" + b.name + "]\nObject = o" + b.name + "\nVisible = 0\n";
            layouts += "@o" + b.name + " {X=" + std::to_string(b.x) + ", Y=" + std::to_string(b.y) +
                       ", Width=" + std::to_string(size) + ", Height=" + std::to_string(size) + "}\n";
        }
        items += "[BONES_ALL]\nObject = all\nVisible = 1\n[PUZZLE_COMPLITE]\nObject = won\nVisible = 0\n";
        layouts += "@all {X=300, Y=200, Width=120, Height=40}\n@won {X=0, Y=0, Width=10, Height=10}\n";
        bonesRoom.investigation["items_ext.ini"] = items;
        bonesRoom.investigation["room_ext.ini"] = points;
        bonesRoom.text["layouts.list"] = layouts;
        bonesRoom.text["room.txt"] = "bones_done = \"Done\"\nbones_hint = \"Click a bone\"\n"
                                     "bones_off_BONE2 = \"SPINE off:\"\nbones_off_BONE3 = \"LEGS off:\"\n"
                                     "bones_go_left = \"left\"\nbones_go_right = \"right\"\n"
                                     "bones_go_up = \"up\"\nbones_go_down = \"down\"\n"
                                     "bones_turned = \"upright\"\nbones_loose_BONE3 = \"LEGS loose\"\n";
        return bonesRoom;
    }
    GoatRemains& Play(const WrittenRoom& layout)
    {
        OpenWritten(layout);
        auto* goat = dynamic_cast<GoatRemains*>(&Enter(layout.name));
        EXPECT_NE(goat, nullptr);
        return *goat;
    }
    GoatRemains& Play() { return Play(Room()); }
    GoatRemains& Goat() { return dynamic_cast<GoatRemains&>(*room); }

    aVec2 Pos(const std::string& name) { return Item(name).GetPosition(); }
    // Taken by the point at offset (dx, dy) from its corner (its middle by
    // default); PutAt then names where that corner goes.
    void Take(const std::string& name, int dx = 20, int dy = 20)
    {
        grab = {dx, dy};
        const aVec2 at = Pos(name);
        Press(int(at.x) + dx, int(at.y) + dy);
        Release();
    }
    void PutAt(int x, int y)
    {
        Press(x + grab.first, y + grab.second);
        Release();
    }
    std::pair<int, int> grab{20, 20};
    void Move(const std::string& name, int x, int y) { Take(name), PutAt(x, y); }
    std::vector<std::vector<std::string>> Groups()
    {
        std::vector<std::vector<std::string>> names;
        for (const auto& group : Goat().GetGroups()) {
            names.emplace_back();
            for (CSpyItem* piece : group)
                names.back().push_back(piece->GetName());
        }
        return names;
    }
    GUI::Widget* SolveButton() { return dialogs->panel.GetWindow()->FindChild("solve_button", true); }
};

using Names = std::vector<std::vector<std::string>>;

TEST_F(GoatRemainsTest, NumberingStopsAtTheFirstGapAndThePlainFormWins)
{
    struct Case {
        std::vector<Bone> bones;
        std::string links;
        std::vector<std::string> pieces;
        std::vector<std::vector<std::string>> linkLists;
    };
    const Case cases[] = {
        {Bones, Links, {"BONE1", "BONE2", "BONE3"}, {{"BONE2"}, {"BONE1", "BONE3"}, {}}},
        // The zero-padded form stands in where the plain one is missing, for
        // items and for links keys alike.
        {{{"BONE01", 0, 0}, {"BONE2", 50, 0}, {"BONE03", 100, 0}, {"BONE5", 150, 0}},
         "BONE01 = BONE2\nBONE3 = BONE2\nBONE4 = BONE1\n",
         {"BONE01", "BONE2", "BONE03"},
         {{"BONE2"}}},
        {{{"BONE2", 0, 0}}, "", {}, {}},
        // An entry past the last piece is dropped, so a save keeps one list
        // per group.
        {{{"BONE1", 0, 0}, {"BONE2", 50, 0}}, "BONE1 = BONE2\nBONE2 = BONE1\nBONE3 = BONE1\n", {"BONE1", "BONE2"},
         {{"BONE2"}, {"BONE1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pieces.size());
        GoatRemains& goat = Play(Room(c.bones, c.links));
        std::vector<std::string> pieces;
        for (CSpyItem* p : goat.GetPieces())
            pieces.push_back(p->GetName());
        EXPECT_EQ(pieces, c.pieces);
        // Pieces without an entry get an empty list.
        std::vector<std::vector<std::string>> links = c.linkLists;
        links.resize(c.pieces.size());
        EXPECT_EQ(goat.GetInitialLinks(), links);
        EXPECT_EQ(goat.GetPrefix(), "BONE");
        EXPECT_EQ(goat.GetRoomFlags()[2], 1);
        EXPECT_FALSE(Item("BONES_ALL").IsVisible());
        EXPECT_NO_THROW(LoadRoom(*SaveRoom()));
        TearDown();
        SetUp();
    }
}

TEST_F(GoatRemainsTest, ScatterDrawsYFirstAndPointsReplaceTheFirstGroups)
{
    struct Case {
        std::string points;
        std::vector<aVec2> expected;
    };
    // Seed 5: 6 draws give y, x, y, x, y, x.
    a_srand(5);
    std::vector<int> draws;
    for (int i = 0; i < 6; ++i)
        draws.push_back(a_rand());
    const std::vector<aVec2> seeded = {{float(draws[1] % 745 + 229), float(draws[0] % 668 + 50)},
                                       {float(draws[3] % 745 + 229), float(draws[2] % 668 + 50)},
                                       {float(draws[5] % 745 + 229), float(draws[4] % 668 + 50)}};
    const Case cases[] = {
        {"", seeded},
        {"[POINTS]\nfirst = 10.5,20\nsecond = 30,40\n", {{10.5f, 20.f}, {30.f, 40.f}, seeded[2]}},
        // Only as many keys as groups.
        {"[POINTS]\na = 1,2\nb = 3,4\nc = 5,6\nd = 7,8\n", {{1.f, 2.f}, {3.f, 4.f}, {5.f, 6.f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        OpenWritten(Room(Bones, Links, c.points));
        a_srand(5);
        Enter("Bones");
        for (size_t i = 0; i < 3; ++i) {
            const std::string name = "BONE" + std::to_string(i + 1);
            EXPECT_EQ(Pos(name), c.expected[i]) << name;
            EXPECT_TRUE(Item(name).IsVisible());
            EXPECT_GE(Pos(name).x, c.points.empty() ? 229.f : 0.f);
            EXPECT_LE(Pos(name).y, 717.f);
        }
        // Scattered once per reset: a second visit keeps the places.
        Move("BONE1", 200, 200);
        const aVec2 moved = Pos("BONE1");
        Goat().Leave();
        Enter("Bones");
        EXPECT_EQ(Pos("BONE1"), moved);
        TearDown();
        SetUp();
    }
}

TEST_F(GoatRemainsTest, APieceJoinsWithinNineteenPixelsUprightAndLinked)
{
    struct Case {
        int dx, dy;
        float angle;
        bool joins;
    };
    const Case cases[] = {
        {19, 0, 0.f, true},   {-19, 19, 0.f, true}, {20, 0, 0.f, false},
        {0, -20, 0.f, false}, {0, 0, 0.2f, false}, // cos 0.980
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " angle " << c.angle);
        GoatRemains& goat = Play();
        // BONE2 belongs 40 pixels right of BONE1, which stands at 100,150.
        Item("BONE2").SetAngle(c.angle, false);
        Take("BONE2");
        ASSERT_EQ(goat.GetItemOnCursor(), &Item("BONE2"));
        EXPECT_FALSE(Item("BONE2").IsVisible());
        PutAt(140 + c.dx, 150 + c.dy);
        EXPECT_EQ(goat.GetItemOnCursor(), nullptr);
        EXPECT_TRUE(Item("BONE2").IsVisible());
        if (c.joins) {
            EXPECT_EQ(Groups(), (Names{{"BONE1", "BONE2"}, {"BONE3"}}));
            EXPECT_EQ(goat.GetLinks(), (Names{{"BONE2", "BONE1", "BONE3"}, {}}));
            EXPECT_EQ(Pos("BONE2"), aVec2(140.f, 150.f));
            EXPECT_EQ(goat.GetGlowGroup().size(), 2u);
            EXPECT_TRUE(goat.GetSound("skel_bone_bind") == nullptr || goat.GetSound("skel_bone_bind")->IsPlaying());
        } else {
            EXPECT_EQ(Groups().size(), 3u);
            EXPECT_TRUE(goat.GetGlowGroup().empty());
        }
        TearDown();
        SetUp();
    }
}

TEST_F(GoatRemainsTest, LinksDecideAndAJoinedGroupIsCarriedWholeUntilTheWin)
{
    GoatRemains& goat = Play();
    PuzzleRoom::OfferSolveButton(goat, true);
    // Exactly in place beside BONE1, whose list names only BONE2: no join.
    Move("BONE3", 180, 150);
    EXPECT_EQ(Groups().size(), 3u);
    // BONE2 beside BONE3 (BONE3's group lists nothing), then BONE1's group.
    Move("BONE2", 140, 150);
    ASSERT_EQ(Groups(), (Names{{"BONE1", "BONE2"}, {"BONE3"}}));
    // Taken by its second piece, the group goes whole and keeps its shape.
    Take("BONE2");
    EXPECT_EQ(goat.GetDraggedGroup().size(), 2u);
    EXPECT_FALSE(Item("BONE1").IsVisible());
    At(200, 300);
    EXPECT_EQ(Pos("BONE2") - Pos("BONE1"), aVec2(40.f, 0.f));
    PutAt(200, 300);
    EXPECT_TRUE(Item("BONE1").IsVisible() && Item("BONE2").IsVisible());
    const aVec2 first = Pos("BONE1");
    EXPECT_EQ(Pos("BONE2") - first, aVec2(40.f, 0.f));
    EXPECT_TRUE(goat.GetDraggedGroup().empty());
    // BONE3 now joins through BONE2's list, merged into the group's.
    EXPECT_FALSE(goat.IsWon());
    Move("BONE3", int(first.x) + 80 + 5, int(first.y) - 5);
    EXPECT_EQ(Groups(), (Names{{"BONE1", "BONE2", "BONE3"}}));
    EXPECT_EQ(Pos("BONE3") - first, aVec2(80.f, 0.f));
    EXPECT_TRUE(goat.IsWon());
    EXPECT_TRUE(Item("PUZZLE_COMPLITE").IsVisible());
    EXPECT_EQ(goat.GetRoomFlags()[2], 0);
    EXPECT_FALSE(SolveButton()->IsVisible(false));
    // Still carried and put down after the win.
    Take("BONE3");
    EXPECT_EQ(goat.GetDraggedGroup().size(), 3u);
    PutAt(300, 100);
    EXPECT_TRUE(goat.IsWon());
}

TEST_F(GoatRemainsTest, ALaidOutSkeletonHearsWhichPieceIsOffOrLooseAndTheWinSaysDone)
{
    // Pieces 80 pixels wide, 80 apart (wide enough to be put down where
    // dropped): BONE3 laid first at its place beside BONE1 (100,150) shifted
    // by (dx3, dy3), then BONE2 at its place shifted by (dx2, dy2).
    struct Case {
        int dx3, dy3, dx2, dy2;
        float angle2;
        std::u16string said;
    };
    const Case cases[] = {
        {0, 0, 25, 0, 0.f, u"SPINE off: left"},   {0, 0, -30, 0, 0.f, u"SPINE off: right"},
        {0, 0, 0, -30, 0.f, u"SPINE off: down"},  {0, 0, 5, 40, 0.f, u"SPINE off: up"},
        {0, 0, 0, 0, 0.5f, u"SPINE off: upright"}, {30, 0, 0, 0, 0.f, u"LEGS off: left"},
        {0, 0, 0, 0, 0.f, u"LEGS loose"},          {150, 0, 25, 0, 0.f, u""}, // the legs lie far off
    };
    const std::vector<Bone> wide = {{"BONE1", 300, 200}, {"BONE2", 380, 200}, {"BONE3", 460, 200}};
    const WrittenRoom layout = Room(wide, Links, Points, 80);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx3 << "," << c.dy3 << " " << c.dx2 << "," << c.dy2);
        GoatRemains& goat = Play(layout);
        Item("BONE2").SetAngle(c.angle2, false);
        Move("BONE3", 260 + c.dx3, 150 + c.dy3);
        EXPECT_EQ(Message(), u"");
        Move("BONE2", 180 + c.dx2, 150 + c.dy2);
        EXPECT_EQ(Message(), c.said);
        EXPECT_FALSE(goat.IsWon());
        TearDown();
        SetUp();
    }
    // The loose legs laid down again in place join, and the win says so.
    GoatRemains& goat = Play(layout);
    Move("BONE3", 260, 150);
    Move("BONE2", 180, 150);
    EXPECT_EQ(Message(), u"LEGS loose");
    Move("BONE3", 260, 150);
    EXPECT_TRUE(goat.IsWon());
    EXPECT_EQ(Message(), u"Done");
    goat.OnHint();
    EXPECT_EQ(Message(), u"Click a bone");
}

TEST_F(GoatRemainsTest, APutDownGroupIsKeptOnScreen)
{
    // The view is 1024 x 630; its upper 608 pixels count, the middle is 512, 304.
    struct Case {
        int x, y;    // where the piece is put down
        aVec2 lands; // where it ends
    };
    const Case cases[] = {
        {400, 612, {512.f, 304.f}}, // wholly below the upper 608
        {100, 100, {130.f, 130.f}}, // a 40-pixel piece always shows less than 70
        {700, 100, {670.f, 130.f}}, {100, 400, {130.f, 370.f}}, {700, 400, {670.f, 370.f}},
        {512, 100, {512.f, 100.f}}, // on the middle column: no push at all
        {590, 600, {560.f, 538.f}}, // 8 pixels showing: 62 up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        GoatRemains& goat = Play();
        Take("BONE3", 0, 0);
        PutAt(c.x, c.y);
        EXPECT_EQ(goat.GetItemOnCursor(), nullptr);
        EXPECT_EQ(Pos("BONE3"), c.lands);
        EXPECT_TRUE(Item("BONE3").IsVisible());
        TearDown();
        SetUp();
    }
}

TEST_F(GoatRemainsTest, TheHintFadesTheSkeletonInHoldsAndFadesItOut)
{
    GoatRemains& goat = Play();
    Take("BONE3"); // carried through the hint
    ASSERT_TRUE(goat.CanUseHint());
    EXPECT_TRUE(goat.OnHint());
    struct Check {
        int frames;    // 20 ms each, from the start of the hint
        float alpha;   // of each group's first piece
        bool running;
    };
    // In: 0.5 to 0 over 26 frames; hold 250 frames; out: 0.5 to 1 over 26.
    const Check checks[] = {{10, 0.3f, true},  {20, 0.1f, true},   {30, 0.f, true},  {270, 0.f, true},
                            {290, 0.78f, true}, {296, 0.9f, true}, {310, 1.f, false}};
    int done = 0;
    for (const Check& c : checks) {
        for (; done < c.frames; ++done)
            Step();
        SCOPED_TRACE(c.frames);
        EXPECT_EQ(goat.IsHintRunning(), c.running);
        EXPECT_EQ(goat.CanUseHint(), !c.running);
        EXPECT_NEAR(Item("BONE1").GetAlpha(), c.alpha, 0.041f);
        EXPECT_NEAR(Item("BONE2").GetAlpha(), c.alpha, 0.041f);
        EXPECT_FALSE(Item("BONES_ALL").IsVisible());
    }
    EXPECT_NE(goat.GetItemOnCursor(), nullptr);
    PutAt(600, 300);
    // Nothing is picked up while the hint runs.
    EXPECT_TRUE(goat.OnHint());
    Take("BONE2");
    EXPECT_EQ(goat.GetItemOnCursor(), nullptr);
}

TEST_F(GoatRemainsTest, CheatPlacesEveryPieceOnceAndCountsWithoutTheBase)
{
    GoatRemains& goat = Play();
    Item("BONE2").SetAngle(1.f, false);
    goat.Cheat();
    for (const char* name : {"BONE1", "BONE2", "BONE3"}) {
        EXPECT_EQ(Pos(name), Item(name).GetInitialPosition() + goat.GetPosition()) << name;
        EXPECT_TRUE(Item(name).IsDisabled()) << name;
        EXPECT_TRUE(Item(name).IsVisible()) << name;
    }
    EXPECT_EQ(Item("BONE2").GetAngle(), 0.f);
    EXPECT_TRUE(goat.IsWon());
    EXPECT_TRUE(Item("PUZZLE_COMPLITE").IsVisible());
    EXPECT_EQ(goat.GetSolveCount(), 1);
    EXPECT_EQ(Groups().size(), 3u);
    goat.Cheat();
    EXPECT_EQ(goat.GetSolveCount(), 2);
    // Won: disabled pieces are not taken; an enabled one put down in its
    // place beside BONE1 joins nothing any more.
    Take("BONE3");
    EXPECT_EQ(goat.GetItemOnCursor(), nullptr);
    Item("BONE2").SetDisabled(false);
    Take("BONE2", 0, 0);
    ASSERT_EQ(goat.GetItemOnCursor(), &Item("BONE2"));
    const aVec2 place = Pos("BONE1") + aVec2(40.f, 0.f);
    PutAt(int(place.x), int(place.y));
    EXPECT_EQ(goat.GetItemOnCursor(), nullptr);
    EXPECT_EQ(Groups().size(), 3u);
    EXPECT_TRUE(goat.GetGlowGroup().empty());
}

TEST_F(GoatRemainsTest, ASaveRoundTripsThroughAFreshRoom)
{
    GoatRemains& goat = Play();
    Move("BONE2", 140, 150);
    ASSERT_EQ(Groups().size(), 2u);
    EXPECT_TRUE(goat.OnHint());
    Step();
    ASSERT_FALSE(goat.GetGlowGroup().empty());
    auto unit = SaveRoom();
    EXPECT_TRUE(goat.GetGlowGroup().empty());

    GoatRemains& loaded = dynamic_cast<GoatRemains&>(LoadRoom(*unit));
    EXPECT_EQ(Groups(), (Names{{"BONE1", "BONE2"}, {"BONE3"}}));
    EXPECT_EQ(loaded.GetLinks(), (Names{{"BONE2", "BONE1", "BONE3"}, {}}));
    EXPECT_FALSE(loaded.IsScatterPending());
    EXPECT_TRUE(loaded.IsHintRunning());
    EXPECT_FALSE(loaded.CanUseHint());
    EXPECT_FALSE(loaded.IsWon());
}

// A block written byte by byte: the base part, then pending, won, the groups
// and the link lists.
class GoatRemainsBlockTest : public GoatRemainsTest {
protected:
    std::shared_ptr<aSerialize::aSerializeUnit> Block(const Names& groups, const Names& links)
    {
        using namespace aSerialize;
        auto unit = std::make_shared<aSerializeUnit>();
        unit->BeginSave(true);
        SerializeBase<CRoomBase>(*unit, *room);
        bool pending = false, won = false;
        SerializeValue(*unit, pending);
        SerializeValue(*unit, won);
        uint32_t count = uint32_t(groups.size());
        unit->SerializeSize(count);
        for (std::vector<std::string> group : groups) {
            uint32_t size = uint32_t(group.size());
            unit->SerializeSize(size);
            for (std::string& name : group)
                SerializeString(*unit, name);
        }
        count = uint32_t(links.size());
        unit->SerializeSize(count);
        for (std::vector<std::string> list : links)
            SerializeStringVector(*unit, list);
        bool flag = false;
        float zero = 0.f;
        SerializeValue(*unit, flag), SerializeValue(*unit, zero), SerializeValue(*unit, flag);
        SerializeValue(*unit, zero), SerializeValue(*unit, zero);
        unit->End();
        return unit;
    }
};

TEST_F(GoatRemainsBlockTest, NamesWithoutAnItemAreDroppedWithTheirEmptiedGroups)
{
    Play();
    auto unit = Block({{"BONE1", "GHOST", "BONE2"}, {"GONE"}, {"BONE3"}}, {{"BONE3"}, {"BONE1"}, {"BONE2"}});
    GoatRemains& loaded = dynamic_cast<GoatRemains&>(LoadRoom(*unit));
    EXPECT_EQ(Groups(), (Names{{"BONE1", "BONE2"}, {"BONE3"}}));
    EXPECT_EQ(loaded.GetLinks(), (Names{{"BONE3"}, {"BONE2"}}));
}

TEST_F(GoatRemainsBlockTest, ALinkCountOtherThanTheGroupCountIsASizeError)
{
    for (const Names& links : {Names{{"BONE1"}}, Names{{}, {}, {}}}) {
        SCOPED_TRACE(links.size());
        Play();
        auto unit = Block({{"BONE1"}, {"BONE2", "BONE3"}}, links);
        try {
            LoadRoom(*unit);
            ADD_FAILURE() << "no exception";
        } catch (const aSerialize::aSerializeException& e) {
            EXPECT_EQ(e.GetCode(), aSerialize::EXC_SIZE_TYPE);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(GoatRemainsTest, ASaveWhileCarryingPutsTheGroupDownShown)
{
    GoatRemains& goat = Play();
    Move("BONE2", 140, 150);
    Take("BONE1", 0, 0);
    At(250, 250);
    ASSERT_FALSE(Item("BONE1").IsVisible());
    // As the investigation saves: the room prepares, then the cursor goes.
    aSerialize::aSerializeUnit unit;
    unit.BeginSave(true);
    goat.PrepareSave(unit);
    goat.ReleaseItemOnCursor(false);
    EXPECT_EQ(goat.GetItemOnCursor(), nullptr);
    EXPECT_TRUE(Item("BONE1").IsVisible() && Item("BONE2").IsVisible());
    // Back where the group was taken, not where the pointer happened to be.
    EXPECT_EQ(Pos("BONE1"), aVec2(100.f, 150.f));
    EXPECT_EQ(Pos("BONE2"), aVec2(140.f, 150.f));
    EXPECT_TRUE(goat.GetDraggedGroup().empty());
    // And leaving the room drops what is carried, shown.
    Take("BONE3");
    goat.Leave();
    EXPECT_TRUE(Item("BONE3").IsVisible());
    EXPECT_EQ(goat.GetItemOnCursor(), nullptr);
}

TEST(GoatRemains, IsRegisteredUnderItsClassName)
{
    const std::shared_ptr<CRoomBase> made = GetRoomClassRegistry().Create("GoatRemains");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetClassName(), "GoatRemains");
    EXPECT_NE(dynamic_cast<GoatRemains*>(made.get()), nullptr);
    EXPECT_EQ(made->GetRoomFlags()[2], 1);
}

} // namespace
