/*
 * Checks aRect's edge rules and the rectangles it derives.
 */
#include "umbr/util/aRect.h"

#include <gtest/gtest.h>

TEST(aRect, ContainsExcludesRightAndBottomEdges)
{
    aRect r(10, 10, 5, 5);
    // 10 + 5 = 15 is the first column outside; 14 is the last inside.
    EXPECT_FALSE(r.Contains(15, 12));
    EXPECT_TRUE(r.Contains(14, 14));
    EXPECT_TRUE(r.Contains(10, 10));
    EXPECT_FALSE(r.Contains(9, 10));
}

TEST(aRect, IntersectAndUnion)
{
    aRect a(0, 0, 10, 10);
    aRect touching(10, 0, 5, 5);
    EXPECT_FALSE(a.Intersects(touching));
    // The overlap is (10, 0, 0, 5): no width, but a height.
    EXPECT_EQ(a.Intersect(touching).width, 0);
    EXPECT_EQ(a.Intersect(aRect(20, 20, 5, 5)), aRect(0, 0, 0, 0));
    EXPECT_EQ(a.Intersect(aRect(5, 5, 10, 10)), aRect(5, 5, 5, 5));
    // The far edges are 20 + 5 = 25 and 5 + 10 = 15.
    EXPECT_EQ(a.Union(aRect(20, 5, 5, 10)), aRect(0, 0, 25, 15));
}

TEST(aRect, Extend)
{
    struct Case {
        int px, py;
        aRect expected;
    } cases[] = {
        {-5, 3, aRect(-5, 0, 15, 10)},
        {12, 3, aRect(0, 0, 12, 10)},
        {3, -2, aRect(0, -2, 10, 12)},
        {3, 3, aRect(0, 0, 10, 10)},
    };
    for (const auto& c : cases) {
        // A fresh rectangle for each case, since Extend changes it in place.
        aRect r(0, 0, 10, 10);
        r.Extend(c.px, c.py);
        EXPECT_EQ(r, c.expected) << c.px << "," << c.py;
    }
}
