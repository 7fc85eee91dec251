// The DNA test played through the room test driver on a written bench: four
// slides 100 x 80 in slots at x 100, 300, 500, 700 (y 100), SLIDE_A and
// SLIDE_B the pair; under each slot its flip buttons, V at x, 200 and H at
// x + 40, 200 (30 x 30); an empty table below.
#include "game/SpyGame/Rooms/MiniGames/CDNATest.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "game/SpyGame/dialogs/CDialogSpyGamePanel.h"
#include "umbr/gui/Widget.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/sound/aSound.h"
#include "umbr/util/aRandom.h"

#include <map>
#include <set>

using namespace roomtest;

namespace {

// The place in this array ties things together: entry i is the object slide_(i+1) and the CARD of
// [Slot(i+1)]. The letter at index 6 of a name gives the entry back, which the dealing test relies
// on.
const char* const Slides[] = {"SLIDE_A", "SLIDE_B", "SLIDE_C", "SLIDE_D"};

// Play opens a written bench, and the deal then moves the slides between the slots, so tests reach
// a slide's slot through SlotOf and not by number. Bit 1 of a slide's tag is the V flip and bit 2
// the H flip, so tags run from 0 to 3. A test that needs several benches calls TearDown and SetUp
// between them by hand.
class DNATestTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }

    // The counts change only the DNACards list and the number of [SlotN] sections; the items and
    // layouts of all four slides and their buttons are written in any case. WINCards is fixed to
    // SLIDE_A and SLIDE_B, so a bench with fewer than two slides would list a pair that it does
    // not deal.
    static WrittenRoom Room(int slides = 4, int slots = 4, const std::string& speeds = "speedFlipV = 4\nspeedFlipH = 2\n")
    {
        WrittenRoom bench;
        bench.name = "Bench";
        bench.data["room.ini"] = "[Room]\nClass = DNATest\nRoomSize = 1024 630\n";
        // The slot sections are gathered apart from ext because WINCards, the speeds and SlotName
        // still have to follow DNACards inside [SETUP]. Appended at once, the sections would take
        // those keys for themselves.
        std::string items, layouts, ext = "[SETUP]\nDNACards = ", slotText;
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i + 1), x = std::to_string(100 + 200 * i);
            std::string slide = Slides[i], object = "slide_" + n;
            items += "[" + slide + "]\nObject = " + object + "\n";
            layouts += "@" + object + " {X=" + x + ", Y=100, Width=100, Height=80}\n";
            for (const char* kind : {"V", "H"}) {
                const std::string button = std::string("BTN_") + kind + n;
                // For the third slot (i = 2) the V button is at x 500 and the H button at 540, so
                // the two 30-pixel buttons do not overlap.
                const int bx = 100 + 200 * i + (kind[0] == 'H' ? 40 : 0);
                items += "[" + button + "]\nObject = btn_" + kind + n + "\n";
                layouts += "@btn_" + std::string(kind) + n + " {X=" + std::to_string(bx) + ", Y=200, Width=30, Height=30}\n";
            }
            if (i < slides)
                ext += slide + (i + 1 < slides ? ", " : "\n");
            if (i < slots)
                slotText += "[Slot" + n + "]\nCARD = " + slide + "\nBTN_V = BTN_V" + n + "\nBTN_H = BTN_H" + n + "\n";
        }
        // Hidden at the start: its becoming visible is what Won reads as the win.
        items += "[WINPUZZLE]\nObject = won\nVisible = 0\n";
        layouts += "@won {X=400, Y=500, Width=100, Height=40}\n";
        ext += "WINCards = SLIDE_A,SLIDE_B\n" + speeds + "SlotName = Slot\n" + slotText;
        bench.investigation["items_ext.ini"] = items;
        bench.investigation["room_ext.ini"] = ext;
        bench.text["layouts.list"] = layouts;
        bench.text["room.txt"] = "HINT_BLOCK = \"Not this one\"\nHINT_CORECT_ORIENT = \"Both face the same way\"\n"
                                 "HINT_INCORECT_ORIENT = \"They do not face the same way\"\n";
        return bench;
    }
    CDNATest& Play(const WrittenRoom& bench = Room()) { return PlayWritten<CDNATest>(bench); }
    CDNATest& Bench() { return dynamic_cast<CDNATest&>(*room); }
    // The deal decides which slot holds a slide, so the slot is looked up by the card's name. An
    // unknown name is recorded as a failure, and the first slot is returned only because a
    // reference has to be.
    CDNATest::cSlotCard& SlotOf(const std::string& slide)
    {
        for (CDNATest::cSlotCard& slot : Bench().GetSlots())
            if (slot.card && slot.card->GetName() == slide)
                return slot;
        ADD_FAILURE() << slide;
        return Bench().GetSlots().front();
    }
    // The slide dragged from its place and let go at a point.
    void Drag(const std::string& slide, int x, int y)
    {
        const auto [fromX, fromY] = On(slide);
        Press(fromX, fromY);
        MoveTo(x, y);
        // A frame between the move and the release lets the room see the slide at its new point
        // before it is dropped.
        Step();
        Release();
    }
    void DragOnto(const std::string& slide, const std::string& target)
    {
        // The target's point is read before the slide is picked up, while the bench is still at
        // rest.
        const auto [x, y] = On(target);
        Drag(slide, x, y);
    }
    // Both slides of a slot made to face the same way as another's.
    void Orient(const std::string& slide, int tag)
    {
        CDNATest::cSlotCard& slot = SlotOf(slide);
        // The bits are stored in place, not as 0 and 1: tag 3 gives flipV 1 and flipH 2, so that
        // flipV | flipH is the tag again. The step gives the room a frame to act on the new
        // values.
        slot.flipV = tag & 1;
        slot.flipH = tag & 2;
        Step();
    }
    bool Won() { return Item("WINPUZZLE").IsVisible(); }
    aSound& Sound(const std::string& id)
    {
        aSound* sound = room->GetSound(id);
        EXPECT_NE(sound, nullptr) << id;
        return *sound;
    }
    GUI::Widget* SolveButton() { return dialogs->panel.GetWindow()->FindChild("solve_button", true); }
};

