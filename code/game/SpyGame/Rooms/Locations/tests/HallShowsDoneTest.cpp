// The Hall of the sample investigation shows which places are done: a band
// over the foot of each plate whose place shows its done flag, none over the
// others, and a click on a done plate still opens its place.
#include "game/SpyGame/Rooms/Locations/CHall.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/testing/DemoClassRooms.h"

#include <iterator>
#include <string>
#include <vector>

using namespace roomtest;

namespace {

class HallShowsDone : public DemoClassRoomDriver {
protected:
    // A point on the band's left end, clear of its word.
    std::pair<int, int> Foot(const std::string& plate)
    {
        const aVec2 at = Item(plate).GetPosition();
        return {int(at.x) + 1, int(at.y) + Item(plate).GetHeight() - 2};
    }
    std::vector<std::string> DoneNames(CHall& hall)
    {
        std::vector<std::string> names;
        for (const CSpyItem* plate : hall.DonePlates())
            names.push_back(plate->GetName());
        return names;
    }
};

TEST_F(HallShowsDone, ThePlatesOfPlacesDoneShowItAndStillOpenTheirPlaces)
{
    constexpr uint32_t Band = 0x1E6A2E;
    auto* hall = dynamic_cast<CHall*>(&Enter("Hall"));
    ASSERT_NE(hall, nullptr) << "the Hall plays its own class";
    CloseMessage();
    Step();
    EXPECT_TRUE(hall->DonePlates().empty());

    struct Case {
        const char* plate;
        const char* flag; // null: the place is not done
    };
    const Case cases[] = {
        {"Bones", "Bones:PUZZLE_COMPLITE"},
        {"LabDoor", "ForensicLab:LOCATIONFINISHED"},
        {"HallLabels", "LabelIdentification:PUZZLE_COMPLITE"},
        {"Stone", nullptr},
        {"PaintDoor", nullptr},
    };
    std::vector<uint32_t> before;
    for (const Case& c : cases) {
        const auto [x, y] = Foot(c.plate);
        before.push_back(Pixel(x, y));
        EXPECT_NE(before.back(), Band) << c.plate;
        if (c.flag) {
            ASSERT_NE(Flag(c.flag), nullptr) << c.flag;
            Flag(c.flag)->SetVisible(true);
        }
    }
    Step();
    EXPECT_EQ(DoneNames(*hall), (std::vector<std::string>{"Bones", "LabDoor", "HallLabels"}));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto [x, y] = Foot(cases[i].plate);
        SCOPED_TRACE(cases[i].plate);
        EXPECT_EQ(Pixel(x, y), cases[i].flag ? Band : before[i]);
    }

    EXPECT_EQ(ClickOn("Bones"), CRoomBase::StateZoomRoom);
    EXPECT_EQ(hall->GetZoomRoomTarget(), "Bones");
}

} // namespace
