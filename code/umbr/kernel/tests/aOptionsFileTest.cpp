/*
 * Writes small ini files into a temporary folder, reads them with aOptionsFile and checks
 * sections, keys and log lines. The object holds an ordered list of sections, each with an ordered
 * list of keys, and duplicates of both stay. Two cursors walk these lists; after loading, the
 * first stands on the first section, and getters without a section name read from there. Calls
 * with a section name do not depend on the cursors. Whole contents are compared through Dump(),
 * which moves both cursors.
 */
#include "umbr/kernel/aOptionsFile.h"

#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/a_options.h"

#include "umbr/kernel/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <thread>
#include <vector>

using testkit::LogCapture;
using testkit::TempDir;
using Texts = std::vector<std::string>;

namespace {
// "[name]key=value|key=value[name]..." through the cursors.
std::string Dump(aOptionsFile& file)
{
    // The section cursor ends past the last section, so a caller that wants to go on with a
    // current section has to select one again.
    std::string out;
    for (file.FirstSection(); !file.IsSectionsEnd(); file.NextSection()) {
        out += "[" + file.GetSectionName() + "]";
        bool first = true;
        for (file.FirstKey(); !file.IsKeysEnd(); file.NextKey()) {
            out += (first ? "" : "|") + file.GetKeyName() + "=" + file.GetKeyValue();
            first = false;
        }
    }
    return out;
}
} // namespace

// A semicolon ends the value, but blanks before it stay. Leading spaces are skipped and a leading
// tab is not, so the tab line is a key. Text after the closing bracket is ignored and a missing
// bracket is accepted. A run of blanks and equals signs is one separator, so "a = = b" gives a=b.
// The #define line is an ordinary key, while an #include without a file name adds nothing.
TEST(aOptionsFile, LineSyntax)
{
    struct Case {
        const char* text;
        const char* dump;
    } cases[] = {
        {"[S]\nkey=value;note\nk2 = value ; note\n", "[S]key=value|k2=value "},
        {"[S]\n   ; note\n\t;x\n", "[S]\t;x="},
        {"[Graphics] trailing\n[ Graphics ]\n[Open\n", "[Graphics][ Graphics ][Open]"},
        {"[S]\nSound\n= 5\n", "[S]Sound=|=5"},
        {"[S]\na = = b\na=b\na b\n", "[S]a=b|a=b|a=b"},
        {"[S]\n#define x\n#includex\n#include\n", "[S]#define=x"},
        {"[S]\nA=1\nA=2\n[S]\nA=3\n", "[S]A=1|A=2[S]A=3"},
        {"[S]\r\nk=v\r\n\r\n[T]\r\n", "[S]k=v[T]"},
        {"[]\n=\n", "[]="},
        {"", ""},
    };
    TempDir dir;
    for (const auto& c : cases) {
        aOptionsFile file(dir.Write("case.ini", c.text));
        EXPECT_EQ(Dump(file), c.dump) << c.text;
    }
}

// Names and values keep 1023 characters. The line of 3000 is cut twice, to 2047 when it is read
// and then to 1023 as a key. A cut name only loses its own tail, so the long key still has the
// value x.
TEST(aOptionsFile, NamesAndValuesAreCutAtTheirBuffer)
{
    TempDir dir;
    std::string longName(1500, 'n'), longValue(1500, 'v');
    aOptionsFile file(dir.Write("long.ini", "[" + longName + "]\n" + longName + "=x\nk=" + longValue + "\n" +
                                                std::string(3000, 'w') + "\n"));
    EXPECT_EQ(file.GetSectionName(), longName.substr(0, 1023));
    ASSERT_TRUE(file.FirstKey());
    EXPECT_EQ(file.GetKeyName(), longName.substr(0, 1023));
    EXPECT_EQ(file.GetKeyValue(), "x");
    EXPECT_EQ(file.GetValue("k"), longValue.substr(0, 1023));
    // a line is read up to its 2047th character first
    EXPECT_TRUE(file.HasKey(std::string(1023, 'w')));
}