// A plain TEST, as it needs neither the staged game nor a bench; its suite name differs from the
// fixture's because googletest does not let TEST and TEST_F share one.
TEST(DNATest, IsRegisteredUnderItsClassName)
{
    const std::shared_ptr<CRoomBase> room = GetRoomClassRegistry().Create("DNATest");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GetClassName(), "DNATest");
    EXPECT_NE(dynamic_cast<CDNATest*>(room.get()), nullptr);
}

TEST_F(DNATestTest, ReadsTheBenchFromTheInvestigationsRoomData)
{
    CDNATest& dna = Play();
    EXPECT_EQ(dna.GetDnaCards().size(), 4u);
    ASSERT_EQ(dna.GetWinCards().size(), 2u);
    EXPECT_EQ(dna.GetWinCards()[1], &Item("SLIDE_B"));
    ASSERT_EQ(dna.GetSlots().size(), 4u);
    // Slots are numbered from 1 in the data and from 0 here, so index 2 is [Slot3].
    EXPECT_EQ(dna.GetSlots()[2].buttonH, &Item("BTN_H3"));
    EXPECT_EQ(dna.GetSlots()[2].buttonV, &Item("BTN_V3"));
    EXPECT_EQ(dna.GetFlipSpeedV(), 4.f);
    EXPECT_EQ(dna.GetFlipSpeedH(), 2.f);
    EXPECT_EQ(dna.GetRoomFlags()[2], 1);
    EXPECT_TRUE(SolveButton()->IsVisible(false));
}

