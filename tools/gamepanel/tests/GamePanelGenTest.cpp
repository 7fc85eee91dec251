/*
 * Checks the panel pictures for repeatable output, for the band layout and for readable words. The
 * layout test calls the drawing functions directly and looks at single pixels, choosing rows by
 * band number times band height. The other two run the whole writer into temporary folders, one to
 * compare the files of two runs, the other to collect the labels drawn on the way.
 */
#include "GamePanelGen.h"

#include "platform/core/testing/TempDir.h"
#include "testing/LabelCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace {

// A file that cannot be opened gives an empty vector, so a picture present in just one of the two
// folders shows up as a difference.
std::vector<uint8_t> Read(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(GamePanelGen, TwoRunsWriteTheSameFiles)
{
    testkit::TempDir dir{"umbr_gamepanelgen_"};
    const std::filesystem::path root = dir.Dir();
    ASSERT_TRUE(gamepanelgen::WriteGamePanelImages((root / "a").string()));
    ASSERT_TRUE(gamepanelgen::WriteGamePanelImages((root / "b").string()));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root / "a/Images/GamePanel")) {
        const auto other = root / "b/Images/GamePanel" / entry.path().filename();
        EXPECT_EQ(Read(entry.path()), Read(other)) << entry.path().filename();
        ++files;
    }
    // The loop compares whatever it finds, so the count is what notices a picture that is no
    // longer written. A new picture has to be added to this number.
    EXPECT_EQ(files, 13);
}

TEST(GamePanelGen, PicturesHaveTheBandsThePanelCutsThemInto)
{
    using gamepanelgen::MiraCoat, gamepanelgen::MiraHair;
    const imagegen::Picture photo = gamepanelgen::Photo(100, 120, MiraCoat, MiraHair);
    EXPECT_EQ(photo.height, 360);
    EXPECT_EQ(photo.At(0, 0) >> 24, 0u) << "a transparent corner for the hit test";
    EXPECT_EQ(photo.At(50, 10) >> 24, 0xffu);
    // Bands are 120 high, so row 130 is row 10 of the hover band, the same spot as (50, 10).
    EXPECT_NE(photo.At(50, 10), photo.At(50, 130)) << "the hover band differs";
    // Mira as in the conversations: her brown hair above the face, her blue coat below.
    EXPECT_EQ(photo.At(50, 26), MiraHair);
    // The face is centred at row 120 * 11 / 24 = 55, a place that neither the hair above nor the
    // mouth below covers.
    EXPECT_EQ(photo.At(50, 55), 0xffe8c8a0u) << "her face";
    EXPECT_EQ(photo.At(50, 115), MiraCoat);

    // The charge bar across the button's foot, lit a quarter a level; the word above stays clear.
    const imagegen::Picture overlay = gamepanelgen::HintOverlay(60, 40);
    EXPECT_EQ(overlay.height, 160);
    using gamepanelgen::ChargeBarBottom, gamepanelgen::ChargeBarHeight, gamepanelgen::ChargeBarInset;
    const int inner = 60 - 2 * ChargeBarInset;
    for (int level = 0; level < 4; ++level) {
        const int bar = level * 40 + 40 - ChargeBarBottom - ChargeBarHeight;
        // The first column past the lit part. Level 0 lights 50 / 4 = 12 pixels from column 5, so
        // column 16 is yellow and 17 dark.
        const int lit = ChargeBarInset + inner * (level + 1) / 4;
        EXPECT_EQ(overlay.At(30, level * 40 + 10) >> 24, 0u) << level;
        EXPECT_EQ(overlay.At(lit - 1, bar), 0xffffd040u) << level;
        // At level 3 the lit part ends with the bar at column 55, so there is no dark pixel beside
        // it to look at.
        if (level < 3) {
            EXPECT_EQ(overlay.At(lit, bar), 0xff202020u) << level;
        }
    }
    // The strike bar: clear above its line, so that the line crosses the words below the entry's top.
    const imagegen::Picture bar = gamepanelgen::StrikeBar(180, 7, 3, 0xffc02020u);
    EXPECT_EQ(bar.width, 180);
    EXPECT_EQ(bar.height, 10);
    EXPECT_EQ(bar.At(0, 6) >> 24, 0u);
    EXPECT_EQ(bar.At(0, 7), 0xffc02020u);
    EXPECT_EQ(bar.At(179, 9), 0xffc02020u);

    const imagegen::Picture strip = gamepanelgen::ButtonStrip(80, 60, 0xff4060c0u);
    EXPECT_EQ(strip.height, 240);
    // Row 150 is row 30 of the third band, which runs from 120 to 179.
    EXPECT_EQ(strip.At(40, 150), 0xffffffffu) << "the bright third band the blink draws";
}

// Every button says what it does, readable in each of its four bands.
TEST(GamePanelGen, EveryButtonWordStandsOut)
{
    testkit::TempDir dir{"umbr_gamepanelgen_"};
    // The labels are collected while the writer runs, so it has to be called inside the lambda.
    const auto labels = screengen::testing::LabelsDrawnBy(
        [&] { ASSERT_TRUE(gamepanelgen::WriteGamePanelImages(dir.Dir().string())); });
    EXPECT_EQ(screengen::testing::ExpectLabelsStandOut(labels), int(labels.size()));
    // Each word is drawn once a band; the set folds these repeats into one. The arrows and the
    // round button draw no label and so add nothing here.
    std::set<std::string> words;
    for (const auto& label : labels)
        words.insert(label.text);
    EXPECT_EQ(words, (std::set<std::string>{"HINT", "MAP", "JOURNAL", "MENU", "BACK", "SOLVE"}));
}
