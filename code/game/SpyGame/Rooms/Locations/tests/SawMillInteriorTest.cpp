// The saw mill's hall on a written room: its hint points at the hand saw
// (HAND_SAW at 300, 300, 80 x 30) once the cemetery is done.
#include "game/SpyGame/Rooms/Locations/CSawMillInterior.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/testing/RoomDriver.h"

using namespace roomtest;

namespace {

// Checks when the hall answers a hint itself and when it leaves it to the standard hint. Each case
// sets the cemetery flag and the saw's visibility, calls OnHint once, and compares its return
// value, the message and the saw's glint. These three go together: the room's own hint returns
// false, speaks and makes the saw glint, while the standard one returns true with neither.
struct HintCase {
    const char* name;
    const char* cemetery; // "missing", "hidden" or "shown"
    bool sawInScene;
    bool standard; // the standard hint runs
};

void PrintTo(const HintCase& c, std::ostream* out) { *out << c.name; }

class SawMillHint : public WrittenRoomDriver, public ::testing::WithParamInterface<HintCase> {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
};

TEST_P(SawMillHint, PointsAtTheSawOnceTheCemeteryIsDone)
{
    const HintCase& c = GetParam();
    WrittenRoom layout;
    layout.name = "SawMillInterior";
    layout.folder = "Rooms";
    layout.data["room.ini"] = "[Room]\nClass = SawMillInterior\nRoomSize = 1024 630\n";
    layout.investigation["items_ext.ini"] = "[HAND_SAW]\nObject = saw\n";
    layout.text["layouts.list"] = "@saw {X=300, Y=300, Width=80, Height=30}\n";
    layout.text["room.txt"] = "HINT_SAW = \"the saw\"\n";
    OpenWritten(layout);
    if (std::string(c.cemetery) != "missing")
        WriteFlagRoom("HillcrestCemetery", "ALL_DONE");
    CRoomBase& hall = Enter("SawMillInterior");
    if (std::string(c.cemetery) == "shown")
        Flag("HillcrestCemetery:ALL_DONE")->SetVisible(true);
    // Set after the entry and just before the hint, so the hint has to go by the saw's current
    // visibility.
    Item("HAND_SAW").SetVisible(c.sawInScene);
    EXPECT_EQ(hall.OnHint(), c.standard);
    EXPECT_EQ(Message(), c.standard ? u"" : u"the saw");
    EXPECT_EQ(Item("HAND_SAW").HasGlint(), !c.standard);
}

// A missing cemetery flag counts as done, so the hall still points at the saw. A hidden flag, or a
// saw no longer in the scene, leaves the standard hint to run.
INSTANTIATE_TEST_SUITE_P(SawMill, SawMillHint,
                         ::testing::Values(HintCase{"CemeteryOpen", "hidden", true, true},
                                           HintCase{"CemeteryDone", "shown", true, false},
                                           HintCase{"NoCemeteryFlag", "missing", true, false},
                                           HintCase{"SawTaken", "shown", false, true}),
                         [](const ::testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

} // namespace
