// The rooms generator: the same call gives the same bytes, and every file is
// of the kind its room's data expects.
#include "RoomGen.h"
#include "ScreenGen.h"
#include "ToolPictures.h"
#include "testing/LabelCheck.h"
#include "umbr/gfx/aImageDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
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

// The chest's pliers and hose are drawn in the strip as its tools are, within
// 72 x 48 and clear of the slot's edges, not over the whole 80-pixel slot.
TEST(RoomGen, TheChestsThingsFitTheStripAsToolsDo)
{
    int checked = 0;
    for (const roomgen::Output& file : roomgen::DonationBinFiles()) {
        if (!file.path.ends_with("/pliers_inv.png") && !file.path.ends_with("/hose_inv.png"))
            continue;
        SCOPED_TRACE(file.path);
        ASSERT_GT(file.bytes.size(), 24u);
        const auto be32 = [&](size_t at) {
            return uint32_t(file.bytes[at]) << 24 | uint32_t(file.bytes[at + 1]) << 16 |
                   uint32_t(file.bytes[at + 2]) << 8 | uint32_t(file.bytes[at + 3]);
        };
        EXPECT_LE(be32(16), 72u) << "width";
        EXPECT_LE(be32(20), 48u) << "height";
        ++checked;
    }
    EXPECT_EQ(checked, 2);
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

// The guide's "STUCK?" pages take the places in the order of their Hall plates:
// the big ones row by row from the top left, then the small TAPE at the left.
TEST(RoomGen, TheGuidesStuckPagesFollowTheHallsPlates)
{
    const std::vector<DrawnLabel> labels = LabelsDrawnBy([] { roomgen::RegisteredRooms().at("Journal")(); });
    const char* const order[] = {"STUCK? ONE", "MINE -", "STORAGE ROBOT -", "CONSOLE -", "SAW CASING -",
                                 "CASSETTE DECK -"};
    size_t at = 0;
    for (const char* start : order) {
        SCOPED_TRACE(start);
        const auto found = std::find_if(labels.begin() + std::ptrdiff_t(at), labels.end(),
                                        [&](const DrawnLabel& l) { return l.text.starts_with(start); });
        ASSERT_NE(found, labels.end());
        at = size_t(found - labels.begin()) + 1;
    }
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

namespace {

// The sections of one of the sample's ini files: key to value, trimmed.
using Ini = std::map<std::string, std::map<std::string, std::string>>;
Ini ReadIni(const std::string& path)
{
    std::ifstream in(std::string(UMBR_SOURCE_DIR) + "/data/sample/GameData/" + path);
    EXPECT_TRUE(in) << path;
    const auto trim = [](std::string s) {
        s.erase(0, s.find_first_not_of(" \t\r"));
        s.erase(s.find_last_not_of(" \t\r") + 1);
        return s;
    };
    Ini ini;
    std::string section;
    for (std::string line; std::getline(in, line);) {
        line = trim(line);
        if (line.starts_with("["))
            section = line.substr(1, line.find(']') - 1);
        else if (const size_t eq = line.find('='); eq != std::string::npos && !line.starts_with(";"))
            ini[section][trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    return ini;
}

std::vector<std::string> List(const std::string& value)
{
    std::vector<std::string> items;
    std::istringstream words(value);
    for (std::string word; std::getline(words >> std::ws, word, ',');)
        items.push_back(word.substr(0, word.find_last_not_of(' ') + 1));
    return items;
}

} // namespace

// Each sample's card at the microscope names the lens button, the filter (on
// a swatch of its colour), the light and the focus its targets want, and the
// scales carry those numbers at the stops that give them: the exam is solved
// from the screen, not by trial.
TEST(RoomGen, MicroscopeCardsAgreeWithEachExamsTargets)
{
    const std::vector<DrawnLabel> labels =
        LabelsDrawnBy([] { roomgen::BloodExamMicroscopeFiles(); });
    Ini room = ReadIni("_Locations/Puzzles/BloodExamMicroscope/room.ini");
    Ini items = ReadIni("_Investigations/1.Demo/BloodExamMicroscope/items_ext.ini");
    std::vector<std::string> lensButtons; // each button's label, normal and pressed in turn
    std::map<std::string, std::vector<const DrawnLabel*>> cards;
    std::vector<const DrawnLabel*> scales;
    std::string card;
    for (const DrawnLabel& label : labels) {
        if (label.pictureWidth == 70 && label.pictureHeight == 40)
            lensButtons.push_back(label.text);
        else if (label.pictureWidth == 134 && label.pictureHeight == 276) {
            if (label.text == "BLOOD" || label.text == "FIBRE")
                card = label.text;
            cards[card].push_back(&label);
        } else if (label.pictureWidth == roomgen::RoomWidth && label.pictureHeight == roomgen::RoomHeight)
            scales.push_back(&label);
    }
    ASSERT_EQ(lensButtons.size(), 6u);
    ASSERT_EQ(cards.size(), 2u);
    // The value under each heading of a card.
    const auto under = [](const std::vector<const DrawnLabel*>& lines, const std::string& heading) {
        for (size_t i = 0; i + 1 < lines.size(); ++i)
            if (lines[i]->text == heading)
                return lines[i + 1];
        ADD_FAILURE() << "no " << heading;
        return lines.front();
    };
    // The background's number beside a stop of a slider (its track's place in
    // the layout, its stops spread as the selector spreads them): its middle
    // within two pixels of the stop's, right of the track.
    const auto numbered = [&](const std::string& section, int stop, int value) {
        const int points = std::stoi(room[section]["PointsNumber"]);
        std::string track = items[room[section]["LimiterItem"]]["Object"];
        roomgen::Place r{};
        std::ifstream layouts(std::string(UMBR_SOURCE_DIR) +
                              "/data/sample/GameData/Language/English/_Locations/Puzzles/BloodExamMicroscope/layouts.list");
        for (std::string line; std::getline(layouts, line);)
            if (line.starts_with("@" + track + " "))
                std::sscanf(line.c_str() + track.size() + 1, " {X=%d, Y=%d, Width=%d, Height=%d}", &r.x, &r.y,
                            &r.width, &r.height);
        EXPECT_GT(r.height, 0) << track;
        const int y = r.y + stop * (r.height / (points - 1));
        int found = 0;
        for (const DrawnLabel* label : scales)
            found += label->text == std::to_string(value) && label->x > r.x + r.width &&
                     label->x < r.x + r.width + 80 && std::abs(label->y + label->height / 2 - y) <= 2;
        return found == 1;
    };
    for (const auto& [title, exam] : {std::pair{"BLOOD", "Blood"}, std::pair{"FIBRE", "Fiber"}}) {
        SCOPED_TRACE(title);
        ASSERT_TRUE(cards.contains(title));
        const std::vector<const DrawnLabel*>& lines = cards[title];
        std::map<std::string, std::string>& targets = room[std::string(exam) + "_Microscope"];
        const int lens = std::stoi(targets["TargetLens"]);
        const int filter = std::stoi(targets["TargetFilter"]);
        const int light = std::stoi(targets["TargetBrightness"]);
        const std::vector<std::string> focuses = List(targets["LensFocuses"]);
        const std::vector<std::string> filters = List(targets["Filters"]);
        ASSERT_LT(size_t(lens), focuses.size());
        ASSERT_LT(size_t(filter), filters.size());
        const int focus = std::stoi(focuses[lens]);

        EXPECT_EQ(under(lines, "LENS")->text, lensButtons[2 * lens]);
        const DrawnLabel* swatch = under(lines, "FILTER");
        const auto most = std::max_element(swatch->ground.begin(), swatch->ground.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        ASSERT_NE(most, swatch->ground.end());
        EXPECT_EQ(most->first & 0xFFFFFF, std::stoul(filters[filter], nullptr, 16) & 0xFFFFFF) << swatch->text;
        EXPECT_EQ(under(lines, "LIGHT")->text, std::to_string(light));
        EXPECT_EQ(under(lines, "FOCUS")->text, std::to_string(focus));

        const std::string brightness = std::string(exam) + "Brightness";
        const int lightPoints = std::stoi(room[brightness]["PointsNumber"]);
        int lightStop = -1;
        for (int p = 0; p < lightPoints; ++p)
            if (p * 100 / lightPoints == light)
                lightStop = p;
        ASSERT_GE(lightStop, 0) << "no stop gives light " << light;
        EXPECT_TRUE(numbered(brightness, lightStop, light));
        EXPECT_TRUE(numbered(std::string(exam) + "Focus", focus, focus));
    }
}

// The lab asks for the fibre that matches the microscope's image: its words
// and the microscope's result name the carousel's target fibre.
TEST(RoomGen, TheFibreResultNamesTheLabsTargetFibre)
{
    Ini lab = ReadIni("_Locations/Rooms/ForensicLab/room.ini");
    Ini texts = ReadIni("Language/English/_Locations/Rooms/ForensicLab/room.txt");
    const std::vector<std::string> fibers = List(lab["FiberSelection"]["Fibers"]);
    const std::vector<std::string> names = List(lab["FiberSelection"]["FiberNames"]);
    const auto target = std::find(fibers.begin(), fibers.end(), lab["FiberSelection"]["TargetFiber"]);
    ASSERT_NE(target, fibers.end());
    ASSERT_EQ(fibers.size(), names.size());
    std::string name = texts[""][names[target - fibers.begin()]];
    ASSERT_GT(name.size(), 2u);
    name = name.substr(1, name.size() - 2); // its quotes
    std::string upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    std::string words = texts[""]["NeedMatchFiber"];
    std::transform(words.begin(), words.end(), words.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    EXPECT_NE(words.find(upper), std::string::npos) << texts[""]["NeedMatchFiber"];

    int results = 0;
    for (const DrawnLabel& label : LabelsDrawnBy([] { roomgen::BloodExamMicroscopeFiles(); }))
        if (label.pictureWidth == 300 && label.pictureHeight == 44 && label.text.find("FIBRE") != std::string::npos) {
            ++results;
            EXPECT_NE(label.text.find(upper), std::string::npos) << label.text;
        }
    EXPECT_EQ(results, 1);
}

// The coffee exam is solved from the wall chart: each label goes on the tube
// whose contents stand at the level, and in the colour, the chart draws over
// its letter. The room's answer (each tube's contents and right label) agrees
// with the samples the chart and the contents are drawn from, and no two
// samples look alike.
TEST(RoomGen, CoffeeChartAgreesWithEachTubesRightLabel)
{
    Ini room = ReadIni("_Locations/Rooms/ForensicLab/room.ini");
    Ini items = ReadIni("_Investigations/1.Demo/ForensicLab/items_ext.ini");
    Ini objects = ReadIni("Language/English/_Locations/Rooms/ForensicLab/objects.ini");
    const std::vector<roomgen::CoffeeSample>& samples = roomgen::CoffeeSamples;
    const std::vector<std::string> tubes = List(room["Tubes"]["tubes"]);
    ASSERT_EQ(tubes.size(), samples.size());
    std::set<int> levels;
    std::set<uint32_t> colours;
    for (const roomgen::CoffeeSample& sample : samples) {
        levels.insert(sample.level);
        colours.insert(sample.colour);
    }
    EXPECT_EQ(levels.size(), samples.size());
    EXPECT_EQ(colours.size(), samples.size());
    std::set<std::string> answered;
    for (const std::string& tube : tubes) {
        SCOPED_TRACE(tube);
        const std::string contents = objects[items[room[tube]["chemicalItem"]]["Object"]]["Image"];
        const std::string label = items[room[tube]["rightLabel"]]["Object"];
        const auto sample = std::find_if(samples.begin(), samples.end(),
                                         [&](const auto& s) { return contents == s.contents; });
        ASSERT_NE(sample, samples.end()) << contents;
        EXPECT_EQ(label, sample->label);
        answered.insert(label);
    }
    EXPECT_EQ(answered.size(), samples.size());

    // The chart's letters, left to right, each on a swatch of its sample's colour.
    std::vector<const DrawnLabel*> letters;
    const std::vector<DrawnLabel> drawn = LabelsDrawnBy([] { roomgen::RegisteredRooms().at("ForensicLab")(); });
    for (const DrawnLabel& label : drawn)
        if (label.pictureWidth == roomgen::RoomWidth && label.text.size() == 1)
            letters.push_back(&label);
    ASSERT_EQ(letters.size(), samples.size());
    std::sort(letters.begin(), letters.end(), [](const auto* a, const auto* b) { return a->x < b->x; });
    for (size_t i = 0; i < samples.size(); ++i) {
        SCOPED_TRACE(samples[i].letter);
        EXPECT_EQ(letters[i]->text, samples[i].letter);
        const auto most = std::max_element(letters[i]->ground.begin(), letters[i]->ground.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        ASSERT_NE(most, letters[i]->ground.end());
        EXPECT_EQ(most->first, samples[i].colour);
    }
    // The lab's words point at the chart once the tubes are filled.
    Ini texts = ReadIni("Language/English/_Locations/Rooms/ForensicLab/room.txt");
    EXPECT_NE(texts[""]["CoffeeExam_CoffeeDropped"].find("chart"), std::string::npos);
}

// Things a player must take or tell apart say so on their pictures: the
// Hall's screwdriver is a plate named SCR, the lab's empty pipette says it
// is empty and is clear glass, the filled ones keep their liquid's colour.
TEST(RoomGen, FindsAndPipettesSayWhatTheyAre)
{
    const std::vector<DrawnLabel> hall = LabelsDrawnBy([] { roomgen::HallCarsFiles(); });
    const std::vector<DrawnLabel> lab = LabelsDrawnBy([] { roomgen::RegisteredRooms().at("ForensicLab")(); });
    const auto find = [](const std::vector<DrawnLabel>& drawn, const std::string& text, int w, int h) {
        for (const DrawnLabel& label : drawn)
            if (label.text == text && label.pictureWidth == w && label.pictureHeight == h)
                return &label;
        return static_cast<const DrawnLabel*>(nullptr);
    };
    const auto light = [](uint32_t c) { return ((c >> 16) & 0xFF) > 0xC0 && ((c >> 8) & 0xFF) > 0xC0 && (c & 0xFF) > 0xC0; };
    const struct {
        const std::vector<DrawnLabel>* drawn;
        const char* text;
        int w, h;
        bool lightGround;
    } cases[] = {{&hall, "SCR", 70, 24, false},
                 {&lab, "PIP EMPTY", 90, 26, true},
                 {&lab, "PIP W", 90, 26, false},
                 {&lab, "PIP C", 90, 26, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DrawnLabel* label = find(*c.drawn, c.text, c.w, c.h);
        ASSERT_NE(label, nullptr);
        const auto most = std::max_element(label->ground.begin(), label->ground.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        ASSERT_NE(most, label->ground.end());
        EXPECT_EQ(light(most->first), c.lightGround) << std::hex << most->first;
    }
    EXPECT_EQ(find(lab, "PIP", 90, 26), nullptr) << "no pipette without its state";
}

// The hairpin's and the screwdriver's inventory pictures are told apart at a
// glance: the screwdriver's handle is yellow (a quarter of it at least), the
// pin has no yellow; the pin's bead is red, the screwdriver has no red.
TEST(RoomGen, TheHairpinAndTheScrewdriverLookApart)
{
    const auto share = [](const imagegen::Picture& p, auto is) {
        int opaque = 0, hits = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const uint32_t c = p.At(x, y);
                if ((c >> 24) < 0x80)
                    continue;
                ++opaque;
                hits += is((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF) ? 1 : 0;
            }
        return opaque ? double(hits) / opaque : 0.0;
    };
    const auto yellow = [](uint32_t r, uint32_t g, uint32_t b) { return r > 200 && g > 150 && b < 90; };
    const auto red = [](uint32_t r, uint32_t g, uint32_t b) { return r > 180 && g < 90 && b < 90; };
    const imagegen::Picture pin = roomgen::HairpinPicture(60, 32), screwdriver = roomgen::ScrewdriverPicture(70, 24);
    EXPECT_GE(share(screwdriver, yellow), 0.25);
    EXPECT_EQ(share(pin, yellow), 0.0);
    EXPECT_GT(share(pin, red), 0.0);
    EXPECT_EQ(share(screwdriver, red), 0.0);
}

// The hairpin, in the strip and on the rug, is two thin prongs (each at
// most a fifth of the picture's height thick, its dark edge too) with a gap
// between them along its middle; the screwdriver's shaft and handle are one
// solid piece down every column.
TEST(RoomGen, TheHairpinShowsTwoThinProngsApart)
{
    // The opaque runs down a column, each by its length.
    const auto runs = [](const imagegen::Picture& p, int x) {
        std::vector<int> lengths;
        bool in = false;
        for (int y = 0; y < p.height; ++y) {
            const bool opaque = (p.At(x, y) >> 24) >= 0x80;
            if (opaque && !in)
                lengths.push_back(0);
            if (opaque)
                ++lengths.back();
            in = opaque;
        }
        return lengths;
    };
    const struct {
        const char* what;
        imagegen::Picture picture;
        size_t pieces;
        bool thin;
    } rows[] = {
        {"the pin in the strip", roomgen::HairpinPicture(60, 32), 2, true},
        {"the pin on the rug", roomgen::HairpinPicture(44, 22), 2, true},
        {"the screwdriver", roomgen::ScrewdriverPicture(70, 24), 1, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        for (int x = row.picture.width / 3; x <= row.picture.width / 2; ++x) {
            const std::vector<int> lengths = runs(row.picture, x);
            EXPECT_EQ(lengths.size(), row.pieces) << "column " << x;
            for (int length : lengths)
                if (row.thin) {
                    EXPECT_LE(length * 5, row.picture.height) << "column " << x;
                }
        }
    }
}

namespace {

// One picture of `files` by its path, decoded; empty when there is none.
aImageDecoder::Picture Decoded(const std::vector<roomgen::Output>& files, const std::string& path)
{
    aImageDecoder::Picture picture;
    for (const roomgen::Output& file : files) {
        if (file.path == path) {
            EXPECT_TRUE(aImageDecoder::decodePng(file.bytes.data(), file.bytes.size(), picture)) << path;
        }
    }
    return picture;
}

} // namespace

// The Hall's things to take are told from its doors at a glance: each wears
// a rim of yellow and black stripes, two pixels wide all round; no door does.
TEST(RoomGen, TheHallsThingsToTakeWearTheirOwnFrame)
{
    const std::string hall = "_Locations/Rooms/Hall/Images/";
    const struct {
        const char* name;
        std::vector<roomgen::Output> (*files)();
        bool toTake;
    } rows[] = {
        {"test_kit", &roomgen::HallCarsFiles, true},         {"fabric_sample", &roomgen::HallCarsFiles, true},
        {"hall_screwdriver", &roomgen::HallCarsFiles, true}, {"hall_shuttle", &roomgen::HallMazeFiles, true},
        {"hall_diagram", &roomgen::HallMazeFiles, true},     {"hall_spool_red", &roomgen::HallMazeFiles, true},
        {"hall_spool_blue", &roomgen::HallMazeFiles, true},  {"car_noemie_door", &roomgen::HallCarsFiles, false},
        {"panel2_door", &roomgen::HallCarsFiles, false},     {"square5_door", &roomgen::HallCarsFiles, false},
        {"hall_paint", &roomgen::HallMazeFiles, false},      {"hall_loom", &roomgen::HallMazeFiles, false},
    };
    constexpr uint32_t Yellow = 0xFFF8D030, Black = 0xFF101010;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const aImageDecoder::Picture p = Decoded(row.files(), hall + row.name + ".png");
        ASSERT_GT(p.width, 8);
        int yellow = 0, black = 0, other = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                if (x >= 2 && y >= 2 && x < p.width - 2 && y < p.height - 2)
                    continue;
                const uint32_t c = p.argb[size_t(y) * size_t(p.width) + size_t(x)];
                (c == Yellow ? yellow : c == Black ? black : other) += 1;
            }
        if (row.toTake) {
            EXPECT_EQ(other, 0);
            EXPECT_GT(yellow, 0);
            EXPECT_GT(black, 0);
        } else {
            EXPECT_EQ(yellow, 0);
        }
    }
}

// The masking tape, on the Hall's table and in the strip, is a roll, not a
// coin: the middle column crosses the band twice round a see-through hole,
// and the loose end runs off the round along the bottom.
TEST(RoomGen, TheMaskingTapeShowsARollWithItsHole)
{
    const std::vector<roomgen::Output> files = roomgen::HallGravesFiles();
    for (const char* path :
         {"_Locations/Rooms/Hall/Images/masking_tape.png", "_Locations/Global/Inventory/Images/masking_tape_inv.png"}) {
        SCOPED_TRACE(path);
        const aImageDecoder::Picture p = Decoded(files, path);
        ASSERT_GT(p.width, 8);
        const auto opaque = [&](int x, int y) { return (p.argb[size_t(y) * size_t(p.width) + size_t(x)] >> 24) >= 0x80; };
        const int c = p.width / 2;
        EXPECT_FALSE(opaque(c, p.height / 2)) << "the hole";
        std::vector<int> runs;
        for (int y = 0; y < p.height; ++y)
            if (opaque(c, y) && (y == 0 || !opaque(c, y - 1)))
                runs.push_back(y);
        EXPECT_EQ(runs.size(), 2u) << "the band above and below the hole";
        EXPECT_TRUE(opaque(p.width - 1, p.height - 3)) << "the loose end";
        EXPECT_FALSE(opaque(p.width - 1, p.height / 2 - p.height / 4)) << "round, not a square plate";
    }
}

// Two things the strip may hold side by side never share a name: each
// inventory item's name (the strip's caption) is its own, and the things of
// one kind are labelled apart on their pictures.
TEST(RoomGen, EachThingInTheStripHasANameOfItsOwn)
{
    const Ini items = ReadIni("_Locations/Global/Inventory/items_ext.ini");
    const Ini texts = ReadIni("Language/English/_Locations/Global/Inventory/items.txt");
    ASSERT_EQ(texts.count(""), 1u);
    std::map<std::string, std::string> owner;
    for (const auto& [item, keys] : items) {
        if (item.empty() || keys.count("Group"))
            continue;
        const auto text = texts.at("").find(item);
        if (text == texts.at("").end())
            continue;
        const auto [at, fresh] = owner.emplace(text->second, item);
        EXPECT_TRUE(fresh) << item << " and " << at->second << " are both " << text->second;
    }

    const auto registered = [](const char* room) { return roomgen::RegisteredRooms().at(room); };
    const struct {
        const char* what;
        std::vector<roomgen::RoomFiles> files;
        std::vector<std::string> labels; // each drawn once
    } kinds[] = {
        {"the rest stop's and the square's hammers", {&roomgen::HallBinocularsFiles, &roomgen::HallTownFiles},
         {"HAM", "SQ HAM"}},
        {"the cup's three pieces", {&roomgen::HallTownFiles}, {"CP1", "CP2", "CP3"}},
        {"the facility's and the robot's necklaces", {&roomgen::HallTilesFiles, registered("Inventory")},
         {"NECKLACE", "NK 2761"}},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        const std::vector<DrawnLabel> drawn = LabelsDrawnBy([&] {
            for (roomgen::RoomFiles files : kind.files)
                files();
        });
        for (const std::string& label : kind.labels)
            EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [&](const DrawnLabel& l) { return l.text == label; }),
                      1)
                << label;
        for (const char* old : {"CUP", "NECK"})
            EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [&](const DrawnLabel& l) { return l.text == old; }),
                      0)
                << old;
    }
}

// What the rooms' words name is drawn: a label naming it, or its colour at
// its place (opaque colour, or 0 where nothing may be drawn).
TEST(RoomGen, TheThingsTheWordsNameAreDrawn)
{
    const auto registered = [](const char* room) { return roomgen::RegisteredRooms().at(room); };
    const struct {
        roomgen::RoomFiles files;
        const char* label;
        int count;
    } labels[] = {
        {registered("HillcrestCemetery"), "OAK", 3},     // the graves under the oaks
        {registered("Graves"), "QUENNET", 1},            // the third stone's name
        {registered("InfoBoard"), "MAP OF VORN", 1},     // the map of Vorn ...
        {registered("InfoBoard"), "SAW MILL", 1},        // ... with the saw mill on it
        {registered("MusicBox"), "MUSIC BOX", 1},        // the box the key winds
        {registered("MusicBox"), "KEYHOLE", 1},          // where the key goes
        {registered("SawMillBench"), "NAILS", 1},        // shavings and bent nails
        {registered("SawMillBench"), "SAND WAX", 1},     // sandpaper and a tin of wax
        {registered("VeloraBody"), "WHERE SHE LAY", 1},  // where they found her
        {registered("VeloraBody"), "BACK", 0},           // the panel's BACK is the one
        {&roomgen::DonationBinFiles, "HOSE", 1},         // in the strip only: the chest keeps none
        {&roomgen::DonationBinFiles, "HOSE TAKEN", 1},   // where it came out
        {&roomgen::DonationBinFiles, "E", 3},            // the bar, then its two halves once cut
        {&roomgen::DonationBinFiles, "G", 0},
        {&roomgen::DonationBinFiles, "H", 0},
        {registered("Dumpster"), "CP1", 1},              // the broken cup's pieces, each by its name
        {registered("Dumpster"), "CP2", 1},
        {registered("Dumpster"), "CP3", 1},
        {registered("Dumpster"), "VIDEO", 1},            // its tape a video tape ...
        {registered("Dumpster"), "TAPE", 0},             // ... not the rubbing's masking tape
        {registered("Inventory"), "CAR KEYS", 1},        // the strip's keys, each by its own name
        {registered("Inventory"), "KEYS", 0},
        {&roomgen::HallCodesFiles, "KEY", 0},            // the clipboard's and the music box's
        {&roomgen::HallBinocularsFiles, "KEY", 0},       // the seagull's power key
        {&roomgen::HallCarsFiles, "KEY", 0},             // the lighthouse's
        {&roomgen::DonationBinFiles, "FROM ATTIC", 2},   // the chests carried down
        {&roomgen::RouteFiles, "SAW MILL", 2},           // the drive's end, where the tape says they meet, and its road sign
        {&roomgen::RouteFiles, "MILL", 0},               // and no other mill on the way
        {registered("RestStopCarInteriorVelora"), "FOGGED GLASS", 1}, // where the lipstick writes
        {registered("RestStopCarInteriorNoemie"), "FOGGED GLASS", 0},
        {registered("RestStopCarInteriorVelora"), "P1", 0}, // the exhaust's puffs: no buttons to press
        {registered("RestStopCarInteriorVelora"), "P2", 0},
        {registered("RestStopCarInteriorNoemie"), "P1", 0},
        {registered("RestStopCarInteriorNoemie"), "MEET ME TONIGHT", 1}, // the letter's own words ...
        {registered("RestStopCarInteriorNoemie"), "LETTER AND PHOTO", 0}, // ... not a card naming it
        {registered("RestStopCarInteriorVelora"), "GOAL - STOP ENGINE, OPEN GLOVE BOX, WRITE ON GLASS, TIP CUP", 1},
        {registered("GeneralStore"), "CHEST", 1},        // the store's plate: the carved chest it opens
        {registered("GeneralStore"), "BIN", 0},
        {&roomgen::DonationBinFiles, "CARVED CHEST", 1}, // ... and its title
        {registered("MechanicsShop"), "PATCH", 1},       // the patch on the car
        {registered("HolePatched"), "CAR SIDE", 1},      // the same patch, close
        {registered("PaintMix"), "ON", 1},               // the red button while the machine runs ...
        {registered("PaintMix"), "OFF", 1},              // ... and once it is switched off
        {registered("FuseBox"), "1", 2},                 // each fuse by its number, lying below
        {registered("FuseBox"), "2", 2},                 // and in a socket ...
        {registered("FuseBox"), "F", 0},                 // ... not a bare F
    };
    for (const auto& row : labels) {
        SCOPED_TRACE(row.label);
        const std::vector<DrawnLabel> drawn = LabelsDrawnBy([&] { row.files(); });
        EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [&](const DrawnLabel& l) { return l.text == row.label; }),
                  row.count);
    }

    const struct {
        roomgen::RoomFiles files;
        const char* path;
        int x, y;
        uint32_t argb;
        const char* what;
    } pixels[] = {
        {&roomgen::VaseFiles, "_Locations/Rooms/Study/Images/vase.png", 30, 10, 0, "the broken vase without its neck"},
        {registered("RestStopCarInteriorNoemie"), "_Locations/Rooms/RestStopCarInteriorNoemie/Images/inset.png", 30, 72,
         0xFF8AA0B4, "the photo folded in the letter"},
        {&roomgen::VaseFiles, "_Locations/Rooms/Study/Images/vase_whole.png", 30, 10, 0xFFC0703A, "the whole vase's neck"},
        {&roomgen::RouteFiles, "_Locations/Puzzles/Route/Images/route_bg.png", 440, 500, 0xFF7A4A2A,
         "the saw mill drawn by its name at the drive's end"},
        // Each vase piece in the strip keeps the stripe of its shard on the floor.
        {&roomgen::VaseFiles, "_Locations/Rooms/Study/Images/shard_11.png", 20, 15, 0xFF2A6A9A, "shard 11's blue"},
        {&roomgen::VaseFiles, "_Locations/Global/Inventory/Images/piece_11_inv.png", 40, 25, 0xFF2A6A9A, "piece 11's blue"},
        {&roomgen::VaseFiles, "_Locations/Rooms/Study/Images/shard_12.png", 20, 15, 0xFF9A2A2A, "shard 12's red"},
        {&roomgen::VaseFiles, "_Locations/Global/Inventory/Images/piece_12_inv.png", 40, 25, 0xFF9A2A2A, "piece 12's red"},
        {&roomgen::VaseFiles, "_Locations/Rooms/Study/Images/shard_1.png", 20, 15, 0xFF2A8A3A, "shard 1's green"},
        {&roomgen::VaseFiles, "_Locations/Global/Inventory/Images/piece_1_inv.png", 40, 32, 0xFF2A8A3A, "piece 1's green"},
        {&roomgen::VaseFiles, "_Locations/Rooms/Study/Images/shard_2.png", 20, 15, 0xFFB0A020, "shard 2's yellow"},
        {&roomgen::VaseFiles, "_Locations/Global/Inventory/Images/piece_2_inv.png", 40, 32, 0xFFB0A020, "piece 2's yellow"},
        {&roomgen::DeskFiles, "_Locations/CloseUps/Desk/Images/box_closed.png", 97, 52, 0xFFD0A020, "the box's lock"},
        {registered("RestStopCliffTop"), "_Locations/Rooms/RestStopCliffTop/Images/cup_table.png", 57, 18, 0xFF4A2A12,
         "the cup's ring on the table"},
        {registered("Dumpster"), "_Locations/Rooms/Dumpster/Images/fragment_1.png", 1, 1, 0, "a shard, not a square key"},
        {registered("Dumpster"), "_Locations/Rooms/Dumpster/Images/fragment_1.png", 15, 15, 0xFFF0F0E8,
         "the cup's white china"},
        {&roomgen::HallTownFiles, "_Locations/Global/Inventory/Images/cup_piece1_inv.png", 1, 1, 0,
         "the held shard, not a square key"},
        {registered("TownSquareInv4"), "_Locations/Rooms/TownSquareInv4/Images/tobin.png", 50, 3, 0xFF9A9A9A,
         "Tobin's grey hair"},
        {&roomgen::PortraitFiles, "Images/NpcDialogs/Caretaker.png", 100, 40, 0xFF9A9A9A, "the caretaker's grey hair"},
        {registered("RestStopCarInteriorVelora"), "_Locations/Rooms/RestStopCarInteriorVelora/Images/car_bg.png", 700,
         40, 0xFFC4CED8, "the fog on Velora's glass"},
        {registered("RestStopCarInteriorNoemie"), "_Locations/Rooms/RestStopCarInteriorNoemie/Images/car_bg.png", 700,
         40, 0xFF7098B8, "Noemie's clear glass"},
        {registered("RestStopCarInteriorVelora"), "_Locations/Rooms/RestStopCarInteriorVelora/Images/preset1.png", 2, 2,
         0, "no plate round the exhaust's puff"},
        {registered("RestStopCarInteriorVelora"),
         "_Locations/Rooms/RestStopCarInteriorVelora/Images/sloshed_coffee.png", 10, 25, 0xFFE8E8E8,
         "the tipped cup lying in its coffee"},
        {registered("MechanicsShop"), "_Locations/Rooms/MechanicsShop/Images/shop_bg.png", 960, 420, 0xFFAA3A3A,
         "the car's back under the patch"},
        {registered("HolePatched"), "_Locations/CloseUps/HolePatched/Images/patch_bg.png", 110, 110, 0xFFAA3A3A,
         "the car's red side round the hole"},
        {registered("GeneralStoreHO"), "_Locations/CloseUps/GeneralStoreHO/Images/ho_bg.png", 200, 122, 0xFF4A3018,
         "a board of the store's shelf"},
    };
    for (const auto& row : pixels) {
        SCOPED_TRACE(row.what);
        const aImageDecoder::Picture p = Decoded(row.files(), row.path);
        ASSERT_GT(p.width, row.x);
        ASSERT_GT(p.height, row.y);
        const uint32_t at = p.argb[size_t(row.y) * size_t(p.width) + size_t(row.x)];
        EXPECT_EQ(row.argb ? at : at >> 24, row.argb) << std::hex << at;
    }
}

// The words name only what the screen shows: nothing left in a lock that is
// drawn bare, no lamp in the mill, the nozzle on the cursor rather than in the
// strip, the patch on the car both in the shop and close, the store's plate
// for the carved chest by the chest's name, the paint machine's red button
// by its colour rather than the word it reads.
TEST(RoomGen, TheWordsSpeakOfWhatTheScreenShows)
{
    const struct {
        const char* file;
        const char* key;
        const char* has;
        const char* lacks;
    } rows[] = {
        {"Rooms/LighthouseDoor/room.txt", "KEY_FALL", "out of reach", "stuck in the lock"},
        {"Rooms/SawMillInteriorCE/room.txt", "mira_clothes_bloody", "blood", "this light"},
        {"Rooms/SawMillInteriorCE/room.txt", "mira_nozzle_taken", "not in the inventory", "in hand"},
        {"Rooms/MechanicsShop/room.txt", "mira_shop_patch_about", "car's side", "wall"},
        {"CloseUps/HolePatched/room.txt", "mira_holepatched_first", "car's side", "wall"},
        {"Rooms/GeneralStore/items.txt", "#M_DONATION_BIN", "chest", "bin"},
        {"Rooms/Dumpster/items.txt", "TAPE", "video tape", "masking"},
        {"Puzzles/PaintMix/room.txt", "OffTooSoon", "red button", "off works"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        Ini texts = ReadIni(std::string("Language/English/_Locations/") + row.file);
        const std::string words = texts[""][row.key];
        std::string lower = words;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        EXPECT_NE(lower.find(row.has), std::string::npos) << words;
        EXPECT_EQ(lower.find(row.lacks), std::string::npos) << words;
    }
}
