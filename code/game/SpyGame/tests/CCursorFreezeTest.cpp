// The cursor-freeze penalty: trajectory files written through aTrajectory,
// the mouse filter fed by injected pointer motion, frames stepped with a
// fixed frame time and random seeded.
#include "game/SpyGame/CCursorFreeze.h"
#include "game/manager/testing/ManagerTestFixture.h"
#include "game/shell/cMouse.h"
#include "umbr/gfx/aTrajectory.h"

#include "SoundGen.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using Pair = std::pair<int, int>;

// The serializer runs twice: with a null buffer it returns the byte count that sizes the vector,
// then it fills that buffer. With no points the result is the bare 20-byte header, which the
// loading test relies on.
std::vector<uint8_t> Block(const std::vector<Pair>& points)
{
    aTrajectory trajectory;
    trajectory.SetType(aTrajectory::Polyline);
    for (const auto& [x, y] : points)
        trajectory.AddPoint(float(x), float(y));
    std::vector<uint8_t> bytes(trajectory.Serialize(nullptr));
    trajectory.Serialize(bytes.data());
    return bytes;
}

// Two straight strokes told apart by their direction.
const std::vector<Pair> RightStroke = {{0, 0}, {450, 0}};
// Both strokes are 450 pixels long, so at 90 pixels per 0.1 s frame either one ends on the fifth
// update, whichever is drawn.
const std::vector<Pair> DownStroke = {{0, 0}, {0, 450}};

class CursorFreezeTest : public testkit::game::ManagerTest {
protected:
    // The sound files and their list must be on disk before LoadList reads them, and LoadList
    // needs the hub that MakeServers builds.
    void SetUp() override
    {
        ManagerTest::SetUp();
        plat::input::Reset();
        WriteData("GameData/Sounds/cursor_freeze.ogg", soundgen::EncodeOgg(soundgen::Tone(440.0, 2.0)));
        WriteData("GameData/Sounds/cursor_unfreeze.ogg", soundgen::EncodeOgg(soundgen::Tone(660.0, 2.0)));
        WriteData("GameData/Sounds/_sounds.list", "cursor_freeze.ogg {Volume = 1.0}\ncursor_unfreeze.ogg {Volume = 1.0}\n");
        MakeServers();
        hub->GetSoundManager()->LoadList("sounds:_sounds.list", "");
        mouse = std::make_unique<cMouse>();
    }
    // Objects go in the reverse of their creation: the freeze before the mouse it hooks, and both
    // before the base fixture's own teardown.
    void TearDown() override
    {
        freeze.reset();
        mouse.reset();
        plat::input::Reset();
        ManagerTest::TearDown();
    }
    void WriteCurve(unsigned n, const std::vector<uint8_t>& bytes)
    {
        WriteData("GameData/Curves/trajectory_" + std::to_string(n) + ".data", bytes);
    }
    // Init reads the curve files, so a test must write them before calling this. The new object
    // replaces the one from an earlier call, and references returned by that call then dangle.
    CCursorFreeze& Make()
    {
        freeze = std::make_unique<CCursorFreeze>();
        freeze->Init();
        return *freeze;
    }
    // The pointer and the game's mouse at a point.
    void Place(int x, int y)
    {
        MoveTo(x, y);
        // Injected motion reaches the game's mouse during this update; without it GameMouse would
        // still give the old point.
        input->Update();
    }
    // This is the position the game sees behind the mouse filter, which during a freeze differs
    // from the injected pointer.
    Pair GameMouse() const
    {
        int x = 0, y = 0;
        input->GetMousePos(x, y);
        return {x, y};
    }
    float Speed() const { return mouse->GetSpeedFactor(); }

    std::unique_ptr<cMouse> mouse;
    std::unique_ptr<CCursorFreeze> freeze;
};

