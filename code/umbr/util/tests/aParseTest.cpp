/*
 * Checks the number parsers, the random sequences and the timer. The random and clock tests change
 * process-wide state, so each seeds or pins it first, and those that fix the seed or pin the clock
 * release it at the end.
 */
#include "umbr/util/aParse.h"
#include "umbr/util/aRandom.h"
#include "umbr/util/aTimer.h"

#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <vector>

TEST(aParse, NumbersFromTheStartOfText)
{
    EXPECT_EQ(a_toInt("42abc"), 42);
    EXPECT_EQ(a_toInt("x"), 0);
    EXPECT_FLOAT_EQ(a_toFloat("-1.5 rest"), -1.5f);
    EXPECT_TRUE(a_toBool("3"));
    EXPECT_FALSE(a_toBool("0"));
    // The value is above INT32_MAX, so it fits only an unsigned result.
    EXPECT_EQ(a_scanHex("ff00ff00"), 0xff00ff00u);
    EXPECT_EQ(a_toIntPair("-3 7"), std::make_pair(-3, 7));
    EXPECT_EQ(a_toRect("-1 2 30 40"), aRect(-1, 2, 30, 40));
    EXPECT_EQ(a_toFloatPair("0.5 2"), aVec2(0.5f, 2.f));
}

TEST(aRandom, ClassicSequence)
{
    a_srand(1);
    // The first values of the Microsoft C runtime's rand after srand(1).
    int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int e : expected)
        EXPECT_EQ(a_rand(), e);
}

// Where the game reseeds from a clock, a fixed sequence starts again at its
// own seed; a free one follows the reading. A restart touches only a fixed one.
TEST(aRandom, FixedSeedOverridesEveryReseed)
{
    const auto draws = [](int n) {
        std::vector<int> values;
        for (int i = 0; i < n; ++i)
            values.push_back(a_rand());
        return values;
    };
    a_srand(1);
    const std::vector<int> one = draws(3);
    a_srand(77);
    const std::vector<int> clock = draws(4);

    a_fixSeed(1);
    EXPECT_EQ(draws(3), one) << "seeded when fixed";
    for (unsigned reading : {0u, 77u, 123456u}) {
        // Moves the sequence off its start, so the match below can only come from the reseed.
        a_rand();
        a_reseed(reading);
        EXPECT_EQ(draws(3), one) << reading;
    }
    // a_srand leaves the stored fixed seed alone, so the restart goes back to 1, not 77.
    a_srand(77);
    a_rand();
    a_restartFixed();
    EXPECT_EQ(draws(3), one) << "the restart";

    a_freeSeed();
    a_reseed(77);
    EXPECT_EQ(draws(3), std::vector<int>(clock.begin(), clock.begin() + 3)) << "free: the clock's reading";
    a_restartFixed();
    // Three numbers were drawn since the reseed; getting the fourth shows the sequence went on.
    EXPECT_EQ(a_rand(), clock[3]) << "no restart when free";
}

TEST(aTimer, PinnedClock)
{
    plat::clock::Pin(1'000'000'000);
    aTimer hi(false), tick(true);
    // In nanoseconds: 3723.5 seconds, or 3723500 ms.
    plat::clock::Advance(3723'500'000'000);
    EXPECT_EQ(hi.GetTimeMs(), 3723500);
    EXPECT_FLOAT_EQ(tick.GetTime(), 3723.5f);
    // A zero span ends the wait at once, even with the clock standing still.
    hi.Wait(0);
    hi.Reset();
    EXPECT_EQ(hi.GetTimeMs(), 0);
    plat::clock::Unpin();
}
