#pragma once

// The process-wide 15-bit random generator (0..32767).
constexpr int A_RAND_MAX = 32767;
int a_rand();
void a_srand(unsigned seed);
