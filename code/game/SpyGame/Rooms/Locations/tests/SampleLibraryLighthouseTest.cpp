// The sample investigation's library and lighthouse door, played headless:
// the Hall's doors open them; the bell from the shelf rings on the desk; the
// lighthouse key is fished out with the flyer and the screwdriver and opens
// the door.
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/sound/aSound.h"

using namespace roomtest;

namespace {

class SampleLibraryLighthouse : public DemoRoomDriver {
protected:
    CRoomBase& Visit(const std::string& name)
    {
        CRoomBase& visited = Enter(name);
        mira->EnterToRoom(name);
        CloseMessage();
        return visited;
    }
    void Pick(const std::string& item)
    {
        ClickOn(item);
        ASSERT_TRUE(RunUntil(CRoomBase::StatePicked, 5.f)) << item;
        room->FinishPickItem();
    }
    bool Shown(const std::string& item) { return Item(item).IsVisible(); }
    // The Hall's door leads there; then the room is visited.
    void ThroughTheHall(const std::string& door, const std::string& target)
    {
        CRoomBase& hall = Visit("Hall");
        EXPECT_EQ(ClickOn(door), CRoomBase::StateDoor);
        EXPECT_EQ(hall.GetDoorTarget(), target);
        Visit(target);
    }
};

TEST_F(SampleLibraryLighthouse, TheBellFromTheShelfRingsOnTheDesk)
{
    ThroughTheHall("LibraryDoor", "LibraryMainScene");
    Pick("Bell");
    ASSERT_TRUE(Inventory().HasItem("BELL_DESK"));
    DropOn("BELL_DESK", "#M_LIBRARY_DESK");
    EXPECT_TRUE(Shown("BELL_DESK"));
    EXPECT_FALSE(Shown("#M_LIBRARY_DESK"));
    EXPECT_FALSE(Inventory().HasItem("BELL_DESK"));
    aSound* bell = room->GetSound("bell_ring");
    ASSERT_NE(bell, nullptr);
    EXPECT_TRUE(bell->IsPlaying());
    EXPECT_EQ(Message(), u"Ding! The bell is back on the desk, where the next visitor will find it. That puts the library right.");
    CloseMessage();
    ClickOn("BELL_DESK");
    EXPECT_EQ(Message(), u"The desk bell, back where it belongs.");
    EXPECT_FALSE(log.HasFragment("Not found"));
}

TEST_F(SampleLibraryLighthouse, TheKeyIsFishedOutAndOpensTheDoor)
{
    ThroughTheHall("LighthouseGate", "LighthouseDoor");
    Flag("LighthouseDoor:CLICK_ON_DOOR")->SetVisible(true); // the room's events on the first look
    Flag("LighthouseDoor:CLICK_ON_WINDOW")->SetVisible(true);
    Pick("Flyer");
    Pick("Screwdriver");
    ASSERT_TRUE(Inventory().HasItem("FLYER") && Inventory().HasItem("SCREWDRIVER_CR"));
    DropOn("FLYER", "#M_DOOR");
    EXPECT_TRUE(Shown("FLYER_IN"));
    DropOn("SCREWDRIVER_CR", "#M_KEYAREA");
    EXPECT_EQ(Message(), u"Clink! The key dropped out of the lock on the other side, onto the flyer. The thin "
                         u"screwdriver slipped through after it, out of reach. Another hangs in the Hall: the SCR "
                         u"plate just above PANEL 2.");
    EXPECT_FALSE(Inventory().HasItem("SCREWDRIVER_CR")) << "gone, as the word says";
    // Pulled back with the word still up: the word gives way, the flyer and
    // the key go into the inventory, nothing is left lying at the door.
    ClickOn("FLYER_IN");
    EXPECT_FALSE(Shown("FLYER_OUT"));
    EXPECT_FALSE(Shown("LIGHTHOUSE_KEY_I"));
    EXPECT_EQ(Message(), u"I pull the flyer back from under the door, and the key comes with it: both are in the "
                         u"inventory now.");
    CloseMessage();
    EXPECT_TRUE(Inventory().HasItem("FLYER"));
    ASSERT_TRUE(Inventory().HasItem("LIGHTHOUSE_KEY"));
    DropOn("LIGHTHOUSE_KEY", "#M_KEYAREA");
    EXPECT_EQ(Message(), u"The key turns. The door is open, and the lighthouse is done for now. HALL leads back.");
    EXPECT_TRUE(Shown("#M_LIGHTHOUSE_HO"));
    EXPECT_FALSE(Shown("#M_DOOR"));
    EXPECT_FALSE(Inventory().HasItem("LIGHTHOUSE_KEY"));
}

} // namespace
