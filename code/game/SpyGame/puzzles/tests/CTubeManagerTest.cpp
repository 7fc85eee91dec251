// A rack of four tubes T1..T4 (100 pixels apart from x 100) with contents
// C1..C4, labels L1..L4 with their table copies, the table "#M_TABLE", the
// coffee pipette, a tea pipette and a spoon. The room has its own fill sound.
#include "ControlRoom.h"

#include "game/SpyGame/puzzles/CTubeManager.h"

#include "umbr/sound/aSound.h"

#include "SoundGen.h"

using namespace puzzletest;

namespace {

// The contents and labels start hidden, while the table copies show. T5 and L5 have neither
// contents nor a table copy, for the test of missing items.
std::vector<Box> RackBoxes()
{
    std::vector<Box> boxes = {{"#M_TABLE", 0, 450, 1024, 100},   {"PIPETKA_COFFEE", 900, 50, 20, 60},
                              {"PIPETKA_TEA", 940, 50, 20, 60},  {"SPOON", 980, 50, 20, 60},
                              {"T5", 700, 100, 40, 150},         {"L5", 700, 300, 30, 20, false}};
    for (int n = 1; n <= 4; ++n) {
        const std::string i = std::to_string(n);
        boxes.push_back({"T" + i, 100 * n, 100, 40, 150});
        boxes.push_back({"C" + i, 100 * n, 180, 40, 70, false});
        boxes.push_back({"L" + i, 100 * n, 300, 30, 20, false});
        boxes.push_back({"L" + i + "_TABLE", 100 * n, 480, 30, 20});
    }
    return boxes;
}

// Tube1 is listed by both [Rack] and [TeaRack], so the two racks work on the same tube and
// contents. Tube5 names no chemicalItem.
std::string RackIni()
{
    std::string ini = "[Rack]\nlabels = L1, L2, L3, L4\npipetka = PIPETKA_COFFEE\ntubes = Tube1, Tube2, Tube3, Tube4\n"
                      "[TeaRack]\nlabels = L1\npipetka = PIPETKA_TEA\ntubes = Tube1\n"
                      "[Broken]\nlabels = L5\npipetka = PIPETKA_COFFEE\ntubes = Tube5\n"
                      "[Tube5]\ntubeItem = T5\nrightLabel = L5\n";
    for (int n = 1; n <= 4; ++n) {
        const std::string i = std::to_string(n);
        ini += "[Tube" + i + "]\ntubeItem = T" + i + "\nchemicalItem = C" + i + "\nrightLabel = L" + i + "\n";
    }
    return ini;
}

struct Heard : CTubeManagerDelegate {
    std::vector<std::string> calls;
    std::vector<CSpyItem*> labels; // their cursors are read when all are right
    void OnAllTubesColored(CTubeManager*) override { calls.push_back("colored"); }
    // The cursor names are written down during the call, before "right", so the list shows what
    // the manager had already done by the time it told.
    void OnAllLabelsRight(CTubeManager*) override
    {
        for (CSpyItem* label : labels)
            calls.push_back(label->GetName() + " " + label->GetCursorName());
        calls.push_back("right");
    }
    void OnLabelPicked(CTubeManager*) override { calls.push_back("picked"); }
    void OnLabelAttached(CTubeManager*, CTube* tube) override
    {
        calls.push_back("attached " + std::to_string(tube->GetPlace()));
    }
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

class TubeManagerTest : public ControlRoomTest {
protected:
    std::unique_ptr<CTubeManager> Make(const std::string& section)
    {
        if (!room) {
            // The sound goes into the layout before the room is opened from it. Its file name
            // without the extension is the one FillSound asks for.
            roomtest::WrittenRoom layout = Layout(RackIni(), RackBoxes());
            const std::vector<uint8_t> wav = soundgen::EncodeWav(soundgen::Constant(0.25f, 44100), false);
            layout.data["Sounds/_sounds.list"] = "lab_microscope_dropper_on2.wav {Volume = 1}\n";
            layout.data["Sounds/lab_microscope_dropper_on2.wav"] = std::string(wav.begin(), wav.end());
            OpenWritten(layout);
            Enter("Controls");
        }
        auto rack = std::make_unique<CTubeManager>(room, section);
        rack->SetDelegate(&heard);
        return rack;
    }
    // A press on the middle of an item with what the room carries.
    bool Use(CTubeManager& rack, const std::string& on)
    {
        const auto [x, y] = On(on);
        MoveTo(x, y);
        input->Update();
        // The carried item is read at the moment of the press, so the result of one press, such as
        // a label on the cursor, goes into the next.
        return rack.OnClick(room->GetItemOnCursor(), &Item(on));
    }
    void Carry(const std::string& item) { room->SetItemOnCursor(&Item(item), nullptr, nullptr, false); }
    std::string Carried() { return room->GetItemOnCursor() ? room->GetItemOnCursor()->GetName() : "-"; }
    // The label on each tube in list order ("-" for none).
    std::string Labels(const CTubeManager& rack)
    {
        std::string text;
        // This is the order of the ini list, not the order of the places: T1 comes first although
        // it stands at place 4.
        for (const auto& tube : rack.GetTubes())
            text += (tube->GetLabel() ? tube->GetLabel()->GetName() : "-") + " ";
        return text;
    }
    // Leaves the hand empty and the notices cleared, so a test that starts with it sees only what
    // its own presses cause.
    void FillAll(CTubeManager& rack)
    {
        Carry("PIPETKA_COFFEE");
        for (const char* tube : {"T1", "T2", "T3", "T4"})
            Use(rack, tube);
        room->ReleaseItemOnCursor(false);
        heard.Take();
    }
    aSound* FillSound() { return room->GetSound("lab_microscope_dropper_on2"); }

