#include "GamePanelGen.h"

#include "platform/core/testing/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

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
    EXPECT_EQ(files, 10);
}

TEST(GamePanelGen, PicturesHaveTheBandsThePanelCutsThemInto)
{
    const imagegen::Picture photo = gamepanelgen::Photo(100, 120, 0xffc08060u);
    EXPECT_EQ(photo.height, 360);
    EXPECT_EQ(photo.At(0, 0) >> 24, 0u) << "a transparent corner for the hit test";
    EXPECT_EQ(photo.At(50, 10) >> 24, 0xffu);
    EXPECT_NE(photo.At(50, 10), photo.At(50, 130)) << "the hover band differs";

    const imagegen::Picture overlay = gamepanelgen::HintOverlay(60, 16);
    EXPECT_EQ(overlay.height, 64);
    for (int level = 0; level < 4; ++level) {
        const int filled = 60 * (level + 1) / 4;
        EXPECT_NE(overlay.At(filled - 1, level * 16) >> 24, 0u) << level;
        if (filled < 60) {
            EXPECT_EQ(overlay.At(filled, level * 16) >> 24, 0u) << level;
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
    EXPECT_EQ(strip.At(40, 150), 0xffffffffu) << "the bright third band the blink draws";
}
