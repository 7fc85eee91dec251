/*
 * Takes one real window through its title, size and fullscreen changes and its destruction, so it
 * needs a system on which a window can be created.
 */
#include "platform/core/Window.h"

#include <gtest/gtest.h>

TEST(Window, CreateTitleSizeAndModes)
{
    auto window = plat::Window::Create({"Vorn", 320, 200, false, true});
    ASSERT_TRUE(window) << plat::Window::Error();
    // Creating the window also makes it the current one; destroying it at the end must clear that
    // again.
    EXPECT_EQ(plat::Window::Current(), window.get());
    EXPECT_NE(window->Native(), nullptr);
    EXPECT_EQ(window->Title(), "Vorn");
    window->SetTitle("Other");
    EXPECT_EQ(window->Title(), "Other");
    int w = 0, h = 0;
    window->GetSize(w, h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    window->SetSize(400, 300);
    // The new size must be visible at once, without handling events in between.
    window->GetSize(w, h);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 300);
    window->SetBordered(true);
    window->SetAlwaysOnTop(false);

    EXPECT_FALSE(window->IsFullscreen());
    EXPECT_TRUE(window->SetFullscreen(true));
    EXPECT_TRUE(window->IsFullscreen());
    EXPECT_TRUE(window->SetFullscreen(false));
    EXPECT_FALSE(window->IsFullscreen());
    EXPECT_GE(window->RefreshRate(), 0);

    window.reset();
    EXPECT_EQ(plat::Window::Current(), nullptr);
}
