// The sample investigation's later town squares: the Hall's doors open them
// and the first visit hands their things over.
#include "game/SpyGame/testing/RoomDriver.h"

using namespace roomtest;

namespace {

class SampleLaterSquares : public DemoRoomDriver {};

TEST_F(SampleLaterSquares, TheHallsDoorsOpenThemAndTheFirstVisitGivesTheirThings)
{
    const struct {
        const char* door;
        const char* square;
        std::vector<std::string> gifts;
    } cases[] = {
        {"Square5Door", "TownSquareInv5", {"HAMMER", "TWEEZERS", "TEST_KIT", "FLASH_INV"}},
        {"Square8Door", "TownSquareInv8", {"LUMINOL", "TEST_KIT"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.square);
        CRoomBase& hall = Enter("Hall");
        mira->EnterToRoom("Hall");
        CloseMessage();
        EXPECT_EQ(ClickOn(c.door), CRoomBase::StateDoor);
        EXPECT_EQ(hall.GetDoorTarget(), c.square);
        for (const std::string& gift : c.gifts)
            Inventory().DelItem(gift);
        Enter(c.square);
        for (const std::string& gift : c.gifts)
            EXPECT_TRUE(Inventory().HasItem(gift)) << gift;
    }
    EXPECT_FALSE(log.HasFragment("PutItem"));
}

} // namespace
