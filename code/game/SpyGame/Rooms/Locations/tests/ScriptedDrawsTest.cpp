// The rooms of the sample 1.Demo that deal at random (the intercom's tiles,
// the window lock's field, the paint machine's targets) deal the same under a
// fixed sequence, whatever the clock reads and whatever was drawn before
// them: they draw through the one seeding place.
#include "game/SpyGame/Rooms/MiniGames/CPaintMix.h"
#include "game/SpyGame/Rooms/MiniGames/CWindowLock.h"
#include "game/SpyGame/Rooms/MiniGames/Intercom.h"
#include "game/SpyGame/puzzles/CLockField.h"
#include "game/SpyGame/puzzles/CLockTile.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "platform/core/Clock.h"
#include "umbr/util/aRandom.h"

#include <cmath>
#include <functional>
#include <string>

using namespace roomtest;

namespace {

class ScriptedDraws : public DemoRoomDriver {
protected:
    void TearDown() override
    {
        a_freeSeed();
        DemoRoomDriver::TearDown();
    }
};

TEST_F(ScriptedDraws, ScriptedDrawsRepeatInEveryRoomThatDeals)
{
    struct Case {
        const char* room;
        std::function<std::string(CRoomBase&)> deal;
    };
    const Case cases[] = {
        {"Intercom",
         [this](CRoomBase& room) {
             // The layout comes with the entry after a reset.
             auto& intercom = dynamic_cast<Intercom&>(Enter(room.GetName()));
             std::string quarters;
             for (const Intercom::SquareItem& square : intercom.GetSquares())
                 quarters += char('0' + int(std::lround(square.tile->GetAngle() / 1.5707964f)) % 4);
             return quarters;
         }},
        {"WindowLock",
         [](CRoomBase& room) {
             std::string kinds;
             if (const CLockField* field = dynamic_cast<CWindowLock&>(room).GetLockField())
                 for (const auto& tile : field->GetTiles())
                     kinds += char('0' + tile->GetKind());
             return kinds;
         }},
        {"PaintMix",
         [](CRoomBase& room) {
             std::string targets;
             for (const CPaintMix::Color& c : dynamic_cast<CPaintMix&>(room).GetTargetColors())
                 targets += std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + ";";
             return targets;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        CRoomBase* room = rooms->GetRoom(c.room);
        ASSERT_NE(room, nullptr);
        // Two runs of a script: other clock readings, other draws before.
        std::string dealt[2];
        for (int run = 0; run < 2; ++run) {
            a_fixSeed(1);
            plat::clock::Pin(int64_t(1000 + 7777 * run) * 1000000000);
            for (int i = 0; i < 5 + 40 * run; ++i) {
                a_rand();
                a_randLook();
            }
            if (this->room && this->room->IsActive())
                this->room->Leave();
            room->Reset();
            dealt[run] = c.deal(*room);
        }
        EXPECT_FALSE(dealt[0].empty());
        EXPECT_EQ(dealt[0], dealt[1]);
    }
}

} // namespace
