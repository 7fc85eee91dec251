// The flashlight over a 64 x 48 darkness of colour 204060, with an 8 x 8
// yellow light and a 4 x 4 mask of alpha C0, so a hole pixel keeps the
// darkness's colour at alpha 3F. Pictures the test draws itself stand in
// where the mask must vary from pixel to pixel.
#include "ControlBlock.h"
#include "ControlRoom.h"

#include "game/SpyGame/puzzles/CHiderFlash.h"
#include "game/SpyGame/puzzles/testing/SolidPicture.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aImage.h"

#include <cstdlib>

using namespace puzzletest;

namespace {

constexpr uint32_t Dark = 0xFF204060;
constexpr uint32_t Hole = 0x3F204060;
const std::vector<Box> Boxes = {{"HIDER", 0, 0, 64, 48, false, Dark},
                                {"LIGHT", 0, 0, 8, 8, false, 0xFFFFFF00},
                                {"FLASH_MASK", 0, 0, 4, 4, false, 0xC0000000}};

// A 4 x 4 mask whose alpha at (x, y) is (x + 4y) x 16.
std::unique_ptr<aImage> CountingMask()
{
    auto mask = std::make_unique<aImage>();
    mask->createEmpty(4, 4);
    aImage::LockInfo info;
    if (mask->lock(info)) {
        for (unsigned y = 0; y < 4; ++y)
            for (unsigned x = 0; x < 4; ++x)
                info.SetColorAt(x, y, uint32_t((x + 4 * y) * 16) << 24);
        mask->unlock();
    }
    return mask;
}

class HiderFlashTest : public ControlRoomTest {
protected:
    std::unique_ptr<CHiderFlash> Make(const std::string& ini = "[PuzzleData]\nhiderAlpha = 255\n")
    {
        if (!room)
            OpenRoom(ini, Boxes);
        return std::make_unique<CHiderFlash>(room, &Item("HIDER"), &Item("LIGHT"), &Item("FLASH_MASK"));
    }
    uint32_t At(CHiderFlash& flash, int x, int y) { return flash.GetDarkness()->getPixel(x, y); }
    // The flash drawn over a white screen.
    void Draw(CHiderFlash& flash, bool light)
    {
        graph->setClearColor(0xFFFFFFFF);
        ASSERT_TRUE(graph->beginScene());
        flash.Render(light);
        graph->endScene();
    }
};

} // namespace

TEST_F(HiderFlashTest, TheDarknessIsDrawnWithTheRoomsAlpha)
{
    OpenRoom("[Other]\nhiderAlpha = 128\n", Boxes);
    const std::pair<const char*, int> cases[] = {{"", 0}, {"128", 128}, {"255", 255}, {"300", 0}, {"-4", 0}};
    for (const auto& [value, alpha] : cases) {
        SCOPED_TRACE(value);
        if (*value) { // the first case has no "PuzzleData"
            if (!room->GetSettings().SelectSection("PuzzleData"))
                room->GetSettings().AddSection("PuzzleData");
            room->GetSettings().SetSectionValue("PuzzleData", "hiderAlpha", value);
        }
        auto flash = Make();
        EXPECT_FLOAT_EQ(flash->GetDarknessAlpha(), float(alpha) / 255.f);
        Draw(*flash, false);
        // 20 over white at that alpha.
        const int red = (0x20 * alpha + 255 * (255 - alpha) + 127) / 255;
        EXPECT_LE(std::abs(int(Pixel(30, 30) >> 16) - red), 1) << std::hex << Pixel(30, 30);
    }
}

TEST_F(HiderFlashTest, AMoveFillsTheOldHoleAndCutsTheNewOne)
{
    auto flash = Make();
    ASSERT_NE(flash->GetDarkness(), nullptr);
    EXPECT_EQ(At(*flash, 14, 14), Dark); // no hole before the light moves
    flash->SetLightCenter(aVec2(20.f, 20.f)); // light at 16, 16; the mask 2 before it: hole 14..17
    EXPECT_EQ(flash->GetLightPosition(), aVec2(16.f, 16.f));
    EXPECT_EQ(flash->GetCut(), aVec2(14.f, 14.f));
    for (const auto& [x, y, colour] : {std::tuple{14, 14, Hole}, {17, 17, Hole}, {13, 14, Dark}, {18, 17, Dark},
                                       {14, 18, Dark}})
        EXPECT_EQ(At(*flash, x, y), colour) << x << "," << y;

    flash->SetLightCenter(aVec2(21.f, 20.f)); // hole 15..18: column 14 refilled black
    for (const auto& [x, y, colour] : {std::tuple{14, 14, 0xFF000000u}, {15, 14, 0x3F000000u},
                                       {17, 17, 0x3F000000u}, {18, 14, Hole}, {19, 14, Dark}, {13, 14, Dark}})
        EXPECT_EQ(At(*flash, x, y), colour) << x << "," << y;

    // The same centre again rewrites nothing (a refill would blacken 18, 14).
    flash->SetLightCenter(aVec2(21.f, 20.f));
    EXPECT_EQ(At(*flash, 18, 14), Hole);
}

