/*
 * Runs a_saturate over a table of floats around the limits of three integer types.
 */
#include "umbr/util/aSaturate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

TEST(aSaturate, HoldsEveryFloatToTheRange)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row gives one float and its result per type. -12.9 is cut to -12 as signed but held to
    // 0 as unsigned; 65536 is one past the 16-bit range and gives 65535, while both 32-bit types
    // keep it.
    const struct {
        float value;
        int32_t i32;
        uint16_t u16;
        uint32_t u32;
    } rows[] = {
        {0.f, 0, 0, 0},
        {12.9f, 12, 12, 12},
        {-12.9f, -12, 0, 0},
        {65535.f, 65535, 65535, 65535},
        {65536.f, 65536, 65535, 65536},
        {2147483520.f, 2147483520, 65535, 2147483520u}, // the last float below 2^31
        {2147483648.f, INT32_MAX, 65535, 2147483648u},
        {4294967296.f, INT32_MAX, 65535, UINT32_MAX},
        {-2147483648.f, INT32_MIN, 0, 0},
        {-1e30f, INT32_MIN, 0, 0},
        {1e30f, INT32_MAX, 65535, UINT32_MAX},
        {inf, INT32_MAX, 65535, UINT32_MAX},
        {-inf, INT32_MIN, 0, 0},
        {nan, 0, 0, 0},
        {-nan, 0, 0, 0},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(a_saturate<int32_t>(r.value), r.i32) << r.value;
        EXPECT_EQ(a_saturate<uint16_t>(r.value), r.u16) << r.value;
        EXPECT_EQ(a_saturate<uint32_t>(r.value), r.u32) << r.value;
    }
    // Compiles only while a_saturate can be evaluated at compile time.
    static_assert(a_saturate<int>(3.5f) == 3);
}
