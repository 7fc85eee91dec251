/*
 * Moves text between callers, who use UTF-16, and SDL's clipboard, which uses UTF-8. SetText and
 * Read first look at an in-memory clipboard that UseMemory turns on for tests, and go to SDL when
 * it is off and video is running. The mutex guards the in-memory state and is let go before SDL is
 * called. Malformed text is not an error: its bad parts become U+FFFD.
 */
#include "platform/window/Clipboard.h"

#include <SDL.h>

#include <mutex>

namespace plat::clipboard {
namespace {

struct Memory {
    bool on = false;
    bool failNextWrite = false;
    Contents contents;
};

std::mutex g_mutex;
Memory g_memory;

constexpr char32_t Replacement = 0xFFFD;

// Does not check c: Utf16ToUtf8 has already replaced lone surrogates.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out += char16_t(c);
    } else {
        // U+1F600 less 0x10000 is 0xF600: the top ten bits, 0x3D, give 0xD83D and the low ten,
        // 0x200, give 0xDE00.
        c -= 0x10000;
        out += char16_t(0xD800 + (c >> 10));
        out += char16_t(0xDC00 + (c & 0x3FF));
    }
}

} // namespace

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    // Enough for any input, since no sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        char32_t c = 0;
        if (b < 0x80) {
            length = 1;
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            length = 2;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4;
            c = b & 0x07;
        }
        // A length of 0 means the byte cannot start a sequence. The end is checked before the
        // loop, so a cut-off sequence is never read past the text.
        bool valid = length > 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const unsigned char t = static_cast<unsigned char>(text[i + k]);
            if ((t & 0xC0) != 0x80)
                valid = false;
            else
                c = (c << 6) | (t & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are refused.
        static constexpr char32_t Least[5] = {0, 0, 0x80, 0x800, 0x10000};
        // The bytes C0 80 decode to 0, below the 0x80 that two bytes must reach, so they are
        // refused.
        if (valid && (c < Least[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF))
            valid = false;
        if (!valid) {
            out += char16_t(Replacement);
            // Skips a single byte, so good text after a broken start is kept: C3 41 gives U+FFFD
            // and then "A".
            ++i;
            continue;
        }
        AppendUtf16(out, c);
        i += length;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = Replacement; // a lone half of a pair
        }
        AppendUtf8(out, c);
    }
    return out;
}

bool SetText(std::u16string_view text)
{
    {
        std::lock_guard lock(g_mutex);
        if (g_memory.on) {
            if (g_memory.failNextWrite) {
                g_memory.failNextWrite = false;
                return false;
            }
            g_memory.contents = Contents{true, std::u16string(text), std::nullopt};
            return true;
        }
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    return SDL_SetClipboardText(Utf16ToUtf8(text).c_str()) == 0;
}

Contents Read()
{
    {
        std::lock_guard lock(g_mutex);
        if (g_memory.on)
            return g_memory.contents;
    }
    Contents contents;
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return contents;
    // Set even when there is no text, so an empty clipboard differs from one that could not be
    // reached.
    contents.opened = true;
    if (SDL_HasClipboardText()) {
        char* text = SDL_GetClipboardText();
        if (text) {
            contents.unicode = Utf8ToUtf16(text);
            // SDL hands over its own copy of the text, which the caller must free.
            SDL_free(text);
        }
    }
    return contents;
}

namespace test {

void UseMemory(bool on)
{
    std::lock_guard lock(g_mutex);
    // Starting afresh drops old contents and any planned write failure, whether turning on or off.
    g_memory = Memory{};
    g_memory.on = on;
    g_memory.contents.opened = true;
}

void SetContents(const Contents& contents)
{
    std::lock_guard lock(g_mutex);
    g_memory.contents = contents;
}

void FailNextWrite()
{
    std::lock_guard lock(g_mutex);
    // Used up by the next SetText while the memory clipboard is on.
    g_memory.failNextWrite = true;
}

} // namespace test
} // namespace plat::clipboard
