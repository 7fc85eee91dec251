/*
 * Checks how a curve's points survive being written to a byte block and read back, and how editing
 * changes them. The loading tests build a block with Block, feed it to LoadBlock or Load, then
 * inspect the result through the accessors, the log, or Serialized, which turns a trajectory back
 * into bytes for a whole comparison. A block starts with a count of size words, then come those
 * words (settings bytes, point bytes), the settings with type and closed flag, and 16 bytes for
 * each point. A refused load must leave the previous curve in place.
 */
#include "CurveTestSupport.h"

#include "platform/core/LittleEndian.h"
#include "umbr/gfx/aTrajectory.h"

#include <cmath>

using curvetest::Block;
using curvetest::BlockPoint;

namespace {

class aTrajectoryTest : public curvetest::LogFolderTest {};

std::vector<uint8_t> Serialized(const aTrajectory& t)
{
    // With a null pointer Serialize only reports the size it needs, so the first call sizes the
    // buffer and the second fills it. Both must return the same count.
    std::vector<uint8_t> bytes(t.Serialize(nullptr));
    EXPECT_EQ(t.Serialize(bytes.data()), bytes.size());
    return bytes;
}

} // namespace

TEST_F(aTrajectoryTest, EmptyBlockIsTwentyBytes)
{
    aTrajectory t;
    t.SetType(aTrajectory::Polyline);
    // The word count (4), two size words (8) and the settings (8), with no points.
    EXPECT_EQ(t.Serialize(nullptr), 20u);
    EXPECT_EQ(Serialized(t), Block(2, 0, {}));
}

TEST_F(aTrajectoryTest, BlockRoundTrip)
{
    const std::vector<uint8_t> block = Block(1, 1, {{1.5f, -2.f, 0, 0}, {3.f, 4.25f, 3, 1}, {-7.f, 8.f, 3, 0}, {9.f, 10.f, 0, 1}});
    aTrajectory t;
    EXPECT_TRUE(t.LoadBlock(block.data(), block.size()));
    EXPECT_EQ(t.GetType(), aTrajectory::Bezier);
    EXPECT_TRUE(t.IsClosed());
    ASSERT_EQ(t.GetPointsCount(), 4u);
    EXPECT_EQ(t.GetPoints()[1].kind, aTrajectory::Handle);
    EXPECT_EQ(t.GetPoints()[1].fixed, 1);
    float x = 0, y = 0;
    EXPECT_TRUE(t.GetPoint(1, x, y));
    EXPECT_EQ(x, 3.f);
    EXPECT_EQ(y, 4.25f);
    EXPECT_FALSE(t.GetPoint(4, x, y));
    // Comparing all 84 bytes (20 + 4 * 16) also covers the kind and fixed values that are not
    // checked one by one.
    EXPECT_EQ(Serialized(t), block);

    aTrajectory copy;
    copy.CopyFrom(t);
    EXPECT_EQ(Serialized(copy), block);
    EXPECT_EQ(log.Text(), "");
}

TEST_F(aTrajectoryTest, AddPointKeepsBezierChains)
{
    aTrajectory t;
    t.SetType(aTrajectory::Bezier);
    // The first point stands alone; each later one brings two handles before it, so the count goes
    // up by 3 and stays at 3n + 1.
    const size_t expected[] = {1, 4, 7, 10};
    for (size_t i = 0; i < 4; ++i) {
        t.AddPoint(float(i), float(2 * i));
        EXPECT_EQ(t.GetPointsCount(), expected[i]);
    }
    const int32_t kinds[] = {0, 3, 3, 0, 3, 3, 0};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(t.GetPoints()[i].kind, kinds[i]) << i;
    EXPECT_EQ(t.GetPoints()[1].x, 1.f); // handles stand at the new point
    EXPECT_EQ(t.GetPoints()[2].y, 2.f);

    // The type changes only while there are no points; Clear opens the curve.
    t.SetType(aTrajectory::Polyline);
    EXPECT_EQ(t.GetType(), aTrajectory::Bezier);
    // Without this Clear the Bezier type would stay, and each later AddPoint would add three
    // entries instead of one.
    t.Clear();
    t.SetType(aTrajectory::Polyline);
    EXPECT_EQ(t.GetType(), aTrajectory::Polyline);
    t.AddPoint(1, 1);
    t.AddPoint(2, 2);
    EXPECT_EQ(t.GetPointsCount(), 2u);
}

