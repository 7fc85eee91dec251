#include "umbr/sound/testing/SoundFixture.h"

#include "umbr/sound/aMusicManager.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {
struct aMusicManagerTest : testkit::SoundFixture {
    std::unique_ptr<aMusicManager> music;

    void SetUp() override
    {
        testkit::SoundFixture::SetUp();
        music = std::make_unique<aMusicManager>(false);
    }
    void TearDown() override
    {
        music.reset();
        testkit::SoundFixture::TearDown();
    }
    // A track of constant 0.5: what is heard is 0.5 x volume x fade.
    void AddConstant(const std::string& name, double seconds = 10.0)
    {
        ASSERT_TRUE(music->LoadTrack(ConstantWav(name + ".wav", 0.5f, static_cast<int64_t>(seconds * 44100)), ""));
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            music->Update(0.02f);
    }
    float Level() { return Pull(1)[0]; }
    std::string Current()
    {
        std::string group = "?";
        std::string name = music->GetCurrentTrack(group);
        return name + "|" + group;
    }
};

std::vector<std::string> g_loaded;
void RecordLoad(std::string& file) { g_loaded.push_back(file); }

// Set in a child that ends with a live music manager: the very last step of its
// exit waits a few worker periods, so that a worker still running would call the
// engine after the program's globals went (and the sanitizers would end the child).
bool g_lingerAtExit = false;
void LingerAtExit()
{
    if (g_lingerAtExit)
        std::this_thread::sleep_for(std::chrono::milliseconds(10 * aMusicManager::ThreadPeriodMs));
}
// Registered before any global of the program is built: it runs after every one is destroyed.
__attribute__((constructor(101))) void RegisterLingerAtExit() { std::atexit(LingerAtExit); }
} // namespace

TEST_F(aMusicManagerTest, PlaylistLinesMakeTracksNamedByTheirFiles)
{
    Write("Music/Theme.ogg", soundgen::EncodeOgg(soundgen::Tone(440.0, 0.3)));
    ConstantWav("Music/Sub/Calm.v2.wav", 0.5f, 4410);
    g_loaded.clear();
    music->SetLoadCallback(&RecordLoad);
    const std::string folder = (dir / "Music").string() + "/";
    music->LoadFile(folder, "Theme.ogg", "");
    music->LoadFile(folder, "Sub/Calm.v2.wav", "menu");
    music->LoadFile(folder, "Missing.ogg", "");
    Write("Music/Song.mp3", soundgen::EncodeMp3(soundgen::Tone(440.0, 0.3)));
    music->LoadFile(folder, "Song.mp3", "");
    EXPECT_TRUE(music->HasTrack("Song", ""));
    EXPECT_TRUE(music->HasTrack("Theme", ""));
    EXPECT_EQ(music->FindTrack("Calm.v2", "menu"), 1);
    EXPECT_EQ(music->FindTrack("Calm.v2", ""), -1);
    EXPECT_EQ(music->FindTrack("theme", ""), -1); // exact text
    EXPECT_FALSE(music->HasTrack("Missing", ""));
    EXPECT_TRUE(log.HasLine("aMusicManager. Music with name \"" + folder + "Missing.ogg\" is invalid!"));
    EXPECT_EQ(g_loaded, (std::vector<std::string>{"Theme.ogg", "Sub/Calm.v2.wav", "Missing.ogg", "Song.mp3"}));
    EXPECT_EQ(music->GetFileFromLine("Sub/Calm.v2.wav"), "Calm.v2.wav");
}

TEST_F(aMusicManagerTest, FadeInRisesOverOneSecondInFiftySteps)
{
    AddConstant("A");
    ASSERT_TRUE(music->Play("A", "", true, true));
    EXPECT_EQ(Current(), "A|");
    const struct {
        int steps;
        float level;
    } table[] = {{0, 0.0f}, {1, 0.01f}, {24, 0.25f}, {24, 0.49f}, {1, 0.5f}, {10, 0.5f}}; // steps taken since the row before
    for (const auto& row : table) {
        Steps(row.steps);
        EXPECT_NEAR(Level(), row.level, 1e-4f) << row.steps;
    }
    EXPECT_TRUE(music->Play("A", "", true, true)); // playing: nothing changes
    EXPECT_NEAR(Level(), 0.5f, 1e-6f);
}

