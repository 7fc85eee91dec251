/*
 * Takes aAmbientSoundSystem through its life: the loading lists, making the sounds, playing,
 * stopping, clearing and unloading. The sounds come from a fake manager that Register fills, so no
 * real loader takes part. Time is simulated: an update by dt goes with mixing the same span of
 * frames, and the first sample of a mix tells whether a sound is heard and how loud. The use
 * counts are shared by all systems and outlive a test, so the fixture has to settle them before
 * each one.
 */
#include "SoundFixture.h"

#include "umbr/sound/aAmbientSoundSystem.h"
#include "umbr/util/aRandom.h"

#include <map>
#include <set>

namespace {
// A stand-in for the sound list manager: sounds registered by name, calls recorded.
struct FakeSoundManager : aAmbientSoundSystem::SoundManager {
    std::map<std::string, std::unique_ptr<aSound>> sounds; // by name (group "~Ambients~")
    std::set<std::string> taskPaths;
    std::vector<std::string> queued;   // "folder|line|group|extra"
    std::vector<std::string> unloaded; // "line|group"

    bool HasSound(const std::string& name, const std::string& group) override
    {
        return group == "~Ambients~" && sounds.count(name) != 0;
    }
    // The map keeps ownership. The pointer holds until the entry is replaced or the map is
    // cleared, and an unknown name or another group gives null.
    aSound* GetSound(const std::string& name, const std::string& group) override
    {
        auto it = sounds.find(name);
        return group == "~Ambients~" && it != sounds.end() ? it->second.get() : nullptr;
    }
    bool HasTaskPath(const std::string& path) override { return taskPaths.count(path) != 0; }
    // Only records the request. Nothing gets loaded by it, so a test that wants a sound must
    // Register it.
    void AddFileToTask(const std::string& folder, const std::string& line, const std::string& group,
                       const std::string& extra) override
    {
        queued.push_back(folder + "|" + line + "|" + group + "|" + extra);
    }
    bool UnloadFile(const std::string& line, const std::string& group) override
    {
        unloaded.push_back(line + "|" + group);
        return true;
    }
};

struct aAmbientSoundSystemTest : SoundFixture {
    FakeSoundManager manager;
    std::string folder;

    void SetUp() override
    {
        SoundFixture::SetUp();
        // A throwaway manager takes these unload calls, so they do not show up in the `unloaded`
        // list that a test compares.
        FakeSoundManager earlier; // use counts left at 0 by earlier tests
        aAmbientSoundSystem::UnloadUnusedSounds(&earlier);
        // The slash at the end is needed because file names are appended to the folder directly.
        folder = (dir / "Room" / "Sounds").string() + "/";
    }
    void TearDown() override
    {
        // The sounds are released while the engine still exists, since the base class shuts it
        // down next. The systems are locals of the test bodies and have already gone, so none
        // still points at a sound.
        manager.sounds.clear();
        SoundFixture::TearDown();
    }
    // A loaded sound of constant 0.5 registered under `name`.
    void Register(const std::string& name, double seconds)
    {
        // The length is turned into frames at 44100 per second, so 0.5 s makes 22050 frames.
        auto s = std::make_unique<aSound>();
        ASSERT_TRUE(s->Load(ConstantWav("Room/Sounds/" + name + ".wav", 0.5f, static_cast<int64_t>(seconds * 44100)),
                            "~Ambients~", false));
        manager.sounds[name] = std::move(s);
    }
    void Files(const std::string& ini, const std::string& list)
    {
        WriteText("Room/Sounds/ambient.ini", ini);
        WriteText("Room/Sounds/_sounds.list", list);
    }
    void Make(aAmbientSoundSystem& system)
    {
        // Sounds must be registered before this, because nothing loads the queued files between
        // the two calls.
        system.CreateResLoadingLists(folder + "ambient.ini", folder + "_sounds.list", &manager);
        system.CreateSounds();
    }
    // One step of simulated time: the system's update, then the mixer renders dt.
    float Step(aAmbientSoundSystem& system, float dt)
    {
        system.Update(dt);
        // Adding 0.5 rounds to the nearest frame, so that 0.1 s gives 4410 frames even if the
        // float product falls just short. The sample returned is the first one after the update,
        // so a sound started by that update counts in the same step.
        std::vector<float> out = Pull(static_cast<int>(dt * 44100 + 0.5f));
        return out.empty() ? 0.0f : out[0];
    }
};
} // namespace

