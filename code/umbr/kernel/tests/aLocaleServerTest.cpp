/*
 * Loads small text tables from a temporary folder into an aLocaleServer and checks the strings it
 * finds and the exact lines it logs. A table is loaded into a section, and its texts are kept
 * under section and id, with the empty section as the global one. FindString stays silent on an
 * unknown id while GetString logs it, so lookups go through FindString except where the log line
 * is the point.
 */
#include "umbr/kernel/aLocaleServer.h"

#include "umbr/kernel/aFileServer.h"

#include "umbr/kernel/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testkit::LogCapture;
using testkit::TempDir;
using Texts = std::vector<std::string>;

namespace {
// The marker keeps an unknown id apart from an id whose text is empty.
std::u16string Text(const aLocaleServer& server, const std::string& id, const std::string& section = "")
{
    const std::u16string* text = server.FindString(id, section);
    return text ? *text : u"<none>";
}
} // namespace

// A text runs from the first quote of the line to the last, so the inner quotes of Q and even its
// tail stay in. In a table a backslash with n is a line break, and a second backslash in front
// does not escape it: NL ends in a backslash and a break. The empty log shows that blank and
// comment lines are no errors.
TEST(aLocaleServer, TableLines)
{
    TempDir dir;
    LogCapture log{dir.Path("test.log")};
    dir.Write("long.txt", "\xEF\xBB\xBF" "Line one\r\nLine \"two\"\\n\r\n");
    dir.Write("sub/abs.txt", "absolute");
    std::string path = dir.Write("Main.txt", "\xEF\xBB\xBF" "TITLE = \"Hello\"\r\n"
                                             "Q = \"say \"hi\" now\" ; tail\"\n"
                                             "NL=\"a\\nb\\\\n\"\n"
                                             "TAB\t\"x\"\n"
                                             " \t \n"
                                             "   ; comment \"c\"\n"
                                             "RU = \"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\"\n"
                                             "TWICE = \"first\"\n"
                                             "TWICE = \"second\"\n"
                                             "LONG = file,\"long.txt\"\n"
                                             "ABS = file, \"" + dir.Path("sub/abs.txt") + "\"\n"
                                             "NOFILE = \"file,x\"\n");
    aLocaleServer server;
    server.LoadFile(path, "");
    struct Case {
        const char* id;
        std::u16string text;
    } cases[] = {
        {"TITLE", u"Hello"},
        {"Q", u"say \"hi\" now\" ; tail"},
        {"NL", u"a\nb\\\n"},
        {"TAB", u"x"},
        {"RU", u"\u041F\u0440\u0438\u0432\u0435\u0442"},
        {"TWICE", u"second"},
        {"LONG", u"Line one\nLine \"two\"\\n\n"}, // a text file keeps "\n" as typed
        {"ABS", u"absolute"},
        {"NOFILE", u"file,x"},                    // "file," inside the quotes is text
        {";", u"<none>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(server, c.id), c.text) << c.id;
    EXPECT_EQ(log.Lines(), Texts{});
}

// The three bad lines are an unquoted text, an id without a text and a text without its closing
// quote. Each is logged and skipped, and B after them still loads.
TEST(aLocaleServer, BadLinesAreLoggedWithTheirNumber)
{
    TempDir dir;
    LogCapture log{dir.Path("test.log")};
    // Blank lines vanish before counting: BAD is line 2.
    std::string path = dir.Write("bad.txt", "A = \"1\"\n\n\nBAD = text\nONLYID\nONE = \"x\nB = \"2\"\n");
    aLocaleServer server;
    server.LoadFile(path, "");
    EXPECT_EQ(Text(server, "A"), u"1");
    EXPECT_EQ(Text(server, "B"), u"2");
    EXPECT_EQ(Text(server, "BAD"), u"<none>");
    EXPECT_EQ(log.Lines(), (Texts{"aLocaleServer. Error in file " + path + ", line 2",
                                  "aLocaleServer. Error in file " + path + ", line 3",
                                  "aLocaleServer. Error in file " + path + ", line 4"}));
}

TEST(aLocaleServer, SectionsAndTheGlobalFallback)
{
    TempDir dir;
    LogCapture log{dir.Path("test.log")};
    std::string global = dir.Write("Main.txt", "TITLE = \"Global\"\nOK = \"ok\"\n");
    std::string room = dir.Write("room.txt", "TITLE = \"Lab\"\n");
    aLocaleServer server;
    server.LoadFile(global, "");
    server.LoadFile(room, "Lab");
    EXPECT_EQ(Text(server, "TITLE", "Lab"), u"Lab");
    EXPECT_EQ(Text(server, "Lab:TITLE"), u"Lab"); // the key is section:id
    EXPECT_EQ(Text(server, "TITLE"), u"Global");
    // A room looks in its own section first, then in the global one.
    EXPECT_EQ(server.FindString("OK", "Lab"), nullptr);
    EXPECT_EQ(Text(server, "OK"), u"ok");
    // The lookup does not fall back to the global section by itself: it returns an empty text and
    // logs the key.
    EXPECT_EQ(server.GetString("OK", "Lab"), u"");
    EXPECT_EQ(server.GetString("OK", ""), u"ok");
    EXPECT_EQ(log.Lines(), Texts{"aLocaleServer. String [Lab:OK] not found"});
}

// The file changes on disk between the loads, which shows whether it is read again: not for the
// same section, but for another one.
TEST(aLocaleServer, SamePathAndSectionIsParsedOnce)
{
    TempDir dir;
    std::string path = dir.Write("t.txt", "ID = \"one\"\n");
    aLocaleServer server;
    server.LoadFile(path, "S");
    dir.Write("t.txt", "ID = \"two\"\n");
    server.LoadFile(path, "S");
    EXPECT_EQ(Text(server, "ID", "S"), u"one");
    server.LoadFile(path, "T");
    EXPECT_EQ(Text(server, "ID", "T"), u"two");
}

TEST(aLocaleServer, UnloadRemovesTheFilesIds)
{
    TempDir dir;
    LogCapture log{dir.Path("test.log")};
    std::string a = dir.Write("a.txt", "\xEF\xBB\xBFX = \"a\"\nY = \"a\"\nBROKEN\n");
    std::string b = dir.Write("b.txt", "Y = \"b\"\nZ = \"b\"\n");
    aLocaleServer server;
    EXPECT_FALSE(server.UnloadFile(a, "S"));
    server.LoadFile(a, "S");
    server.LoadFile(b, "S");
    server.LoadFile(a, "");
    // BROKEN in a.txt logged an error in each of its two loads. Those lines are dropped so that
    // only the lookup below counts.
    log.Clear();
    EXPECT_TRUE(server.UnloadFile(a, "S"));
    EXPECT_FALSE(server.UnloadFile(a, "S"));
    EXPECT_EQ(server.FindString("X", "S"), nullptr);
    EXPECT_EQ(server.FindString("Y", "S"), nullptr); // redefined by b, removed as well
    EXPECT_EQ(Text(server, "Z", "S"), u"b");
    EXPECT_EQ(Text(server, "X"), u"a");             // the other section stays
    EXPECT_EQ(server.GetString("X", "S"), u"");
    EXPECT_EQ(log.Lines(), Texts{"aLocaleServer. String [S:X] not found"});
    server.LoadFile(a, "S"); // loadable again after unloading
    EXPECT_EQ(Text(server, "X", "S"), u"a");
}

// A missing table is passed over, but an id that names a missing text file still exists, with an
// empty text.
TEST(aLocaleServer, MissingFilesGiveNoTexts)
{
    TempDir dir;
    std::string path = dir.Write("m.txt", "GONE = file,\"nothere.txt\"\n");
    aLocaleServer server;
    server.LoadFile(dir.Path("none.txt"), "");
    server.LoadFile(path, "");
    EXPECT_EQ(Text(server, "GONE"), u"");
}

// The pointer follows the life of the server. The first check also needs the earlier tests to have
// destroyed theirs.
TEST(aLocaleServer, InstancePointer)
{
    EXPECT_EQ(aLocaleServer::GetInstance(), nullptr);
    {
        auto server = std::make_unique<aLocaleServer>();
        EXPECT_EQ(aLocaleServer::GetInstance(), server.get());
    }
    EXPECT_EQ(aLocaleServer::GetInstance(), nullptr);
}

// The file server has to exist before LoadFile, since it resolves the "language" name. The text
// file is looked for beside the table and found although its case differs. Unloading takes the
// same virtual name as loading.
TEST(aLocaleServer, VirtualNames)
{
    TempDir dir;
    aFileServer files("LocaleTest");
    files.setAssign("language", dir.Path("English/"));
    dir.Write("English/Text/intro.txt", "Once\r\nupon");
    dir.Write("English/Text/Main.txt", "app_name = \"Vorn\"\nINTRO = file,\"Intro.TXT\"\n");
    aLocaleServer server;
    server.LoadFile("language:Text/Main.txt", "");
    EXPECT_EQ(Text(server, "app_name"), u"Vorn");
    EXPECT_EQ(Text(server, "INTRO"), u"Once\nupon");
    EXPECT_TRUE(server.UnloadFile("language:Text/Main.txt", ""));
    EXPECT_EQ(server.FindString("app_name", ""), nullptr);
}
