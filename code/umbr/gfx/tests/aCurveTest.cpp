/*
 * Checks a curve that is flattened into a polyline, measured, walked along and saved to a byte
 * block. Control points come from AddPoint or from a trajectory block. Lengths, positions and the
 * walk are all taken from the flattened points, so changing the control points means rebuilding
 * them, and adding a point stops a walk in progress. The expected numbers mostly come from one
 * corner of two sides of length 10, where each can be worked out by hand. The state tests compare
 * whole byte blocks, which catches any field lost on the way.
 */
#include "CurveTestSupport.h"

#include "platform/core/LittleEndian.h"
#include "umbr/gfx/aCurve.h"

#include <cmath>
#include <functional>

using curvetest::Block;
using curvetest::BlockPoint;

namespace {

class aCurveTest : public curvetest::LogFolderTest {};

// Goes through a trajectory block because that sets type, closing and the flags of each point
// directly. In the point lists a third value of 3 marks a Bezier handle and a fourth value of 1 a
// fixed point.
aCurve FromBlock(int32_t type, int32_t closed, const std::vector<BlockPoint>& points)
{
    const std::vector<uint8_t> block = Block(type, closed, points);
    aTrajectory t;
    EXPECT_TRUE(t.LoadBlock(block.data(), block.size()));
    aCurve c;
    c.Assign(t);
    return c;
}

// The open polyline (0,0) (10,0) (10,10).
aCurve Corner(bool closed = false) { return FromBlock(aTrajectory::Polyline, closed, {{0, 0}, {10, 0}, {10, 10}}); }

// Asks for the size with a null buffer first, then fills one of that size; both calls have to
// report the same number.
std::vector<uint8_t> State(const aCurve& c)
{
    std::vector<uint8_t> bytes(c.SaveState(nullptr));
    EXPECT_EQ(c.SaveState(bytes.data()), bytes.size());
    return bytes;
}

// Projects the point onto each segment and clamps to its ends: (5, 3) against (0, 0) to (10, 0)
// gives t = 50 / 100 and distance 3. A segment of no length counts as a point. With fewer than two
// points the huge start value comes back, which fails any comparison with a tolerance.
double DistanceToPolyline(double x, double y, const std::vector<aCurve::FlatPoint>& flat)
{
    double best = 1e300;
    for (size_t i = 0; i + 1 < flat.size(); ++i) {
        const double ax = flat[i].x, ay = flat[i].y, bx = flat[i + 1].x, by = flat[i + 1].y;
        const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(x - (ax + t * dx), y - (ay + t * dy)));
    }
    return best;
}

} // namespace

TEST_F(aCurveTest, PolylineFlatteningAndLength)
{
    aCurve open = Corner();
    ASSERT_EQ(open.GetFlatPoints().size(), 3u);
    EXPECT_EQ(open.GetFlatPoints()[2], (aCurve::FlatPoint{10, 10}));
    EXPECT_DOUBLE_EQ(open.GetLength(), 20.0);

    aCurve::PathPoint p;
    // A value that no result here can equal, so it shows whether the call wrote the direction.
    p.direction = 7.f;
    // 0.75 of the length 20 is 15: 10 along the first side and 5 up the second, which points to pi
    // / 2.
    ASSERT_TRUE(open.GetPointAt(0.75f, p));
    EXPECT_FLOAT_EQ(p.x, 10.f);
    EXPECT_FLOAT_EQ(p.y, 5.f);
    EXPECT_EQ(p.segment, 1);
    EXPECT_FLOAT_EQ(p.direction, float(M_PI / 2));

    // The ends leave the direction alone.
    p.direction = 7.f;
    ASSERT_TRUE(open.GetPointAt(0.f, p));
    EXPECT_EQ(p.x, 0.f);
    EXPECT_EQ(p.segment, 0);
    // Fractions above 1 are held at the end, and the segment is then the index of the last point.
    ASSERT_TRUE(open.GetPointAt(1.5f, p));
    EXPECT_EQ(p.y, 10.f);
    EXPECT_EQ(p.segment, 2);
    EXPECT_EQ(p.direction, 7.f);

    aCurve closed = Corner(true);
    // Closing repeats the first point at the end, which adds the diagonal of sqrt(200) to the
    // length.
    ASSERT_EQ(closed.GetFlatPoints().size(), 4u);
    EXPECT_EQ(closed.GetFlatPoints()[3], (aCurve::FlatPoint{0, 0}));
    EXPECT_DOUBLE_EQ(closed.GetLength(), 20.0 + std::sqrt(200.0));

    // Lengths between control points.
    EXPECT_DOUBLE_EQ(open.GetLengthBetween(0, 2), 20.0);
    EXPECT_DOUBLE_EQ(open.GetLengthBetween(1, 2), 10.0);
    EXPECT_DOUBLE_EQ(open.GetLengthBetween(1, 1), 0.0);
    // Reversed or out of range indexes give -1, so they can be told from a true length of 0, as
    // between a point and itself.
    EXPECT_EQ(open.GetLengthBetween(2, 1), -1.0);
    EXPECT_EQ(open.GetLengthBetween(0, 3), -1.0);
    EXPECT_EQ(open.GetLengthBetween(-1, 1), -1.0);

    // Nothing to measure.
    aCurve single;
    single.AddPoint(3, 3);
    EXPECT_EQ(single.GetLength(), 0.0);
    EXPECT_FALSE(single.GetPointAt(0.5f, p));
    EXPECT_EQ(single.GetLengthBetween(0, 0), 0.0);
}

