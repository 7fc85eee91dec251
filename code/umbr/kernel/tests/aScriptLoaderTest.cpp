/*
 * Runs small scripts through aScriptLoader and compares the sequence of its virtual calls, written
 * as one string, with the expected text. Recorder turns each hook call into a short token, so
 * order, parents, handles and substituted macros are checked at once. Problems found in a script
 * leave no token; they are read back through LogCapture, whose lines must match exactly. Scripts
 * are written to a TempDir first, since Load takes a path or a virtual name.
 */
#include "umbr/kernel/aScriptLoader.h"

#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testkit::LogCapture;
using testkit::TempDir;
using Texts = std::vector<std::string>;

namespace {
// Records the callbacks as text; a header beginning with "Skip" gets handle 0.
class Recorder : public aScriptLoader {
public:
    std::string events;
    bool endResult = true;

protected:
    void OnLoadBegin(const std::string&) override { events += "<"; }
    bool OnLoadEnd(const std::string&) override
    {
        events += ">";
        return endResult;
    }
    BlockHandle BeginBlock(BlockHandle parent, const Tokens& header) override
    {
        // The whole && test is the condition, so ++m_next runs only for accepted headers and a
        // skipped block uses up no number: after Skip, block D still gets 1. The empty test must
        // come first, as it guards header[0].
        BlockHandle handle = !header.empty() && header[0] == "Skip" ? 0 : ++m_next;
        events += "B" + std::to_string(parent) + Join(header) + "=" + std::to_string(handle) + " ";
        return handle;
    }
    void EndBlock(BlockHandle handle) override { events += "E" + std::to_string(handle) + " "; }
    void AddLine(BlockHandle handle, const Tokens& tokens) override
    {
        events += "L" + std::to_string(handle) + Join(tokens) + " ";
    }

private:
    static std::string Join(const Tokens& tokens)
    {
        std::string out;
        for (const auto& t : tokens)
            out += "[" + t + "]";
        return out;
    }
    BlockHandle m_next = 0;
};
} // namespace

