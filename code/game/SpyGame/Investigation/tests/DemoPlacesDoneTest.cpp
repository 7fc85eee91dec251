// What the screen says in the sample investigation played with its events:
// a place done shows it on its Hall plate and a line says what it gave; the
// Hall's loose pick-ups say what was taken and leave their place; the
// repaired storage robot keeps its parts in sight on the bench; the lab's
// result plates lie clear of the panel's SOLVE button; the decanting table's
// dark tray reads DRAUGHT; the paint machine switched off names the shop.
#include "InvestigationTestSupport.h"

#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/Locations/CHall.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/gui/Widget.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace investtest;

namespace {

constexpr uint32_t DoneGreen = 0x2A7A3A, HallBand = 0x1E6A2E;

class PlacesSayDone : public PlayedDemoTest {
protected:
    // The words shown within a few seconds, or none.
    std::u16string WordsWithin(int frames)
    {
        for (int i = 0; i < frames && !dialogs->message.IsVisible(); ++i) {
            inv->ProcessEvents();
            PlayFrames(1);
        }
        return dialogs->message.IsVisible() ? dialogs->message.GetLastText() : u"";
    }
};

using ScreenSaysIt = PlacesSayDone;

// Each place without a "done" of its own: once done, its Hall plate wears the
// DONE band, and a line says that it is done and what it gave: the room's own
// on the last step (null event: its room tests hold the line at that step) or
// the investigation's, shown where the player is.
TEST_F(PlacesSayDone, EachPlaceShowsItIsDoneAndWhatItGave)
{
    struct Case {
        const char* plate;
        const char* room;
        const char* flag;
        const char* line;
        const char* section;
        bool byEvent;
    };
    const Case cases[] = {
        {"HallCompare", "Compare", "MATCHING", "demo_compare_matched", "1.Demo", true},
        {"LibraryDoor", "LibraryMainScene", "BELL_DESK", "BELL_BACK", "LibraryMainScene", false},
        {"LighthouseGate", "LighthouseDoor", "#M_LIGHTHOUSE_HO", "OPEN_DOOR", "LighthouseDoor", false},
        {"Binoculars", "Binoculars", "PUZZLEWON", "demo_binoculars_done", "1.Demo", true},
        {"HallLabels", "LabelIdentification", "PUZZLE_COMPLITE", "demo_labels_solved", "1.Demo", true},
        {"RestStopDoor", "RestStopCliffTop", "CUP_WHOLE", "CupWhole", "RestStopCliffTop", false},
        {"RobotDoor", "StorageRobot", "ROLL_UP_TAKEN", "demo_robot_done", "1.Demo", true},
    };
    Go("Hall");
    auto* hall = dynamic_cast<CHall*>(inv->GetCurrentRoom());
    ASSERT_NE(hall, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plate);
        const std::vector<CSpyItem*> before = hall->DonePlates();
        ASSERT_EQ(std::count(before.begin(), before.end(), &Item("Hall", c.plate)), 0);
        Item(c.room, c.flag).SetVisible(true);
        const std::u16string said = c.byEvent ? WordsWithin(40) : u"";
        const std::u16string line = Text(c.line, c.section);
        ASSERT_FALSE(line.empty());
        if (c.byEvent) {
            EXPECT_EQ(said, line);
        }
        // The line tells it is done or put right.
        EXPECT_TRUE(line.find(u"done") != std::u16string::npos || line.find(u"right") != std::u16string::npos)
            << std::string(line.begin(), line.end());
        Settle();
        const std::vector<CSpyItem*> after = hall->DonePlates();
        EXPECT_EQ(std::count(after.begin(), after.end(), &Item("Hall", c.plate)), 1);
        const CSpyItem& plate = Item("Hall", c.plate);
        const aVec2 at = plate.GetPosition();
        EXPECT_EQ(Pixel(int(at.x) + 1, int(at.y) + plate.GetHeight() - 2), HallBand);
    }
}

// The paint machine switched off: the line says where it is moved next.
TEST_F(PlacesSayDone, ThePaintMachineOffNamesTheShopWhereItIsMovedNext)
{
    Go("Hall");
    Item("PaintMix", "PUZZLEWON").SetVisible(true);
    const std::u16string said = WordsWithin(40);
    EXPECT_EQ(said, Text("demo_paint_done", "1.Demo"));
    EXPECT_NE(said.find(u"mechanic's shop"), std::u16string::npos);
}

