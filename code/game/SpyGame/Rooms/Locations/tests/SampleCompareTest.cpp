// The sample investigation's photo comparison: opened from the Hall's
// computer (630, 100, 70 x 60), its controls built from the sample room.ini,
// and the pairing found by clicks.
#include "game/SpyGame/Rooms/MiniGames/CComparePhoto.h"
#include "game/SpyGame/puzzles/CCompareWindow.h"
#include "game/SpyGame/puzzles/CPhotoArea.h"
#include "game/SpyGame/testing/RoomDriver.h"

using namespace roomtest;

namespace {

using SampleCompare = DemoRoomDriver;

TEST_F(SampleCompare, TheHallsComputerOpensTheComparisonWhosePairingIsFoundByClicks)
{
    CRoomBase& hall = Enter("Hall");
    EXPECT_EQ(ClickAt(665, 130), CRoomBase::StateZoomRoom);
    EXPECT_EQ(hall.GetZoomRoomTarget(), "Compare");

    auto& compare = dynamic_cast<CComparePhoto&>(Enter("Compare"));
    ASSERT_NE(compare.GetLeftArea(), nullptr);
    EXPECT_EQ(compare.GetLeftArea()->GetFigures().size(), 2u);
    EXPECT_EQ(compare.GetRightArea()->GetFigures().size(), 2u);
    EXPECT_EQ(compare.GetLeftWindow()->GetFigures().size(), 2u);
    EXPECT_EQ(compare.GetLeftWindow()->GetFigures()[0]->GetParts().size(), 3u);
    EXPECT_EQ(compare.GetFigureLinks().size(), 4u);
    EXPECT_EQ(compare.GetMatchPairs().size(), 1u);
    for (const std::string& line : Log())
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;

    for (const auto& [x, y] : {std::pair{100, 240}, {90, 160}, {550, 170}, {110, 340}}) {
        Press(x, y);
        Release();
    }
    ASSERT_TRUE(compare.IsScanning());
    RunUntil(~0u, 3.f);
    EXPECT_TRUE(compare.IsSolved());
    EXPECT_TRUE(FlagVisible("Compare:MATCHING"));
    for (const char* part : {"BL1_HAT", "BL1_SCAR", "BL1_BOOT", "BR2_HAT", "BR2_SCAR", "BR2_BOOT"})
        EXPECT_TRUE(Item(part).IsVisible()) << part;
}

// Mira's line is the desktop's while it shows, the program's once PHOTO opens.
TEST_F(SampleCompare, TheLineIsTheDesktopsUntilPhotoIsOpened)
{
    Enter("Compare");
    Step();
    EXPECT_EQ(Message(), u"The office computer. Its PHOTO program should have the pictures.");
    EXPECT_TRUE(Item("APP_FRAME").IsVisible());
    Press(100, 240); // the PHOTO shortcut
    Release();
    Step();
    EXPECT_FALSE(Item("APP_FRAME").IsVisible());
    EXPECT_EQ(Message(), u"The photo program. Which man stood on both pictures?");
}

} // namespace