TEST_F(aCurveTest, StraightSegmentsKeepTheirPreSplitPoints)
{
    aCurve smooth;
    smooth.AddPoint(0, 0);
    smooth.AddPoint(8, 0);
    // A straight piece is halved once even though it has no bend, here at 4.
    ASSERT_EQ(smooth.GetFlatPoints().size(), 3u);
    EXPECT_EQ(smooth.GetFlatPoints()[1], (aCurve::FlatPoint{4, 0}));
    EXPECT_EQ(smooth.GetFlatPoints()[2], (aCurve::FlatPoint{8, 0}));

    aCurve bezier = FromBlock(aTrajectory::Bezier, 0, {{0, 0}, {2, 0, 3}, {6, 0, 3}, {8, 0}});
    // Each Bezier segment is cut into four at the least. At t = 0.25 the x values 0, 2, 6, 8 give
    // 0.84375 + 0.84375 + 0.125 = 1.8125, so the points are not evenly spaced although the curve
    // is straight.
    const std::vector<aCurve::FlatPoint> expected = {{0, 0}, {1.8125f, 0}, {4, 0}, {6.1875f, 0}, {8, 0}};
    EXPECT_EQ(bezier.GetFlatPoints(), expected);
    EXPECT_DOUBLE_EQ(bezier.GetLength(), 8.0);

    // Built by AddPoint: handles at the new anchor, still straight.
    aCurve added;
    added.SetType(aTrajectory::Bezier);
    added.AddPoint(0, 0);
    added.AddPoint(8, 0);
    // The first AddPoint makes one anchor, the second adds two handles and an anchor.
    ASSERT_EQ(added.GetPointsCount(), 4u);
    EXPECT_EQ(added.GetFlatPoints().size(), 5u);
    EXPECT_EQ(added.GetFlatPoints().back(), (aCurve::FlatPoint{8, 0}));
}

