/*
 * Keeps two random sequences, the game's in plat::crt and the looks' in g_look, and a fixed seed
 * that overrides the clock readings.
 */
#include "umbr/util/aRandom.h"

#include "platform/core/Random.h"

#include <atomic>
#include <cstdint>

namespace {
std::atomic<bool> g_fixed{false};
std::atomic<unsigned> g_fixedSeed{0};
std::atomic<uint32_t> g_look{1};

// The same generator as the game's, on a state of its own.
int NextLook()
{
    uint32_t now = g_look.load();
    uint32_t next = 0;
    int draw = 0;
    // A failed exchange reloads now, so the step is redone from the current state and no thread's
    // step is lost.
    do {
        next = now;
        draw = plat::crt::RandStep(next);
    } while (!g_look.compare_exchange_weak(now, next));
    return draw;
}
} // namespace

int a_rand() { return plat::crt::Rand(); }
int a_randLook() { return NextLook(); }

void a_srand(unsigned seed)
{
    plat::crt::Srand(seed);
    g_look = seed;
}

void a_reseed(unsigned clockReading)
{
    plat::crt::Srand(g_fixed ? g_fixedSeed.load() : clockReading);
}

void a_fixSeed(unsigned seed)
{
    // Stored before the flag, so a thread that sees g_fixed turn on reads this seed.
    g_fixedSeed = seed;
    g_fixed = true;
    plat::crt::Srand(seed);
    g_look = seed;
}

void a_freeSeed() { g_fixed = false; }

void a_restartFixed()
{
    if (!g_fixed)
        return;
    plat::crt::Srand(g_fixedSeed);
    g_look = g_fixedSeed.load();
}