TEST_F(aTrajectoryTest, MoveAndRotate)
{
    const std::vector<uint8_t> block = Block(2, 0, {{0, 0, 0, 0}, {10, 0, 0, 1}, {10, 10, 0, 0}});
    aTrajectory t;
    ASSERT_TRUE(t.LoadBlock(block.data(), block.size()));
    // With false as the last argument, points marked fixed stay where they are; true, used below,
    // moves them too.
    t.Move(1, 2, false);
    float x, y;
    t.GetPoint(0, x, y);
    EXPECT_EQ(x, 1.f);
    EXPECT_EQ(y, 2.f);
    t.GetPoint(1, x, y); // fixed
    EXPECT_EQ(x, 10.f);
    EXPECT_EQ(y, 0.f);
    t.Move(-1, -2, true);
    t.GetPoint(1, x, y);
    EXPECT_EQ(x, 9.f);
    EXPECT_EQ(y, -2.f);

    // A quarter turn about (10, 0) takes (10, 10) to (0, 0) on the y-down screen formula.
    aTrajectory r;
    ASSERT_TRUE(r.LoadBlock(block.data(), block.size()));
    // The offset (0, 10) from the centre turns into (-10, 0), and (-10, 0) turns into (0, -10),
    // which gives (0, 0) and (10, -10). The float value of pi / 2 is not exact, hence the
    // tolerances.
    r.Rotate(aVec2(10, 0), float(M_PI / 2));
    r.GetPoint(2, x, y);
    EXPECT_NEAR(x, 0.f, 1e-5);
    EXPECT_NEAR(y, 0.f, 1e-5);
    r.GetPoint(0, x, y);
    EXPECT_NEAR(x, 10.f, 1e-5);
    EXPECT_NEAR(y, -10.f, 1e-5);
}

TEST_F(aTrajectoryTest, OtherHeaderWordCountsAreLoggedAndRead)
{
    // Three size words: the settings stand at 16, the points after them.
    const std::vector<uint8_t> three = Block(2, 1, {{5, 6}}, 3);
    aTrajectory t;
    EXPECT_TRUE(t.LoadBlock(three.data(), three.size()));
    EXPECT_TRUE(log.HasLine("aTrajectory. Possibly incorrect file, try converting..."));
    EXPECT_FALSE(log.HasFragment("aTrajectory. Incorrect structure size"));
    EXPECT_EQ(t.GetType(), aTrajectory::Polyline);
    EXPECT_TRUE(t.IsClosed());
    float x, y;
    ASSERT_TRUE(t.GetPoint(0, x, y));
    EXPECT_EQ(x, 5.f);
    EXPECT_EQ(y, 6.f);

    // Larger settings: logged, the points follow them.
    const std::vector<uint8_t> wide = Block(0, 0, {{7, 8}}, 2, 12);
    EXPECT_TRUE(t.LoadBlock(wide.data(), wide.size()));
    EXPECT_TRUE(log.HasLine("aTrajectory. Incorrect structure size, try converting..."));
    ASSERT_TRUE(t.GetPoint(0, x, y));
    EXPECT_EQ(x, 7.f);
}

