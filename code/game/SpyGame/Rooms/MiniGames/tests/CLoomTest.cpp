// A written loom: a generated mask of three 30-pixel stripes, half
// transparent, placed away from the fabric it describes; the fabric at
// (200, 200) 90 x 30. The middle stripe is black, the colour an AREA line
// with two numbers maps to.
#include "game/SpyGame/Rooms/MiniGames/CLoom.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "ImageGen.h"

using namespace roomtest;

namespace {

class LoomTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    CLoom& Open()
    {
        WrittenRoom loom;
        loom.name = "Loom";
        loom.data["room.ini"] = "[Room]\nClass = Loom\nRoomSize = 1024 630\n";
        imagegen::Picture mask = imagegen::Blank(90, 30, 0x800A141E);
        imagegen::FillRect(mask, 30, 0, 30, 30, 0x80000000);
        imagegen::FillRect(mask, 60, 0, 30, 30, 0x8046505A);
        const std::vector<uint8_t> png = imagegen::EncodePng(mask);
        loom.data["Images/mask.png"] = std::string(png.begin(), png.end());
        loom.data["Images/_images.list"] = "mask.png 8888 8888\n";
        std::string items = "[BACKGROUND]\nObject = bg\n[FABRIC]\nObject = fabric\n[MASK]\nObject = mask\n";
        std::string layouts = "@bg {X=0, Y=0, Width=1024, Height=630}\n@fabric {X=200, Y=200, Width=90, Height=30}\n"
                              "mask {X=600, Y=500}\n@shuttle {X=100, Y=100, Width=40, Height=20}\n"
                              "@spool {X=100, Y=150, Width=20, Height=20}\n";
        items += "[SHUTTLE]\nObject = shuttle\n[SPOOL]\nObject = spool\n";
        for (const char* name : {"SHUTTLE0", "SHUTTLE1", "A_1", "B_1", "C_1", "START", "WIN"}) {
            std::string object = name;
            for (char& c : object)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            items += std::string("[") + name + "]\nObject = " + object + "\nVisible = 0\n";
            layouts += "@" + object + " {X=1000, Y=600, Width=4, Height=4}\n";
        }
        loom.investigation["items_ext.ini"] = items;
        loom.text["layouts.list"] = layouts;
        loom.investigation["room_ext.ini"] =
            "[SETUP]\nAreaMask = MASK\nAreaRect = FABRIC\nShuttle = SHUTTLE\nStartPzl = START\nWinPzl = WIN\n"
            "[AREA]\nA = 10, 20, 30\nB = 40 50\nC = 70,80,90\n[YARN]\nSPOOL = 1\n[WIN]\nA = 1\nB = 1\nC = 1\n";
        CLoom& played = PlayWritten<CLoom>(loom);
        for (const char* shown : {"START", "SHUTTLE", "SPOOL"})
            Item(shown).SetVisible(true);
        return played;
    }
};

// The mask pixel under the mouse, relative to the fabric, names the area
// whatever its alpha; outside the fabric nothing is embroidered.
TEST_F(LoomTest, TheMaskUnderTheMouseNamesTheArea)
{
    CLoom& loom = Open();
    EXPECT_EQ(loom.GetAreas().at(0xFF000000u), "B");
    ClickOn("SHUTTLE");
    ClickOn("SPOOL");
    ASSERT_EQ(loom.GetCurrentYarn(), 1);
    ClickAt(195, 215);
    EXPECT_TRUE(loom.GetEmbroidery().empty());
    for (const auto& [x, area] : std::vector<std::pair<int, std::string>>{{275, "C"}, {215, "A"}, {245, "B"}}) {
        SCOPED_TRACE(area);
        ClickAt(x, 215);
        EXPECT_TRUE(Item(area + "_1").IsVisible());
    }
    EXPECT_TRUE(Item("WIN").IsVisible());
}

} // namespace
