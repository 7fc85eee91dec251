/*
 * Checks that a message box goes to a hook when one is set, and to standard error when there is no
 * display.
 */
#include "platform/window/MessageBox.h"

#include <gtest/gtest.h>

TEST(MessageBox, HookReplacesTheBox)
{
    std::string caption, text;
    bool error = false;
    plat::SetMessageBoxHook([&](const std::string& c, const std::string& t, bool e) {
        caption = c;
        text = t;
        error = e;
    });
    plat::ShowMessageBox("Error!", "text", true, nullptr);
    // The hook writes to this test's local variables by reference, so it is removed before they go
    // away.
    plat::SetMessageBoxHook(nullptr);
    EXPECT_EQ(caption, "Error!");
    EXPECT_EQ(text, "text");
    EXPECT_TRUE(error);
}

TEST(MessageBox, WithoutADisplayTheTextGoesToStandardError)
{
    testing::internal::CaptureStderr();
    plat::ShowMessageBox("Warning!", "no display here", false, nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Warning!\nno display here\n");
}