    Heard heard;
};

} // namespace

TEST_F(TubeManagerTest, TheRackIsSetUpInReverse)
{
    auto rack = Make("Rack");
    ASSERT_EQ(rack->GetTubes().size(), 4u);
    // The first tube in the list gets the last place: T1 moves from x 100 to 400 and has place 4.
    // Places count from 1, so -1 can stand for an item that is no tube.
    const std::pair<const char*, std::pair<float, int32_t>> cases[] = {
        {"T1", {400.f, 4}}, {"T2", {300.f, 3}}, {"T3", {200.f, 2}}, {"T4", {100.f, 1}}};
    for (const auto& [tube, at] : cases) {
        SCOPED_TRACE(tube);
        EXPECT_EQ(Item(tube).GetPosition().x, at.first);
        EXPECT_EQ(rack->GetTubePlace(&Item(tube)), at.second);
    }
    // The contents move across by the same 300 pixels and keep their own height, 80 below the
    // tube's top.
    EXPECT_EQ(Item("C1").GetPosition().x, 400.f); // the contents go along
    EXPECT_EQ(Item("C1").GetPosition().y, 180.f);
    EXPECT_EQ(rack->GetTubePlace(&Item("SPOON")), -1);
}

TEST_F(TubeManagerTest, FillingPlaysTheSoundForCoffeeOnAnEmptyTubeAndTellsWhenAllAreFilled)
{
    auto rack = Make("Rack");
    ASSERT_NE(FillSound(), nullptr);
    struct Case {
        const char* carried;
        const char* on;
        bool taken, sound;
        std::vector<std::string> calls;
    };
    // The rows build on each other, because the rack stays filled from one to the next. Once all
    // are full, a further press with the pipette fills nothing but tells "colored" again.
    const Case cases[] = {{"SPOON", "T1", true, false, {}},          // handled, nothing changes
                          {"SPOON", "L1_TABLE", false, false, {}},   // beside every tube
                          {"PIPETKA_COFFEE", "T1", true, true, {}},
                          {"PIPETKA_COFFEE", "T1", true, false, {}}, // already filled
                          {"PIPETKA_COFFEE", "T2", true, true, {}},
                          {"PIPETKA_COFFEE", "T3", true, true, {}},
                          {"PIPETKA_COFFEE", "T4", true, true, {"colored"}},
                          {"PIPETKA_COFFEE", "T2", true, false, {"colored"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.carried) + " on " + c.on);
        // Stopped before each press, so a playing sound can come from this press alone.
        FillSound()->Stop();
        const bool filledBefore = Item("C1").IsVisible();
        Carry(c.carried);
        EXPECT_EQ(Use(*rack, c.on), c.taken);
        EXPECT_EQ(FillSound()->IsPlaying(), c.sound);
        EXPECT_EQ(heard.Take(), c.calls);
        if (std::string(c.carried) == "SPOON") {
            EXPECT_EQ(Item("C1").IsVisible(), filledBefore);
        }
        room->ReleaseItemOnCursor(false);
    }
    EXPECT_TRUE(rack->AreAllTubesColored());

    // Another pipette fills without the coffee's sound.
    auto tea = Make("TeaRack");
    // The first rack has already filled this tube, so its contents are hidden to make it empty
    // again for the tea.
    Item("C1").SetVisible(false);
    FillSound()->Stop();
    Carry("PIPETKA_TEA");
    EXPECT_TRUE(Use(*tea, "T1"));
    EXPECT_TRUE(Item("C1").IsVisible());
    EXPECT_FALSE(FillSound()->IsPlaying());
}

TEST_F(TubeManagerTest, LabelsArePickedOnlyOnceEveryTubeIsFilled)
{
    auto rack = Make("Rack");
    // The tubes are still empty, so the press is not taken and the copy stays on the table.
    EXPECT_FALSE(Use(*rack, "L1_TABLE"));
    EXPECT_TRUE(Item("L1_TABLE").IsVisible());
    EXPECT_EQ(Carried(), "-");
    FillAll(*rack);
    // An empty-hand press on nothing is taken once the rack is filled.
    EXPECT_TRUE(rack->OnClick(nullptr, nullptr));
    EXPECT_TRUE(Use(*rack, "SPOON"));
    EXPECT_EQ(Carried(), "-");
    // Picking hides the copy on the table and puts the label itself on the cursor, not the copy.
    EXPECT_TRUE(Use(*rack, "L1_TABLE"));
    EXPECT_FALSE(Item("L1_TABLE").IsVisible());
    EXPECT_EQ(Carried(), "L1");
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"picked"});
}

