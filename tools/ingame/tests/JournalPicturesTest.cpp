// The journal, map and tip pictures: sizes the layouts rely on and the
// balloon's tail in its quarter's corner.
#include "JournalPictures.h"

#include <gtest/gtest.h>

TEST(JournalPictures, SizesAndTailCorners)
{
    EXPECT_EQ(ingamegen::JournalFrame().width, ingamegen::JournalWidth);
    EXPECT_EQ(ingamegen::JournalFrame().height, ingamegen::JournalHeight);
    EXPECT_EQ(ingamegen::LocationButton("ENTRANCE HALL", false).width, ingamegen::LocationWidth);
    EXPECT_EQ(ingamegen::LocationInfo("ENTRANCE HALL").height, ingamegen::InfoHeight);
    const int last = ingamegen::BalloonSize - 1;
    for (int quarter = 0; quarter < 4; ++quarter) {
        const imagegen::Picture p = ingamegen::TipBalloon(quarter);
        const int tx = (quarter & 1) ? last - 1 : 1;
        const int ty = (quarter & 2) ? last - 1 : 1;
        // The tail fills its own corner; the opposite corner stays clear.
        EXPECT_EQ(p.At(tx, ty) >> 24, 0xFFu) << quarter;
        EXPECT_EQ(p.At(last - tx, last - ty) >> 24, 0u) << quarter;
        EXPECT_EQ(p.At(last / 2, last / 2) >> 24, 0xFFu) << quarter << ": the strip's title under a tip showed through";
    }
}
