// The sample investigation's dumpster: entered by the Hall's door, it draws
// its search of 11, and its three cup pieces go to the inventory as the
// three paired items, the last one raising the room's flag.
#include "game/SpyGame/Rooms/Locations/CDumpster.h"
#include "game/SpyGame/Rooms/RoomInfo.h"
#include "game/SpyGame/testing/RoomDriver.h"

using namespace roomtest;

namespace {

class SampleDumpster : public DemoRoomDriver {};

TEST_F(SampleDumpster, TheSearchIsDrawnAndThePiecesGoToTheInventoryAsTheirPairs)
{
    CRoomBase& hall = Enter("Hall");
    EXPECT_EQ(ClickOn("DumpsterDoor"), CRoomBase::StateDoor);
    EXPECT_EQ(hall.GetDoorTarget(), "Dumpster");

    auto& dumpster = dynamic_cast<CDumpster&>(Enter("Dumpster"));
    CloseMessage();
    EXPECT_FALSE(log.HasFragment("Dumpster initialization error"));
    EXPECT_TRUE(dumpster.IsTaskGenerated());
    const RoomInfo* info = mira->FindRoomInfo("Dumpster");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->iSpyTasks.size(), 11u);

    for (const std::string n : {"1", "2", "3"}) {
        EXPECT_FALSE(FlagVisible("Dumpster:CATPIECES_ININV"));
        ClickOn("FRAGMENT" + n);
        room->FinishPickEffects(); // the pick's effects run to their end
        EXPECT_TRUE(Inventory().HasItem("CUP_PIECE" + n));
    }
    EXPECT_TRUE(FlagVisible("Dumpster:CATPIECES_ININV"));
    EXPECT_FALSE(FlagVisible("Dumpster:PIECES_SHOWN"));
}

} // namespace
