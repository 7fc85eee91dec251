/*
 * Checks the moving and fading paths of the credits by building each from "Key = value" text,
 * starting it and advancing it by hand in fixed time steps. After chosen steps the tests compare
 * the alpha, zoom, position or transformed colour, and the flags that the update returned. Sizes
 * are set before Start, because random places and curve intervals are expected to depend on them.
 * Bad input is tested as well: missing files, extreme rectangles, and counts and pauses out of
 * range. Those cases must end, be bounded or be logged.
 */
#include "CreditsTestSupport.h"

#include "game/credits/CameraState.h"
#include "game/credits/TrCamera.h"
#include "game/credits/TrCascadePos.h"
#include "game/credits/TrCurve.h"
#include "game/credits/TrGhostCurve.h"
#include "game/credits/TrPos.h"
#include "game/credits/TrRandomPos.h"
#include "game/credits/TrZoomCurve.h"
#include "game/credits/TrZoomPos.h"
#include "umbr/gfx/aCurve.h"

#include <fstream>
#include <limits>
#include <vector>

using credtest::CreditsTest;
using UC::TrajectoryBase;

namespace {
// A quarter is exact in binary, so sums of steps carry no rounding error: 16 steps are exactly 4
// s, and a phase change falls on a known step.
constexpr float Dt = 0.25f;
}

TEST_F(CreditsTest, TrPosFadesStaysFadesAndSignals)
{
    auto t = Make<UC::TrPos>("Position = 100 200\nFadeUpTime = 1\nPeriodShow = 2\nFadeDnTime = 1\nPeriodAfterDn = 0.5\n");
    t->Start();
    EXPECT_FLOAT_EQ(t->GetAlphaFactor(), 0.f);
    struct Row {
        int steps; // of 0.25 s from the start
        float alpha;
        int flags;
    } rows[] = {{2, 0.5f, 1}, {4, 1.f, 1}, {8, 1.f, 1}, {12, 1.f, 1}, {13, 0.75f, 1}, {16, 0.f, 1}, {17, 0.f, 1},
                {18, 0.f, 6}, {19, 0.f, 8}};
    // The rows count steps from the start, while the object only moves forward, so each row
    // advances by the difference from the row before.
    int done = 0;
    for (const Row& r : rows) {
        const int flags = Step(*t, r.steps - done, Dt);
        done = r.steps;
        EXPECT_FLOAT_EQ(t->GetAlphaFactor(), r.alpha) << r.steps * Dt << " s";
        EXPECT_EQ(flags, r.flags) << r.steps * Dt << " s";
    }
    EXPECT_EQ(t->GetPosition().x, 100.f);
    EXPECT_EQ(t->GetPosition().y, 200.f);
    // The fade scales only the alpha byte: 0x80 times 0 gives 0, and the white stays.
    EXPECT_EQ(t->TransformColor(0x80FFFFFF), 0x00FFFFFFu);

    // With no fade-up time the block must be opaque straight after Start, before any update has
    // run.
    auto now = Make<UC::TrPos>("Position = 1 2\nFadeUpTime = 0\nPeriodShow = 1\nFadeDnTime = 1\nPeriodAfterDn = 0\n");
    now->Start();
    EXPECT_EQ(now->TransformColor(0xFF123456), 0xFF123456u);
}

TEST_F(CreditsTest, TrZoomPosGrowsRestsAndGrowsAgain)
{
    auto t = Make<UC::TrZoomPos>("Position = 0 0\nFadeUpTime = 1\nPeriodShow = 1\nFadeDnTime = 1\nPeriodAfterDn = 0\n"
                                 "BeginSize = 0.5\nStaticSize = 1\nFinalSize = 2\n");
    t->Start();
    // One value per step: 0.5 to 1 in four steps of 0.125, four steps at rest, 1 to 2 in four
    // steps of 0.25. The thirteenth step is past the end and must keep the final size.
    const float zooms[] = {0.625f, 0.75f, 0.875f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.25f, 1.5f, 1.75f, 2.f, 2.f};
    for (float z : zooms) {
        t->Update(Dt);
        EXPECT_FLOAT_EQ(t->GetZoom(), z);
    }
    EXPECT_FLOAT_EQ(t->TransformSize({10.f, 4.f}).x, 20.f);

    // A begin size above the static size is not eased down. One step in, the zoom is already 1,
    // where a linear shrink from 2 would still be at 1.75.
    auto down = Make<UC::TrZoomPos>("Position = 0 0\nFadeUpTime = 1\nPeriodShow = 1\nFadeDnTime = 1\n"
                                    "PeriodAfterDn = 0\nBeginSize = 2\nStaticSize = 1\nFinalSize = 1\n");
    down->Start();
    down->Update(Dt);
    EXPECT_FLOAT_EQ(down->GetZoom(), 1.f);
}

