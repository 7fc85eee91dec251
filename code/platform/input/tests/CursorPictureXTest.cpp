// The cursor picture the X server shows over the window (read back through
// XFIXES, in an Xvfb of the test's own): translucent colours as drawn, and
// only the last cursor a frame set. Skipped without Xvfb or libXfixes.
#include "platform/core/testing/BareXServer.h"
#include "platform/input/Cursor.h"
#include "platform/input/testing/WindowChild.h"
#include "platform/window/Window.h"
#include "platform/window/X11Fullscreen.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#if VORN_HAVE_XFIXES
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace {

// The first pixel of the cursor the server shows.
uint32_t ShownPixel(Display* d)
{
    XFixesCursorImage* image = XFixesGetCursorImage(d);
    const uint32_t pixel = image && image->width > 0 ? uint32_t(image->pixels[0]) : 0;
    if (image)
        XFree(image);
    return pixel;
}

plat::cursor::Handle Filled(uint32_t argb)
{
    plat::cursor::CursorImage image;
    image.frames.push_back({4, 4, 0, 0, std::vector<uint32_t>(16, argb)});
    image.stepFrames = {0};
    image.stepJiffies = {0};
    return plat::cursor::Create(image);
}

} // namespace

TEST(CursorPictureX, ShowsTranslucentColoursAndOnlyTheFramesLastCursor)
{
    testkit::BareXServer server;
    if (server.Name().empty())
        GTEST_SKIP() << "needs Xvfb";
    const int code = testkit::InWindowChild(server.Name(), [&](const plat::x11::Geometry& client) {
        Display* d = XOpenDisplay(server.Name().c_str());
        if (!d)
            return 6;
        XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, client.x + 50, client.y + 60);
        XSync(d, False);
        const plat::cursor::Handle red = Filled(0x80FF0000), blue = Filled(0xFF0000FF);
        plat::cursor::SetCursor(blue);
        plat::cursor::Tick();
        XSync(d, False);
        if (ShownPixel(d) != 0xFF0000FF)
            return 3;
        // One frame sets red, then blue again: the pointer stays blue.
        plat::cursor::SetCursor(red);
        XSync(d, False);
        const uint32_t between = ShownPixel(d);
        plat::cursor::SetCursor(blue);
        plat::cursor::Tick();
        XSync(d, False);
        if (between != 0xFF0000FF || ShownPixel(d) != 0xFF0000FF)
            return 4;
        // Half-covering red shows as the server reads it: colour times alpha.
        plat::cursor::SetCursor(red);
        plat::cursor::Tick();
        XSync(d, False);
        const uint32_t shown = ShownPixel(d);
        plat::cursor::Reset();
        return shown == 0x80800000 ? 0 : 5;
    });
    EXPECT_EQ(code, 0) << "2: no window, 3: the cursor not shown, 4: a cursor set and replaced in a frame showed, "
                          "5: the translucent colour not multiplied by its alpha, 6: no X connection";
}

#else

TEST(CursorPictureX, ShowsTranslucentColoursAndOnlyTheFramesLastCursor)
{
    GTEST_SKIP() << "needs libXfixes at build time";
}

#endif