// Each dropped key gives its own log line, and reading goes on, so [S] still loads.
TEST(aOptionsFile, KeysOutsideSectionsAreLoggedAndDropped)
{
    TempDir dir;
    LogCapture log{dir.Path("test.log")};
    std::string path = dir.Write("bad.ini", "k=1\nj=2\n[S]\nk=3\n");
    aOptionsFile file(path);
    EXPECT_EQ(Dump(file), "[S]k=3");
    EXPECT_EQ(log.Lines(), (Texts{"aOptionsFile. Incorrect file: " + path, "aOptionsFile. Incorrect file: " + path}));
}

// The default is used only when the key is missing: a word read as a number gives 0, and an empty
// value stays empty. Digits count up to the first character that does not fit, so 42abc is 42.
// Numbers beyond 32 bits are clamped to the nearest limit.
TEST(aOptionsFile, TypedGetters)
{
    TempDir dir;
    LogCapture log{dir.Path("test.log")};
    aOptionsFile file(dir.Write("g.ini", "[S]\n"
                                         "i=42abc\nneg=-7\nbig=99999999999\nsmall=-99999999999\n"
                                         "f=1.5x\nb=0\nb2=3\nbyte=300\nhex=ff\nhex2=0x1F\n"
                                         "pair=3 -4\npair2=0x10 010\npair3=5\npairbig=99999999999 1\n"
                                         "pt=1.5 2.5\npt1=7\nword=abc\nempty=\n"));
    EXPECT_EQ(file.GetInt("i"), 42);
    EXPECT_EQ(file.GetInt("word"), 0);
    EXPECT_EQ(file.GetIntDef("neg", 1), -7);
    EXPECT_EQ(file.GetIntDef("big", 1), INT32_MAX);
    EXPECT_EQ(file.GetIntDef("small", 1), INT32_MIN);
    EXPECT_EQ(file.GetIntDef("none", 9), 9);
    EXPECT_FLOAT_EQ(file.GetFloatDef("f", 0.f), 1.5f);
    EXPECT_FLOAT_EQ(file.GetFloatDef("none", 2.5f), 2.5f);
    EXPECT_FALSE(file.GetBoolDef("b", true));
    EXPECT_TRUE(file.GetBoolDef("b2", false));
    EXPECT_TRUE(file.GetBoolDef("none", true));
    // Only the low byte is kept: 300 - 256 = 44.
    EXPECT_EQ(file.GetByteDef("byte", 1), 44);
    EXPECT_EQ(file.GetByteDef("none", 7), 7);
    EXPECT_EQ(file.GetHexDef("hex", 0), 0xFFu);
    EXPECT_EQ(file.GetHexDef("hex2", 0), 0x1Fu);
    EXPECT_EQ(file.GetHexDef("none", 5), 5u);

    using Pair = std::pair<int32_t, int32_t>;
    EXPECT_EQ(file.GetIntPairDef("pair", {1, 1}), Pair(3, -4));
    // In a pair the prefix picks the base: 0x10 is 16 and 010 is octal 8.
    EXPECT_EQ(file.GetIntPairDef("pair2", {1, 1}), Pair(16, 8));
    EXPECT_EQ(file.GetIntPairDef("pair3", {1, 1}), Pair(5, 0));
    EXPECT_EQ(file.GetIntPairDef("pairbig", {1, 1}), Pair(INT32_MAX, 1));
    EXPECT_EQ(file.GetIntPairDef("word", {1, 1}), Pair(0, 0));
    EXPECT_EQ(file.GetIntPairDef("none", {1, 2}), Pair(1, 2));
    EXPECT_EQ(file.GetPoint("pt", {}), aVec2(1.5f, 2.5f));
    EXPECT_EQ(file.GetPoint("pt1", {}), aVec2(7.f, 0.f));
    EXPECT_EQ(file.GetPoint("none", {3, 4}), aVec2(3.f, 4.f));
    EXPECT_EQ(file.GetValueDef("empty", "d"), "");
    EXPECT_EQ(file.GetValueDef("none", "d"), "d");
    EXPECT_EQ(file.GetValueDef("none", std::string("s")), "s");
    EXPECT_EQ(log.Lines(), Texts{}); // "Def" getters never log
}

