/*
 * Checks the log through the file it leaves on disk. The fixture opens a log in a temporary
 * directory, and its tests close the log before reading the text back. The plain tests cover
 * logging with no file open and the shortening of source paths.
 */
#include "umbr/kernel/a_log.h"

#include "platform/core/Clock.h"
#include "platform/core/testing/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {
struct LogFixture : ::testing::Test {
    testkit::TempDir dir;
    std::string path = dir.Path("a_log_test.log");
    void SetUp() override { ASSERT_TRUE(aLogFile::Open(path, true)); }
    void TearDown() override
    {
        aLogFile::Close();
        plat::clock::Unpin();
    }
};
} // namespace

TEST_F(LogFixture, a_logLineCarriesTimeSinceStartAndText)
{
    a_log("value %d", 42);
    aLogFile::Close();
    std::string text = testkit::ReadFile(path);
    // Twelve characters of time, a tab, eight of text and a newline make 22.
    ASSERT_EQ(text.size(), 22u);
    EXPECT_EQ(text[2], ':');
    EXPECT_EQ(text[8], '.');
    EXPECT_EQ(text.substr(12), "\tvalue 42\n");
}

TEST_F(LogFixture, a_logClockBeforeTheStartReadsAsZero)
{
    // The clock now reads earlier than the log's start, so the elapsed time is held at zero.
    plat::clock::Pin(0);
    a_log("early");
    aLogFile::Close();
    EXPECT_EQ(testkit::ReadFile(path), "00:00:00.000\tearly\n");
}

TEST_F(LogFixture, a_logNullFormatAndLongText)
{
    a_log(nullptr);
    a_log("%s", std::string(5000, 'x').c_str());
    aLogFile::Close();
    std::string text = testkit::ReadFile(path);
    auto first = text.substr(0, text.find('\n'));
    EXPECT_EQ(first.substr(13), "a_log. NULL log string");
    auto second = text.substr(text.find('\n') + 1);
    // Time and tab take 13, then 1999 of the 5000 letters survive, then the newline.
    EXPECT_EQ(second.size(), 13u + 1999u + 1u);
}

TEST(a_log, WritesNothingWithoutFile)
{
    aLogFile::Close();
    EXPECT_EQ(a_log("nothing"), 0);
    EXPECT_FALSE(aLogFile::IsOpen());
}

TEST(a_sourceLocation, OnlyBackslashSeparatesFolders)
{
    EXPECT_EQ(a_sourceLocation("d:\\src\\util/x.h", 40), "(util/x.h, line 40)");
    EXPECT_EQ(a_sourceLocation("plain.cpp", 7), "(plain.cpp, line 7)");
}