TEST_F(CursorFreezeTest, TrajectoriesLoadFromZeroUntilTheFirstGap)
{
    const auto twenty = Block({}); // the header alone: a curve of no point
    auto broken = Block(RightStroke);
    // The header still announces two points, but the data now ends four bytes early, so the curve
    // cannot load.
    broken.resize(broken.size() - 4);
    const struct {
        const char* name;
        std::vector<std::pair<unsigned, std::vector<uint8_t>>> files;
        std::vector<size_t> points; // of each loaded curve
    } cases[] = {
        {"0, 1 and 3", {{0, Block(RightStroke)}, {1, Block(DownStroke)}, {3, Block(RightStroke)}}, {2, 2}},
        {"none", {}, {}},
        {"from 1", {{1, Block(RightStroke)}}, {}},
        {"20 bytes", {{0, twenty}, {1, Block(DownStroke)}}, {0, 2}},
        {"a short file ends the series", {{0, Block(RightStroke)}, {1, broken}, {2, Block(DownStroke)}}, {2}},
    };
    ASSERT_EQ(twenty.size(), 20u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, files of the previous case would leak in: "none" would find the files 0, 1
        // and 3 written just before it.
        std::filesystem::remove_all(data / "GameData/Curves");
        std::filesystem::create_directories(data / "GameData/Curves");
        for (const auto& [n, bytes] : c.files)
            WriteCurve(n, bytes);
        CCursorFreeze& f = Make();
        ASSERT_EQ(f.GetCurves().GetCurvesCount(), c.points.size());
        for (size_t i = 0; i < c.points.size(); ++i)
            EXPECT_EQ(f.GetCurves().GetCurve(i)->GetPointsCount(), c.points[i]);
        EXPECT_EQ(f.GetState(), CCursorFreeze::Idle);
        EXPECT_FALSE(f.IsFrozen());
        EXPECT_FLOAT_EQ(Speed(), 1.f / 200.f);
    }
    // A second Init keeps what is loaded.
    WriteCurve(1, Block(DownStroke));
    // The folder now holds good files 0, 1 and 2, so reading it again would give three curves. A
    // count that stays at 1 shows that Init did not reload.
    freeze->Init();
    EXPECT_EQ(freeze->GetCurves().GetCurvesCount(), 1u);
}

TEST_F(CursorFreezeTest, FreezeWalksARandomTrajectoryFromTheMouseAndSwallowsThePlayer)
{
    WriteCurve(0, Block(RightStroke));
    WriteCurve(1, Block(DownStroke));
    CCursorFreeze& f = Make();
    for (int seed : {1, 2, 3, 4}) {
        SCOPED_TRACE(seed);
        a_srand(seed);
        // This predicts the curve Freeze will pick: with two curves loaded, an odd draw means
        // curve 1, the downward one. Seeding again afterwards lets Freeze repeat the same draw, so
        // nothing between the second seeding and Freeze may take a random number.
        const bool down = a_rand() % 2 == 1;
        a_srand(seed);
        Place(200, 150);
        f.Freeze();
        EXPECT_TRUE(f.IsFrozen());
        EXPECT_TRUE(mouse->IsHooked());
        EXPECT_FLOAT_EQ(Speed(), 1.f);
        const float dt = 0.1f; // 90 pixels a frame
        for (int step = 1; step <= 4; ++step) {
            f.Update(dt, true);
            // The curve is laid from the mouse position at the freeze, not from its own origin:
            // after step 4 the right stroke is at (560, 150) and the down stroke at (200, 510).
            const Pair expected = down ? Pair(200, 150 + 90 * step) : Pair(200 + 90 * step, 150);
            EXPECT_EQ(GameMouse(), expected);
            MoveTo(20, 700); // swallowed
            input->Update();
            EXPECT_EQ(GameMouse(), expected);
        }
        f.Update(dt, true); // 450: the end
        EXPECT_FALSE(f.IsFrozen());
        EXPECT_EQ(f.GetState(), CCursorFreeze::Idle);
        EXPECT_FALSE(mouse->IsHooked());
        Place(20, 700);
        EXPECT_EQ(GameMouse(), Pair(20, 700));
    }
}

// With no curve to draw, Freeze still enters its state and hooks the mouse; the following update
// finds nothing to walk and ends it. That end plays the unfreeze sound and leaves the pointer
// where it was.
TEST_F(CursorFreezeTest, WithoutATrajectoryTheNextUpdateEndsTheFreeze)
{
    CCursorFreeze& f = Make(); // an empty Curves folder
    ASSERT_EQ(f.GetCurves().GetCurvesCount(), 0u);
    Place(300, 300);
    f.Freeze();
    EXPECT_TRUE(f.IsFrozen());
    EXPECT_EQ(f.GetState(), CCursorFreeze::Freezing);
    EXPECT_TRUE(mouse->IsHooked());
    f.Update(0.02f, true);
    EXPECT_FALSE(f.IsFrozen());
    EXPECT_EQ(f.GetState(), CCursorFreeze::Idle);
    EXPECT_FALSE(mouse->IsHooked());
    EXPECT_TRUE(f.GetUnfreezeSound()->IsPlaying());
    EXPECT_EQ(GameMouse(), Pair(300, 300));
}

