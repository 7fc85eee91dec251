/*
 * Tests the crash handler with real crashes. A forked child installs the handler, sets the dump
 * folder and runs a function that kills it, while the parent waits and then reads the exit status,
 * the dump and the log. The handler's log callback is a plain function that gets just the text, so
 * the child passes it the log file through a global descriptor.
 */
#include "platform/core/CrashHandler.h"

#include "platform/core/testing/PlatTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <thread>
#include <ctime>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>

namespace {
// Opened in the child; the parent's copy stays -1, as fork gives the child its own memory.
int g_logFd = -1;
void WriteLogLine(const char* text)
{
    plat::crash::WriteSignalSafe(g_logFd, text, std::strlen(text));
    plat::crash::WriteSignalSafe(g_logFd, "\n", 1);
}

// tm counts years from 1900 and months from 0, so March 2024 is held as 124 and 2 and both need
// correcting.
std::string Today()
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return plat::crash::DumpFileName(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

// Runs crash() in a child with the handler installed; returns its exit status.
int CrashInChild(const std::string& folder, const std::string& logPath, void (*crash)())
{
    pid_t pid = fork();
    if (pid == 0) {
        g_logFd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        plat::crash::Install(&WriteLogLine);
        plat::crash::SetDumpFolder(folder);
        crash();
        // Reached only if crash() returns. 42 differs from the 1 the tests expect, so a crash that
        // did not happen shows up. _exit also skips the exit handlers and unflushed streams
        // inherited from the parent.
        _exit(42);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

constexpr const char* Banner = "== !!! == !!! == !!! == !!! == !!! == !!! == !!! == !!! == !!! ==";
} // namespace

TEST(CrashHandler, DumpNameHasTheLocalDate)
{
    EXPECT_EQ(plat::crash::DumpFileName(2024, 3, 7), "crash_2024.03.07.dmp");
    EXPECT_EQ(plat::crash::DumpFileName(987, 12, 31), "crash_0987.12.31.dmp");
}

TEST(CrashHandler, FatalSignalsAndTerminateWriteTheDumpAndTheLogLines)
{
    // The exceptions are thrown in a thread of their own, where nothing catches them and
    // std::terminate runs. Thrown directly, they could be caught by the test framework further up
    // the child's stack.
    struct Case {
        const char* name;
        void (*crash)();
        const char* inDump;
    } cases[] = {
        {"segv", [] { raise(SIGSEGV); }, "Signal: 11 (SIGSEGV)"},
        {"abort", [] { abort(); }, "Signal: 6 (SIGABRT)"},
        {"fpe", [] { raise(SIGFPE); }, "Signal: 8 (SIGFPE)"},
        {"terminate", [] { std::thread([] { throw std::runtime_error("boom"); }).join(); },
         "Uncaught exception: boom"},
        {"code", [] { std::thread([] { throw 0x88760827u; }).join(); }, "Uncaught exception: 0x88760827"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::TempDir dir;
        std::string folder = dir.Dir().string() + "/";
        std::string log = folder + "log.txt";
        int status = CrashInChild(folder, log, c.crash);
        // The handler has to end the process by a normal exit with 1; a child killed by the signal
        // itself fails here.
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 1);

        std::string name = Today();
        std::string dump = testkit::ReadAll(dir.Dir() / name);
        // Searching backwards from position 0 can match at the start only, so this is a prefix
        // test.
        EXPECT_EQ(dump.rfind("umbr crash report\n", 0), 0u);
        EXPECT_NE(dump.find(c.inDump), std::string::npos) << dump.substr(0, 300);
        EXPECT_NE(dump.find("Backtrace:\n"), std::string::npos);
        EXPECT_NE(dump.find("Memory map:\n"), std::string::npos);
        // No ".tmp" twin may stay beside the finished dump.
        EXPECT_FALSE(std::filesystem::exists(dir.Dir() / (name + ".tmp")));

        std::string expected = std::string(Banner) + "\nCritical error! File \"" + name + "\" has been saved to\n" +
                               folder + "\n" + Banner + "\n";
        EXPECT_EQ(testkit::ReadAll(log), expected);
    }
}

TEST(CrashHandler, WithoutAFolderOnlyTheMessage)
{
    testkit::TempDir dir;
    std::string log = dir.Dir().string() + "/log.txt";
    // An empty folder name means no dump, so the message names no file.
    int status = CrashInChild("", log, [] { raise(SIGSEGV); });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(testkit::ReadAll(log), std::string(Banner) + "\nCritical error!\n" + Banner + "\n");
}
