#pragma once
// The engine log captured to a file for tests, and the questions tests ask of
// it. Header only: any test target that links the kernel can include it.
#include "platform/core/testing/TempDir.h"
#include "umbr/kernel/a_log.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

// "HH:MM:SS.mmm" (the hours may run longer under a pinned clock).
inline bool IsLogStamp(const std::string& s)
{
    return !s.empty() && s.find_first_not_of("0123456789:.") == std::string::npos;
}

// Each line's text of a log file, without its time stamp; also for logs the
// application opened itself.
inline std::vector<std::string> LogLines(const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    const std::string text = ReadFile(path);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        const size_t tab = line.find('\t');
        lines.push_back(tab != std::string::npos && IsLogStamp(line.substr(0, tab)) ? line.substr(tab + 1) : line);
        start = end + 1;
    }
    return lines;
}

// The two questions over log lines: a line that is exactly `text`, or a
// fragment anywhere in a line.
inline bool HasLine(const std::vector<std::string>& lines, const std::string& text)
{
    for (const std::string& line : lines)
        if (line == text)
            return true;
    return false;
}
inline bool HasFragment(const std::vector<std::string>& lines, const std::string& fragment)
{
    for (const std::string& line : lines)
        if (line.find(fragment) != std::string::npos)
            return true;
    return false;
}

// Opens the log anew in `path` and closes it when the object goes. Every log
// line is "HH:MM:SS.mmm<tab><text>"; the questions look at the texts.
class LogCapture {
public:
    explicit LogCapture(std::string path) : m_path(std::move(path)) { Clear(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { aLogFile::Close(); }

    const std::string& Path() const { return m_path; }
    // The file as it stands, time stamps and all.
    std::string Text() const { return ReadFile(m_path); }
    // Each line's text, without its time stamp.
    std::vector<std::string> Lines() const { return LogLines(m_path); }

    // A line whose whole text is `text` (it may hold line ends of its own).
    bool HasLine(const std::string& text) const { return CountLines(text) > 0; }
    size_t CountLines(const std::string& text) const
    {
        const std::string all = Text();
        const std::string wanted = "\t" + text + "\n";
        size_t count = 0;
        for (size_t at = all.find(wanted); at != std::string::npos; at = all.find(wanted, at + 1)) {
            const size_t lineStart = at == 0 ? 0 : all.rfind('\n', at - 1) + 1; // npos + 1 is 0
            if (IsLogStamp(all.substr(lineStart, at - lineStart)))
                ++count;
        }
        return count;
    }
    // Anywhere in any line: for texts that end in a system message, a path or
    // a number the test does not pin.
    bool HasFragment(const std::string& fragment) const { return CountFragments(fragment) > 0; }
    size_t CountFragments(const std::string& fragment) const
    {
        size_t count = 0;
        for (const std::string& line : Lines())
            for (size_t at = line.find(fragment); at != std::string::npos; at = line.find(fragment, at + 1))
                ++count;
        return count;
    }
    bool Empty() const { return Text().empty(); }

    // Starts the file anew.
    void Clear() { EXPECT_TRUE(aLogFile::Open(m_path, true)) << m_path; }

private:
    std::string m_path;
};

// A private temporary folder with the log open in it as "test.log"; both go
// with the object. Tests hold one, or derive their fixture from LogFolderTest.
struct LogFolder {
    explicit LogFolder(const std::string& prefix = "umbr_test_") : dir(prefix) {}
    TempDir dir;
    LogCapture log{dir.Path("test.log")};
};

class LogFolderTest : public ::testing::Test {
protected:
    LogFolder folder;
    TempDir& dir = folder.dir;
    LogCapture& log = folder.log;
};

} // namespace testkit
