#include "umbr/util/aRandom.h"

#include "platform/core/Random.h"

#include <atomic>

namespace {
std::atomic<bool> g_fixed{false};
std::atomic<unsigned> g_fixedSeed{0};
} // namespace

int a_rand() { return plat::crt::Rand(); }
void a_srand(unsigned seed) { plat::crt::Srand(seed); }

void a_reseed(unsigned clockReading)
{
    plat::crt::Srand(g_fixed ? g_fixedSeed.load() : clockReading);
}

void a_fixSeed(unsigned seed)
{
    g_fixedSeed = seed;
    g_fixed = true;
    plat::crt::Srand(seed);
}

void a_freeSeed() { g_fixed = false; }

void a_restartFixed()
{
    if (g_fixed)
        plat::crt::Srand(g_fixedSeed);
}
