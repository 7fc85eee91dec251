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
    // Both cases run in one game with no reset between them, so whatever the first square gave is
    // still carried when the second begins.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.square);
        CRoomBase& hall = Enter("Hall");
        mira->EnterToRoom("Hall");
        CloseMessage();
        EXPECT_EQ(ClickOn(c.door), CRoomBase::StateDoor);
        EXPECT_EQ(hall.GetDoorTarget(), c.square);
        // TEST_KIT is in both lists: left over from TownSquareInv5, it would satisfy the check for
        // TownSquareInv8 even if that square gave nothing.
        for (const std::string& gift : c.gifts)
            Inventory().DelItem(gift);
        Enter(c.square);
        for (const std::string& gift : c.gifts)
            EXPECT_TRUE(Inventory().HasItem(gift)) << gift;
    }
    // Read once after the loop, so a PutItem line logged during either case fails the test.
    EXPECT_FALSE(log.HasFragment("PutItem"));
}

// The first visit's word on its things names as new only what was not carried yet.
TEST_F(SampleLaterSquares, TheFirstVisitsWordFollowsWhatWasCarriedAlready)
{
    const struct {
        const char* room;
        std::vector<std::string> carried;
        std::u16string says;
    } cases[] = {
        {"TownSquareInv5", {}, u"They are in my bag now."},
        {"TownSquareInv5", {"HAMMER", "TWEEZERS", "TEST_KIT"},
         u"What I did not carry yet is in my bag now; the rest I had already."},
        {"TownSquareInv5", {"HAMMER", "TWEEZERS", "TEST_KIT", "FLASH_INV"}, u"I carry all of them already."},
        {"TownSquareInv8", {}, u"luminol and a test kit, in my bag now."},
        {"TownSquareInv8", {"TEST_KIT"}, u"What I did not carry yet is in my bag now; the other I had already."},
        {"TownSquareInv8", {"LUMINOL", "TEST_KIT"}, u"I carry both already."},
        {"RestStop", {}, u"they are in my bag now."},
        {"RestStop", {"TWEEZERS"}, u"what I did not carry yet is in my bag now; the other I had already."},
        {"RestStop", {"TWEEZERS", "TEST_KIT"}, u"I carry both already."},
    };
    for (const auto& c : cases) {
        // The count tells apart the rows that share a room: TownSquareInv5 runs with 0, 3 and 4
        // carried.
        SCOPED_TRACE(std::string(c.room) + " with " + std::to_string(c.carried.size()) + " carried");
        // Rooms repeat in the table, and a first visit happens once per game, so each row starts a
        // new one with nothing left from the row before.
        DropServers();
        Open(Demo);
        // Put in before the room is entered, because the line depends on what is carried at that
        // moment.
        for (const std::string& item : c.carried)
            ASSERT_NE(Inventory().PutItem(item), nullptr) << item;
        mira->EnterToRoom(c.room);
        Enter(c.room);
        // Only a fragment is compared, and the message is not closed first, since the entry's own
        // line is the one wanted.
        EXPECT_NE(Message().find(c.says), std::u16string::npos) << testing::PrintToString(Message());
        // In four of the nine rows the kit has to come from the visit; in the other five it was
        // carried in and must still be there.
        EXPECT_TRUE(Inventory().HasItem("TEST_KIT"));
    }
}

} // namespace
