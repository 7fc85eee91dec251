/*
 * Checks how GUI::MouseCursor turns its properties into a hot spot and an animation. Fill sets the
 * values inside one property block, and the cursor is read after the block ends, when image, frame
 * size and rate are known together.
 */
#include "umbr/gui/testing/DrawTestSupport.h"

#include "umbr/gui/MouseCursor.h"

#include <gtest/gtest.h>

namespace {
using testkit::gui::DrawTest;

class MouseCursorTest : public DrawTest {
protected:
    void Fill(GUI::MouseCursor& cursor, std::initializer_list<std::pair<const char*, const char*>> values)
    {
        cursor.BeginFillProperties();
        for (const auto& [name, value] : values)
            cursor.Set(name, value);
        cursor.EndFillProperties();
    }
};
} // namespace

TEST_F(MouseCursorTest, HotSpotAloneTruncatesAndBuildsNoFrames)
{
    GUI::MouseCursor cursor;
    Fill(cursor, {{"HotSpot", "3.9 7.2"}});
    EXPECT_EQ(cursor.GetHotSpotX(), 3);
    EXPECT_EQ(cursor.GetHotSpotY(), 7);
    EXPECT_EQ(cursor.GetAnim().getFramesCount(), 0);
}

TEST_F(MouseCursorTest, StripCutRowByRowWithFrameTimeFromFps)
{
    images.Make("arrows", 64, 64, [](int x, int y) { return 0xFF000000u | uint32_t(x << 8 | y); });
    GUI::MouseCursor cursor;
    Fill(cursor, {{"Image", "arrows"}, {"NumFrames", "4"}, {"FrameSize", "32 32"}, {"FPS", "20"}});
    const aAnim& anim = cursor.GetAnim();
    ASSERT_EQ(anim.getFramesCount(), 4);
    EXPECT_FLOAT_EQ(anim.getFrameTime(), 0.05f);
    // A 64 by 64 image holds two frames of 32 in a row and two rows, taken left to right and then
    // down. The frame time is 1 / 20 = 0.05 seconds.
    const aRect expected[] = {aRect(0, 0, 32, 32), aRect(32, 0, 32, 32), aRect(0, 32, 32, 32), aRect(32, 32, 32, 32)};
    for (uint16_t i = 0; i < 4; ++i) {
        const aSpriteFrame* frame = anim.getFrameAt(i);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->rect, expected[i]) << i;
    }
}

TEST_F(MouseCursorTest, MissingImageLeavesNoFramesAndDefaultFps)
{
    images.Make("one", 16, 16, [](int, int) { return 0xFFFFFFFFu; });
    GUI::MouseCursor cursor;
    Fill(cursor, {{"Image", "one"}, {"FrameSize", "16 16"}});
    EXPECT_EQ(cursor.GetAnim().getFramesCount(), 1);
    EXPECT_FLOAT_EQ(cursor.GetAnim().getFrameTime(), 1.f / 40.f);
    // A second block on the same cursor: the failed image lookup has to remove the frame built
    // before.
    Fill(cursor, {{"Image", "nothing"}});
    EXPECT_EQ(cursor.GetAnim().getFramesCount(), 0);
    EXPECT_EQ(cursor.GetImage(), nullptr);
}
