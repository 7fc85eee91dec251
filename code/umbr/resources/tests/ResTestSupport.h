#pragma once
// Helpers of the resource tests: a private folder for fixture files, the log
// captured to a file and read back, and the clock pinned for the test.
#include "platform/core/Clock.h"
#include "umbr/kernel/a_log.h"
#include "umbr/util/aRandom.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace restest {

class Fixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::filesystem::temp_directory_path() /
                ("umbr_res_" + std::to_string(getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        ASSERT_TRUE(aLogFile::Open((m_dir / "test.log").string(), true));
        plat::clock::Pin(1'000'000'000);
        a_srand(1);
    }
    void TearDown() override
    {
        aLogFile::Close();
        plat::clock::Unpin();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // Folder path with a trailing "/" ("" gives the fixture folder itself).
    std::string Dir(const std::string& sub = "") const
    {
        std::string path = (m_dir / sub).string();
        if (path.back() != '/')
            path += '/';
        return path;
    }
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::filesystem::path p = m_dir / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }
    std::string WriteText(const std::string& name, const std::string& text) const
    {
        return Write(name, std::vector<uint8_t>(text.begin(), text.end()));
    }

    // Texts of the log lines so far (after the time stamp).
    std::vector<std::string> LogLines() const
    {
        std::ifstream in(m_dir / "test.log");
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line)) {
            size_t tab = line.find('\t');
            lines.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
        }
        return lines;
    }
    bool LogHas(const std::string& text) const
    {
        auto lines = LogLines();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    size_t LogCount(const std::string& text) const
    {
        auto lines = LogLines();
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), text));
    }
    void ClearLog() { aLogFile::Open((m_dir / "test.log").string(), true); }

    std::filesystem::path m_dir;
};

} // namespace restest