TEST(aOptionsFile, MissingKeysAndSectionsLogExactTexts)
{
    TempDir dir;
    LogCapture log{dir.Path("test.log")};
    aOptionsFile file(dir.Write("m.ini", "[S]\nk=1\n[S]\nx=2.5\n[T]\n"));
    EXPECT_EQ(file.GetValue("nokey"), "");
    EXPECT_EQ(file.GetInt("nokey"), 0);
    EXPECT_EQ(file.GetSectionValue("Nope", "k"), "");
    EXPECT_EQ(file.GetSectionValue("S", "k"), "1");
    // x is only in the second "S": found by the test, not by the read.
    EXPECT_TRUE(file.HasSectionKey("S", "x"));
    EXPECT_EQ(file.GetSectionValue("S", "x"), "");
    // The default 9 is not used, because the key test finds x in the second [S]. The read looks
    // only in the first, gets an empty text, logs it, and the result is 0.
    EXPECT_FLOAT_EQ(file.GetSectionFloatDef("S", "x", 9.f), 0.f);
    EXPECT_TRUE(file.GetSectionBoolDef("S", "k", false));
    EXPECT_TRUE(file.GetSectionBoolDef("S", "none", true));
    // Three steps lead over the second [S] and [T] to the end. There is no current section there,
    // so the read and the write below only log.
    file.NextSection();
    file.NextSection();
    file.NextSection();
    ASSERT_TRUE(file.IsSectionsEnd());
    EXPECT_EQ(file.GetValue("k"), "");
    file.SetValue("k", "v");
    file.SetSectionValue("Nope", "k", "v");
    EXPECT_EQ(log.Lines(), (Texts{
                               "aOptionsFile. Cannot find key \"nokey\" in current section!",
                               "aOptionsFile. Cannot find key \"nokey\" in current section!",
                               "aOptionsFile. Cannot find section: [Nope]",
                               "aOptionsFile. Cannot find key: [S].x",
                               "aOptionsFile. Cannot find key: [S].x",
                               "aOptionsFile. Error get key \"k\" from unspecified current section!",
                               "aOptionsFile. Error set key \"k\" to unspecified current section!",
                               "aOptionsFile. Cannot find section for set: Nope",
                           }));
}

// A nan or infinite number gives the default and is logged, while a missing key gives it silently.
// A point is judged by coordinate: "3 nan" becomes 3, 0 and not the default 5, 5. 1e30 is large
// but finite and passes.
TEST(aOptionsFile, ValuesThatMustBeFiniteAreToldWithTheirFileAndKey)
{
    TempDir dir;
    LogCapture log{dir.Path("test.log")};
    const std::string path = dir.Write("f.ini", "[S]\nfine=1.5\nnan=nan\ninf=-inf\npoint=3 nan\nflat=1e30 2\n");
    aOptionsFile file(path);
    const struct {
        const char* key;
        float value; // def 7
    } floats[] = {{"fine", 1.5f}, {"nan", 7.f}, {"inf", 7.f}, {"missing", 7.f}};
    for (const auto& f : floats)
        EXPECT_EQ(a_finiteFloatDef(file, path, f.key, 7.f), f.value) << f.key;
    EXPECT_EQ(a_finitePoint(file, path, "point", aVec2(5.f, 5.f)), aVec2(3.f, 0.f));
    EXPECT_EQ(a_finitePoint(file, path, "flat", aVec2(5.f, 5.f)), aVec2(1e30f, 2.f));
    EXPECT_EQ(a_finitePoint(file, path, "missing", aVec2(5.f, 5.f)), aVec2(5.f, 5.f));
    a_logBadValue(file, path, "missing", "told all the same");
    const std::string in = "aOptionsFile. Bad value in '" + path + "', [S] ";
    EXPECT_EQ(log.Lines(), (Texts{in + "nan = \"nan\": not a finite number, 7 used",
                                  in + "inf = \"-inf\": not a finite number, 7 used",
                                  in + "point = \"3 nan\": a coordinate that is not a finite number counts as 0",
                                  in + "missing = \"\": told all the same"}));
}