TEST(aScriptLoader, Statements)
{
    struct Case {
        const char* script;
        const char* events;
        Texts errorLines; // numbers of the lines logged as errors
    } cases[] = {
        {"#define W \"640\"\nWindow\n{\nWidth $W$\nX $X$\n}\n", "<B0[Window]=1 L1[Width][640] L1[X][$X$] E1 >", {}},
        {"A\n{\n  Caption \"Hello world\" left  \nT a \"b c\n\"\" x\n}\n",
         "<B0[A]=1 L1[Caption][Hello world][left] L1[T][a] L1[][x] E1 >", {}},
        {"Window {\nA\n}\n", "<>", {"3"}},
        {"A\n{\nB\n{\nx 1\n}\ny 2\n}\n", "<B0[A]=1 B1[B]=2 L2[x][1] E2 L1[y][2] E1 >", {}},
        {"Skip\n{\nC\n{\nz\n}\nw\n}\nD\n{\n}\n", "<B0[Skip]=0 B0[D]=1 E1 >", {}},
        {"lonely\nA\n{\n}\n", "<B0[A]=1 E1 >", {}},
        {"}\n{\nA\n{\n", "<B0[A]=1 >", {"1", "2"}},
        {"A\n{\nlast\n", "<B0[A]=1 >", {}}, // the pending statement at the end is dropped
        {"#define X\n#define Y 5\n#define  Z \"a\"b\"\n#defineW \"1\"\n#define\nA\n{\n$Z$ $Y$\n}\n",
         "<B0[A]=1 L1[a\"b][$Y$] E1 >", {"1", "2", "4", "5"}},
        {"#define A \"$B$\"\n#define B \"b\"\nA\n{\nv $A$ $X$B$\n}\n", "<B0[A]=1 L1[v][$B$][$Xb] E1 >", {}},
        {"A\n{\n  ; note\n\t;x\n\n\n{\n}\n", "<B0[A]=1 E1 >", {"5"}}, // blank lines are not counted
        {"#include\"x\"\n#include \"only\n", "<>", {"1", "2"}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        LogCapture log{dir.Path("test.log")};
        std::string path = dir.Write("s.agui", c.script);
        Recorder loader;
        // Script errors are logged but don't make Load fail: the cases with error lines expect
        // true as well.
        EXPECT_TRUE(loader.Load(path));
        EXPECT_EQ(loader.events, c.events) << c.script;
        Texts expected;
        for (const auto& n : c.errorLines)
            expected.push_back("Error in script \"" + path + "\", line " + n);
        EXPECT_EQ(log.Lines(), expected) << c.script;
    }
}

TEST(aScriptLoader, IncludesShareMacrosBlocksAndPending)
{
    TempDir dir;
    LogCapture log{dir.Path("test.log")};
    // Inner is still pending when defs.inc ends and becomes the header of the { in top.agui. The }
    // in body.inc then closes that block.
    dir.Write("defs.inc", "#define C \"red\"\nInner\n");
    dir.Write("body.inc", "x $C$\n}\n");
    std::string top = dir.Write("top.agui", "#include \"" + dir.Path("defs.inc") + "\"\n{\ncolour $C$\n#include \"" +
                                                 dir.Path("body.inc") + "\"\n");
    Recorder loader;
    loader.Load(top);
    EXPECT_EQ(loader.events, "<B0[Inner]=1 L1[colour][red] L1[x][red] E1 >");
    EXPECT_EQ(log.Lines(), Texts{});
    // A second load starts with no macros.
    loader.events.clear();
    loader.Load(dir.Write("next.agui", "A\n{\nv $C$\n}\n"));
    // The handle is 2 because m_next runs on over both loads of the same Recorder.
    EXPECT_EQ(loader.events, "<B0[A]=2 L2[v][$C$] E2 >");
}

TEST(aScriptLoader, IncludeLoopsAndDepthAreCut)
{
    TempDir dir;
    LogCapture log{dir.Path("test.log")};
    std::string self = dir.Path("self.agui");
    dir.Write("self.agui", "A\n{\nv 1\n#include \"" + self + "\"\n}\n");
    Recorder loader;
    loader.Load(self);
    EXPECT_EQ(loader.events, "<B0[A]=1 L1[v][1] E1 >");
    EXPECT_EQ(log.Lines(), Texts{"aScriptLoader. Recursive include skipped: " + self});

    log.Clear();
    // Must be at least MaxIncludeDepth, or the chain would run out before the cut. The files f0 to
    // f(MaxIncludeDepth - 1) are read, so the top script isn't counted, and the error names the
    // first file refused.
    const size_t files = 30;
    for (size_t i = 0; i < files; ++i)
        dir.Write("f" + std::to_string(i), "#include \"" + dir.Path("f" + std::to_string(i + 1)) + "\"\n");
    dir.Write("chain.agui", "#include \"" + dir.Path("f0") + "\"\n");
    loader.Load(dir.Path("chain.agui"));
    EXPECT_EQ(log.Lines(), Texts{"aScriptLoader. Include nesting too deep, skipped: " +
                                 dir.Path("f" + std::to_string(aScriptLoader::MaxIncludeDepth))});
}

TEST(aScriptLoader, MissingFileStillCallsBothHooks)
{
    TempDir dir;
    Recorder loader;
    loader.endResult = false;
    EXPECT_FALSE(loader.Load(dir.Path("none.agui")));
    EXPECT_EQ(loader.events, "<>");
}

TEST(aScriptLoader, IncludesByVirtualName)
{
    TempDir dir;
    LogCapture log{dir.Path("test.log")};
    // The loader is not handed this server, so it has to exist before Load is called with a
    // virtual name.
    aFileServer files("ScriptTest");
    files.setAssign("gui", dir.Path("GUI/"));
    // Case and slashes differ between script and disk. The file must still be found, and MAIN.agui
    // recognised as the main.agui being read; the log repeats the name as the script spells it.
    dir.Write("GUI/Defs/colours.inc", "#define C \"blue\"\n#include \"gui:MAIN.agui\"\n");
    dir.Write("GUI/main.agui", "#include \"gui:defs\\Colours.inc\"\nA\n{\nc $C$\n}\n");
    Recorder loader;
    loader.Load("gui:main.agui");
    EXPECT_EQ(loader.events, "<B0[A]=1 L1[c][blue] E1 >");
    EXPECT_EQ(log.Lines(), Texts{"aScriptLoader. Recursive include skipped: gui:MAIN.agui"});
}
