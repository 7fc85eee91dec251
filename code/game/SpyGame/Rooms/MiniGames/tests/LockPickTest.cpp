// The pin lock on a copy of the sample room "LockPick" with its [CONNECTION]
// written by each test: pins n = 1 to 5 at (300 + 100(n - 1), 150), 40 x 160
// (clicked at x + 20, y 230), their stops at x 320 + 100(n - 1), the pick's
// tip at x 300, RESET at (120, 545). Frames are 0.02 s: the pick slides 10
// pixels and turns pi / 450 a frame.
#include "game/SpyGame/Rooms/MiniGames/LockPick.h"

#include "SampleRoomCopy.h"

#include "umbr/gfx/aAdvAnim.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"

#include <filesystem>

using namespace roomtest;

namespace {

class LockPickTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged() || !std::filesystem::exists(StagedFolder() / "GameData/_Locations/Puzzles/LockPick/room.ini"))
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    // The sample lock with that [CONNECTION] body ("-" for no section).
    LockPick& Open(const std::string& connection)
    {
        WrittenRoom layout = SampleRoomCopy(StagedFolder(), "LockPick", "Puzzles");
        std::string& ini = layout.data["room.ini"];
        ini = ini.substr(0, ini.find("[CONNECTION]"));
        if (connection != "-")
            ini += "[CONNECTION]\n" + connection;
        return PlayWritten<LockPick>(layout);
    }
    LockPick& Lock() { return dynamic_cast<LockPick&>(*room); }
    void ClickPin(int n) { Click(300 + 100 * (n - 1) + 20, 230); }
    void Click(int x, int y)
    {
        Press(x, y);
        Release();
    }
    // Frames until the strokes are over (at most 4 s).
    void FinishStroke()
    {
        for (int i = 0; i < 200 && Lock().IsMoving(); ++i)
            Step();
        EXPECT_FALSE(Lock().IsMoving());
    }
    std::string Caught()
    {
        std::string caught;
        for (bool flag : Lock().GetCaught())
            caught += flag ? '1' : '0';
        return caught;
    }
    // A pin's play: "r1" reversed at speed 1, "f20" forward at 20.
    std::string Play(int n)
    {
        const aAdvAnim* animation = Lock().PinAnimation(n - 1);
        if (!animation)
            return "none";
        return (animation->reverse ? "r" : "f") + std::to_string(int(animation->speed));
    }
    CSpyItem& Pick() { return Item("PICK"); }
};

TEST_F(LockPickTest, ThePickSlidesToTheStopThenTurnsToATenthOfPiAndCatches)
{
    LockPick& lock = Open("");
    ClickPin(3);
    ASSERT_TRUE(lock.IsMoving());
    EXPECT_TRUE(lock.IsAdvancing());
    EXPECT_TRUE(lock.IsMoveRight());
    EXPECT_EQ(lock.GetSelectedPin(), 2);
    EXPECT_EQ(lock.GetTarget(), aVec2(520.f, 400.f));
    // The press frame took the first step.
    std::vector<float> xs{Pick().GetPosition().x};
    while (lock.IsAdvancing() && xs.size() < 100) {
        Step();
        xs.push_back(Pick().GetPosition().x);
    }
    for (size_t i = 1; i < xs.size(); ++i)
        EXPECT_FLOAT_EQ(xs[i] - xs[i - 1], 10.f) << i;
    const float tip = xs.back() + Pick().GetWidthF();
    EXPECT_GT(tip, 520.f);
    EXPECT_LE(tip - 520.f, 10.f); // within one step past the stop
    std::vector<float> angles;
    while (lock.IsMoving() && angles.size() < 100) {
        angles.push_back(Pick().GetAngle());
        Step();
    }
    ASSERT_GE(angles.size(), 3u);
    for (size_t i = 1; i + 1 < angles.size(); ++i)
        EXPECT_NEAR(angles[i] - angles[i - 1], LockPick::TurnSpeed * FrameTime, 1e-5f) << i;
    EXPECT_LT(angles[angles.size() - 2], LockPick::TurnLimit);
    EXPECT_GE(angles.back(), LockPick::TurnLimit);
    EXPECT_EQ(Pick().GetAngle(), 0.f); // caught: the pick straight again
    EXPECT_EQ(Caught(), "00100");
    EXPECT_EQ(Pick().GetPosition().x, xs.back());

    ClickPin(1); // back to the left
    EXPECT_FALSE(lock.IsMoveRight());
}

