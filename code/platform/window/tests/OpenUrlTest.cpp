/*
 * Tests which addresses count as web links and how they reach the desktop's opener. OpenUrl checks
 * the address first, then gives it to a hook or starts xdg-open. An opener that cannot be started
 * fails the call itself, while one that ends badly is learned of later through TakeOpenerFailures.
 * The tests put their own xdg-open script on a replaced PATH, so no browser is opened.
 */
#include "platform/window/OpenUrl.h"

#include "platform/core/testing/PlatTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {
// A desktop opener of our own on the PATH: a script with that body.
void FakeOpener(const std::filesystem::path& folder, const std::string& body)
{
    const auto path = folder / "xdg-open";
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// The failures once every opener started has ended (the openers here end at once).
std::vector<std::string> FailuresWhenEnded()
{
    // Polls up to 1000 times with 10 ms between, about ten seconds, because the opener runs on
    // after OpenUrl has returned. An empty result means that no failure came in that time.
    std::vector<std::string> failures;
    for (int i = 0; i < 1000; ++i) {
        auto more = plat::TakeOpenerFailures();
        failures.insert(failures.end(), more.begin(), more.end());
        if (!failures.empty())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return failures;
}
} // namespace

TEST(OpenUrl, AcceptsOnlyHttpAndHttpsWithoutControlCharacters)
{
    struct Case {
        std::string url;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"http://example.com", true},
        {"https://example.com/games?id=1&x=%20", true},
        {"HTTPS://Example.com", true},
        {"https://", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.com", false},
        {"", false},
        {" https://example.com", false},
        {"https://example.com\n--flag", false},
        {std::string("https://exa\0mple.com", 20), false},
        {"https://example.com\x7F", false},
        {"https://example.com/\t", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::IsWebAddress(c.url), c.accepted) << c.url;
}

TEST(OpenUrl, HandsOnlyCheckedAddressesToTheDesktop)
{
    std::vector<std::string> opened;
    plat::SetOpenUrlHook([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(plat::OpenUrl("https://example.com/more"));
    EXPECT_FALSE(plat::OpenUrl("cmd.exe /c calc"));
    EXPECT_FALSE(plat::OpenUrl("https://example.com/\r\nx"));
    plat::SetOpenUrlHook(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/more"});
}

// The desktop's opener gets the address as one argument, without a shell; an
// opener that is missing or cannot open the link is reported, not lost.
TEST(OpenUrl, TheOpenersFailureIsReported)
{
    testkit::TempDir dir;
    // PATH holds only the empty folder, so the first call finds no xdg-open at all.
    testkit::ScopedEnv path("PATH", dir.Dir().string());
    std::string error;

    EXPECT_FALSE(plat::OpenUrl("https://example.com/", &error));
    EXPECT_EQ(error, "xdg-open: No such file or directory");
    EXPECT_TRUE(plat::TakeOpenerFailures().empty());

    const std::string url = "https://example.com/a b;touch x$(id)&c='d'";
    // The script writes its argument count and first argument, then fails with code 3. The file
    // must read "1|" and the unchanged address: a shell in between would have split it at the
    // space and the semicolon.
    FakeOpener(dir.Dir(), "printf '%s|%s' \"$#\" \"$1\" > \"" + (dir.Dir() / "seen").string() + "\"\nexit 3");
    ASSERT_TRUE(plat::OpenUrl(url, &error));
    EXPECT_EQ(FailuresWhenEnded(), std::vector<std::string>{"xdg-open ended with code 3"});
    EXPECT_EQ(testkit::ReadAll(dir.Dir() / "seen"), "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(dir.Dir() / "x"));
    EXPECT_TRUE(plat::TakeOpenerFailures().empty()); // told once

    // An opener that succeeds leaves nothing to report once it has ended.
    std::filesystem::remove(dir.Dir() / "seen");
    FakeOpener(dir.Dir(), "printf ok > \"" + (dir.Dir() / "seen").string() + "\"");
    ASSERT_TRUE(plat::OpenUrl("http://example.com/", &error));
    // Waits for the script's output, then a little longer, since the process may still be running
    // just after it wrote "ok".
    for (int i = 0; i < 1000 && testkit::ReadAll(dir.Dir() / "seen") != "ok"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(plat::TakeOpenerFailures().empty());

    EXPECT_FALSE(plat::OpenUrl("file:///etc/passwd", &error));
    EXPECT_EQ(error, "not an http or https address without control characters");
}