TEST_F(aMusicManagerTest, StopWithFadeClearsTheCurrentTrackAtOnceAndEndsInSilence)
{
    AddConstant("A");
    music->Play("A", "", false, true);
    EXPECT_NEAR(Level(), 0.5f, 1e-6f);
    ASSERT_TRUE(music->Stop(true));
    EXPECT_EQ(Current(), "|");
    EXPECT_FALSE(music->Stop(true)); // no current track any more
    EXPECT_FALSE(music->Pause(true)); // nor while it fades out to stop
    Steps(25);
    EXPECT_NEAR(Level(), 0.25f, 1e-4f);
    Steps(26);
    EXPECT_EQ(Playing(), 0);
    EXPECT_EQ(Level(), 0.0f);
    // Stopped: a new play starts from the beginning at full fade.
    music->Play("A", "", false, true);
    EXPECT_NEAR(Level(), 0.5f, 1e-6f);
}

TEST_F(aMusicManagerTest, PauseWithFadeThenPlayWithFadeResumesWhereItStood)
{
    // A ramp names its frame: frame i holds i / frames.
    soundgen::Pcm ramp{1, 44100, {}};
    for (int i = 0; i < 441000; ++i)
        ramp.samples.push_back(static_cast<float>(i) / 441000.0f);
    ASSERT_TRUE(music->LoadTrack(Write("R.wav", soundgen::EncodeWav(ramp, true)), ""));
    music->Play("R", "", false, true);
    Pull(44100);
    ASSERT_TRUE(music->Pause(true));
    EXPECT_TRUE(music->Pause(true)); // the fade runs on
    Steps(51); // faded out and paused, without time passing in the mixer
    EXPECT_EQ(Current(), "R|");
    EXPECT_EQ(Level(), 0.0f);
    ASSERT_TRUE(music->Play("R", "", true, true));
    Steps(25);
    EXPECT_NEAR(Level(), 0.1f * 0.5f, 1e-4f); // from 1 s on, at half the fade
    EXPECT_EQ(Playing(), 1);
}

TEST_F(aMusicManagerTest, PauseWithoutFadeHoldsAtOnce)
{
    AddConstant("A");
    music->Play("A", "", false, true);
    ASSERT_TRUE(music->Pause(false));
    EXPECT_EQ(Level(), 0.0f);
    EXPECT_TRUE(music->Pause(false));
    ASSERT_TRUE(music->Play("A", "", false, true));
    EXPECT_NEAR(Level(), 0.5f, 1e-6f);
    ASSERT_TRUE(music->Stop(false));
    EXPECT_EQ(Playing(), 0);
}

TEST_F(aMusicManagerTest, PlayDuringAFadeOutTurnsTheFadeRound)
{
    AddConstant("A");
    music->Play("A", "", false, true);
    music->Stop(true);
    Steps(20); // factor 0.6
    EXPECT_NEAR(Level(), 0.3f, 1e-4f);
    ASSERT_TRUE(music->Play("A", "", true, true));
    EXPECT_EQ(Current(), "A|");
    EXPECT_NEAR(Level(), 0.3f, 1e-4f); // no jump to silence
    Steps(10);
    EXPECT_NEAR(Level(), 0.4f, 1e-4f);
    Steps(20);
    EXPECT_NEAR(Level(), 0.5f, 1e-6f);
}

TEST_F(aMusicManagerTest, StopDuringAFadeInStartsFromThePresentFactor)
{
    AddConstant("A");
    music->Play("A", "", true, true);
    Steps(30);
    music->Stop(true);
    Steps(10); // 0.6 - 0.2
    EXPECT_NEAR(Level(), 0.2f, 1e-4f);
}

TEST_F(aMusicManagerTest, HigherVolumeDuringAFadeInIsReachedByTheFade)
{
    AddConstant("A");
    ASSERT_TRUE(music->SetTrackVolume("A", 0.5f, ""));
    music->Play("A", "", true, true);
    Steps(25);
    EXPECT_NEAR(Level(), 0.5f * 0.5f * 0.5f, 1e-4f);
    music->SetVolume(1.0f);
    EXPECT_NEAR(Level(), 0.125f, 1e-4f); // a higher volume waits for the next step
    Steps(1);
    EXPECT_NEAR(Level(), 0.5f * 1.0f * 0.52f, 1e-4f);
    Steps(30);
    EXPECT_NEAR(Level(), 0.5f, 1e-6f);
    music->SetVolume(0.2f); // outside fades: at once
    EXPECT_NEAR(Level(), 0.1f, 1e-6f);
}

TEST_F(aMusicManagerTest, ATrackWithoutLoopEndsAndStaysCurrent)
{
    AddConstant("Short", 0.1);
    music->Play("Short", "", false, false);
    Pull(4410 + 10);
    Steps(1);
    EXPECT_EQ(Current(), "Short|");
    EXPECT_EQ(Playing(), 0);
    music->ChangeTrack("Short", 0.7f, true, true, "");
    EXPECT_EQ(Playing(), 0); // nothing happens: it is the current track
    // A plain Play starts it again.
    music->Play("Short", "", false, false);
    EXPECT_EQ(Playing(), 1);
}

