/*
 * Tests text conversion between UTF-8 and UTF-16 and the clipboard behind SetText and Read. The
 * conversion tests need no clipboard. The others first choose with UseMemory between the desktop's
 * clipboard and one kept in memory; that choice is shared state, so the memory test switches it
 * back at its end.
 */
#include "platform/window/Clipboard.h"

#include "platform/window/Window.h"

#include <gtest/gtest.h>

namespace cb = plat::clipboard;

TEST(Clipboard, Utf8AndUtf16BothWays)
{
    const std::u16string wide = u"abc \u0401\u044F \u2116 \U0001F600";
    // The last character, U+1F600, is a surrogate pair of two units in UTF-16 but four bytes in
    // UTF-8.
    const std::string narrow = cb::Utf16ToUtf8(wide);
    EXPECT_EQ(narrow, "abc \xD0\x81\xD1\x8F \xE2\x84\x96 \xF0\x9F\x98\x80");
    EXPECT_EQ(cb::Utf8ToUtf16(narrow), wide);
}

TEST(Clipboard, BrokenUtf8BecomesReplacementCharacters)
{
    // A lone continuation byte, a cut sequence, an overlong slash and an encoded surrogate.
    EXPECT_EQ(cb::Utf8ToUtf16("a\x80" "b"), u"a\uFFFDb");
    EXPECT_EQ(cb::Utf8ToUtf16("x\xE2\x84"), u"x\uFFFD\uFFFD");
    EXPECT_EQ(cb::Utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");
    // These three bytes would decode to U+D800, half of a pair; each byte gives one replacement.
    EXPECT_EQ(cb::Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");
    // A lone surrogate half on the way out.
    EXPECT_EQ(cb::Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(Clipboard, DesktopRoundTripWhileAWindowExists)
{
    cb::test::UseMemory(false);
    plat::Window::Params params;
    params.hidden = true;
    auto window = plat::Window::Create(params);
    ASSERT_TRUE(window) << plat::Window::Error();

    ASSERT_TRUE(cb::SetText(u"Hello \u0416\u0443\u043A"));
    cb::Contents got = cb::Read();
    EXPECT_TRUE(got.opened);
    ASSERT_TRUE(got.unicode.has_value());
    EXPECT_EQ(*got.unicode, u"Hello \u0416\u0443\u043A");
    EXPECT_FALSE(got.legacy.has_value());
}

TEST(Clipboard, WithoutVideoNothingIsReadOrWritten)
{
    cb::test::UseMemory(false);
    EXPECT_FALSE(cb::SetText(u"x"));
    cb::Contents got = cb::Read();
    EXPECT_FALSE(got.opened);
    EXPECT_FALSE(got.unicode.has_value());
}

TEST(Clipboard, MemoryClipboardForTests)
{
    cb::test::UseMemory(true);
    EXPECT_TRUE(cb::Read().opened);
    EXPECT_FALSE(cb::Read().unicode.has_value());
    EXPECT_TRUE(cb::SetText(u"one"));
    EXPECT_EQ(cb::Read().unicode.value_or(u""), u"one");

    cb::test::FailNextWrite();
    EXPECT_FALSE(cb::SetText(u"two"));
    // A failed write must leave the earlier text in place.
    EXPECT_EQ(cb::Read().unicode.value_or(u""), u"one");

    cb::test::SetContents(cb::Contents{true, std::nullopt, std::string("\xC0\xE1")});
    EXPECT_EQ(cb::Read().legacy.value_or(""), "\xC0\xE1");
    cb::test::UseMemory(false);
}