TEST_F(CreditsTest, TrRandomPosStaysInsideItsRectangle)
{
    // The block is exactly as large as the rectangle, so its centre has one possible place: x =
    // 100 + 200 / 2 = 200, y = 50 + 40 / 2 = 70.
    auto exact = Make<UC::TrRandomPos>("Rect = 100 50 300 90\nFadeUpTime = 0\nPeriodShow = 1\n"
                                       "FadeDnTime = 0\nPeriodAfterDn = 0\n");
    exact->SetSize(200.f, 40.f);
    for (int i = 0; i < 5; ++i) {
        exact->Start();
        EXPECT_EQ(exact->GetPosition().x, 200.f);
        EXPECT_EQ(exact->GetPosition().y, 70.f);
    }
    // A block larger than the rectangle keeps to the near edge plus half the block.
    exact->SetSize(400.f, 40.f);
    exact->Start();
    EXPECT_EQ(exact->GetPosition().x, 300.f);

    // The centre keeps half a block away from each edge: x from 50 up to but not including 950, y
    // from 25 up to 675. The place is random, hence twenty starts.
    auto wide = Make<UC::TrRandomPos>("Rect = 0 0 1000 700\nFadeUpTime = 0\nPeriodShow = 1\n"
                                      "FadeDnTime = 0\nPeriodAfterDn = 0\n");
    wide->SetSize(100.f, 50.f);
    for (int i = 0; i < 20; ++i) {
        wide->Start();
        const aVec2 p = wide->GetPosition();
        EXPECT_GE(p.x, 50.f);
        EXPECT_LT(p.x, 950.f);
        EXPECT_GE(p.y, 25.f);
        EXPECT_LT(p.y, 675.f);
    }
}

TEST_F(CreditsTest, TrRandomPosWithExtremeRectanglesAndSizes)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first row's width does not fit in 32 bits. The second has its edges swapped and must
    // stay at the left one. The third expects half of 2147483647, so a huge block size is bounded
    // before it is halved.
    const struct {
        const char* rect;
        float width;
        float x; // the position, or -1 when it is random
    } rows[] = {{"-2147483648 0 2147483647 0", 0.f, -1.f},
                {"2147483647 0 -2147483648 0", 0.f, 2147483647.f},
                {"0 0 100 0", 1e30f, 1073741823.f},
                {"0 0 100 0", -1e30f, -1.f},
                {"0 0 100 0", nan, -1.f}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.rect);
        auto t = Make<UC::TrRandomPos>(std::string("Rect = ") + r.rect + "\nFadeUpTime = 0\nPeriodShow = 1\n");
        t->SetSize(r.width, 0.f);
        t->Start();
        if (r.x != -1.f) {
            EXPECT_EQ(t->GetPosition().x, r.x);
        } else {
            // A NaN position would fail both comparisons, so the last row also proves that a NaN
            // width does not reach the position.
            EXPECT_GE(t->GetPosition().x, -2147483648.f);
            EXPECT_LE(t->GetPosition().x, 2147483647.f);
        }
    }
}