TEST_F(aAmbientSoundSystemTest, LoadingListsQueueTheNamedSoundsOnce)
{
    // One section for each case: wind is listed and gets queued, noline has no line in the list,
    // nospace has a line without a space after the file name, held is already in the manager, and
    // queued is already a task. The line for windy.ogg must not be taken for wind.
    Files("[wind]\nvolume = 0.5\n[noline]\n[nospace]\n[held]\n[queued]\n",
          "wind.ogg {StreamPlay = 1}\nnospace.ogg\nheld.ogg \nqueued.ogg \nwindy.ogg \n");
    Register("held", 0.1);
    manager.taskPaths.insert(folder + "queued.ogg");
    aAmbientSoundSystem system;
    system.CreateResLoadingLists(folder + "ambient.ini", folder + "_sounds.list", &manager);
    EXPECT_EQ(system.GetState(), aAmbientSoundSystem::ListsMade);
    EXPECT_EQ(manager.queued,
              (std::vector<std::string>{folder + "|wind.ogg {StreamPlay = 1}|~Ambients~|~Ambients~"}));
    EXPECT_TRUE(log.HasLine("aAmbientSoundSystem::CreateResLoadingLists(). Sound 'noline' not exist!"));
    EXPECT_TRUE(log.HasLine("aAmbientSoundSystem::CreateResLoadingLists(). Sound 'nospace' not exist!"));
    // Just the two messages above: held and queued are skipped without a word.
    EXPECT_EQ(log.Lines().size(), 2u);
    // A second call in this state does nothing.
    system.CreateResLoadingLists(folder + "ambient.ini", folder + "_sounds.list", &manager);
    EXPECT_EQ(manager.queued.size(), 1u);
    // Clear before the sounds are made leaves the system as it is.
    system.Clear();
    EXPECT_EQ(system.GetState(), aAmbientSoundSystem::ListsMade);
}

TEST_F(aAmbientSoundSystemTest, RandomInRangesPicksARangeThenAValueInIt)
{
    // With no ranges the default value of the list comes back.
    aAmbientSoundSystem::RangeList none{0.7f, {}};
    EXPECT_FLOAT_EQ(aAmbientSoundSystem::RandomInRanges(none), 0.7f);
    aAmbientSoundSystem::RangeList two{1.0f, {{0.2f, 0.4f}, {0.8f, 1.0f}}};
    // About 200 of the 400 draws should fall in either range, with a standard deviation of 10, so
    // a bound of 150 is loose. The seed makes the result repeatable.
    a_srand(7);
    int low = 0, high = 0;
    for (int i = 0; i < 400; ++i) {
        float v = aAmbientSoundSystem::RandomInRanges(two);
        ASSERT_TRUE((v >= 0.2f && v <= 0.4f) || (v >= 0.8f && v <= 1.0f)) << v;
        (v < 0.5f ? low : high)++;
    }
    EXPECT_GT(low, 150);
    EXPECT_GT(high, 150);
    // The formula itself, with the generator replayed.
    a_srand(99);
    // The first draw picks the range by its remainder, the second the place in it. An odd first
    // draw picks 0.8 to 1.0; a second draw of 0 then gives 0.8 and one of 32767 gives 1.0.
    int r = a_rand();
    int r2 = a_rand();
    a_srand(99);
    float v = aAmbientSoundSystem::RandomInRanges(two);
    const auto& range = two.ranges[static_cast<size_t>(r) % 2];
    EXPECT_FLOAT_EQ(v, range.first + static_cast<float>(r2) * (range.second - range.first) / 32767.0f);
}

