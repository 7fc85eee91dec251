// The penalty state in play: a freeze started as the click penalty starts it,
// the investigation waiting in state 25 while the cursor walks the trajectory
// and the player's pointer motion is swallowed, then play again.
#include "InvestigationTestSupport.h"

#include "game/shell/cMouse.h"

#include "umbr/gfx/aTrajectory.h"

using namespace investtest;

namespace {

using Pair = std::pair<int, int>;

class Freeze : public InvestigationTest {
protected:
    void SetUp() override
    {
        InvestigationTest::SetUp();
        WriteData("GameData/_Locations/Rooms/Hall/room.ini", "[Room]\nClass = TraceRoom\nRoomSize = 1024 630\n");
        WriteCase("[Main]\nStartRoom = Hall\n[Personages]\nPersonagesList = Mira\nStartPersonages = Mira\n",
                  "Hall\n");
        // One trajectory: 450 pixels to the right.
        aTrajectory path;
        path.SetType(aTrajectory::Polyline);
        path.AddPoint(0.f, 0.f);
        path.AddPoint(450.f, 0.f);
        std::vector<uint8_t> bytes(path.Serialize(nullptr));
        path.Serialize(bytes.data());
        WriteData("GameData/Curves/trajectory_0.data", bytes);
        mouse = std::make_unique<cMouse>();
        Make();
        LoadAndEnter();
    }
    void TearDown() override
    {
        InvestigationTest::TearDown();
        mouse.reset();
        plat::input::Reset();
    }
    Pair GameMouse() const
    {
        int x = 0, y = 0;
        input->GetMousePos(x, y);
        return {x, y};
    }

    std::unique_ptr<cMouse> mouse;
};

} // namespace

TEST_F(Freeze, PenaltyStateWalksTheCursorAndSwallowsThePlayerThenPlayResumes)
{
    ASSERT_EQ(inv->GetCursorFreeze().GetCurves().GetCurvesCount(), 1u);
    MoveTo(300, 200);
    input->Update();
    // What the click penalty does.
    inv->SetSavedState(inv->GetState());
    inv->GetCursorFreeze().Freeze();
    inv->SetState(CInvestigation::StateFrozen);

    const float dt = 0.1f; // 90 pixels a frame
    for (int frame = 1; frame <= 4; ++frame) {
        SCOPED_TRACE(frame);
        MoveTo(40, 600); // the player's motion
        input->Update();
        EXPECT_EQ(inv->FrameMove(dt), CInvestigation::StateFrozen);
        EXPECT_EQ(GameMouse(), Pair(300 + 90 * frame, 200));
        input->Update();
        EXPECT_NE(GameMouse(), Pair(40, 600));
    }
    EXPECT_EQ(inv->FrameMove(dt), CInvestigation::StatePlaying);
    EXPECT_FALSE(mouse->IsHooked());
    MoveTo(40, 600);
    input->Update();
    EXPECT_EQ(GameMouse(), Pair(40, 600));
}

TEST_F(Freeze, LeavingTheInvestigationEndsTheFreezeAtOnce)
{
    inv->GetCursorFreeze().Freeze();
    ASSERT_TRUE(mouse->IsHooked());
    inv->Leave();
    EXPECT_FALSE(inv->GetCursorFreeze().IsFrozen());
    EXPECT_FALSE(mouse->IsHooked());
}