TEST_F(aTrajectoryTest, BlocksThatDoNotFitLoadNothing)
{
    const std::vector<uint8_t> good = Block(2, 0, {{1, 1}, {2, 2}});
    // Takes the block by value, so every case changes its own copy and good stays intact.
    auto word = [](std::vector<uint8_t> b, size_t at, uint32_t v) {
        plat::le::Write32(b.data() + at, v);
        return b;
    };
    // The word at 8 holds the size of the points in bytes. 17 is no multiple of 16; 48 is, but
    // only 32 bytes are there. 0xFFFFFFF0 is a multiple too, and added to the 20 bytes before the
    // points it would wrap to 4 in 32 bits, so a bounds check must not add in that width.
    auto pointBytes = [&](std::vector<uint8_t> b, uint32_t p) { return word(std::move(b), 8, p); };
    std::vector<uint8_t> hugeHeader = good;
    hugeHeader[0] = hugeHeader[1] = hugeHeader[2] = hugeHeader[3] = 0xFF;
    std::vector<uint8_t> cut = good;
    cut.resize(cut.size() - 1);
    const struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"too short", {2, 0, 0, 0, 8, 0}},
        {"one header word", Block(2, 0, {{1, 1}}, 1)},
        {"huge header word count", hugeHeader},
        {"small settings", Block(2, 0, {{1, 1}}, 2, 4)},
        {"huge settings", word(good, 4, 0xFFFFFFF0u)},
        {"partial point", pointBytes(good, 17)},
        {"points past the end", pointBytes(good, 48)},
        {"huge points", pointBytes(good, 0xFFFFFFF0u)},
        {"cut block", cut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh curve with a known type and a single point, so any partial load would show up in
        // the checks below.
        aTrajectory t;
        t.SetType(aTrajectory::Bezier);
        t.AddPoint(9, 9);
        // The log keeps growing over the cases, so the new line is counted against the number
        // before the call.
        const size_t before = log.CountFragments("nothing loaded");
        EXPECT_FALSE(t.LoadBlock(c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(log.CountFragments("nothing loaded"), before + 1);
        EXPECT_EQ(t.GetType(), aTrajectory::Bezier);
        EXPECT_EQ(t.GetPointsCount(), 1u);

        // As a file: not loaded either.
        EXPECT_FALSE(t.Load(WriteFile("broken.data", c.bytes)));
        EXPECT_EQ(t.GetPointsCount(), 1u);
    }
}

TEST_F(aTrajectoryTest, LoadFromFiles)
{
    aTrajectory t;
    // Extra bytes after the points: the block loads, but is not exact.
    std::vector<uint8_t> longer = Block(2, 0, {{1, 1}, {2, 2}});
    longer.push_back(0);
    // The result is false although both points are loaded: LoadBlock reports whether the size
    // matched exactly. Load, given the same bytes below, returns true.
    EXPECT_FALSE(t.LoadBlock(longer.data(), longer.size()));
    EXPECT_EQ(t.GetPointsCount(), 2u);
    aTrajectory f;
    EXPECT_TRUE(f.Load(WriteFile("longer.data", longer)));
    EXPECT_EQ(f.GetPointsCount(), 2u);

    EXPECT_TRUE(f.Load(WriteFile("Curves/trajectory_0.data", Block(0, 1, {{3, 3}, {4, 4}, {5, 5}}))));
    EXPECT_EQ(f.GetPointsCount(), 3u);
    // This file was never written, so the error comes from reading it. The empty file below is
    // read, and is then refused as a block.
    EXPECT_FALSE(f.Load((root / "Curves/trajectory_1.data").string()));
    EXPECT_TRUE(log.HasLine("file_readFullAndMalloc. Error open file: " + (root / "Curves/trajectory_1.data").string()));
    EXPECT_FALSE(f.Load(WriteFile("empty.data", {})));
    EXPECT_TRUE(log.HasLine("aTrajectory. Block of 0 bytes is too short, nothing loaded"));
    // Still the three points of trajectory_0: neither failed load touched them.
    EXPECT_EQ(f.GetPointsCount(), 3u);
}
