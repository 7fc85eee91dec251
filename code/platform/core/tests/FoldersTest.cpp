/*
 * Checks how the program's, temporary and user folders are found. The fixture points HOME and the
 * XDG variables into a fresh folder, and tests then write a user-dirs.dirs file or change the
 * variables before asking for a path. Expected paths are built from that root, so the real user's
 * settings play no part. Folders that are found come back ending in "/", and one that cannot be
 * found comes back as an empty string.
 */
#include "platform/core/Folders.h"
#include "platform/core/testing/TempHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using plat::folders::Special;

namespace {
// The order of the members matters: root is copied from home, so home must be built first. The
// framework makes a new fixture for each test, which gives each its own folder and environment.
struct FoldersTest : ::testing::Test {
    testkit::TempHome home{"umbr_folders_test_"};
    std::string root = home.Root();
    // TempHome names the config folder but does not make it, and without it WriteUserDirs could
    // not create its file.
    void SetUp() override { fs::create_directories(root + "config"); }
    void WriteUserDirs(const std::string& text) { std::ofstream(root + "config/user-dirs.dirs") << text; }
};
} // namespace

TEST_F(FoldersTest, ExeDirIsTheFolderOfTheRunningProgram)
{
    std::string dir = plat::folders::ExeDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    // Ties the check to the test program's file name; renaming that program means changing this
    // line too.
    EXPECT_TRUE(fs::exists(dir + "plat_core_tests"));
}

TEST_F(FoldersTest, TempDirIsPrivateAndMadeOnce)
{
    std::string temp = plat::folders::TempDir();
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.back(), '/');
    EXPECT_EQ(plat::folders::TempDir(), temp);
    struct stat info{};
    ASSERT_EQ(stat(temp.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask drops the file type bits and leaves the permissions: 0700 is full access for the
    // owner and none for others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, getuid());

    // Removed by someone else: a new private folder takes its place.
    fs::remove_all(temp);
    std::string again = plat::folders::TempDir();
    ASSERT_FALSE(again.empty());
    ASSERT_EQ(stat(again.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(FoldersTest, SpecialFoldersFollowXdg)
{
    // The lines cover $HOME with a subfolder, an absolute path, leading blanks with $HOME alone,
    // and an unquoted relative path. The last is ignored, so Videos falls back to home/Videos/,
    // just as Documents does with no line at all.
    WriteUserDirs("# written by xdg-user-dirs-update\n"
                  "XDG_DESKTOP_DIR=\"$HOME/Desk\"\n"
                  "XDG_MUSIC_DIR=\"" +
                  root + "music\"\n"
                  "  XDG_PICTURES_DIR=\"$HOME/\"\n"
                  "XDG_VIDEOS_DIR=relative/ignored\n");
    struct Case {
        Special folder;
        std::string path;
    };
    // CommonAppData shares the user's data folder, while the other Common folders have no place
    // here and give "".
    const Case cases[] = {
        {Special::UserProfile, root + "data/"},
        {Special::UserAppData, root + "data/"},
        {Special::CommonAppData, root + "data/"},
        {Special::UserStartMenu, root + "data/applications/"},
        {Special::UserPrograms, root + "data/applications/"},
        {Special::UserDesktop, root + "home/Desk/"},
        {Special::UserMusic, root + "music/"},
        {Special::UserPictures, root + "home/"},
        {Special::UserVideos, root + "home/Videos/"},
        {Special::UserDocuments, root + "home/Documents/"},
        {Special::CommonDocuments, ""},
        {Special::CommonMusic, ""},
        {Special::CommonVideos, ""},
        {Special::CommonStartMenu, ""},
        {Special::CommonPrograms, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::folders::SpecialFolder(c.folder), c.path) << static_cast<int>(c.folder);
}

TEST_F(FoldersTest, DefaultsWithoutXdgVariables)
{
    // These direct changes do not leak into later tests: TempHome noted the earlier values when it
    // was built and puts them back when it goes.
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(plat::folders::SpecialFolder(Special::UserAppData), root + "home/.local/share/");
    EXPECT_EQ(plat::folders::SpecialFolder(Special::UserPictures), root + "home/Pictures/");
    // A relative XDG_DATA_HOME is treated as if it were unset, so the default under HOME applies.
    setenv("XDG_DATA_HOME", "relative/path", 1);
    EXPECT_EQ(plat::folders::SpecialFolder(Special::UserAppData), root + "home/.local/share/");
    // With HOME gone as well, there is nothing to build a default on.
    unsetenv("HOME");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(plat::folders::SpecialFolder(Special::UserAppData), "");
    EXPECT_EQ(plat::folders::SpecialFolder(Special::UserMusic), "");
}

TEST_F(FoldersTest, MaxPathLengthIsTheSystemsLimit)
{
    EXPECT_GE(plat::folders::MaxPathLength(), 1024u);
}
