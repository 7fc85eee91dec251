/*
 * Checks how subtitle files are split into entries and how the subtitle clock picks the current
 * one. Each test writes a small file, loads it into an `aSubtitles`, then moves the clock with
 * relative steps (`Update`), absolute times (`SetTime`) or entry by entry (`Next`). The current
 * index equals the number of entries once the clock is past the last one, and `GetText` gives null
 * whenever no entry covers the clock.
 */
#include "umbr/video/aSubtitles.h"

#include "umbr/kernel/aLocaleServer.h"

#include "VideoTestSupport.h"

namespace {

struct aSubtitlesTest : VideoTempDir {
    aSubtitles LoadText(const std::string& text)
    {
        WriteBytes("t.srt", text);
        return aSubtitles(Path("t.srt"));
    }
};

// Four entries: 1.5 to 3 s, 4 to 5.25 s, 5.25 to 6 s and 60.001 to 3600 s. The first follows a
// byte order mark and has CR LF line ends, the third ("$+") starts at the very moment the second
// ends, and the last opens with a line of white space.
const char* Three =
    "\xEF\xBB\xBF$\r\n"
    "00:00:01,500 --> 00:00:03,000\r\n"
    "Hello\r\n"
    "\r\n"
    "$\n"
    "00:00:04,000 --> 00:00:05,250\n"
    "Two \xC3\xA9 lines\n"
    "second\n"
    "$+\n"
    "00:00:05,250 --> 00:00:06,000\n"
    "continued\n"
    "$\n"
    "00:01:00,001 --> 01:00:00,000\n"
    "  \t \n"
    "last\n";

} // namespace

TEST_F(aSubtitlesTest, LoadsEntriesWithByteOrderMarkContinuationAndLines)
{
    aSubtitles s = LoadText(Three);
    const auto& e = s.GetEntries();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].continuation, 0);
    EXPECT_EQ(e[0].startMs, 1500u);
    EXPECT_FLOAT_EQ(e[0].start, 1.5f);
    EXPECT_FLOAT_EQ(e[0].end, 3.0f);
    ASSERT_EQ(e[0].lines.size(), 1u);
    EXPECT_EQ(e[0].lines[0], u"Hello");
    ASSERT_EQ(e[1].lines.size(), 2u);
    EXPECT_EQ(e[1].lines[0], u"Two \u00e9 lines");
    EXPECT_EQ(e[2].continuation, 1);
    EXPECT_EQ(e[3].startMs, 60001u);
    EXPECT_FLOAT_EQ(e[3].end, 3600.f);
    ASSERT_EQ(e[3].lines.size(), 1u); // the blank line is no text
    EXPECT_EQ(s.GetClock(), 0.f);
    EXPECT_EQ(s.GetCurrent(), 0u);
}

TEST_F(aSubtitlesTest, TextShowsInsideTheEntryInclusive)
{
    aSubtitles s = LoadText("$\n00:00:01,500 --> 00:00:03,000\nHello\n");
    struct Case {
        float time;
        // Both limits belong to the entry: 1.5 and 3 show the text, one millisecond outside either
        // does not.
        bool shown;
    } cases[] = {{0.f, false}, {1.499f, false}, {1.5f, true}, {2.f, true}, {3.f, true}, {3.001f, false}};
    for (const Case& c : cases) {
        s.SetTime(c.time);
        const auto* text = s.GetText();
        EXPECT_EQ(text != nullptr, c.shown) << c.time;
        if (text) {
            EXPECT_EQ((*text)[0], u"Hello");
        }
    }
}

TEST_F(aSubtitlesTest, UpdateMovesForwardAndBackward)
{
    aSubtitles s = LoadText(Three);
    s.Update(2.f);
    EXPECT_EQ(s.GetCurrent(), 0u);
    ASSERT_NE(s.GetText(), nullptr);
    s.Update(2.5f); // 4.5 s
    EXPECT_EQ(s.GetCurrent(), 1u);
    ASSERT_NE(s.GetText(), nullptr);
    EXPECT_EQ((*s.GetText())[1], u"second");
    s.Update(1.f); // 5.5 s
    EXPECT_EQ(s.GetCurrent(), 2u);
    s.Update(-1.5f); // 4.0 s: at the start of entry 1, so back to entry 0
    EXPECT_EQ(s.GetCurrent(), 0u);
    EXPECT_FLOAT_EQ(s.GetClock(), 4.f);
    s.Update(0.5f); // 4.5 s
    EXPECT_EQ(s.GetCurrent(), 1u);
    // Going back leaves an entry when its start is reached, as at 4.0 s above; 4.25 s is still
    // after the start.
    s.Update(-0.25f); // 4.25 s stays
    EXPECT_EQ(s.GetCurrent(), 1u);
    // The clock is now 5004.25 s, beyond the end at 3600 s, so the index becomes 4, the number of
    // entries.
    s.Update(5000.f); // past every entry
    EXPECT_EQ(s.GetCurrent(), 4u);
    EXPECT_EQ(s.GetText(), nullptr);
    s.Update(-4000.f); // back inside the last entry
    EXPECT_EQ(s.GetCurrent(), 3u);
    ASSERT_NE(s.GetText(), nullptr);
    // 1004.25 - 1003.75 is 0.5 s, before entry 0 begins at 1.5 s: the entry is current but has no
    // text to show yet.
    s.Update(-1003.75f); // 0.5 s
    EXPECT_EQ(s.GetCurrent(), 0u);
    EXPECT_EQ(s.GetText(), nullptr);
    s.Update(0.f);
    EXPECT_FLOAT_EQ(s.GetClock(), 0.5f);
}

