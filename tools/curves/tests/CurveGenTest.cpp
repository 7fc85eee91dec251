// The generated curve files load into the engine's curves with their points,
// type and length, and stay the same from run to run.
#include "CurveGen.h"

#include "umbr/gfx/aCurve.h"

#include <gtest/gtest.h>

// Each block goes through the engine's own loader, so the test checks the byte layout as well as
// the point lists.
TEST(CurveGen, FilesLoadAsTheirPoints)
{
    const auto outputs = curvegen::Outputs();
    ASSERT_EQ(outputs.size(), 4u);
    // Rows stand in the order of Outputs() and are paired with it by index, which is why the count
    // of four is asserted first.
    const struct {
        std::vector<curvegen::Point> points;
        int32_t type;
    } expected[] = {{curvegen::CreditsScroll(), aTrajectory::CatmullRom}, {curvegen::CreditsPan(), aTrajectory::Polyline},
                  {curvegen::FreezeLoop(), aTrajectory::CatmullRom}, {curvegen::FreezeZigzag(), aTrajectory::Polyline}};
    for (size_t i = 0; i < outputs.size(); ++i) {
        aTrajectory block;
        ASSERT_TRUE(block.LoadBlock(outputs[i].bytes.data(), outputs[i].bytes.size())) << outputs[i].path;
        aCurve curve;
        curve.Assign(block);
        EXPECT_EQ(curve.GetType(), expected[i].type) << outputs[i].path;
        ASSERT_EQ(curve.GetPointsCount(), expected[i].points.size()) << outputs[i].path;
        for (size_t k = 0; k < expected[i].points.size(); ++k) {
            float x = 0, y = 0;
            curve.GetPoint(k, x, y);
            // The comparison is exact: a coordinate has to come back from its four bytes as the
            // same float.
            EXPECT_EQ(x, expected[i].points[k].x);
            EXPECT_EQ(y, expected[i].points[k].y);
        }
        EXPECT_GT(curve.GetLength(), 500.0) << outputs[i].path;
        // Outputs() runs again here, so two separate runs are compared.
        EXPECT_EQ(outputs[i].bytes, curvegen::Outputs()[i].bytes);
    }
}

TEST(CurveGen, FreezePathsAreNumberedFromZeroAndFitTheScreen)
{
    const auto outputs = curvegen::Outputs();
    ASSERT_EQ(outputs.size(), 4u);
    // Entries 2 and 3 are the freeze paths; taking 2 off gives the names trajectory_0 and
    // trajectory_1.
    for (size_t i = 2; i < 4; ++i) {
        EXPECT_EQ(outputs[i].path, "Curves/trajectory_" + std::to_string(i - 2) + ".data");
        aTrajectory block;
        ASSERT_TRUE(block.LoadBlock(outputs[i].bytes.data(), outputs[i].bytes.size()));
        aCurve curve;
        curve.Assign(block);
        float left, top, width, height;
        curve.GetBounds(left, top, width, height);
        EXPECT_LE(width, 1024.f) << outputs[i].path;
        EXPECT_LE(height, 768.f) << outputs[i].path;
        // a freeze lasts a second or more at 900 pixels a second
        EXPECT_GT(curve.GetLength(), 900.0) << outputs[i].path;
    }
}

TEST(CurveGen, ABlockOfNoPointsIsTheHeaderAlone)
{
    const auto block = curvegen::TrajectoryBlock(curvegen::Bezier, true, {});
    // Five little-endian words, 20 bytes: word count 2, settings size 8, 0 point bytes, type 1
    // (Bezier) and closed flag 1.
    const std::vector<uint8_t> header = {2, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(block, header);
}
