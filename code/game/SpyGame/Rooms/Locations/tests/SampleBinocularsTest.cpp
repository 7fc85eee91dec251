// The sample investigation's Binoculars: its two searches, the rock that
// scares the seagull in the second part, the solve request, and a save while
// the rock falls. Places are those documented in tools/rooms/locations/Binoculars.cpp.
#include "game/SpyGame/Rooms/MiniGames/CBinoculars.h"
#include "game/SpyGame/puzzles/CAnimPlayerFrwdBack.h"
#include "game/SpyGame/puzzles/CAnimPlayerMulti.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace roomtest;

namespace {

const std::u16string SecondListLine = u"Everything on the binoculars' second list is found. Still open here: the "
                                      u"seagull nesting on the cliff, under the loose rock.";
const std::u16string DoneLine = u"The binoculars are done: both lists are found and the seagull has left its nest. "
                                u"Nothing more to find through them.";

class SampleBinoculars : public DemoRoomDriver {
protected:
    CBinoculars& Visit()
    {
        mira->EnterToRoom("Binoculars");
        if (mira->GetRoomEnterCount("Binoculars") == 1)
            return dynamic_cast<CBinoculars&>(Enter("Binoculars"));
        // Later visits find the scene where it was left, as the investigation keeps it.
        if (room && room->IsActive())
            room->Leave();
        room = rooms->GetRoom("Binoculars");
        room->Entry(nullptr);
        return dynamic_cast<CBinoculars&>(*room);
    }
    std::set<std::string> Tasks()
    {
        std::set<std::string> names;
        for (const TaskInfo& task : mira->GetRoomInfo("Binoculars").roomTasks)
            if (task.IsActive())
                names.insert(task.GetDisplayName());
        return names;
    }
    void Find(std::initializer_list<const char*> things)
    {
        for (const char* thing : things) {
            ClickOn(thing);
            for (int i = 0; i < 100 && !Item(thing).IsPicked(); ++i)
                Step();
            EXPECT_TRUE(Item(thing).IsPicked()) << thing;
        }
    }
    // The second part started as the event starts it, then a visit.
    CBinoculars& SecondPart()
    {
        Visit();
        Find({"SHELL", "ANCHOR", "BUOY"});
        Enter("Hall");
        Flag("Binoculars:SECOND_PART_STARTED")->SetVisible(true);
        Flag("Binoculars:SHIPOVNIK")->SetVisible(true);
        return Visit();
    }
    // The briar clicked, its vanishing played, and the pick finished as the
    // investigation finishes it.
    void PickBriar()
    {
        ClickOn("SHIPOVNIK");
        for (int i = 0; i < 200 && room->GetState() != CRoomBase::StatePicked; ++i)
            Step();
        ASSERT_EQ(room->GetState(), CRoomBase::StatePicked);
        room->FinishPickItem();
    }
};

TEST_F(SampleBinoculars, TheHallsBinocularsOpenTheFirstSearch)
{
    Enter("Hall");
    EXPECT_EQ(ClickOn("Binoculars"), CRoomBase::StateZoomRoom);
    EXPECT_EQ(room->GetZoomRoomTarget(), "Binoculars");
    CBinoculars& scene = Visit();
    EXPECT_EQ(scene.GetPosition().x, -512.f);
    EXPECT_EQ(Tasks(), (std::set<std::string>{"SHELL", "ANCHOR", "BUOY"}));
    EXPECT_TRUE(scene.IsFinishWhenSearchDone());
    Find({"SHELL", "ANCHOR", "BUOY"});
    EXPECT_TRUE(RunUntil(CRoomBase::StateSearchDone, 3.f));
    // The list goes with its room at once, not sliding over the panel's buttons.
    EXPECT_NE(dialogs->panel.GetIspySlide().state, CDialogSpyGamePanel::Closed);
    scene.Leave();
    EXPECT_EQ(dialogs->panel.GetIspySlide().state, CDialogSpyGamePanel::Closed);
    Step();
    EXPECT_EQ(dialogs->panel.GetIspySlide().state, CDialogSpyGamePanel::Closed);
}

// A find the view has brought into the lens's edge band: resting on it
// leaves the view where it is and a press takes it; the bare edge beside it
// pans.
TEST_F(SampleBinoculars, AFindInTheLensEdgeIsTakenAndOnlyTheBareEdgePans)
{
    CBinoculars& scene = Visit();
    CloseMessage();
    const struct {
        const char* where;
        int x, y;
        bool pans;
    } cases[] = {{"the bare edge below the shell", 224, 340, true}, {"resting on the shell", 224, 276, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // The shell (scene 800, 500, 48 x 40) in the left edge band, its middle at (224, 276).
        scene.MoveScene(-600.f - scene.GetPosition().x, -240.f - scene.GetPosition().y);
        ASSERT_EQ(scene.GetPosition().x, -600.f);
        for (int i = 0; i < 5; ++i)
            At(c.x, c.y);
        EXPECT_EQ(scene.GetPosition().x != -600.f, c.pans);
    }
    ClickAt(224, 276);
    for (int i = 0; i < 100 && !Item("SHELL").IsPicked(); ++i)
        Step();
    EXPECT_TRUE(Item("SHELL").IsPicked());
}

// A press on a find while the view slides takes it where it is drawn, just
// inside the edge it moves away from: the view holds still in the press's frame.
TEST_F(SampleBinoculars, APressOnAFindWhileTheViewSlidesTakesIt)
{
    CBinoculars& scene = Visit();
    CloseMessage();
    const struct {
        const char* what;
        const char* find;
        std::function<void()> slide;
    } cases[] = {
        {"the pointer resting on the lens's right edge", "ANCHOR",
         [&] {
             for (int i = 0; i < 5; ++i)
                 At(800, 280);
         }},
        {"a glide centring the buoy", "BUOY",
         [&] {
             scene.CentreOn(&Item("BUOY"), 1.5f);
             Step();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSpyItem& find = Item(c.find);
        const aVec2 before = find.GetPosition();
        c.slide();
        const aVec2 at = find.GetPosition();
        ASSERT_NE(at.x, before.x) << "the view slides";
        // Two pixels inside the side of the find's oval (2..46 across its
        // middle row, 16) that it moves away from.
        const int x = int(at.x) + (at.x < before.x ? 44 : 4);
        ClickAt(x, int(at.y) + 16);
        for (int i = 0; i < 100 && !find.IsPicked(); ++i)
            Step();
        EXPECT_TRUE(find.IsPicked());
    }
}

TEST_F(SampleBinoculars, TheRockScaresTheSeagullAndOnlyThenTheSearchEnds)
{
    CBinoculars& scene = SecondPart();
    EXPECT_EQ(Message(), u"A seagull nests on the cliff, under a loose rock. Something must make it leave.");
    EXPECT_TRUE(FlagVisible("Binoculars:SEAGULLMSGSHOWN"));
    EXPECT_TRUE(FlagVisible("Binoculars:SECONDISPY"));
    EXPECT_TRUE(scene.GetNestPlayer()->IsActive());
    EXPECT_FALSE(scene.IsFinishWhenSearchDone());
    EXPECT_EQ(Tasks(), (std::set<std::string>{"KITE", "BOTTLE", "CRAB", "OAR"}));
    CloseMessage();
    // The rock itself names what brings it down.
    ClickOn("STONE2");
    EXPECT_EQ(Message(), u"A loose rock on the ledge right above the nest. The briar on the left has its roots under "
                         u"that ledge: pull the briar and the rock comes down.");
    EXPECT_TRUE(Item("STONE2").IsVisible());
    // Drawn as the line says: the rock over the nest's middle and above it,
    // the briar left of the nest.
    CSpyItem& rock = Item("STONE2");
    CSpyItem& nest = Item("SEAGULL_INNEST");
    const float nestMiddle = nest.GetPosition().x + float(nest.GetWidth()) / 2.f;
    EXPECT_LE(rock.GetPosition().x, nestMiddle);
    EXPECT_GE(rock.GetPosition().x + float(rock.GetWidth()), nestMiddle);
    EXPECT_LT(rock.GetPosition().y + float(rock.GetHeight()), nest.GetPosition().y);
    EXPECT_LT(Item("SHIPOVNIK").GetPosition().x + float(Item("SHIPOVNIK").GetWidth()), nest.GetPosition().x);
    CloseMessage();

    // The second task done: the search waits for the seagull.
    scene.MoveScene(5000.f, 5000.f); // the scene's corner on the lens's: every find in view
    Find({"KITE", "BOTTLE", "CRAB", "OAR"});
    EXPECT_TRUE(Tasks().empty());
    EXPECT_FALSE(RunUntil(CRoomBase::StateSearchDone, 0.5f));
    EXPECT_EQ(Message(), SecondListLine);
    CloseMessage();
    // Both lists found: no struck name is left standing, the list says so.
    for (int i = 0; i < 30; ++i)
        Step();
    std::vector<std::u16string> lines;
    for (const auto& slot : dialogs->panel.GetIspySlots())
        if (slot.text)
            lines.push_back(slot.text->GetText());
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"All found", u"", u"", u""}));

    PickBriar();
    EXPECT_TRUE(Item("ROCKANIM").IsVisible());
    EXPECT_TRUE(Item("ROCKANIM").IsPlaying());
    EXPECT_FALSE(Item("STONE2").IsVisible());
    EXPECT_TRUE(scene.IsGliding());
    for (int i = 0; i < 100 && Item("SEAGULL_INNEST").IsVisible(); ++i)
        Step();
    // The frame after the one that passed 70 % (eight frames: 6 of 8).
    EXPECT_EQ(scene.RockProgress(), 0.75f);
    EXPECT_FALSE(Item("SEAGULL_INNEST").IsVisible());
    EXPECT_TRUE(scene.GetFlightPlayer()->IsPlaying());
    // While the seagull is drawn flying off, nothing says it is gone.
    const std::u16string flown = u"The rock fell: the seagull in the nest flew off over the sea. The cliff top's own "
                                 u"seagull is another bird.";
    EXPECT_NE(Message(), flown);
    for (int i = 0; i < 400 && scene.GetFlightPlayer()->IsPlaying(); ++i) {
        EXPECT_NE(Message(), flown);
        Step();
    }
    EXPECT_FALSE(scene.GetFlightPlayer()->IsPlaying());
    EXPECT_EQ(Message(), flown);
    EXPECT_FALSE(FlagVisible("Binoculars:ROCK_SCEARED_SEAGULL"));
    CloseMessage();
    // The last of the work closes the room, not as the first list's search
    // ended (whose line it would say): the investigation's line says it is done.
    EXPECT_TRUE(RunUntil(CRoomBase::StateBack, 1.f));
    EXPECT_TRUE(FlagVisible("Binoculars:ROCK_SCEARED_SEAGULL"));
    EXPECT_TRUE(scene.IsWorkDone());

    // Entered again, it says it is done and stays open.
    Enter("Hall");
    Visit();
    EXPECT_EQ(Message(), DoneLine);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(Step(), CRoomBase::StateRunning);
    CloseMessage();
    // The fallen rock on the nest (its last frame's rock, 30, 270 into the
    // animation) says what it did.
    const aVec2 fallen = Item("ROCKANIM").GetPosition();
    ClickAt(int(fallen.x) + 30, int(fallen.y) + 270);
    EXPECT_EQ(Message(), flown);
}

// Back at the binoculars, the entry line says what is still open: with both
// lists found, the seagull in the nest, not the cliff top's; once it is gone
// that the binoculars are done. HINT answers in both.
TEST_F(SampleBinoculars, AVisitBackNamesTheNestsSeagullWhileItStays)
{
    const std::u16string stays =
        u"Still open here: the seagull nesting on the cliff, under the loose rock. Pull the briar on the left and the "
        u"rock comes down. The binoculars are done once both lists are found and this seagull is gone; the cliff "
        u"top's seagull with the key is another bird.";
    CBinoculars& scene = SecondPart();
    CloseMessage();
    scene.MoveScene(5000.f, 5000.f);
    Find({"KITE", "BOTTLE", "CRAB", "OAR"});
    CloseMessage();
    const struct {
        const char* what;
        std::function<void()> play;
        std::u16string line;
    } steps[] = {
        {"both lists found, the seagull in its nest", [] {}, stays},
        {"the briar pulled and the seagull flown",
         [&] {
             PickBriar();
             for (int i = 0; i < 600 && !FlagVisible("Binoculars:ROCK_SCEARED_SEAGULL"); ++i) {
                 CloseMessage();
                 Step();
             }
             ASSERT_TRUE(FlagVisible("Binoculars:ROCK_SCEARED_SEAGULL"));
         },
         DoneLine},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.play();
        Enter("Hall");
        Visit();
        EXPECT_EQ(Message(), step.line);
        CloseMessage();
        // With the lists found HINT still answers: it shows the briar while
        // the seagull stays, then says the binoculars are done.
        EXPECT_TRUE(scene.CanUseHint());
        scene.ShowHint();
        if (step.line == DoneLine)
            EXPECT_EQ(Message(), DoneLine);
        else
            EXPECT_EQ(scene.GetHintTimers().count(&Item("SHIPOVNIK")), 1u);
        CloseMessage();
        for (int i = 0; i < 200 && !scene.GetHintTimers().empty(); ++i)
            Step();
    }
}

// Left while the seagull flies off, its word not yet read: it counts as gone,
// and with both lists found the binoculars are done.
TEST_F(SampleBinoculars, LeftWhileTheSeagullFliesOffItIsGone)
{
    CBinoculars& scene = SecondPart();
    CloseMessage();
    scene.MoveScene(5000.f, 5000.f);
    Find({"KITE", "BOTTLE", "CRAB", "OAR"});
    CloseMessage();
    PickBriar();
    for (int i = 0; i < 100 && Item("SEAGULL_INNEST").IsVisible(); ++i)
        Step();
    ASSERT_TRUE(scene.GetFlightPlayer()->IsPlaying());
    Enter("Hall");
    EXPECT_TRUE(FlagVisible("Binoculars:ROCK_SCEARED_SEAGULL"));
    EXPECT_TRUE(scene.IsWorkDone());
}

TEST_F(SampleBinoculars, TheSolveRequestSkipsTheRock)
{
    CBinoculars& scene = SecondPart();
    CloseMessage();
    scene.Cheat();
    EXPECT_FALSE(Item("ROCKANIM").IsVisible()); // the briar picked on its behalf drops nothing
    EXPECT_FALSE(Item("SEAGULL_INNEST").IsVisible());
    EXPECT_TRUE(FlagVisible("Binoculars:ROCK_SCEARED_SEAGULL"));
    EXPECT_TRUE(scene.IsFinishWhenSearchDone());
}

TEST_F(SampleBinoculars, ALoadWhileTheRockFallsPansTheShareLeft)
{
    CBinoculars& scene = SecondPart();
    CloseMessage();
    scene.MoveScene(-200.f, -200.f);
    PickBriar();
    for (int i = 0; i < 15; ++i)
        Step();
    ASSERT_TRUE(Item("ROCKANIM").IsPlaying());
    const float left = 1.f - scene.RockProgress();
    const aVec2 origin = scene.GetPosition();
    const aVec2 stone = Item("STONE2").GetPosition();
    const auto saved = SaveRooms();
    ResetGame();
    LoadRooms(*saved);
    auto& loaded = dynamic_cast<CBinoculars&>(*rooms->GetRoom("Binoculars"));
    room = &loaded;
    EXPECT_TRUE(Item("ROCKANIM").IsPlaying());
    // The scene moves on by the share left of the offset that centres the
    // stone; upwards it is already held by the lens's top edge.
    EXPECT_NEAR(loaded.GetPosition().x, origin.x + left * (512.f - 30.f - stone.x), 0.01f);
    EXPECT_EQ(loaded.GetPosition().y, 60.f);
    EXPECT_EQ(origin.y, 60.f);
    EXPECT_TRUE(loaded.GetNestPlayer()->IsActive());
    // The nest lies right under the stone, the view held at the lens's top:
    // no glide is left to the nest.
    EXPECT_FALSE(loaded.IsGliding());
}

} // namespace
