// The sample investigation's cemetery: entered by the Hall's door, a grave's
// marker opens the Graves close-up on that grave, and the hint points at a
// grave not seen yet, then at one not rubbed yet.
#include "game/SpyGame/Rooms/Locations/CHillcrestCemetry.h"
#include "game/SpyGame/Rooms/MiniGames/CCemetryGraves.h"
#include "game/SpyGame/testing/RoomDriver.h"

using namespace roomtest;

namespace {

class SampleCemetery : public DemoRoomDriver {};

TEST_F(SampleCemetery, AMarkerOpensTheGravesCloseUpOnItsGraveAndTheHintPointsAtAnother)
{
    CRoomBase& hall = Enter("Hall");
    EXPECT_EQ(ClickOn("CemeteryDoor"), CRoomBase::StateDoor);
    EXPECT_EQ(hall.GetDoorTarget(), "HillcrestCemetery");

    auto& cemetery = dynamic_cast<CHillcrestCemetry&>(Enter("HillcrestCemetery"));
    CloseMessage();
    EXPECT_EQ(ClickOn("#M_GRAVE2"), CRoomBase::StateZoomRoom);
    EXPECT_EQ(cemetery.GetZoomRoomTarget(), "Graves");
    ASSERT_EQ(cemetery.GetEntryItem(), &Item("#M_GRAVE2"));
    cemetery.Leave();
    auto& graves = dynamic_cast<CCemetryGraves&>(*rooms->GetRoom("Graves"));
    room = &graves;
    graves.SetPosition(aVec2(312.f, 135.f), nullptr);
    graves.Entry(cemetery.GetEntryItem());
    EXPECT_EQ(graves.GetCurrentGrave(), 1);
    graves.Leave();

    Enter("HillcrestCemetery");
    ASSERT_NE(Flag("KestinsBathroomHO:ALL_DONE"), nullptr);
    Flag("KestinsBathroomHO:ALL_DONE")->SetVisible(true); // the demo's event
    EXPECT_TRUE(cemetery.CanUseHint());
    EXPECT_FALSE(cemetery.OnHint());
    EXPECT_EQ(Message(), u"I have not looked at that grave yet.");
    EXPECT_TRUE(Item("#M_GRAVE1").HasGlint());

    // Every grave seen, none rubbed: the hint points at the first grave still to rub
    // (it fell through to the journal's guide pages before).
    for (const char* marker : {"#M_GRAVE1", "#M_GRAVE3"}) {
        CloseMessage();
        EXPECT_EQ(ClickOn(marker), CRoomBase::StateZoomRoom) << marker;
        cemetery.Leave();
        Enter("HillcrestCemetery");
    }
    CloseMessage();
    Item("#M_GRAVE1").SetGlint(false);
    EXPECT_TRUE(cemetery.CanUseHint());
    EXPECT_FALSE(cemetery.OnHint());
    EXPECT_EQ(Message(), u"That grave's carving still wants its rubbing: paper, tape, then the charcoal.");
    EXPECT_TRUE(Item("#M_GRAVE1").HasGlint());
}

} // namespace