TEST_F(HiderFlashTest, TheMaskIsCutWhereItLiesOverTheDarkness)
{
    auto flash = Make();
    flash->SetImages(testkit::paint::SolidPicture(64, 48, Dark), testkit::paint::SolidPicture(8, 8, 0xFFFFFFFF),
                     CountingMask());
    // The first move refills the rectangle at 0, 0 (the hole before any),
    // the second lands there: the light at 0, 0 would not count as a move.
    flash->SetLightCenter(aVec2(40.f, 30.f));
    flash->SetLightCenter(aVec2(4.f, 4.f)); // hole at -2, -2: only its lower right quarter inside
    EXPECT_EQ(flash->GetCut(), aVec2(-2.f, -2.f));
    for (const auto& [x, y, mask] : {std::tuple{0, 0, 10}, {1, 0, 11}, {0, 1, 14}, {1, 1, 15}})
        EXPECT_EQ(At(*flash, x, y), uint32_t(255 - mask * 16) << 24) << x << "," << y;
    EXPECT_EQ(At(*flash, 2, 0), 0xFF000000u);
    EXPECT_EQ(At(*flash, 4, 0), Dark);

    flash->SetLightCenter(aVec2(68.f, 52.f)); // hole at 62, 46: its upper left quarter inside
    EXPECT_EQ(At(*flash, 0, 0), 0xFF000000u);
    EXPECT_EQ(At(*flash, 62, 46), Dark); // mask alpha 0 there
    EXPECT_EQ(At(*flash, 63, 47), uint32_t(255 - 5 * 16) << 24 | 0x204060);
}

TEST_F(HiderFlashTest, TheLightIsDrawnOverTheHoleWhenAsked)
{
    auto flash = Make();
    flash->SetLightCenter(aVec2(20.f, 20.f));
    Draw(*flash, false);
    EXPECT_EQ(Pixel(19, 19), 0x204060u);
    EXPECT_EQ(Pixel(30, 30), 0x204060u);
    Draw(*flash, true);
    EXPECT_EQ(Pixel(16, 16), 0xFFFF00u);
    EXPECT_EQ(Pixel(23, 23), 0xFFFF00u);
    EXPECT_EQ(Pixel(24, 24), 0x204060u);
}

TEST_F(HiderFlashTest, LoadRestoresThePositionsAndCutsNothing)
{
    auto flash = Make();
    flash->SetLightCenter(aVec2(20.f, 20.f));
    flash->SetLightCenter(aVec2(30.f, 20.f));
    std::vector<uint8_t> expected = {0};
    const std::vector<uint8_t> floats = FloatBytes({26.f, 16.f, 24.f, 14.f, 14.f, 14.f});
    expected.insert(expected.end(), floats.begin(), floats.end());
    EXPECT_EQ(BlockBytes(*flash), expected);

    auto loaded = Make();
    SaveInto(*flash, *loaded);
    EXPECT_EQ(loaded->GetLightPosition(), aVec2(26.f, 16.f));
    EXPECT_EQ(At(*loaded, 24, 14), Dark);
    loaded->SetLightCenter(aVec2(30.f, 20.f)); // where it was: still no hole
    EXPECT_EQ(At(*loaded, 24, 14), Dark);
    loaded->SetLightCenter(aVec2(31.f, 20.f)); // the loaded hole refilled, the new one cut
    EXPECT_EQ(At(*loaded, 24, 14), 0xFF000000u);
    EXPECT_EQ(At(*loaded, 25, 14), 0x3F000000u);
    EXPECT_EQ(At(*loaded, 28, 14), Hole);
}

TEST_F(HiderFlashTest, WithoutAllThreeItemsNothingIsCutOrDrawn)
{
    OpenRoom("[PuzzleData]\nhiderAlpha = 255\n", Boxes);
    CHiderFlash flash(room, &Item("HIDER"), nullptr, &Item("FLASH_MASK"));
    EXPECT_EQ(flash.GetDarkness(), nullptr);
    flash.SetLightCenter(aVec2(20.f, 20.f));
    EXPECT_EQ(flash.GetLightPosition(), aVec2(0.f, 0.f));
    Draw(flash, true);
    EXPECT_EQ(Pixel(20, 20), 0xFFFFFFu);
    EXPECT_EQ(CHiderFlash::CopyImage(nullptr), nullptr);
}
