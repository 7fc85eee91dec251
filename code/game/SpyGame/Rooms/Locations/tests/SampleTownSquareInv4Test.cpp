// The sample investigation's fourth-chapter square: the Hall's door opens
// it, its tree stands on its foot, and the demo event's flag runs the closing
// sequence in the dark for the length of the generated saw.
#include "game/SpyGame/Rooms/Locations/CTownSquareInv4.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/sound/aSound.h"

using namespace roomtest;

namespace {

class SampleTownSquareInv4 : public DemoRoomDriver {};

TEST_F(SampleTownSquareInv4, TheHallsDoorOpensItAndTheDemoEventRunsTheClosingSequence)
{
    CRoomBase& hall = Enter("Hall");
    mira->EnterToRoom("Hall");
    CloseMessage();
    EXPECT_EQ(ClickOn("Square4Door"), CRoomBase::StateDoor);
    EXPECT_EQ(hall.GetDoorTarget(), "TownSquareInv4");

    // The event that starts it, on entry.
    aOptionsFile events(Demo + "_events.ini");
    std::string shown, location;
    for (events.FirstSection(); !events.IsSectionsEnd(); events.NextSection())
        if (events.GetValueDef("EventName", "") == "square4_finale") {
            shown = events.GetValueDef("ShowItem", "");
            location = events.GetValueDef("Location", "");
        }
    EXPECT_EQ(shown, "TownSquareInv4:PRE_FINAL_DLG_END");
    EXPECT_EQ(location, "TownSquareInv4");

    auto& square = dynamic_cast<CTownSquareInv4&>(Enter("TownSquareInv4"));
    EXPECT_EQ(Item("TREE").GetPivot(), aVec2(74.f, 167.f));
    Item("#M_LEGS_TOBIN_SAW");
    ASSERT_NE(square.GetSawSound(), nullptr);
    const float saw = float(square.GetSawSound()->GetLength()) / 1000.f;
    EXPECT_NEAR(saw, 3.f, 0.05f);
    ASSERT_NE(Flag(shown), nullptr);
    Flag(shown)->SetVisible(true);

    float dark = 0.f;
    for (int i = 0; i < 400 && !Item("FINAL_DLG").IsVisible(); ++i) {
        square.Update(FrameTime, false);
        if (square.GetFadeState() == CTownSquareInv4::Dark)
            dark += FrameTime;
    }
    EXPECT_NEAR(dark, saw, 0.05f);
    EXPECT_TRUE(Item("FINAL_DLG").IsVisible());
    EXPECT_FALSE(Flag(shown)->IsVisible());
    EXPECT_FALSE(log.HasFragment("TownSquareInv4")) << log.Text();
}

} // namespace
