#include "platform/window/OpenUrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