TEST_F(aCurveTest, BentCurvesStayWithinHalfAUnit)
{
    // A tight closed Catmull-Rom loop and a sharply bent Bezier.
    const std::vector<BlockPoint> square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    aCurve loop = FromBlock(aTrajectory::CatmullRom, 1, square);
    aCurve bend = FromBlock(aTrajectory::Bezier, 0, {{0, 0}, {300, 0, 3}, {300, 300, 3}, {0, 10}});

    // Independent evaluation of the same curves.
    auto catmull = [&](size_t k, double t, double& x, double& y) {
        // Neighbours wrap around because the loop is closed: piece 0 takes point 3 as the one
        // before it.
        const size_t n = square.size();
        const BlockPoint &p0 = square[(k + n - 1) % n], &p1 = square[k], &p2 = square[(k + 1) % n],
                         &p3 = square[(k + 2) % n];
        // The uniform Catmull-Rom polynomial; it gives b at t = 0 and c at t = 1, so each piece
        // runs between its two middle points.
        auto f = [&](double a, double b, double c, double d) {
            return 0.5 * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t * t + (-a + 3 * b - 3 * c + d) * t * t * t);
        };
        x = f(p0.x, p1.x, p2.x, p3.x);
        y = f(p0.y, p1.y, p2.y, p3.y);
    };
    // The Bezier written out for its four points. Terms whose coordinate is 0 are left out, which
    // is why the first point does not appear.
    auto cubic = [](double t, double& x, double& y) {
        const double u = 1 - t;
        x = 3 * t * u * u * 300 + 3 * t * t * u * 300;
        y = 3 * t * t * u * 300 + t * t * t * 10;
    };
    EXPECT_EQ(loop.GetFlatPoints().front(), (aCurve::FlatPoint{0, 0}));
    EXPECT_EQ(loop.GetFlatPoints().back(), (aCurve::FlatPoint{0, 0}));
    EXPECT_GT(loop.GetFlatPoints().size(), 20u);
    EXPECT_GT(bend.GetFlatPoints().size(), 20u);
    double worst = 0;
    // Samples the true curves densely and keeps the largest distance to the flattened ones, over
    // the four pieces of the loop and the single Bezier.
    for (int i = 0; i <= 1000; ++i) {
        const double t = i / 1000.0;
        double x, y;
        for (size_t k = 0; k < 4; ++k) {
            catmull(k, t, x, y);
            worst = std::max(worst, DistanceToPolyline(x, y, loop.GetFlatPoints()));
        }
        cubic(t, x, y);
        worst = std::max(worst, DistanceToPolyline(x, y, bend.GetFlatPoints()));
    }
    EXPECT_LT(worst, 0.5);
    // Every control point is a flattened point, so lengths reach each of them.
    EXPECT_GT(loop.GetLengthBetween(1, 2), 100.0);
    // The chord is 100 long and the curve bulges beyond it, but by less than half.
    EXPECT_LT(loop.GetLengthBetween(1, 2), 150.0);
}

TEST_F(aCurveTest, HugeCoordinatesFlattenToABoundedPolylineThroughTheControlPoints)
{
    // Every piece of these bends by far more than half a unit at any depth.
    std::vector<BlockPoint> wild;
    // Thirteen points, every third an anchor and the rest handles: one anchor and four whole
    // Bezier segments of three more points.
    for (int i = 0; i < 13; ++i)
        wild.push_back({i % 2 ? 3e37f : -3e37f, i % 3 ? 1e36f : -2e37f, i % 3 == 0 ? 0 : 3});
    for (int32_t type : {aTrajectory::CatmullRom, aTrajectory::Bezier}) {
        aCurve curve = FromBlock(type, 1, wild);
        const auto& flat = curve.GetFlatPoints();
        // Splitting until the bend is small enough would not end for such values, so the number of
        // points needs a ceiling; 65536 + 64 is what is accepted here.
        EXPECT_LE(flat.size(), (size_t(1) << 16) + 64) << type;
        // The last whole segment's end: the first point again when closed, the last anchor for the chain.
        const BlockPoint& end = type == aTrajectory::Bezier ? wild[12] : wild[0];
        EXPECT_EQ(flat.back(), (aCurve::FlatPoint{end.x, end.y})) << type;
    }
    // A curve that fits a screen is as fine as ever.
    aCurve bend = FromBlock(aTrajectory::Bezier, 0, {{0, 0}, {300, 0, 3}, {300, 300, 3}, {0, 10}});
    EXPECT_GT(bend.GetFlatPoints().size(), 20u);
}