TEST_F(TubeManagerTest, LabelsSwapBetweenTubesComeBackOnTheCursorAndGoBackOnTheTable)
{
    auto rack = Make("Rack");
    FillAll(*rack);
    // Tubes in list order: T1 place 4, T2 place 3, T3 place 2, T4 place 1.
    Use(*rack, "L1_TABLE");
    Use(*rack, "T2");
    EXPECT_EQ(Labels(*rack), "- L1 - - ");
    EXPECT_EQ(Carried(), "-");
    EXPECT_TRUE(Item("L1").IsVisible());
    EXPECT_EQ(Item("L1").GetPosition().x, 305.f); // centred: 300 + (40 - 30) / 2
    EXPECT_EQ(Item("L1").GetPosition().y, 130.f);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"picked", "attached 3"}));

    // A label from the table on a labelled tube: the old one onto the cursor.
    Use(*rack, "L2_TABLE");
    // T2 already has L1. The new label takes its place, and the old one goes to the hand, hidden,
    // ready for another tube.
    Use(*rack, "T2");
    EXPECT_EQ(Labels(*rack), "- L2 - - ");
    EXPECT_EQ(Carried(), "L1");
    EXPECT_FALSE(Item("L1").IsVisible());
    Use(*rack, "T1");
    EXPECT_EQ(Labels(*rack), "L1 L2 - - ");
    heard.Take();

    // Tube T1's label on T2: the two exchange labels.
    Use(*rack, "L1");
    EXPECT_EQ(Carried(), "L1");
    // A label lifted off a tube stays on that tube's record until it is put down, which is how the
    // next press knows where to send L2 in exchange.
    EXPECT_EQ(Labels(*rack), "L1 L2 - - "); // still recorded on T1
    Use(*rack, "T2");
    EXPECT_EQ(Labels(*rack), "L2 L1 - - ");
    EXPECT_EQ(Carried(), "-");
    EXPECT_EQ(Item("L2").GetPosition().x, 405.f);
    // The exchange moves two labels but gives one notice, for the tube that was pressed.
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"picked", "attached 3"}));

    // Back on the table: its copy shows, its tube is free.
    Use(*rack, "L2");
    // Putting the label down on the table is what clears the record of T1; picking it up had not
    // done so.
    EXPECT_TRUE(Use(*rack, "#M_TABLE"));
    EXPECT_EQ(Labels(*rack), "- L1 - - ");
    EXPECT_EQ(Carried(), "-");
    EXPECT_TRUE(Item("L2_TABLE").IsVisible());
    EXPECT_FALSE(Item("L2").IsVisible());
}

