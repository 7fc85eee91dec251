// The play loop: entering, pause and resume, the find-all music, drawing by
// state, whether the menu may open, the personage shown, and the state a game
// saved over a waiting dialog continues in.
#include "InvestigationTestSupport.h"

#include "SoundGen.h"

#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/gui/Server.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/sound/aMusicManager.h"

using namespace investtest;

namespace {

// Tests choose the [Main] lines of the case through Start, which takes the investigation as far as
// StateReady or, by default, into its start room. inv, rooms and dialogs may be used only after
// that call.
class Play : public InvestigationTest {
protected:
    void SetUp() override
    {
        InvestigationTest::SetUp();
        // Class = TraceRoom is what Room() and the casts in the tests rely on: they static_cast to
        // TraceRoom without checking the type.
        for (const char* name : {"Hall", "Intro"})
            WriteData(std::string("GameData/_Locations/Rooms/") + name + "/room.ini",
                      "[Room]\nClass = TraceRoom\nRoomSize = 1024 630\n");
    }
    void Write(const std::string& main)
    {
        // main is pasted in front of the next section header, so it must be empty or end with a
        // newline. "StartRoom = Hall" without one would run on as "StartRoom = Hall[Personages]".
        WriteCase("[Main]\n" + main + "[Personages]\nPersonagesList = Mira\nStartPersonages = Mira\n",
                  "Hall\nIntro\n");
    }
    // Loaded, created and reset; entered unless told.
    void Start(const std::string& main, bool enter = true, bool withDialogs = false)
    {
        // The case has to be on disk before Load asks for it, and Entry comes last because it acts
        // only in StateReady, which the reset leaves behind.
        Write(main);
        Make(withDialogs);
        inv->Load(Base, "Case");
        LoadQueued();
        inv->Create();
        inv->Reset(false);
        if (enter)
            inv->Entry();
    }
    // The room is dereferenced without a null check, so the name must be one written in SetUp.
    TraceRoom& Room(const std::string& name) { return static_cast<TraceRoom&>(*rooms->GetRoom(name)); }
    std::string Track()
    {
        std::string group;
        return hub->GetMusicManager()->GetCurrentTrack(group);
    }
};

} // namespace

TEST_F(Play, EntryWithoutAStartRoomStaysReady)
{
    // GlobalMap asks for the map instead of a room, so without a map it ends in the same line as
    // no StartRoom at all. Cellar is taken as a room name and is reported by that name.
    const struct {
        const char* main;
        const char* line;
    } cases[] = {
        {"", "CInvestigation::Entry(). Not exist map and not define start room!"},
        {"StartRoom = GlobalMap\n", "CInvestigation::Entry(). Not exist map and not define start room!"},
        {"StartRoom = Cellar\n", "CInvestigation::Entry(). Not find start room 'Cellar'."},
    };
    for (const auto& c : cases) {
        Start(c.main, false);
        // Drops what loading logged, so that the expected line can come only from Entry.
        log.Clear();
        inv->Entry();
        EXPECT_TRUE(log.HasLine(c.line)) << c.main;
        EXPECT_EQ(inv->GetState(), CInvestigation::StateReady) << c.main;
        EXPECT_EQ(inv->GetCurrentRoom(), nullptr);
        // FrameMove does nothing while ready.
        EXPECT_EQ(inv->FrameMove(0.05f), CInvestigation::StateReady);
        // The next pass runs Start again, so this pass's servers go first.
        DropServers();
    }
}

TEST_F(Play, EntryStartsInTheStartRoomOnlyWhenReady)
{
    Start("StartRoom = Hall\n", false);
    roomTrace.clear();
    inv->Entry();
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    EXPECT_EQ(inv->GetCurrentRoom(), rooms->GetRoom("Hall"));
    EXPECT_EQ(inv->roomChanges, 1);
    // The state is StatePlaying by now, so this call must do nothing: a second "enter:Hall" in the
    // trace would show that it entered again.
    inv->Entry();
    EXPECT_EQ(roomTrace, (std::vector<std::string>{"enter:Hall"}));
    // Leaving ends in StateCreated, not in StateReady, and the room gets its own leave call.
    inv->Leave();
    EXPECT_EQ(inv->GetState(), CInvestigation::StateCreated);
    EXPECT_EQ(inv->GetCurrentRoom(), nullptr);
    EXPECT_EQ(roomTrace.back(), "leave:Hall");
}

