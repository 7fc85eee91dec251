// The forensic lab of the sample investigation (room pixels in the head
// comment of tools/rooms/locations/ForensicLab.cpp): the exams' sequencing,
// their click chains, the return from the microscope, the solve button and
// the save.
#include "game/SpyGame/Rooms/Locations/CForensicLab.h"
#include "game/SpyGame/Rooms/MiniGames/CBloodExamMicroscope.h"
#include "game/SpyGame/puzzles/CBloodCellsSelection.h"
#include "game/SpyGame/puzzles/CFiberSelection.h"
#include "game/SpyGame/puzzles/CTubeManager.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include <functional>

using namespace roomtest;

namespace {

class ForensicLabTest : public DemoRoomDriver {
protected:
    void SetUp() override
    {
        DemoRoomDriver::SetUp();
        if (IsSkipped())
            return;
        microscopeSolvedOnRequest = false;
    }
    void TearDown() override
    {
        microscopeSolvedOnRequest = false;
        DemoRoomDriver::TearDown();
    }
    // The lab entered with its blood exam running, as the demo's event starts it.
    CForensicLab& Lab(bool bloodExam = true)
    {
        auto* lab = dynamic_cast<CForensicLab*>(&Enter("ForensicLab"));
        EXPECT_NE(lab, nullptr);
        if (bloodExam)
            Item("BLOOD_EXAM").SetVisible(true);
        return *lab;
    }
    bool Shown(const std::string& name) { return Item(name).IsVisible(); }
    // The room reset (as a new game) and entered again.
    void Restart()
    {
        room->Reset();
        Enter("ForensicLab");
    }
    void Set(const std::vector<std::string>& names, bool visible)
    {
        for (const std::string& name : names)
            Item(name).SetVisible(visible);
    }
    std::string Carried()
    {
        CSpyItem* item = room->GetItemOnCursor();
        return item ? item->GetName() : "-";
    }
    std::u16string Text(const std::string& id) { return hub->GetLocaleServer()->GetString(id, "ForensicLab"); }
    // A press on the middle of an item with that tool on the cursor ("" for
    // none), given to one exam step: whether it left the input to the base.
    bool Press(const std::string& carried, const std::string& on, const std::function<bool()>& step)
    {
        room->SetItemOnCursor(carried.empty() ? nullptr : &Item(carried), nullptr, nullptr, false);
        const auto [x, y] = On(on);
        At(x, y); // the focus follows the mouse
        EXPECT_NE(room->GetFocusedItem(), nullptr) << on;
        if (room->GetFocusedItem()) {
            EXPECT_EQ(room->GetFocusedItem()->GetName(), on);
        }
        Button(true);
        input->Update();
        const bool toBase = step();
        Button(false);
        input->Update();
        return toBase;
    }
    // A message opened by something else: the sequencing waits.
    void OpenMessage() { room->ShowMessageText(u"wait"); }
    // The message box closed without a frame of the room.
    void Quiet()
    {
        dialogs->message.Hide();
        for (int i = 0; i < 200 && dialogs->message.IsVisible(); ++i)
            dialogs->Update(FrameTime, nullptr, true);
    }
};

struct ChainRow {
    const char* carried;
    const char* on;
    std::vector<std::string> before; // shown first (and the items they replace hidden)
    std::vector<std::string> hidden;
    std::vector<std::string> shown;
    const char* cursor;
    bool toBase;
};

TEST_F(ForensicLabTest, BloodChainsTakeAndPutTheTools)
{
    CForensicLab& lab = Lab();
    const ChainRow rows[] = {
        {"PIPETKA", "#M_TABLE", {}, {}, {"PIPETKA_TABLE"}, "-", false},
        {"PIPETKA", "PETRI_DISH_BLOOD", {}, {}, {}, "PIPETKA_BLOOD", false},
        {"PIPETKA_BLOOD", "PETRI_DISH_BLOOD", {}, {}, {}, "PIPETKA_BLOOD", false}, // filled, kept in hand
        {"PIPETKA_BLOOD", "SLIDE", {}, {"SLIDE"}, {"SLIDE_WITH_BLOOD", "PIPETKA_BLOOD_TABLE"}, "-", false},
        {"SLIP", "SLIDE_WITH_BLOOD", {"SLIDE_WITH_BLOOD"}, {"SLIP", "SLIDE_WITH_BLOOD"}, {"SLIP_AND_SLIDE"}, "-", false},
        {"SLIP", "#M_TABLE", {}, {}, {"SLIP"}, "-", false},
        {"SLIP_AND_SLIDE", "#M_MICROSCOPE", {}, {"SLIP_AND_SLIDE"}, {"SLIDE_ON_MICRO"}, "-", false},
        {"SLIP_AND_SLIDE", "#M_TABLE", {}, {}, {"SLIP_AND_SLIDE"}, "-", false},
        {"PIPETKA", "SLIDE", {}, {}, {}, "PIPETKA", true}, // no rule: the base's
        {"SLIP", "PETRI_DISH_WATER", {}, {}, {}, "SLIP", true}};
    for (const ChainRow& row : rows) {
        SCOPED_TRACE(std::string(row.carried) + " on " + row.on);
        room->ReleaseItemOnCursor(false);
        Restart();
        Item("BLOOD_EXAM").SetVisible(true);
        Set(row.before, true);
        if (!row.before.empty())
            Item("SLIDE").SetVisible(false);
        EXPECT_EQ(Press(row.carried, row.on, [&] { return lab.BloodExamClickWithItem(); }), row.toBase);
        for (const std::string& name : row.hidden)
            EXPECT_FALSE(Shown(name)) << name;
        for (const std::string& name : row.shown)
            EXPECT_TRUE(Shown(name)) << name;
        EXPECT_EQ(Carried(), row.cursor);
    }
    EXPECT_EQ(Item("#M_MICROSCOPE").GetCursorName(), "default"); // the last reset
    // Only while the blood sample is prepared.
    Restart();
    Item("PREPARE_BLOOD").SetVisible(false);
    EXPECT_TRUE(Press("PIPETKA", "#M_TABLE", [&] { return lab.BloodExamClickWithItem(); }));
    EXPECT_FALSE(Shown("PIPETKA_TABLE") && Carried() == "-");
}

// The covered slide put under the microscope: Mira says a click on it looks in.
TEST_F(ForensicLabTest, ASlideUnderTheMicroscopeSaysHowToLookIn)
{
    CForensicLab& lab = Lab();
    room->ReleaseItemOnCursor(false);
    Restart();
    Item("BLOOD_EXAM").SetVisible(true);
    Item("SLIDE").SetVisible(false);
    EXPECT_FALSE(Press("SLIP_AND_SLIDE", "#M_MICROSCOPE", [&] { return lab.BloodExamClickWithItem(); }));
    EXPECT_TRUE(Shown("SLIDE_ON_MICRO"));
    EXPECT_EQ(Message(), Text("SlideUnderMicroscope"));
}

TEST_F(ForensicLabTest, BloodEmptyHandTakesToolsAndOpensTheMicroscopeWithTheSlideUnder)
{
    CForensicLab& lab = Lab();
    EXPECT_FALSE(Press("", "PIPETKA_TABLE", [&] { return lab.BloodExamClick(); }));
    EXPECT_EQ(Carried(), "PIPETKA");
    EXPECT_FALSE(Shown("PIPETKA_TABLE"));
    room->ReleaseItemOnCursor(false);
    EXPECT_FALSE(Press("", "SLIP", [&] { return lab.BloodExamClick(); }));
    EXPECT_EQ(Carried(), "SLIP");
    room->ReleaseItemOnCursor(false);

    EXPECT_TRUE(Press("", "#M_MICROSCOPE", [&] { return lab.BloodExamClick(); }));
    EXPECT_NE(room->GetState(), CRoomBase::StateZoomRoom); // no slide under it
    Item("SLIDE_ON_MICRO").SetVisible(true);
    Press("", "#M_MICROSCOPE", [&] { return lab.BloodExamClick(); });
    EXPECT_EQ(room->GetState(), CRoomBase::StateZoomRoom);
    EXPECT_EQ(room->GetZoomRoomTarget(), "BloodExamMicroscope");
}

// With a slide under it, a press anywhere on the drawn microscope opens it:
// its foot, arm, tube and stage, not only the slide's label.
TEST_F(ForensicLabTest, APressOnTheDrawnMicroscopeOpensItWithASlideUnder)
{
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{100, 160}, {70, 250}, {100, 300}, {60, 370}, {100, 342}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        Lab();
        Item("PREPARE_BLOOD").SetVisible(true);
        Set({"SLIDE", "SLIDE_WITH_BLOOD", "SLIP_AND_SLIDE"}, false);
        Item("SLIDE_ON_MICRO").SetVisible(true);
        CloseMessage();
        ClickAt(x, y);
        EXPECT_EQ(room->GetState(), CRoomBase::StateZoomRoom);
        Restart();
    }
}