// A failed SelectSection leaves the current section where it was.
TEST(aOptionsFile, NamesAreCaseSensitive)
{
    TempDir dir;
    aOptionsFile file(dir.Write("c.ini", "[Sound]\nMusic=1\n"));
    EXPECT_FALSE(file.SelectSection("sound"));
    EXPECT_EQ(file.GetSectionName(), "Sound");
    EXPECT_FALSE(file.HasKey("music"));
    EXPECT_FALSE(file.HasSectionKey("SOUND", "Music"));
    EXPECT_TRUE(file.HasSectionKey("Sound", "Music"));
}

// The return values do not tell whether there is a key: FirstKey is true in a section without
// keys, and NextKey is true when it steps off the last one. Loops have to ask IsKeysEnd, as Dump()
// does.
TEST(aOptionsFile, Cursors)
{
    TempDir dir;
    aOptionsFile file(dir.Write("k.ini", "[A]\n[B]\nk=1\n[B]\nk=2\n"));
    EXPECT_EQ(file.GetSectionName(), "A");
    EXPECT_TRUE(file.FirstKey()); // a section without keys
    EXPECT_TRUE(file.IsKeysEnd());
    EXPECT_FALSE(file.NextKey());
    EXPECT_TRUE(file.SelectSection("B"));
    EXPECT_TRUE(file.IsKeysEnd()); // the cursor walked another section
    EXPECT_TRUE(file.FirstKey());
    EXPECT_EQ(file.GetKeyValue(), "1");
    EXPECT_TRUE(file.NextKey());
    EXPECT_TRUE(file.IsKeysEnd());
    EXPECT_EQ(file.GetKeyName(), "");
    EXPECT_EQ(file.GetInt("k"), 1); // the first section of the name
    file.AddSection("C");
    EXPECT_EQ(file.GetSectionName(), "B");
    // Three steps lead over the second [B] and the new [C] to the end; the fourth stays there.
    file.NextSection();
    file.NextSection();
    file.NextSection();
    file.NextSection();
    EXPECT_TRUE(file.IsSectionsEnd());
    EXPECT_EQ(file.GetSectionName(), "");
    EXPECT_FALSE(file.FirstKey());
    file.AddSection("D"); // the end stays the end
    EXPECT_TRUE(file.IsSectionsEnd());
    EXPECT_FALSE(file.SelectSection("none"));
    EXPECT_TRUE(file.IsSectionsEnd());
    file.Clear();
    file.FirstSection();
    EXPECT_TRUE(file.IsSectionsEnd());
}

// SetValue changes the first key of the name or appends a new one, so k=2 stays. SetSectionValue
// does the same in both sections named S, so the empty second one gains k=y. Reading the file
// again shows that the disk was not touched, and Load replaces the old content.
TEST(aOptionsFile, SettersChangeMemoryOnly)
{
    TempDir dir;
    std::string path = dir.Write("s.ini", "[S]\nk=1\nk=2\n[S]\n[T]\n");
    aOptionsFile file(path);
    file.SetValue("k", "x");
    file.SetInt("n", -5);
    EXPECT_EQ(Dump(file), "[S]k=x|k=2|n=-5[S][T]");
    file.SetSectionValue("S", "k", "y");
    EXPECT_EQ(Dump(file), "[S]k=y|k=2|n=-5[S]k=y[T]");
    aOptionsFile again(path);
    EXPECT_EQ(Dump(again), "[S]k=1|k=2[S][T]");
    again.Load(dir.Write("s2.ini", "[U]\n"));
    EXPECT_EQ(Dump(again), "[U]");
}