TEST_F(CreditsTest, TrCurveSignalsAfterItsIntervalAndEndsAtThePathEnd)
{
    struct Case {
        const char* keys;
        float blockHeight;
        int stepsToSignal; // at 10 pixels a step
    } cases[] = {
        {"Interval = 1\n", 40.f, 4},
        {"Interval = 10\nIntervalAsPix = 1\n", 40.f, 5},
        {"Interval = 1.5\n", 20.f, 3},
    };
    // The distance to the signal is interval times block height, or interval plus block height
    // when it is given in pixels: 1 * 40 = 40, 10 + 40 = 50 and 1.5 * 20 = 30 pixels, at 10 a
    // step.
    for (const Case& c : cases) {
        auto t = Make<UC::TrCurve>(std::string("Vector = 100 700 100 500\nSpeed = 40\n") + c.keys);
        t->SetSize(50.f, c.blockHeight);
        t->Start();
        int signalled = 0;
        // Ten steps cover 100 of the path's 200 pixels, so the end of the path cannot be mistaken
        // for the signal. A result of 0 means that no signal came.
        for (int i = 1; i <= 10 && !signalled; ++i)
            if (t->Update(Dt) == TrajectoryBase::NextMayStart)
                signalled = i;
        EXPECT_EQ(signalled, c.stepsToSignal) << c.keys;
        // The signal is given for one update only; the next one reports plain running again.
        EXPECT_EQ(Step(*t, 1, Dt), TrajectoryBase::Running);
    }
    // The path is 100 pixels at 25 a step, so it ends on the fourth. The block is 1000 high, so
    // its interval is never covered and the end comes without the signal.
    auto t = Make<UC::TrCurve>("Vector = 0 100 0 0\nSpeed = 100\n");
    t->SetSize(10.f, 1000.f);
    t->Start();
    EXPECT_EQ(Step(*t, 4, Dt), TrajectoryBase::Done);
    EXPECT_EQ(Step(*t, 1, Dt), TrajectoryBase::NotRunning);
    EXPECT_EQ(t->GetPosition().y, 0.f);
}

TEST_F(CreditsTest, TrCurveWithoutAPathEndsAndLogsTheMissingFile)
{
    auto t = Make<UC::TrCurve>("Curve = " + dir.Path("missing.data") + "\nSpeed = 10\n");
    // The missing file is logged when the trajectory is built, before Start. The first update must
    // then end it, or a block would wait for a path that does not exist.
    EXPECT_TRUE(log.HasLine("UC::TrCurve: trajectory '" + dir.Path("missing.data") + "' not found!"));
    t->Start();
    EXPECT_EQ(t->Update(Dt), TrajectoryBase::Done);
}

TEST_F(CreditsTest, TrGhostCurveFadesNearTheScreenEdges)
{
    // There are two fade bands, 730 to 568 at the bottom and 50 to -50 at the top, with half alpha
    // in the middle of each: 649 and 0.
    const struct {
        float y;
        float alpha;
    } rows[] = {{800, 0}, {730, 0}, {649, 0.5f}, {568, 1}, {300, 1}, {50, 1}, {0, 0.5f}, {-50, 0}, {-60, 0}};
    for (const auto& r : rows)
        EXPECT_FLOAT_EQ(UC::TrGhostCurve::AlphaAt(r.y), r.alpha) << r.y;

    auto t = Make<UC::TrGhostCurve>("Vector = 0 649 0 0\nSpeed = 4\n");
    t->Start();
    t->Update(Dt);
    // Half of 255 is 127.5, which is cut to 0x7F; the colour bytes are untouched.
    EXPECT_EQ(t->TransformColor(0xFF00FF00), 0x7F00FF00u);
}

TEST_F(CreditsTest, TrCascadePosShowsElementsAPauseApart)
{
    auto t = Make<UC::TrCascadePos>("Position = 10 20\nItemsCount = 3\nPause = 0.5\n"
                                    "FadeUpTime = 0\nPeriodShow = 2\nFadeDnTime = 0\nPeriodAfterDn = 0\n");
    t->Start();
    // SelectElement changes which item the next TransformColor speaks for, so the two calls belong
    // together. An item that has not started yields 0 in all four bytes, not just in alpha.
    auto visible = [&](int element) {
        t->SelectElement(element);
        return t->TransformColor(0xFFFFFFFF) != 0;
    };
    const struct {
        int steps;
        bool e0, e1, e2;
    } rows[] = {{0, true, false, false}, {1, true, false, false}, {2, true, true, false}, {4, true, true, true}};
    // A pause of 0.5 s is two steps, so the items appear at steps 0, 2 and 4. The row at step 1
    // shows that the second does not come early.
    int done = 0;
    for (const auto& r : rows) {
        EXPECT_EQ(Step(*t, r.steps - done, Dt) & TrajectoryBase::Done, 0);
        done = r.steps;
        EXPECT_EQ(visible(0), r.e0) << r.steps;
        EXPECT_EQ(visible(1), r.e1) << r.steps;
        EXPECT_EQ(visible(2), r.e2) << r.steps;
        // An element beyond the items follows the last item.
        EXPECT_EQ(visible(5), r.e2) << r.steps;
    }
    // The last item signals and ends the block after its 2 s of show.
    EXPECT_EQ(Step(*t, 10, Dt), 1);
    EXPECT_EQ(Step(*t, 1, Dt), 6);

    // A count of 0 is raised to 1, so there is still an item whose end can end the block. All four
    // periods are zero, and the end is expected within four updates.
    auto none = Make<UC::TrCascadePos>("Position = 0 0\nItemsCount = 0\nPause = 0\nFadeUpTime = 0\n"
                                       "PeriodShow = 0\nFadeDnTime = 0\nPeriodAfterDn = 0\n");
    EXPECT_EQ(none->GetItemsCount(), 1u);
    none->Start();
    EXPECT_EQ(Step(*none, 4, Dt), 6);
    none->SetParam("ItemsCount", "4");
    EXPECT_EQ(none->GetItemsCount(), 4u);
}

