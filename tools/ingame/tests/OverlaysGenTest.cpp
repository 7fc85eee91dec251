// The story overlays' sample files: repeatable bytes, the movie header, pages
// in their colours and portraits at their sizes.
#include "OverlaysGen.h"

#include <gtest/gtest.h>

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
