/*
 * Tests the window wrapper: its basic properties, its focus under SDL drivers without a window
 * system, and its icon. Create makes the window and Current returns it until it is destroyed. The
 * focus test also reads the message pump, because a wrong focus change would show there as
 * ActivateApp. Its window and the pump are reset in each round, so that no driver inherits the
 * state of the one before.
 */
#include "platform/window/Window.h"

#include "platform/core/testing/PlatTestSupport.h"
#include "platform/window/Events.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

TEST(Window, CreateTitleSizeAndModes)
{
    auto window = plat::Window::Create({"Vorn", 320, 200, false, true});
    ASSERT_TRUE(window) << plat::Window::Error();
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

    // Destroying the window must also clear Current, or later callers would get a dangling
    // pointer.
    window.reset();
    EXPECT_EQ(plat::Window::Current(), nullptr);
}

// Without a window system nothing can take the focus away: a full-screen
// window (made so at creation or later) counts as focused, and no focus
// message comes out of the pump across full-screen toggles.
TEST(Window, FocusedWithoutWindowSystem)
{
    struct Case {
        const char* driver;
        bool createdFullscreen;
    } cases[] = {{"offscreen", true}, {"offscreen", false}, {"dummy", true}, {"dummy", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.driver << (c.createdFullscreen ? " created" : " made") << " full screen");
        // Set before Create, since SDL picks its video driver when video starts; the check after
        // Create proves that this driver was taken.
        testkit::ScopedEnv driver("SDL_VIDEODRIVER", c.driver);
        plat::events::Reset();
        plat::Window::Params params{"Vorn", 800, 600, false, true, c.createdFullscreen};
        auto window = plat::Window::Create(params);
        ASSERT_TRUE(window) << plat::Window::Error();
        ASSERT_STREQ(SDL_GetCurrentVideoDriver(), c.driver);
        window->Show();
        std::vector<plat::events::Message> messages;
        auto drain = [&] {
            plat::events::Message m;
            while (plat::events::PeekMessage(m))
                messages.push_back(m);
        };
        drain();
        if (!c.createdFullscreen) {
            EXPECT_TRUE(window->SetFullscreen(true));
            drain();
        }
        EXPECT_TRUE(window->IsFullscreen());
        EXPECT_TRUE(window->HasFocus());
        // Goes to windowed first and then back, so both directions are crossed from full screen.
        for (bool fullscreen : {false, true}) {
            EXPECT_TRUE(window->SetFullscreen(fullscreen));
            drain();
            EXPECT_EQ(window->IsFullscreen(), fullscreen);
            EXPECT_TRUE(window->HasFocus());
        }
        for (const auto& m : messages)
            EXPECT_NE(m.msg, plat::events::Msg::ActivateApp) << "wParam " << m.wParam;
        window.reset();
        plat::events::Reset();
    }
}

TEST(Window, SetIconTakesArgbPictures)
{
    auto window = plat::Window::Create({"Vorn", 320, 200, true, false, false, true});
    ASSERT_TRUE(window) << plat::Window::Error();
    // A transparent 32x32 picture with an opaque 16x16 square in its middle; 0xFF3060C0 is alpha
    // FF, red 30, green 60, blue C0.
    std::vector<uint32_t> picture(32 * 32, 0);
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x)
            picture[size_t(y) * 32 + size_t(x)] = 0xFF3060C0;
    // SDL keeps its last error text until it is cleared, so an older error would fail the check
    // below.
    SDL_ClearError();
    EXPECT_TRUE(window->SetIcon(picture.data(), 32, 32));
    EXPECT_STREQ(SDL_GetError(), "");
    // 16 x 64 and 32 x 32 are both 1024 pixels, so the buffer is exactly large enough for either
    // shape.
    EXPECT_TRUE(window->SetIcon(picture.data(), 16, 64)); // any shape of the same pixels
    EXPECT_STREQ(SDL_GetError(), "");

    // A null picture and sizes of zero or less must be refused with false.
    struct Case {
        const uint32_t* pixels;
        int width, height;
    } refused[] = {{nullptr, 32, 32}, {picture.data(), 0, 32}, {picture.data(), 32, 0}, {picture.data(), -1, 32}};
    for (const auto& c : refused)
        EXPECT_FALSE(window->SetIcon(c.pixels, c.width, c.height)) << c.width << "x" << c.height;
}
