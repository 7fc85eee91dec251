/*
 * Checks reading, writing and appending of little-endian numbers of 16, 32 and 64 bits against
 * tables of values and their bytes. The 16- and 32-bit tests send each table row through raw
 * pointers, chars, spans at an offset, in-place writes and appends to vectors and strings. The
 * 64-bit test covers pointer reads and writes. Filler bytes of 0xAA around the data show a wrong
 * offset or a write that runs over. Two compile-time checks at the end reuse rows of the same
 * tables.
 */
#include "platform/core/LittleEndian.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace plat::le;

// One row: the number, its bytes with the lowest first, and the same bits read as two's
// complement.
struct Case32 {
    uint32_t value;
    std::array<uint8_t, 4> bytes;
    int32_t asSigned;
};

// Each byte at its smallest, its sign bit and its largest, and the signed limits.
constexpr Case32 Cases32[] = {
    {0x00000000u, {0x00, 0x00, 0x00, 0x00}, 0},
    {0x00000001u, {0x01, 0x00, 0x00, 0x00}, 1},
    {0x0000007Fu, {0x7F, 0x00, 0x00, 0x00}, 127},
    {0x00000080u, {0x80, 0x00, 0x00, 0x00}, 128},
    {0x000000FFu, {0xFF, 0x00, 0x00, 0x00}, 255},
    {0x00000100u, {0x00, 0x01, 0x00, 0x00}, 256},
    {0x00008000u, {0x00, 0x80, 0x00, 0x00}, 32768},
    {0x0000FFFFu, {0xFF, 0xFF, 0x00, 0x00}, 65535},
    {0x00010000u, {0x00, 0x00, 0x01, 0x00}, 65536},
    {0x00FF0000u, {0x00, 0x00, 0xFF, 0x00}, 0x00FF0000},
    {0x01000000u, {0x00, 0x00, 0x00, 0x01}, 0x01000000},
    {0x12345678u, {0x78, 0x56, 0x34, 0x12}, 0x12345678},
    {0x7FFFFFFFu, {0xFF, 0xFF, 0xFF, 0x7F}, INT32_MAX},
    {0x80000000u, {0x00, 0x00, 0x00, 0x80}, INT32_MIN},
    {0xFFFFFFFEu, {0xFE, 0xFF, 0xFF, 0xFF}, -2},
    {0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF}, -1},
};

// The 16-bit counterpart of Case32.
struct Case16 {
    uint16_t value;
    std::array<uint8_t, 2> bytes;
    int16_t asSigned;
};

// Here 0x8000 already holds the sign bit and reads as INT16_MIN, while the same number in the
// 32-bit table is plain 32768.
constexpr Case16 Cases16[] = {
    {0x0000, {0x00, 0x00}, 0},          {0x0001, {0x01, 0x00}, 1},
    {0x007F, {0x7F, 0x00}, 127},        {0x0080, {0x80, 0x00}, 128},
    {0x00FF, {0xFF, 0x00}, 255},        {0x0100, {0x00, 0x01}, 256},
    {0x1234, {0x34, 0x12}, 0x1234},     {0x7FFF, {0xFF, 0x7F}, INT16_MAX},
    {0x8000, {0x00, 0x80}, INT16_MIN},  {0xFFFF, {0xFF, 0xFF}, -1},
};

