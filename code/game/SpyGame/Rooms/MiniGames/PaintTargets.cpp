/*
 * Builds the colour grid for a paint puzzle and picks random targets from it. Draw takes the whole
 * grid from Candidates, drops black, then moves random entries from that pool into the result,
 * using IsIgnored to pass over unwanted colours. IsIgnored rests on ColorsMatch, so drawing and
 * comparing a mix share one tolerance.
 */
#include "game/SpyGame/Rooms/MiniGames/PaintTargets.h"

#include "umbr/kernel/a_log.h"
#include "umbr/util/aRandom.h"

#include <algorithm>

namespace PaintTargets {

namespace {

constexpr float Tolerance = 0.05f;

bool Near(float value, float target) { return target - Tolerance < value && value < target + Tolerance; }

} // namespace

std::vector<Color> Candidates(int32_t steps)
{
    // With steps = 2 the channels take 0, 0.5 and 1, and 21 of the 27 triples have two equal
    // channels.
    std::vector<Color> candidates;
    if (steps < 1)
        return candidates;
    const float n = float(steps);
    for (int32_t i = 0; i <= steps; ++i)
        for (int32_t j = 0; j <= steps; ++j)
            for (int32_t k = 0; k <= steps; ++k)
                if (i == j || j == k || i == k)
                    candidates.push_back({float(i) / n, float(j) / n, float(k) / n, 1.f});
    return candidates;
}

bool ColorsMatch(const Color& mix, const Color& target)
{
    return Near(mix.red, target.red) && Near(mix.green, target.green) && Near(mix.blue, target.blue);
}

bool IsIgnored(const Color& color, const std::vector<Color>& ignored)
{
    return std::any_of(ignored.begin(), ignored.end(), [&](const Color& c) { return ColorsMatch(color, c); });
}

std::vector<Color> Draw(int32_t steps, int32_t count, const std::vector<Color>& ignored)
{
    std::vector<Color> pool = Candidates(steps);
    // Candidates puts (0, 0, 0) first, so erasing the first entry removes black; the pool is empty
    // when steps is below 1.
    if (!pool.empty())
        pool.erase(pool.begin());
    std::vector<Color> targets;
    while (int32_t(targets.size()) < count) {
        // Drawing again without removing an ignored candidate ends only while one may be taken.
        if (std::all_of(pool.begin(), pool.end(), [&](const Color& c) { return IsIgnored(c, ignored); })) {
            a_log("CPaintMix::GenerateTargetColors(). Only %d of %d target colours can be drawn.",
                  int(targets.size()), int(count));
            break;
        }
        // The pool cannot be empty here, because all_of is true for an empty range and has already
        // ended the loop, so the modulo is never by zero.
        const size_t index = size_t(a_rand()) % pool.size();
        if (IsIgnored(pool[index], ignored))
            continue;
        targets.push_back(pool[index]);
        pool.erase(pool.begin() + std::ptrdiff_t(index));
    }
    return targets;
}

} // namespace PaintTargets
