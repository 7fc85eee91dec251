#pragma once

// The process-wide 15-bit random generator (0..32767). Every draw and every
// seeding of the game goes through here.
constexpr int A_RAND_MAX = 32767;
int a_rand();
void a_srand(unsigned seed);
// The draws of what only shows or sounds (particles, ambient sounds, the start
// frames of the screens' animations): how many are taken follows the sound
// device and the pointer, so they keep a sequence of their own, seeded here
// with the game's, and leave the game's draws (hints, deals, layouts) the same
// in every run.
int a_randLook();

// A place that starts a new sequence from a clock reading (the tick count, the
// calendar time). With the sequence fixed it starts the fixed seed's sequence
// again instead, whatever the clock says.
void a_reseed(unsigned clockReading);
// Fixes the sequence (scripted runs): seeded now, and again at every a_reseed
// and a_restartFixed, so that a run draws the same numbers every time.
void a_fixSeed(unsigned seed);
// Back to clock readings.
void a_freeSeed();
// With the sequence fixed, starts it (and the looks' one) again; nothing otherwise. For the end of
// work that draws as many numbers as the machine's speed lets it (the loading
// screen's frames).
void a_restartFixed();