// The Study shares the microscope: once it was set there, the slide put under
// it here (or a press on it with the slide under) brings the exam's view up
// in the lab at once, with a word, where nothing answered before.
TEST_F(ForensicLabTest, AMicroscopeSetInTheStudyGivesTheViewAtOnce)
{
    struct Row {
        const char* what;
        bool blood;
        bool slideAlreadyUnder;
    };
    const Row rows[] = {{"blood slide put under", true, false},
                        {"blood slide under, microscope pressed", true, true},
                        {"fibre slide put under", false, false},
                        {"fibre slide under, microscope pressed", false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CForensicLab& lab = Lab(row.blood);
        const std::string exam = row.blood ? "BLOOD" : "FIBER";
        const std::string covered = row.blood ? "SLIP_AND_SLIDE" : "SLIP_AND_SLIDE_FIBER";
        const std::string under = row.blood ? "SLIDE_ON_MICRO" : "SLIDE_ON_MICRO_FIBER";
        if (!row.blood)
            Set({"FIBER_EXAM"}, true);
        Set({"PREPARE_" + exam}, true);
        Set({"SLIDE"}, false);
        Flag("BloodExamMicroscope:" + exam + "_PUZZLEWON")->SetVisible(true);
        CloseMessage();
        if (row.slideAlreadyUnder) {
            Set({under}, true);
            Press("", "#M_MICROSCOPE", [&] { return row.blood ? lab.BloodExamClick() : lab.FiberExamClick(); });
        } else {
            Set({covered}, true);
            Press(covered, "#M_MICROSCOPE",
                  [&] { return row.blood ? lab.BloodExamClickWithItem() : lab.FiberExamClickWithItem(); });
            EXPECT_TRUE(Shown(under));
        }
        EXPECT_NE(room->GetState(), CRoomBase::StateZoomRoom);
        EXPECT_FALSE(Shown("PREPARE_" + exam));
        if (row.blood) {
            EXPECT_TRUE(Shown("SELECT_BLOODCELLS"));
            EXPECT_TRUE(lab.GetCellsSelection()->IsActive());
            EXPECT_EQ(Message(), Text("ImageAlreadySent"));
        } else {
            EXPECT_TRUE(Shown("FIBER_SELECTION"));
            EXPECT_EQ(Message(), Text("NeedMatchFiber"));
        }
        room->ReleaseItemOnCursor(false);
        Flag("BloodExamMicroscope:" + exam + "_PUZZLEWON")->SetVisible(false);
        Restart();
    }
}

TEST_F(ForensicLabTest, FibreChainsAndAWrongFibreChangesNothing)
{
    CForensicLab& lab = Lab(false);
    const ChainRow rows[] = {
        {"FIBER", "FIBER_IN_BAG", {}, {}, {"FIBER_IN_BAG"}, "-", false},
        {"FIBER", "SLIDE", {}, {"SLIDE"}, {"SLIDE_WITH_FIBER"}, "-", false},
        {"PIPETKA_WATER", "PETRI_DISH_WATER", {}, {}, {}, "PIPETKA_WATER", false},
        {"PIPETKA_WATER", "SLIDE_WITH_FIBER", {"SLIDE_WITH_FIBER"}, {"SLIDE_WITH_FIBER"},
         {"SLIDE_WITH_WETFIBER", "PIPETKA_WATER_TABLE"}, "-", false},
        {"SLIP", "SLIDE_WITH_FIBER", {"SLIDE_WITH_FIBER"}, {}, {"SLIDE_WITH_FIBER"}, "SLIP", false},
        {"SLIP", "SLIDE_WITH_WETFIBER", {"SLIDE_WITH_WETFIBER"}, {"SLIP", "SLIDE_WITH_WETFIBER"},
         {"SLIP_AND_SLIDE_FIBER"}, "-", false},
        {"SLIP_AND_SLIDE_FIBER", "#M_MICROSCOPE", {}, {}, {"SLIDE_ON_MICRO_FIBER"}, "-", false},
        // Out of order: refused with a word, the tool kept (PlaceSays holds the words).
        {"PIPETKA_WATER", "SLIDE", {}, {}, {"SLIDE"}, "PIPETKA_WATER", false},
        {"PIPETKA", "SLIDE", {}, {}, {"SLIDE"}, "PIPETKA", true}};
    for (const ChainRow& row : rows) {
        SCOPED_TRACE(std::string(row.carried) + " on " + row.on);
        room->ReleaseItemOnCursor(false);
        Restart();
        Set({"FIBER_EXAM", "PREPARE_FIBER"}, true);
        Set(row.before, true);
        if (!row.before.empty())
            Item("SLIDE").SetVisible(false);
        EXPECT_EQ(Press(row.carried, row.on, [&] { return lab.FiberExamClickWithItem(); }), row.toBase);
        for (const std::string& name : row.hidden)
            EXPECT_FALSE(Shown(name)) << name;
        for (const std::string& name : row.shown)
            EXPECT_TRUE(Shown(name)) << name;
        EXPECT_EQ(Carried(), row.cursor);
    }
    // The cover glass on the dry fibre: a word, and it stays on the cursor.
    room->ReleaseItemOnCursor(false);
    Restart();
    Set({"FIBER_EXAM", "PREPARE_FIBER", "SLIDE_WITH_FIBER"}, true);
    CloseMessage();
    EXPECT_FALSE(Press("SLIP", "SLIDE_WITH_FIBER", [&] { return lab.FiberExamClickWithItem(); }));
    EXPECT_EQ(Message(), Text("WaterOnSlide"));
    EXPECT_EQ(Carried(), "SLIP");
    CloseMessage();

    // The carousel after the microscope: wool is on show, cotton is the match.
    room->ReleaseItemOnCursor(false);
    Set({"FIBER_EXAM", "FIBER_SELECTION"}, true);
    Set({"PREPARE_FIBER"}, false);
    lab.GetFiberSelection()->Show();
    lab.OnFiberPrint(lab.GetFiberSelection());
    EXPECT_EQ(Message(), Text("NonCottonSample"));
    EXPECT_TRUE(Shown("FIBER_EXAM"));
    EXPECT_FALSE(Shown("FIBER_EXAM_FINISHED"));
    CloseMessage();
    EXPECT_TRUE(Press("", "FIBER_RIGHT", [&] { return lab.FiberExamClick(); }));
    EXPECT_TRUE(lab.GetFiberSelection()->IsTargetSelected());
    lab.OnFiberPrint(lab.GetFiberSelection());
    EXPECT_EQ(Message(), Text("CottonSample"));
    EXPECT_FALSE(Shown("FIBER_EXAM"));
    EXPECT_FALSE(Shown("FIBER_SELECTION"));
    EXPECT_TRUE(Shown("FIBER_EXAM_FINISHED"));
    EXPECT_EQ(room->GetRoomFlags()[2], 0);
}

// The water pipette's drop given, the pipette lies on the table again and
// the next click takes what is under it.
TEST_F(ForensicLabTest, AUsedPipetteGoesBackAndTheNextClickIsAnswered)
{
    Lab(false);
    Set({"FIBER_EXAM", "PREPARE_FIBER", "SLIDE_WITH_FIBER"}, true);
    Item("SLIDE").SetVisible(false);
    CloseMessage();
    ClickOn("PIPETKA_WATER_TABLE");
    EXPECT_EQ(Carried(), "PIPETKA_WATER");
    ClickOn("SLIDE_WITH_FIBER");
    EXPECT_TRUE(Shown("SLIDE_WITH_WETFIBER"));
    EXPECT_EQ(Carried(), "-");
    EXPECT_TRUE(Shown("PIPETKA_WATER_TABLE"));
    ClickOn("SLIP");
    EXPECT_EQ(Carried(), "SLIP");
    ClickOn("SLIDE_WITH_WETFIBER");
    EXPECT_TRUE(Shown("SLIP_AND_SLIDE_FIBER"));
    EXPECT_EQ(Carried(), "-");
}

TEST_F(ForensicLabTest, TheTwentiethMarkEndsTheBloodExamAndANewGameCountsAgain)
{
    CForensicLab& lab = Lab();
    ASSERT_EQ(lab.GetPoisonedCells().size(), 24u);
    EXPECT_EQ(Item("BLOOD_CELL24").GetColor(), CForensicLab::CellColor);
    ASSERT_EQ(lab.GetCellsSelection()->GetCells().size(), 20u);
    lab.StartCellSelection();
    Item("SELECT_BLOODCELLS").SetVisible(true);
    for (int i = 0; i < 19; ++i)
        lab.OnCellSelected();
    EXPECT_TRUE(Shown("BLOOD_EXAM"));
    EXPECT_TRUE(lab.GetCellsSelection()->IsActive());
    lab.OnCellSelected();
    EXPECT_FALSE(Shown("BLOOD_EXAM"));
    EXPECT_FALSE(Shown("SELECT_BLOODCELLS"));
    EXPECT_TRUE(Shown("BLOOD_CELLS_MESSAGE"));
    EXPECT_TRUE(Shown("BLOOD_EXAM_FINISHED"));
    EXPECT_FALSE(lab.GetCellsSelection()->IsActive());
    EXPECT_EQ(room->GetRoomFlags()[2], 0);
    // A new game reuses the room: the count starts again.
    room->Reset();
    EXPECT_EQ(lab.GetCellsToMark(), 20);
}

TEST_F(ForensicLabTest, CoffeeTubesAreFilledThenEmptyHandClicksStayInTheLab)
{
    CForensicLab& lab = Lab(false);
    Item("COFFEE_EXAM").SetVisible(true);
    // Before every tube is filled an empty hand gets a word and the base click.
    EXPECT_TRUE(Press("", "TUBE1", [&] { return lab.CoffeeExamClick(); }));
    EXPECT_EQ(Message(), Text("CoffeeExam_NeedDropCoffee"));
    CloseMessage();
    EXPECT_FALSE(Press("", "PIPETKA_COFFEE_TABLE", [&] { return lab.CoffeeExamClick(); }));
    EXPECT_EQ(Carried(), "PIPETKA_COFFEE");
    EXPECT_TRUE(Shown("EXPLAINMSG_SHOWN"));
    CloseMessage();
    // Dipped into the coffee dish, the filled pipette stays in hand.
    EXPECT_FALSE(Press("PIPETKA_COFFEE", "PETRI_DISH_COFFEE", [&] { return lab.CoffeeExamClickWithItem(); }));
    EXPECT_EQ(Carried(), "PIPETKA_COFFEE");
    EXPECT_EQ(Message(), Text("CoffeePipetteFilled"));
    CloseMessage();
    for (const char* tube : {"TUBE1", "TUBE2", "TUBE3"})
        EXPECT_FALSE(Press("PIPETKA_COFFEE", tube, [&] { return lab.CoffeeExamClickWithItem(); }));
    EXPECT_EQ(Carried(), "PIPETKA_COFFEE");
    EXPECT_FALSE(Press("PIPETKA_COFFEE", "TUBE4", [&] { return lab.CoffeeExamClickWithItem(); }));
    EXPECT_EQ(Carried(), "-"); // the last tube puts the pipette back
    EXPECT_TRUE(Shown("PIPETKA_COFFEE_TABLE"));
    EXPECT_TRUE(Shown("ALLTUBESCOLORED"));
    EXPECT_EQ(Message(), Text("CoffeeExam_CoffeeDropped"));
    EXPECT_EQ(Item("LABELA_TABLE").GetCursorName(), "custom_hand");
    CloseMessage();

    // Filled, labels not right: no empty-hand click reaches the base.
    EXPECT_FALSE(Press("", "BACKGROUND", [&] { return lab.CoffeeExamClick(); }));
    EXPECT_TRUE(Shown("ALARMMSG_SHOWN"));
    EXPECT_EQ(room->GetRoomFlags()[2], 1);
    CloseMessage();
    EXPECT_FALSE(Press("", "LABELA_TABLE", [&] { return lab.CoffeeExamClick(); }));
    EXPECT_EQ(Carried(), "LABELA");
    // Tube 1 stands where tube 4 started.
    EXPECT_FALSE(Press("LABELA", "TUBE1", [&] { return lab.CoffeeExamClickWithItem(); }));
    for (const char* label : {"LABELB", "LABELC", "LABELD"}) {
        const std::string n(1, label[5] - 'A' + '1');
        Press("", std::string(label) + "_TABLE", [&] { return lab.CoffeeExamClick(); });
        Press(label, "TUBE" + n, [&] { return lab.CoffeeExamClickWithItem(); });
    }
    EXPECT_TRUE(lab.GetTubeManager()->AreAllLabelsRight());
    EXPECT_TRUE(Shown("COFFEE_LABELS_ARRANGED"));
    EXPECT_EQ(Message(), Text("CoffeeExam_Finished"));
    EXPECT_EQ(room->GetRoomFlags()[2], 0);
    EXPECT_TRUE(Shown("COFFEE_EXAM_FINISHED")) << "COFFEE OK with the last label, as BLOOD OK and FIBRE OK";
    EXPECT_TRUE(Shown("LOCATIONFINISHED")) << "the lab done with it, though the player leave before the explanation";
    EXPECT_TRUE(Press("", "BACKGROUND", [&] { return lab.CoffeeExamClick(); }));
    // The explanation still follows, then the lab is done.
    Quiet();
    Step();
    EXPECT_EQ(Message(), Text("Explanation"));
    Quiet();
    Step();
    EXPECT_FALSE(Shown("COFFEE_EXAM"));
    EXPECT_TRUE(Shown("COFFEE_EXAM_FINISHED"));
    Step();
    EXPECT_TRUE(Shown("LOCATIONFINISHED"));
}

// The frames' sequencing: each step waits while a message is open and goes on
// in the first frame without one.
TEST_F(ForensicLabTest, TheExamsFollowEachOtherOnceNoMessageIsOpen)
{
    CForensicLab& lab = Lab(false);
    Item("SWAB_IN").SetVisible(true);
    struct Row {
        std::vector<std::string> show;
        std::vector<std::string> hide;
        std::vector<std::string> shownAfter;
        const char* text; // the word shown by the step, "" for none
    };
    const Row rows[] = {
        {{"BLOOD_EXAM_FINISHED"}, {}, {"FIBER_EXAM", "PREPARE_FIBER"}, "BloodExamFinal"},
        {{"FIBER_EXAM_FINISHED"}, {"FIBER_EXAM", "PREPARE_FIBER"}, {}, "FiberExamFinal"},
        {{}, {}, {"COFFEE_EXAM"}, "CoffeeExam_FirstEntry"},
        {{}, {}, {"EXPLAINMSG_SHOWN"}, "CoffeeExam_Explain"},
        {{}, {}, {"ALARMMSG_SHOWN"}, "CoffeeExam_Alarm"},
        {{"COFFEE_LABELS_ARRANGED"}, {}, {}, "Explanation"},
        {{}, {}, {"COFFEE_EXAM_FINISHED"}, ""},
        {{}, {}, {"LOCATIONFINISHED"}, ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shownAfter.empty() ? row.text : row.shownAfter.front());
        Set(row.show, true);
        Set(row.hide, false);
        OpenMessage();
        Step();
        EXPECT_EQ(Message(), u"wait");
        for (const std::string& name : row.shownAfter)
            EXPECT_FALSE(Shown(name)) << name;
        Quiet();
        Step();
        for (const std::string& name : row.shownAfter)
            EXPECT_TRUE(Shown(name)) << name;
        EXPECT_EQ(Message(), *row.text ? Text(row.text) : u"");
        Quiet();
    }
    EXPECT_FALSE(Shown("COFFEE_EXAM"));
    EXPECT_TRUE(lab.IsExplanationShown());
    // The microscope was switched to its fibre exam on the way.
    EXPECT_TRUE(FlagVisible("BloodExamMicroscope:FIBER_EXAM"));
    auto* microscope = dynamic_cast<CBloodExamMicroscope*>(rooms->GetRoom("BloodExamMicroscope"));
    ASSERT_NE(microscope, nullptr);
    EXPECT_NE(microscope->GetMicroscope(), nullptr);
}

// A player who never clicks a word away is not held: once the shown word has
// had its time to be read, the next exam step comes, though its box would
// stay for its long countdown.
TEST_F(ForensicLabTest, TheExamsGoOnOnceAWordHasHadItsTimeToBeRead)
{
    Lab(false);
    Quiet(); // her first word in the lab
    Set({"BLOOD_EXAM_FINISHED", "FIBER_EXAM_FINISHED", "SWAB_IN"}, true);
    Set({"FIBER_EXAM", "PREPARE_FIBER"}, false);
    Step();
    ASSERT_EQ(Message(), Text("FiberExamFinal"));
    Step();
    EXPECT_FALSE(Shown("COFFEE_EXAM")) << "the word is read first";
    float waited = 0.f;
    while (waited < 10.f && !Shown("COFFEE_EXAM")) {
        Step();
        waited += FrameTime;
    }
    EXPECT_TRUE(Shown("COFFEE_EXAM"));
    EXPECT_GT(waited, 2.f);
    EXPECT_LT(waited, 10.f) << "long before the box's own thirty seconds";
    EXPECT_EQ(Message(), Text("CoffeeExam_FirstEntry"));
}

// The coffee exam begins only once the lab holds the swab from Noemie's car:
// until then the lab says, once a visit, what it still wants, and so does its
// hint; the swab brought on a later visit starts it.
TEST_F(ForensicLabTest, TheCoffeeExamWaitsForTheSwabFromTheCar)
{
    CForensicLab& lab = Lab(false);
    Quiet();
    Set({"BLOOD_EXAM_FINISHED", "FIBER_EXAM_FINISHED"}, true);
    Step();
    ASSERT_EQ(Message(), Text("FiberExamFinal"));
    Quiet();
    Step();
    EXPECT_EQ(Message(), Text("CoffeeExam_NeedSample"));
    EXPECT_FALSE(Shown("COFFEE_EXAM"));
    Quiet();
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_EQ(Message(), u"") << "said once a visit";
    EXPECT_FALSE(Shown("COFFEE_EXAM"));
    lab.OnHint();
    EXPECT_EQ(Message(), Text("HINT_COFFEE_SAMPLE"));
    Quiet();

    struct Row {
        bool swab; // carried in on the next visit
        const char* text;
        bool examRuns;
    };
    const Row rows[] = {{false, "CoffeeExam_NeedSample", false}, {true, "CoffeeExam_FirstEntry", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        Enter("Hall");
        if (row.swab)
            Inventory().PutItem("COTTON_SWAB_INV");
        Lab(false);
        EXPECT_EQ(Shown("SWAB_IN"), row.swab);
        EXPECT_FALSE(Inventory().HasItem("COTTON_SWAB_INV"));
        Quiet(); // her word on entry, or on the swab handed over
        Step();
        EXPECT_EQ(Message(), Text(row.text));
        EXPECT_EQ(Shown("COFFEE_EXAM"), row.examRuns);
        Quiet();
    }
    lab.OnHint();
    EXPECT_EQ(Message(), Text("HINT_COFFEE"));
}

// The swab handed over has its word held until clicked away or until the
// coffee exam starts. Neither a press on the coffee pipette while it reads (it
// starts the exam and takes the pipette) nor the exam's words (they follow it
// in turn, none skipped) are lost to it.
TEST_F(ForensicLabTest, TheSwabsHeldWordLosesNeitherAPressNorTheWordsAfterIt)
{
    for (const bool pressAtOnce : {true, false}) {
        SCOPED_TRACE(pressAtOnce ? "the pipette pressed at once" : "the player reads a while");
        Lab(false);
        Quiet();
        Set({"BLOOD_EXAM_FINISHED", "FIBER_EXAM_FINISHED"}, true);
        Set({"COFFEE_EXAM", "COFFEE_EXAM_FINISHED", "SWAB_IN", "EXPLAINMSG_SHOWN", "ALARMMSG_SHOWN"}, false);
        Step();
        Quiet(); // the fibre exam's last word
        Step();
        ASSERT_EQ(Message(), Text("CoffeeExam_NeedSample"));
        Quiet();
        Enter("Hall");
        Inventory().PutItem("COTTON_SWAB_INV");
        Lab(false);
        ASSERT_EQ(Message(), Text("SwabHandedOver"));
        ASSERT_TRUE(dialogs->message.IsHeld());
        // The exam's start ends the handover word: its own words follow, the
        // last seen before its last step is done (the pipette in hand, the
        // tubes' order).
        if (pressAtOnce) {
            ClickOn("PIPETKA_COFFEE_TABLE");
            EXPECT_TRUE(Shown("COFFEE_EXAM"));
            EXPECT_EQ(Carried(), "PIPETKA_COFFEE");
            EXPECT_FALSE(dialogs->message.IsHeld());
            EXPECT_EQ(Message(), Text("CoffeeExam_Explain")) << "what to do with the pipette";
            room->SetItemOnCursor(nullptr, nullptr, nullptr, false);
        } else {
            std::vector<std::u16string> seen;
            for (int i = 0; i < int(90.f / FrameTime) && seen.size() < 4; ++i) {
                Step();
                if (!Message().empty() && (seen.empty() || seen.back() != Message()))
                    seen.push_back(Message());
            }
            EXPECT_TRUE(Shown("COFFEE_EXAM")) << "started once the word was read";
            const std::vector<std::u16string> words = {Text("SwabHandedOver"), Text("CoffeeExam_FirstEntry"),
                                                       Text("CoffeeExam_Explain"), Text("CoffeeExam_Alarm")};
            EXPECT_EQ(seen, words);
        }
        Quiet();
        room->Reset();
        Enter("Hall");
    }
}

// The fabric's handover word, held from the way in through the whole blood
// exam, ends with it: the fibre exam starts at once and the bag answers its
// first press (it stood dead behind the word until something closed it).
TEST_F(ForensicLabTest, TheFabricsHeldWordEndsWithTheBloodExam)
{
    Lab(false);
    Quiet();
    Enter("Hall");
    Inventory().PutItem("FABRIC_SAMPLE");
    Lab();
    ASSERT_EQ(Message(), Text("FabricHandedOver"));
    ASSERT_TRUE(dialogs->message.IsHeld());
    Set({"BLOOD_EXAM"}, false);
    Set({"BLOOD_EXAM_FINISHED"}, true);
    Step();
    EXPECT_FALSE(dialogs->message.IsHeld());
    EXPECT_TRUE(Shown("FIBER_EXAM"));
    EXPECT_TRUE(Shown("PREPARE_FIBER"));
    ClickOn("FIBER_IN_BAG");
    EXPECT_EQ(Carried(), "FIBER");
}

TEST_F(ForensicLabTest, BackFromTheMicroscopeTheSelectionStartsOrTheExamEndsWhenSolvedOnRequest)
{
    Lab();
    Enter("Hall");
    Flag("BloodExamMicroscope:BLOOD_PUZZLEWON")->SetVisible(true);
    CForensicLab& lab = Lab();
    EXPECT_FALSE(Shown("PREPARE_BLOOD"));
    EXPECT_TRUE(Shown("SELECT_BLOODCELLS"));
    EXPECT_TRUE(Shown("SELECT_CELLS_TEXT"));
    EXPECT_TRUE(lab.GetCellsSelection()->IsActive());

    // The fibre exam's microscope solved by its solve button: finished on return.
    Enter("Hall");
    Flag("ForensicLab:BLOOD_EXAM")->SetVisible(false);
    Flag("ForensicLab:FIBER_EXAM")->SetVisible(true);
    Flag("ForensicLab:PREPARE_FIBER")->SetVisible(true);
    Flag("BloodExamMicroscope:FIBER_PUZZLEWON")->SetVisible(true);
    microscopeSolvedOnRequest = true;
    Lab(false);
    EXPECT_FALSE(Shown("FIBER_EXAM"));
    EXPECT_TRUE(Shown("FIBER_EXAM_FINISHED"));
    EXPECT_TRUE(lab.IsFiberFinalShown());
    EXPECT_FALSE(microscopeSolvedOnRequest);
    EXPECT_TRUE(Shown("VISITED"));
}

TEST_F(ForensicLabTest, TheCellPictureStopsFollowingOnceLetGoOverThePanel)
{
    Lab();
    Enter("Hall");
    Flag("BloodExamMicroscope:BLOOD_PUZZLEWON")->SetVisible(true);
    CForensicLab& lab = Lab();
    const CBloodCellsSelection& cells = *lab.GetCellsSelection();
    ASSERT_TRUE(cells.IsActive());
    const aRect view = cells.GetViewArea();
    const int x = view.x + view.width / 2, y = view.y + view.height / 2;
    DemoRoomDriver::Press(x, y);
    At(x - 40, y - 30); // dragged
    EXPECT_TRUE(cells.IsDragging());
    At(100, 700); // over the panel, where the room passes nothing on
    Release();
    const float offsetX = cells.GetOffsetX(), offsetY = cells.GetOffsetY();
    for (const auto& [px, py] : {std::pair{x, y}, {x + 60, y + 40}, {x - 60, y + 20}})
        At(px, py);
    EXPECT_FALSE(cells.IsDragging());
    EXPECT_EQ(cells.GetOffsetX(), offsetX);
    EXPECT_EQ(cells.GetOffsetY(), offsetY);
}

TEST_F(ForensicLabTest, TheFirstEntryAloneClearsTheMicroscopeFlag)
{
    microscopeSolvedOnRequest = true;
    Lab(false);
    EXPECT_FALSE(microscopeSolvedOnRequest);
    Enter("Hall");
    microscopeSolvedOnRequest = true;
    Lab(false);
    EXPECT_TRUE(microscopeSolvedOnRequest);
}

TEST_F(ForensicLabTest, CheatFinishesTheRunningExamOnly)
{
    CForensicLab& lab = Lab(false);
    lab.Cheat(); // nothing running
    for (const char* flag : {"BLOOD_EXAM_FINISHED", "FIBER_EXAM_FINISHED", "COFFEE_EXAM_FINISHED", "LOCATIONFINISHED"})
        EXPECT_FALSE(Shown(flag)) << flag;
    const std::pair<const char*, std::vector<std::string>> rows[] = {
        {"BLOOD_EXAM", {"BLOOD_EXAM_FINISHED"}},
        {"FIBER_EXAM", {"FIBER_EXAM_FINISHED"}},
        {"COFFEE_EXAM", {"COFFEE_EXAM_FINISHED", "LOCATIONFINISHED"}}};
    for (const auto& [running, finished] : rows) {
        SCOPED_TRACE(running);
        room->Reset();
        Item(running).SetVisible(true);
        microscopeSolvedOnRequest = true;
        room->ShowMessageText(u"open");
        dialogs->Update(FrameTime, nullptr, true);
        lab.Cheat();
        EXPECT_FALSE(dialogs->message.IsVisible()); // hidden at once, though it was fading in
        for (int i = 0; i < 200 && dialogs->message.IsVisible(); ++i)
            dialogs->Update(FrameTime, nullptr, true);
        EXPECT_FALSE(Shown(running));
        for (const std::string& name : finished)
            EXPECT_TRUE(Shown(name)) << name;
        EXPECT_FALSE(microscopeSolvedOnRequest);
        EXPECT_EQ(room->GetRoomFlags()[2], 0);
        EXPECT_EQ(Message(), u"");
    }
}

TEST_F(ForensicLabTest, ASaveStoresTheCarriedToolOnTheTable)
{
    CForensicLab& lab = Lab();
    const std::pair<const char*, const char*> rows[] = {
        {"PIPETKA", "PIPETKA_TABLE"},         {"PIPETKA_BLOOD", "PIPETKA_BLOOD_TABLE"},
        {"SLIP", "SLIP"},                     {"SLIP_AND_SLIDE", "SLIP_AND_SLIDE"},
        {"FIBER", "FIBER_IN_BAG"},            {"PIPETKA_WATER", "PIPETKA_WATER_TABLE"},
        {"SLIP_AND_SLIDE_FIBER", "SLIP_AND_SLIDE_FIBER"},
        {"PIPETKA_COFFEE", "PIPETKA_COFFEE_TABLE"}, {"LABELC", "LABELC_TABLE"}};
    for (const auto& [tool, table] : rows) {
        SCOPED_TRACE(tool);
        room->Reset();
        Item(table).SetVisible(false);
        Item(table).SetPosition(aVec2(900.f, 10.f), false);
        room->SetItemOnCursor(&Item(tool), nullptr, nullptr, false);
        aSerialize::aSerializeUnit unit;
        unit.BeginSave(true);
        lab.PrepareSave(unit);
        unit.End();
        EXPECT_EQ(Carried(), "-");
        EXPECT_TRUE(Shown(table));
        if (std::string(tool) != table) {
            EXPECT_FALSE(Shown(tool));
        } else {
            EXPECT_EQ(Item(table).GetPosition().x, Item(table).GetInitialPosition().x);
        }
    }
    // Anything else stays on the cursor.
    room->SetItemOnCursor(&Item("PETRI_DISH_BLOOD"), nullptr, nullptr, false);
    aSerialize::aSerializeUnit unit;
    unit.BeginSave(true);
    lab.PrepareSave(unit);
    unit.End();
    EXPECT_EQ(Carried(), "PETRI_DISH_BLOOD");
}

TEST_F(ForensicLabTest, SavedAndLoadedWithItsCellsAndControls)
{
    CForensicLab& lab = Lab();
    lab.StartCellSelection();
    for (int i = 0; i < 3; ++i)
        lab.OnCellSelected();
    lab.GetFiberSelection()->OnClickAt(0, 0);
    Item("FIBER_LEFT").SetVisible(true);
    const auto [lx, ly] = On("FIBER_LEFT");
    lab.GetFiberSelection()->OnClickAt(lx, ly);
    auto saved = SaveRooms();
    ResetGame();
    EXPECT_EQ(lab.GetCellsToMark(), 20);
    LoadRooms(*saved);
    EXPECT_EQ(lab.GetCellsToMark(), 17);
    EXPECT_TRUE(lab.GetCellsSelection()->IsActive());
    EXPECT_EQ(lab.GetFiberSelection()->GetCurrent(), 3);
    for (const std::string& line : Log())
        EXPECT_EQ(line.find("Serialization error"), std::string::npos) << line;
}

} // namespace
