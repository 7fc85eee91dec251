// A line that tells of a state ends with that state: each case brings a room
// of the sample investigation to a line, changes the state the line tells of
// as a player does, and reads the message box half a second later.
#include "game/SpyGame/testing/RoomDriver.h"

#include <functional>
#include <string>

using namespace roomtest;

namespace {

// Plays a table of cases through the demo rooms: enter, bring up the line, check that it still
// stands after 230 frames, make the change, then check that the box no longer holds it 30 frames
// on. The steps are lambdas that capture the fixture, so they act on the room the loop entered
// last. Each case ends by rebuilding the fixture, because its change would otherwise carry over
// into later cases.
class StaleWordsEnd : public DemoRoomDriver {
protected:
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Step();
    }
    // The stick thrown to the sitting dog, which runs off.
    void SendTheDogAway()
    {
        // A failed ASSERT here returns from this helper alone; the calling case still goes on to
        // its message check.
        ASSERT_NE(Inventory().PutItem("STICK"), nullptr);
        Hold("STICK");
        At(300, 100);
        Step();
        ClickOn("#M_DOG_SIT");
    }
};

TEST_F(StaleWordsEnd, ALineEndsWhenItsStateEnds)
{
    const std::u16string dogFirst = u"A guard dog. It will not let me near the pliers.";
    const std::u16string dogAbout = u"The dog growls as soon as I come closer. It wants distracting.";
    const std::u16string tubes = u"Not every tube has its drop of coffee yet.";
    struct Case {
        const char* what;
        const char* room;
        // Does nothing where the line comes up on entry; the others close the entry's message
        // first, so that the line read is the one their click brings.
        std::function<void()> before; // after the entry
        std::u16string shownBefore;
        std::function<void()> change;
    };
    // Shared set-up for the tubes: the three items are shown directly instead of being earned in
    // play, then two frames pass before the click.
    const auto coffeeExam = [this] {
        CloseMessage();
        for (const char* flag : {"COFFEE_EXAM", "EXPLAINMSG_SHOWN", "ALARMMSG_SHOWN"})
            Item(flag).SetVisible(true);
        Frames(2);
        ClickOn("TUBE1");
    };
    const Case cases[] = {
        {"the guard dog's first line, the dog sent away", "MechanicsShop", [] {}, dogFirst,
         [this] { SendTheDogAway(); }},
        {"the dog's line, the dog sent away", "MechanicsShop",
         [this] {
             CloseMessage();
             ClickOn("DOG");
         },
         dogAbout, [this] { SendTheDogAway(); }},
        {"the empty tubes, the first tube filled", "ForensicLab", coffeeExam, tubes,
         [this] {
             ClickOn("PIPETKA_COFFEE_TABLE");
             ClickOn("TUBE2");
         }},
        {"the key and the pliers beside the chest, the key taken", "DonationBin", [] {},
         u"An old alms chest, locked. A key and pliers lie beside it.",
         [this] {
             ClickOn("ChestKey");
             // The pick takes several frames, so it is finished only once the room reports it as
             // picked, within the limit of 5.
             ASSERT_TRUE(RunUntil(CRoomBase::StatePicked, 5.f));
             room->FinishPickItem();
         }},
        {"the locked glove compartment, opened with her keys", "RestStopCarInteriorVelora",
         [this] {
             CloseMessage();
             ClickOn("GLOVE_COMPARTMENT");
         },
         u"The glove compartment is locked. Her car KEYS would open it.",
         [this] {
             ASSERT_NE(Inventory().PutItem("CAR_KEYS"), nullptr);
             Hold("CAR_KEYS");
             ClickOn("GLOVE_COMPARTMENT");
             // Proves the compartment really opened, so a changed message can't come from a failed
             // use of the keys.
             ASSERT_TRUE(FlagVisible("RestStopCarInteriorVelora:GLOVE_UNLOCKED"));
         }},
        {"the briefcase's papers, the glove compartment opened", "RestStopCarInteriorNoemie",
         [this] {
             CloseMessage();
             ClickOn("BRIEFCASE_OPEN");
         },
         u"Papers, nothing I can use.", [this] { ClickOn("GLOVE_COMPARTMENT"); }},
        {"the open bag's word, the bag put back", "TownSquare",
         [this] {
             CloseMessage();
             ClickOn("BLACK_BAG");
         },
         u"The bag is open. A click on each of the four bare spots under the wire strews a handful there.",
         [this] { ASSERT_TRUE(room->PutCarriedBack()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enter(c.room);
        Step();
        c.before();
        Frames(230); // the line read, and kept while its state lasts
        // Without this check the later one would pass even if the line had never appeared.
        EXPECT_EQ(Message(), c.shownBefore);
        c.change();
        Frames(30);
        // An empty box passes as well as a new line; only the old words fail.
        EXPECT_NE(Message(), c.shownBefore);
        // The test framework still tears down once after the loop, which the last SetUp pairs
        // with.
        TearDown();
        SetUp();
    }
}

} // namespace
