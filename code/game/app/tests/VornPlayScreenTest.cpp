// What the screen tells a player who reads nothing else, in the real game:
// every button of the game panel carries its word or picture, the hint its
// charge; the pointer takes the exits' cursors; the map calls its places as
// the rooms call themselves and closes when it opened by itself; the box on
// the desk says what it held before the end, and Play after the end asks
// before a new game replaces the finished one.
//
// Click targets, in game pixels:
//   Hall: the door to the Study (880, 320), the ladder to the Attic (60, 300)
//   game panel: hint (120, 708, 60 x 40), map (834, 588, 80 x 60), journal
//          (922, 588, 96 x 60), menu (954, 8, 60 x 30), solve (472, 8, 80 x 30);
//          back (890, 0, 60 x 30) beside the menu in a room that fills the
//          play area; the strip's arrows (210, 688) and (784, 688), 30 x 60
//          each, once the strip is up
//   map: the hall's place (200, 220, 200 x 150), the attic's (600, 260)
//   Study: the desk (510, 470), Mira's bubble (450, 650)
//   main menu: Play (512, 216); its question: Yes (402, 452), No (622, 452)
#include "game/app/testing/VornRun.h"
#include "game/app/testing/XPointer.h"
#include "platform/input/Cursor.h"

#include "JournalPictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

using namespace testkit::game;

namespace {

class VornPlayScreen : public VornGame {
protected:
    // The log's cursor shapes, in order.
    std::vector<std::string> CursorShapes() const
    {
        std::vector<std::string> shapes;
        for (const std::string& line : Log())
            if (const size_t at = line.find("shape \""); at != std::string::npos) {
                const size_t end = line.find('"', at + 7);
                shapes.push_back(line.substr(at + 7, end == std::string::npos ? end : end - at - 7));
            }
        return shapes;
    }

    // What the X server showed while the game waited at one `cursor` step.
    struct Seen {
        PointerPicture picture;
        int changes = 0; // cursor changes since the step before
    };
    std::vector<Seen> seen;
    std::unique_ptr<XPointer> pointer;

