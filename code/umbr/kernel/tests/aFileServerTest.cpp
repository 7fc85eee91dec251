/*
 * Checks how names such as "game:a.txt" become disk paths, and how files and folders are made,
 * deleted and copied out through the server. Tests bind assigns, translate names with manglePath,
 * and compare the path or what then lies on disk; a refusal shows as an empty path, a false result
 * or a log line. The fixture's server is also the global instance, so a test that needs a fresh
 * one resets the pointer first and then makes the next.
 */
#include "umbr/kernel/aFileServer.h"

#include "umbr/kernel/testing/aFileTestFixture.h"
#include "umbr/kernel/testing/ZipWriter.h"
#include "platform/core/Folders.h"
#include "platform/core/testing/FileSizeLimit.h"
#include "umbr/kernel/aFile.h"

#include <sys/stat.h>

#include <chrono>

namespace fs = std::filesystem;
using testkit::files::ReadText;
using testkit::files::WriteText;

namespace {
struct aFileServerTest : testkit::files::Fixture {};
} // namespace

TEST_F(aFileServerTest, getIsTheInstanceWhileItLives)
{
    EXPECT_EQ(aFileServer::get(), server.get());
    server.reset();
    EXPECT_EQ(aFileServer::get(), nullptr);
}

TEST_F(aFileServerTest, manglePathTranslatesRootsWithoutRegardToCase)
{
    server->setAssign("images", "C:\\G\\GameData/Images/");
    struct Case {
        const char* name;
        std::string expected;
        bool logged;
    };
    // Only the first colon ends the root, so "a:b" stays whole behind "game:". One-letter roots
    // pass as they are, like a drive. The longer "zz" could be an assign, but none has that name,
    // so it is logged and yet returned unchanged.
    const Case cases[] = {
        {"images:a.png", "C:/G/GameData/Images/a.png", false},
        {"IMAGES:a.png", "C:/G/GameData/Images/a.png", false},
        {"game:a:b", game + "a:b", false},
        {"game:Sub\\x.txt", game + "Sub/x.txt", false},
        {"C:\\x\\y.txt", "C:/x/y.txt", false},
        {"a:b", "a:b", false},
        {"noroot", "noroot", false},
        {"zz:file", "zz:file", true},
    };
    for (const Case& c : cases) {
        // Cleared for each case, since the log is also checked for the absence of the line.
        log.Clear();
        EXPECT_EQ(server->manglePath(c.name), c.expected) << c.name;
        EXPECT_EQ(log.HasLine(std::string("aFileServer::manglePath(") + c.name + ") not valid!"), c.logged) << c.name;
    }
}

TEST_F(aFileServerTest, setAssignRefusesShortNamesAndHome)
{
    std::string home = server->manglePath("home:");
    server->setAssign("x", game);
    EXPECT_TRUE(log.HasLine("aFileServer::setAssign(x) less than 2 chars, ignored"));
    // The refused assign leaves no trace: "x:a" still passes through as a one-letter root.
    EXPECT_EQ(server->manglePath("x:a"), "x:a");

    // The protection of "home" holds in any case of letters; "temp" below is built in too but may
    // be bound anew.
    server->setAssign("HOME", game);
    EXPECT_TRUE(log.HasLine("aFileServer::setAssign(HOME) override failed!"));
    EXPECT_EQ(server->manglePath("home:"), home);
    EXPECT_EQ(home, plat::folders::ExeDir());

    server->setAssign("temp", game + "Temp/");
    EXPECT_EQ(server->manglePath("temp:a"), game + "Temp/a");
}

TEST_F(aFileServerTest, assignsThroughOtherAssignsKeepTheirFolder)
{
    server->setAssign("gamedata", "game:GameData/");
    server->setAssign("images", "gamedata:Images/");
    // "images" was resolved when it was set, so binding "gamedata" to another folder moves only
    // names that use "gamedata" directly.
    server->setAssign("gamedata", "game:Other/");
    EXPECT_EQ(server->manglePath("images:a.png"), game + "GameData/Images/a.png");
    EXPECT_EQ(server->manglePath("gamedata:a.png"), game + "Other/a.png");
    // An assign's own folder may lie outside the one it is written through.
    server->setAssign("shared", "game:../Shared/");
    EXPECT_EQ(server->manglePath("shared:a.png"), root + "Shared/a.png");
}