TEST_F(DNATestTest, DealingIsOneCycleAndEveryOrientationComesFromTheGenerator)
{
    for (int slides : {2, 3, 4}) {
        for (unsigned seed : {1u, 2u, 7u, 1234u}) {
            SCOPED_TRACE(testing::Message() << slides << " slides, seed " << seed);
            CDNATest& dna = Play(Room(slides, slides));
            // SetPosition deals again, so seeding right before it makes the whole deal repeatable,
            // and the test can replay the same draws further down.
            a_srand(seed);
            dna.SetPosition(aVec2(0.f, 0.f), nullptr);
            // Where each slide went: the slot whose home it took.
            std::vector<int> to(size_t(slides), -1);
            for (int i = 0; i < slides; ++i) {
                const std::string name = dna.GetSlots()[size_t(i)].card->GetName();
                EXPECT_EQ(Item(name).GetPosition(), dna.GetDnaCards()[size_t(i)]->GetInitialPosition());
                // The letter turned into an index: SLIDE_C in the first slot makes to[0] = 2.
                to[size_t(i)] = int(name[6] - 'A');
            }
            // Follows the deal from slot 0 until it comes back to a slot already seen. Slots
            // holding C, A, B give 0, 2, 1 and then 0 again: three seen of three, one cycle. B, A,
            // D, C would close after two of four and fail. One full cycle also means that no slide
            // lies in its own slot.
            std::set<int> seen;
            for (int at = 0; !seen.count(at); at = to[size_t(at)])
                seen.insert(at);
            EXPECT_EQ(int(seen.size()), slides);
            // The same seed again. The shuffle takes one draw per swap, slides - 1 in all, and
            // these are skipped to reach the draws for the orientations.
            a_srand(seed);
            for (int i = 0; i + 1 < slides; ++i)
                a_rand();
            std::map<std::string, std::pair<int, int>> drawn;
            // Two draws per slot in slot order, V before H. Braces evaluate from left to right, so
            // the first draw is surely the V one.
            for (CDNATest::cSlotCard& slot : dna.GetSlots())
                drawn[slot.card->GetName()] = {a_rand() & 1, (a_rand() & 1) * 2};
            // A pair drawn alike has its second slide turned upside down.
            ASSERT_EQ(dna.GetWinCards().size(), 2u);
            const auto& [va, ha] = drawn[dna.GetWinCards()[0]->GetName()];
            // A reference into the map, so the turn below changes the expected value itself: a
            // pair drawn as 3 and 3 is expected as 3 and 2.
            auto& [vb, hb] = drawn[dna.GetWinCards()[1]->GetName()];
            if ((va | ha) == (vb | hb))
                vb ^= 1;
            for (CDNATest::cSlotCard& slot : dna.GetSlots()) {
                const auto [v, h] = drawn[slot.card->GetName()];
                EXPECT_EQ(slot.flipV, v);
                EXPECT_EQ(slot.flipH, h);
                EXPECT_EQ(slot.card->GetTag(), v | h);
            }
            // The next round opens a new bench, so the fixture is taken down and set up by hand.
            // The last SetUp is matched by the framework's own TearDown.
            TearDown();
            SetUp();
        }
    }
}

// However the generator falls, the pair needs a turn before it matches.
TEST_F(DNATestTest, DealNeverStartsWithThePairAlike)
{
    // Counts the seeds whose raw draw had the pair alike. Were it to stay 0, the inequality in the
    // loop would hold by luck and prove nothing about the correction.
    int drawnAlike = 0;
    CDNATest& dna = Play();
    for (unsigned seed = 0; seed < 24; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        a_srand(seed);
        dna.SetPosition(aVec2(0.f, 0.f), nullptr);
        EXPECT_NE(Item("SLIDE_A").GetTag(), Item("SLIDE_B").GetTag());
        // The generator's own draw for the pair (after the three swaps, slot by slot).
        a_srand(seed);
        for (int i = 0; i < 3; ++i)
            a_rand();
        std::map<std::string, int> tags;
        for (CDNATest::cSlotCard& slot : dna.GetSlots())
            tags[slot.card->GetName()] = (a_rand() & 1) | (a_rand() & 1) * 2;
        drawnAlike += tags["SLIDE_A"] == tags["SLIDE_B"];
    }
    EXPECT_GT(drawnAlike, 0) << "no seed drew the pair alike: the case is not tried";
}

TEST_F(DNATestTest, FewerSlotsThanSlidesDealsOnlyWhatFitsAndSaysSo)
{
    // DNACards names four slides, but only [Slot1] to [Slot3] exist. Each slot must still get a
    // card, as other tests use slot.card without a check.
    CDNATest& dna = Play(Room(4, 3));
    EXPECT_EQ(dna.GetSlots().size(), 3u);
    for (CDNATest::cSlotCard& slot : dna.GetSlots())
        EXPECT_NE(slot.card, nullptr);
    EXPECT_TRUE(log.HasLine("CDNATest::DealCards. 4 slides for 3 slots: only the first 3 are dealt"));
}

