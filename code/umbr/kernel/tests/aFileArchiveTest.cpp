/*
 * Checks reads through archives that stand in for folders: game:GameData/x may come from a loose
 * file in GameData or from an entry of GameData.zip beside that folder. The tests write their
 * archives into the fixture's game folder, read names through the assigns and compare the text,
 * where "<null>" marks a failed read. Many also check the log, and clear it before a step whose
 * lines they count or expect to be absent.
 */
#include "umbr/kernel/aFile.h"

#include "umbr/kernel/testing/aFileTestFixture.h"
#include "umbr/kernel/testing/ZipWriter.h"

#include <cstdlib>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using testkit::files::WriteText;

namespace {
struct aFileArchiveTest : testkit::files::Fixture {};
} // namespace

TEST_F(aFileArchiveTest, aLooseFileBeatsTheArchivedOne)
{
    testkit::zip::Write(game + "GameData.zip", {{"Images/a.png", "archived"}, {"Images/b.png", "only archived"}});
    WriteText(game + "GameData/Images/a.png", "loose");
    EXPECT_EQ(Read("game:GameData/Images/a.png"), "loose");
    EXPECT_EQ(Read("game:GameData/Images/b.png"), "only archived");
    EXPECT_TRUE(file_exists("game:GameData/Images/b.png"));
    // The OnDisk variant ignores archives, so the same name exists for one function and not for
    // the other.
    EXPECT_FALSE(file_existsOnDisk("game:GameData/Images/b.png"));
}

TEST_F(aFileArchiveTest, entriesAreFoundWithoutRegardToCase)
{
    // The third field of an entry asks for deflated data, so both ways of storing are looked up
    // here.
    testkit::zip::Write(game + "GameData.zip", {{"Images/A.PNG", "stored"}, {"Text/Main.TXT", "deflated text", true}});
    const char* names[] = {"game:GameData/Images/a.png", "game:GameData/IMAGES/A.png", "game:GAMEDATA\\images\\a.PNG",
                           "GAME:gamedata/Images/A.PNG"};
    for (const char* name : names)
        EXPECT_EQ(Read(name), "stored") << name;
    EXPECT_EQ(Read("game:GameData/text/main.txt"), "deflated text");
}

TEST_F(aFileArchiveTest, pakAndZipAndTheirOrder)
{
    testkit::zip::Write(game + "Sounds.pak", {{"a.ogg", "pak"}});
    EXPECT_EQ(Read("game:Sounds/a.ogg"), "pak");
    testkit::zip::Write(game + "Music.zip", {{"a.ogg", "zip"}});
    testkit::zip::Write(game + "Music.pak", {{"a.ogg", "pak"}});
    // The pak was written last, so the zip wins by its kind and not by its age.
    EXPECT_EQ(Read("game:Music/a.ogg"), "zip");
}

TEST_F(aFileArchiveTest, theDeepestArchiveIsTriedFirstAndDecides)
{
    fs::create_directories(game + "GameData");
    testkit::zip::Write(game + "GameData/Images.zip", {{"a.png", "inner"}});
    testkit::zip::Write(game + "GameData.zip", {{"Images/a.png", "outer"}, {"Images/b.png", "outer b"}});
    // The inner archive lacks b.png: the outer one is not asked.
    EXPECT_EQ(Read("game:GameData/Images/b.png"), "<null>");
    // The failure is logged under the name as it was asked for, not under a disk path.
    EXPECT_TRUE(log.HasLine("file_readFullAndMalloc. Error open file: game:GameData/Images/b.png"));
    EXPECT_EQ(Read("game:GameData/Images/a.png"), "inner");
}

TEST_F(aFileArchiveTest, foldersInArchivesNeedTheirOwnEntry)
{
    // Images has an entry of its own, while Sounds is only implied by the path of a.ogg and so
    // does not count as a folder.
    testkit::zip::Write(game + "GameData.zip", {{"Images/", ""}, {"Images/a.png", "a"}, {"Sounds/a.ogg", "b"}});
    EXPECT_TRUE(file_dirExists("game:GameData/Images"));
    EXPECT_TRUE(file_dirExists("game:GameData/Images/"));
    EXPECT_FALSE(file_dirExists("game:GameData/Sounds"));
    EXPECT_FALSE(file_dirExistsOnDisk("game:GameData/Images"));
    EXPECT_FALSE(file_dirExists("game:GameData/Missing"));
}