TEST_F(aAmbientSoundSystemTest, OneShotStartsAfterItsDelayAndAgainAfterEachPause)
{
    Files("[bird]\ndelay = 2/4\npause = 10\n", "bird.ogg \n");
    Register("bird", 0.5);
    aAmbientSoundSystem system;
    Make(system);
    a_srand(1234);
    system.Play();
    // Replays the draws that Play makes for "2/4": one for the range, one for the value. A second
    // draw of 16384 would give a delay of about 3 s.
    a_srand(1234);
    a_rand(); // the range pick
    const float delay = 2.0f + static_cast<float>(a_rand()) * 2.0f / 32767.0f;
    // The replay has used up draws, so the generator is seeded once more before the sound is
    // started afresh.
    a_srand(1234);
    system.Stop();
    system.Play(); // the same delay again
    std::vector<float> starts;
    bool was = false;
    float now = 0.0f;
    for (int i = 0; i < 500; ++i) { // 50 s in steps of 0.1 s
        float level = Step(system, 0.1f);
        now += 0.1f;
        // The sample is a constant 0.5, so a positive level means that the sound is playing, and a
        // change from silence to sound marks a start.
        bool heard = level > 0.0f;
        if (heard && !was)
            starts.push_back(now);
        was = heard;
    }
    // Even with the longest delay of 4 s, starts about 10.6 s apart fit at least four times into
    // 50 s.
    ASSERT_GE(starts.size(), 4u);
    // A start can only happen at an update, so it comes at the first step that reaches the delay,
    // up to 0.1 s late. The extra 0.001 covers the rounding of the summed steps.
    EXPECT_GE(starts[0], delay);
    EXPECT_LT(starts[0], delay + 0.1f + 1e-3f);
    // A play of 0.5 s, then 10 s of pause: every 10.5 s (to the step).
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], 10.6f, 0.11f);
}

TEST_F(aAmbientSoundSystemTest, LoopedSoundFadesInPlaysItsTimeAndFadesOut)
{
    Files("[wind]\nloop = 1\nplaytime = 5\nfade = 1\nvolume = 0.8\npause = 3\n", "wind.ogg \n");
    Register("wind", 0.7);
    aAmbientSoundSystem system;
    Make(system);
    system.Play();
    // Sample value times the volume from the ini: 0.4 at full fade.
    const float full = 0.5f * 0.8f;
    // t is the time since the start (the start happens in the first update, delay 0).
    struct Row {
        // Steps taken since the row before, not since the start.
        int steps;
        float envelope;
    } rows[] = {{1, 0.0f}, {5, 0.5f}, {5, 1.0f}, {30, 1.0f}, {20, 1.0f}, {5, 0.5f}, {4, 0.1f}};
    // The first update brings t to 0. The rows then end at t = 0, 0.5, 1, 4, 6, 6.5 and 6.9: the
    // level rises for the 1 s of fade, holds for the 5 s of playtime, and falls for another
    // second.
    float t = -0.1f;
    for (const Row& row : rows) {
        float level = 0.0f;
        for (int i = 0; i < row.steps; ++i) {
            system.Update(0.1f);
            t += 0.1f;
            // One frame is read right after the update, and the other 4409 complete the 0.1 s. The
            // level thus belongs to time t itself.
            level = Pull(1)[0];
            Pull(4409);
        }
        EXPECT_NEAR(level, full * row.envelope, 1e-3f) << "t=" << t;
    }
    // Stopped at t = 7 (to the step), then silent for the pause of 3 s.
    int steps = 0;
    // The bound on the steps ends the loop even if the sound never stops.
    while (Playing() != 0 && steps < 5) {
        Step(system, 0.1f);
        ++steps;
    }
    EXPECT_LE(steps, 2);
    EXPECT_EQ(Playing(), 0);
    steps = 0;
    while (Playing() == 0 && steps < 100) {
        Step(system, 0.1f);
        ++steps;
    }
    // The pause of 3 s is 30 steps of 0.1 s; one more is allowed for rounding.
    EXPECT_GE(steps, 30);
    EXPECT_LE(steps, 31);
}