TEST_F(CreditsTest, TrCascadePosBoundsItsItemsCount)
{
    const std::string limit = "TrCascadePos: ItemsCount 100000000 is more than 256; 256 used";
    const struct {
        const char* count;
        size_t items;
        size_t logged; // lines of the limit, read and set
    } rows[] = {{"100000000", 256, 1}, {"256", 256, 0}, {"0", 1, 0}, {"-5", 1, 0}, {"-99999999999", 1, 0}};
    // Only a count above the limit is logged; zero and negative counts become 1 silently, even one
    // that does not fit in 32 bits.
    for (const auto& r : rows) {
        log.Clear();
        auto t = Make<UC::TrCascadePos>(std::string("Position = 0 0\nPause = 0.5\nItemsCount = ") + r.count + "\n");
        EXPECT_EQ(t->GetItemsCount(), r.items) << r.count;
        // Counted before the second trajectory takes the same number, so the figure covers reading
        // the text alone.
        EXPECT_EQ(log.CountLines(limit), r.logged) << r.count;
        auto set = Make<UC::TrCascadePos>("Position = 0 0\nPause = 0.5\n");
        set->SetParam("ItemsCount", r.count);
        EXPECT_EQ(set->GetItemsCount(), r.items) << r.count;
        // Started and stepped as well, so that the bounded count is also shown to work in use.
        set->Start();
        Step(*set, 2, Dt);
    }
    // A count past 32 bits is read as the largest one it can be.
    auto t = Make<UC::TrCascadePos>("Position = 0 0\nPause = 0.5\n");
    // The log names 257, one more than the limit, and not the number that was given.
    t->SetParam("ItemsCount", "99999999999");
    EXPECT_EQ(t->GetItemsCount(), 256u);
    EXPECT_TRUE(log.HasLine("TrCascadePos: ItemsCount 257 is more than 256; 256 used"));
}

TEST_F(CreditsTest, TrCascadePosPauseTooSmallOrNotANumberStartsEveryItem)
{
    // Elapsed time divided by such a pause has no usable item number: 0.5 / 1e-30 is 5e29, far
    // beyond an int. Every item must then count as started, which the last one, element 2, shows.
    for (const char* pause : {"1e-30", "0", "-1", "nan"}) {
        auto t = Make<UC::TrCascadePos>(std::string("Position = 0 0\nItemsCount = 3\nFadeUpTime = 0\n"
                                                    "PeriodShow = 2\nFadeDnTime = 0\nPeriodAfterDn = 0\nPause = ") +
                                        pause + "\n");
        t->Start();
        Step(*t, 2, Dt);
        t->SelectElement(2);
        EXPECT_NE(t->TransformColor(0xFFFFFFFF), 0u) << pause;
    }
}