    std::string Answer(size_t step) const { return (box.root / ("pointer" + std::to_string(step))).string(); }
    // The script's part for one place: the pointer rests there, and at two
    // `cursor` steps ten frames apart the game waits until the test has put
    // the X pointer over that place and read the picture the server shows.
    std::string RestAt(int x, int y)
    {
        const size_t step = places.size();
        places.emplace_back(x, y);
        places.emplace_back(x, y);
        return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait_frames 5\ncursor\nwait_file " +
               Answer(step) + "\nwait_frames 10\ncursor\nwait_file " + Answer(step + 1) + "\n";
    }
    // Answers the `cursor` steps of RestAt as the game reaches them.
    void WatchPointer()
    {
        whileRunning = [this](const std::string& display) {
            if (display.empty()) {
                pointer.reset();
                return;
            }
            const size_t asked = CursorShapes().size();
            while (seen.size() < asked && seen.size() < places.size()) {
                if (!pointer)
                    pointer = std::make_unique<XPointer>(display);
                const auto [x, y] = places[seen.size()];
                pointer->MoveTo(x, y);
                Seen s;
                s.changes = pointer->Changes();
                s.picture = pointer->Picture();
                seen.push_back(std::move(s));
                WriteText(Answer(seen.size() - 1), "");
            }
        };
    }
    // The picture, hot spot and all, is the one of that file of the game's cursors.
    static ::testing::AssertionResult Shows(const PointerPicture& shown, const char* file)
    {
        const std::string bytes = ReadText(GameFolder / "GameData/Cursors" / file);
        const auto image = plat::cursor::CursorImage::FromBytes(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        if (!image || image->frames.empty())
            return ::testing::AssertionFailure() << "cannot read " << file;
        const plat::cursor::CursorFrame& f = image->frames[0];
        if (shown.width != f.width || shown.height != f.height || shown.hotX != f.hotX || shown.hotY != f.hotY)
            return ::testing::AssertionFailure()
                   << "shown " << shown.width << "x" << shown.height << " hot " << shown.hotX << "," << shown.hotY
                   << ", " << file << " " << f.width << "x" << f.height << " hot " << f.hotX << "," << f.hotY;
        for (size_t i = 0; i < f.pixels.size(); ++i)
            if (shown.argb[i] != plat::cursor::Premultiplied(f.pixels[i]))
                return ::testing::AssertionFailure() << "pixel " << i % f.width << "," << i / f.width << " is "
                                                     << std::hex << shown.argb[i] << ", not " << f.pixels[i];
        return ::testing::AssertionSuccess();
    }
    // At each place in turn: the shape the game logs, and, with XFIXES, the
    // picture of that cursor file at the pointer over the place, unchanged
    // while the pointer rests.
    void ExpectPointers(const std::vector<std::pair<const char*, const char*>>& shapesAndFiles)
    {
        const std::vector<std::string> shapes = CursorShapes();
        ASSERT_EQ(shapes.size(), 2 * shapesAndFiles.size()) << ReadText(userFolder / "umbr.log");
        for (size_t i = 0; i < shapesAndFiles.size(); ++i) {
            const auto [shape, file] = shapesAndFiles[i];
            SCOPED_TRACE(file);
            EXPECT_EQ(shapes[2 * i], shape);
            EXPECT_EQ(shapes[2 * i + 1], shape);
            if (!XPointer::Available())
                continue;
            ASSERT_EQ(seen.size(), shapes.size());
            for (size_t step : {2 * i, 2 * i + 1})
                EXPECT_TRUE(Shows(seen[step].picture, file)) << "step " << step;
            EXPECT_EQ(seen[2 * i + 1].changes, 0) << "the cursor changed while the pointer rested";
        }
    }

private:
    std::vector<std::pair<int, int>> places;
};

constexpr uint32_t Olive = 0x808040;  // the bare plate every button used to be
constexpr uint32_t Charge = 0xFFD040; // the hint's charge bar

struct Button {
    const char* name;
    int x, y, w, h;
    uint32_t plate; // its colour when enabled (disabled ones are grey)
};

// Each button shows its own plate or the disabled grey, and letters or an
// arrowhead on it, and nothing of the bare olive plate.
void ExpectNamed(const Shot& shot, const Button& b)
{
    SCOPED_TRACE(b.name);
    ASSERT_EQ(shot.width, 1024);
    EXPECT_TRUE(shot.Has(b.x, b.y, b.w, b.h, b.plate, 12) || shot.Has(b.x, b.y, b.w, b.h, 0x606060, 12))
        << std::hex << shot.At(b.x + b.w / 2, b.y + 4);
    bool marked = false;
    for (uint32_t ink : {0xFFFFFFu, 0xD8D8D8u, 0xA0A0A0u}) // enabled, disabled word, disabled arrow
        marked = marked || shot.Has(b.x + 4, b.y + 4, b.w - 8, b.h - 8, ink, 8);
    EXPECT_TRUE(marked) << "no word or picture on it";
    EXPECT_FALSE(shot.Has(b.x, b.y, b.w, b.h, Olive, 8));
}

// The share of a picture's white letters that the screenshot shows white at
// that place.
double LettersShown(const Shot& shot, const imagegen::Picture& picture, int x, int y)
{
    int letters = 0, shown = 0;
    for (int yy = 0; yy < picture.height; ++yy)
        for (int xx = 0; xx < picture.width; ++xx)
            if (picture.At(xx, yy) == 0xFFFFFFFFu) {
                ++letters;
                shown += Shot::Near(shot.At(x + xx, y + yy), 0xFFFFFF, 24) ? 1 : 0;
            }
    return letters ? double(shown) / letters : 0.0;
}

// From the Hall into the Study (the attic's place opens on the map), the
// first bubble closed.
const std::string IntoTheStudy = std::string(IntoTheHall) + R"(
click 880 320
wait_room Study
wait_play 5
click 450 650
wait_frames 10
)";

} // namespace

