#include "umbr/util/aRandom.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A scripted run: the game's draws, with as many draws of the looks between
// them as a run's frames and its sound device happen to take.
std::vector<int> ScriptedRun(int looksPerDraw)
{
    a_fixSeed(1);
    std::vector<int> game;
    for (int i = 0; i < 20; ++i) {
        for (int k = 0; k < looksPerDraw + i % 3; ++k)
            a_randLook();
        game.push_back(a_rand());
        if (i == 10)
            a_reseed(12345u + unsigned(looksPerDraw)); // a room dealing from the clock
    }
    a_freeSeed();
    return game;
}

// Two runs of the draws under the fixed seed give the same sequence, however
// many draws the looks took between them; the looks' own sequence starts
// with the seed too.
TEST(aRandom, ScriptedDrawsRepeatWhateverTheLooksDraw)
{
    const std::vector<int> first = ScriptedRun(0);
    EXPECT_EQ(ScriptedRun(0), first);
    EXPECT_EQ(ScriptedRun(1), first);
    EXPECT_EQ(ScriptedRun(37), first);

    a_fixSeed(1);
    const int look = a_randLook();
    a_rand();
    a_restartFixed();
    EXPECT_EQ(a_randLook(), look) << "the restart after a load starts the looks' sequence again";
    a_freeSeed();

    // Free, the clock reading decides (two readings, two sequences).
    a_reseed(1);
    const int one = a_rand();
    a_reseed(2);
    EXPECT_NE(a_rand(), one);
}

} // namespace
