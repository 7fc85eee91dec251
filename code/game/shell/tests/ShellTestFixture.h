#pragma once
// A fresh folder per test with HOME and XDG_* pointed into it, the log written
// there, and a file server whose user folders lie inside it.
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/a_log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace shelltest {

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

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

struct Fixture : ::testing::Test {
    SavedEnv env;
    std::string root; // ends with "/"
    std::string logPath;
    std::unique_ptr<aFileServer> server;

    void SetUp() override
    {
        static int counter = 0;
        root = (std::filesystem::temp_directory_path() /
                ("game_shell_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter)))
                   .string() +
               "/";
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        setenv("HOME", (root + "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root + "config").c_str(), 1);
        logPath = root + "test.log";
        ASSERT_TRUE(aLogFile::Open(logPath, true));
        server = std::make_unique<aFileServer>("Vorn");
    }

    void TearDown() override
    {
        server.reset();
        aLogFile::Close();
        std::filesystem::remove_all(root);
    }

    // Disk path of a virtual name.
    std::string Disk(const std::string& path) const { return server->manglePath(path); }
    void MakeDir(const std::string& path) { ASSERT_TRUE(server->makeDir(path)); }
    std::string Log() { return ReadBytes(logPath); }
    bool Logged(const std::string& line) { return Log().find("\t" + line + "\n") != std::string::npos; }
    void ClearLog() { ASSERT_TRUE(aLogFile::Open(logPath, true)); }
};

} // namespace shelltest