TEST_F(VornPlayScreen, PanelButtonsNamed)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    const std::string script = std::string(IntoTheHall) + R"(
move 512 754               # the strip rises with its arrows
wait_frames 40
screenshot                 # 0: the Hall's panel
click 515 242              # the loom's door: a puzzle with back and solve
wait_room Loom
wait_play 5
wait_frames 20
move 512 754
wait_frames 40
screenshot                 # 1: the puzzle's panel
close
)";
    ASSERT_EQ(Play("panel", script), 0) << ReadText(userFolder / "umbr.log");
    const Shot hall = Screenshot(0), puzzle = Screenshot(1);
    const Button hint{"hint", 120, 708, 60, 40, 0x2E7A2E}, map{"map", 834, 588, 80, 60, 0x3050A0},
        journal{"journal", 922, 588, 96, 60, 0x904020}, menu{"menu", 954, 8, 60, 30, 0x404A58},
        back{"back", 890, 0, 60, 30, 0x6A4A2A}, left{"left arrow", 210, 688, 30, 60, 0x3A6A3A},
        right{"right arrow", 784, 688, 30, 60, 0x3A6A3A};
    for (const Button& b : {hint, map, journal, menu, left, right})
        ExpectNamed(hall, b);
    for (const Button& b : {hint, map, journal, menu, back, left, right})
        ExpectNamed(puzzle, b);
    // Outside a search the hint is fully charged: its bar is lit to the end.
    EXPECT_TRUE(hall.Has(126, 739, 6, 5, Charge, 16));
    EXPECT_TRUE(hall.Has(168, 739, 6, 5, Charge, 16));
}

TEST_F(VornPlayScreen, SolveButtonNamed)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    // The Vase offers its solve button once the shards are in the inventory.
    std::string script = IntoTheStudy;
    for (const char* shard : {"120 455", "170 485", "120 515", "170 535"})
        script += std::string("click ") + shard + "\nwait_play 9\nclick 512 546\nwait_play 5\n";
    script += R"(
click 270 445              # the vase
wait_room Vase
wait_play 5
click 450 650              # Mira's bubble
wait_frames 30
screenshot                 # 0: the puzzle with its solve button
close
)";
    ASSERT_EQ(Play("solve", script), 0) << ReadText(userFolder / "umbr.log");
    ExpectNamed(Screenshot(0), {"solve", 472, 8, 80, 30, 0x6A3A8A});
    ExpectNamed(Screenshot(0), {"back", 890, 0, 60, 30, 0x6A4A2A});
}

TEST_F(VornPlayScreen, CursorOverExit)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    if (!XPointer::Available())
        std::printf("libXfixes was not there at build time: the pointer pictures are not checked\n");
    // The door to the Study, the ladder to the Attic, the bare wall.
    std::string script = IntoTheHall;
    for (const auto& [x, y] : {std::pair{880, 320}, {60, 300}, {320, 60}})
        script += RestAt(x, y);
    script += "close\n";
    WatchPointer();
    ASSERT_EQ(Play("cursor", script), 0) << ReadText(userFolder / "umbr.log");
    EXPECT_FALSE(HasFragment(Log(), "timed out")) << ReadText(userFolder / "umbr.log");
    ExpectPointers({{"arrow_right", "arrow_right.cur"}, {"arrow_up", "arrow_up.cur"}, {"default", "default.cur"}});
    if (XPointer::Available() && seen.size() == 6) {
        EXPECT_FALSE(Shows(seen[4].picture, "arrow_right.cur")) << "the wall keeps the exit's cursor";
        EXPECT_GT(seen[0].picture.x, seen[2].picture.x) << "the pointer went from the door to the ladder";
    }
}

