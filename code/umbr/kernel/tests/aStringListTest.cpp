/*
 * Checks a list of text lines with a built-in cursor, filled from memory or from a file. First,
 * Next and IsEnd walk the lines, and GetCurrent reads the one under the cursor. The tests fix how
 * line breaks split the text, how long lines are cut and logged, and what the cursor and count
 * give at their limits.
 */
#include "umbr/kernel/aStringList.h"

#include "umbr/kernel/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {
// Moves the list's own cursor and leaves it at the end, so a caller that wants to read on must
// call First again.
std::vector<std::string> Lines(aStringList& list)
{
    std::vector<std::string> lines;
    for (list.First(); !list.IsEnd(); list.Next())
        lines.push_back(list.GetCurrent());
    return lines;
}
} // namespace

TEST(aStringList, SetTextSplitsAtRunsOfLineBreaks)
{
    struct Case {
        std::string text;
        // A line runs up to the next break, and then the whole run of CR and LF is skipped. A run
        // at the start therefore yields one empty line, while a run at the end adds none.
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\n\r\nb", {"a", "b"}},
        {"\nx", {"", "x"}},
        {"", {}},
        {"a\n", {"a"}},
        {"a\r\r\n\n", {"a"}},
        {"\r\n", {""}},
        {" a \t\rb", {" a \t", "b"}},        // no trimming
        {"ab\0cd\nx"s, {"ab", "x"}},          // NUL ends the line's text
        {"\xEF\xBB\xBFid\n", {"\xEF\xBB\xBFid"}}, // the mark stays
    };
    for (const auto& c : cases) {
        aStringList list;
        // The size is passed along because one case holds a NUL: the splitting goes on behind it
        // and still finds "x".
        list.SetText(c.text.data(), c.text.size());
        EXPECT_EQ(Lines(list), c.lines) << c.text;
        EXPECT_EQ(list.GetCount(), c.lines.size());
    }
}

TEST(aStringList, LongLineIsCutAndLoggedOnce)
{
    testkit::LogFolder folder;
    const testkit::LogCapture& log = folder.log;
    // A line keeps at most 2047 characters. The 3000 are cut and the rest is dropped, not carried
    // into a new line; exactly 2047 fit and log nothing.
    std::string text = std::string(3000, 'x') + "\n" + std::string(2047, 'y') + "\nz";
    aStringList list;
    list.SetText(text.data(), text.size());
    auto lines = Lines(list);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(2047, 'x'));
    EXPECT_EQ(lines[1], std::string(2047, 'y'));
    EXPECT_EQ(lines[2], "z");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"aStringList. Long string in line 1"});
}

TEST(aStringList, LongLineOfAFileNamesTheFileAndTheLine)
{
    testkit::LogFolder folder;
    testkit::LogCapture& log = folder.log;
    const std::string longLine(10000, 'x');
    // Blank lines vanish from the list but count in the file; CR LF, LF and a lone CR each end one line.
    const struct {
        std::string text;
        std::vector<int> lines;
    } cases[] = {{longLine, {1}},
                 {"a\r\n\r\nb\n" + longLine + "\n", {4}},
                 {"a\rb\r\r" + longLine, {4}},
                 {"\n\n\n" + longLine + "\r\n" + longLine, {4, 5}}};
    for (const auto& c : cases) {
        // The cases share one log and each compares all of it, so earlier messages must go first.
        log.Clear();
        const std::string path = folder.dir.Write("list.txt", c.text);
        aStringList list(path);
        std::vector<std::string> expected;
        for (int line : c.lines)
            expected.push_back("aStringList. Long string in '" + path + "' line " + std::to_string(line));
        EXPECT_EQ(log.Lines(), expected);
    }
}

TEST(aStringList, Cursor)
{
    aStringList list;
    EXPECT_TRUE(list.IsEnd());
    // Reading at the end is allowed and gives an empty text, so only IsEnd tells it from an empty
    // line.
    EXPECT_EQ(list.GetCurrent(), "");
    std::string text = "one\ntwo";
    list.SetText(text.data(), text.size());
    EXPECT_TRUE(list.IsFirst());
    EXPECT_EQ(list.GetCurrent(), "one");
    list.Next();
    EXPECT_FALSE(list.IsFirst());
    EXPECT_EQ(list.GetCurrent(), "two");
    list.Next();
    list.Next(); // stays at the end
    EXPECT_TRUE(list.IsEnd());
    EXPECT_EQ(list.GetCurrent(), "");
    list.First();
    EXPECT_EQ(list.GetCurrent(), "one");
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_TRUE(list.IsEnd());
}

TEST(aStringList, CountIsSixteenBits)
{
    std::string text;
    for (int i = 0; i < 70000; ++i)
        text += "l\n";
    aStringList list;
    list.SetText(text.data(), text.size());
    // 70000 - 65536 leaves 4464. A walk over a big list must therefore go by IsEnd, as Lines does,
    // and not by the count.
    EXPECT_EQ(list.GetCount(), 70000 & 0xFFFF);
}

TEST(aStringList, LoadReadsFileOrStaysEmpty)
{
    testkit::TempDir dir;
    aStringList list(dir.Write("l.txt", "a\r\nb\r\n"));
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(list.IsEnd());
    // A missing file raises nothing, but the two lines loaded before are gone.
    list.Load(dir.Path("missing.txt"));
    EXPECT_EQ(list.GetCount(), 0u);
}
