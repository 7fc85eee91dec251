// The cassette player in a written room with the sample's tape (twelve
// seconds) and three subtitles: 0.1 - 0.9 s of two lines, 1.1 - 1.8 s and
// 11.0 - 11.8 s of one. The subtitle line sits at (20, 300), 500 x 40.
// The mixer is on manual output, so the tape moves only as the test mixes.
#include "game/SpyGame/Rooms/MiniGames/CPlayer.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "CloseUpLayout.h"

#include "platform/core/Clock.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/sound/aFModEngine.h"
#include "umbr/sound/aSound.h"

using namespace roomtest;

namespace {

// The lights and ALL_DONE start hidden, so a test that sees one knows the player showed it.
// KASETA_IN starts hidden too, and showing it is what sets the tape going.
WrittenRoom DeckRoom()
{
    WrittenRoom layout = CloseUpLayout("Deck", "Player",
                                       {{"BACKGROUND", 0, 0, 600, 400},
                                        {"KASETA_IN", 20, 20, 60, 40, false},
                                        {"#M_PLAY", 100, 100, 60, 40},
                                        {"PLAY_ON", 100, 150, 60, 10, false},
                                        {"#M_PAUSE", 200, 100, 60, 40},
                                        {"PAUSE_ON", 200, 150, 60, 10, false},
                                        {"#M_STOP", 300, 100, 60, 40},
                                        {"STOP_ON", 300, 150, 60, 10, false},
                                        {"ALL_DONE", 400, 20, 60, 40, false}});
    // Appended with +=, since CloseUpLayout has already written the other items into this file.
    // The section name TEXT is the item name that Text() looks up.
    layout.investigation["items_ext.ini"] += "[TEXT]\nObject = text\n";
    layout.text["objects.ini"] =
        "[text]\nClass = text\nX = 20\nY = 300\nWidth = 500\nHeight = 40\nFont = Main\nTextColor = FFFFFFFF\n";
    // Each subtitle is on for less than a second, well under the three seconds of reading time, so
    // the shown text follows the read times and not the file's end times.
    layout.text["subtitles.srt"] = "$\n00:00:00,100 --> 00:00:00,900\nMira, it's me.\nListen carefully.\n\n"
                                   "$\n00:00:01,100 --> 00:00:01,800\nThe mill, tonight.\n\n"
                                   "$\n00:00:11,000 --> 00:00:11,800\nFind the blood.\n";
    return layout;
}

class PlayerTest : public WrittenRoomDriver {
protected:
    // A skip raised in SetUp keeps the test body from running, so no test touches a room that
    // could not be opened.
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    // The assign has to be set before the room opens, because the player loads its tape from
    // "voices:" during the room's load. Another folder passed here gives a deck whose tape cannot
    // be found.
    CPlayer& Open(const std::string& voices = "language:Sounds/DialogVoices/")
    {
        app->GetFileServer()->setAssign("voices", voices);
        return PlayWritten<CPlayer>(DeckRoom());
    }
    // Looks the room up anew at each call, so it still gives the right deck after LoadRoom. The
    // cast to a reference throws if the current room is of another class.
    CPlayer& Deck() { return dynamic_cast<CPlayer&>(*room); }
    aSound& Tape() { return *Deck().GetTape(); }
    // One frame with its sound mixed.
    uint32_t Frame(bool paused = false)
    {
        // The room is updated before the sound is mixed, so within one frame the player sees the
        // tape where the previous frame's mix left it. A paused frame goes to the room directly,
        // as Step() passes no pause.
        const uint32_t state = paused ? room->Update(FrameTime, true) : Step();
        plat::snd::System* system = aSound::GetEngine().GetSystem();
        int rate = 0;
        EXPECT_EQ(system->getOutputRate(rate), plat::snd::Result::Ok);
        // Two floats for each sample frame: at 48000 a second and 0.02 s a frame that is 960
        // sample frames and 1920 floats. Mix() takes the count of sample frames, hence the half
        // below.
        std::vector<float> out(size_t(float(rate) * FrameTime) * 2);
        EXPECT_EQ(system->Mix(out.data(), int(out.size() / 2)), plat::snd::Result::Ok);
        return state;
    }
    void PlayFor(float seconds)
    {
        // The half frame taken off absorbs the rounding that adds up in t. For 0.5 s the loop runs
        // 25 times; a plain t < seconds could run a 26th time.
        for (float t = 0.f; t < seconds - FrameTime / 2; t += FrameTime)
            Frame();
    }
    // Uses up one frame, which tests that count time from the start must include. The ASSERT
    // leaves only this helper, so a test goes on after a failure here.
    void Start()
    {
        Item("KASETA_IN").SetVisible(true);
        Frame();
        ASSERT_TRUE(Deck().IsStarted());
    }
    std::u16string Text() { return Item("TEXT").GetText(); }
    // The lit buttons, "play pause stop".
    std::string Lights()
    {
        std::string lit;
        // The order of this list is the order in the result, so a test compares against one exact
        // string, and a second light left on by mistake shows up in it.
        for (const char* light : {"PLAY_ON", "PAUSE_ON", "STOP_ON"})
            if (Item(light).IsVisible())
                lit += std::string(lit.empty() ? "" : " ") + light;
        return lit;
    }
};

TEST_F(PlayerTest, TheTapeStartsInTheFirstFrameTheCassetteShows)
{
    Open();
    ASSERT_TRUE(Tape().IsLoaded());
    // Frames pass without a cassette to show that time alone does not start the tape, and the
    // click after them that PLAY does not either.
    for (int i = 0; i < 5; ++i)
        Frame();
    ClickOn("#M_PLAY");
    EXPECT_FALSE(Deck().IsStarted());
    EXPECT_FALSE(Tape().IsPlaying());
    Item("KASETA_IN").SetVisible(true);
    Frame();
    EXPECT_TRUE(Deck().IsStarted());
    EXPECT_TRUE(Tape().IsPlaying());
    EXPECT_EQ(Lights(), "PLAY_ON");
}

// Each line stays its read time (three seconds here), however short its
// own: the next one follows it, and the last is read past the tape's end.
TEST_F(PlayerTest, SubtitlesStayLongEnoughToReadToTheTapesEnd)
{
    Open();
    Start();
    // One row is the time since the cassette showed, the text expected then and whether the deck
    // is finished.
    struct Moment {
        float at;
        const char16_t* text;
        bool finished;
    };
    // Only the first line of a subtitle shows; between subtitles none.
    const Moment moments[] = {{0.5f, u"Mira, it's me.", false},     {2.9f, u"Mira, it's me.", false},
                              {3.3f, u"The mill, tonight.", false}, {6.0f, u"The mill, tonight.", false},
                              {6.3f, u"", false},                   {11.5f, u"Find the blood.", false},
                              {13.5f, u"Find the blood.", true},    {14.2f, u"", true}};
    // Start() has already run one frame, so the first stretch is that much shorter.
    float now = FrameTime;
    for (const Moment& moment : moments) {
        PlayFor(moment.at - now);
        now = moment.at;
        EXPECT_EQ(Text(), moment.text) << moment.at;
        EXPECT_EQ(Deck().IsFinished(), moment.finished) << moment.at;
    }
    EXPECT_TRUE(Item("ALL_DONE").IsVisible());
    // The elapsed time stops with the tape, although the frames have gone on to 14.2 s for the
    // last subtitle.
    EXPECT_NEAR(Deck().GetElapsed(), 12.f, 0.1f); // the sample tape's twelve seconds
}

TEST_F(PlayerTest, AReadTimeIsAQuarterSecondAWordAndAtLeastThree)
{
    // Twelve words give 12 x 0.25 = 3 s, just the minimum; fourteen give 3.5 s. The double space
    // before the last word must not count as a word, or the result would be 3.75 s.
    const std::pair<const char16_t*, float> rows[] = {
        {u"", 3.f},
        {u"Mira, it's me.", 3.f},
        {u"one two three four five six seven eight nine ten eleven twelve", 3.f},
        {u"one two three four five six seven eight nine ten eleven twelve thirteen  fourteen", 3.5f}};
    for (const auto& [line, seconds] : rows)
        EXPECT_FLOAT_EQ(CPlayer::ReadTime(line), seconds);
}

TEST_F(PlayerTest, APauseByThePlayerSurvivesLeavingAndAGamePause)
{
    Open();
    Start();
    PlayFor(0.5f);
    ClickOn("#M_PAUSE");
    EXPECT_TRUE(Deck().IsPaused() && Tape().GetPause());
    EXPECT_EQ(Lights(), "PAUSE_ON");
    const float elapsed = Deck().GetElapsed();
    // Leaving, entering and the end of a game pause each let a held tape run again. None of them
    // may do so here, because the player's own pause outranks them.
    room->Leave();
    Enter("Deck");
    for (int i = 0; i < 5; ++i)
        Frame(true);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(Tape().GetPause());
    EXPECT_FALSE(Deck().IsHeldByGamePause());
    EXPECT_FLOAT_EQ(Deck().GetElapsed(), elapsed);
    // The button is no toggle: only PLAY lets the tape go on.
    ClickOn("#M_PAUSE"); // pressed again: nothing
    EXPECT_TRUE(Deck().IsPaused());
    ClickOn("#M_PLAY");
    EXPECT_FALSE(Deck().IsPaused() || Tape().GetPause());
    EXPECT_EQ(Lights(), "PLAY_ON");
}

TEST_F(PlayerTest, LeavingAndAGamePauseHoldThePlayingTape)
{
    Open();
    Start();
    PlayFor(0.5f);
    // Leaving holds the tape at once and entering frees it at once, with no frame run in between.
    room->Leave();
    EXPECT_TRUE(Tape().GetPause());
    Enter("Deck");
    EXPECT_FALSE(Tape().GetPause());

    // Both times are kept because the subtitles have a clock of their own, which has to stand
    // still together with the tape.
    const float elapsed = Deck().GetElapsed(), clock = Deck().GetSubtitles().GetClock();
    // Frame(true) still mixes sound, so a tape that was not really paused would move on during
    // these ten frames.
    for (int i = 0; i < 10; ++i)
        Frame(true);
    EXPECT_TRUE(Tape().GetPause() && Deck().IsHeldByGamePause());
    EXPECT_FLOAT_EQ(Deck().GetElapsed(), elapsed);
    EXPECT_FLOAT_EQ(Deck().GetSubtitles().GetClock(), clock);
    // A single frame without the pause is enough to lift the hold.
    Frame();
    EXPECT_FALSE(Tape().GetPause() || Deck().IsHeldByGamePause());
    EXPECT_GT(Deck().GetSubtitles().GetClock(), clock);
    // The hold is kept apart from the player's pause, so it leaves no trace in IsPaused().
    EXPECT_FALSE(Deck().IsPaused());
}

TEST_F(PlayerTest, StopFinishesAtOnce)
{
    Open();
    Start();
    // Far from the tape's end, so only the button can have finished the deck.
    PlayFor(0.3f);
    ClickOn("#M_STOP");
    EXPECT_TRUE(Deck().IsFinished());
    EXPECT_FALSE(Tape().IsPlaying());
    EXPECT_TRUE(Item("ALL_DONE").IsVisible());
    EXPECT_EQ(Lights(), "STOP_ON");
    ClickOn("#M_PLAY"); // nothing reacts any more
    EXPECT_FALSE(Tape().IsPlaying());
    EXPECT_EQ(Lights(), "STOP_ON");
}

TEST_F(PlayerTest, ASaveRestoresThePositionAndTheSubtitle)
{
    Open();
    Start();
    PlayFor(3.5f);
    // By the file's times no subtitle is on at 3.5 s; this one shows only because the first pushed
    // it back. A load that went by those times alone would lose it.
    ASSERT_EQ(Text(), u"The mill, tonight.");
    const uint32_t position = Tape().GetPosition();
    auto saved = SaveRoom();
    LoadRoom(*saved);
    EXPECT_TRUE(Deck().IsStarted());
    // The tape has in fact run 3.52 s, with the frame spent in Start(); the tolerance leaves room
    // for it.
    EXPECT_NEAR(Deck().GetElapsed(), 3.5f, 0.05f);
    EXPECT_NEAR(double(Tape().GetPosition()), double(position), 60.0);
    // The subtitle clock has to come back in step with the tape, or later lines would show at the
    // wrong moment.
    EXPECT_NEAR(Deck().GetSubtitles().GetClock(), Deck().GetElapsed(), 0.001f);
    EXPECT_EQ(Text(), u"The mill, tonight.");
}

// No device plays the tape: the silent mixer, whose time runs on the
// machine's clock (here four times the game's, as on a machine that draws
// slowly), or no mixer at all (the tape is then not loaded, its length read
// from the file). The game's clock runs the tape: its words show in their
// time and it ends after its two seconds, neither early nor never.
enum class Device { SilentMixer, NoMixer };

// Takes the parameter through WithParamInterface because PlayerTest already derives from the test
// base class; TestWithParam would bring that base in a second time.
class SilentPlayerTest : public PlayerTest, public ::testing::WithParamInterface<Device> {
protected:
    // Used in place of Frame(), which mixes by hand; with these devices the test mixes nothing
    // itself.
    void SilentFrame()
    {
        Step();
        if (GetParam() == Device::SilentMixer) {
            // Three more frames of machine time, 60 million nanoseconds, on top of the one that
            // goes with the step.
            plat::clock::Advance(int64_t(3 * FrameTime * 1e9));
            aSound::GetEngine().Update();
        }
    }
};

TEST_P(SilentPlayerTest, SilentDeviceKeepsTime)
{
    if (GetParam() == Device::SilentMixer) {
        // The output is chosen before the engine is shut down, so that the engine started again
        // for the room takes it.
        plat::snd::SetDefaultOutput(plat::snd::OutputType::NoSound);
        aSound::GetEngine().Shutdown();
    }
    Open();
    if (GetParam() == Device::NoMixer) {
        // The engine goes away only after the room is open, so the tape is loaded again by hand to
        // bring it into the state without a mixer: the load fails, yet the length stays known.
        aSound::GetEngine().Shutdown();
        EXPECT_FALSE(Tape().Load(CPlayer::TapePath, "DialogVoices", true));
    }
    // The length is in milliseconds.
    EXPECT_EQ(Tape().GetLength(), 12000u);
    Item("KASETA_IN").SetVisible(true);
    SilentFrame();
    ASSERT_TRUE(Deck().IsStarted());
    float now = FrameTime;
    for (const auto& [at, text] : {std::pair{0.5f, u"Mira, it's me."}, std::pair{3.5f, u"The mill, tonight."}}) {
        for (; now < at - FrameTime / 2; now += FrameTime)
            SilentFrame();
        EXPECT_EQ(Text(), text) << at;
        // At the machine's fourfold pace the twelve seconds would be over after 3 s of game time,
        // so the check at 3.5 s catches a tape that follows the wrong clock.
        EXPECT_FALSE(Deck().IsFinished()) << at;
    }
    // From 3.5 s about 425 frames remain. The limit of 800 makes a tape that never ends fail the
    // checks below instead of hanging the test.
    for (int i = 0; i < 800 && !Deck().IsFinished(); ++i)
        SilentFrame();
    EXPECT_TRUE(Item("ALL_DONE").IsVisible());
    EXPECT_NEAR(Deck().GetElapsed(), 12.f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Device, SilentPlayerTest, ::testing::Values(Device::SilentMixer, Device::NoMixer));

TEST_F(PlayerTest, AMissingTapeIsLoggedAndTheRoomStillFinishes)
{
    // The folder holds no tape. The room must still open, since the failure is only logged.
    Open("gamedata:NoVoices/");
    EXPECT_TRUE(log.HasLine("CPlayer::AfterLoadInit(). Cannot load the tape 'voices:tape_recording.ogg'"));
    Start();
    // The frame that starts the deck also finishes it, so the player is not left waiting for a
    // tape that cannot play.
    EXPECT_TRUE(Deck().IsFinished());
    EXPECT_TRUE(Item("ALL_DONE").IsVisible());
}

} // namespace