TEST_F(aFileServerTest, builtInFoldersFollowTheEnvironment)
{
    // The music folder is given through $HOME and the pictures folder as a full path. There is no
    // line for documents, so that one must fall back to home/Documents.
    WriteText(root + "config/user-dirs.dirs", "# comment\nXDG_MUSIC_DIR=\"$HOME/Tunes\"\nXDG_PICTURES_DIR=\"" + root +
                                                  "pics\"\n");
    // Destroys the old server before the next is built. A plain assignment would build the new one
    // first, and two would live at once for a moment.
    server.reset();
    server = std::make_unique<aFileServer>("Vorn");
    std::string temp = plat::folders::TempDir();
    struct Case {
        const char* name;
        std::string folder;
    };
    const Case cases[] = {
        {"userappdata:", root + "data/"},  {"allappdata:", root + "data/"},      {"userprof:", root + "data/"},
        {"usermusic:", root + "home/Tunes/"}, {"userpictures:", root + "pics/"}, {"userdocs:", root + "home/Documents/"},
        {"userstart:", root + "data/applications/"}, {"alldocs:", temp},         {"allprogs:", temp},
        {"temp:", temp},
    };
    for (const Case& c : cases)
        EXPECT_EQ(server->manglePath(c.name), c.folder) << c.name;
}

TEST_F(aFileServerTest, namesNeverClimbOutOfTheirAssign)
{
    WriteText(root + "secret.txt", "secret");
    WriteText(game + "b.txt", "inside");
    // What counts is where the whole name ends up: in a/../../secret.txt the first ".." cancels a
    // and the second leaves the folder, while a/../b.txt further down stays inside.
    const char* refused[] = {"game:../secret.txt", "game:a/../../secret.txt", "GAME:..\\secret.txt", "game:.."};
    for (const char* name : refused) {
        log.Clear();
        EXPECT_EQ(server->manglePath(name), "") << name;
        EXPECT_TRUE(log.HasLine(std::string("aFileServer::manglePath(") + name + ") not valid!")) << name;
        EXPECT_FALSE(file_exists(name)) << name;
    }
    EXPECT_EQ(server->manglePath("game:a/../b.txt"), game + "b.txt");
    EXPECT_EQ(server->manglePath("game:./a/./"), game + "a/");
    // The test makes no folder "sub": the name is folded as text before the disk is asked.
    aFile inside("game:sub/../b.txt");
    ASSERT_NE(inside.GetData(), nullptr);
    EXPECT_FALSE(file_write("game:../written.txt", "x", 1));
    // Looks at the disk as well as at the result, so a call that reports failure but still writes
    // would be noticed.
    EXPECT_FALSE(fs::exists(root + "written.txt"));
    EXPECT_FALSE(server->makeDir("game:../Escape/"));
    EXPECT_FALSE(fs::exists(root + "Escape"));
    EXPECT_FALSE(server->deleteFile("game:../secret.txt"));
    EXPECT_TRUE(fs::exists(root + "secret.txt"));
    // A disk path is a root of its own and is taken as given.
    EXPECT_EQ(ReadText(server->manglePath(game + "../secret.txt")), "secret");
}

TEST_F(aFileServerTest, makeDirCreatesNestedFoldersAndReportsTheResult)
{
    ASSERT_TRUE(server->makeDir("userappdata:Lumvane/Vorn/"));
    EXPECT_TRUE(fs::is_directory(root + "data/Lumvane/Vorn"));
    log.Clear();
    // Making a folder that already exists counts as success and logs nothing, with or without the
    // final slash.
    EXPECT_TRUE(server->makeDir("userappdata:Lumvane/Vorn/"));
    EXPECT_TRUE(server->makeDir("userappdata:Lumvane/Vorn"));
    EXPECT_EQ(log.Text(), "");
    // An existing folder of another case is used rather than a second one.
    EXPECT_TRUE(server->makeDir("userappdata:LUMVANE\\vorn\\Saves"));
    EXPECT_TRUE(fs::is_directory(root + "data/Lumvane/Vorn/Saves"));

    // A file in the way: the folder cannot exist at the end.
    WriteText(game + "blocker", "x");
    EXPECT_FALSE(server->makeDir("game:blocker/inner/"));
    // The message ends at the part that could not be made, here the blocking file, and does not
    // mention "inner".
    EXPECT_TRUE(log.HasLine("aFileServer::makeDir(" + game + "blocker...) failed!"));
    EXPECT_TRUE(server->dirExists("userappdata:Lumvane/Vorn", false));
    EXPECT_FALSE(server->dirExists("game:blocker", false));
}