TEST_F(TubeManagerTest, AllRightTurnsTheLabelCursorsToDefaultFirst)
{
    auto rack = Make("Rack");
    FillAll(*rack);
    for (const char* name : {"L1", "L2", "L3", "L4"}) {
        // Set to something other than the default, so the "default" recorded later must come from
        // the manager.
        Item(name).SetCursorName("hand");
        heard.labels.push_back(&Item(name));
    }
    const std::pair<const char*, const char*> steps[] = {{"L1_TABLE", "T1"}, {"L2_TABLE", "T2"},
                                                         {"L3_TABLE", "T3"}, {"L4_TABLE", "T4"}};
    // Each label goes on the tube that names it as rightLabel. The last one is T4, which stands at
    // place 1, hence "attached 1" below.
    for (const auto& [copy, tube] : steps) {
        Use(*rack, copy);
        Use(*rack, tube);
    }
    EXPECT_TRUE(rack->AreAllLabelsRight());
    // The last six entries are the final attachment, the four cursors and "right". The earlier
    // ones, picks and attachments of the first three labels, are left out.
    const std::vector<std::string> last(heard.calls.end() - 6, heard.calls.end());
    EXPECT_EQ(last, (std::vector<std::string>{"attached 1", "L1 default", "L2 default", "L3 default", "L4 default",
                                              "right"}));
}

TEST_F(TubeManagerTest, AMissingContentsOrTableCopyIsSkipped)
{
    auto rack = Make("Broken");
    Carry("PIPETKA_COFFEE");
    EXPECT_TRUE(Use(*rack, "T5")); // no contents to show: stays empty
    EXPECT_FALSE(rack->AreAllTubesColored());
    EXPECT_TRUE(heard.Take().empty());
    room->ReleaseItemOnCursor(false);
    // The label is put on the cursor directly, since there is no copy on the table to pick it
    // from.
    Carry("L5");
    EXPECT_TRUE(Use(*rack, "#M_TABLE")); // no table copy to show
    EXPECT_EQ(Carried(), "-");
}

TEST_F(TubeManagerTest, SavesLabelsAndPlaces)
{
    auto rack = Make("Rack");
    FillAll(*rack);
    Use(*rack, "L3_TABLE");
    Use(*rack, "T1");
    // Set-up never gives place 9 to a rack of four, so finding it afterwards shows that places are
    // loaded and not worked out anew.
    rack->GetTubes()[3]->SetPlace(9);
    auto again = Make("Rack");
    SaveInto(*rack, *again);
    EXPECT_EQ(Labels(*again), "L3 - - - ");
    EXPECT_EQ(again->GetTubes()[3]->GetPlace(), 9);
    EXPECT_EQ(again->GetTubes()[0]->GetPlace(), 4);
}
