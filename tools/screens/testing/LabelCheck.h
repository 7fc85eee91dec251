#pragma once
// The labels a generator draws, caught as DrawLabel draws them, with the
// ground under each, and the check that each stands out from that ground and
// lies inside its picture. Shared by the generators' tests.
#include "ScreenGen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace screengen::testing {

// One label as DrawLabel was asked to draw it, with the ground under it.
struct DrawnLabel {
    std::string text;
    int pictureWidth = 0, pictureHeight = 0;
    int x = 0, y = 0, width = 0, height = 0; // the label's box in its picture
    uint32_t ink = 0;
    std::map<uint32_t, int> ground; // opaque colours under the box and their pixel counts
    int clear = 0;                  // see-through pixels under the box
    int outside = 0;                // pixels of the box beyond the picture

    int Area() const { return width * height; }
    // Mostly over see-through pixels: its ground is what the game shows there.
    bool SeeThrough() const { return clear * 2 >= Area(); }
    std::string Where() const
    {
        return text + " at " + std::to_string(x) + "," + std::to_string(y) + " of a " + std::to_string(pictureWidth) +
               "x" + std::to_string(pictureHeight) + " picture";
    }
};

// Every label (not only blanks) that DrawLabel draws while `draw` runs.
inline std::vector<DrawnLabel> LabelsDrawnBy(const std::function<void()>& draw)
{
    std::vector<DrawnLabel> labels;
    WatchLabels([&](const imagegen::Picture& p, int x, int y, int scale, const std::string& text, uint32_t ink) {
        if (text.find_first_not_of(' ') == std::string::npos)
            return;
        DrawnLabel label;
        label.text = text;
        label.pictureWidth = p.width;
        label.pictureHeight = p.height;
        label.x = x;
        label.y = y;
        label.width = LabelWidth(text, scale);
        label.height = 7 * scale;
        label.ink = ink;
        for (int yy = y; yy < y + label.height; ++yy)
            for (int xx = x; xx < x + label.width; ++xx) {
                if (xx < 0 || yy < 0 || xx >= p.width || yy >= p.height)
                    ++label.outside;
                else if ((p.At(xx, yy) >> 24) < 0x80)
                    ++label.clear;
                else
                    ++label.ground[p.At(xx, yy)];
            }
        labels.push_back(std::move(label));
    });
    draw();
    WatchLabels({});
    return labels;
}

// The least contrast ratio of a label against its ground. Mid-tone plates
// cannot reach 4.5 with the inks used.
constexpr double LeastLabelContrast = 3.0;

// Whether the label stands out (LeastLabelContrast) from every colour of
// `ground` that covers a tenth of its box; the failing colours are reported.
inline bool StandsOut(const DrawnLabel& label, const std::map<uint32_t, int>& ground)
{
    bool out = true;
    for (const auto& [colour, count] : ground) {
        if (count * 10 >= label.Area() && colour != label.ink) { // not the same letters drawn before
            EXPECT_GE(Contrast(label.ink, colour), LeastLabelContrast) << std::hex << label.ink << " on " << colour;
            out = out && Contrast(label.ink, colour) >= LeastLabelContrast;
        }
    }
    return out;
}

// Each label lies wholly inside its picture, on a ground of its own (not over
// a see-through part, where what shows under it is only known in play), and
// stands out from that ground. The number of labels that do.
inline int ExpectLabelsStandOut(const std::vector<DrawnLabel>& labels)
{
    int good = 0;
    for (const DrawnLabel& label : labels) {
        SCOPED_TRACE(label.Where());
        EXPECT_EQ(label.outside, 0);
        EXPECT_FALSE(label.SeeThrough()) << "over a see-through part: give it a plate";
        // A character without letters would leave a gap in the word.
        bool spelt = true;
        for (char c : label.text)
            spelt = spelt && (c == ' ' || HasGlyph(c));
        EXPECT_TRUE(spelt) << "a character the labels cannot draw: \"" << label.text << "\"";
        if (spelt && label.outside == 0 && !label.SeeThrough() && StandsOut(label, label.ground))
            ++good;
    }
    return good;
}

} // namespace screengen::testing