TEST_F(DNATestTest, AFlipTakesTwoOverSpeedSecondsAndMirrorsAtItsHalf)
{
    struct Case {
        const char* button;
        int frames; // 2 / speed seconds of 0.02 s frames
    };
    // H has speed 2, so 2 / 2 = 1 s or 50 frames; V has speed 4, so 0.5 s or 25 frames.
    for (const Case c : {Case{"BTN_H", 50}, Case{"BTN_V", 25}}) {
        SCOPED_TRACE(c.button);
        CDNATest& dna = Play();
        CDNATest::cSlotCard& slot = dna.GetSlots()[0];
        const std::string slide = slot.card->GetName();
        const int tag = slot.card->GetTag();
        // The tag bit that this button toggles. With XOR the check works from any dealt tag: an H
        // flip takes 3 to 1 and 0 to 2.
        const int mirror = std::string(c.button) == "BTN_H" ? 2 : 1;
        ClickOn(std::string(c.button) + "1");
        EXPECT_TRUE(Sound("dna_slides_flip").IsPlaying());
        int mirroredAt = -1, doneAt = -1;
        // 80 frames are well beyond the longer flip. If it never ends, doneAt stays -1 and the
        // comparison below fails instead of the loop hanging.
        for (int frame = 1; frame <= 80 && doneAt < 0; ++frame) {
            // Neither the slide nor a second press takes it while it flips.
            if (frame == 5) {
                EXPECT_TRUE(slot.card->IsDisabled());
                ClickOn(slide);
                EXPECT_EQ(dna.GetHeldCard(), nullptr);
            } else if (frame == 6) {
                ClickOn(std::string(c.button) + "1");
            } else {
                Step();
            }
            if (mirroredAt < 0 && slot.card->GetTag() == (tag ^ mirror))
                mirroredAt = frame;
            if (!slot.flippingH && !slot.flippingV)
                doneAt = frame;
        }
        // Half of the 25 frames is 12 in whole numbers, and frames 5 and 6 click instead of
        // stepping; the tolerance of one frame covers both.
        EXPECT_NEAR(mirroredAt, c.frames / 2, 1);
        EXPECT_NEAR(doneAt, c.frames, 1);
        EXPECT_EQ(slot.card->GetTag(), tag ^ mirror);
        // The flip works by scaling the slide, so it has to end at exactly full size.
        EXPECT_EQ(slot.card->GetScale(), aVec2(1.f, 1.f));
        EXPECT_FALSE(slot.card->IsDisabled());
        TearDown();
        SetUp();
    }
}

TEST_F(DNATestTest, ADropOnEmptySpaceOrAnotherSlideReturnsTheSlide)
{
    for (const char* target : {"", "SLIDE_C", "SLIDE_D"}) {
        SCOPED_TRACE(target);
        CDNATest& dna = Play();
        // The place the deal gave the slide, which is not its initial position.
        const aVec2 home = Item("SLIDE_A").GetPosition();
        const auto [x, y] = On("SLIDE_A");
        Press(x, y);
        EXPECT_EQ(dna.GetHeldCard(), &Item("SLIDE_A"));
        EXPECT_FALSE(Item("SLIDE_A").IsVisible());
        // The deal leaves no slide in its own slot, so BTN_V1 belongs to another slide's slot:
        // holding one slide hides the buttons of other slots too.
        EXPECT_FALSE(Item("BTN_V1").IsVisible());
        EXPECT_TRUE(Sound("dna_slides_get").IsPlaying());
        if (*target)
            MoveTo(On(target).first, On(target).second);
        else
            MoveTo(600, 400);
        Step();
        Release();
        EXPECT_EQ(dna.GetHeldCard(), nullptr);
        EXPECT_EQ(dna.GetItemOnCursor(), nullptr);
        EXPECT_TRUE(Item("SLIDE_A").IsVisible());
        EXPECT_EQ(Item("SLIDE_A").GetPosition(), home);
        EXPECT_TRUE(Item("BTN_V1").IsVisible());
        EXPECT_TRUE(Sound("dna_slides_put").IsPlaying());
        EXPECT_FALSE(Won());
        TearDown();
        SetUp();
    }
}

TEST_F(DNATestTest, ThePairMatchesOnlyFacingTheSameWay)
{
    for (bool same : {false, true}) {
        SCOPED_TRACE(same ? "same" : "mirrored");
        CDNATest& dna = Play();
        Orient("SLIDE_A", 2);
        // Tag 3 differs from 2 in the V bit alone, so one differing direction is enough to refuse
        // the match.
        Orient("SLIDE_B", same ? 2 : 3);
        DragOnto("SLIDE_A", "SLIDE_B");
        EXPECT_EQ(Won(), same);
        EXPECT_EQ(Sound("dna_slides_match_right").IsPlaying(), same);
        if (same) {
            EXPECT_EQ(Item("SLIDE_A").GetPosition(), Item("SLIDE_B").GetPosition());
            EXPECT_FALSE(Item("BTN_H1").IsVisible());
            // Won: clicks go to the base room and nothing animates.
            ClickOn("SLIDE_C");
            EXPECT_EQ(dna.GetHeldCard(), nullptr);
            // The room is left and entered again to check that the solved state lasts and that the
            // solve button does not return.
            dna.Leave();
            Enter("Bench");
            EXPECT_EQ(dna.GetRoomFlags()[2], 0);
            EXPECT_FALSE(SolveButton()->IsVisible(false));
        }
        TearDown();
        SetUp();
    }
}

