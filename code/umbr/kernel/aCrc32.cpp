#include "umbr/kernel/aCrc32.h"

#include <immintrin.h>
#include <zlib.h>

namespace {

// Fewer bytes than this are not worth setting up the folding.
constexpr size_t FoldMinimum = 64;

#define UMBR_CLMUL __attribute__((target("pclmul,sse4.1")))

// x moved 128 or 512 bits on by the constant pair k, added to the next block.
UMBR_CLMUL inline __m128i Step(__m128i x, __m128i k, __m128i next)
{
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)), next);
}

inline __m128i Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// Folds whole 16-byte blocks (at least four) into the running, inverted CRC,
// with the reflected constants of the CRC-32 polynomial: x^(4*128+-64) and
// x^(128+-64) mod P, x^64 mod P, and P with its Barrett quotient.
UMBR_CLMUL uint32_t Fold(const uint8_t* buf, size_t len, uint32_t crc)
{
    const __m128i k1k2 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    const __m128i k5 = _mm_set_epi64x(0, 0x0163cd6124);
    const __m128i poly = _mm_set_epi64x(0x01f7011641, 0x01db710641);
    __m128i x1 = _mm_xor_si128(Load(buf), _mm_cvtsi32_si128(int(crc)));
    __m128i x2 = Load(buf + 16), x3 = Load(buf + 32), x4 = Load(buf + 48);
    buf += 64;
    len -= 64;
    // Four lanes of 16 bytes side by side.
    while (len >= 64) {
        x1 = Step(x1, k1k2, Load(buf));
        x2 = Step(x2, k1k2, Load(buf + 16));
        x3 = Step(x3, k1k2, Load(buf + 32));
        x4 = Step(x4, k1k2, Load(buf + 48));
        buf += 64;
        len -= 64;
    }
    // The four into one, then the rest 16 bytes at a time.
    x1 = Step(x1, k3k4, x2);
    x1 = Step(x1, k3k4, x3);
    x1 = Step(x1, k3k4, x4);
    while (len >= 16) {
        x1 = Step(x1, k3k4, Load(buf));
        buf += 16;
        len -= 16;
    }
    // 128 bits to 64, then the Barrett reduction to 32.
    const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, k3k4, 0x10));
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), k5, 0x00), _mm_srli_si128(x1, 4));
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), poly, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), poly, 0x00);
    return uint32_t(_mm_extract_epi32(_mm_xor_si128(x1, t), 1));
}

#undef UMBR_CLMUL

bool CanFold()
{
    static const bool can = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return can;
}

} // namespace

uint32_t aCrc32::OfPlain(const uint8_t* data, size_t size)
{
    return static_cast<uint32_t>(crc32_z(crc32_z(0, nullptr, 0), data, size));
}

uint32_t aCrc32::Of(const uint8_t* data, size_t size)
{
    if (size < FoldMinimum || !CanFold())
        return OfPlain(data, size);
    const size_t whole = size & ~size_t(15);
    const uint32_t crc = ~Fold(data, whole, ~0u);
    return static_cast<uint32_t>(crc32_z(crc, data + whole, size - whole));
}