TEST_F(CursorFreezeTest, PauseKeepsTheFreezeAndTheMoveResumesAfterIt)
{
    WriteCurve(0, Block(RightStroke));
    CCursorFreeze& f = Make();
    Place(100, 100);
    f.Freeze();
    f.Update(0.1f, true);
    EXPECT_EQ(GameMouse(), Pair(190, 100));
    // Paused: the first frame only turns it off (speed factor 1), the rest do nothing.
    f.Update(0.1f, false);
    EXPECT_FLOAT_EQ(Speed(), 1.f);
    EXPECT_FALSE(f.IsFrozen()); // frozen but not enabled
    EXPECT_FALSE(f.IsEnabled());
    // These frames would carry the pointer past the end of the stroke if paused time counted
    // towards the walk.
    for (int i = 0; i < 10; ++i)
        f.Update(0.1f, false);
    EXPECT_EQ(GameMouse(), Pair(190, 100));
    EXPECT_TRUE(mouse->IsHooked());
    // Freeze while paused does nothing.
    f.Freeze();
    // The freeze under way is kept, but a new one is refused, so the state does not go to
    // Freezing.
    EXPECT_EQ(f.GetState(), CCursorFreeze::Idle);
    // Enabled again: that frame restores the factor, the next moves on.
    f.Update(0.1f, true);
    EXPECT_FLOAT_EQ(Speed(), 1.f / 200.f);
    EXPECT_TRUE(f.IsFrozen());
    EXPECT_EQ(GameMouse(), Pair(190, 100));
    // The walk goes on from 190 to 280, one normal step, so neither the eleven paused frames nor
    // the enabling one added distance.
    f.Update(0.1f, true);
    EXPECT_EQ(GameMouse(), Pair(280, 100));
}

TEST_F(CursorFreezeTest, FreezeWhileDisabledDoesNothing)
{
    WriteCurve(0, Block(RightStroke));
    CCursorFreeze& f = Make();
    // A new object starts enabled, so one update with false is needed to disable it before Freeze
    // is tried.
    f.Update(0.1f, false);
    f.Freeze();
    EXPECT_FALSE(f.IsFrozen());
    EXPECT_EQ(f.GetState(), CCursorFreeze::Idle);
    EXPECT_FALSE(mouse->IsHooked());
    EXPECT_FALSE(mouse->IsMoving());
    EXPECT_FALSE(f.GetFreezeSound()->IsPlaying());
}

