#pragma once
#include <optional>
#include <string>
#include <string_view>

// The system clipboard for text. The desktop clipboard holds UTF-8; the
// engine's text is UTF-16, converted here both ways. An 8-bit text in a legacy
// code page is never offered by the desktop, but a reader must be ready for
// it (tests put one there through the memory clipboard).
namespace plat::clipboard {

struct Contents {
    bool opened = false;                 // false: the clipboard could not be read
    std::optional<std::u16string> unicode; // text as UTF-16
    std::optional<std::string> legacy;     // 8-bit text in the legacy code page
};

// Replaces the clipboard's contents by the text; false when nothing was set
// (no clipboard, or the copy could not be made).
bool SetText(std::u16string_view text);
// What the clipboard holds now.
Contents Read();

// UTF-8 and UTF-16 for the clipboard's own use (invalid input becomes U+FFFD).
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

namespace test {
// Swaps the desktop clipboard for one in memory (what headless tests use), or
// back (false). The memory clipboard starts empty and opened.
void UseMemory(bool on);
// Memory clipboard only: the contents as the next reads will see them.
void SetContents(const Contents& contents);
// Memory clipboard only: the next SetText fails as if no copy could be made.
void FailNextWrite();
} // namespace test

} // namespace plat::clipboard