// A search ended drops play back in the Hall, where a line says it is done.
TEST_F(PlacesSayDone, ASearchEndedSaysItIsDoneBackInTheHall)
{
    for (const char* place : {"Attic", "Binoculars"}) {
        SCOPED_TRACE(place);
        Go("Hall");
        ASSERT_TRUE(inv->JumpToRoom(place, true, false));
        for (int i = 0; i < 40 && (Current() != place || inv->GetState() != CInvestigation::StatePlaying); ++i)
            PlayFrames(1);
        ASSERT_EQ(Current(), place);
        Settle();
        inv->GetCurrentRoom()->Cheat();
        for (int i = 0; i < 200 && Current() != "Hall"; ++i) {
            if (inv->GetState() == CInvestigation::StatePickItem)
                dialogs->pickItem.Hide();
            inv->ProcessEvents();
            PlayFrames(1);
        }
        ASSERT_EQ(Current(), "Hall");
        const std::u16string line = Text(std::string("search_done_") + place, "1.Demo");
        ASSERT_FALSE(line.empty());
        EXPECT_NE(line.find(u"Done"), std::u16string::npos);
        if (std::string(place) == "Binoculars") {
            EXPECT_NE(line.find(u"seagull"), std::u16string::npos) << "what is left to do there";
            EXPECT_EQ(line.find(u"then a second list"), std::u16string::npos) << "the list does not wait";
        }
        EXPECT_EQ(WordsWithin(40), line);
    }
    // Through the binoculars again the second list is up at once, with the
    // nest's seagull still there.
    ASSERT_TRUE(inv->JumpToRoom("Binoculars", true, false));
    for (int i = 0; i < 40 && (Current() != "Binoculars" || inv->GetState() != CInvestigation::StatePlaying); ++i)
        PlayFrames(1);
    ASSERT_EQ(Current(), "Binoculars");
    EXPECT_TRUE(Item("Binoculars", "SECONDISPY").IsVisible());
    EXPECT_TRUE(Item("Binoculars", "SEAGULL_INNEST").IsVisible());
}

// The cabin's floor safe opened while the label is still on the wall: a
// word names the label, and the cabin's entry line names it until the cabin
// is done; opened last, the cabin is done at once and no word names it.
class CabinSaysWhatIsLeft : public PlacesSayDone {
protected:
    // The words shown one after another within a few seconds, each closed
    // once read.
    std::vector<std::u16string> WordsInTurn(int frames)
    {
        std::vector<std::u16string> said;
        for (int i = 0; i < frames; ++i) {
            inv->ProcessEvents();
            PlayFrames(1);
            if (dialogs->message.IsVisible()) {
                said.push_back(dialogs->message.GetLastText());
                dialogs->message.Hide();
            }
        }
        return said;
    }
    void Play(bool labelFirst, const std::vector<std::u16string>& words, const char* enterLine)
    {
        Go("TolvarCabinInterior");
        EXPECT_TRUE(Item("TolvarCabinInterior", "#M_LABEL").IsVisible()) << "the label on the wall";
        if (labelFirst) {
            Item("TolvarCabinLabel", "ALL_DONE").SetVisible(true);
            Settle();
        }
        Item("TolvarCabinInteriorLockBox", "DOOR_OPEN").SetVisible(true);
        EXPECT_EQ(WordsInTurn(80), words);
        Settle();
        CPersonage* mira = personages->GetCurrentPersonage();
        EXPECT_EQ(mira->GetRoomInfo("TolvarCabinInterior").enterToRoom, enterLine);
        EXPECT_EQ(Item("TolvarCabinInterior", "ALL_DONE").IsVisible(), labelFirst);
        Item("TolvarCabinLabel", "ALL_DONE").SetVisible(true);
        Settle();
        EXPECT_TRUE(Item("TolvarCabinInterior", "ALL_DONE").IsVisible());
        EXPECT_EQ(mira->GetRoomInfo("TolvarCabinInterior").enterToRoom, "mira_cabin_done");
        EXPECT_FALSE(Item("TolvarCabinInterior", "#M_LABEL").IsVisible()) << "lifted off the wall for the lab";
    }
};

