// The Hall of the sample investigation shows which places are done: a band
// over the foot of each plate whose place shows its done flag (a frame around
// a low one), none over the others, and a click on a done plate still opens
// its place.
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

// A plate too low for the band keeps its name readable: a frame marks it,
// and its middle, where the name is, stays as it was.
TEST_F(HallShowsDone, ALowPlateIsFramedAndKeepsItsName)
{
    constexpr uint32_t Frame = 0x3CC85A;
    auto* hall = dynamic_cast<CHall*>(&Enter("Hall"));
    ASSERT_NE(hall, nullptr);
    CloseMessage();
    Step();
    const CSpyItem& plate = Item("FuseBoxDoor");
    ASSERT_LT(plate.GetHeight(), 30);
    const int x = int(plate.GetPosition().x), y = int(plate.GetPosition().y);
    const int w = plate.GetWidth(), h = plate.GetHeight();
    std::vector<uint32_t> middle;
    for (int dx = 4; dx < w - 4; ++dx)
        middle.push_back(Pixel(x + dx, y + h / 2));
    EXPECT_NE(Pixel(x + 1, y + h - 2), Frame);
    ASSERT_NE(Flag("FuseBox:ALL_DONE"), nullptr);
    Flag("FuseBox:ALL_DONE")->SetVisible(true);
    Step();
    EXPECT_EQ(DoneNames(*hall), std::vector<std::string>{"FuseBoxDoor"});
    for (const auto& [px, py] : {std::pair{x + 1, y + h - 2}, {x + w - 2, y + 1}, {x + w / 2, y + 1}})
        EXPECT_EQ(Pixel(px, py), Frame) << px << "," << py;
    for (int dx = 4; dx < w - 4; ++dx)
        EXPECT_EQ(Pixel(x + dx, y + h / 2), middle[size_t(dx - 4)]) << dx;
}

} // namespace
