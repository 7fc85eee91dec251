/*
 * Drives the cursor module with cursor bytes built in memory and a pinned clock, so animation
 * depends on AdvanceMs and not on real time. Bytes become a handle through CreateFromBytes,
 * SetCursor makes it the current one, and IsShown and ShownFrame tell what is on show. The current
 * cursor and the clock are shared by the whole process, so the fixture resets them before and
 * after each test.
 */
#include "platform/input/Cursor.h"

#include "CursorGen.h"
#include "platform/core/Clock.h"
#include "platform/input/Input.h"
#include "platform/input/testing/CursorFiles.h"

#include <gtest/gtest.h>

namespace cur = plat::cursor;
using namespace testkit::cursors;

namespace {
class Cursor : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::clock::Pin(1'000'000'000);
        cur::Reset();
    }
    void TearDown() override
    {
        cur::Reset();
        plat::clock::Unpin();
    }
    static void AdvanceMs(int64_t ms)
    {
        // The clock counts nanoseconds. Tick follows the advance so that it works with the new
        // time.
        plat::clock::Advance(ms * 1'000'000);
        cur::Tick();
    }
};
} // namespace

TEST_F(Cursor, MadeFromCursorData)
{
    Bytes file = MonoCursor(5, 7);
    cur::Handle c = cur::CreateFromBytes(file);
    ASSERT_TRUE(c);
    int x, y;
    EXPECT_TRUE(cur::GetHotSpot(c, x, y));
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 7);
    ASSERT_TRUE(cur::GetImage(c));
    EXPECT_EQ(cur::GetImage(c)->frames[0].width, 32);

    std::string error;
    EXPECT_FALSE(cur::CreateFromBytes(Bytes(10, 1), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(cur::GetHotSpot(nullptr, x, y));
    EXPECT_TRUE(cur::GetHotSpot(cur::SystemArrow(), x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(cur::SystemArrow(), cur::SystemArrow());
}

TEST_F(Cursor, SetCursorAndTheShowCounter)
{
    cur::Handle a = cur::CreateFromBytes(MonoCursor(0, 0));
    EXPECT_FALSE(cur::IsShown());
    // SetCursor returns the cursor it replaces, which is null after a Reset.
    EXPECT_EQ(cur::SetCursor(a), nullptr);
    EXPECT_TRUE(cur::IsShown());
    EXPECT_EQ(cur::ShownFrame(), 0);
    EXPECT_EQ(cur::SetCursor(cur::SystemArrow()), a);
    EXPECT_EQ(cur::GetCursor(), cur::SystemArrow());

    // The counter starts at 0 and the cursor is hidden while it is negative, so two hides need two
    // shows: -1, -2, -1, 0.
    EXPECT_EQ(cur::ShowCursor(false), -1);
    EXPECT_FALSE(cur::IsShown());
    EXPECT_EQ(cur::ShowCursor(false), -2);
    EXPECT_EQ(cur::ShowCursor(true), -1);
    EXPECT_FALSE(cur::IsShown());
    EXPECT_EQ(cur::ShowCursor(true), 0);
    EXPECT_TRUE(cur::IsShown());

    cur::SetCursor(nullptr); // hides
    EXPECT_FALSE(cur::IsShown());
    EXPECT_EQ(cur::ShownFrame(), -1);
}

TEST_F(Cursor, AnimatedCursorSteps)
{
    cursorgen::Animation ani;
    ani.frames = {{imagegen::Blank(32, 32, 0xFFFF0000), 0, 0}, {imagegen::Blank(32, 32, 0xFF00FF00), 0, 0}};
    // Steps are indices into the frames. At 60 jiffies a second they start at 0, 167 and 500 ms,
    // and the round ends after 60 jiffies, at 1000 ms. 1200 ms is therefore 200 ms into the second
    // round, in step two.
    ani.steps = {0, 1, 0};
    ani.jiffies = {10, 20, 30}; // 1/6 s, 1/3 s, 1/2 s
    cur::Handle c = cur::CreateFromBytes(cursorgen::EncodeAni(ani));
    ASSERT_TRUE(c);
    cur::SetCursor(c);
    EXPECT_EQ(cur::ShownFrame(), 0);
    AdvanceMs(150);
    EXPECT_EQ(cur::ShownFrame(), 0);
    AdvanceMs(20); // 170 ms: second step
    EXPECT_EQ(cur::ShownFrame(), 1);
    AdvanceMs(330); // 500 ms: third step
    EXPECT_EQ(cur::ShownFrame(), 0);
    AdvanceMs(500); // 1000 ms: around again
    EXPECT_EQ(cur::ShownFrame(), 0);
    AdvanceMs(200); // 1200 ms: second step again
    EXPECT_EQ(cur::ShownFrame(), 1);
    // setting the same cursor again does not restart it
    cur::SetCursor(c);
    EXPECT_EQ(cur::ShownFrame(), 1);
}

TEST_F(Cursor, ZeroRatesShowTheFirstStep)
{
    cursorgen::Animation ani;
    ani.frames = {{imagegen::Blank(16, 16, 0xFFFF0000), 0, 0}, {imagegen::Blank(16, 16, 0xFF00FF00), 0, 0}};
    ani.steps = {1, 0};
    ani.defaultJiffies = 0;
    cur::Handle c = cur::CreateFromBytes(cursorgen::EncodeAni(ani));
    ASSERT_TRUE(c);
    cur::SetCursor(c);
    // A whole second passes and the first step, which names frame 1, still shows.
    AdvanceMs(1000);
    EXPECT_EQ(cur::ShownFrame(), 1);
}