// Commas and blanks separate, and a run of them counts once. Entries are added behind what the
// list already holds, a word in a number list counts as 0, and a missing key leaves the list alone
// and logs.
TEST(aOptionsFile, Lists)
{
    TempDir dir;
    LogCapture log{dir.Path("test.log")};
    aOptionsFile file(dir.Write("l.ini", "[S]\nnames=a, b,,c  d\nints=1,x,3\n[S]\nlate=1\n"));
    std::vector<std::string> names{"kept"};
    file.GetList(names, "names");
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "a", "b", "c", "d"}));
    std::vector<int32_t> ints{9};
    file.GetIntList(ints, "ints");
    EXPECT_EQ(ints, (std::vector<int32_t>{9, 1, 0, 3}));
    std::vector<std::string> section;
    file.GetSectionList(section, "S", "names");
    EXPECT_EQ(section.size(), 4u);
    std::vector<int32_t> sectionInts;
    file.GetSectionIntList(sectionInts, "S", "ints");
    EXPECT_EQ(sectionInts, (std::vector<int32_t>{1, 0, 3}));
    file.GetIntList(sectionInts, "none");
    EXPECT_EQ(sectionInts.size(), 3u);
    std::vector<std::string> cut;
    // 1020 letters and a blank make 1021 characters, which leaves two of the 1023 for the last
    // entry.
    aOptionsFile::SplitToList(cut, std::string(1020, 'a') + " bcdefg");
    EXPECT_EQ(cut.back(), "bc"); // the splitter reads 1023 characters
    EXPECT_EQ(log.Lines(), Texts{"aOptionsFile. Cannot find key \"none\" in current section!"});
}

// In the first case z=3 joins [A], since b.ini has opened no section yet; then [B] opens and y=2
// lands there. In the last case k=0 is dropped, but [Sec] from open.ini gives k=1 a section to go
// to.
TEST(aOptionsFile, IncludesJoinTheSectionList)
{
    TempDir dir;
    LogCapture log{dir.Path("test.log")};
    dir.Write("b.ini", "z=3\n[B]\nw=4\n");
    dir.Write("plain.ini", "p=5\n");
    dir.Write("sub/abs.ini", "[Abs]\n");
    dir.Write("open.ini", "[Sec]\n");
    struct Case {
        std::string text, dump;
    } cases[] = {
        // keys of a file without sections go to the including file's last section;
        // keys after the include go to the nested file's last section
        {"[A]\nx=1\n#include \"b.ini\"\ny=2\n", "[A]x=1|z=3[B]w=4|y=2"},
        {"[A]\n  #include \"plain.ini\" ; c\n", "[A]p=5"},
        {"[A]\n#include\"b.ini\"\n", "[A]"},                  // no character before the quote
        {"[A]\n#include \"missing.ini\"\n", "[A]"},
        {"[A]\n#include \"" + dir.Path("sub/abs.ini") + "\"\n", "[A][Abs]"},
        {"[A]\n#include \"b.ini\"\n#include \"b.ini\"\n", "[A]z=3[B]w=4|z=3[B]w=4"}, // twice is no loop
        // the inside-a-section flag comes back from the nested file
        {"k=0\n#include \"open.ini\"\nk=1\n", "[Sec]k=1"},
    };
    for (const auto& c : cases) {
        aOptionsFile file(dir.Write("top.ini", c.text));
        EXPECT_EQ(Dump(file), c.dump) << c.text;
    }
}

