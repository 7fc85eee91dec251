// The rooms generator: the same call gives the same bytes, and every file is
// of the kind its room's data expects.
#include "RoomGen.h"
#include "ScreenGen.h"
#include "testing/LabelCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using screengen::testing::DrawnLabel;
using screengen::testing::ExpectLabelsStandOut;
using screengen::testing::LabelsDrawnBy;

TEST(RoomGen, SameCallSameBytesAndFileKinds)
{
    const std::vector<roomgen::Output> first = roomgen::Outputs();
    const std::vector<roomgen::Output> second = roomgen::Outputs();
    ASSERT_EQ(first.size(), second.size());
    std::set<std::string> paths;
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(first[i].path);
        EXPECT_EQ(first[i].path, second[i].path);
        EXPECT_TRUE(first[i].bytes == second[i].bytes);
        EXPECT_FALSE(first[i].bytes.empty());
        // Room files, the conversation portraits, the common pictures of rooms
        // in play and the intro's still picture among the videos.
        EXPECT_TRUE(first[i].path.starts_with("_Locations/") || first[i].path.starts_with("Images/") ||
                    first[i].path.starts_with("Video/"));
        EXPECT_TRUE(paths.insert(first[i].path).second); // no file twice
        const std::vector<uint8_t>& b = first[i].bytes;
        if (first[i].path.ends_with(".png")) {
            ASSERT_GT(b.size(), 26u);
            EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 4), "PNG");
            const bool mask = first[i].path.find("/#m_") != std::string::npos;
            // A click mask is 1-bit greyscale; pictures are 8-bit RGBA.
            EXPECT_EQ(b[24], mask ? 1 : 8);
            EXPECT_EQ(b[25], mask ? 0 : 6);
        } else if (first[i].path.ends_with(".jng")) {
            ASSERT_GT(b.size(), 4u);
            EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 4), "JNG");
        } else if (first[i].path.ends_with(".ogv") || first[i].path.ends_with(".ogg")) {
            EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "OggS");
        } else {
            // Room files too long to write by hand and particle systems: text.
            EXPECT_TRUE(first[i].path.ends_with(".ini") || first[i].path.ends_with(".list") ||
                        first[i].path.ends_with(".txt") || first[i].path.ends_with(".psys"));
        }
    }
    // Each room has its own folder.
    for (const char* room : {"Rooms/Hall/", "Rooms/Study/", "Rooms/Attic/", "CloseUps/Desk/", "Global/Inventory/",
                             "Puzzles/Vase/", "Puzzles/Bones/", "Puzzles/Stone/",
                             "Global/Journal/"}) {
        bool found = false;
        for (const std::string& path : paths)
            found = found || path.find(room) != std::string::npos;
        EXPECT_TRUE(found) << room;
    }
}

// The rooms of the room classes register themselves with their files: each
// writes only below its own room folder and gives the same bytes on two runs.
TEST(RoomGen, RegisteredRoomsWriteTheirOwnFolderTheSameTwice)
{
    const auto& rooms = roomgen::RegisteredRooms();
    ASSERT_TRUE(rooms.contains("Inventory"));
    EXPECT_FALSE(roomgen::RegisterRoom("Inventory", rooms.at("Inventory"))); // a name once
    for (const auto& [room, files] : rooms) {
        SCOPED_TRACE(room);
        const std::vector<roomgen::Output> first = files();
        const std::vector<roomgen::Output> second = files();
        ASSERT_FALSE(first.empty());
        ASSERT_EQ(first.size(), second.size());
        for (size_t i = 0; i < first.size(); ++i) {
            SCOPED_TRACE(first[i].path);
            EXPECT_EQ(first[i].path, second[i].path);
            EXPECT_TRUE(first[i].bytes == second[i].bytes);
            const size_t folder = first[i].path.find("/" + room + "/");
            EXPECT_TRUE((first[i].path.starts_with("_Locations/") && folder != std::string::npos) ||
                        first[i].path.starts_with("Video/"));
        }
    }
}

