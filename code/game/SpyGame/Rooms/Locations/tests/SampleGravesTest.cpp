// The sample investigation's Graves: the Hall's tools picked, the cemetery
// entered by the Hall's door, each grave opened from its marker there (handed
// to the close-up as its entry item, as the investigation hands it), papered,
// taped and rubbed until "PUZZLE_WIN" shows; the rubbed symbol read back from
// the drawing.
#include "game/SpyGame/Rooms/Locations/CHillcrestCemetry.h"
#include "game/SpyGame/Rooms/MiniGames/CCemetryGraves.h"
#include "game/SpyGame/puzzles/cBlockPictureRenderer.h"
#include "game/SpyGame/testing/RoomDriver.h"
#include "umbr/gfx/testing/aImageTestFixture.h"

using namespace roomtest;

namespace {

// The close-up's place on the screen, as the investigation centres it.
constexpr int X0 = (1024 - 400) / 2, Y0 = (630 - 360) / 2;

class SampleGraves : public DemoDriver {
protected:
    static bool Near(uint32_t a, uint32_t b) { return testkit::image::Near(a, b, 24); }
    // A held tool pressed at a screen point.
    void UseAt(const std::string& tool, int x, int y)
    {
        Hold(tool);
        Press(x, y);
        Release();
    }
};

TEST_F(SampleGraves, TheHallsToolsAndTheCemeterysMarkersTakeThreeRubbings)
{
    Enter("Hall");
    for (const char* tool : {"RicePaper", "MaskingTape", "CharcoalPencil"}) {
        // Picked: the investigation finishes the pick.
        uint32_t state = ClickOn(tool);
        for (int i = 0; i < 300 && state != CRoomBase::StatePicked; ++i)
            state = Step();
        room->FinishPickItem();
        CloseMessage();
    }
    for (const char* tool : {"RICE_PAPER", "MASKING_TAPE", "CHARCOAL_PENCIL"})
        EXPECT_TRUE(Inventory().HasItem(tool)) << tool;

    EXPECT_EQ(ClickOn("CemeteryDoor"), CRoomBase::StateDoor);
    EXPECT_EQ(room->GetDoorTarget(), "HillcrestCemetery");
    auto& cemetery = dynamic_cast<CHillcrestCemetry&>(Enter("HillcrestCemetery"));
    CloseMessage();
    auto& graves = dynamic_cast<CCemetryGraves&>(*rooms->GetRoom("Graves"));
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        room = &cemetery;
        const std::string marker = "#M_GRAVE" + std::to_string(n);
        EXPECT_EQ(ClickOn(marker), CRoomBase::StateZoomRoom);
        EXPECT_EQ(cemetery.GetZoomRoomTarget(), "Graves");
        ASSERT_EQ(cemetery.GetEntryItem(), cemetery.FindItem(marker));
        cemetery.Leave();
        room = &graves;
        graves.SetPosition(aVec2(float(X0), float(Y0)), nullptr);
        graves.Entry(cemetery.GetEntryItem());
        ASSERT_EQ(graves.GetCurrentGrave(), n - 1);
        EXPECT_FALSE(Message().empty());
        // Quennet's line leans on nothing the player was told before.
        if (n == 3) {
            EXPECT_EQ(Message().find(u"caretaker"), std::u16string::npos);
        }
        for (int i = 0; i < 3 && !Message().empty(); ++i) {
            CloseMessage();
            Step();
        }
        const auto [px, py] = On("PAPER");
        UseAt("RICE_PAPER", px, py);
        UseAt("MASKING_TAPE", px, py);
        EXPECT_TRUE(graves.IsTaped(n - 1));
        // The carving at (40, 60) of the close-up: its first six rows rubbed,
        // then the rest.
        Hold("CHARCOAL_PENCIL");
        Press(X0 + 38, Y0 + 58);
        CloseMessage();
        for (int y = 58; y < 76 && !graves.IsDone(n - 1); y += 2) {
            for (int x = 38; x <= 56; x += 2)
                At(X0 + x, Y0 + y);
            if (y == 60 && n == 1) {
                // The pencil off the paper: the symbol's top shows on the paper.
                At(X0 + 200, Y0 + 300);
                EXPECT_FALSE(graves.IsDone(0));
                EXPECT_TRUE(Near(Pixel(X0 + 47, Y0 + 62), 0x202020)) << std::hex << Pixel(X0 + 47, Y0 + 62);
                EXPECT_TRUE(Near(Pixel(X0 + 42, Y0 + 62), 0xF4F0E4)) << std::hex << Pixel(X0 + 42, Y0 + 62);
                EXPECT_TRUE(Near(Pixel(X0 + 47, Y0 + 74), 0xF4F0E4)) << std::hex << Pixel(X0 + 47, Y0 + 74);
                At(X0 + 38, Y0 + 62);
            }
        }
        Release();
        EXPECT_TRUE(graves.IsDone(n - 1));
        EXPECT_TRUE(Item("SYM" + std::to_string(n) + "_PEN_DONE").IsVisible());
        CloseMessage();
        graves.Leave();
        Enter("HillcrestCemetery");
        CloseMessage();
    }
    EXPECT_TRUE(rooms->GetItemByFullName("Graves:PUZZLE_WIN")->IsVisible());
    // Every grave rubbed: the cemetery has no hint of its own left.
    rooms->GetItemByFullName("KestinsBathroomHO:ALL_DONE")->SetVisible(true);
    room = &cemetery;
    EXPECT_TRUE(cemetery.OnHint());
    for (const char* tool : {"RICE_PAPER", "MASKING_TAPE", "CHARCOAL_PENCIL"})
        EXPECT_FALSE(Inventory().HasItem(tool)) << tool;
}

// The close-up covers every grave's number in the cemetery behind it: none
// shows beside the grave that is open (its number at 62, 100 of the stone,
// drawn three times the label's size).
TEST_F(SampleGraves, NoGravesNumberShowsBesideTheCloseUp)
{
    Enter("HillcrestCemetery");
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const aVec2 at = Item("Grave" + std::to_string(n)).GetPosition();
        EXPECT_GE(at.x + 62.f, float(X0));
        EXPECT_LE(at.x + 80.f, float(X0 + 400));
        EXPECT_GE(at.y + 100.f, float(Y0));
        EXPECT_LE(at.y + 125.f, float(Y0 + 360));
    }
}

} // namespace