TEST_F(aCurveTest, ClosedBezierChains)
{
    // Two handles at the end close the chain back to the first anchor.
    aCurve withHandles = FromBlock(aTrajectory::Bezier, 1, {{0, 0}, {2, 0, 3}, {4, 0, 3}, {6, 0}, {4, 0, 3}, {2, 0, 3}});
    EXPECT_EQ(withHandles.GetFlatPoints().back(), (aCurve::FlatPoint{0, 0}));
    // 6 out to the second anchor and 6 back.
    EXPECT_DOUBLE_EQ(withHandles.GetLength(), 12.0);
    // Without them the closing point makes no whole segment and is left out.
    aCurve without = FromBlock(aTrajectory::Bezier, 1, {{0, 0}, {2, 0, 3}, {4, 0, 3}, {6, 0}});
    EXPECT_EQ(without.GetFlatPoints().back(), (aCurve::FlatPoint{6, 0}));
    // An unknown type flattens to nothing.
    aCurve unknown = FromBlock(5, 0, {{0, 0}, {6, 0}});
    // With no flattened points the length must come out as 0 rather than fail.
    EXPECT_TRUE(unknown.GetFlatPoints().empty());
    EXPECT_EQ(unknown.GetLength(), 0.0);
}

TEST_F(aCurveTest, WalkAlongThePolyline)
{
    aCurve c = Corner();
    EXPECT_EQ(c.Walk(5), aCurve::NotWalking);
    c.StartWalk();
    float x, y, direction;
    c.GetPosition(x, y, &direction);
    EXPECT_EQ(x, 0.f);
    EXPECT_EQ(direction, 0.f);

    // Steps of 5 along sides of 10. Landing on the corner already gives the direction of the side
    // ahead, pi / 2, while the end keeps that of the last side. The row after Finished shows that
    // a further call moves nothing.
    const struct {
        int result;
        float x, y, direction;
        double walked;
    } steps[] = {
        {aCurve::Walking, 5, 0, 0, 5},
        {aCurve::Walking, 10, 0, float(M_PI / 2), 10},
        {aCurve::Walking, 10, 5, float(M_PI / 2), 15},
        {aCurve::Finished, 10, 10, float(M_PI / 2), 20},
        {aCurve::NotWalking, 10, 10, float(M_PI / 2), 20},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(c.Walk(5), s.result);
        c.GetPosition(x, y, &direction);
        EXPECT_FLOAT_EQ(x, s.x);
        EXPECT_FLOAT_EQ(y, s.y);
        EXPECT_FLOAT_EQ(direction, s.direction);
        EXPECT_DOUBLE_EQ(c.GetWalkedLength(), s.walked);
    }
    EXPECT_FALSE(c.IsWalking());

    // A long step runs to the end at once; a rebuild stops the walk.
    c.StartWalk();
    EXPECT_EQ(c.Walk(100), aCurve::Finished);
    c.StartWalk();
    // Adding a point changes the flattened points the walk refers to, so the walk is given up
    // rather than continued at a wrong place.
    c.AddPoint(20, 10);
    EXPECT_EQ(c.Walk(1), aCurve::NotWalking);

    // Too short to walk.
    aCurve one;
    one.AddPoint(4, 4);
    // A single point has no segment to walk on, so StartWalk leaves the curve at rest.
    one.StartWalk();
    EXPECT_EQ(one.Walk(1), aCurve::NotWalking);
    aCurve none;
    none.StartWalk();
    EXPECT_EQ(none.Walk(1), aCurve::NotWalking);
}

TEST_F(aCurveTest, StopPointIsReportedOnce)
{
    aCurve c = Corner();
    EXPECT_FALSE(c.SetStopPoint(0));
    EXPECT_FALSE(c.SetStopPoint(3));
    c.StartWalk();
    // Set after StartWalk, which would clear it again.
    ASSERT_TRUE(c.SetStopPoint(1));
    // The second step ends exactly on the corner at 10, and reaching the point is enough to report
    // it. The fourth arrives at 20, the end.
    const int expected[] = {aCurve::Walking, aCurve::StopPassed, aCurve::Walking, aCurve::Finished};
    for (int e : expected)
        EXPECT_EQ(c.Walk(5), e);

    // StartWalk clears the marker; a marker passed inside one step still counts once.
    c.StartWalk();
    ASSERT_TRUE(c.SetStopPoint(1));
    c.StartWalk();
    // This step goes over the corner at 10, yet reports nothing, because the second StartWalk
    // removed the marker.
    EXPECT_EQ(c.Walk(12), aCurve::Walking);
    // The walk is at 12, already past the corner. The next step reports the marker all the same,
    // and then it is used up.
    ASSERT_TRUE(c.SetStopPoint(1));
    EXPECT_EQ(c.Walk(1), aCurve::StopPassed);
    EXPECT_EQ(c.Walk(1), aCurve::Walking);

    // A Bezier handle is not on the curve: no stop there.
    aCurve bezier = FromBlock(aTrajectory::Bezier, 0, {{0, 0}, {2, 1, 3}, {6, 1, 3}, {8, 0}});
    EXPECT_FALSE(bezier.SetStopPoint(1));
}