TEST_F(aFileServerTest, deleteFileDeletesOneFileAndLogsFailures)
{
    WriteText(game + "a.txt", "a");
    EXPECT_TRUE(server->fileExists("game:a.txt", false));
    EXPECT_TRUE(server->deleteFile("GAME:A.TXT"));
    EXPECT_FALSE(fs::exists(game + "a.txt"));
    EXPECT_FALSE(server->deleteFile("game:a.txt"));
    // Unlike makeDir, this logs the name as given and not the translated path.
    EXPECT_TRUE(log.HasLine("aFileServer::deleteFile(game:a.txt) failed!"));
    fs::create_directories(game + "folder");
    // The folder is empty, so a plain remove of the path would succeed; only a check for the kind
    // of entry keeps it.
    EXPECT_FALSE(server->deleteFile("game:folder"));
    EXPECT_TRUE(fs::is_directory(game + "folder"));
}

TEST_F(aFileServerTest, namesAreFoundWithoutRegardToCaseComponentByComponent)
{
    WriteText(game + "GameData/Images/Hero.PNG", "hero");
    // Each part of the path takes the spelling found on disk, whatever the case in the name, and
    // backslashes count as separators.
    EXPECT_EQ(server->manglePath("game:gamedata\\IMAGES\\hero.png"), game + "GameData/Images/Hero.PNG");
    EXPECT_EQ(ReadText(server->manglePath("game:GAMEDATA/images/HERO.png")), "hero");
    // Missing parts keep their spelling after the last match.
    EXPECT_EQ(server->manglePath("game:gamedata/Sounds/x.ogg"), game + "GameData/Sounds/x.ogg");
    // A file added later is seen although the folder was listed before.
    WriteText(game + "GameData/Images/Villain.png", "villain");
    aFile villain("game:gamedata/images/VILLAIN.PNG");
    ASSERT_NE(villain.GetData(), nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(villain.GetData()), villain.GetSize()), "villain");
    // The spelled name wins when both exist.
    WriteText(game + "GameData/Images/hero.png", "lower");
    EXPECT_EQ(ReadText(server->manglePath("game:GameData/Images/hero.png")), "lower");
}

// Found names are kept while their folders stay as they were: folders dated an
// hour back (settled), then changed under the kept answers.
TEST_F(aFileServerTest, keptNamesFollowChangesToTheirFolders)
{
    // Any entry added, removed or renamed later gives the folder a new date about an hour away
    // from this one, so the change shows even when the test runs faster than the file system's
    // clock ticks.
    auto settle = [&](std::initializer_list<std::string> folders) {
        for (const std::string& folder : folders)
            fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1));
    };
    auto read = [](const char* name) {
        aFile file(name);
        return file.GetData() ? std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize())
                              : std::string("<none>");
    };
    WriteText(game + "Data/Images/Hero.PNG", "hero");
    testkit::zip::Write(game + "Packed.zip", {{"Sub/a.txt", "archived", true}});
    // Must come after the files are written, because creating them dates the folders anew.
    settle({game, game + "Data", game + "Data/Images"});

    // Twice each: found, then kept.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(server->manglePath("game:data/images/hero.png"), game + "Data/Images/Hero.PNG");
        // A miss is asked for twice as well, since a kept "not there" must also give way once the
        // file appears.
        EXPECT_EQ(read("game:data/sounds/x.ogg"), "<none>");
        EXPECT_EQ(read("game:packed/sub/A.TXT"), "archived");
    }
    // A renamed entry, a folder that appears, a loose file beside the archive.
    fs::rename(game + "Data/Images/Hero.PNG", game + "Data/Images/HERO.png");
    // Sounds is new, so this changes the date of Data, the last folder that matched for the
    // missing name. In the same way the new folder Packed changes the game folder.
    WriteText(game + "Data/Sounds/X.ogg", "sound");
    WriteText(game + "Packed/Sub/a.txt", "loose");
    EXPECT_EQ(server->manglePath("game:data/images/hero.png"), game + "Data/Images/HERO.png");
    EXPECT_EQ(read("game:data/sounds/x.ogg"), "sound");
    EXPECT_EQ(read("game:packed/sub/A.TXT"), "loose");
    // And gone again.
    settle({game, game + "Packed"});
    EXPECT_EQ(read("game:packed/sub/A.TXT"), "loose");
    fs::remove_all(game + "Packed");
    EXPECT_EQ(read("game:packed/sub/A.TXT"), "archived");
}

