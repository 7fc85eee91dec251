#include "platform/core/Folders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace fs = std::filesystem;
using plat::folders::Special;

namespace {
// Keeps the variables the tests change and puts them back afterwards.
struct SavedEnv {
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    SavedEnv()
    {
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
            const char* value = std::getenv(name);
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~SavedEnv()
    {
        for (const auto& [name, value] : saved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }
};

struct FoldersTest : ::testing::Test {
    SavedEnv env;
    std::string root;
    void SetUp() override
    {
        root = (fs::temp_directory_path() / ("umbr_folders_test_" + std::to_string(getpid()))).string() + "/";
        fs::remove_all(root);
        fs::create_directories(root + "config");
        setenv("HOME", (root + "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root + "config").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(root); }
    void WriteUserDirs(const std::string& text) { std::ofstream(root + "config/user-dirs.dirs") << text; }
};
} // namespace

TEST_F(FoldersTest, ExeDirIsTheFolderOfTheRunningProgram)
{
    std::string dir = plat::folders::ExeDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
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
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(plat::folders::SpecialFolder(Special::UserAppData), root + "home/.local/share/");
    EXPECT_EQ(plat::folders::SpecialFolder(Special::UserPictures), root + "home/Pictures/");
    setenv("XDG_DATA_HOME", "relative/path", 1);
    EXPECT_EQ(plat::folders::SpecialFolder(Special::UserAppData), root + "home/.local/share/");
    unsetenv("HOME");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(plat::folders::SpecialFolder(Special::UserAppData), "");
    EXPECT_EQ(plat::folders::SpecialFolder(Special::UserMusic), "");
}

TEST_F(FoldersTest, MaxPathLengthIsTheSystemsLimit)
{
    EXPECT_GE(plat::folders::MaxPathLength(), 1024u);
}