TEST_F(Play, FindAllTracksChangeEveryTwentyFirstItemInTurn)
{
    const char* tracks[] = {"vorn_tide", "vorn_thoughts_about_the_past", "vorn_inkling_of_truth",
                            "vorn_alone_in_the_woods"};
    // One short generated tone serves all four files, since the tracks are told apart by name
    // alone.
    const auto ogg = soundgen::EncodeOgg(soundgen::Tone(440.0, 0.2));
    for (const char* track : tracks)
        WriteData(std::string("GameData/Music/") + track + ".ogg", ogg);
    Start("StartRoom = Hall\n");
    for (const char* track : tracks)
        ASSERT_TRUE(hub->GetMusicManager()->LoadTrack(std::string("music:") + track + ".ogg", ""));
    TraceRoom& hall = Room("Hall");
    // The fifth entry checks the wrap: four changes use up 4 * 21 = 84 finds, and find 105 brings
    // the first track back.
    const std::string expected[] = {"vorn_tide", "vorn_thoughts_about_the_past", "vorn_inkling_of_truth",
                                    "vorn_alone_in_the_woods", "vorn_tide"};
    for (const std::string& track : expected) {
        const std::string before = Track();
        // The update takes back the flag that MarkFound raises, so it is raised anew for every
        // count. Twenty finds leave the track alone; the next one changes it and sets the count to
        // 0.
        for (int i = 0; i < 20; ++i) {
            hall.MarkFound();
            inv->UpdateFindAllMusic();
        }
        EXPECT_EQ(Track(), before) << "after 20 items, waiting for " << track;
        hall.MarkFound();
        inv->UpdateFindAllMusic();
        EXPECT_EQ(Track(), track);
        EXPECT_EQ(inv->GetFindCount(), 0);
        EXPECT_FALSE(hall.IsPickedInFindAll());
    }
    // Without a new find nothing counts.
    inv->UpdateFindAllMusic();
    EXPECT_EQ(inv->GetFindCount(), 0);
}

TEST_F(Play, PauseAndResume)
{
    Start("StartRoom = Hall\n", true, true);
    dialogs->panel.Show();
    graph->showCursor(false);
    dialogs->panel.interactive = true;

    // Outside the pause only the cursor comes back (shown since the reset).
    inv->Resume(false);
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    EXPECT_TRUE(graph->IsCursorShown());

    // Hidden before the pause so that there is something to remember: Pause shows the cursor, and
    // Resume must hide it again.
    graph->showCursor(false);
    inv->Pause();
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePaused);
    EXPECT_EQ(inv->GetSavedState(), CInvestigation::StatePlaying);
    EXPECT_TRUE(graph->IsCursorShown());
    EXPECT_FALSE(dialogs->panel.interactive);
    // Paused frames step only the room.
    EXPECT_EQ(inv->FrameMove(0.05f), CInvestigation::StatePaused);

    inv->Resume(false);
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    EXPECT_FALSE(graph->IsCursorShown());
    EXPECT_TRUE(dialogs->panel.interactive);

    // Both values are set against what the last resume left. The remembered cursor, still hidden,
    // is applied even outside a pause, while the panel and the state are restored only from
    // StatePaused.
    graph->showCursor(true);
    dialogs->panel.interactive = false;
    inv->Resume(false);
    EXPECT_FALSE(graph->IsCursorShown());
    EXPECT_FALSE(dialogs->panel.interactive);
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
}

TEST_F(Play, CanPauseOnlyInAPlayableRoomWithNothingOnTheCursor)
{
    Start("StartRoom = Hall\n");
    CSpyItem held;
    // Intro fails with an empty cursor, so there it is the room that forbids the pause. The
    // nullptr row stands for having no current room.
    const struct {
        const char* room;
        bool holding;
        bool can;
    } cases[] = {{"Hall", false, true}, {"Hall", true, false}, {"Intro", false, false}, {nullptr, false, false}};
    for (const auto& c : cases) {
        CRoomBase* room = c.room ? rooms->GetRoom(c.room) : nullptr;
        inv->SetCurrentRoom(room);
        if (room)
            static_cast<TraceRoom*>(room)->HoldOnCursor(c.holding ? &held : nullptr);
        EXPECT_EQ(inv->CanPause(), c.can) << (c.room ? c.room : "none") << c.holding;
        if (room)
            static_cast<TraceRoom*>(room)->HoldOnCursor(nullptr);
    }
    // The last row leaves no current room, so Hall is put back before the fixture is torn down.
    inv->SetCurrentRoom(rooms->GetRoom("Hall"));
}

