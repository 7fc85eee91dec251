#pragma once
// The pointer as the X server shows it over the game's window: moved to a game
// pixel, its picture read back through XFIXES. Without libXfixes at build time
// nothing opens and Available() says so.
#include <cstdint>
#include <string>
#include <vector>

namespace testkit::game {

// A cursor picture: ARGB pixels (0xAARRGGBB), rows top to bottom.
struct PointerPicture {
    int width = 0, height = 0, hotX = 0, hotY = 0;
    int x = -1, y = -1; // the pointer on the screen
    std::vector<uint32_t> argb;
};

class XPointer {
public:
    static bool Available();
    explicit XPointer(const std::string& display);
    ~XPointer();
    XPointer(const XPointer&) = delete;
    XPointer& operator=(const XPointer&) = delete;

    bool IsOpen() const { return m_display != nullptr; }
    // Puts the pointer over game pixel (x, y) of the game's window, which shows
    // its 1024 x 768 picture centred at a uniform scale; false without a window.
    bool MoveTo(int x, int y);
    PointerPicture Picture();
    // How often the cursor shown changed since the last call.
    int Changes();

private:
    void* m_display = nullptr;
    int m_eventBase = 0;
};

} // namespace testkit::game