TEST_F(aSubtitlesTest, SetTimeFindsActiveOrNextEntry)
{
    aSubtitles s = LoadText(Three);
    struct Case {
        float time;
        // A time in a gap gives the entry to come: 3.5 s gives 1. At 5.25 s entries 1 and 2 both
        // apply, and the earlier one wins.
        uint32_t current;
    } cases[] = {{0.f, 0}, {3.5f, 1}, {5.25f, 1}, {5.5f, 2}, {7.f, 3}, {4000.f, 4}};
    for (const Case& c : cases) {
        s.SetTime(c.time);
        EXPECT_EQ(s.GetCurrent(), c.current) << c.time;
    }
}

TEST_F(aSubtitlesTest, NextSkipsContinuations)
{
    aSubtitles s = LoadText(Three);
    EXPECT_TRUE(s.HasNext());
    EXPECT_EQ(s.Next(), 4000u);
    EXPECT_EQ(s.GetCurrent(), 1u);
    EXPECT_TRUE(s.HasNext());
    EXPECT_EQ(s.Next(), 60001u); // entry 2 continues entry 1
    EXPECT_EQ(s.GetCurrent(), 3u);
    EXPECT_FALSE(s.HasNext());
    // With nothing left to skip to, the result is 0 and the current entry does not move.
    EXPECT_EQ(s.Next(), 0u);
    EXPECT_EQ(s.GetCurrent(), 3u);
}

TEST_F(aSubtitlesTest, HashLinesAreLocalisedOnlyWithALocaleServer)
{
    const std::string text = "$\n00:00:00,000 --> 00:00:01,000\n#intro_line1\n";
    // Has to run before `locale` exists: the reader is not handed a locale server, it finds the
    // live one by itself.
    EXPECT_EQ(LoadText(text).GetEntries()[0].lines[0], u"#intro_line1");
    WriteBytes("texts.txt", "intro_line1 = \"Welcome\"\n");
    aLocaleServer locale;
    locale.LoadFile(Path("texts.txt"), "");
    EXPECT_EQ(LoadText(text).GetEntries()[0].lines[0], u"Welcome");
}

TEST_F(aSubtitlesTest, OddLinesAndBrokenFilesGiveNoCrash)
{
    // Lines before the first marker belong to the first entry; a counter line
    // and a short timing line are text; broken UTF-8 keeps what decoded.
    aSubtitles s = LoadText("early\n$\n7\n00:00:01 --> 00:00:02,000\nA\xC3\n$");
    // The closing "$" has no line end after it and still opens a second, empty entry.
    ASSERT_EQ(s.GetEntries().size(), 2u);
    const auto& lines = s.GetEntries()[0].lines;
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], u"early");
    EXPECT_EQ(lines[1], u"7");
    EXPECT_EQ(lines[2], u"00:00:01 --> 00:00:02,000");
    EXPECT_EQ(lines[3], u"A");
    EXPECT_TRUE(s.GetEntries()[1].lines.empty());

    aSubtitles none = LoadText("no markers at all\n99:99:99,999 --> 1:2:3,4\n");
    EXPECT_TRUE(none.GetEntries().empty());
    EXPECT_EQ(none.GetText(), nullptr);
    EXPECT_FALSE(none.HasNext());
    // Steps in both directions must cope with an empty list.
    none.Update(-1.f);
    none.Update(1.f);

    // The length 7 is given because the text holds a zero byte, which would end a plain C string
    // after the "$".
    WriteBytes("bin.srt", std::string("$\0\xff\xfe\n\x01\x02", 7) + std::string(5000, 'x'));
    aSubtitles bin(Path("bin.srt"));
    ASSERT_EQ(bin.GetEntries().size(), 1u);
    EXPECT_EQ(bin.GetEntries()[0].lines.back().size(), 2047u);

    aSubtitles missing(Path("missing.srt"));
    EXPECT_TRUE(missing.GetEntries().empty());
    EXPECT_TRUE(log.HasFragment("Error open file"));
}