TEST_F(DNATestTest, HintsGreyOutTheOtherSlidesThenJudgeTheOrientation)
{
    CDNATest& dna = Play();
    std::vector<std::string> blocked;
    // Each hint greys out one slide outside the pair, so two hints use up SLIDE_C and SLIDE_D.
    // Only then do hints turn to the orientation.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(dna.OnHint());
        Step();
        EXPECT_EQ(Message(), u"Not this one");
        // The message is closed so that the next round reads the text of its own hint.
        dialogs->message.Hide();
    }
    for (CDNATest::cSlotCard& slot : dna.GetSlots()) {
        const bool other = slot.card->GetName() == "SLIDE_C" || slot.card->GetName() == "SLIDE_D";
        EXPECT_EQ(slot.blocked, other);
        EXPECT_EQ(slot.card->IsDisabled(), other);
        EXPECT_EQ(slot.card->GetColor(), other ? 0xFF808080u : 0xFFFFFFFFu);
        EXPECT_EQ(slot.buttonH->IsVisible(), !other);
    }
    for (bool same : {true, false}) {
        Orient("SLIDE_A", 1);
        Orient("SLIDE_B", same ? 1 : 0);
        EXPECT_FALSE(dna.OnHint());
        Step();
        EXPECT_EQ(Message(), same ? u"Both face the same way" : u"They do not face the same way");
        dialogs->message.Hide();
    }
    // A greyed slide takes no clicks.
    ClickOn("SLIDE_C");
    EXPECT_EQ(dna.GetHeldCard(), nullptr);
}

TEST_F(DNATestTest, SolvePutsThePairTogetherOnce)
{
    CDNATest& dna = Play();
    Orient("SLIDE_A", 0);
    Orient("SLIDE_B", 3);
    dna.Cheat();
    EXPECT_TRUE(Won());
    EXPECT_EQ(Item("SLIDE_A").GetPosition(), Item("SLIDE_B").GetPosition());
    // SLIDE_A started at 0 and takes over the 3 of SLIDE_B: solving turns the first slide to match
    // the second and does not wait for a flip.
    EXPECT_EQ(Item("SLIDE_A").GetTag(), 3);
    EXPECT_FALSE(SolveButton()->IsVisible(false));
    EXPECT_EQ(dna.GetRoomFlags()[2], 0);
    for (CDNATest::cSlotCard& slot : dna.GetSlots())
        EXPECT_FALSE(slot.buttonV->IsVisible());
    // Solving a solved bench must leave it solved and not toggle the flag back.
    dna.Cheat();
    EXPECT_EQ(dna.GetRoomFlags()[2], 0);
}

TEST_F(DNATestTest, SaveAndLoadKeepTheSlots)
{
    CDNATest& dna = Play();
    ClickOn("BTN_H2");
    // An H flip lasts 50 frames and mirrors at 25. Ten frames in, the slide is partly scaled and
    // its tag is still the old one, so the save catches a flip under way.
    for (int i = 0; i < 10; ++i)
        Step();
    // Blocks one slide, so the save has a blocked slot to keep as well.
    dna.OnHint();
    std::vector<std::string> cards;
    std::vector<int> tags;
    for (CDNATest::cSlotCard& slot : dna.GetSlots())
        cards.push_back(slot.card->GetName()), tags.push_back(slot.flipV | slot.flipH);
    const float scaleX = dna.GetSlots()[1].scaleX;
    auto unit = SaveRoom();
    CDNATest& loaded = dynamic_cast<CDNATest&>(LoadRoom(*unit));
    ASSERT_EQ(loaded.GetSlots().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        CDNATest::cSlotCard& slot = loaded.GetSlots()[i];
        EXPECT_EQ(slot.card->GetName(), cards[i]);
        // The slots must point at the loaded room's own items, found again by name, and not at
        // those of the room that was saved.
        EXPECT_EQ(slot.card, loaded.FindItem(cards[i]));
        EXPECT_EQ(slot.buttonV, loaded.FindItem("BTN_V" + std::to_string(i + 1)));
        EXPECT_EQ(slot.flipV | slot.flipH, tags[i]);
    }
    EXPECT_TRUE(loaded.GetSlots()[1].flippingH);
    EXPECT_EQ(loaded.GetSlots()[1].scaleX, scaleX);
    int blocked = 0;
    for (CDNATest::cSlotCard& slot : loaded.GetSlots())
        blocked += slot.blocked ? 1 : 0;
    EXPECT_EQ(blocked, 1);
}

