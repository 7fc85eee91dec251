/*
 * Turns words of GUI scripts into numbers. The alignment and fill parsers share one three-word
 * lookup, Keyword, while hot keys are split into words: leading words are matched against the
 * modifier names and the last one goes through HotkeyCode and its table. Unknown words raise no
 * error, they give a fallback value or are passed over.
 */
#include "umbr/gui/Parsers.h"

namespace GUI {

namespace {

// Only A to Z are folded, without regard to the locale; other bytes must match exactly.
bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

struct KeyName {
    const char* name;
    int32_t code;
};

const KeyName HotkeyNameTable[] = {
    {"0", 0x0B}, {"1", 0x02}, {"2", 0x03}, {"3", 0x04}, {"4", 0x05}, {"5", 0x06}, {"6", 0x07},
    {"7", 0x08}, {"8", 0x09}, {"9", 0x0A},
    {"a", 0x1E}, {"b", 0x30}, {"c", 0x2E}, {"d", 0x20}, {"e", 0x12}, {"f", 0x21}, {"g", 0x22},
    {"h", 0x23}, {"i", 0x17}, {"j", 0x24}, {"k", 0x25}, {"l", 0x26}, {"m", 0x32}, {"n", 0x31},
    {"o", 0x18}, {"p", 0x19}, {"q", 0x10}, {"r", 0x13}, {"s", 0x1F}, {"t", 0x14}, {"u", 0x16},
    {"v", 0x2F}, {"w", 0x11}, {"x", 0x2D}, {"y", 0x15}, {"z", 0x2C},
    {"f1", 0x3B}, {"f2", 0x3C}, {"f3", 0x3D}, {"f4", 0x3E}, {"f5", 0x3F}, {"f6", 0x40},
    {"f7", 0x41}, {"f8", 0x42}, {"f9", 0x43}, {"f10", 0x44}, {"f11", 0x57}, {"f12", 0x58},
    {"num0", 0x52}, {"num1", 0x4F}, {"num2", 0x50}, {"num3", 0x51}, {"num4", 0x4B}, {"num5", 0x4C},
    {"num6", 0x4D}, {"num7", 0x47}, {"num8", 0x48}, {"num9", 0x49}, {"numenter", 0x9C},
    {"num+", 0x4E}, {"num/", 0xB5}, {"num.", 0x53}, {"num*", 0x37}, {"num-", 0x4A},
    {"'", 0x28}, {"`", 0x29}, {"/", 0x35}, {"\\", 0x2B}, {".", 0x34}, {"-", 0x0C}, {"=", 0x0D},
    {"[", 0x1A}, {"]", 0x1B}, {";", 0x27},
    {"backspace", 0x0E}, {"capslock", 0x3A}, {"scrolllock", 0x46}, {"numlock", 0x45},
    {"insert", 0xD2}, {"delete", 0xD3}, {"left", 0xCB}, {"right", 0xCD}, {"up", 0xC8},
    {"down", 0xD0}, {"end", 0xCF}, {"esc", 0x01}, {"home", 0xC7}, {"enter", 0x1C},
    {"pageup", 0xC9}, {"pagedown", 0xD1}, {"pause", 0xC5}, {"lctrl", 0x1D}, {"rctrl", 0x9D},
    {"lalt", 0x38}, {"ralt", 0xB8}, {"lshift", 0x2A}, {"rshift", 0x36}, {"tab", 0x0F},
    {"space", 0x39},
};
// Pins the number of entries, so adding or removing a key name needs this count changed too.
static_assert(sizeof(HotkeyNameTable) / sizeof(HotkeyNameTable[0]) == 99);

// words[i] pairs with values[i], and other is returned when none of the three matches. The array
// references make the compiler insist on exactly this length.
int32_t Keyword(std::string_view text, const char* const (&words)[3], const int32_t (&values)[3], int32_t other)
{
    for (int i = 0; i < 3; ++i)
        if (EqualNoCase(text, words[i]))
            return values[i];
    return other;
}

// The word compared over its own length, as a prefix of the keyword.
bool ModifierIs(std::string_view word, std::string_view keyword)
{
    // "s" and "sh" both match "shift", while "shifts" is longer than the keyword and fails. An
    // empty word would match every keyword, so the caller has to rule it out.
    return word.size() <= keyword.size() && EqualNoCase(word, keyword.substr(0, word.size()));
}

} // namespace

int32_t ParseHorizontalAlign(std::string_view text)
{
    return Keyword(text, {"left", "center", "right"}, {0, 1, 2}, 0);
}

int32_t ParseVerticalAlign(std::string_view text)
{
    return Keyword(text, {"top", "center", "bottom"}, {0, 1, 2}, 0);
}

int32_t ParseFillType(std::string_view text)
{
    // The fallback 0 differs from "none", which is 1, so a caller can tell an unknown word from an
    // explicit "none".
    return Keyword(text, {"none", "stretch", "tile"}, {1, 2, 3}, 0);
}

int32_t HotkeyCode(std::string_view name)
{
    for (const KeyName& entry : HotkeyNameTable)
        if (EqualNoCase(name, entry.name))
            return entry.code;
    return 0;
}

// For "ctrl|s" the bar at index 4 ends the word "ctrl", which sets modifier 2; the rest, "s", has
// no separator after it and is looked up as the key, giving 0x1F. "shift alt f4" gives modifiers 5
// and key 0x3E.
void ParseHotkey(std::string_view text, int32_t& key, int32_t& modifiers)
{
    key = 0;
    modifiers = 0;
    size_t i = 0;
    for (;;) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        // Empty or blank text leaves here with both outputs still 0.
        if (i >= text.size())
            return;
        size_t separator = text.find_first_of("| \t", i);
        if (separator == std::string_view::npos) {
            key = HotkeyCode(text.substr(i));
            return;
        }
        std::string_view word = text.substr(i, separator - i);
        // An empty word (two separators in a row) names no modifier.
        if (!word.empty()) {
            // The three keywords start with different letters, so a word matches at most one of
            // them and the order of the tests does not matter. A word that matches none is
            // skipped.
            if (ModifierIs(word, "shift"))
                modifiers |= 1;
            else if (ModifierIs(word, "alt"))
                modifiers |= 4;
            else if (ModifierIs(word, "ctrl"))
                modifiers |= 2;
        }
        i = separator + 1;
    }
}

} // namespace GUI