TEST_F(aAmbientSoundSystemTest, LoopedSoundWithoutPlayTimeLoopsForEver)
{
    Files("[wind]\nloop = 1\nfade = 0.5\n", "wind.ogg \n");
    Register("wind", 0.3);
    aAmbientSoundSystem system;
    Make(system);
    system.Play();
    float level = 0.0f;
    // 60 s of a 0.3 s sound is about 200 rounds. Full level at the end shows that the fade is not
    // applied at each round.
    for (int i = 0; i < 600; ++i)
        level = Step(system, 0.1f);
    EXPECT_NEAR(level, 0.5f, 1e-6f);
    EXPECT_EQ(Playing(), 1);
    // Stop is immediate: no update runs before the check, although the section sets a fade.
    system.Stop();
    EXPECT_EQ(Playing(), 0);
    EXPECT_EQ(system.GetState(), aAmbientSoundSystem::Ready);
}

TEST_F(aAmbientSoundSystemTest, UseCountsKeepAFileUntilNoSceneUsesIt)
{
    Files("[wind]\nloop = 1\n", "wind.ogg \n");
    Register("wind", 0.3);
    auto first = std::make_unique<aAmbientSoundSystem>();
    auto second = std::make_unique<aAmbientSoundSystem>();
    Make(*first);
    Make(*second);
    // Each system that made the sound counts once.
    EXPECT_EQ(aAmbientSoundSystem::GetUseCount("wind.ogg"), 2);
    first->Play();
    // Clearing a playing system gives up its use. The count drops to 1, so the unload that follows
    // must leave the file alone.
    first->Clear();
    EXPECT_EQ(first->GetState(), aAmbientSoundSystem::Empty);
    aAmbientSoundSystem::UnloadUnusedSounds(&manager);
    EXPECT_TRUE(manager.unloaded.empty());
    second.reset(); // the destructor clears
    aAmbientSoundSystem::UnloadUnusedSounds(&manager);
    EXPECT_EQ(manager.unloaded, (std::vector<std::string>{"wind.ogg|~Ambients~"}));
    EXPECT_EQ(aAmbientSoundSystem::GetUseCount("wind.ogg"), 0);
    // The file was handed over for unloading once already, so another call must not report it
    // again.
    aAmbientSoundSystem::UnloadUnusedSounds(&manager);
    EXPECT_EQ(manager.unloaded.size(), 1u);
}

TEST_F(aAmbientSoundSystemTest, MissingSoundStaysSilentAndBrokenValuesParseAsFarAsTheyGo)
{
    // ghost has no registered sound. For wind the volume is a choice of two: the range 0.5 to 0.5,
    // or "junk", which has no digits to read and gives 0.
    Files("[ghost]\nvolume = abc, 0.5x/0.7\n[wind]\nvolume = 0.5/0.5, junk\ndelay = 1\n", "ghost.ogg \nwind.ogg \n");
    Register("wind", 1.0);
    aAmbientSoundSystem system;
    Make(system);
    EXPECT_EQ(aAmbientSoundSystem::GetUseCount("ghost.ogg"), 0);
    a_srand(3);
    system.Play();
    float level = 0.0f;
    // 1.5 s in all: past the delay of 1 s, but before the end of the sound, which lasts 1 s.
    for (int i = 0; i < 15; ++i)
        level = Step(system, 0.1f);
    EXPECT_EQ(Playing(), 1); // only wind
    // wind draws 0.5 or, from "junk", 0.
    EXPECT_TRUE(std::abs(level - 0.25f) < 1e-6f || level == 0.0f) << level;
}

TEST_F(aAmbientSoundSystemTest, VolumeScalesTheAmbienceGroup)
{
    Files("[wind]\nloop = 1\nfade = 0\n", "wind.ogg \n");
    Register("wind", 0.3);
    aAmbientSoundSystem system;
    Make(system);
    system.Play();
    Step(system, 0.1f);
    // A static call that reaches a sound already playing through its channel group: 0.5 x 0.5 =
    // 0.25 in the next step.
    aAmbientSoundSystem::SetVolume(0.5f);
    EXPECT_NEAR(Step(system, 0.1f), 0.25f, 1e-6f);
    EXPECT_FLOAT_EQ(aSound::FindChannelsGroup("~Ambients~")->GetVolume(), 0.5f);
}
