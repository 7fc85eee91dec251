/*
 * Checks the file functions and the aFile holder on loose files: reading, sizes, existence, path
 * parts and writing. Names pass through the fixture's server, except in one test that drops it and
 * uses disk paths. Failures are judged by the returned value together with the log, or by what is
 * left on disk.
 */
#include "umbr/kernel/aFile.h"

#include "aFileTestFixture.h"
#include "umbr/kernel/testing/ZipWriter.h"
#include "platform/core/Folders.h"
#include "platform/core/testing/FileSizeLimit.h"

#include <algorithm>

namespace fs = std::filesystem;
using filetest::ReadText;
using filetest::WriteText;

namespace {
struct aFileTest : filetest::Fixture {};
} // namespace

TEST_F(aFileTest, readsWholeFilesFromDisk)
{
    // The explicit length keeps the zero byte inside the string; with it and the line break a read
    // that stops early or converts text would differ.
    std::string bytes("a\0b\r\nc", 6);
    WriteText(game + "Data/file.bin", bytes);
    // Starts at a wrong value, so that a size the function never sets would be noticed.
    uint32_t size = 99;
    auto data = file_readFullAndMalloc("game:Data/file.bin", &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.get()), size), bytes);
    EXPECT_EQ(file_getSize("game:Data/file.bin"), 6u);
    EXPECT_TRUE(file_exists("game:Data/file.bin"));
    EXPECT_TRUE(file_existsOnDisk("game:Data/file.bin"));
    EXPECT_TRUE(file_dirExists("game:Data"));
    EXPECT_TRUE(file_dirExistsOnDisk("game:Data/"));
    EXPECT_FALSE(file_dirExists("game:Data/file.bin"));
    EXPECT_FALSE(file_exists("game:Data"));
    EXPECT_FALSE(file_dirExists(""));

    aFile file;
    EXPECT_EQ(file.GetData(), nullptr);
    EXPECT_FALSE(file.IsOwned());
    EXPECT_TRUE(file.Load("game:Data/file.bin"));
    // Ownership begins with a successful Load; the empty object above owns nothing.
    EXPECT_TRUE(file.IsOwned());
    EXPECT_EQ(file.GetSize(), 6u);
}

TEST_F(aFileTest, missingAndEmptyFiles)
{
    uint32_t size = 99;
    EXPECT_EQ(file_readFullAndMalloc("game:missing.txt", &size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_TRUE(log.HasLine("file_readFullAndMalloc. Error open file: game:missing.txt"));
    EXPECT_EQ(file_getSize("game:missing.txt"), 0u);
    EXPECT_TRUE(log.HasLine("file_getSize. Error open file: game:missing.txt"));
    EXPECT_FALSE(file_exists("game:missing.txt"));

    WriteText(game + "empty.txt", "");
    // Cleared so that the whole log can be compared, which also rules out a second line for the
    // same failure.
    log.Clear();
    size = 99;
    EXPECT_EQ(file_readFullAndMalloc("game:empty.txt", &size), nullptr);
    EXPECT_EQ(size, 0u);
    // an empty file is refused with one line, as any unreadable file
    const std::vector<std::string> emptyLine{"file_readFullAndMalloc. Error read file: game:empty.txt"};
    EXPECT_EQ(log.Lines(), emptyLine) << log.Text();
    log.Clear();
    aFile file;
    EXPECT_FALSE(file.Load("game:empty.txt"));
    EXPECT_EQ(file.GetSize(), 0u);
    EXPECT_EQ(log.Lines(), emptyLine) << log.Text();
    // Being empty makes a file unreadable here, but it still exists.
    EXPECT_TRUE(file_exists("game:empty.txt"));
}

TEST_F(aFileTest, pathPartsAreOfTheTranslatedPath)
{
    struct Case {
        const char* name;
        std::string dir, file, ext;
    };
    // The extension is what follows the last dot of the file name alone: the dot in the folder
    // "a.b" does not count, and plain.tar.gz gives "gz".
    const Case cases[] = {
        {"game:Images\\hero.png", game + "Images/", "hero.png", "png"},
        {"game:a.b/noext", game + "a.b/", "noext", ""},
        {"plain.tar.gz", "", "plain.tar.gz", "gz"},
        {"game:Folder/", game + "Folder/", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(file_getDir(c.name), c.dir) << c.name;
        EXPECT_EQ(file_getName(c.name), c.file) << c.name;
        EXPECT_EQ(file_getExt(c.name), c.ext) << c.name;
    }
}

TEST_F(aFileTest, writeReplacesTheWholeFile)
{
    EXPECT_TRUE(file_write("game:out.bin", "first version", 13));
    EXPECT_EQ(Read("game:out.bin"), "first version");
    // The name in capitals must replace out.bin; a second file beside it would raise the count at
    // the end.
    EXPECT_TRUE(file_write("GAME:OUT.BIN", "second", 6));
    EXPECT_EQ(ReadText(game + "out.bin"), "second");
    // A null pointer is accepted with length 0 and makes an empty file.
    EXPECT_TRUE(file_write("game:empty.bin", nullptr, 0));
    EXPECT_TRUE(fs::exists(game + "empty.bin"));
    // No folder to write into.
    EXPECT_FALSE(file_write("game:NoFolder/out.bin", "x", 1));
    // No temporary files are left beside the target.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(game)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 2);
}

TEST_F(aFileTest, writeFailureKeepsTheOldFile)
{
    ASSERT_TRUE(file_write("game:save.dat", "old save", 8));
    // A full disk: writes stop at the file size limit.
    std::string big(4096, 'n');
    bool written = false;
    {
        // 4096 bytes cannot fit under 1024, so the write fails part of the way through.
        testkit::FileSizeLimit full(1024);
        written = file_write("game:save.dat", big.data(), big.size());
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadText(game + "save.dat"), "old save");
    int files = 0;
    for (const auto& entry : fs::directory_iterator(game)) {
        (void)entry;
        ++files;
    }
    // Only save.dat remains, so the unfinished new version was cleaned up.
    EXPECT_EQ(files, 1);
}

TEST_F(aFileTest, worksWithoutAFileServer)
{
    server.reset();
    WriteText(game + "Plain/x.txt", "plain");
    EXPECT_EQ(Read(game + "Plain/x.txt"), "plain");
    // Finding names in any case and with backslashes does not depend on the server.
    EXPECT_EQ(Read(game + "plain\\X.TXT"), "plain");
    EXPECT_TRUE(file_write(game + "Plain/y.txt", "y", 1));
    EXPECT_EQ(ReadText(game + "Plain/y.txt"), "y");
}

TEST_F(aFileTest, pathsLongerThanTheOldLimitWork)
{
    std::string folder = "game:";
    // Six folders of 60 letters and a slash make 6 * 61 = 366 characters, which puts the path over
    // 300 while each single name stays short.
    for (int i = 0; i < 6; ++i)
        folder += std::string(60, static_cast<char>('a' + i)) + "/";
    ASSERT_TRUE(server->makeDir(folder));
    std::string name = folder + "file.txt";
    ASSERT_GT(server->manglePath(name).size(), 300u);
    EXPECT_TRUE(file_write(name, "deep", 4));
    EXPECT_EQ(Read(name), "deep");

    // Beyond the system's limit: refused without a crash.
    std::string tooLong = "game:" + std::string(plat::folders::MaxPathLength() + 10, 'x');
    EXPECT_EQ(Read(tooLong), "<null>");
    // Here the overlong part is a folder in the middle of the path, not the file's own name.
    EXPECT_FALSE(file_exists(tooLong + "/y"));
}
