#include "umbr/kernel/aCrc32.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

// The folded CRC is zlib's for every length around the block sizes and for
// buffers that start off alignment; the known check value of "123456789".
TEST(aCrc32, SameAsZlibForEveryLengthAndStart)
{
    const uint8_t digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(aCrc32::Of(digits, sizeof digits), 0xCBF43926u);
    EXPECT_EQ(aCrc32::Of(nullptr, 0), 0u);

    std::mt19937 rng(3);
    std::vector<uint8_t> bytes(70000);
    for (auto& b : bytes)
        b = uint8_t(rng());
    for (size_t start : {0u, 1u, 7u}) {
        for (size_t n = 0; n <= 300; ++n)
            ASSERT_EQ(aCrc32::Of(bytes.data() + start, n), aCrc32::OfPlain(bytes.data() + start, n))
                << start << "+" << n;
        for (size_t n : {1023u, 4096u, 65537u})
            ASSERT_EQ(aCrc32::Of(bytes.data() + start, n), aCrc32::OfPlain(bytes.data() + start, n))
                << start << "+" << n;
    }
}
