/*
 * Runs the sound engine end to end: a test writes a generated sound file, loads it into an aSound,
 * plays it and then checks the mixed samples, the state of the sound or the captured log lines.
 * Time moves only when a test moves it. Pull(n) mixes n frames, so at 44100 frames per second
 * Pull(4410) is 100 ms, while the no-sound test advances a pinned clock instead. Making the first
 * aSound starts the engine shared through GetEngine, so whatever its start depends on has to be
 * set up before that. The three suite names are aliases of one fixture and differ only in how the
 * tests are grouped.
 */
#include "umbr/sound/testing/SoundFixture.h"

#include "umbr/kernel/aApplication.h"
#include "umbr/sound/CLoopSoundTimer.h"
#include "umbr/sound/aFmodChannelsGroup.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using plat::snd::Result;

using aSoundTest = testkit::SoundFixture;
using aFModEngineTest = testkit::SoundFixture;
using CLoopSoundTimerTest = testkit::SoundFixture;

TEST_F(aSoundTest, InitFailureForcesNoSoundAndEveryCallStillAnswers)
{
    // Output type and driver name must both be set before the first aSound is made, because the
    // engine reads them when it starts.
    plat::snd::SetDefaultOutput(plat::snd::OutputType::Device);
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because setenv may invalidate the pointer getenv returned.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    aSound s;
    // The environment is restored before the first assertion, so a failed ASSERT that leaves the
    // test early cannot pass the bad driver name on to later tests.
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");

    auto lines = log.Lines();
    // ASSERT rather than EXPECT, since the next checks index the first two lines.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string("aFModEngine: aSound::aFModEngine::Init(). Error code: 62, ") +
                            plat::snd::ErrorString(62));
    EXPECT_EQ(lines[1], "aFModEngine. Initialization failed, forcing no sound!");

    // The clock counts nanoseconds. The Update that follows lets the engine see the pinned time
    // before anything plays.
    plat::clock::Pin(5'000'000'000);
    aSound::GetEngine().Update();
    ASSERT_TRUE(s.Load(ToneOgg("tone.ogg", 0.5), "~SFX~", false));
    EXPECT_EQ(s.GetLength(), 500u);
    s.Play(false, false);
    EXPECT_TRUE(s.IsPlaying());
    s.SetVolume(0.5f);
    s.SetPosition(100);
    EXPECT_EQ(s.GetPosition(), 100u);
    aSound::GetEngine().SetMasterVolume(0.7f);
    EXPECT_FLOAT_EQ(aSound::GetEngine().GetMasterVolume(), 0.7f);
    // Silent, but time runs on the clock: the sound ends.
    plat::clock::Advance(200'000'000);
    aSound::GetEngine().Update();
    // 100 ms from SetPosition plus 200 ms on the clock.
    EXPECT_EQ(s.GetPosition(), 300u);
    plat::clock::Advance(300'000'000);
    aSound::GetEngine().Update();
    // Another 300 ms would put the position at 600, past the length of 500 ms.
    EXPECT_FALSE(s.IsPlaying());
    // Still the two lines of the failed start: no call made since then has logged anything.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(aSoundTest, PlayOnUnloadedSoundOnlyStoresLoop)
{
    aSound s;
    s.Play(true, false);
    EXPECT_TRUE(s.GetLoop());
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(Playing(), 0);
    EXPECT_EQ(s.GetLength(), 0u);
    EXPECT_EQ(s.GetChannelsGroup(), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(aSoundTest, MultiChannelPlaysAreHeardTogetherAndStopEndsTheLast)
{
    aSound s;
    ASSERT_TRUE(s.Load(ConstantWav("c.wav", 0.25f, 44100), "~SFX~", false));
    s.Play(false, true);
    s.Play(false, true);
    EXPECT_EQ(Playing(), 2);
    // Two channels of 0.25 add up to 0.5.
    EXPECT_NEAR(Pull(4)[0], 0.5f, 1e-6f);
    // The sound tracks one channel, that of its latest play, and Stop ends just that one.
    s.Stop();
    EXPECT_EQ(Playing(), 1);
    EXPECT_NEAR(Pull(4)[0], 0.25f, 1e-6f);
    EXPECT_FALSE(s.IsPlaying()); // the first play is no longer tracked
}

TEST_F(aSoundTest, MultiChannelStreamWarnsAndPlaysSingle)
{
    aSound s;
    ASSERT_TRUE(s.Load(ToneOgg("t.ogg", 0.5), "~Music~", true));
    s.Play(false, true);
    s.Play(false, true);
    EXPECT_EQ(log.CountLines("aSound::Play(). Warning, don't play stream sound in multi channel mode!"), 2u);
    // The second play took the place of the first instead of adding a channel.
    EXPECT_EQ(Playing(), 1);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(aSoundTest, StopWithNothingPlayingClearsTheChannel)
{
    aSound s;
    ASSERT_TRUE(s.Load(ConstantWav("c.wav", 0.25f, 4410), "~SFX~", false));
    s.Play(false, false);
    s.SetPause(true);
    EXPECT_TRUE(s.GetPause());
    // A paused sound still counts as playing.
    EXPECT_TRUE(s.IsPlaying());
    s.Stop();
    // The second Stop finds nothing playing. After it the getters must answer 0 and false, not the
    // state of the old channel.
    s.Stop();
    EXPECT_EQ(s.GetPosition(), 0u);
    EXPECT_FALSE(s.GetPause());
    EXPECT_FALSE(s.GetMute());
    // Pause is not stored: the next play starts unpaused.
    s.Play(false, false);
    EXPECT_FALSE(s.GetPause());
}

TEST_F(aSoundTest, SettingsOfAStoppedSoundApplyToTheNextPlay)
{
    aSound s;
    ASSERT_TRUE(s.Load(ConstantWav("c.wav", 0.5f, 44100), "~SFX~", false));
    s.SetVolume(0.5f);
    s.SetPan(1.0f);
    s.SetPriority(0x1FF); // low 8 bits
    EXPECT_EQ(s.GetPriority(), 255);
    s.Play(false, false);
    // Samples come interleaved, left then right. Full right pan leaves 0 on the left, and the
    // right carries 0.5 from the file times the volume 0.5, which is 0.25.
    std::vector<float> out = Pull(2);
    EXPECT_NEAR(out[0], 0.0f, 1e-6f);
    EXPECT_NEAR(out[1], 0.25f, 1e-6f);
    s.SetVolume(0.2f); // and on the playing channel at once
    EXPECT_NEAR(Pull(1)[1], 0.1f, 1e-6f);
}

TEST_F(aSoundTest, SetGroupKeepsAnEqualNameAndCutsLongNames)
{
    aSound s;
    ASSERT_TRUE(s.Load(ConstantWav("c.wav", 0.5f, 44100), "~SFX~", false));
    // A sound starts with an empty sub-group name, so this sets the name it already has.
    s.SetGroup("");
    EXPECT_EQ(s.GetChannelsGroup(), nullptr); // equal name: nothing happens, no sub-group made
    s.SetGroup(std::string(200, 'v'));
    EXPECT_EQ(s.GetGroup(), std::string(128, 'v'));
    EXPECT_NE(s.GetChannelsGroup(), nullptr); // made on first use, even without a channel
}

TEST_F(aSoundTest, SubGroupsAreMadeOnFirstUseAndGoWithTheirLastChannel)
{
    std::string wav = ConstantWav("c.wav", 0.5f, 44100);
    aSound a, b;
    ASSERT_TRUE(a.Load(wav, "~SFX~", false));
    ASSERT_TRUE(b.Load(wav, "~SFX~", false));
    a.SetGroup("voices");
    b.SetGroup("voices");
    a.Play(false, false);
    b.Play(false, false);
    aChannelsGroup* voices = a.GetChannelsGroup();
    ASSERT_NE(voices, nullptr);
    // The changed volume also marks this sub-group: one made anew under the same name starts at
    // 1.0, which is how the probe below tells them apart.
    voices->SetVolume(0.5f);
    EXPECT_NEAR(Pull(1)[0], 0.5f, 1e-6f); // two channels at 0.5 x 0.5
    a.SetGroup("steps");
    EXPECT_NE(b.GetChannelsGroup(), nullptr); // b still plays in "voices"
    // This takes the last channel out of "voices", so the pointer fetched above must not be used
    // from here on.
    b.SetGroup("steps");
    EXPECT_EQ(a.GetChannelsGroup(), b.GetChannelsGroup());
    // The probe never plays, so it can look at a sub-group without putting a channel into it.
    aSound probe;
    ASSERT_TRUE(probe.Load(wav, "~SFX~", false));
    probe.SetGroup("x");
    probe.SetGroup("voices");
    // "voices" went with its last channel and was made again, empty, for the probe.
    ASSERT_NE(probe.GetChannelsGroup(), nullptr);
    EXPECT_FLOAT_EQ(probe.GetChannelsGroup()->GetVolume(), 1.0f);
    // A sub-group whose channels merely end stays.
    a.Stop();
    b.Stop();
    EXPECT_NE(a.GetChannelsGroup(), nullptr);
}

TEST_F(aSoundTest, TopLevelGroupVolumeScalesEffectsPlayingAndLater)
{
    std::string wav = ConstantWav("c.wav", 0.5f, 44100);
    aSound a, b;
    ASSERT_TRUE(a.Load(wav, "~SFX~", false));
    ASSERT_TRUE(b.Load(wav, "~SFX~", false));
    // The sub-group sits below "~SFX~", so b shows that the top-level volume reaches nested
    // channels too.
    b.SetGroup("ui");
    a.Play(false, false);
    aChannelsGroup* sfx = aSound::FindChannelsGroup("~SFX~");
    ASSERT_NE(sfx, nullptr);
    EXPECT_EQ(aSound::FindChannelsGroup("~Nothing~"), nullptr);
    EXPECT_EQ(sfx->SetVolume(0.5f), 0);
    EXPECT_NEAR(Pull(1)[0], 0.25f, 1e-6f);
    b.Play(false, false);
    // b started after the volume was set and is scaled all the same: two channels at 0.5 x 0.5
    // give 0.5.
    EXPECT_NEAR(Pull(1)[0], 0.5f, 1e-6f);
    aSound::GetEngine().SetMasterVolume(0.5f);
    // The master volume multiplies on top of the group volume, halving 0.5 to 0.25.
    EXPECT_NEAR(Pull(1)[0], 0.25f, 1e-6f);
    sfx->SetMute(true);
    EXPECT_TRUE(sfx->GetMute());
    EXPECT_EQ(Pull(1)[0], 0.0f);
    // The mute is lifted before pausing, so the silence checked next can come only from the pause.
    sfx->SetMute(false);
    sfx->SetPause(true);
    EXPECT_TRUE(sfx->GetPause());
    EXPECT_EQ(Pull(1)[0], 0.0f);
    EXPECT_EQ(sfx->SetPitch(2.0f), 0);
    EXPECT_FLOAT_EQ(sfx->GetPitch(), 2.0f);
    EXPECT_EQ(sfx->Stop(), 0);
    EXPECT_FALSE(a.IsPlaying());
}

TEST_F(aSoundTest, StreamCopyPlaysIndependentlyOfItsSource)
{
    aSound source;
    ASSERT_TRUE(source.Load(ToneOgg("t.ogg", 1.0), "~Ambients~", true));
    aSound copy(source);
    EXPECT_TRUE(copy.IsLoaded());
    EXPECT_TRUE(copy.IsStream());
    source.Play(true, false);
    copy.Play(false, false);
    // Both streams advance to 100 ms before the copy alone is moved.
    Pull(4410);
    copy.SetPosition(700);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(copy.IsPlaying());
    EXPECT_EQ(Playing(), 2);
    // 17640 frames are 400 ms. The copy would go from 700 to 1100 and ends at 1000, while the
    // source goes from 100 to 500.
    Pull(44100 * 4 / 10);
    EXPECT_FALSE(copy.IsPlaying());
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.GetPosition(), 500u);

    aSound unloaded;
    aSound copyOfUnloaded(unloaded);
    EXPECT_FALSE(copyOfUnloaded.IsLoaded());
    // A sample copy shares the decoded sound and plays on its own channel.
    aSound sample;
    ASSERT_TRUE(sample.Load(ConstantWav("c.wav", 0.1f, 4410), "~SFX~", false));
    aSound sampleCopy(sample);
    sample.Play(false, false);
    sampleCopy.Play(false, false);
    // The streamed source is still looping, and the sample and its copy add one channel each.
    EXPECT_EQ(Playing(), 3);
}

TEST_F(aSoundTest, LoadOfAMissingFileFailsAndALoadUnloadsFirst)
{
    aSound s;
    EXPECT_FALSE(s.Load((dir / "missing.ogg").string(), "~SFX~", false));
    EXPECT_FALSE(s.IsLoaded());
    ASSERT_TRUE(s.Load(ConstantWav("c.wav", 0.1f, 44100), "~SFX~", false));
    // A looping sound never ends by itself, so only the second Load can be what stops it.
    s.Play(true, false);
    EXPECT_TRUE(s.IsPlaying());
    ASSERT_TRUE(s.Load(ToneOgg("t.ogg", 0.25), "~SFX~", false));
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(Playing(), 0);
    EXPECT_EQ(s.GetLength(), 250u);
    s.Unload();
    EXPECT_FALSE(s.IsLoaded());
}

// A 0-byte sound file, as a sample or a stream, is refused with the file
// layer's line, once.
TEST_F(aSoundTest, EmptyFilesAreRefusedWithOneLine)
{
    for (const char* name : {"empty.wav", "empty.ogg"}) {
        for (bool stream : {false, true}) {
            SCOPED_TRACE(std::string(name) + (stream ? " streamed" : ""));
            const std::string path = Write(name, {});
            // The log keeps growing over the four rounds, so each round counts from its own
            // starting size.
            const size_t before = log.Lines().size();
            aSound s;
            EXPECT_FALSE(s.Load(path, "~SFX~", stream));
            EXPECT_FALSE(s.IsLoaded());
            const std::vector<std::string> lines = log.Lines();
            ASSERT_EQ(lines.size(), before + 1);
            EXPECT_EQ(lines.back(), "file_readFullAndMalloc. Error read file: " + path);
        }
    }
}

TEST_F(aSoundTest, FailuresAreLoggedInTheEngineFormat)
{
    std::vector<uint8_t> ogg = soundgen::EncodeOgg(soundgen::Tone(440.0, 0.5));
    // The first 50 bytes keep the start of a real Ogg file but none of its audio can be complete.
    std::vector<uint8_t> broken(ogg.begin(), ogg.begin() + 50);
    aSound s;
    EXPECT_FALSE(s.Load(Write("broken.ogg", broken), "~SFX~", false));
    EXPECT_FALSE(s.Load(WriteText("text.ogg", "not a sound at all"), "~SFX~", true));
    EXPECT_TRUE(log.HasLine(std::string("aFModEngine: aSound::Load(). Error code: 25, ") + plat::snd::ErrorString(25)));
    // Both failed loads log this prefix, once for the sample and once for the stream. Only one of
    // them has to carry code 25.
    EXPECT_EQ(log.CountFragments("aFModEngine: aSound::Load(). Error code: "), 2u);
    EXPECT_FALSE(s.IsLoaded());
    s.Play(false, false);
    EXPECT_FALSE(s.IsPlaying());
    // Half an Ogg file: refused or played to its end, and never a crash.
    std::vector<uint8_t> half(ogg.begin(), ogg.begin() + static_cast<std::ptrdiff_t>(ogg.size() / 2));
    aSound h;
    // Either outcome of the load is accepted. If it succeeds, one second of mixing is more than
    // the whole 0.5 s tone, so the sound must have ended.
    if (h.Load(Write("half.ogg", half), "~SFX~", true)) {
        h.Play(false, false);
        Pull(44100);
        EXPECT_FALSE(h.IsPlaying());
    }
}

TEST_F(aSoundTest, StolenChannelReadsAsNotPlayingWithoutALogLine)
{
    aSound loud;
    ASSERT_TRUE(loud.Load(ConstantWav("c.wav", 0.01f, 44100), "~SFX~", false));
    aSound quiet(loud);
    // A higher number means less important, which makes this channel the first to be taken.
    quiet.SetPriority(250);
    quiet.Play(false, false);
    // Multi-channel plays keep their channels, so these 63 and the quiet one fill all 64.
    for (int i = 0; i < 63; ++i)
        loud.Play(false, true);
    EXPECT_EQ(Playing(), 64);
    EXPECT_TRUE(quiet.IsPlaying());
    aSound newcomer(loud);
    newcomer.Play(false, false); // steals the least important channel
    EXPECT_TRUE(newcomer.IsPlaying());
    EXPECT_FALSE(quiet.IsPlaying());
    // The sound still holds a handle to the lost channel. Using it must neither reach the
    // newcomer's sound nor write a log line.
    quiet.SetVolume(0.5f); // does nothing to the channel it lost
    EXPECT_EQ(log.CountFragments("aFModEngine: aSound::IsPlaying()"), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(aSoundTest, PlayWithNoChannelLeftLogsThePlayFailure)
{
    aSound s;
    ASSERT_TRUE(s.Load(ConstantWav("c.wav", 0.01f, 44100), "~SFX~", false));
    // Priority 0 is the most important, so once 64 such channels play none of them can be taken
    // for the 65th.
    s.SetPriority(0);
    for (int i = 0; i < 64; ++i)
        s.Play(false, true);
    s.Play(false, true);
    EXPECT_TRUE(log.HasLine(std::string("aFModEngine: aSound::Play(). Error code: 10, ") + plat::snd::ErrorString(10)));
    // The failed play leaves the sound with no tracked channel, although the plays before it
    // succeeded.
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(aFModEngineTest, MasterVolumeGlobalPauseAndStop)
{
    aSound a;
    ASSERT_TRUE(a.Load(ConstantWav("c.wav", 0.5f, 44100), "~SFX~", false));
    aSound b(a);
    // Both sounds loop, so only engine.Stop() below can end them.
    a.Play(true, false);
    b.Play(true, false);
    aSound::aFModEngine& engine = aSound::GetEngine();
    EXPECT_FLOAT_EQ(engine.GetMasterVolume(), 1.0f);
    engine.SetMasterVolume(0.5f);
    // Two channels of 0.5 add up to 1.0, and the master volume halves that.
    EXPECT_NEAR(Pull(1)[0], 0.5f, 1e-6f);
    engine.SetGlobalPause(true);
    EXPECT_TRUE(engine.GetGlobalPause());
    uint32_t pos = a.GetPosition();
    // Mixing 100 ms under a global pause gives silence and must not move the position, yet the
    // sound still counts as playing.
    EXPECT_EQ(Pull(4410)[0], 0.0f);
    EXPECT_EQ(a.GetPosition(), pos);
    EXPECT_TRUE(a.IsPlaying());
    engine.SetGlobalPause(false);
    engine.Stop();
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_FALSE(b.IsPlaying());
}

TEST_F(aFModEngineTest, WithoutSystemAnswersDefaults)
{
    // A separate engine object, not the shared one from GetEngine. Without a system the setters
    // store nothing, so the volume reads 0.0 and not the 0.5 just set.
    aSound::aFModEngine engine; // never started
    EXPECT_EQ(engine.GetSystem(), nullptr);
    engine.SetMasterVolume(0.5f);
    engine.SetGlobalPause(true);
    engine.Stop();
    engine.Update();
    EXPECT_FLOAT_EQ(engine.GetMasterVolume(), 0.0f);
    EXPECT_FALSE(engine.GetGlobalPause());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(aSoundTest, Mp3SoundsPlayAsSamplesAndStreamsAndBrokenOnesAreLogged)
{
    const std::string path = Write("tone.mp3", soundgen::EncodeMp3(soundgen::Tone(440.0, 0.5, 44100, 2)));
    for (bool stream : {false, true}) {
        SCOPED_TRACE(stream);
        aSound s;
        ASSERT_TRUE(s.Load(path, "~SFX~", stream));
        EXPECT_EQ(s.GetLength(), 500u);
        s.Play(false, false);
        s.SetPosition(100);
        // MP3 is lossy, so exact samples cannot be compared. A peak above 0.3 is enough to tell
        // the decoded tone from silence.
        float peak = 0.0f;
        for (float x : Pull(4410))
            peak = std::max(peak, std::abs(x));
        EXPECT_GT(peak, 0.3f);
        // 100 ms from SetPosition plus 4410 frames, another 100 ms.
        EXPECT_EQ(s.GetPosition(), 200u);
        Pull(44100);
        EXPECT_FALSE(s.IsPlaying());
    }
    aSound broken;
    // The text opens like an ID3 tag, which often precedes MP3 data, but no audio frame follows.
    // The \x03 escape ends at the "r", which is not a hex digit.
    EXPECT_FALSE(broken.Load(WriteText("broken.mp3", "ID3\x03rubbish, not a frame in sight"), "~SFX~", false));
    EXPECT_TRUE(log.HasLine(std::string("aFModEngine: aSound::Load(). Error code: 19, ") + plat::snd::ErrorString(19)));
}

TEST_F(aSoundTest, PositionsAndLengthsInMilliseconds)
{
    aSound s;
    ASSERT_TRUE(s.Load(ToneOgg("t.ogg", 0.75), "~SFX~", true));
    EXPECT_EQ(s.GetLength(), 750u);
    s.Play(false, false);
    s.SetPosition(600);
    Pull(4410);
    EXPECT_EQ(s.GetPosition(), 700u);
    s.SetMute(true);
    EXPECT_TRUE(s.GetMute());
    // Muting does not stop time: 700 plus 100 ms passes the length of 750, so the sound ends while
    // muted.
    Pull(4410);
    EXPECT_FALSE(s.IsPlaying());
}

// A sound the mixer cannot take (here: no mixer at all) is not loaded, but
// still tells its length from the file, so whoever times by it still waits.
TEST_F(aSoundTest, WithoutAMixerTheLengthComesFromTheFile)
{
    aSound s;
    const std::string ogg = ToneOgg("t.ogg", 0.75);
    const std::string wav = ConstantWav("c.wav", 0.1f, 22050);
    // The order matters: making s starts the engine and Shutdown then takes it away, so the loads
    // below meet no mixer.
    aSound::GetEngine().Shutdown();
    // The wav length follows from its frames: 22050 at 44100 per second are 500 ms.
    for (const auto& [path, length] : {std::pair{ogg, 750u}, std::pair{wav, 500u}}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(s.Load(path, "DialogVoices", true));
        EXPECT_FALSE(s.IsLoaded());
        EXPECT_EQ(s.GetLength(), length);
        s.Play(false, false);
        EXPECT_FALSE(s.IsPlaying());
    }
    // A file whose length cannot be read must reset the length to 0 and not keep the 500 of the
    // load before.
    EXPECT_FALSE(s.Load(WriteText("noise.ogg", "not a sound"), "DialogVoices", true));
    EXPECT_EQ(s.GetLength(), 0u);
    s.Unload();
    EXPECT_EQ(s.GetLength(), 0u);
}

TEST_F(CLoopSoundTimerTest, StopsTheSoundOnlyAfterTheActivityRests)
{
    aSound s;
    ASSERT_TRUE(s.Load(ConstantWav("c.wav", 0.1f, 44100), "~SFX~", false));
    s.Play(true, false);
    CLoopSoundTimer timer;
    timer.sound = &s;
    timer.Update(0.02f, false);
    // Activity refills the time to 0.05 whatever the step, so the 0.02 passed in is not taken off.
    EXPECT_FLOAT_EQ(timer.timeLeft, 0.05f);
    timer.Update(0.03f, true);
    EXPECT_TRUE(s.IsPlaying()); // a short break
    // The first rest left 0.02. This activity refills it to 0.05, so the next rest of 0.03 is
    // again too short to stop the sound.
    timer.Update(0.01f, false);
    timer.Update(0.03f, true);
    EXPECT_TRUE(s.IsPlaying());
    // 0.02 is left and 0.03 passes, so the sound stops and the time is held at 0 rather than going
    // negative.
    timer.Update(0.03f, true);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FLOAT_EQ(timer.timeLeft, 0.0f);
    s.Play(true, false);
    // Stop ends the sound at once, without waiting for any rest.
    timer.Stop();
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(aFModEngineTest, TheApplicationUpdatesAndPausesTheEngine)
{
    // The application has to exist before the first sound, because the engine sets the hooks while
    // it starts.
    auto app = std::make_unique<aApplication>();
    aSound s; // starts the engine, which registers with the application
    ASSERT_TRUE(app->GetHooks().soundUpdate);
    ASSERT_TRUE(app->GetHooks().soundSetGlobalPause);
    app->SetPause(true);
    EXPECT_TRUE(aSound::GetEngine().GetGlobalPause());
    app->SetPause(false);
    EXPECT_FALSE(aSound::GetEngine().GetGlobalPause());
    app->GetHooks().soundUpdate();
    // Shutdown must take the hooks back, or the application would go on calling into an engine
    // that has ended.
    aSound::GetEngine().Shutdown();
    EXPECT_FALSE(app->GetHooks().soundUpdate);
    EXPECT_FALSE(app->GetHooks().soundSetGlobalPause);
}
