// The sample investigation's log yard and workshop, played by the saw mill's
// plain classes: the Hall's doors open them, the log pile tells what is still
// missing (the fuse box, the saw), the saw taken in the workshop, and the
// workshop's hint pointing at the saw while it lies on the bench.
#include "game/SpyGame/Rooms/Locations/CSawMillExterior.h"
#include "game/SpyGame/Rooms/Locations/CSawMillInterior.h"
#include "game/SpyGame/testing/DemoClassRooms.h"

using namespace roomtest;

namespace {

class SampleMillRooms : public DemoClassRoomDriver {
protected:
    std::string TakeMessage()
    {
        std::string text;
        for (char16_t c : Message())
            text += char(c);
        CloseMessage();
        return text;
    }
    // The saw picked from the bench into the inventory.
    void TakeSaw()
    {
        Enter("SawMillWorkshop");
        CloseMessage();
        uint32_t state = ClickOn("HAND_SAW");
        for (int i = 0; i < 300 && state != CRoomBase::StatePicked; ++i)
            state = Step();
        ASSERT_EQ(state, CRoomBase::StatePicked);
        room->FinishPickItem();
        CloseMessage();
        ASSERT_TRUE(Inventory().HasItem("HAND_SAW"));
    }
};

TEST_F(SampleMillRooms, TheHallsDoorsOpenTheRoomsOfThePlainClasses)
{
    struct Case {
        const char* door;
        const char* room;
        const char* className;
    };
    const Case cases[] = {{"MillLogsDoor", "SawMillLogs", "SawMillExterior"},
                          {"MillWorkshopDoor", "SawMillWorkshop", "SawMillInterior"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.door);
        CRoomBase& hall = Enter("Hall");
        CloseMessage();
        EXPECT_EQ(ClickOn(c.door), CRoomBase::StateDoor);
        EXPECT_EQ(hall.GetDoorTarget(), c.room);
        CRoomBase& entered = Enter(c.room);
        EXPECT_EQ(entered.GetClassName(), c.className);
        EXPECT_FALSE(Message().empty()) << "Mira's first words";
        CloseMessage();
        EXPECT_EQ(ClickOn("ToHall"), CRoomBase::StateDoor);
        EXPECT_EQ(entered.GetDoorTarget(), "Hall");
    }
    // The driver makes the Hall again from the investigation's folder, without
    // its own room texts: only those may be missing.
    for (const std::string& line : log.Lines())
        EXPECT_NE(line.find("String [Hall:"), std::string::npos) << line;
}

TEST_F(SampleMillRooms, TheLogPileTellsWhatIsStillMissing)
{
    auto* yard = dynamic_cast<CSawMillExterior*>(&Enter("SawMillLogs"));
    ASSERT_NE(yard, nullptr);
    CloseMessage();
    // The sample's cemetery has no ALL_DONE flag: it counts as done.
    const std::string chained = "A heavy log pile, chained down to the mill's winch. The winch runs on the mill's "
                                "power, and that is off: the fuse box first (FUSE, in the Hall).";
    ClickOn("#M_LOG_BLOCK");
    EXPECT_EQ(TakeMessage(), chained);
    ClickAt(530, 448); // the WINCH the pile is chained to answers as the pile does
    EXPECT_EQ(TakeMessage(), chained);
    ASSERT_NE(Flag("FuseBox:WAS_ENTER"), nullptr);
    Flag("FuseBox:WAS_ENTER")->SetVisible(true); // the demo's event, on entering the fuse box
    ClickOn("#M_LOG_BLOCK");
    EXPECT_EQ(TakeMessage(), "I need a saw to cut into these logs. There is a hand saw on the workshop's bench.");

    TakeSaw();
    Enter("SawMillLogs");
    // Before the fuse box the hand saw is kept back by the winch's chain, not by the power it does not need.
    Flag("FuseBox:WAS_ENTER")->SetVisible(false);
    DropOn("HAND_SAW", "#M_LOG_BLOCK");
    EXPECT_EQ(TakeMessage(), "A hand saw needs no power, but the pile is chained down to the mill's winch, and the "
                             "winch only lets go with the power on. The fuse box first: FUSE, in the Hall.");
    room->ReleaseItemOnCursor(false);
    Flag("FuseBox:WAS_ENTER")->SetVisible(true);
    ClickOn("#M_LOG_BLOCK");
    const std::string nothingMissing = TakeMessage();
    for (const char* missing : {"power is off", "I need a saw"})
        EXPECT_EQ(nothingMissing.find(missing), std::string::npos) << nothingMissing;
    DropOn("HAND_SAW", "#M_LOG_BLOCK");
    EXPECT_EQ(TakeMessage(), "The pile is still chained down to the mill's winch: no power yet to slacken it. The fuse "
                             "box (FUSE, in the Hall) wants both its fuses put in first.");
    EXPECT_EQ(room->GetItemOnCursor(), Inventory().FindItem("HAND_SAW")) << "kept for later";
    room->ReleaseItemOnCursor(false);
    // The power back, the pile clicked with the saw in the bag says it can go to work.
    ASSERT_NE(Flag("FuseBox:ALL_DONE"), nullptr);
    Flag("FuseBox:ALL_DONE")->SetVisible(true);
    ClickOn("#M_LOG_BLOCK");
    EXPECT_EQ(TakeMessage(), "The power is back and the winch's chain hangs slack. The hand saw in my bag cuts into "
                             "the pile: take it from the strip below and use it here.");
    Flag("FuseBox:ALL_DONE")->SetVisible(false);
    EXPECT_EQ(ClickOn("ToWorkshop"), CRoomBase::StateDoor);
    EXPECT_EQ(yard->GetDoorTarget(), "SawMillWorkshop");
}

TEST_F(SampleMillRooms, TheWorkshopsHintPointsAtTheSawWhileItLiesOnTheBench)
{
    auto* workshop = dynamic_cast<CSawMillInterior*>(&Enter("SawMillWorkshop"));
    ASSERT_NE(workshop, nullptr);
    CloseMessage();
    EXPECT_FALSE(workshop->OnHint());
    EXPECT_EQ(TakeMessage(), "The hand saw on the bench could cut those logs.");
    EXPECT_TRUE(Item("HAND_SAW").HasGlint());

    TakeSaw();
    Enter("SawMillWorkshop");
    CloseMessage();
    EXPECT_TRUE(workshop->OnHint()) << "the saw is gone: the standard hint";
    EXPECT_EQ(TakeMessage(), "");
}

} // namespace
