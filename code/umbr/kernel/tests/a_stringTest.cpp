/*
 * Pins down the text helpers by example: number scanning and printing, case mapping, formatting,
 * splitting and conversion between encodings. Most tests walk a table of inputs and expected
 * results, so a new edge case is usually one more row. Bad input is part of the contract here: the
 * expected answer is an empty string, a replacement character or a saturated number.
 */
#include "umbr/kernel/a_string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Strings = std::vector<std::string>;
using namespace std::string_literals;

TEST(a_string, UnsignedScansAre32Bit)
{
    // Scanning stops at the first character that is no digit, so "0x1F" is 0 in decimal. A minus
    // sign wraps "-1" to 0xFFFFFFFF, while a value too big for 32 bits saturates: 4294967296 gives
    // 0xFFFFFFFF, not 0.
    struct Case {
        const char* text;
        uint32_t dec;
        uint32_t hex;
    } cases[] = {
        {"12abc", 12, 0x12abc},
        {"ff", 0, 255},
        {"  +7", 7, 7},
        {"-1", 0xFFFFFFFFu, 0xFFFFFFFFu},
        {"4294967295", 4294967295u, 0xFFFFFFFFu},
        {"4294967296", 0xFFFFFFFFu, 0xFFFFFFFFu},
        {"-4294967296", 0xFFFFFFFFu, 0xFFFFFFFFu},
        {"0x1F", 0, 0x1F},
        {"0x", 0, 0},
        {"", 0, 0},
        {"x", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(a_toUInt(c.text), c.dec) << c.text;
        EXPECT_EQ(a_hexToUInt(c.text), c.hex) << c.text;
    }
}

TEST(a_string, CaseMapping)
{
    EXPECT_EQ(a_toUpper("abc-Z\xC3\xA9"), "ABC-Z\xC3\xA9"); // ASCII only
    EXPECT_EQ(a_toLower("ABC-z\xC3\x89"), "abc-z\xC3\x89");
    struct Case {
        std::u16string in, out;
    } cases[] = {
        {u"ABC xyz", u"abc xyz"},
        {u"\u00C9\u00DE\u00D7", u"\u00E9\u00FE\u00D7"}, // multiplication sign stays
        {u"\u0410\u042F\u0401\u0462", u"\u0430\u044F\u0451\u0463"},
        {u"\u0391\u03A3", u"\u03B1\u03C3"},
        {u"\u0130\u0100\u0101", u"i\u0101\u0101"},
        {u"\uFF21\u4E2D", u"\uFF41\u4E2D"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(a_toLowerW(c.in), c.out);
}

TEST(a_string, NumbersToText)
{
    // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
    // minus is applied.
    EXPECT_EQ(a_intToString(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(a_uintToString(4294967295u), "4294967295");
    EXPECT_EQ(a_intToWString(-5), u"-5");
    EXPECT_EQ(a_uintToWString(17), u"17");
}

TEST(a_string, Format)
{
    // 1.25 is exact in binary, so the tie rounds to the even digit and gives 1.2.
    EXPECT_EQ(a_format("%s=%03d %.1f", "a", 7, 1.25), "a=007 1.2");
    EXPECT_EQ(a_format("%s", ""), "");
    EXPECT_EQ(a_format("%s", std::string(5000, 'x').c_str()).size(), 5000u);
    EXPECT_EQ(a_format(nullptr), "");
}

TEST(a_string, FormatWide)
{
    const char16_t* wide = u"\u0416\u0436";
    // In a wide format %s takes char16_t text, while %S and %hs take narrow text; the bytes C3 A9
    // are read as UTF-8.
    EXPECT_EQ(a_formatW(u"%s|%S|%hs", wide, "\xC3\xA9", "b"), u"\u0416\u0436|\u00E9|b");
    EXPECT_EQ(a_formatW(u"%d %u %05.1f %x %lld %%", -3, 4u, 2.5, 255u, -9000000000LL), u"-3 4 002.5 ff -9000000000 %");
    // The star takes its width, 3, from the arguments ahead of the value 7.
    EXPECT_EQ(a_formatW(u"[%5s][%-4s][%.1s][%*d]", u"ab", u"cd", u"ef", 3, 7), u"[   ab][cd  ][e][  7]");
    EXPECT_EQ(a_formatW(u"%c%C", u'\u0416', 'z'), u"\u0416z");
    EXPECT_EQ(a_formatW(u"%s", static_cast<const char16_t*>(nullptr)), u"(null)");
    EXPECT_EQ(a_formatW(u"%s", u""), u"");
    // An unknown conversion or a trailing percent sign empties the whole result, including the
    // text before it.
    EXPECT_EQ(a_formatW(u"bad %q", 1), u"");
    EXPECT_EQ(a_formatW(u"cut %"), u"");
    EXPECT_EQ(a_formatW(nullptr), u"");
}

TEST(a_string, ATextFromDataIsAFormatOnlyForTheConversionsGiven)
{
    struct Case {
        const char16_t* text;
        const char* conversions;
        bool accepted;
    };
    // The second column lists the conversions wanted, in order, with %i counting as d. "%%"
    // consumes no argument, so "%%d" holds no conversion and fails against "d". Stars and length
    // modifiers are refused because they change which arguments get read.
    const Case cases[] = {
        {u"%d to find", "d", true},
        {u"%i to find", "d", true},
        {u"%-3d, 100%%", "d", true},
        {u"%05.2d", "d", true},
        {u"%s and %d", "sd", true},
        {u"plain", "", true},
        {u"plain", "d", false},
        {u"%s to find", "d", false},
        {u"%d of %d", "d", false},
        {u"%n", "d", false},
        {u"%ld", "d", false},
        {u"%*d", "d", false},
        {u"%.*d", "d", false},
        {u"%100d", "d", false},
        {u"%.100d", "d", false},
        {u"%d%", "d", false},
        {u"%", "", false},
        {u"%%d", "d", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(a_isFormatFor(c.text, c.conversions), c.accepted) << a_toNarrow(c.text, A_CP_UTF8);
}

TEST(a_string, Split)
{
    struct Case {
        std::string text, delims;
        Strings pieces;
    } cases[] = {
        {",a,,b,", ",", {"a", "b"}},
        {"a, b,,c  d", ", ", {"a", "b", "c", "d"}},
        {"", ",", {}},
        {",,,", ",", {}},
        {"whole", "", {"whole"}},
    };
    for (const auto& c : cases) {
        // The element already in the output shows that splitting appends instead of clearing.
        // Delimiters are a set of single characters, and empty pieces are dropped.
        Strings out{"kept"};
        a_split(c.text, c.delims, out);
        Strings expected{"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(out, expected) << c.text;
    }
    std::vector<std::u16string> wide;
    a_splitW(u"\u0416 x\t\ty", u" \t", wide);
    EXPECT_EQ(wide, (std::vector<std::u16string>{u"\u0416", u"x", u"y"}));
}

TEST(a_string, Utf8ToWideEngineRules)
{
    // A broken sequence ends the conversion and keeps what came before it. For F0 9F 98 80 the
    // three-byte path gives 0x0 << 12 | 0x1F << 6 | 0x18 = 0x7D8, and the stray 80 then stops it.
    struct Case {
        std::string bytes;
        std::u16string wide;
    } cases[] = {
        {"\x41\xC3\xA9\x42", u"A\u00E9B"},
        {"\x41\xC3\x42", u"A"},
        {"\xE2\x82\xAC!", u"\u20AC!"},
        {"ab\xE2\x82", u"ab"},                // cut sequence
        {"\xF0\x9F\x98\x80", u"\u07D8"},       // four-byte lead takes the three-byte path, then stops
        {"\xEF\xBB\xBFx", u"\uFEFFx"},         // the mark is kept
        {std::string("a\0b", 3), u"a\0b"s},    // NUL is an ordinary unit
    };
    for (const auto& c : cases)
        EXPECT_EQ(a_utf8ToWide(c.bytes), c.wide);
    // The length counts bytes, so the two letters after the accented one are not converted.
    EXPECT_EQ(a_utf8ToWide("\xC3\xA9zz", 2), u"\u00E9");
    EXPECT_EQ(a_utf8ToWide(nullptr, 4), u"");
}

TEST(a_string, CodePages)
{
    EXPECT_EQ(a_toWide("\xC3\xA9\xF0\x9F\x98\x80"), u"\u00E9\U0001F600");
    // The literal is split because \xFF would otherwise take the b as another hex digit.
    EXPECT_EQ(a_toWide("a\xFF" "b"), u"a\uFFFDb");
    EXPECT_EQ(a_toWide("a\xFF", A_CP_ACP, A_MB_ERR_INVALID_CHARS), u"");
    EXPECT_EQ(a_toWide("\xC0", A_CP_1251), u"\u0410");
    EXPECT_EQ(a_toWide("x", 437), u"");
    EXPECT_EQ(a_toNarrow(u"\u00E9\U0001F600"), "\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(a_toNarrow(u"a\xD800"), "a\xEF\xBF\xBD");
    EXPECT_EQ(a_toNarrow(u"\u0410\u4E2D", A_CP_1251), "\xC0?");
    EXPECT_EQ(a_toNarrow(u"x", 437), "");
}

TEST(a_string, Windows1251)
{
    EXPECT_EQ(a_cp1251ToWide("\xC0z\xFF\xA8\x98\x88"), u"\u0410z\u044F\u0401\uFFFD\u20AC");
    EXPECT_EQ(a_wideToCp1251(u"\u0410z\u044F\u0401\u20AC"), "\xC0z\xFF\xA8\x88");
    EXPECT_EQ(a_wideToCp1251(u"\u4E2D"), "?");
    // Every byte but the undefined one goes there and back.
    std::string all;
    // An int counter is needed to reach 256; a byte would wrap to 0 and never end the loop.
    for (int b = 0; b < 256; ++b)
        if (b != 0x98)
            all += static_cast<char>(b);
    EXPECT_EQ(a_wideToCp1251(a_cp1251ToWide(all)), all);
}