TEST_F(CreditsTest, TrZoomCurveFollowsItsKnotsAndLoops)
{
    aCurve path;
    path.SetType(aTrajectory::Polyline);
    path.AddPoint(0, 0);
    path.AddPoint(100, 0);
    path.AddPoint(200, 0);
    // Serialize is called twice: with null it returns the size needed, then it fills the buffer of
    // that size.
    std::vector<uint8_t> block(path.Serialize(nullptr));
    path.Serialize(block.data());
    const std::string file = dir.Write("pan.data", std::string(block.begin(), block.end()));
    // The keys under [Zoom] are indices of path points. Point 2 has no entry here.
    const std::string ini = dir.Write("pan.ini", "[Zoom]\n0 = 1\n1 = 2\n");

    // A speed of 400 is 100 pixels a step, so each update lands exactly on a path point.
    auto t = Make<UC::TrZoomCurve>("Curve = " + file + "\nSpeed = 400\nCurveIni = " + ini + "\n");
    t->Start();
    EXPECT_FLOAT_EQ(t->GetZoom(), 1.f);
    EXPECT_EQ(t->Update(Dt), 17);
    EXPECT_FLOAT_EQ(t->GetZoom(), 2.f); // at point 1, 100 of 200 pixels
    EXPECT_FLOAT_EQ(t->GetPosition().x, 512.f - 100.f * 2.f);
    EXPECT_FLOAT_EQ(t->TransformSize({10, 10}).y, 20.f);
    // The update that reaches the end returns the same 17 as the ones before it, so the loop
    // cannot be seen from outside by the flags.
    EXPECT_EQ(t->Update(Dt), 17); // the end: over again from the start
    EXPECT_FLOAT_EQ(t->GetPosition().x, 512.f);
    EXPECT_EQ(t->Update(Dt), 17);
    EXPECT_FLOAT_EQ(t->GetZoom(), 2.f);

    // Building the object is enough to log, so the result is dropped. A missing Curve key and a
    // missing file have different messages.
    Make<UC::TrZoomCurve>("Speed = 1\n");
    EXPECT_TRUE(log.HasLine("UC::TrZoomCurve: trajectory is not specifed!"));
    Make<UC::TrZoomCurve>("Curve = nowhere.data\nSpeed = 1\n");
    EXPECT_TRUE(log.HasLine("UC::TrZoomCurve: trajectory 'nowhere.data' not found!"));
}

TEST_F(CreditsTest, TrCameraCentresEachBlockAtItsStopAndNeverEnds)
{
    dir.Write("stops.txt", "0 0\n1000 0\n");
    auto proto = Make<UC::TrCamera>("File = " + dir.Path("stops.txt") + "\nPeriodShow = 1\n");
    auto back = Make<UC::TrCamera>("ForBack = 1\n");
    auto backBlock = back->Clone(true);
    // Stops are dealt out in the order of cloning: the first block gets point 0, the second point
    // 1. The background has no stop, so its index is -1.
    auto first = proto->Clone(false)->Clone(true);
    auto second = proto->Clone(false)->Clone(true);
    auto* driver = static_cast<UC::TrCamera*>(backBlock.get());
    EXPECT_TRUE(driver->IsDriver());
    EXPECT_EQ(driver->GetPointIndex(), -1);
    EXPECT_EQ(static_cast<UC::TrCamera*>(first.get())->GetPointIndex(), 0);
    EXPECT_EQ(static_cast<UC::TrCamera*>(second.get())->GetPointIndex(), 1);

    backBlock->Start();
    first->Start();
    second->Start();
    // Walk to the first stop, rest there, leave it.
    bool firstSignalled = false;
    bool sawFirstCentred = false, sawSecondCentred = false;
    // The background drives the camera and is therefore updated first in each round. The 400
    // rounds make 20 s, enough for both stops.
    for (int i = 0; i < 400; ++i) {
        backBlock->Update(0.05f);
        const int f1 = first->Update(0.05f);
        second->Update(0.05f);
        EXPECT_EQ(f1 & TrajectoryBase::Done, 0);
        firstSignalled = firstSignalled || f1 == TrajectoryBase::NextMayStart;
        const aVec2 p1 = first->GetPosition(), p2 = second->GetPosition();
        // Exact comparison works because the camera rests on the stop itself. The flags latch,
        // since a block is centred only for part of the walk.
        sawFirstCentred = sawFirstCentred || (p1.x == 512.f && p1.y == 384.f);
        sawSecondCentred = sawSecondCentred || (p2.x == 512.f && p2.y == 384.f);
    }
    EXPECT_TRUE(firstSignalled);
    EXPECT_TRUE(sawFirstCentred);
    EXPECT_TRUE(sawSecondCentred);
    // The background moves with the camera: at the last stop, 512 - 1000.
    EXPECT_EQ(backBlock->GetPosition().x, -488.f);
}