TEST_F(CursorFreezeTest, UnfreezeEndsAtOnceOrThroughTheRamp)
{
    WriteCurve(0, Block(RightStroke));
    const struct {
        const char* name;
        bool frozen;
        bool immediate;
        CCursorFreeze::State state; // right after Unfreeze
        bool hooked;
        bool sound;
    } cases[] = {
        {"not frozen, not immediate: only enabled", false, false, CCursorFreeze::Idle, true, false},
        {"not frozen, immediate", false, true, CCursorFreeze::Idle, false, false},
        {"frozen, not immediate", true, false, CCursorFreeze::Unfreezing, true, true},
        {"frozen, immediate", true, true, CCursorFreeze::Idle, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCursorFreeze& f = Make();
        f.Update(0.1f, false); // disabled
        // Hooking by hand lets the cases that never froze show whether Unfreeze takes the hook
        // off: the immediate form does, the other leaves it on.
        mouse->EnableHook(true);
        if (c.frozen) {
            // Freeze is ignored while disabled, so it is enabled first, frozen, moved one step of
            // the five, then disabled again. Unfreeze thus starts from the disabled state in all
            // four cases.
            f.Update(0.1f, true);
            f.Freeze();
            f.Update(0.1f, true);
            f.Update(0.1f, false);
        }
        // Both sounds are silenced so that a playing unfreeze sound can come only from the
        // Unfreeze call below.
        f.GetFreezeSound()->Stop();
        f.GetUnfreezeSound()->Stop();
        f.Unfreeze(c.immediate);
        EXPECT_TRUE(f.IsEnabled());
        EXPECT_FALSE(f.IsFrozen());
        EXPECT_EQ(f.GetState(), c.state);
        EXPECT_EQ(mouse->IsHooked(), c.hooked);
        EXPECT_EQ(f.GetUnfreezeSound()->IsPlaying(), c.sound);
        // The mouse is shared by the cases, and some of them end with the hook still on.
        mouse->EnableHook(false);
    }
}

TEST_F(CursorFreezeTest, SpeedFactorFollowsItsRamps)
{
    // At 900 pixels a second this curve lasts over five seconds, so its end cannot cut the ramps
    // short.
    WriteCurve(0, Block({{0, 0}, {5000, 0}, {5000, 1}})); // longer than the ramps
    CCursorFreeze& f = Make();
    f.SetRampTimes(1.f, 0.5f);
    Place(10, 10);
    f.Freeze();
    const float slow = 1.f / 200.f;
    // The factor falls in a straight line from 1 to 0.005 over one second: 0.75125 after 0.25 s,
    // 0.5025 after 0.5 s. When the ramp is done the state is Idle although the cursor is still
    // frozen, so Idle alone does not mean free.
    const struct {
        float dt;
        float speed;
        CCursorFreeze::State state;
    } freezing[] = {
        {0.25f, 1.f - (1.f - slow) * 0.25f, CCursorFreeze::Freezing},
        {0.25f, 1.f - (1.f - slow) * 0.5f, CCursorFreeze::Freezing},
        {0.25f, 1.f - (1.f - slow) * 0.75f, CCursorFreeze::Freezing},
        {0.25f, slow, CCursorFreeze::Idle},
        {0.25f, slow, CCursorFreeze::Idle},
    };
    for (const auto& step : freezing) {
        f.Update(step.dt, true);
        EXPECT_NEAR(Speed(), step.speed, 1e-5f);
        EXPECT_EQ(f.GetState(), step.state);
        EXPECT_TRUE(f.IsFrozen());
    }
    f.Unfreeze(false);
    // Over 0.5 s the factor climbs back: 0.125 s is a quarter of the ramp, giving 0.25375. The
    // step that completes the ramp releases the hook and leaves the factor at the 0.75125 of the
    // step before.
    const struct {
        float dt;
        float speed;
        CCursorFreeze::State state;
        bool hooked;
    } unfreezing[] = {
        {0.125f, slow + (1.f - slow) * 0.25f, CCursorFreeze::Unfreezing, true},
        {0.25f, slow + (1.f - slow) * 0.75f, CCursorFreeze::Unfreezing, true},
        {0.125f, slow + (1.f - slow) * 0.75f, CCursorFreeze::Idle, false},
    };
    for (const auto& step : unfreezing) {
        f.Update(step.dt, true);
        EXPECT_NEAR(Speed(), step.speed, 1e-5f);
        EXPECT_EQ(f.GetState(), step.state);
        EXPECT_EQ(mouse->IsHooked(), step.hooked);
    }
}

TEST_F(CursorFreezeTest, FreezeAndUnfreezeSoundsPlayOnceEach)
{
    WriteCurve(0, Block(RightStroke));
    CCursorFreeze& f = Make();
    aSound* on = f.GetFreezeSound();
    aSound* off = f.GetUnfreezeSound();
    ASSERT_NE(on, nullptr);
    ASSERT_NE(off, nullptr);
    Place(100, 100);
    f.Freeze();
    EXPECT_TRUE(on->IsPlaying());
    EXPECT_FALSE(off->IsPlaying());
    // Once stopped, the sound can be heard playing again only if some later frame restarts it.
    on->Stop();
    int starts = 0;
    // The walk ends on the fifth frame; the other fifteen would reveal a repeated start. Stopping
    // the sound after counting makes one start count once.
    for (int i = 0; i < 20; ++i) {
        f.Update(0.1f, true);
        EXPECT_FALSE(on->IsPlaying());
        if (off->IsPlaying()) {
            ++starts;
            off->Stop();
        }
    }
    EXPECT_EQ(starts, 1);
}

TEST_F(CursorFreezeTest, MissingSoundsChangeNothingElse)
{
    WriteData("GameData/Sounds/_sounds.list", "");
    // The first hub already holds the sounds loaded in SetUp, so the servers are rebuilt, and
    // LoadList is not called on the new hub.
    hub.reset();
    gui.reset();
    MakeServers();
    WriteCurve(0, Block(RightStroke));
    CCursorFreeze& f = Make();
    EXPECT_EQ(f.GetFreezeSound(), nullptr);
    Place(100, 100);
    f.Freeze();
    // Five frames finish the 450-pixel stroke and the sixth is spare, so both the start and the
    // end of the freeze run with null sounds.
    for (int i = 0; i < 6; ++i)
        f.Update(0.1f, true);
    EXPECT_FALSE(f.IsFrozen());
    EXPECT_FALSE(mouse->IsHooked());
}

} // namespace
