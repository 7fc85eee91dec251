// The Hall of the sample investigation shows which places are done: a band
// over the foot of each plate whose place shows its done flag (a low one's
// with a tick under its name), none over the others, and a click on a done
// plate still opens its place.
#include "game/SpyGame/Rooms/Locations/CHall.h"
#include "game/SpyGame/Rooms/Locations/CRestStop.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemDoor.h"
#include "game/SpyGame/items/CSpyItemZoomRoom.h"
#include "game/SpyGame/testing/DemoClassRooms.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace roomtest;

namespace {

class HallShowsDone : public DemoClassRoomDriver {
protected:
    // The Hall entered, its first line closed and drawn once.
    CHall* OpenHall()
    {
        auto* hall = dynamic_cast<CHall*>(&Enter("Hall"));
        CloseMessage();
        Step();
        return hall;
    }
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
    CHall* hall = OpenHall();
    ASSERT_NE(hall, nullptr) << "the Hall plays its own class";
    EXPECT_TRUE(hall->DonePlates().empty());

    struct Case {
        const char* plate;
        const char* flag; // null: the place is not done
    };
    const Case cases[] = {
        {"Bones", "Bones:PUZZLE_COMPLITE"},
        {"LabDoor", "ForensicLab:COFFEE_EXAM_FINISHED"},
        {"HallLabels", "LabelIdentification:PUZZLE_COMPLITE"},
        {"ProjectorDoor", "Projector:FILM_DONE"},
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
    EXPECT_EQ(DoneNames(*hall), (std::vector<std::string>{"Bones", "LabDoor", "HallLabels", "ProjectorDoor"}));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto [x, y] = Foot(cases[i].plate);
        SCOPED_TRACE(cases[i].plate);
        EXPECT_EQ(Pixel(x, y), cases[i].flag ? Band : before[i]);
    }

