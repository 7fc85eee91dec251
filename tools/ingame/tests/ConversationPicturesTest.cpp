// The speech balloon's arrows: the size the layout relies on and the tip of
// each in its own upper corner.
#include "ConversationPictures.h"

#include <gtest/gtest.h>

TEST(ConversationPictures, ArrowTipsInTheirUpperCorners)
{
    const int right = ingamegen::SpeechArrowWidth - 1;
    const int bottom = ingamegen::SpeechArrowHeight - 1;
    for (bool tipRight : {false, true}) {
        SCOPED_TRACE(tipRight);
        const imagegen::Picture arrow = ingamegen::SpeechArrow(tipRight);
        EXPECT_EQ(arrow.width, ingamegen::SpeechArrowWidth);
        EXPECT_EQ(arrow.height, ingamegen::SpeechArrowHeight);
        const int tip = tipRight ? right : 0;
        EXPECT_EQ(arrow.At(tip, 0) >> 24, 0xFFu);
        EXPECT_EQ(arrow.At(right - tip, 0) >> 24, 0u);
        EXPECT_EQ(arrow.At(right - tip, bottom) >> 24, 0xFFu) << "the base along the balloon";
    }
}