// Every inventory picture fits the strip's 80-pixel slots (the strip's own
// background aside).
TEST(RoomGen, InventoryPicturesFitTheStripsSlots)
{
    int checked = 0;
    for (const roomgen::Output& file : roomgen::Outputs()) {
        if (file.path.find("/Inventory/Images/") == std::string::npos || !file.path.ends_with(".png") ||
            file.path.ends_with("/inventory_bg.png"))
            continue;
        SCOPED_TRACE(file.path);
        ASSERT_GT(file.bytes.size(), 24u);
        const auto be32 = [&](size_t at) {
            return uint32_t(file.bytes[at]) << 24 | uint32_t(file.bytes[at + 1]) << 16 |
                   uint32_t(file.bytes[at + 2]) << 8 | uint32_t(file.bytes[at + 3]);
        };
        EXPECT_LE(be32(16), 80u) << "width";
        EXPECT_LE(be32(20), 80u) << "height";
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

// A plate's label stands out from its ground (a contrast ratio of at least
// 4.5) and lies wholly inside its frame, on light and dark plates, short and
// long labels alike.
TEST(RoomGen, PlateLabelsStandOutAndStayInsideTheirFrame)
{
    const struct {
        int w, h;
        uint32_t fill;
        const char* label;
    } cases[] = {
        {90, 50, 0xFFE8E8E0, "NEWS"},     {400, 300, 0xFFF0F0E8, "GAZETTE"}, {70, 50, 0xFF604830, "HALL"},
        {50, 50, 0xFF6A2A2A, "BOOK"},     {50, 40, 0xFFB08A3A, "LOCK"},      {60, 40, 0xFFD0D0D0, "ANALYSIS"},
        {70, 60, 0xFF3A5A6A, "LAB"},      {50, 40, 0xFFFFFFFF, "GEAR"},      {224, 48, 0xFF8EC5E8, "SKY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const imagegen::Picture p = roomgen::PlatePicture(c.w, c.h, c.fill, c.label);
        int left = c.w, right = -1;
        uint32_t ink = 0;
        for (int y = 2; y < c.h - 2; ++y)
            for (int x = 2; x < c.w - 2; ++x)
                if (p.At(x, y) != c.fill) {
                    ink = p.At(x, y);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GE(right, left) << "no letters";
        EXPECT_GE(screengen::Contrast(ink, c.fill), 4.5) << std::hex << ink << " on " << c.fill;
        EXPECT_GE(left, 4);
        EXPECT_LT(right, c.w - 4);
        // Every letter drawn: at least as wide as the text in the smallest letters.
        EXPECT_GE(right - left + 1, screengen::LabelWidth(c.label, 1) - 2);
    }
}

namespace {

// The rectangles of the panel's buttons along the top of the screen (menu,
// back and solve), from the panel's layout.
std::map<std::string, roomgen::Place> PanelButtons()
{
    std::ifstream in(std::string(UMBR_SOURCE_DIR) + "/data/sample/GameData/Language/English/GUI/GamePanel.agui");
    std::map<std::string, roomgen::Place> buttons;
    std::string name;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "imagebutton") {
            words >> name;
            if (name != "menu_button" && name != "back_button" && name != "solve_button")
                name.clear();
        }
        else if (word == "AreaRect" && !name.empty()) {
            roomgen::Place r{};
            words >> r.x >> r.y >> r.width >> r.height;
            buttons[name] = r;
            name.clear();
        }
    }
    return buttons;
}

} // namespace

// Every label the rooms generator writes stands out from what lies under it
// (a contrast ratio of at least 3 against every colour that covers a tenth of
// its place), lies wholly inside its picture, and no label of a room picture
// that fills the play area lies under one of the panel's buttons. A label over
// a see-through part of a picture would take the colour of what it is shown
// over in play: each has a plate or a piece of its picture under it instead.
TEST(RoomGen, EveryLabelStandsOutInsideItsPictureAndClearOfThePanel)
{
    const std::vector<DrawnLabel> labels = LabelsDrawnBy([] { roomgen::Outputs(); });
    const std::map<std::string, roomgen::Place> buttons = PanelButtons();
    ASSERT_EQ(buttons.size(), 3u) << "menu, back and solve";
    EXPECT_EQ(ExpectLabelsStandOut(labels), int(labels.size()));
    EXPECT_GT(labels.size(), 800u);
    int roomTitles = 0;
    for (const DrawnLabel& label : labels) {
        if (label.pictureWidth != roomgen::RoomWidth || label.pictureHeight != roomgen::RoomHeight)
            continue;
        SCOPED_TRACE(label.Where());
        roomTitles += label.y < 60;
        for (const auto& [name, r] : buttons) {
            const bool apart = label.x + label.width <= r.x || r.x + r.width <= label.x ||
                               label.y + label.height <= r.y || r.y + r.height <= label.y;
            EXPECT_TRUE(apart) << "under " << name;
        }
    }
    EXPECT_GT(roomTitles, 40);
}

// The storage robot's bench names each part's place (its click target) next to it:
// a part dropped beside its place is not found by trial.
TEST(RoomGen, StorageRobotBenchMarksEachPartsPlace)
{
    const std::vector<DrawnLabel> labels =
        LabelsDrawnBy([] { roomgen::RegisteredRooms().at("StorageRobot")(); });
    const std::pair<const char*, roomgen::Place> places[] = {{"CHAIN", {100, 320, 70, 80}},
                                                             {"GEAR", {200, 330, 60, 60}},
                                                             {"BAND", {280, 330, 60, 60}},
                                                             {"CLAW", {360, 330, 60, 60}}};
    for (const auto& [name, r] : places) {
        SCOPED_TRACE(name);
        int found = 0;
        for (const DrawnLabel& label : labels) {
            if (label.text != name || label.pictureWidth != roomgen::RoomWidth ||
                label.pictureHeight != roomgen::RoomHeight)
                continue;
            const bool over = r.x <= label.x && label.x + label.width <= r.x + r.width;
            const bool beside = r.y - 12 <= label.y && label.y + label.height <= r.y + r.height + 12;
            found += over && beside;
        }
        EXPECT_EQ(found, 1);
    }
}
