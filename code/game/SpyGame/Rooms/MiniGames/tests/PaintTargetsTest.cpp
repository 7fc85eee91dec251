// The paint machine's targets: the quarter grid of changeColorSpeed 4, the
// match and ignore edges, and the draw with a pinned seed.
#include "game/SpyGame/Rooms/MiniGames/PaintTargets.h"

#include "umbr/kernel/testing/LogCapture.h"
#include "umbr/util/aRandom.h"

#include <gtest/gtest.h>

#include <cmath>

using PaintTargets::Color;

namespace {

// True when four times the value is a whole number within 1e-6: 0.75 gives 3 and passes, 0.3 gives
// 1.2 and fails.
bool OnQuarters(float c) { return std::fabs(c * 4.f - std::round(c * 4.f)) < 1e-6f; }

// Exact equality, unlike the tolerant ColorsMatch; alpha is left out.
bool Same(const Color& a, const Color& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

} // namespace

TEST(PaintTargets, FourStepsGiveSixtyFiveCandidatesOnTheQuarterGrid)
{
    // Four steps give five levels a channel, 0 to 1 by quarters, so 125 triples. The 60 with three
    // different levels (5 x 4 x 3) are left out, which leaves 65.
    const std::vector<Color> all = PaintTargets::Candidates(4);
    ASSERT_EQ(all.size(), 65u);
    EXPECT_TRUE(Same(all.front(), {0.f, 0.f, 0.f, 1.f}));
    for (const Color& c : all) {
        EXPECT_TRUE(OnQuarters(c.red) && OnQuarters(c.green) && OnQuarters(c.blue));
        EXPECT_TRUE(c.red == c.green || c.green == c.blue || c.red == c.blue);
        EXPECT_EQ(c.alpha, 1.f);
    }
    // Three levels a channel: 27 triples less the 6 with all channels different.
    EXPECT_EQ(PaintTargets::Candidates(2).size(), 21u);
    a_srand(7);
    EXPECT_EQ(PaintTargets::Draw(4, 100, {}).size(), 64u); // all but black, then the pool is empty
}

TEST(PaintTargets, MatchAndIgnoreAreStrictWithinFiveHundredths)
{
    const Color target{0.5f, 0.25f, 1.f, 1.f};
    const struct {
        Color mix;
        bool matches;
    } cases[] = {
        {{0.5f, 0.25f, 1.f, 0.f}, true},                   // alpha is not compared
        {{0.5f + 0.049f, 0.25f - 0.049f, 1.f, 1.f}, true}, // just inside
        {{0.5f + 0.05f, 0.25f, 1.f, 1.f}, false},          // exactly 0.05 above
        {{0.5f, 0.25f - 0.05f, 1.f, 1.f}, false},          // exactly 0.05 below
        {{0.5f, 0.25f, 1.f - 0.06f, 1.f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mix.red) + " " + std::to_string(c.mix.green) + " " + std::to_string(c.mix.blue));
        EXPECT_EQ(PaintTargets::ColorsMatch(c.mix, target), c.matches);
        // Black comes first in the list and is far from the target, so a match has to be found
        // past the first entry.
        EXPECT_EQ(PaintTargets::IsIgnored(target, {{0.f, 0.f, 0.f, 1.f}, c.mix}), c.matches);
    }
}

TEST(PaintTargets, TheDrawIsReproducibleAndSkipsIgnoredColours)
{
    const std::vector<Color> ignored = {{1.f, 0.f, 0.f, 1.f}, {0.f, 1.f, 1.f, 1.f}};
    a_srand(42);
    const std::vector<Color> first = PaintTargets::Draw(2, 18, ignored);
    // Seeding again restarts the random sequence, so the second draw must repeat the first, order
    // included.
    a_srand(42);
    const std::vector<Color> again = PaintTargets::Draw(2, 18, ignored);
    ASSERT_EQ(first.size(), 18u); // 21 less black less the two ignored
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_TRUE(Same(first[i], again[i])) << i;
        EXPECT_FALSE(PaintTargets::IsIgnored(first[i], ignored)) << i;
        // Each target is compared with those drawn before it, so none may come twice.
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(Same(first[i], first[j])) << i << " " << j;
    }
    EXPECT_TRUE(PaintTargets::Draw(2, 0, ignored).empty());
}

TEST(PaintTargets, AskingForMoreThanCanBeDrawnStopsWithALogLine)
{
    // Set up before the draw, since the log line checked at the end is written during it.
    testkit::LogFolder folder;
    a_srand(3);
    // Everything but white ignored: one target, then the draw stops.
    std::vector<Color> ignored = PaintTargets::Candidates(1);
    // Relies on white being the last candidate: with levels 0 and 1 there are eight colours, and
    // the seven left in the list are all ignored.
    ignored.pop_back();
    const std::vector<Color> targets = PaintTargets::Draw(1, 3, ignored);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_TRUE(Same(targets[0], {1.f, 1.f, 1.f, 1.f}));
    EXPECT_TRUE(folder.log.HasLine("CPaintMix::GenerateTargetColors(). Only 1 of 3 target colours can be drawn."));
}
