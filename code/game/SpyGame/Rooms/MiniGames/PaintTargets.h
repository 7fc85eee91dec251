#pragma once
#include "game/SpyGame/puzzles/CColorMixer.h"

#include <cstdint>
#include <vector>

// The paint machine's target colours: the candidates on the grid of the
// mixer's steps, the match and ignore tests and the random draw.
namespace PaintTargets {

using Color = CColorMixer::Color;

// Every colour (i/n, j/n, k/n, 1) with at least two of i, j, k equal, red
// outermost: (n + 1) x (3n + 1) of them, black first.
std::vector<Color> Candidates(int32_t steps);
// Red, green and blue each strictly within 0.05 of the target's; alpha is not compared.
bool ColorsMatch(const Color& mix, const Color& target);
// A colour that matches one of the ignored ones.
bool IsIgnored(const Color& color, const std::vector<Color>& ignored);
// Up to count targets drawn with a_rand from the candidates without black:
// an ignored candidate is drawn again, a taken one leaves the pool. When no
// drawable candidate is left the draw stops with a log line.
std::vector<Color> Draw(int32_t steps, int32_t count, const std::vector<Color>& ignored);

} // namespace PaintTargets
