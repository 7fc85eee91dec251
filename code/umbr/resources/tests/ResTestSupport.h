#pragma once
// Helpers of the resource tests: a private folder for fixture files, the log
// captured to a file and read back, and the clock pinned for the test.
#include "platform/core/Clock.h"
#include "umbr/kernel/testing/LogCapture.h"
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
        plat::clock::Pin(1'000'000'000);
        a_srand(1);
    }
    void TearDown() override
    {
        plat::clock::Unpin();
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

    testkit::LogFolder m_folder{"umbr_res_"};
    testkit::LogCapture& log = m_folder.log;
    const std::filesystem::path m_dir = m_folder.dir.Dir();
};

} // namespace restest
