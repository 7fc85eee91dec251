#pragma once

// The process-wide 15-bit generator (the classic linear congruential one).
namespace plat::crt {
constexpr int RandMax = 32767;
int Rand();
void Srand(unsigned seed);
} // namespace plat::crt