// In the Study: a shard to pick and the caretaker to talk to show the
// default pointer (the game has no cursor of their own for them), the drawer
// the hand its event gives it, the way out its arrow.
TEST_F(VornPlayScreen, CursorOverItemsAndTheCaretaker)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    std::string script = IntoTheStudy;
    for (const auto& [x, y] : {std::pair{120, 455}, {895, 450}, {460, 515}, {310, 600}})
        script += RestAt(x, y);
    script += "close\n";
    WatchPointer();
    ASSERT_EQ(Play("items", script), 0) << ReadText(userFolder / "umbr.log");
    EXPECT_FALSE(HasFragment(Log(), "timed out")) << ReadText(userFolder / "umbr.log");
    ExpectPointers({{"default", "default.cur"},
                    {"default", "default.cur"},
                    {"custom_hand", "custom_hand.cur"},
                    {"arrow_left", "arrow_left.cur"}});
}

TEST_F(VornPlayScreen, MapNamesRoomsAndClosesAfterSearch)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    // The map names the hall and the attic. The attic reached from the map
    // sends the player to the map once searched; the map button closes it
    // into the place left for the attic, which answers clicks.
    const std::string script = IntoTheStudy + R"(
click 874 618              # the map
wait_play 14
wait_frames 10
screenshot                 # 0: the map with both places
click 700 335              # the attic
wait_room Attic
wait_play 5
wait_frames 10
)" + TheAtticsSearch + R"(
wait_play 14               # the map, by itself
wait_frames 10
screenshot                 # 1: the map opened by the finished search
click 874 618              # the map button closes it
wait_room Study
wait_play 5
click 450 650              # Mira's word
wait_frames 10
click 510 470              # the desk answers
wait_room Desk
wait_play 5
close
)";
    ASSERT_EQ(Play("map", script), 0) << ReadText(userFolder / "umbr.log");
    EXPECT_FALSE(HasFragment(Log(), "timed out")) << ReadText(userFolder / "umbr.log");
    const Shot map = Screenshot(0);
    ASSERT_EQ(map.width, 1024);
    EXPECT_GE(LettersShown(map, ingamegen::LocationButton("ENTRANCE HALL", false), 200, 220), 0.9);
    EXPECT_GE(LettersShown(map, ingamegen::LocationButton("ATTIC", true), 600, 260), 0.9);
    EXPECT_GE(LettersShown(Screenshot(1), ingamegen::LocationButton("ENTRANCE HALL", false), 200, 220), 0.9);
}

TEST_F(VornPlayScreen, PlayAfterTheEndAsks)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    const std::string script = std::string(IntoTheHall) + TheAtticsKey + R"(
click 880 320              # the door to the Study
wait_room Study
wait_play 5
click 450 650              # the first bubble
wait_frames 10
)" + TheKeyOnTheDesksBox + R"(
wait_frames 40
screenshot                 # 0: her word, before the end
wait_state 11
wait_frames 20
click 100 700              # a click ends the credits
wait_state 7
wait_frames 10
click 512 216              # Play: the question
wait_frames 20
screenshot                 # 1: the question over the menu
click 622 452              # No: the menu again
wait_frames 20
screenshot                 # 2: the menu
click 512 216              # Play again
wait_frames 20
click 402 452              # Yes: a new game
wait_room Intro
close
)";
    ASSERT_EQ(Play("end", script), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    EXPECT_FALSE(HasFragment(log, "timed out")) << ReadText(userFolder / "umbr.log");
    // Her word is on screen while the end still waits.
    const Shot word = Screenshot(0);
    EXPECT_FALSE(word.Has(0, 0, 1024, 768, 0x000000, 0) && !word.Has(0, 0, 1024, 768, 0xFFFFFF, 24));
    // The question's frame over the dimmed menu, gone after No.
    const Shot asked = Screenshot(1), menu = Screenshot(2);
    EXPECT_TRUE(asked.Has(262, 264, 4, 4, 0xC0A060, 24)) << std::hex << asked.At(263, 265);
    EXPECT_FALSE(menu.Has(262, 264, 4, 4, 0xC0A060, 24)) << std::hex << menu.At(263, 265);
}