TEST_F(LockPickTest, PinsAreLiftedReversedAndReleasedForwardAtTwenty)
{
    LockPick& lock = Open("1 = 2\n3 = 2, 4\n");
    EXPECT_EQ(Play(1) + Play(2) + Play(3), "r1r1r1"); // the rest pose
    ClickPin(1);
    FinishStroke();
    EXPECT_EQ(Caught(), "11000");
    EXPECT_EQ(Play(1) + Play(2), "r1r1");
    ClickPin(3);
    while (lock.IsAdvancing())
        Step();
    // On arrival: the free pins 3 and 4 lifted, the caught pin 2 played forward.
    EXPECT_EQ(Play(2) + Play(3) + Play(4), "f1r1r1");
    FinishStroke();
    EXPECT_EQ(Play(2), "f20"); // let go
    EXPECT_EQ(Caught(), "10110");

    ClickPin(1); // caught: nothing lifted, then pin 1 let go and pin 2 caught
    while (lock.IsAdvancing())
        Step();
    EXPECT_EQ(Play(1), "r1");
    FinishStroke();
    EXPECT_EQ(Play(1), "f20");
    EXPECT_EQ(Caught(), "01110");
}

struct LinkCase {
    const char* name;
    const char* connection; // "-": no section
    std::vector<int> clicks;
    const char* caught;
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class LockPickLinks : public LockPickTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LockPickLinks, ToggleTheirPinsAndNothingOutsideTheList)
{
    const LinkCase& c = GetParam();
    LockPick& lock = Open(c.connection);
    for (int n : c.clicks) {
        ClickPin(n);
        FinishStroke();
    }
    EXPECT_EQ(Caught(), c.caught);
    EXPECT_EQ(lock.IsSolved(), std::string(c.caught) == "11111");
    EXPECT_EQ(Item("PUZZLE_COMPLITE").IsVisible(), lock.IsSolved());
    EXPECT_EQ(Item("RESET").IsVisible(), !lock.IsSolved());
}

