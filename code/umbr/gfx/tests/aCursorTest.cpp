/*
 * Loads cursor files from disk and turns them into platform cursors, then inspects the result
 * through the handle. Bytes come in by the constructor or Load and are kept as they are;
 * CreateCursor decodes them later, so a damaged file is noticed there, while an empty or missing
 * one already fails on loading. The fixture gives each test its own folder and a captured log,
 * because part of what is checked is which messages appear.
 */
#include "umbr/gfx/aCursor.h"

#include "platform/input/tests/CursorFiles.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/testing/LogCapture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace cursorfiles;
namespace fs = std::filesystem;

namespace {
class aCursorTest : public ::testing::Test {
protected:
    // Binary mode keeps the bytes unchanged, and the temporary stream is closed before the path is
    // returned, so the file is complete when a cursor reads it.
    std::string Write(const std::string& name, const Bytes& bytes)
    {
        fs::path p = m_dir / name;
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }
    // Must stay the first member: log and m_dir are initialised from it, and members are
    // initialised in order of declaration.
    testkit::LogFolder m_folder{"aCursorTest_"};
    testkit::LogCapture& log = m_folder.log;
    const fs::path m_dir = m_folder.dir.Dir();
};
} // namespace

TEST_F(aCursorTest, StaticCursorFile)
{
    aCursor cursor(Write("arrow.cur", MonoCursor(3, 9)));
    ASSERT_NE(cursor.GetData(), nullptr);
    plat::cursor::Handle handle = cursor.CreateCursor();
    ASSERT_TRUE(handle);
    int x, y;
    ASSERT_TRUE(plat::cursor::GetHotSpot(handle, x, y));
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 9);
    const plat::cursor::CursorImage* image = plat::cursor::GetImage(handle);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->frames[0].width, 32);
    EXPECT_EQ(image->frames[0].height, 32);
}

TEST_F(aCursorTest, AnimatedCursorThroughTheFileSystem)
{
    // Two pictures spread over four steps: seq names the picture of each step and rate its
    // duration in jiffies of 1/60 s, so one round takes 36 jiffies or 0.6 s.
    Ani ani;
    ani.frames = {SolidCursor(32, 0xFFFF0000, 2, 2), SolidCursor(32, 0xFF0000FF, 2, 2)};
    ani.steps = 4;
    ani.seq = {0, 1, 1, 0};
    ani.rate = {6, 12, 12, 6};
    fs::create_directories(m_dir / "Cursors");
    Write("Cursors/Wait.ani", AniFile(ani));
    aFileServer files;
    // The cursor is not handed this server, so it has to exist with its assign set before Load
    // resolves the "cursors:" prefix. The file is stored as Wait.ani but asked for as wait.ani, so
    // the lookup must ignore case.
    files.setAssign("cursors", (m_dir / "Cursors").string() + "/");

    aCursor cursor;
    ASSERT_TRUE(cursor.Load("cursors:wait.ani"));
    plat::cursor::Handle handle = cursor.CreateCursor();
    ASSERT_TRUE(handle);
    const plat::cursor::CursorImage* image = plat::cursor::GetImage(handle);
    ASSERT_TRUE(image);
    // Pictures are stored once and shared by the steps, which refer to them by index.
    EXPECT_EQ(image->frames.size(), 2u);
    EXPECT_EQ(image->hotX, 2);
    EXPECT_EQ(image->stepFrames, (std::vector<uint32_t>{0, 1, 1, 0}));
    EXPECT_EQ(image->stepJiffies, (std::vector<uint32_t>{6, 12, 12, 6}));
}

TEST_F(aCursorTest, LoadReplacesBytesButKeepsThemOnEmptyOrMissingFiles)
{
    Bytes first = MonoCursor(1, 1);
    Bytes second = SolidCursor(16, 0xFF00FF00, 4, 4);
    aCursor cursor(Write("a.cur", first));
    EXPECT_EQ(cursor.GetSize(), first.size());
    EXPECT_TRUE(cursor.Load(Write("b.cur", second)));
    EXPECT_EQ(cursor.GetSize(), second.size());
    // A failed Load must leave the earlier bytes alone. The hot spot below, 4 and not 1, shows
    // that it is still the second file that is decoded.
    EXPECT_FALSE(cursor.Load(Write("empty.cur", {})));
    EXPECT_FALSE(cursor.Load((m_dir / "missing.cur").string()));
    EXPECT_EQ(cursor.GetSize(), second.size());
    int x, y;
    ASSERT_TRUE(plat::cursor::GetHotSpot(cursor.CreateCursor(), x, y));
    EXPECT_EQ(x, 4);
}

// A 0-byte cursor file is refused with the file layer's line, once.
TEST_F(aCursorTest, EmptyFilesAreRefusedWithOneLine)
{
    for (const char* name : {"empty.cur", "empty.ani"}) {
        SCOPED_TRACE(name);
        const std::string path = Write(name, {});
        // Counted before the cursor is made and compared after CreateCursor, so neither the load
        // nor the later call without data may add a second line.
        const size_t before = log.Lines().size();
        aCursor cursor(path);
        EXPECT_EQ(cursor.GetData(), nullptr);
        EXPECT_FALSE(cursor.CreateCursor());
        const std::vector<std::string> lines = log.Lines();
        ASSERT_EQ(lines.size(), before + 1) << log.Text();
        EXPECT_EQ(lines.back(), "file_readFullAndMalloc. Error read file: " + path);
    }
}

TEST_F(aCursorTest, BrokenFilesAreLoggedAndRefused)
{
    Bytes good = MonoCursor(0, 0);
    aCursor cut(Write("cut.cur", Bytes(good.begin(), good.begin() + 60)));
    EXPECT_FALSE(cut.CreateCursor());
    EXPECT_TRUE(log.HasFragment("aCursor::CreateCursor. "));

    // The header claims a size of 0xFFFFFFFF while just 13 bytes exist, so the claimed size cannot
    // be used as the end of the data.
    aCursor text(Write("text.ani", Bytes{'R', 'I', 'F', 'F', 0xFF, 0xFF, 0xFF, 0xFF, 'A', 'C', 'O', 'N', 'x'}));
    EXPECT_FALSE(text.CreateCursor());

    // Twelve bytes whose RIFF size is below its form type: refused, not read past.
    aCursor tiny(Write("tiny.ani", Bytes{'R', 'I', 'F', 'F', 2, 0, 0, 0, 'A', 'C', 'O', 'N'}));
    // The size 2 is less than the 4 bytes of the form type it should include; subtracting one from
    // the other without a check would wrap to a huge length.
    EXPECT_FALSE(tiny.CreateCursor());
    EXPECT_TRUE(log.HasLine("aCursor::CreateCursor. RIFF size smaller than its form type")) << log.Text();

    aCursor none;
    EXPECT_EQ(none.GetData(), nullptr);
    EXPECT_FALSE(none.CreateCursor());
}
