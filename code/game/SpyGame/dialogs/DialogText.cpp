/*
 * Splits a text at its line breaks and measures each piece in the widget's font until one reaches
 * the limit.
 */
#include "game/SpyGame/dialogs/DialogText.h"

#include "umbr/gfx/aFont.h"
#include "umbr/gui/Widget.h"

#include <algorithm>

int32_t WidestTextLine(const GUI::Widget& widget, const std::u16string& text, int32_t limit)
{
    aFont* font = widget.GetFont(false);
    if (!font || text.empty())
        return 0;
    // The size is set on a local copy, not on the font the widget returned.
    aFont measure = *font;
    measure.setSize(widget.GetFontSize(false));
    int32_t width = 0;
    size_t from = 0;
    // A trailing line break leaves one empty last piece, which is not measured.
    while (from <= text.size()) {
        size_t to = text.find(u'\n', from);
        if (to == std::u16string::npos)
            to = text.size();
        if (to > from) {
            const auto lineWidth = int32_t(measure.getTextSize(text.substr(from, to - from)).x);
            if (lineWidth >= limit)
                return limit;
            width = std::max(width, lineWidth);
        }
        from = to + 1;
    }
    return width;
}
