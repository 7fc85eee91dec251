/*
 * Moves the pointer on an X display and reads back the cursor's picture and its changes, over a
 * connection of its own. The constructor connects and subscribes to cursor events; if either the
 * display or XFixes is missing, the object stays unconnected and its methods return false, a
 * default picture or 0. A build without XFixes gets stubs that answer the same way.
 */
#include "game/app/testing/XPointer.h"

#if VORN_HAVE_XFIXES
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <cmath>

namespace testkit::game {

namespace {
Display* X(void* display) { return static_cast<Display*>(display); }
} // namespace

bool XPointer::Available() { return true; }

XPointer::XPointer(const std::string& display)
{
    Display* d = XOpenDisplay(display.c_str());
    if (!d)
        return;
    int error = 0;
    if (!XFixesQueryExtension(d, &m_eventBase, &error)) {
        XCloseDisplay(d);
        return;
    }
    XFixesSelectCursorInput(d, DefaultRootWindow(d), XFixesDisplayCursorNotifyMask);
    // The server has handled the subscription before the constructor returns, so later cursor
    // changes are reported.
    XSync(d, False);
    m_display = d;
}

XPointer::~XPointer()
{
    if (m_display)
        XCloseDisplay(X(m_display));
}

bool XPointer::MoveTo(int x, int y)
{
    if (!m_display)
        return false;
    Display* d = X(m_display);
    const Window root = DefaultRootWindow(d);
    Window rootOfTree = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, root, &rootOfTree, &parent, &children, &count))
        return false;
    // The game's window: the largest one shown (there is no window manager).
    XWindowAttributes best{};
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
            a.width * a.height > best.width * best.height)
            best = a;
    }
    if (children)
        XFree(children);
    if (best.width <= 0)
        return false;
    // The 1024x768 picture is fitted and centred in the window. At 1280x720 from (0, 0) the scale
    // is 0.9375, left 160 and top 0; (512, 384), aimed at its pixel's middle, lands on (640, 360).
    const double scale = std::min(best.width / 1024.0, best.height / 768.0);
    const double left = best.x + (best.width - 1024 * scale) / 2, top = best.y + (best.height - 768 * scale) / 2;
    XWarpPointer(d, None, root, 0, 0, 0, 0, int(std::lround(left + (x + 0.5) * scale)),
                 int(std::lround(top + (y + 0.5) * scale)));
    XSync(d, False);
    return true;
}

PointerPicture XPointer::Picture()
{
    PointerPicture picture;
    if (!m_display)
        return picture;
    XFixesCursorImage* image = XFixesGetCursorImage(X(m_display));
    if (!image)
        return picture;
    picture.width = image->width;
    picture.height = image->height;
    picture.hotX = image->xhot;
    picture.hotY = image->yhot;
    picture.x = image->x;
    picture.y = image->y;
    // XFixes stores each ARGB pixel in an unsigned long, which may be 64 bits wide, so the cast
    // keeps the low 32.
    for (int i = 0; i < picture.width * picture.height; ++i)
        picture.argb.push_back(uint32_t(image->pixels[i]));
    XFree(image);
    return picture;
}

int XPointer::Changes()
{
    if (!m_display)
        return 0;
    Display* d = X(m_display);
    // Brings in events still under way; False keeps them queued. The loop then empties the queue,
    // so each call counts only changes since the previous one.
    XSync(d, False);
    int changes = 0;
    while (XPending(d)) {
        XEvent event;
        XNextEvent(d, &event);
        changes += event.type == m_eventBase + XFixesCursorNotify ? 1 : 0;
    }
    return changes;
}

} // namespace testkit::game

#else

namespace testkit::game {

bool XPointer::Available() { return false; }
XPointer::XPointer(const std::string&) {}
XPointer::~XPointer() = default;
bool XPointer::MoveTo(int, int) { return false; }
PointerPicture XPointer::Picture() { return {}; }
int XPointer::Changes() { return 0; }

} // namespace testkit::game

#endif
