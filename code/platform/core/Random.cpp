#include "platform/core/Random.h"

#include <cstdint>
#include <mutex>

namespace plat::crt {
namespace {
std::mutex g_mutex;
uint32_t g_seed = 1;
} // namespace

int Rand()
{
    std::lock_guard lock(g_mutex);
    g_seed = g_seed * 214013u + 2531011u;
    return static_cast<int>((g_seed >> 16) & 0x7FFF);
}

void Srand(unsigned seed)
{
    std::lock_guard lock(g_mutex);
    g_seed = seed;
}
} // namespace plat::crt
