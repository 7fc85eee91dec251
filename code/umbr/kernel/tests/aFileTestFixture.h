#pragma once
// A fresh folder per test with HOME and XDG_* pointed into it, the log written
// there, and a file server whose "game" assign is <folder>/Game/.
#include "platform/core/testing/TempHome.h"
#include "umbr/kernel/testing/LogCapture.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/a_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace filetest {

inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

struct Fixture : ::testing::Test {
    testkit::TempHome home{"umbr_file_test_"};
    std::string root = home.Root(); // ends with "/"
    std::string game = root + "Game/";
    testkit::LogCapture log{root + "test.log"};
    std::unique_ptr<aFileServer> server;

    void SetUp() override
    {
        std::filesystem::create_directories(game);
        server = std::make_unique<aFileServer>("Vorn");
        server->setAssign("game", game);
    }

    void TearDown() override
    {
        server.reset();
    }

    // A file's bytes through aFile as text, or "<null>" when it cannot be read.
    std::string Read(const std::string& name)
    {
        aFile file(name);
        if (!file.GetData())
            return "<null>";
        return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
    }
};

} // namespace filetest
