#pragma once
// Shared by the tests of the game shell: a private sandbox for the per-user
// folders, a game folder written by the test, and the log of the run.
#include "platform/core/Folders.h"
#include "platform/window/MessageBox.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace testkit::game {

inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The environment of a sandboxed run: the user folders below root/sandbox and
// the game folder root/game, which stands in for the program's folder ("home:")
// while the sandbox lives. Each test has folders of its own, so tests run side by side.
class Sandbox {
public:
    Sandbox()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorn_test_XXXXXX").string();
        root = mkdtemp(pattern.data());
        game = root / "game";
        std::filesystem::create_directories(game);
        plat::folders::OverrideExeDir(game.string());
        for (const char* sub : {"home", "data", "config", "tmp", "run"})
            std::filesystem::create_directories(root / "sandbox" / sub);
        std::filesystem::permissions(root / "sandbox" / "run", std::filesystem::perms::owner_all);
        Set("HOME", root / "sandbox" / "home");
        Set("XDG_DATA_HOME", root / "sandbox" / "data");
        Set("XDG_CONFIG_HOME", root / "sandbox" / "config");
        Set("TMPDIR", root / "sandbox" / "tmp");
        Set("XDG_RUNTIME_DIR", root / "sandbox" / "run");
    }
    ~Sandbox()
    {
        plat::folders::OverrideExeDir("");
        for (const auto& [name, value] : m_saved) {
            if (value == "\x01")
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    void Write(const std::string& relative, const std::string& text) { WriteText(game / relative, text); }
    // The per-user application folder of a company and application.
    std::filesystem::path UserFolder(const std::string& company, const std::string& app) const
    {
        return root / "sandbox" / "data" / company / app;
    }

    std::filesystem::path root;
    std::filesystem::path game;

    // What tests write into the game folder.
    void RemoveGameFiles()
    {
        std::error_code ec;
        for (const char* name : {"Game.ini", "GameData", "SplashScr", "MoreGames.ini", "moregames.ini"})
            std::filesystem::remove_all(game / name, ec);
    }

private:
    void Set(const char* name, const std::filesystem::path& value)
    {
        const char* old = std::getenv(name);
        m_saved.emplace(name, old ? old : "\x01");
        setenv(name, value.c_str(), 1);
    }
    std::map<std::string, std::string> m_saved;
};

// A game folder with what a start needs: settings, the texts, splash settings.
inline void WriteMinimalGame(Sandbox& box, const std::string& language = "English")
{
    box.Write("Game.ini", "[Graphics]\nHiColor = 1\nVSync = 0\nShowFPS = 0\nScrWidth = 1024\nScrHeight = 768\n"
                          "[Other]\nLanguage = " + language + "\nSplashScrEnabled = 1\nFastStart = 0\n"
                          "[Sound]\nAmbient = 1\nMusic = 1\n");
    box.Write("GameData/Language/English/Text/Main.txt", "app_name = \"Vorn Test Title\"\n"
                                                          "default_player = \"Player\"\n");
    box.Write("GameData/Language/English/Text/Comics.txt", "comics_1 = \"Page\"\n");
    box.Write("SplashScr/settings.ini", "[splash]\nimage =\nsound =\nvideo = 0\ncentered = 1\nskip = 1\n"
                                        "fadeintime = 1.0\nfadeouttime = 0.5\nshowtime = 2\n"
                                        "fadeincolor = FF808080\nfadeoutcolor = FF000000\n");
}

// The log questions, for logs a test captures and logs the game opened itself.
using testkit::HasFragment;
using testkit::HasLine;
using testkit::LogLines;

} // namespace testkit::game
