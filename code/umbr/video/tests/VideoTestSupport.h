/*
 * Base fixture of the video tests: each test gets a folder and a captured log of its own. Fixtures
 * built on it write generated input through `WriteBytes`, pass the names from `Path` to the code
 * under test, and read back what that code saved with `ReadBytes`.
 */
#pragma once
#include "umbr/kernel/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A private temporary folder and a log file for one test.
struct VideoTempDir : ::testing::Test {
    // Has to stay the first member: `log` and `dir` are initialised from it, in declaration order.
    testkit::LogFolder folder{"umbr_video_"};
    testkit::LogCapture& log = folder.log;
    const std::filesystem::path dir = folder.dir.Dir();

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
};
