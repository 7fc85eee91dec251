/*
 * Checks the mapping between SDL scancodes and one-byte key numbers, first against a hand-written
 * sample and then from every key number back to its scancode. Zero means no match in both
 * directions. Two scancodes can share a key number, so the way back has to settle on one.
 */
#include "platform/input/KeyTable.h"

#include <gtest/gtest.h>

using plat::input::KeyFromScancode;
using plat::input::ScancodeFromKey;

namespace {
struct Row {
    int scancode; // SDL scancode (USB usage number)
    int key;      // engine key number
};

// A few keys of every row of the keyboard, with all keys checked on a real
// X server among them.
const Row Rows[] = {
    {41, 0x01},  {30, 0x02},  {38, 0x0A},  {39, 0x0B},  {45, 0x0C},  {46, 0x0D},  {42, 0x0E},
    {43, 0x0F},  {20, 0x10},  {19, 0x19},  {47, 0x1A},  {48, 0x1B},  {40, 0x1C},  {224, 0x1D},
    {4, 0x1E},   {15, 0x26},  {51, 0x27},  {52, 0x28},  {53, 0x29},  {225, 0x2A}, {49, 0x2B},
    {50, 0x2B},  {29, 0x2C},  {16, 0x32},  {54, 0x33},  {55, 0x34},  {56, 0x35},  {229, 0x36},
    {85, 0x37},  {226, 0x38}, {44, 0x39},  {57, 0x3A},  {58, 0x3B},  {67, 0x44},  {83, 0x45},
    {71, 0x46},  {95, 0x47},  {97, 0x49},  {86, 0x4A},  {92, 0x4B},  {87, 0x4E},  {89, 0x4F},
    {98, 0x52},  {99, 0x53},  {100, 0x56}, {68, 0x57},  {69, 0x58},  {104, 0x64}, {106, 0x66},
    {103, 0x8D}, {88, 0x9C},  {228, 0x9D}, {84, 0xB5},  {70, 0xB7},  {230, 0xB8}, {72, 0xC5},
    {74, 0xC7},  {82, 0xC8},  {75, 0xC9},  {80, 0xCB},  {79, 0xCD},  {77, 0xCF},  {81, 0xD0},
    {78, 0xD1},  {73, 0xD2},  {76, 0xD3},  {227, 0xDB}, {231, 0xDC}, {101, 0xDD}, {127, 0xA0},
    {128, 0xB0}, {129, 0xAE},
};
} // namespace

TEST(KeyTable, MapsScancodesToKeyNumbers)
{
    for (const Row& r : Rows)
        EXPECT_EQ(KeyFromScancode(r.scancode), r.key) << "scancode " << r.scancode;
}

TEST(KeyTable, UnknownScancodesHaveNoKey)
{
    // SDL's scancodes end below 512, so 511 and 512 test both sides of that limit, and -1 and
    // 100000 lie far outside.
    for (int scancode : {-1, 0, 1, 115 /* F24 */, 511, 512, 100000})
        EXPECT_EQ(KeyFromScancode(scancode), 0) << "scancode " << scancode;
}

TEST(KeyTable, KeyNumbersMapBack)
{
    int mapped = 0;
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end.
    for (int key = 1; key < 256; ++key) {
        int scancode = ScancodeFromKey(static_cast<uint8_t>(key));
        if (scancode == 0)
            continue;
        ++mapped;
        EXPECT_EQ(KeyFromScancode(scancode), key) << "key " << key;
    }
    // Keys without a scancode are skipped above, so an empty table would pass the loop without
    // this floor.
    EXPECT_GE(mapped, 100);
    EXPECT_EQ(ScancodeFromKey(0x2B), 49); // backslash before the non-US hash
    EXPECT_EQ(ScancodeFromKey(0), 0);
    EXPECT_EQ(ScancodeFromKey(0x54), 0);
}