    EXPECT_EQ(ClickOn("Bones"), CRoomBase::StateZoomRoom);
    EXPECT_EQ(hall->GetZoomRoomTarget(), "Bones");
}

// Every plate with a band keeps its name in sight once done: no letter of it
// lies under the band.
TEST_F(HallShowsDone, TallPlatesKeepTheirNamesOverTheBand)
{
    constexpr uint32_t Band = 0x1E6A2E;
    CHall* hall = OpenHall();
    ASSERT_NE(hall, nullptr);
    struct Plate {
        const CSpyItem* item;
        int x, y, w, h, band;
        std::vector<uint32_t> before;
    };
    std::vector<Plate> plates;
    for (const auto& [item, flag] : hall->Places()) {
        const std::optional<float> band = hall->BandHeight(*item);
        if (!band || !item->IsVisible())
            continue;
        Plate p{item, int(item->GetPosition().x), int(item->GetPosition().y), item->GetWidth(), item->GetHeight(),
                int(*band), {}};
        for (int dy = 0; dy < p.h; ++dy)
            for (int dx = 0; dx < p.w; ++dx)
                p.before.push_back(Pixel(p.x + dx, p.y + dy));
        plates.push_back(std::move(p));
        ASSERT_NE(Flag(flag), nullptr) << flag;
        Flag(flag)->SetVisible(true);
    }
    const auto named = [&](const char* name) {
        return std::any_of(plates.begin(), plates.end(),
                           [&](const Plate& p) { return p.item->GetName() == name; });
    };
    for (const char* tall : {"SawMillDoor", "MillLogsDoor", "MillWorkshopDoor", "ArdelleLaptopDoor", "LabDoor",
                             "PaintDoor", "LoomDoor", "DumpsterDoor", "MechanicsShopDoor", "GeneralStoreDoor",
                             "Panel2Door", "Intercom"})
        EXPECT_TRUE(named(tall)) << tall << " is banded";
    Step();
    for (const Plate& p : plates) {
        SCOPED_TRACE(p.item->GetName());
        EXPECT_EQ(Pixel(p.x + 1, p.y + p.h - 2), Band);
        // The names are drawn in these inks (the Hall's dust drifts in other
        // shades); a letter under the band would turn to the band's green.
        int covered = 0;
        for (int dy = 0; dy < p.h; ++dy)
            for (int dx = 0; dx < p.w; ++dx) {
                const uint32_t was = p.before[size_t(dy * p.w + dx)];
                const bool letter = was == 0xF0F0F0 || was == 0xF8F8F8 || was == 0xF0F0D0;
                if (letter && Pixel(p.x + dx, p.y + dy) == Band)
                    ++covered;
            }
        EXPECT_EQ(covered, 0) << "name pixels under the band, " << p.h - p.band << " rows down";
    }
}

// Each plate is done by its own place only: its flag lies in the place it
// opens. Once every place is done every plate shows it: a band over its foot,
// with DONE on each plate at least 40 high (the town's 40-pixel doors too)
// and a tick on the lower ones.
TEST_F(HallShowsDone, EveryPlateShowsDoneByItsOwnPlaceOnly)
{
    constexpr uint32_t Band = 0x1E6A2E;
    CHall* hall = OpenHall();
    ASSERT_NE(hall, nullptr);
    // Flags kept elsewhere: the attic's search closes the Hall's stairs, and
    // the graves open from the cemetery only.
    const std::vector<std::pair<std::string, std::string>> elsewhere = {{"Ladder", "Hall"},
                                                                        {"CemeteryDoor", "Graves"}};
    std::vector<std::pair<const CSpyItem*, int>> plates;
    for (const auto& [item, flag] : hall->Places()) {
        SCOPED_TRACE(item->GetName());
        std::string opens;
        if (const auto* door = dynamic_cast<const CSpyItemDoor*>(item))
            opens = door->GetUseRoom();
        else if (const auto* zoom = dynamic_cast<const CSpyItemZoomRoom*>(item))
            opens = zoom->GetUseRoom();
        const std::string room = flag.substr(0, flag.find(':'));
        const bool kept = std::find(elsewhere.begin(), elsewhere.end(), std::pair{item->GetName(), room}) !=
                          elsewhere.end();
        EXPECT_TRUE(room == opens || kept) << flag << " is not of " << opens;
        ASSERT_NE(Flag(flag), nullptr) << flag;
        if (!item->IsVisible())
            continue;
        EXPECT_FALSE(Flag(flag)->IsVisible()) << "done before it is played";
        plates.emplace_back(item, item->GetHeight());
    }
    for (const auto& [item, flag] : hall->Places())
        Flag(flag)->SetVisible(true);
    Step();
    EXPECT_EQ(hall->DonePlates().size(), plates.size());
    for (const auto& [plate, height] : plates) {
        SCOPED_TRACE(plate->GetName());
        const int x = int(plate->GetPosition().x), y = int(plate->GetPosition().y);
        const bool word = hall->BandHeight(*plate).has_value();
        EXPECT_EQ(word, height >= 40) << height << " high";
        EXPECT_EQ(Pixel(x + 1, y + height - 2), Band);
        // The word, or the tick, on the band: light pixels on its green.
        const int rows = word ? 16 : int(CHall::TickBandHeight);
        int light = 0;
        for (int dy = height - rows; dy < height - 1; ++dy)
            for (int dx = 0; dx < plate->GetWidth(); ++dx) {
                const uint32_t c = Pixel(x + dx, y + dy);
                light += (c >> 16 & 0xFF) > 0xA0 && (c >> 8 & 0xFF) > 0xA0 && (c & 0xFF) > 0xA0;
            }
        EXPECT_GT(light, 10) << (word ? "DONE" : "the tick") << " on the band";
    }
}

// One look for done on every plate, tall or low: the green frame round it
// and the green band over its foot with the white tick (the tall ones' band
// reads the word beside the tick).
TEST_F(HallShowsDone, EveryDonePlateWearsTheFrameAndTheTickedBand)
{
    constexpr uint32_t Band = 0x1E6A2E, Frame = 0x3CC85A, Tick = 0xFFFFFF;
    CHall* hall = OpenHall();
    ASSERT_NE(hall, nullptr);
    std::vector<const CSpyItem*> plates;
    for (const auto& [item, flag] : hall->Places()) {
        ASSERT_NE(Flag(flag), nullptr) << flag;
        Flag(flag)->SetVisible(true);
        if (item->IsVisible())
            plates.push_back(item);
    }
    Step();
    bool tall = false, low = false;
    for (const CSpyItem* plate : plates) {
        SCOPED_TRACE(plate->GetName());
        const int x = int(plate->GetPosition().x), y = int(plate->GetPosition().y);
        const int w = plate->GetWidth(), h = plate->GetHeight();
        const std::optional<float> word = hall->BandHeight(*plate);
        (word ? tall : low) = true;
        const int rows = word ? int(*word) : int(CHall::TickBandHeight);
        // The frame's left side and top.
        for (const auto& [px, py] : {std::pair{x + 1, y + h / 2}, {x + w / 2, y}})
            EXPECT_EQ(Pixel(px, py), Frame) << px - x << "," << py - y;
        EXPECT_EQ(Pixel(x + 1, y + h - 2), Band);
        // The tick somewhere on the band: white at its left arm, its foot
        // and its right tip, clear under the tip and under the left arm.
        const auto white = [&](int dx, int dy) { return Pixel(x + dx, y + dy) == Tick; };
        bool tick = false;
        for (int dy = h - rows; dy + 5 < h && !tick; ++dy)
            for (int dx = 0; dx + 7 < w && !tick; ++dx)
                tick = white(dx, dy + 2) && white(dx + 2, dy + 5) && white(dx + 7, dy) && !white(dx + 7, dy + 5) &&
                       !white(dx, dy + 5);
        EXPECT_TRUE(tick) << "the tick on the band";
    }
    EXPECT_TRUE(tall && low) << "both kinds of plate looked at";
}

// The dumpster searched from the Hall's DUMPSTER plate finishes the dumpster,
// not the rest stop: the rest stop waits for its cup, whole on the cliff top,
// even once the player has been there with the cup's pieces taken.
TEST_F(HallShowsDone, TheDumpsterFromTheHallLeavesTheRestStopOpen)
{
    CHall* hall = OpenHall();
    ASSERT_NE(hall, nullptr);
    for (const char* flag : {"Dumpster:HO_FINISHED", "Dumpster:CATPIECES_ININV"}) {
        ASSERT_NE(Flag(flag), nullptr) << flag;
        Flag(flag)->SetVisible(true);
    }
    Step();
    EXPECT_EQ(DoneNames(*hall), std::vector<std::string>{"DumpsterDoor"});
    Enter("RestStop");
    for (float t = 0.f; t < CRestStop::EntryDialogDelay + 0.5f; t += FrameTime)
        Step();
    CloseMessage();
    hall = OpenHall();
    EXPECT_EQ(DoneNames(*hall), std::vector<std::string>{"DumpsterDoor"});
}

// A plate too low for the word's band wears a green frame and a band with a
// tick over its foot, under its name: every low plate (the 38-pixel squares'
// doors, the 34-pixel close-ups' doors, STORAGE) is plainly marked, and no
// letter of its name is covered.
TEST_F(HallShowsDone, ALowPlateWearsATickedBandUnderItsName)
{
    constexpr uint32_t Band = 0x1E6A2E, Frame = 0x3CC85A, Tick = 0xFFFFFF;
    CHall* hall = OpenHall();
    ASSERT_NE(hall, nullptr);
    struct Plate {
        const CSpyItem* item;
        int x, y, w, h;
        std::vector<uint32_t> before;
    };
    std::vector<Plate> plates;
    for (const auto& [item, flag] : hall->Places()) {
        if (hall->BandHeight(*item) || !item->IsVisible())
            continue;
        Plate p{item, int(item->GetPosition().x), int(item->GetPosition().y), item->GetWidth(), item->GetHeight(), {}};
        for (int dy = 0; dy < p.h; ++dy)
            for (int dx = 0; dx < p.w; ++dx)
                p.before.push_back(Pixel(p.x + dx, p.y + dy));
        plates.push_back(std::move(p));
        ASSERT_NE(Flag(flag), nullptr) << flag;
        Flag(flag)->SetVisible(true);
    }
    std::vector<std::string> names;
    for (const Plate& p : plates)
        names.push_back(p.item->GetName());
    for (const char* low : {"FuseBoxDoor", "StorageDoor", "Square5Door", "Square8Door", "BagSantaDoor", "CabinDoor",
                            "DropBoxDoor", "BenchDoor"})
        EXPECT_NE(std::find(names.begin(), names.end(), low), names.end()) << low << " is low";
    Step();
    const int band = int(CHall::TickBandHeight);
    for (const Plate& p : plates) {
        SCOPED_TRACE(p.item->GetName());
        EXPECT_LT(p.h, 40);
        EXPECT_EQ(Pixel(p.x + 1, p.y + p.h - 2), Band);
        for (const auto& [px, py] : {std::pair{p.x + 1, p.y + 1}, {p.x + p.w - 2, p.y + 1}, {p.x + p.w / 2, p.y}})
            EXPECT_EQ(Pixel(px, py), Frame) << px - p.x << "," << py - p.y;
        int tick = 0;
        for (int dy = p.h - band; dy < p.h; ++dy)
            for (int dx = 0; dx < p.w; ++dx)
                tick += Pixel(p.x + dx, p.y + dy) == Tick;
        EXPECT_GE(tick, 20) << "the tick on the band";
        // The names are drawn in these inks (the Hall's dust and glints drift
        // in other shades): no letter pixel takes the band's, the frame's or
        // the tick's colour.
        int letters = 0, covered = 0;
        std::string where;
        for (int dy = 0; dy < p.h; ++dy)
            for (int dx = 0; dx < p.w; ++dx) {
                const uint32_t was = p.before[size_t(dy * p.w + dx)];
                if (was != 0xF0F0F0 && was != 0xF8F8F8 && was != 0xF0F0D0)
                    continue;
                ++letters;
                const uint32_t now = Pixel(p.x + dx, p.y + dy);
                if (now != was && (now == Band || now == Frame || now == Tick)) {
                    ++covered;
                    std::ostringstream at;
                    at << " " << dx << "," << dy << " " << std::hex << now << std::dec;
                    where += at.str();
                }
            }
        EXPECT_GT(letters, 10) << "the name";
        EXPECT_EQ(covered, 0) << "letter pixels covered:" << where << " (plate " << p.w << "x" << p.h << ")";
    }
}

} // namespace