TEST_F(Play, UnknownStatesDrawOnlyTheRedErrorText)
{
    Start("StartRoom = Hall\n");
    WriteData("GameData/Language/English/GUI/fonts.agui", "fontlist\n{\n    sys_s fonts:Small.ini\n}\n");
    ASSERT_TRUE(gui->Load("gui:fonts.agui"));
    aFont* small = gui->GetFont("sys_s");
    ASSERT_NE(small, nullptr);
    // With the test's own loader in place the first glyph is known to cover pixel 2, 2, which is
    // read below.
    small->loader = std::make_shared<testkit::widgets::FixedLoader>(8, 12);
    small->reset();
    for (int32_t state : {int32_t(CInvestigation::StateLoadLocation), int32_t(CInvestigation::StateFinished)}) {
        inv->SetState(state);
        Render([this] { inv->Render(); });
        EXPECT_EQ(Pixel(2, 2), 0xFF0000u) << state;        // inside the first glyph
        EXPECT_EQ(Pixel(500, 300), 0x000000u) << state;   // no room drawn
    }
    // The counter-check: the room paints this pixel white when it is drawn, so the black above
    // does mean that it was left out.
    inv->SetState(CInvestigation::StatePlaying);
    Render([this] { inv->Render(); });
    EXPECT_EQ(Pixel(500, 300), 0xFFFFFFu);
}

TEST_F(Play, SelectPersonageLogsAnUnknownName)
{
    Start("StartRoom = Hall\n", true, true);
    CPersonage* mira = personages->GetCurrentPersonage();
    ASSERT_NE(mira, nullptr);
    EXPECT_EQ(dialogs->panel.personage, mira);
    EXPECT_EQ(dialogs->panel.inventory, &mira->GetInventory());
    log.Clear();
    // Kos is not in the case's PersonagesList, so the selection and the panel must both stay with
    // Mira.
    inv->SelectPersonage("Kos");
    EXPECT_TRUE(log.HasLine("CInvestigation:SelectPersonage: not find 'Kos' in active personages list!"));
    EXPECT_EQ(personages->GetCurrentPersonage(), mira);
    EXPECT_EQ(dialogs->panel.personage, mira);
}

TEST_F(Play, StatesWhoseOverlayIsGoneReturnToTheSavedState)
{
    // A true row expects the room to be entered again on the way back, a false row expects the
    // state to return without that.
    const struct {
        int32_t state;
        bool reentersRoom;
    } cases[] = {
        {CInvestigation::StateComics, true},    {CInvestigation::StateFlash, true},
        {CInvestigation::StateTip, false},      {CInvestigation::StateEndNotice, true},
        {CInvestigation::StateFrozen, false},
    };
    Start("StartRoom = Hall\n", true, true);
    for (const auto& c : cases) {
        roomTrace.clear();
        dialogs->panel.interactive = false;
        inv->SetSavedState(CInvestigation::StatePlaying);
        // The state is set by hand with no overlay behind it, so the first frame finds nothing to
        // wait for and falls back to the saved state.
        inv->SetState(c.state);
        EXPECT_EQ(inv->FrameMove(0.05f), CInvestigation::StatePlaying) << c.state;
        EXPECT_EQ(roomTrace == std::vector<std::string>{"enter:Hall"}, c.reentersRoom) << c.state;
    }
}

TEST_F(Play, AGameSavedWhileADialogWaitsContinuesInTheStateItWasOpenedFrom)
{
    // Continuing shows no dialog, so a state that waits for one is not saved.
    Start("StartRoom = Hall\n", true, true);
    for (int32_t state : {CInvestigation::StateHelpPers, CInvestigation::StatePickItem,
                          CInvestigation::StatePickEvidence, CInvestigation::StateItemIdent,
                          CInvestigation::StateEventForItem, CInvestigation::StateConversation,
                          CInvestigation::StateSolveConfirm, CInvestigation::StateSearchFinish}) {
        // This is the state the archive should carry in place of the waiting one.
        inv->SetSavedState(CInvestigation::StatePlaying);
        inv->SetState(state);
        aSerialize::aSerializeUnit root;
        root.BeginSave(true);
        aSerialize::SerializeEntity(root, *inv);
        root.End();
        EXPECT_EQ(inv->GetState(), state) << "the game saved waits on";
        // Wipes the running values, so that what is checked after the load comes from the archive.
        inv->Reset(false);
        root.BeginLoad();
        aSerialize::SerializeEntity(root, *inv);
        root.End();
        EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying) << state;
        EXPECT_EQ(inv->GetCurrentRoom(), &Room("Hall")) << state;
        EXPECT_EQ(inv->FrameMove(0.05f), CInvestigation::StatePlaying) << state;
    }
}