// The slides' places and turns are the puzzle's state: a loaded game draws
// and judges each slide as it was saved, not as the new game's deal left it.
TEST_F(DNATestTest, ALoadedSlideFacesAsSavedWhateverTheNewDealDid)
{
    CDNATest& dna = Play();
    std::vector<int32_t> saved;
    std::vector<std::pair<float, float>> places;
    for (CDNATest::cSlotCard& slot : dna.GetSlots()) {
        saved.push_back(slot.card->GetTag());
        places.emplace_back(slot.card->GetPosition().x, slot.card->GetPosition().y);
    }
    auto unit = SaveRoom();
    // Deals until one turns some slide another way than saved.
    for (uint32_t seed = 2; seed < 40; ++seed) {
        // Seeding before the load gives the new room another deal each time. If the load left any
        // part of that deal in place, some seed would show a different tag or position.
        a_srand(seed);
        CDNATest& loaded = dynamic_cast<CDNATest&>(LoadRoom(*unit));
        std::vector<int32_t> tags;
        std::vector<std::pair<float, float>> at;
        for (CDNATest::cSlotCard& slot : loaded.GetSlots()) {
            tags.push_back(slot.card->GetTag());
            at.emplace_back(slot.card->GetPosition().x, slot.card->GetPosition().y);
            // The orientation is held twice, in the card's tag and in the slot's flips, and both
            // have to come back in agreement.
            EXPECT_EQ(slot.card->GetTag(), slot.flipV | slot.flipH) << slot.card->GetName();
        }
        EXPECT_EQ(tags, saved) << "seed " << seed;
        EXPECT_EQ(at, places) << "seed " << seed;
    }
}

TEST_F(DNATestTest, ASaveOfAnotherSlotCountIsRefused)
{
    Play(Room(3, 3));
    auto unit = SaveRoom();
    // The same room name with one slot more.
    TearDown();
    // TearDown and SetUp clear the three-slot bench, while the saved unit lives on in this test
    // and is then loaded into four slots.
    SetUp();
    Play(Room(4, 4));
    try {
        LoadRoom(*unit);
        // Reached only when the load throws nothing; a save with three slots must not be spread
        // over four.
        ADD_FAILURE() << "no exception";
    } catch (const aSerialize::aSerializeException& e) {
        EXPECT_EQ(e.GetCode(), aSerialize::EXC_SIZE_TYPE);
    }
}

TEST_F(DNATestTest, ASaveWhileDraggingPutsTheSlideBackFirst)
{
    CDNATest& dna = Play();
    const aVec2 home = Item("SLIDE_B").GetPosition();
    const auto [x, y] = On("SLIDE_B");
    Press(x, y);
    MoveTo(600, 400);
    Step();
    ASSERT_EQ(dna.GetHeldCard(), &Item("SLIDE_B"));
    // As the investigation saves: the room prepares, the cursor is released.
    aSerialize::aSerializeUnit unit;
    unit.BeginSave(true);
    // PrepareSave has to come before Serialize: it puts the dragged slide back in its slot, so the
    // saved data holds a visible slide at its place and nothing in hand.
    dna.PrepareSave(unit);
    dna.ReleaseItemOnCursor(false);
    dna.Serialize(unit, 0);
    unit.End();
    EXPECT_TRUE(Item("SLIDE_B").IsVisible());
    EXPECT_EQ(Item("SLIDE_B").GetPosition(), home);
    EXPECT_TRUE(Item("BTN_V1").IsVisible());
    EXPECT_EQ(dna.GetHeldCard(), nullptr);
    // The mouse button was still down during the save. Letting it go now must not act as a drop,
    // since no slide is held any more.
    Release();
    EXPECT_TRUE(Item("SLIDE_B").IsVisible());
    CDNATest& loaded = dynamic_cast<CDNATest&>(LoadRoom(unit));
    EXPECT_EQ(loaded.GetItemOnCursor(), nullptr);
    EXPECT_TRUE(loaded.FindItem("SLIDE_B")->IsVisible());
}

} // namespace
