#pragma once
// Fixtures of the input widget tests: a log in a private folder, a font of
// fixed advances measured without a texture, event counters and key presses.
#include "umbr/gfx/aFont.h"
#include "umbr/gui/KeybEventArgs.h"
#include "umbr/gui/Server.h"
#include "umbr/gui/SubscriberInterface.h"
#include "umbr/gui/Widget.h"
#include "umbr/kernel/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace inputtest {

// Glyphs by code with their advance; every glyph is `height` pixels high.
class FixedLoader : public aFontDataLoader {
public:
    void Load(const std::string&) override {}
    void Add(char16_t code, int16_t advance, uint16_t height)
    {
        aFontChar c;
        c.rect = aRect(0, 0, uint16_t(advance), height);
        chars[code] = c;
    }
};

// A font without texture: printable ASCII, the Cyrillic letters, Yo, yo and
// the numero sign, each `advance` pixels wide and 20 high; extra advances by
// code replace or add glyphs.
inline std::unique_ptr<aFont> MakeFont(int16_t advance = 10, const std::map<char16_t, int16_t>& extra = {})
{
    auto loader = std::make_shared<FixedLoader>();
    for (char16_t c = 32; c < 127; ++c)
        loader->Add(c, advance, 20);
    for (char16_t c = 0x410; c <= 0x44F; ++c)
        loader->Add(c, advance, 20);
    loader->Add(0x401, advance, 20);
    loader->Add(0x451, advance, 20);
    loader->Add(0x2116, advance, 20);
    for (const auto& [code, width] : extra)
        loader->Add(code, width, 20);
    loader->lineHeight = 20.f;
    auto font = std::make_unique<aFont>("");
    font->loader = loader;
    font->reset();
    return font;
}

// Counts the firings of one event.
class Counter : public GUI::SubscriberInterface {
public:
    bool operator()(const GUI::EventArgs&) const override
    {
        ++count;
        return true;
    }
    mutable int count = 0;
};

inline std::shared_ptr<Counter> Count(GUI::Widget& w, const std::string& event)
{
    auto counter = std::make_shared<Counter>();
    w.SubscribeEvent(event, counter);
    return counter;
}

// A key press as the GUI server delivers it to the focused widget.
inline GUI::KeybEventArgs Key(GUI::Widget* w, int32_t key, int32_t modifiers = 0)
{
    GUI::KeybEventArgs args(w);
    args.key = key;
    args.modifiers = modifiers;
    args.character = GUI::Server::KeyToChar(key, modifiers);
    return args;
}

// DirectInput key codes.
enum KeyCode : int32_t {
    K_Backspace = 14,
    K_Y = 21,
    K_Enter = 28,
    K_A = 30,
    K_Z = 44,
    K_X = 45,
    K_C = 46,
    K_V = 47,
    K_Home = 199,
    K_Up = 200,
    K_PageUp = 201,
    K_Left = 203,
    K_Right = 205,
    K_End = 207,
    K_Down = 208,
    K_PageDown = 209,
    K_Delete = 211,
};
constexpr int32_t Shift = 1, Ctrl = 2;

// The key that types a character (US layout) with its shift bit, or 0.
inline int32_t KeyOf(char c, int32_t& modifiers)
{
    for (int32_t key = 1; key < 256; ++key)
        for (int32_t shift : {0, 1})
            if (GUI::Server::KeyToChar(key, shift) == uint8_t(c)) {
                modifiers = shift;
                return key;
            }
    return 0;
}

// Types the characters one key press each.
template <class W>
void Type(W& w, const std::string& text)
{
    for (char c : text) {
        int32_t mods = 0;
        const int32_t key = KeyOf(c, mods);
        ASSERT_NE(key, 0) << c;
        GUI::KeybEventArgs args = Key(&w, key, mods);
        w.OnKeyDown(args);
    }
}

template <class W>
void Press(W& w, int32_t key, int32_t modifiers = 0)
{
    GUI::KeybEventArgs args = Key(&w, key, modifiers);
    w.OnKeyDown(args);
}

// A mouse event on a widget at a point inside it, with a motion.
inline GUI::MouseEventArgs Mouse(GUI::Widget* w, int32_t x, int32_t y, int32_t dx = 0, int32_t dy = 0,
                                 int32_t button = GUI::MouseEventArgs::Left, int32_t modifiers = 0)
{
    GUI::MouseEventArgs args(w);
    args.x = x;
    args.y = y;
    args.dx = dx;
    args.dy = dy;
    args.button = button;
    args.modifiers = modifiers;
    return args;
}

} // namespace inputtest