TEST_F(aCurveTest, MoveSetPosAndBounds)
{
    aCurve c = Corner();
    float left, top, width, height;
    c.GetBounds(left, top, width, height);
    EXPECT_EQ(left, 0.f);
    // Bounds count both border units: from 0 to 10 is 11.
    EXPECT_EQ(width, 11.f);
    EXPECT_EQ(height, 11.f);

    // Moving everything shifts the flattened points and keeps the lengths.
    EXPECT_DOUBLE_EQ(c.GetLength(), 20.0);
    // With the last argument true fixed points move too, so the shape is unchanged and the lengths
    // between its points stay valid.
    c.Move(5, 7, true);
    EXPECT_EQ(c.GetFlatPoints()[1], (aCurve::FlatPoint{15, 7}));
    EXPECT_DOUBLE_EQ(c.GetLengthBetween(1, 2), 10.0);
    c.GetPos(left, top);
    EXPECT_EQ(left, 5.f);
    EXPECT_EQ(top, 7.f);

    // The position is the upper left corner of the bounds, so this shifts by 95 and 43 and takes
    // the last point from (15, 17) to (110, 60).
    c.SetPos(100, 50);
    c.GetBounds(left, top, width, height);
    EXPECT_EQ(left, 100.f);
    EXPECT_EQ(top, 50.f);
    EXPECT_EQ(width, 11.f);
    float x, y;
    c.GetPoint(2, x, y);
    EXPECT_EQ(x, 110.f);
    EXPECT_EQ(y, 60.f);
    EXPECT_EQ(c.GetFlatPoints()[2], (aCurve::FlatPoint{110, 60}));

    // Moving without all leaves fixed points and rebuilds.
    aCurve f = FromBlock(aTrajectory::Polyline, 0, {{0, 0}, {10, 0, 0, 1}});
    f.Move(0, 10, false);
    EXPECT_EQ(f.GetFlatPoints()[0], (aCurve::FlatPoint{0, 10}));
    EXPECT_EQ(f.GetFlatPoints()[1], (aCurve::FlatPoint{10, 0}));
    // One end moved by 10 and the other stayed, so the side of 10 became a diagonal; a cached
    // length would still say 10.
    EXPECT_DOUBLE_EQ(f.GetLength(), std::sqrt(200.0));

    // Rotation rebuilds too.
    aCurve r = Corner();
    r.Rotate(aVec2(0, 0), float(M_PI));
    // Compared with a tolerance because pi as a float is not exact and leaves a small remainder in
    // the sine.
    EXPECT_NEAR(r.GetFlatPoints()[2].x, -10.f, 1e-5);
    EXPECT_NEAR(r.GetFlatPoints()[2].y, -10.f, 1e-5);
}

