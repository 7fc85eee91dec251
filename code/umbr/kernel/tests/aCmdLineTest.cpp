/*
 * Checks how a command line string is split into entries, and how a critical section behaves
 * between threads. Entries flattens a parsed line into a vector, so that each row of the table
 * compares a whole list at once. The expected lists start with "invalid" at index 0, so the words
 * of the text begin at index 1.
 */
#include "umbr/kernel/aCmdLine.h"
#include "umbr/util/aCriticalSection.h"

#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {
std::vector<std::string> Entries(const aCmdLine& cmd)
{
    std::vector<std::string> out;
    for (int i = 0; i < cmd.GetCount(); ++i)
        out.push_back(cmd.GetEntry(i));
    return out;
}
using V = std::vector<std::string>;
} // namespace

TEST(aCmdLine, Splitting)
{
    struct Case {
        std::string text;
        // A single trailing space adds nothing, but a second separator in a row gives an empty
        // entry, as between \r and \n.
        V entries;
    } cases[] = {
        {"", {"invalid"}},
        {"-x \"a b\" c", {"invalid", "-x", "a b", "c"}},
        {"\"abc", {"invalid", "abc"}},
        {"a  ", {"invalid", "a", ""}},
        {"a ", {"invalid", "a"}},
        {"\t-w\t800 \"\" -h\r\n600", {"invalid", "-w", "800", "", "-h", "", "600"}},
        {"\"x y\"z w", {"invalid", "x y", "z", "w"}},
    };
    for (const auto& c : cases) {
        aCmdLine cmd(c.text);
        EXPECT_EQ(Entries(cmd), c.entries) << c.text;
    }
    aCmdLine cmd("a");
    EXPECT_EQ(cmd.GetEntry(2), nullptr);
    EXPECT_EQ(cmd.GetEntry(-1), nullptr);
}

TEST(aCmdLine, KeepsAtMost64Entries)
{
    std::string text;
    for (int i = 0; i < 70; ++i)
        text += std::to_string(i) + " ";
    aCmdLine cmd(text);
    ASSERT_EQ(cmd.GetCount(), 64);
    // The placeholder takes one of the 64 places, so the numbers 63 to 69 are dropped.
    EXPECT_STREQ(cmd.GetEntry(63), "62");
}

TEST(aCmdLine, ReadsTheApplicationsCommandLine)
{
    testkit::LogFolder folder;
    {
        aCmdLine none;
        EXPECT_EQ(Entries(none), V{"invalid"});
    }
    {
        aApplication app; // its command line is empty until Init
        aCmdLine empty;
        EXPECT_EQ(Entries(empty), V{"invalid"});
    }
    EXPECT_TRUE(folder.log.HasLine("aCmdLine. Error, aApplication object not created!"));
    // Only the object made without an application logs.
    EXPECT_EQ(folder.log.CountFragments("aApplication object not created"), 1u);
}

TEST(aCriticalSection, ReentrantAndExclusive)
{
    aCriticalSection cs;
    cs.Enter();
    cs.Enter(); // the owner may enter again
    bool other = true;
    // Asked from another thread, as the owner itself would get in.
    std::thread([&] { other = cs.TryEnter(); }).join();
    EXPECT_FALSE(other);
    cs.Leave();
    cs.Leave();
    std::thread([&] {
        other = cs.TryEnter();
        if (other)
            cs.Leave();
    }).join();
    EXPECT_TRUE(other);
}
