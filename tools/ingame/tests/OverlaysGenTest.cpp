// The story overlays' sample files: repeatable bytes, the movie header, pages
// in their colours and portraits at their sizes.
#include "OverlaysGen.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(OverlaysGen, FilesAreRepeatableAndShaped)
{
    const auto first = overlaysgen::Outputs();
    const auto second = overlaysgen::Outputs();
    ASSERT_EQ(first.size(), 10u);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].path, second[i].path);
        EXPECT_EQ(first[i].bytes, second[i].bytes) << first[i].path;
    }
    // Uncompressed movie: signature, then frame rate (8.8) and count after the stage rectangle.
    const std::vector<uint8_t>& movie = first[0].bytes;
    ASSERT_EQ(first[0].path, "Language/English/Flash/story.swf");
    ASSERT_GT(movie.size(), 20u);
    EXPECT_EQ(std::string(movie.begin(), movie.begin() + 3), "FWS");
    const size_t rect = 8 + size_t((5 + 4 * (movie[8] >> 3) + 7) / 8);
    EXPECT_EQ(movie[rect + 1], overlaysgen::MovieRate);
    EXPECT_EQ(movie[rect + 2] | movie[rect + 3] << 8, overlaysgen::MovieFrames);
    for (int page = 1; page <= overlaysgen::PageCount; ++page) {
        const imagegen::Picture p = overlaysgen::ComicPage(page);
        EXPECT_EQ(p.width, overlaysgen::PageWidth);
        EXPECT_EQ(p.height, overlaysgen::PageHeight);
        EXPECT_EQ(p.At(32, 400), overlaysgen::PageColour(page)) << page;
        EXPECT_EQ(first[size_t(page)].path, "Language/English/Comics/story_p" + std::to_string(page) + ".jpg");
    }
    EXPECT_NE(overlaysgen::PageColour(1), overlaysgen::PageColour(2));
}

// Each page tells its part of the story: a line of ink over each of its two
// panels, the lines of no two pages alike.
TEST(OverlaysGen, ComicPagesCarryTheirStoryLines)
{
    std::set<std::string> lines;
    for (int page = 1; page <= overlaysgen::PageCount; ++page) {
        const imagegen::Picture p = overlaysgen::ComicPage(page);
        for (int panel = 0; panel < 2; ++panel) {
            SCOPED_TRACE(std::to_string(page) + "/" + std::to_string(panel));
            const std::string line = overlaysgen::PageCaptions(page)[panel];
            EXPECT_FALSE(line.empty());
            EXPECT_TRUE(lines.insert(line).second) << line;
            const int left = panel == 0 ? 64 : overlaysgen::PageWidth / 2 + 32;
            int ink = 0;
            for (int y = overlaysgen::CaptionTop; y < overlaysgen::CaptionTop + 20; ++y)
                for (int x = left; x < left + overlaysgen::PageWidth / 2 - 96; ++x)
                    ink += p.At(x, y) == 0xFF201810u;
            EXPECT_GT(ink, 20);
        }
    }
}
