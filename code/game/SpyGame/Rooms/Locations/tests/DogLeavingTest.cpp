/*
 * Checks that a leaving of two frames moves on by the time passed, reports its end and resumes
 * from a restored point.
 */
#include "../DogLeaving.h"

#include <gtest/gtest.h>

TEST(DogLeaving, EachFrameShowsItsTimeThenTheDogIsGone)
{
    DogLeaving leaving(2);
    EXPECT_FALSE(leaving.Advance(0.3f));
    EXPECT_EQ(leaving.Frame(), 0u);
    EXPECT_FALSE(leaving.Advance(0.1f));
    EXPECT_EQ(leaving.Frame(), 1u);
    // Frame 1 came up at 0.4 in all, so 0.39 more falls just short and the next 0.01 ends it.
    EXPECT_FALSE(leaving.Advance(0.39f));
    EXPECT_TRUE(leaving.Advance(0.01f));
    EXPECT_TRUE(leaving.Gone());
    EXPECT_TRUE(leaving.Advance(1.f));
}

TEST(DogLeaving, ALoadResumesTheLeavingAndAFrameOutsideTheListEndsIt)
{
    DogLeaving resumed(2);
    resumed.Restore(1, 0.2f);
    EXPECT_FALSE(resumed.Advance(0.1f));
    EXPECT_TRUE(resumed.Advance(0.1f));

    DogLeaving broken(2);
    broken.Restore(9, 0.f);
    EXPECT_TRUE(broken.Gone());
    EXPECT_TRUE(broken.Advance(0.f));
}
