/*
 * Produces repeatable 15-bit numbers from one seed shared by the whole process under a mutex.
 */
#include "platform/core/Random.h"

#include <cstdint>
#include <mutex>

namespace plat::crt {
namespace {
std::mutex g_mutex;
uint32_t g_seed = 1;
} // namespace

int RandStep(uint32_t& state)
{
    // From state 1 the new state is 2745024, and its bits 16 to 30 give 41.
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

int Rand()
{
    std::lock_guard lock(g_mutex);
    return RandStep(g_seed);
}

void Srand(unsigned seed)
{
    std::lock_guard lock(g_mutex);
    g_seed = seed;
}
} // namespace plat::crt
