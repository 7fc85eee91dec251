#pragma once
// Helpers of the text reader tests: a private temporary folder for fixture
// files and a log captured to a file and read back as its texts.
#include "umbr/kernel/a_log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace texttest {

class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "umbr_text_XXXXXX").string();
        if (char* made = mkdtemp(pattern.data()))
            m_path = made;
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Path of a file in the folder ("" gives the folder with a trailing "/").
    std::string Path(const std::string& name = "") const { return m_path + "/" + name; }
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        std::filesystem::path p = Path(name);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }

private:
    std::string m_path;
};

// Opens the log in its own file; Texts() gives each line without its time stamp.
class LogCapture {
public:
    LogCapture() { aLogFile::Open(m_dir.Path("test.log"), true); }
    ~LogCapture() { aLogFile::Close(); }

    std::vector<std::string> Texts() const
    {
        std::ifstream in(m_dir.Path("test.log"));
        std::vector<std::string> texts;
        std::string line;
        while (std::getline(in, line)) {
            size_t tab = line.find('\t');
            texts.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
        }
        return texts;
    }
    void Reset() { aLogFile::Open(m_dir.Path("test.log"), true); }

private:
    TempDir m_dir;
};

} // namespace texttest