INSTANTIATE_TEST_SUITE_P(
    LockPick, LockPickLinks,
    ::testing::Values(LinkCase{"NoSection", "-", {1, 2, 3, 4, 5}, "11111"},
                      LinkCase{"EmptyLists", "1 =\n2 =\n3 =\n4 =\n5 =\n", {5, 4, 3, 2, 1}, "11111"},
                      LinkCase{"ItselfTwice", "1 = 1\n", {1}, "00000"},
                      LinkCase{"ANumberTwice", "1 = 2 2\n", {1}, "10000"},
                      LinkCase{"ACaughtPinClicked", "1 = 2\n", {1, 1}, "00000"},
                      LinkCase{"NoSuchPins", "1 = 0 6 -1 99\n", {1}, "10000"},
                      LinkCase{"MissingKeys", "2 = 1\n", {1, 3}, "10100"},
                      LinkCase{"TheSamples", "1 = 2\n3 = 2, 4\n5 = 4\n", {1, 3, 2, 5, 4}, "11111"}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST_F(LockPickTest, ResetSkipsTheBaseClickAndAPinPressedDuringAStrokeIsNext)
{
    LockPick& lock = Open("");
    ClickPin(2);
    EXPECT_EQ(mira->GetFocusedItem().name, "2");
    ClickPin(4); // during the stroke: its stroke comes next
    Click(120, 545);
    EXPECT_EQ(lock.GetSelectedPin(), 1);
    EXPECT_EQ(mira->GetFocusedItem().name, "RESET"); // ignored, but the base ran
    FinishStroke();
    EXPECT_EQ(Caught(), "01010") << "the pin pressed during the stroke was not lost";
    mira->SetFocusedItem("2");

    Click(120, 545);
    EXPECT_EQ(Caught(), "00000");
    EXPECT_EQ(lock.GetSelectedPin(), -1);
    EXPECT_EQ(Pick().GetPosition(), aVec2(0.f, 420.f));
    EXPECT_EQ(mira->GetFocusedItem().name, "2"); // the base never saw the reset's click

    for (int n = 1; n <= 5; ++n) {
        ClickPin(n);
        FinishStroke();
    }
    ASSERT_TRUE(lock.IsSolved());
    EXPECT_EQ(lock.GetRoomFlags()[2], 0);
    ClickPin(1);
    EXPECT_FALSE(lock.IsMoving());
}

// A pin at rest is drawn down its shaft: a press anywhere on it, at its
// edges too, starts the stroke to it (each case on a pin of its own).
TEST_F(LockPickTest, APressOnAPinsDrawnEdgeStartsItsStroke)
{
    const struct {
        const char* where;
        int dx, dy; // from the pin's place (300 + 100(n - 1), 150)
    } cases[] = {
        {"the driver pin's top left", 8, 61},
        {"the driver pin's right edge", 31, 90},
        {"between the two pins", 20, 121},
        {"the key pin's left edge", 8, 150},
        {"the collar's right end", 35, 157},
    };
    LockPick& lock = Open("-");
    int n = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        Click(300 + 100 * (n - 1) + c.dx, 150 + c.dy);
        EXPECT_TRUE(lock.IsMoving());
        EXPECT_EQ(lock.GetSelectedPin(), n - 1);
        FinishStroke();
        ++n;
    }
}

TEST_F(LockPickTest, APinUnderThePointerLightsWithThePinsItMoves)
{
    Open("1 = 2\n2 =\n3 = 2, 4\n4 =\n5 = 4\n");
    // A pin's drawn column, down its middle.
    auto column = [this](int n) {
        std::vector<uint32_t> pixels;
        for (int y = 150; y < 310; y += 4)
            pixels.push_back(Pixel(300 + 100 * (n - 1) + 20, y));
        return pixels;
    };
    At(900, 100); // over no pin
    std::vector<std::vector<uint32_t>> dark;
    for (int n = 1; n <= 5; ++n)
        dark.push_back(column(n));
    const struct {
        int hovered;
        const char* lit; // pins 1 to 5
    } rows[] = {{3, "01110"}, {2, "01000"}, {5, "00011"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.hovered);
        At(300 + 100 * (r.hovered - 1) + 20, 230);
        std::string lit;
        for (int n = 1; n <= 5; ++n)
            lit += column(n) != dark[size_t(n - 1)] ? '1' : '0';
        EXPECT_EQ(lit, r.lit);
    }
}

TEST_F(LockPickTest, CheatCountsEvenOnAnOpenLock)
{
    LockPick& lock = Open("");
    const int32_t before = lock.GetSolveCount();
    lock.Cheat();
    EXPECT_TRUE(lock.IsSolved());
    EXPECT_TRUE(Item("PUZZLE_COMPLITE").IsVisible());
    lock.Cheat();
    EXPECT_EQ(lock.GetSolveCount(), before + 2);
}

TEST_F(LockPickTest, ASaveDuringAStrokeContinuesItByteForByte)
{
    Open("1 = 2\n");
    ClickPin(1);
    FinishStroke();
    ClickPin(3);
    Step();
    auto saved = SaveRoom();
    LockPick& loaded = dynamic_cast<LockPick&>(LoadRoom(*saved));
    Enter("LockPick");
    EXPECT_TRUE(loaded.IsMoving());
    EXPECT_TRUE(loaded.IsAdvancing());
    EXPECT_EQ(loaded.GetSelectedPin(), 2);
    EXPECT_TRUE(loaded.IsMoveRight());
    EXPECT_EQ(loaded.GetTarget(), aVec2(520.f, 400.f));
    EXPECT_EQ(Caught(), "11000");
    EXPECT_EQ(SaveRoom()->GetData(), saved->GetData());
    const float x = Pick().GetPosition().x;
    Step();
    EXPECT_FLOAT_EQ(Pick().GetPosition().x - x, 10.f);
    FinishStroke();
    EXPECT_EQ(Caught(), "11100");
}

TEST_F(LockPickTest, CaughtFlagsFromASaveAreFittedToTheFivePins)
{
    Open("");
    // A block as the room writes it, with the count and flags given.
    auto block = [&](int32_t count, int flags) {
        auto unit = std::make_shared<aSerialize::aSerializeUnit>();
        unit->BeginSave(true);
        aSerialize::SerializeBase<CRoomBase>(*unit, *room);
        uint8_t solved = 0, moving = 0, advancing = 0, right = 0;
        int32_t selected = -1;
        float x = 0.f, y = 0.f;
        aSerialize::SerializeValue(*unit, solved);
        aSerialize::SerializeValue(*unit, count);
        for (int i = 0; i < flags; ++i) {
            uint8_t one = 1;
            aSerialize::SerializeValue(*unit, one);
        }
        for (uint8_t* b : {&moving, &advancing})
            aSerialize::SerializeValue(*unit, *b);
        aSerialize::SerializeValue(*unit, selected);
        aSerialize::SerializeValue(*unit, right);
        aSerialize::SerializeValue(*unit, x);
        aSerialize::SerializeValue(*unit, y);
        unit->End();
        return unit;
    };
    const std::pair<int32_t, const char*> fitted[] = {{3, "11100"}, {7, "11111"}, {0, "00000"}};
    for (const auto& [count, caught] : fitted) {
        SCOPED_TRACE(count);
        log.Clear();
        LoadRoom(*block(count, count));
        EXPECT_EQ(Caught(), caught);
        EXPECT_FALSE(Lock().IsSolved());
        EXPECT_FALSE(Lock().IsMoving()); // the block stayed in step
        EXPECT_TRUE(log.HasLine("LockPick::Serialize. " + std::to_string(count) + " caught flags for 5 pins."));
    }
    for (int32_t count : {-1, 1000}) {
        SCOPED_TRACE(count);
        auto unit = block(count, 2);
        EXPECT_THROW(LoadRoom(*unit), aSerialize::aSerializeException);
    }
}

} // namespace
