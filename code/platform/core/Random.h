#pragma once

#include <cstdint>

// The process-wide 15-bit generator (the classic linear congruential one).
namespace plat::crt {
constexpr int RandMax = 32767;
int Rand();
// One step of the same generator on the caller's own state: the draw, the state moved on.
int RandStep(uint32_t& state);
void Srand(unsigned seed);
} // namespace plat::crt