TEST_F(aFileArchiveTest, sizeOfAnArchivedFileIsItsUncompressedLength)
{
    std::string text(5000, 'z');
    testkit::zip::Write(game + "GameData.zip", {{"big.txt", text, true}});
    // Makes sure the data really was compressed: with the archive below 1000 bytes, a reported
    // 5000 cannot be the packed length.
    ASSERT_LT(fs::file_size(game + "GameData.zip"), 1000u);
    EXPECT_EQ(file_getSize("game:GameData/big.txt"), 5000u);
    uint32_t size = 0;
    auto data = file_readFullAndMalloc("game:GameData/big.txt", &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.get()), size), text);
}

TEST_F(aFileArchiveTest, theSearchStopsAtTheAssignsFolder)
{
    // Beside the game folder, outside the assign: never used.
    testkit::zip::Write(root + "Game.zip", {{"a.txt", "outside"}, {"GameData/x.png", "outside"}});
    EXPECT_EQ(Read("game:a.txt"), "<null>");
    EXPECT_FALSE(file_exists("game:GameData/x.png"));

    // An assign written through "game" may use archives up to the game folder.
    testkit::zip::Write(game + "GameData.zip", {{"Images/x.png", "packed"}});
    // GameData.zip lies above the folder of "images" but still inside the game folder, which is as
    // far up as the search goes for an assign written through "game".
    server->setAssign("images", "game:GameData/Images/");
    EXPECT_EQ(Read("images:x.png"), "packed");
    // One bound to a disk folder searches only inside it, also once the
    // archive is open.
    server->setAssign("direct", game + "GameData/Images/");
    // The archive that holds x.png lies two levels above this assign's folder, outside its reach.
    EXPECT_EQ(Read("direct:x.png"), "<null>");
    // A plain absolute path outside every assign finds no archive.
    EXPECT_EQ(Read(root + "Game/a.txt"), "<null>");
    // This path lies inside the game folder and also inside the folder of "direct"; the archive is
    // found all the same, so the narrower assign does not limit the search.
    EXPECT_EQ(Read(game + "GameData/Images/x.png"), "packed");
    // ".." in a disk path (an include beside the including file) is folded first.
    EXPECT_EQ(Read(game + "GameData/Other/..\\Images/x.png"), "packed");
    // Folded, this is a.txt in the game folder, which only Game.zip outside that folder holds.
    EXPECT_EQ(Read(game + "../Game/a.txt"), "<null>");
}

TEST_F(aFileArchiveTest, brokenArchivesAreLoggedNotFatal)
{
    WriteText(game + "Garbage.zip", "this is not a zip archive at all, just text");
    EXPECT_EQ(Read("game:Garbage/a.txt"), "<null>");
    EXPECT_TRUE(log.HasLine("file_readFullAndMalloc. Error open file: game:Garbage/a.txt"));

    std::string whole = testkit::zip::Build({{"a.txt", "some text to cut"}});
    // A zip keeps its directory at the end, so the first half of the bytes has the entry's data
    // but no list of entries.
    WriteText(game + "Cut.zip", whole.substr(0, whole.size() / 2));
    EXPECT_EQ(Read("game:Cut/a.txt"), "<null>");

    // Entries whose headers promise more than their data holds.
    testkit::zip::Write(game + "Lies.zip", {{"stored.txt", "short", false, 100000},
                                       {"deflated.txt", "short", true, 1000},
                                       {"bomb.txt", "tiny", true, 0x7FFFFFF0}});
    log.Clear();
    // bomb.txt claims 0x7FFFFFF0 bytes, nearly 2 GiB, for a text of four, so a reader must not
    // trust the promised length.
    for (const char* name : {"game:Lies/stored.txt", "game:Lies/deflated.txt", "game:Lies/bomb.txt"}) {
        EXPECT_EQ(Read(name), "<null>") << name;
        // "Error read file" instead of "Error open file": the entry was found, and only getting
        // its bytes failed.
        EXPECT_TRUE(log.HasLine(std::string("file_readFullAndMalloc. Error read file: ") + name)) << name;
    }
    testkit::zip::Write(game + "Huge.zip", {{"huge.txt", "tiny", true, 0x7FFFFFF0, 0x7FFFFFF0}});
    log.Clear();
    EXPECT_EQ(Read("game:Huge/huge.txt"), "<null>");
    // Just the common start of the message is asked for, so a refusal at opening and one at
    // reading both pass.
    EXPECT_TRUE(log.HasFragment("file_readFullAndMalloc. Error"));
}

