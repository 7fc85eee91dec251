/*
 * Pins the frame order of a swing that turns back at both ends, and where it goes on after a
 * restart or restore.
 */
#include "../DogTailSwing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The frame on show comes before any step, so the list holds steps + 1 entries.
std::vector<std::size_t> Swing(DogTailSwing& tail, int steps)
{
    std::vector<std::size_t> shown{tail.Frame()};
    for (int i = 0; i < steps; ++i)
        shown.push_back(tail.Step());
    return shown;
}

} // namespace

TEST(DogTailSwing, SwingsForthAndBackAndTwoFramesAlternate)
{
    struct Case {
        std::size_t frames;
        std::vector<std::size_t> shown;
    };
    // An end frame shows once per turn (2, 3, 2); below two frames every step stays on 0.
    for (const Case& c : {Case{4, {0, 1, 2, 3, 2, 1, 0, 1, 2}}, Case{2, {0, 1, 0, 1, 0}},
                          Case{1, {0, 0, 0}}, Case{0, {0, 0}}}) {
        DogTailSwing tail(c.frames);
        EXPECT_EQ(tail.CanSwing(), c.frames >= 2);
        EXPECT_EQ(Swing(tail, static_cast<int>(c.shown.size()) - 1), c.shown) << c.frames << " frames";
    }
}

TEST(DogTailSwing, RestartAndRestoreKeepTheIndexInsideTheList)
{
    DogTailSwing tail(3);
    Swing(tail, 3); // 0 1 2 1
    tail.Restart();
    EXPECT_EQ(Swing(tail, 2), (std::vector<std::size_t>{0, 1, 2}));

    // False means backward: from frame 1 the next step goes down to 0.
    tail.Restore(1, false);
    EXPECT_EQ(tail.Step(), 0u);
    tail.Restore(7, false); // outside the list: from frame 0 again
    EXPECT_EQ(tail.Frame(), 0u);
    EXPECT_TRUE(tail.Forward());
    EXPECT_EQ(tail.Step(), 1u);

    DogTailSwing single(1);
    single.Restore(1, true);
    EXPECT_EQ(single.Frame(), 0u);
}
