#pragma once
#include <cstdint>
#include <string>

namespace GUI {
class Widget;
}

// The width of the widest line ("\n" apart) of `text` in the widget's font at
// its font size, each line truncated to whole pixels; `limit` as soon as one
// line reaches it. 0 for an empty text or a widget without a font.
int32_t WidestTextLine(const GUI::Widget& widget, const std::u16string& text, int32_t limit);
