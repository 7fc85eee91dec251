#pragma once
#include "umbr/kernel/a_log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A private temporary folder and a log file for one test.
struct VideoTempDir : ::testing::Test {
    std::filesystem::path dir;
    std::string logPath;

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              (std::string("umbr_video_") + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        logPath = (dir / "test.log").string();
        ASSERT_TRUE(aLogFile::Open(logPath, true));
    }
    void TearDown() override
    {
        aLogFile::Close();
        std::filesystem::remove_all(dir);
    }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    void WriteBytes(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(dir / name, std::ios::binary);
        out << bytes;
    }
    void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::vector<uint8_t> ReadBytes(const std::string& path) const
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string Log() const
    {
        std::ifstream in(logPath);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};