TEST_F(aMusicManagerTest, ChangeTrackCrossFadesAndIgnoresTheCurrentOne)
{
    AddConstant("A");
    AddConstant("B");
    music->ChangeTrack("A", 1.0f, true, false, "");
    EXPECT_NEAR(Level(), 0.5f, 1e-6f);
    music->ChangeTrack("A", 0.1f, true, true, ""); // same track: the volume stays too
    EXPECT_NEAR(Level(), 0.5f, 1e-6f);
    music->ChangeTrack("B", 0.5f, true, true, "");
    EXPECT_EQ(Current(), "B|");
    Steps(25); // A at 0.5 x 0.5, B at 0.5 x 0.5 x 0.5
    EXPECT_NEAR(Level(), 0.25f + 0.125f, 1e-4f);
    Steps(26);
    EXPECT_NEAR(Level(), 0.25f, 1e-4f);
    EXPECT_EQ(Playing(), 1);
}

TEST_F(aMusicManagerTest, FadesStandStillWhileTheEngineIsPaused)
{
    AddConstant("A");
    music->Play("A", "", true, true);
    Steps(10);
    aSound::GetEngine().SetGlobalPause(true);
    Steps(20);
    aSound::GetEngine().SetGlobalPause(false);
    EXPECT_NEAR(Level(), 0.1f, 1e-4f);
    Steps(5);
    EXPECT_NEAR(Level(), 0.15f, 1e-4f);
}

TEST_F(aMusicManagerTest, UnknownTracksAndNoCurrentTrackAnswerFalse)
{
    AddConstant("A");
    EXPECT_FALSE(music->Play("Nope", "", true, true));
    EXPECT_FALSE(music->Stop(false));
    EXPECT_FALSE(music->Pause(false));
    EXPECT_FALSE(music->SetTrackVolume("Nope", 0.5f, ""));
    EXPECT_FALSE(music->UnloadFile("Nope", ""));
    EXPECT_EQ(Current(), "|");
    music->Update(0.02f);
    EXPECT_EQ(Playing(), 0);
}

TEST_F(aMusicManagerTest, UnloadingKeepsTheCurrentIndexOnItsTrack)
{
    AddConstant("A");
    AddConstant("B");
    AddConstant("C");
    music->Play("C", "", false, true);
    ASSERT_TRUE(music->UnloadFile("A", ""));
    EXPECT_EQ(Current(), "C|"); // an earlier track went: the index moved down
    EXPECT_TRUE(music->Stop(false));
    EXPECT_EQ(Playing(), 0);
    music->Play("B", "", false, true);
    ASSERT_TRUE(music->UnloadFile("B", ""));
    EXPECT_EQ(Current(), "|"); // the current track went: stopped and forgotten
    EXPECT_EQ(Playing(), 0);
    EXPECT_FALSE(music->Stop(false));
    EXPECT_EQ(music->FindTrack("C", ""), 0);
}

TEST(aMusicManagerThread, FadesRunOnTheWorkerAndItJoinsAtDestruction)
{
    plat::snd::SetDefaultOutput(plat::snd::OutputType::Manual);
    aSound::GetEngine().Shutdown();
    auto path = std::filesystem::temp_directory_path() / ("umbr_music_thread_" + std::to_string(getpid()) + ".wav");
    {
        std::vector<uint8_t> bytes = soundgen::EncodeWav(soundgen::Constant(0.5f, 441000), true);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    {
        aMusicManager music;
        ASSERT_TRUE(music.LoadTrack(path.string(), ""));
        music.Play(path.stem().string(), "", true, true);
        // The worker wakes every 20 ms: wait (up to a generous bound) for the fade to finish.
        float level = 0.0f;
        for (int i = 0; i < 1000 && level < 0.5f - 1e-6f; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            float out[2];
            (void)aSound::GetEngine().GetSystem()->Mix(out, 1);
            level = out[0];
        }
        EXPECT_NEAR(level, 0.5f, 1e-6f);
    }
    aSound::GetEngine().Shutdown();
    std::filesystem::remove(path);
}

TEST_F(aMusicManagerTest, MusicThreadStopsBeforeTheEngine)
{
    // A manager kept to the end of the process (as the fuzz targets keep their
    // world), its worker fading a track in, when the process exits.
    const std::string track = ConstantWav("Kept.wav", 0.5f, 441000);
    EXPECT_EXIT(
        {
            g_lingerAtExit = true;
            static aMusicManager* kept = new aMusicManager;
            kept->LoadTrack(track, "");
            kept->Play("Kept", "", true, true);
            std::this_thread::sleep_for(std::chrono::milliseconds(3 * aMusicManager::ThreadPeriodMs));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