// A file that is still being read is not entered again, and the file that names it goes on: y=2
// and a=1 after the directives are kept.
TEST(aOptionsFile, IncludeLoopsAreSkipped)
{
    TempDir dir;
    LogCapture log{dir.Path("test.log")};
    std::string self = dir.Write("self.ini", "[A]\nx=1\n#include \"self.ini\"\ny=2\n");
    aOptionsFile file(self);
    EXPECT_EQ(Dump(file), "[A]x=1|y=2");

    std::string a = dir.Write("a.ini", "[A]\n#include \"b.ini\"\na=1\n");
    std::string b = dir.Write("b.ini", "b=1\n#include \"A.INI\"\n"); // same file, other case
    file.Load(a);
    EXPECT_EQ(Dump(file), "[A]b=1|a=1");
    EXPECT_EQ(log.Lines(), (Texts{"aOptionsFile. Recursive include skipped: " + self,
                                  "aOptionsFile. Recursive include skipped: " + dir.Path("A.INI")}));
}

// Each file adds one k and includes the next; only f0 opens a section. f0 is depth 0, so
// MaxIncludeDepth + 1 keys arrive and the file after them is the one logged. The chain of 30 has
// to be longer than that for the limit to show.
TEST(aOptionsFile, IncludeDepthIsLimited)
{
    TempDir dir;
    LogCapture log{dir.Path("test.log")};
    const int files = 30;
    for (int i = 0; i < files; ++i)
        dir.Write("f" + std::to_string(i) + ".ini",
                  (i == 0 ? "[S]\n" : "") + ("k=" + std::to_string(i) + "\n#include \"f" + std::to_string(i + 1) +
                                             ".ini\"\n"));
    aOptionsFile file(dir.Path("f0.ini"));
    std::vector<std::string> keys;
    for (file.FirstKey(); !file.IsKeysEnd(); file.NextKey())
        keys.push_back(file.GetKeyValue());
    EXPECT_EQ(keys.size(), aOptionsFile::MaxIncludeDepth + 1);
    EXPECT_EQ(log.Lines(), Texts{"aOptionsFile. Include nesting too deep, skipped: " +
                                 dir.Path("f" + std::to_string(aOptionsFile::MaxIncludeDepth + 1) + ".ini")});
}

TEST(aOptionsFile, ParsesOnSeveralThreadsAtOnce)
{
    // Parse state is per call: files read at the same time keep their own sections.
    TempDir dir;
    dir.Write("inc.ini", "[Inc]\nv=1\n");
    std::vector<std::string> paths;
    for (int t = 0; t < 4; ++t)
        paths.push_back(dir.Write("t" + std::to_string(t) + ".ini",
                                  "[T" + std::to_string(t) + "]\nk=" + std::to_string(t) + "\n#include \"inc.ini\"\n"));
    std::vector<int> bad(4, 0);
    std::vector<std::thread> threads;
    // Each thread writes only its own slot of bad, so no lock is needed. t is captured by value,
    // since the loop goes on changing it.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int n = 0; n < 200; ++n) {
                aOptionsFile file(paths[t]);
                if (Dump(file) != "[T" + std::to_string(t) + "]k=" + std::to_string(t) + "[Inc]v=1")
                    ++bad[t];
            }
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(bad, std::vector<int>(4, 0));
}

// Backslashes and another case still find Sub/b.ini, and near.ini is looked up beside b.ini, not
// beside top.ini. The include of TOP.ini is recognised as the file being read because the resolved
// path counts, not the spelling, and that path is also what the log shows.
TEST(aOptionsFile, VirtualNamesAndWindowsPaths)
{
    TempDir dir;
    LogCapture log{dir.Path("test.log")};
    aFileServer server("OptionsTest");
    server.setAssign("gamedata", dir.Path());
    dir.Write("Sub/b.ini", "b=1\n#include \"near.ini\"\n");
    dir.Write("Sub/near.ini", "near=1\n");
    dir.Write("top.ini", "[A]\n#include \"gamedata:sub\\B.INI\"\n#include \"gamedata:TOP.ini\"\nt=1\n");
    aOptionsFile file("gamedata:top.ini");
    EXPECT_EQ(Dump(file), "[A]b=1|near=1|t=1");
    EXPECT_EQ(log.Lines(), Texts{"aOptionsFile. Recursive include skipped: " + dir.Path("top.ini")});
}