TEST_F(CabinSaysWhatIsLeft, TheSafeOpenedFirstNamesTheLabel)
{
    const std::u16string word = Text("demo_cabin_label_left", "1.Demo");
    EXPECT_NE(word.find(u"LABEL"), std::u16string::npos);
    EXPECT_NE(Text("mira_cabin_label_left", "TolvarCabinInterior").find(u"LABEL"), std::u16string::npos);
    Play(false, {Text("demo_lockbox_opened", "1.Demo"), word}, "mira_cabin_label_left");
}

TEST_F(CabinSaysWhatIsLeft, TheSafeOpenedLastSaysNothingOfTheLabel)
{
    Play(true, {Text("demo_lockbox_opened", "1.Demo")}, "mira_cabin_done");
}

// The tape heard: its word sends Mira to the mill only while the mill is not
// yet done.
class TapeWord : public PlacesSayDone {
protected:
    std::u16string HeardWith(bool millDone)
    {
        Go("Hall");
        if (millDone) {
            Item("SawMillExteriorCE", "ALL_DONE").SetVisible(true);
            Item("SawMillCasingCE", "PUZZLE_WIN").SetVisible(true);
            SettleClosingBoxes(3);
            EXPECT_TRUE(Item("SawMillExteriorCE", "MILL_DONE").IsVisible());
        }
        Item("Player", "ALL_DONE").SetVisible(true);
        return WordsWithin(40);
    }
};

TEST_F(TapeWord, BeforeTheMillIsDoneItSendsThere)
{
    EXPECT_EQ(HeardWith(false), Text("demo_tape_over", "1.Demo"));
}

TEST_F(TapeWord, AfterTheMillIsDoneItOnlyBearsItOut)
{
    const std::u16string said = HeardWith(true);
    EXPECT_EQ(said, Text("demo_tape_over_mill_done", "1.Demo"));
    EXPECT_EQ(said.find(u"where to look"), std::u16string::npos);
}

// The rest stop's first visit: Mira's first line, then the stop's own word
// once its delay is over; the tweezers and test kit she packed are named once.
using RestStopFirstWords = CabinSaysWhatIsLeft;

TEST_F(RestStopFirstWords, ThePackedToolsAreNamedOnce)
{
    Go("Hall");
    ASSERT_TRUE(inv->JumpToRoom("RestStop", false, false));
    const std::vector<std::u16string> said = WordsInTurn(200);
    ASSERT_EQ(Current(), "RestStop");
    ASSERT_GE(said.size(), 2u) << "the first line and the stop's word";
    EXPECT_EQ(std::count_if(said.begin(), said.end(),
                            [](const std::u16string& line) { return line.find(u"tweezers") != std::u16string::npos; }),
              1);
}

// The Hall's test kit and fabric: a press takes each with Mira's word naming
// it; its plate leaves the Hall and the thing is in the inventory.
TEST_F(ScreenSaysIt, HallPickUpsSayWhatWasTakenAndLeaveTheirPlace)
{
    struct Case {
        const char* plate;
        const char* item;
        const char* line;
    };
    const Case cases[] = {{"TestKit", "TEST_KIT", "mira_testkit_taken"},
                          {"FabricSample", "FABRIC_SAMPLE", "mira_fabric_taken"}};
    Go("Hall");
    CInventory& inventory = personages->GetCurrentPersonage()->GetInventory();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plate);
        CSpyItem& plate = Item("Hall", c.plate);
        ASSERT_TRUE(plate.IsVisible());
        const aVec2 at = plate.GetPosition();
        PressAt(int(at.x) + plate.GetWidth() / 2, int(at.y) + plate.GetHeight() / 2);
        const std::u16string line = Text(c.line, "Hall");
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(WordsWithin(100), line);
        for (int i = 0; i < 200 && !inventory.HasItem(c.item); ++i)
            PlayFrames(1); // it flies there
        Settle();
        EXPECT_FALSE(plate.IsVisible());
        EXPECT_TRUE(inventory.HasItem(c.item));
    }
}

