// The drum set in the test room "Codes": drums from [Drum_n], clones of
// CODING_DRUM in a row of 20-pixel drums from x 100, clicks, rolls, the code,
// the window's clipping read back from the headless device, and the save.
#include "CodesRoom.h"

#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/sound/aSound.h"
#include "umbr/util/aRandom.h"

using namespace codestest;
using PUZZLE_HELPERS::CodingDrum;

namespace {

// The region and the template drum cover the same square, so the first drum's window is x 100 to
// 120 and y 100 to 120. The pixel checks below rely on this.
const std::string Layouts = "@symbol_region {X=100, Y=100, Width=20, Height=20}\n"
                            "@coding_drum {X=100, Y=100, Width=20, Height=20}\n";
// The order of the letters gives the symbol indexes. In THREE, B is 0, C is 1 and A is 2, so the
// code "AB" is index 0 on a TWO drum and index 0 on a THREE drum.
const std::string Texts = "TWO = \"AB\"\nTHREE = \"BCA\"\nONE = \"A\"\n";

// Section numbers start at 1 while the tests count drums from 0, so [Drum_2] describes Drum(1).
std::string Drums(const std::string& code, const std::vector<std::string>& lists)
{
    std::string ini = "[Codes]\nCode = " + code + "\n";
    for (size_t i = 0; i < lists.size(); ++i)
        ini += "[Drum_" + std::to_string(i + 1) + "]\nSymListId = " + lists[i] + "\nFont = sys_s\n";
    return ini;
}

class CodingDrumSetTest : public CodesTest {
protected:
    // The extra text goes after the drum sections. It can hold sections with another prefix, which
    // this room's own set does not read as drums.
    CodesRoom& Open(const std::string& code, const std::vector<std::string>& lists, const std::string& extra = "")
    {
        return OpenCodes(Drums(code, lists) + extra, Layouts, "", Texts);
    }
    // Gives the live drum, so tests can set its state directly. An index past the end throws
    // instead of reading beyond the list.
    CodingDrum& Drum(size_t i) { return Codes().drums.GetDrums().at(i); }
    // The drum shows that symbol, idle.
    void Show(size_t i, uint32_t index)
    {
        // Writes straight into the set, so a starting position needs no click, roll or sound.
        Drum(i).symbolIndex = index;
        Drum(i).turnOffset = 0.f;
        Drum(i).state = CodingDrum::Idle;
    }
    // The press is followed by a whole frame, the release by an input update alone. The drum is
    // thus left early in its roll when this returns, which lets a second click catch it still
    // turning.
    void RightClickOn(const std::string& item)
    {
        const auto [x, y] = On(item);
        MoveTo(x, y);
        plat::input::inject::MouseButton(1, true);
        Step();
        plat::input::inject::MouseButton(1, false);
        input->Update();
    }
    // Frames until the drum is idle again; -1 when it never is.
    int FramesToIdle(size_t i)
    {
        // The cap keeps a drum that never stops from hanging the test. At 0.02 s a frame, 50
        // frames are five times the length of a roll.
        for (int frame = 1; frame <= 50; ++frame) {
            Step();
            if (Drum(i).state == CodingDrum::Idle)
                return frame;
        }
        return -1;
    }
};

TEST_F(CodingDrumSetTest, DrumsAreTheTemplateThenItsNumberedClonesInARow)
{
    CodesRoom& room = Open("AB", {"TWO", "THREE"});
    ASSERT_EQ(room.drums.GetDrums().size(), 2u);
    EXPECT_EQ(room.drums.GetState(), PUZZLE_HELPERS::CCodingDrumSet::Active);
    EXPECT_EQ(Drum(0).drumItem, &Item("CODING_DRUM"));
    EXPECT_EQ(Drum(0).cloneIndex, 0u);
    ASSERT_NE(room.FindItem("CODING_DRUM_1"), nullptr);
    EXPECT_EQ(Drum(1).drumItem, room.FindItem("CODING_DRUM_1"));
    EXPECT_EQ(Drum(1).cloneIndex, 1u);
    // The clone stands one drum width to the right of the template: 100 + 20 = 120.
    EXPECT_EQ(Drum(1).drumItem->GetPosition(), aVec2(120.f, 100.f));
    EXPECT_EQ(Drum(0).symbols, u"AB");
    EXPECT_EQ(Drum(1).symbols, u"BCA");
    EXPECT_EQ(Drum(0).regionItem, &Item("SYMBOL_REGION"));

    // A second build does nothing; a second set on the same template goes on numbering.
    room.drums.OneTimeInit(&room, room.GetSettings(), "Drum", "CODING_DRUM", "SYMBOL_REGION", u"AB", nullptr);
    EXPECT_EQ(room.drums.GetDrums().size(), 2u);
    EXPECT_EQ(room.FindItem("CODING_DRUM_2"), nullptr);
    // The template and CODING_DRUM_1 are taken by the first set, so this one starts with a clone,
    // CODING_DRUM_2, and its second drum has clone index 3. The numbering belongs to the template,
    // not to the set.
    PUZZLE_HELPERS::CCodingDrumSet second;
    second.OneTimeInit(&room, room.GetSettings(), "Drum", "CODING_DRUM", "SYMBOL_REGION", u"AB", nullptr);
    ASSERT_EQ(second.GetDrums().size(), 2u);
    EXPECT_EQ(second.GetDrums()[0].drumItem, room.FindItem("CODING_DRUM_2"));
    EXPECT_EQ(second.GetDrums()[1].cloneIndex, 3u);
}

TEST_F(CodingDrumSetTest, ARebuiltRoomNumbersFromItsTemplateAgain)
{
    Open("AB", {"TWO", "THREE"});
    Show(0, 1);
    const auto saved = SaveRoom();
    // The reference cast throws if the loaded room is of another class, so the checks after it do
    // have a drum set to look at.
    CodesRoom& rebuilt = dynamic_cast<CodesRoom&>(LoadRoom(*saved));
    ASSERT_EQ(rebuilt.drums.GetDrums().size(), 2u);
    EXPECT_EQ(rebuilt.drums.GetDrums()[0].drumItem, rebuilt.FindItem("CODING_DRUM"));
    // Numbering that carried on from the old room would give this drum a clone's index and create
    // CODING_DRUM_2 or later.
    EXPECT_EQ(rebuilt.drums.GetDrums()[0].cloneIndex, 0u);
    EXPECT_EQ(rebuilt.drums.GetDrums()[1].drumItem, rebuilt.FindItem("CODING_DRUM_1"));
    EXPECT_EQ(rebuilt.FindItem("CODING_DRUM_2"), nullptr);
    EXPECT_EQ(rebuilt.drums.GetDrums()[0].symbolIndex, 1u);
}

TEST_F(CodingDrumSetTest, AMissingCodeSymbolAndAWrongCodeLengthAreLogged)
{
    // Each code symbol is looked up in the drum at its own place. A is in the first list, Z is not
    // in "BCA", and Q has no drum at all, so one message concerns the symbol and the other the
    // length of three against two drums.
    Open("AZQ", {"TWO", "THREE"});
    EXPECT_TRUE(log.HasLine("PUZZLE_HELPERS::CCodingDrumSet::OneTimeInit. Error. symbol \"Z\" from correct code "
                            "does not exist in \"Drum_2\"!"));
    EXPECT_TRUE(log.HasLine("PUZZLE_HELPERS::CCodingDrumSet::OneTimeInit. Error, length of the code \"AZQ\" does "
                            "not correspond to the number of code drums!"));
    EXPECT_FALSE(log.HasFragment("does not exist in \"Drum_1\""));
}

TEST_F(CodingDrumSetTest, ClicksRollForwardAndBackWrappingAround)
{
    CodesRoom& room = Open("AB", {"TWO", "THREE"});
    aSound* turn = room.GetSound("pickup");
    ASSERT_NE(turn, nullptr);
    // Stopped first, so that a playing sound further down can only come from the click.
    turn->Stop();
    // Index 1 is the last of "AB", so the next step forward has to wrap to 0.
    Show(0, 1);
    Show(1, 1);
    ASSERT_TRUE(room.drums.IsCodeCorrect() == false);
    ClickOn("CODING_DRUM"); // forward from the last symbol
    EXPECT_TRUE(room.drumClicked);
    EXPECT_EQ(Drum(0).state, CodingDrum::RollingForward);
    EXPECT_TRUE(turn->IsPlaying());
    // A click on a rolling drum ends that roll at once and rolls on: no click is lost.
    ClickOn("CODING_DRUM");
    // The first roll, from 1 to 0, is completed by the second click, which starts the roll from 0
    // to 1. The index changes when a roll ends, not when it starts.
    EXPECT_EQ(Drum(0).symbolIndex, 0u);
    EXPECT_EQ(Drum(0).state, CodingDrum::RollingForward);
    const int frames = FramesToIdle(0);
    // 0.2 s / 0.02 s is 10 frames, of which the click already used one. The range leaves a frame
    // on each side for rounding.
    EXPECT_GE(frames, 9); // 0.2 s at 0.02 s a frame, the click frame counted
    EXPECT_LE(frames, 11);
    EXPECT_EQ(Drum(0).symbolIndex, 1u);

    // The first click goes back from 1 to 0. The second completes that roll and goes back from 0,
    // which wraps to the last symbol, 1.
    RightClickOn("CODING_DRUM");
    RightClickOn("CODING_DRUM"); // back from the first symbol
    EXPECT_EQ(Drum(0).state, CodingDrum::RollingBack);
    FramesToIdle(0);
    EXPECT_EQ(Drum(0).symbolIndex, 1u);

    // A step back without wrapping, from C to B, on the clone.
    RightClickOn("CODING_DRUM_1");
    FramesToIdle(1);
    EXPECT_EQ(Drum(1).symbolIndex, 0u);
}

TEST_F(CodingDrumSetTest, ADrumWithOneSymbolNeverRolls)
{
    // The list ONE holds just "A", so there is no other symbol to turn to in either direction.
    CodesRoom& room = Open("AA", {"TWO", "ONE"});
    ClickOn("CODING_DRUM_1");
    EXPECT_EQ(Drum(1).state, CodingDrum::Idle);
    EXPECT_TRUE(room.drumClicked); // the click is still taken
    RightClickOn("CODING_DRUM_1");
    EXPECT_EQ(Drum(1).state, CodingDrum::Idle);
}

TEST_F(CodingDrumSetTest, TheCodeIsNeverRightDuringARoll)
{
    CodesRoom& room = Open("AB", {"TWO", "THREE"});
    // The drums show "B" and "B". One click takes the first drum round to "A", which completes the
    // code.
    Show(0, 1);
    Show(1, 0);
    EXPECT_FALSE(room.drums.IsCodeCorrect());
    ClickOn("CODING_DRUM");
    EXPECT_FALSE(room.drums.IsCodeCorrect());
    FramesToIdle(0);
    EXPECT_TRUE(room.drums.IsCodeCorrect()); // "A", "B"
    ClickOn("CODING_DRUM");                  // the code was right before the click
    // The index still names the right symbol at this moment, since it moves when the roll ends.
    // The rolling state alone makes the answer false.
    EXPECT_FALSE(room.drums.IsCodeCorrect());
}

TEST_F(CodingDrumSetTest, SetToCorrectCodeLeavesADrumWithoutItsSymbolAlone)
{
    // Z is not in "BCA", so the second drum has no index to be set to. It keeps 2, and the code
    // can never be shown.
    CodesRoom& room = Open("AZ", {"TWO", "THREE"});
    Show(0, 1);
    Show(1, 2);
    // Leaves the first drum turning, so that setting the code also has to end a roll and clear its
    // offset.
    ClickOn("CODING_DRUM");
    room.drums.SetToCorrectCode();
    EXPECT_EQ(Drum(0).state, CodingDrum::Idle);
    EXPECT_EQ(Drum(0).symbolIndex, 0u);
    EXPECT_EQ(Drum(0).turnOffset, 0.f);
    EXPECT_EQ(Drum(1).symbolIndex, 2u);
    EXPECT_FALSE(room.drums.IsCodeCorrect());
}

TEST_F(CodingDrumSetTest, ShuffleNeverSpellsTheCodeUnlessItCannotDoOtherwise)
{
    // Two drums of two symbols have four combinations, one of them the code. Plain random draws
    // would hit it in about a quarter of the runs, so forty seeds would show a shuffle that does
    // not guard against it.
    CodesRoom& room = Open("AB", {"TWO", "TWO"});
    for (int seed = 1; seed <= 40; ++seed) {
        a_srand(uint32_t(seed));
        room.drums.Shuffle();
        EXPECT_FALSE(room.drums.IsCodeCorrect()) << seed;
    }
    EXPECT_FALSE(log.HasFragment("CCodingDrumSet::Shuffle"));
    // With one symbol on each drum the code is the only combination. The shuffle must then give up
    // instead of drawing without end: it leaves the code showing, logs once and keeps the set
    // active.
    Codes().drums.GetDrums()[1].symbols = u"B"; // only "AB" can be shown
    Codes().drums.GetDrums()[0].symbols = u"A";
    room.drums.Shuffle(); // would spell the code forever
    EXPECT_TRUE(room.drums.IsCodeCorrect());
    EXPECT_EQ(room.drums.GetState(), PUZZLE_HELPERS::CCodingDrumSet::Active);
    EXPECT_EQ(log.CountFragments("CCodingDrumSet::Shuffle"), 1u);
}

TEST_F(CodingDrumSetTest, SymbolsAreClippedToTheWindowAndTheNeighbourFollowsWhileRolling)
{
    Open("AB", {"TWO", "THREE"});
    aFont* boxes = BoxFont(std::make_shared<BoxGlyphs>()); // "A" a 20 x 20 box, "B" 10 x 20
    // Swapping the loaders puts known boxes in place of real letters, so a single pixel tells
    // which symbol is drawn there.
    Drum(0).font->loader = boxes->loader;
    Drum(1).font->loader = boxes->loader;
    Show(0, 0);
    // Drawing a drum narrows the viewport to its window. If that were not undone, whatever is
    // drawn next would be clipped as well, so the value is compared after every draw.
    const aRect viewport = graph->getViewport();
    Step();
    EXPECT_EQ(graph->getViewport(), viewport);
    EXPECT_EQ(Pixel(101, 101), 0xFFFFFFu);
    EXPECT_EQ(Pixel(118, 118), 0xFFFFFFu);

    struct Case {
        const char* name;
        float offset;
        int x, y;
        bool white;
    };
    // The offset is in window heights, and negative moves up. At -0.5 the 20-pixel "A" covers y 90
    // to 110 and "B" covers 110 to 130; clipping leaves 100 to 110 and 110 to 120. "B" is centred
    // at x 105 to 115, so x 102 beside it stays dark. At 0.5 the two halves change places.
    const Case cases[] = {
        // Forward, half way: "A" in the upper half, "B" (10 wide, centred) below it.
        {"forward: current symbol", -0.5f, 101, 105, true},
        {"forward: above the window", -0.5f, 110, 95, false},
        {"forward: neighbour's middle", -0.5f, 110, 115, true},
        {"forward: beside the neighbour", -0.5f, 102, 115, false},
        {"forward: below the window", -0.5f, 110, 125, false},
        // Back, half way: "A" in the lower half, the previous one ("B") above it.
        {"back: current symbol", 0.5f, 101, 115, true},
        {"back: neighbour's middle", 0.5f, 110, 105, true},
        {"back: beside the neighbour", 0.5f, 102, 105, false},
        {"back: below the window", 0.5f, 101, 125, false},
    };
    for (const Case& c : cases) {
        Drum(0).state = c.offset < 0.f ? CodingDrum::RollingForward : CodingDrum::RollingBack;
        Drum(0).turnOffset = c.offset;
        // Rendered without a frame step, because an update would move the drum on from the offset
        // set here.
        graph->beginScene();
        Codes().drums.Render();
        graph->endScene();
        EXPECT_EQ(Pixel(c.x, c.y) == 0xFFFFFFu, c.white) << c.name;
        EXPECT_EQ(graph->getViewport(), viewport) << c.name;
    }
}

TEST_F(CodingDrumSetTest, TheSavedDrumsComeBackAndAnotherDrumCountIsRefused)
{
    // These sections name the same template under another prefix, which allows a set of three
    // drums in a room whose own set has two.
    const std::string three = "[Three_1]\nSymListId = TWO\n[Three_2]\nSymListId = TWO\n[Three_3]\nSymListId = TWO\n";
    CodesRoom& room = Open("AB", {"TWO", "THREE"}, three);
    Show(0, 1);
    Show(1, 2);
    Drum(1).enabled = 0;
    const auto saved = SaveRoom();
    CodesRoom& loaded = dynamic_cast<CodesRoom&>(LoadRoom(*saved));
    ASSERT_EQ(loaded.drums.GetDrums().size(), 2u);
    EXPECT_EQ(loaded.drums.GetDrums()[0].symbolIndex, 1u);
    EXPECT_EQ(loaded.drums.GetDrums()[1].symbolIndex, 2u);
    EXPECT_EQ(loaded.drums.GetDrums()[1].enabled, 0);
    EXPECT_EQ(loaded.drums.GetDrums()[1].state, CodingDrum::Idle);

    aSerialize::aSerializeUnit unit;
    unit.BeginSave(true);
    aSerialize::SerializeChild(unit, loaded.drums);
    unit.End();
    PUZZLE_HELPERS::CCodingDrumSet other;
    // This set is built before loading, as loading fills existing drums and does not create them.
    // Three drums against two saved ones must therefore be refused with a size error.
    other.OneTimeInit(&loaded, loaded.GetSettings(), "Three", "CODING_DRUM", "SYMBOL_REGION", u"AAA", nullptr);
    ASSERT_EQ(other.GetDrums().size(), 3u);
    unit.BeginLoad();
    try {
        aSerialize::SerializeChild(unit, other);
        ADD_FAILURE() << "loaded three drums from two";
    } catch (const aSerialize::aSerializeException& e) {
        EXPECT_EQ(e.GetCode(), aSerialize::EXC_SIZE_TYPE);
    }
    // The exception left the load halfway, so the unit is aborted instead of being ended normally.
    unit.Abort();
    (void)room;
}

} // namespace