TEST_F(aFileArchiveTest, zip64ArchivesAreReadWhole)
{
    // Forced Zip64 end records (the directory's place only in the Zip64 one).
    testkit::zip::Write(game + "Forced.zip", {{"a.txt", "one"}, {"b.txt", "two", true}}, testkit::zip::Zip64::Forced);
    log.Clear();
    EXPECT_EQ(Read("game:Forced/a.txt"), "one");
    EXPECT_EQ(Read("game:Forced/b.txt"), "two");
    EXPECT_EQ(Read("game:Forced/c.txt"), "<null>");
    // A name the archive lacks, such as c.txt, is not a fault of the archive and adds no
    // aArchiveCache line.
    EXPECT_FALSE(log.HasFragment("aArchiveCache.")) << log.Text();

    // More than 65,535 entries: every one is there.
    std::vector<testkit::zip::Entry> entries(65540);
    // 65540 entries do not fit a 16-bit count: cut to 16 bits the number would be 4, and nearly
    // all names would be lost.
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i].name = "f" + std::to_string(i);
    entries.front().data = "first";
    // Index 65535 is the 65536th entry, the first one past the largest 16-bit count.
    entries[65535].data = "past the classic count";
    entries.back().data = "last";
    testkit::zip::Write(game + "Many.zip", entries, testkit::zip::Zip64::Counts);
    log.Clear();
    EXPECT_EQ(Read("game:Many/f0"), "first");
    EXPECT_EQ(Read("game:Many/f65535"), "past the classic count");
    EXPECT_EQ(Read("game:Many/f65539"), "last");
    EXPECT_FALSE(log.HasFragment("aArchiveCache.")) << log.Text();
}