// The robot repaired by its four parts: the gear, band and claw stay drawn in
// their places on the bench, as the chain does.
TEST_F(ScreenSaysIt, TheRepairedRobotKeepsItsPartsOnTheBench)
{
    constexpr uint32_t Bench = 0x5A4A3A;
    struct Part {
        const char* carried;
        const char* shown;
        int x, y; // its place on the bench
    };
    const Part parts[] = {{"GEAR", "GEAR_WHEEL", 200, 330},
                          {"RUBBER_BAND", "RUBBER_BAND", 280, 330},
                          {"MECHANICAL_CLAW", "MECHANICAL_CLAW", 360, 330},
                          {"CHAIN", "CHAIN_RESTORED", 100, 320}};
    Go("StorageRobot");
    CInventory& inventory = personages->GetCurrentPersonage()->GetInventory();
    for (const Part& part : parts) {
        SCOPED_TRACE(part.carried);
        ASSERT_NE(inventory.PutItem(part.carried), nullptr);
        Hold(part.carried);
        PressAt(part.x + 30, part.y + 30);
        Settle();
    }
    ASSERT_TRUE(Item("StorageRobot", "ROBOT_REPAIRED").IsVisible());
    for (const Part& part : parts) {
        SCOPED_TRACE(part.shown);
        EXPECT_TRUE(Item("StorageRobot", part.shown).IsVisible());
        EXPECT_NE(Pixel(part.x + 15, part.y + 15), Bench) << "the place looks empty";
    }
}

// The lab's result plates, every exam done, with the panel's SOLVE shown:
// each plate's corners show its green, none is under the button.
TEST_F(ScreenSaysIt, TheLabsResultPlatesLieClearOfSolve)
{
    Go("ForensicLab");
    const char* const plates[] = {"BLOOD_EXAM_FINISHED", "FIBER_EXAM_FINISHED", "COFFEE_EXAM_FINISHED",
                                  "LOCATIONFINISHED"};
    for (const char* plate : plates)
        Item("ForensicLab", plate).SetVisible(true);
    GUI::Widget* solve = gui->GetRoot()->FindChild("solve_button", true);
    ASSERT_NE(solve, nullptr);
    solve->SetVisible(true);
    Render([this] { inv->Render(); });
    for (const char* plate : plates) {
        SCOPED_TRACE(plate);
        const CSpyItem& item = Item("ForensicLab", plate);
        const int x = int(item.GetPosition().x), y = int(item.GetPosition().y);
        const int w = item.GetWidth(), h = item.GetHeight();
        for (const auto& [px, py] :
             {std::pair{x + 2, y + 2}, {x + w - 3, y + 2}, {x + 2, y + h - 3}, {x + w - 3, y + h - 3}})
            EXPECT_EQ(Pixel(px, py), DoneGreen) << px << "," << py;
    }
}

// The lab done: the fibre's slide no longer lies under the microscope, as the
// blood's went with its exam.
TEST_F(ScreenSaysIt, TheDoneLabPutsTheFibreSlideAway)
{
    Go("ForensicLab");
    CSpyItem& slide = Item("ForensicLab", "SLIDE_ON_MICRO_FIBER");
    const int x = int(slide.GetPosition().x) + 4, y = int(slide.GetPosition().y) + 4;
    slide.SetVisible(true);
    Item("ForensicLab", "FIBER_EXAM_FINISHED").SetVisible(true);
    Settle();
    Render([this] { inv->Render(); });
    const uint32_t onF = Pixel(x, y);
    EXPECT_TRUE(slide.IsVisible()) << "the lab not yet done";
    Item("ForensicLab", "LOCATIONFINISHED").SetVisible(true);
    Settle();
    EXPECT_FALSE(slide.IsVisible());
    EXPECT_FALSE(Item("ForensicLab", "SLIDE_ON_MICRO").IsVisible());
    Render([this] { inv->Render(); });
    EXPECT_NE(Pixel(x, y), onF) << "the slide drawn still";
}

// The decanting table solved: the tray, dark, carries the label the line reads.
TEST_F(ScreenSaysIt, TheDarkTrayReadsArsenic)
{
    constexpr uint32_t LabelYellow = 0xF0D040;
    Go("LabelIdentification");
    const CSpyItem& tray = Item("LabelIdentification", "TRAY");
    const int x = int(tray.GetPosition().x) + 15, y = int(tray.GetPosition().y) + 32;
    Render([this] { inv->Render(); });
    EXPECT_NE(Pixel(x, y), LabelYellow) << "no label before";
    Item("LabelIdentification", "TRAY").SetVisible(false);
    Item("LabelIdentification", "TRAY_DARK").SetVisible(true);
    Render([this] { inv->Render(); });
    EXPECT_EQ(Pixel(x, y), LabelYellow) << "the label on the dark tray";
    EXPECT_NE(Text("demo_labels_solved", "1.Demo").find(u"DRAUGHT"), std::u16string::npos);
}

} // namespace
