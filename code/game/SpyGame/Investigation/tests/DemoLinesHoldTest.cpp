// What Mira says in the sample investigation played with its events holds for
// the state the game is in: a task done elsewhere is no longer asked for, and
// a place's lines and plate follow.
#include "InvestigationTestSupport.h"

#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/Locations/CHall.h"
#include "game/SpyGame/Rooms/MiniGames/CStorageRobot.h"
#include "game/SpyGame/items/CSpyItem.h"

#include <functional>
#include <string>
#include <vector>

using namespace investtest;

namespace {

class LinesHold : public PlayedDemoTest {
protected:
    // Frames until play goes on, every box closed as it comes.
    void Settle(int frames = 1) override { SettleClosingBoxes(frames); }
    // A flag of a place ("Room:ITEM") shown or hidden, as its room does.
    void Show(const std::string& key, bool shown = true)
    {
        CSpyItem* item = rooms->GetItemByFullName(key);
        ASSERT_NE(item, nullptr) << key;
        item->SetVisible(shown);
        Settle(3);
    }
    bool Shown(const std::string& key)
    {
        const CSpyItem* item = rooms->GetItemByFullName(key);
        return item && item->IsVisible();
    }
    RoomInfo& Mira(const std::string& room)
    {
        return personages->GetCurrentPersonage()->GetRoomInfo(room);
    }
};

// The shaft done (its plan left at the camp), the storage robot's roll-up, the
// shaft's plan, is neither asked for nor handed over, whichever came first;
// once the necklace and the book are fetched its tasks are over and its plate
// marks. A roll-up taken before keeps the robot's own last line.
TEST_F(LinesHold, TheRobotLeavesTheShaftsPlanOnceTheShaftIsDone)
{
    struct Case {
        const char* what;
        std::vector<const char*> before; // flags shown ("!": hidden) before the shaft is done
        std::vector<const char*> after;  // and after
        bool planAsked;                  // NEED_ROLL_UP at the end
        const char* enterLine;
        bool marked;
    };
    const Case cases[] = {
        {"the shaft done first, then the book", {}, {"StorageRobot:BOOK_TAKEN"}, false, "mira_robot_spent_no_plan",
         true},
        {"the shaft done, the book not yet", {"StorageRobot:NECKLACE_TAKEN"}, {}, false, "mira_robot_enter_no_plan",
         false},
        {"the book, the plan on the tray, then the shaft",
         {"StorageRobot:BOOK_TAKEN", "StorageRobot:ROLL_UP"},
         {},
         false,
         "mira_robot_spent_no_plan",
         true},
        {"the roll-up taken, then the shaft",
         {"StorageRobot:BOOK_TAKEN", "StorageRobot:ROLL_UP_TAKEN", "!StorageRobot:NEED_ROLL_UP"},
         {},
         false,
         "mira_robot_spent",
         true},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        Go("Hall");
        for (const char* flag : c.before)
            Show(flag[0] == '!' ? flag + 1 : flag, flag[0] != '!');
        Show("OstridWoods:ShaftDone");
        for (const char* flag : c.after)
            Show(flag);
        EXPECT_EQ(Shown("StorageRobot:NEED_ROLL_UP"), c.planAsked);
        EXPECT_FALSE(Shown("StorageRobot:ROLL_UP")) << "no plan handed over";
        EXPECT_EQ(Mira("StorageRobot").enterToRoom, c.enterLine);
        EXPECT_EQ(Marked("RobotDoor"), c.marked);
        if (!Shown("StorageRobot:ROLL_UP_TAKEN")) {
            EXPECT_EQ(Mira("StorageRobot").firstEnter, "mira_robot_first_no_plan");
        }
        const std::u16string line = Text(c.enterLine, "StorageRobot");
        ASSERT_FALSE(line.empty());
        if (std::string(c.enterLine) != "mira_robot_spent") {
            EXPECT_EQ(line.find(u"roll-up 8-7-2-1"), std::u16string::npos) << "its address not given as a task";
            EXPECT_NE(line.find(u"shaft is done"), std::u16string::npos);
        }
    }
}

} // namespace