TEST_F(aCurveTest, StateBlockRoundTrip)
{
    aCurve c = Corner();
    c.StartWalk();
    c.SetStopPoint(2);
    c.Walk(7.5);
    std::vector<uint8_t> saved = State(c);
    const size_t trajectory = c.Serialize(nullptr);
    // A 4 byte size, the trajectory block, then a tail of 53 bytes. The tail starts with two 4
    // byte values, and the walking flag follows at offset 8.
    ASSERT_EQ(saved.size(), trajectory + 57);
    EXPECT_EQ(saved[4 + trajectory + 8], 1); // walking

    aCurve loaded;
    EXPECT_TRUE(loaded.LoadState(saved.data(), saved.size()));
    EXPECT_EQ(State(loaded), saved);
    aCurve copy(c);
    // The restored walk goes on exactly as the original.
    for (int i = 0; i < 4; ++i) {
        // Four steps of 3 from 7.5 reach 19.5: over the corner at 10 but short of the end at 20,
        // so both curves are still walking when the loop is over.
        EXPECT_EQ(loaded.Walk(3), copy.Walk(3));
        float ax, ay, bx, by;
        loaded.GetPosition(ax, ay);
        copy.GetPosition(bx, by);
        EXPECT_EQ(ax, bx);
        EXPECT_EQ(ay, by);
    }

    // The two saved values travel untouched, and a fresh curve saves 1 and -1.
    aCurve fresh;
    std::vector<uint8_t> empty = State(fresh);
    // An empty trajectory takes 20 bytes, so the tail begins at byte 24 with the low byte of the
    // first value; the second follows at 28.
    ASSERT_EQ(empty.size(), 20u + 57u);
    EXPECT_EQ(empty[24], 1);
    EXPECT_EQ(empty[28], 0xFF);
    std::vector<uint8_t> changed = saved;
    changed[4 + trajectory] = 42;
    ASSERT_TRUE(loaded.LoadState(changed.data(), changed.size()));
    EXPECT_EQ(State(loaded), changed);
    EXPECT_EQ(log.Text(), "");
}

TEST_F(aCurveTest, BrokenStateBlocksLoadNothing)
{
    aCurve c = Corner();
    c.StartWalk();
    c.Walk(3);
    const std::vector<uint8_t> good = State(c);
    const size_t a = c.Serialize(nullptr);
    // Returns a copy with one little-endian 32 bit word replaced, so the good block stays usable
    // for the other cases.
    auto word = [](std::vector<uint8_t> b, size_t at, uint32_t v) {
        plat::le::Write32(b.data() + at, v);
        return b;
    };
    std::vector<uint8_t> cut = good;
    cut.resize(cut.size() - 1);
    // Sizes and indexes are broken one at a time. One byte more for the curve leaves the tail one
    // byte short. The segment word lies at offset 41 of the tail and the stop point at 45. The
    // corner has points 0 to 2 and thus segments 0 and 1, so walking on segment 2 is impossible
    // although point 2 exists.
    const struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"too short", {1, 2}},
        {"curve past the end", word(good, 0, uint32_t(a + 1))},
        {"huge curve size", word(good, 0, 0xFFFFFFFFu)},
        {"cut tail", cut},
        {"broken curve", word(good, 4 + 8, 0xFFFFFF00u)},
        {"segment past the curve", word(good, 4 + a + 41, 7)},
        {"negative segment", word(good, 4 + a + 41, uint32_t(-5))},
        {"walking at the end", word(good, 4 + a + 41, 2)},
        {"stop past the curve", word(good, 4 + a + 45, 3)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Filled with other points beforehand, so that a load which fails halfway would show in
        // the comparison of the states.
        aCurve target = FromBlock(aTrajectory::Polyline, 0, {{1, 1}, {2, 2}});
        const std::vector<uint8_t> before = State(target);
        const size_t logged = log.CountFragments("nothing loaded");
        EXPECT_FALSE(target.LoadState(k.bytes.data(), k.bytes.size()));
        EXPECT_GT(log.CountFragments("nothing loaded"), logged);
        EXPECT_EQ(State(target), before);
    }
    // Extra bytes after the tail: loaded, not exact.
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    aCurve target;
    // False here does not mean that nothing was loaded: the curve has taken the new state and the
    // result merely tells that bytes were left over.
    EXPECT_FALSE(target.LoadState(longer.data(), longer.size()));
    EXPECT_EQ(State(target), good);
}

TEST_F(aCurveTest, CopiesCarryCachesAndWalk)
{
    aCurve c = Corner();
    // Has the lengths worked out before the copy is made, so the copy is taken from a curve with
    // filled caches.
    c.GetLength();
    c.StartWalk();
    c.Walk(4);
    aCurve copy;
    copy = c;
    EXPECT_EQ(State(copy), State(c));
    EXPECT_DOUBLE_EQ(copy.GetWalkedLength(), 4.0);
    // Walking the copy to its end must not touch the source, which is still on its way at 4.
    EXPECT_EQ(copy.Walk(100), aCurve::Finished);
    EXPECT_TRUE(c.IsWalking());
}
