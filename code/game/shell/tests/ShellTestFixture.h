#pragma once
// A fresh folder per test with HOME and XDG_* pointed into it, the log written
// there, and a file server whose user folders lie inside it.
#include "platform/core/testing/TempHome.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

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

struct Fixture : ::testing::Test {
    testkit::TempHome home{"game_shell_test_"};
    std::string root = home.Root(); // ends with "/"
    testkit::LogCapture log{root + "test.log"};
    std::unique_ptr<aFileServer> server;

    void SetUp() override
    {
        server = std::make_unique<aFileServer>("Vorn");
    }

    void TearDown() override
    {
        server.reset();
    }

    // Disk path of a virtual name.
    std::string Disk(const std::string& path) const { return server->manglePath(path); }
    void MakeDir(const std::string& path) { ASSERT_TRUE(server->makeDir(path)); }
};

} // namespace shelltest