TEST(LittleEndian, ThirtyTwoBitsAtTheValueBoundaries)
{
    for (const Case32& c : Cases32) {
        SCOPED_TRACE(c.value);
        // Read from unsigned bytes, from chars (signed here) and from a span at an offset.
        const std::string chars(c.bytes.begin(), c.bytes.end());
        // Three bytes in front put the number at offset 3, which is not a multiple of its size, so
        // the reader must not depend on alignment.
        std::vector<uint8_t> padded{0xAA, 0xAA, 0xAA};
        padded.insert(padded.end(), c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(Read32(c.bytes.data()), c.value);
        // A signed char of 0xFF is -1 and widens to 0xFFFFFFFF. Unless the reader cuts it back to
        // a byte first, the row for 255 would come out wrong.
        EXPECT_EQ(Read32(chars.data()), c.value);
        EXPECT_EQ(Read32(std::span<const uint8_t>(padded), 3), c.value);
        EXPECT_EQ(ReadI32(c.bytes.data()), c.asSigned);
        EXPECT_EQ(ReadI32(std::span<const uint8_t>(padded), 3), c.asSigned);

        // Written in place (neighbours untouched) and appended to both kinds of buffer.
        std::array<uint8_t, 6> place{0xAA, 0, 0, 0, 0, 0xAA};
        Write32(place.data() + 1, c.value);
        EXPECT_EQ((std::array<uint8_t, 6>{0xAA, c.bytes[0], c.bytes[1], c.bytes[2], c.bytes[3], 0xAA}), place);
        // Starting with one byte shows that appending keeps what is there and adds after it.
        std::vector<uint8_t> vec{0xAA};
        Append32(vec, c.value);
        EXPECT_EQ((std::vector<uint8_t>{0xAA, c.bytes[0], c.bytes[1], c.bytes[2], c.bytes[3]}), vec);
        std::string str;
        Append32(str, c.value);
        // std::string compares by length, so the zero bytes in most rows count as well.
        EXPECT_EQ(chars, str);
    }
}

TEST(LittleEndian, SixteenBitsAtTheValueBoundaries)
{
    for (const Case16& c : Cases16) {
        SCOPED_TRACE(c.value);
        const std::string chars(c.bytes.begin(), c.bytes.end());
        std::vector<uint8_t> padded{0xAA};
        padded.insert(padded.end(), c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(Read16(c.bytes.data()), c.value);
        EXPECT_EQ(Read16(chars.data()), c.value);
        // The span read starts at offset 1, after the single filler byte.
        EXPECT_EQ(Read16(std::span<const uint8_t>(padded), 1), c.value);
        EXPECT_EQ(ReadI16(c.bytes.data()), c.asSigned);

        std::array<uint8_t, 4> place{0xAA, 0, 0, 0xAA};
        Write16(place.data() + 1, c.value);
        EXPECT_EQ((std::array<uint8_t, 4>{0xAA, c.bytes[0], c.bytes[1], 0xAA}), place);
        // These buffers start empty, so the result is exactly the two bytes.
        std::vector<uint8_t> vec;
        Append16(vec, c.value);
        EXPECT_EQ((std::vector<uint8_t>{c.bytes[0], c.bytes[1]}), vec);
        std::string str;
        Append16(str, c.value);
        EXPECT_EQ(chars, str);
    }
}

TEST(LittleEndian, SixtyFourBitsKeepTheHalvesInOrder)
{
    // 0x00000000FFFFFFFF and 0x0000000100000000 put their set bits in one half each, so swapped
    // halves would show. 0x0102030405060708 has eight different bytes and shows any other mix-up
    // of the order.
    constexpr std::pair<uint64_t, std::array<uint8_t, 8>> cases[] = {
        {0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {0x00000000FFFFFFFFull, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
        {0x0000000100000000ull, {0, 0, 0, 0, 0x01, 0, 0, 0}},
        {0x0102030405060708ull, {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
        {0x8000000000000000ull, {0, 0, 0, 0, 0, 0, 0, 0x80}},
        {0xFFFFFFFFFFFFFFFFull, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& [value, bytes] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Read64(bytes.data()), value);
        std::array<uint8_t, 8> written{};
        Write64(written.data(), value);
        EXPECT_EQ(written, bytes);
    }
}

// The readers are usable where a format's constants are laid out at compile time.
static_assert(Read32(Cases32[11].bytes.data()) == 0x12345678u);
// Index 8 is the 0x8000 row, as index 11 above is the 0x12345678 row. Rows added before them shift
// these numbers.
static_assert(ReadI16(Cases16[8].bytes.data()) == INT16_MIN);

} // namespace