TEST_F(aFileArchiveTest, zip64ArchivesOfTheZipToolAreRead)
{
    // The shell's exit status tells whether the tool can be run; without it the test is skipped,
    // not failed.
    if (std::system("zip -v > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs the zip tool";
    // Zip64 forced: sizes in the entries' Zip64 fields, the directory's place
    // in the Zip64 end record; stored and deflated entries, one in a folder.
    const std::string source = game + "source/";
    fs::create_directories(source + "Images");
    WriteText(source + "a.txt", "one");
    WriteText(source + "Images/b.txt", std::string(5000, 'b'));
    // The cd makes the entry names relative to the source folder, so they read a.txt and
    // Images/b.txt.
    const std::string command = "cd '" + source + "' && zip -q -fz -r '" + game + "Tool.zip' a.txt Images";
    ASSERT_EQ(std::system(command.c_str()), 0);
    log.Clear();
    EXPECT_EQ(Read("game:Tool/a.txt"), "one");
    EXPECT_EQ(Read("game:Tool/Images/b.txt"), std::string(5000, 'b'));
    // With -r the tool also stores an entry for the folder itself, which file_dirExists needs.
    EXPECT_TRUE(file_dirExists("game:Tool/Images"));
    EXPECT_FALSE(log.HasFragment("aArchiveCache.")) << log.Text();
}

TEST_F(aFileArchiveTest, archivesThatCannotBeReadAreLoggedOnce)
{
    // Garbage named as an archive: refused with the library's reason.
    WriteText(game + "Text.zip", "this is not a zip archive at all, just text");
    log.Clear();
    EXPECT_EQ(Read("game:Text/a.txt"), "<null>");
    EXPECT_EQ(Read("game:Text/b.txt"), "<null>");
    EXPECT_TRUE(log.HasFragment("aArchiveCache. Archive \"" + game + "Text.zip\" refused: ")) << log.Text();
    // Two reads of different names give one line: the refusal is remembered for the archive, not
    // for each name.
    EXPECT_EQ(log.CountFragments("aArchiveCache."), 1u) << log.Text();

    // Zip64 end records that point outside the archive or promise more
    // entries than the directory can hold.
    struct Case {
        const char* name;
        // Distance in bytes from the record's signature to an eight-byte number: 32 is the count
        // of entries, 40 the directory's size and 48 its place.
        size_t field; // in the Zip64 end record
        uint64_t value;
        const char* reason;
    };
    const Case cases[] = {
        {"Outside", 48, 0xFFFFFFFFFFull, "directory outside the archive"},
        {"TooMany", 32, 0xFFFFFFFFFFFFull, "directory outside the archive"},
        {"HugeDirectory", 40, 0x7FFFFFFFFFFFFFFFull, "directory outside the archive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = testkit::zip::Build({{"a.txt", "one"}}, testkit::zip::Zip64::Forced);
        // Searched from the end, because the end records follow the entries and their data.
        const size_t record = bytes.rfind(std::string("PK\x06\x06", 4));
        ASSERT_NE(record, std::string::npos);
        // Overwrites the eight bytes lowest first, the order zip uses for numbers: 0x0102 would
        // become 02 01 and six zeros.
        for (size_t i = 0; i < 8; ++i)
            bytes[record + c.field + i] = char((c.value >> (8 * i)) & 0xFF);
        WriteText(game + c.name + ".zip", bytes);
        log.Clear();
        EXPECT_EQ(Read("game:" + std::string(c.name) + "/a.txt"), "<null>");
        EXPECT_EQ(Read("game:" + std::string(c.name) + "/a.txt"), "<null>");
        const std::string refused =
            "aArchiveCache. Archive \"" + game + c.name + ".zip\" refused: Zip64 archive, " + c.reason;
        EXPECT_TRUE(log.HasLine(refused)) << log.Text();
        // The second read of the same name must not repeat the line.
        EXPECT_EQ(log.CountLines(refused), 1u);
    }

    // An archive read whole says nothing.
    testkit::zip::Write(game + "Whole.zip", {{"a.txt", "one"}});
    log.Clear();
    EXPECT_EQ(Read("game:Whole/a.txt"), "one");
    EXPECT_FALSE(log.HasFragment("aArchiveCache.")) << log.Text();
}

TEST_F(aFileArchiveTest, archiveNamesAreFoundWithoutRegardToCase)
{
    testkit::zip::Write(game + "GameData.zip", {{"Images/a.png", "packed"}});
    EXPECT_EQ(Read("game:gamedata/images/a.png"), "packed");
    EXPECT_EQ(Read("game:GAMEDATA/Images/a.png"), "packed");
}

TEST_F(aFileArchiveTest, twoThreadsReadOneArchive)
{
    std::vector<testkit::zip::Entry> entries;
    // Even numbers are deflated and odd ones stored, and each file is filled with its own letter,
    // so bytes mixed up between the threads show as a difference.
    for (int i = 0; i < 20; ++i)
        entries.push_back({"f" + std::to_string(i) + ".txt", std::string(3000, static_cast<char>('a' + i)), i % 2 == 0});
    testkit::zip::Write(game + "Data.zip", entries);
    // Atomic because both threads count into it; the test checks the sum once, after both have
    // been joined.
    std::atomic<int> wrong{0};
    auto reader = [&] {
        // Each thread makes 10 * 20 = 200 reads, in the same order as the other, so they often
        // want the same entry at about the same time.
        for (int round = 0; round < 10; ++round)
            for (int i = 0; i < 20; ++i)
                if (Read("game:Data/f" + std::to_string(i) + ".txt") != entries[i].data)
                    ++wrong;
    };
    std::thread a(reader), b(reader);
    a.join();
    b.join();
    EXPECT_EQ(wrong.load(), 0);
}