namespace {
struct aFileServerExtractTest : testkit::files::Fixture {
    std::string Copy(const std::string& name)
    {
        std::string path = server->extractToTemp(name, false);
        return path.empty() ? std::string("<none>") : ReadText(path);
    }
};
} // namespace

TEST_F(aFileServerExtractTest, extractToTempCopiesArchivedFilesIntoAPrivateFolder)
{
    // Both entries are called clip.ogv but lie in different folders. Their copies need different
    // paths, while each path must still end in the original name.
    testkit::zip::Write(game + "Video.zip", {{"intro/clip.ogv", "intro clip", true}, {"outro/clip.ogv", "outro clip"}});
    std::string first = server->extractToTemp("game:Video/intro/clip.ogv", false);
    std::string second = server->extractToTemp("game:Video/outro/clip.ogv", false);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadText(first), "intro clip");
    EXPECT_EQ(ReadText(second), "outro clip");
    EXPECT_TRUE(first.ends_with("clip.ogv"));

    std::string temp = plat::folders::TempDir();
    EXPECT_EQ(first.rfind(temp + "Vorn/", 0), 0u) << first;
    struct stat info{};
    ASSERT_EQ(stat(temp.c_str(), &info), 0);
    // Owner only: the group and others may neither list nor enter the temporary folder.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // The second argument includes archives in the search; without it the archived clip does not
    // exist.
    EXPECT_TRUE(server->fileExists("game:Video/intro/clip.ogv", true));
    EXPECT_FALSE(server->fileExists("game:Video/intro/clip.ogv", false));

    // Teardown removes the copies and their folder.
    server.reset();
    // The copies belong to the server and go with it, so a path from extractToTemp must not be
    // used after the server is gone.
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(temp + "Vorn"));
}

TEST_F(aFileServerExtractTest, extractToTempWritesOncePerSourceAndName)
{
    WriteText(game + "movie.swf", "old");
    std::string path = server->extractToTemp("game:movie.swf", false);
    WriteText(game + "movie.swf", "new");
    // Neither the other spelling nor the other value of the flag makes a second copy, and the
    // changed source is not read again: the text stays "old".
    EXPECT_EQ(server->extractToTemp("GAME:Movie.swf", true), path);
    EXPECT_EQ(ReadText(path), "old");
    // A new server (as a new run) copies the current file.
    server.reset();
    server = std::make_unique<aFileServer>("Vorn");
    // Assigns live in the server object, so the new one has to be told about "game" again.
    server->setAssign("game", game);
    EXPECT_EQ(Copy("game:movie.swf"), "new");
}

TEST_F(aFileServerExtractTest, extractToTempFailsWithoutBytesOrWhenTheCopyCannotBeWritten)
{
    EXPECT_EQ(server->extractToTemp("game:missing.ogv", false), "");
    WriteText(game + "empty.ogv", "");
    EXPECT_EQ(server->extractToTemp("game:empty.ogv", false), "");

    // A full disk: writes stop at the file size limit.
    WriteText(game + "big.ogv", std::string(8192, 'x'));
    std::string copy;
    {
        // The limit lasts only for this block; it has to end before the later try, which writes
        // all 8192 bytes.
        testkit::FileSizeLimit full(1024);
        copy = server->extractToTemp("game:big.ogv", false);
    }
    EXPECT_EQ(copy, "");
    EXPECT_TRUE(log.HasLine("aFileServer::extractToTemp(game:big.ogv) failed!"));
    // Nothing was remembered: a later try succeeds.
    EXPECT_EQ(Copy("game:big.ogv"), std::string(8192, 'x'));
}
