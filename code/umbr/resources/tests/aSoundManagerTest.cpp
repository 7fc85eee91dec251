/*
 * Drives aSoundManager with real encoded sound files, from parsing a list line to finding and
 * unloading the sound it registers. The fixture gives each test a fresh manager on a mixer with
 * Manual output; results are read from the manager, the sounds, the captured log and the files
 * recorded by the load callback. Single lines load at once through LoadFile, while queued lines
 * load in ExecuteTasks. The last test uses the manager as aAmbientSoundSystem sees it, through its
 * SoundManager interface.
 */
#include "umbr/resources/aSoundManager.h"

#include "ResTestSupport.h"
#include "platform/audio/System.h"
#include "umbr/sound/aFModEngine.h"
#include "umbr/sound/aSound.h"

#include "SoundGen.h"

namespace {

// RecordFile carries no state of its own, so the names it receives go to this global. SetUp
// empties it, so that no test sees the files of another.
std::vector<std::string> g_callbackFiles;
void RecordFile(std::string& file) { g_callbackFiles.push_back(file); }

class aSoundManagerTest : public restest::Fixture {
protected:
    // The default output is set before the engine is shut down. The next aSound then starts a new
    // mixer, and that one takes the Manual output.
    void SetUp() override
    {
        Fixture::SetUp();
        plat::snd::SetDefaultOutput(plat::snd::OutputType::Manual);
        aSound::GetEngine().Shutdown();
        const auto wav = soundgen::EncodeWav(soundgen::Constant(0.25f, 441), false);
        Write("Sounds/click.ogg", soundgen::EncodeOgg(soundgen::Tone(440.0, 0.1)));
        Write("Sounds/door.v2.wav", wav);
        g_callbackFiles.clear();
        manager = std::make_unique<aSoundManager>();
        manager->SetLoadCallback(&RecordFile);
    }
    // The manager goes first, so that its sounds are released while their mixer still exists.
    void TearDown() override
    {
        manager.reset();
        aSound::GetEngine().Shutdown();
        Fixture::TearDown();
    }
    std::unique_ptr<aSoundManager> manager;
};

} // namespace

TEST_F(aSoundManagerTest, ParametersBetweenBraces)
{
    // One list line with the parameters expected from it. The field logged tells whether the line
    // must also be reported: an unknown key is, while a piece without "=" or a missing brace
    // silently leaves the defaults.
    struct Case {
        std::string line;
        float volume;
        bool stream;
        int priority;
        std::string group;
        bool logged;
    } cases[] = {
        {"click.ogg {Volume = 0.5, StreamPlay = 1}", 0.5f, true, 128, "", false},
        {"click.ogg { Priority=300 ,SoundGroup = doors }", 1.0f, false, 300 & 0xFF, "doors", false},
        {"click.ogg {Pitch=2}", 1.0f, false, 128, "", true},
        {"click.ogg {Volume}", 1.0f, false, 128, "", false}, // no "=": ignored
        {"click.ogg {Volume=0.25", 1.0f, false, 128, "", false}, // no closing brace
        {"click.ogg Volume=0.25}", 1.0f, false, 128, "", false},
        {"click.ogg {volume=0.25}", 1.0f, false, 128, "", true}, // keys keep their case
    };
    for (const Case& c : cases) {
        // Without this a report from an earlier case would stay in the log while later cases are
        // checked.
        log.Clear();
        aSoundManager::Params p = aSoundManager::ReadParams(c.line);
        EXPECT_FLOAT_EQ(p.volume, c.volume) << c.line;
        EXPECT_EQ(p.stream, c.stream) << c.line;
        // Only the low eight bits of a priority are kept: 300 becomes 300 - 256 = 44.
        EXPECT_EQ(p.priority, c.priority) << c.line;
        EXPECT_EQ(p.soundGroup, c.group) << c.line;
        // Parameter faults are logged with a dot after the class name. A line whose file part
        // cannot be cut out is logged with a colon instead, as FaultsRegisterNothing checks.
        EXPECT_EQ(log.HasLine("aSoundManager. Error in line: " + c.line), c.logged) << c.line;
    }
}

TEST_F(aSoundManagerTest, LinesRegisterSoundsWithTheirSettings)
{
    manager->LoadFile(Dir("Sounds"), "click.ogg {Volume = 0.5, StreamPlay = 1}", "Menu");
    // Registered as "click" in "Menu" and asked for in other case: lookups ignore case in both the
    // name and the group.
    aSound* click = manager->GetSound("CLICK", "menu");
    // ASSERT ends the test here on null, before the pointer is used below.
    ASSERT_NE(click, nullptr);
    EXPECT_TRUE(click->IsStream());
    EXPECT_FLOAT_EQ(click->GetVolume(), 0.5f);
    EXPECT_EQ(click->GetPriority(), 128);
    EXPECT_EQ(click->GetGroup(), "");

    // The file part ends at the first blank after the first dot; the name at the last dot.
    manager->LoadFile(Dir("Sounds"), "door.v2.wav {Priority = 7, SoundGroup = doors}", "");
    aSound* door = manager->GetSound("door.v2", "");
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(door->IsStream());
    EXPECT_EQ(door->GetPriority(), 7);
    EXPECT_EQ(door->GetGroup(), "doors");
    // The callback gets the file part alone, without folder or parameters, once per loaded line
    // and in load order.
    EXPECT_EQ(g_callbackFiles, (std::vector<std::string>{"click.ogg", "door.v2.wav"}));

    // A parameter fault keeps the defaults and still loads.
    manager->LoadFile(Dir("Sounds"), "click.ogg {Pitch=2}", "Other");
    EXPECT_TRUE(log.HasLine("aSoundManager. Error in line: click.ogg {Pitch=2}"));
    ASSERT_TRUE(manager->HasSound("click", "Other"));
    EXPECT_FLOAT_EQ(manager->GetSound("click", "Other")->GetVolume(), 1.0f);
}

TEST_F(aSoundManagerTest, FaultsRegisterNothing)
{
    // No blank after the file: a line error; the callback still runs.
    manager->LoadFile(Dir("Sounds"), "click.ogg", "");
    EXPECT_TRUE(log.HasLine("aSoundManager: Error in line: click.ogg"));
    EXPECT_EQ(manager->GetSoundCount(), 0u);
    // A file that does not load.
    manager->LoadFile(Dir("Sounds"), "missing.ogg {}", "");
    // Both faulty lines leave the count at zero, although the callback ran for each of them: it
    // does not wait for a successful load.
    EXPECT_EQ(manager->GetSoundCount(), 0u);
    EXPECT_EQ(g_callbackFiles, (std::vector<std::string>{"", "missing.ogg"}));

    // A second registration keeps the first, without callback.
    manager->LoadFile(Dir("Sounds"), "click.ogg {Volume=0.5}", "");
    aSound* first = manager->GetSound("click", "");
    manager->LoadFile(Dir("Sounds"), "click.ogg {Volume=0.1}", "");
    EXPECT_TRUE(log.HasLine("aSoundManager. Sound with name \"click.ogg\" already loaded!"));
    // The same pointer comes back, so pointers handed out earlier stay valid after a repeated
    // line, and the volume stays 0.5 rather than 0.1.
    EXPECT_EQ(manager->GetSound("click", ""), first);
    EXPECT_FLOAT_EQ(first->GetVolume(), 0.5f);
    // Two calls came from the faulty lines and one from the first good line; the repeated line
    // added none.
    EXPECT_EQ(g_callbackFiles.size(), 3u);

    log.Clear();
    EXPECT_EQ(manager->GetSound("nothing", "G"), nullptr);
    EXPECT_TRUE(log.HasLine("aSoundManager. Cannot find sound \"nothing:G\""));
    EXPECT_FALSE(manager->HasSound("nothing", ""));
}

// The group is part of the key, so the same file under another group is not found. Unloading also
// accepts a bare file name, which LoadFile rejects for want of a blank.
TEST_F(aSoundManagerTest, UnloadBuildsTheKeyAsLoadDoes)
{
    manager->LoadFile(Dir("Sounds"), "door.v2.wav {}", "G");
    manager->LoadFile(Dir("Sounds"), "click.ogg {}", "G");
    ASSERT_EQ(manager->GetSoundCount(), 2u);
    EXPECT_FALSE(manager->UnloadFile("door.v2.wav {}", ""));
    // Names with two dots are found again, from the whole line or the file alone.
    EXPECT_TRUE(manager->UnloadFile("door.v2.wav {}", "G"));
    EXPECT_FALSE(manager->HasSound("door.v2", "G"));
    EXPECT_TRUE(manager->UnloadFile("click.ogg", "G"));
    // The sound is already gone, so a second unload of the same file reports false.
    EXPECT_FALSE(manager->UnloadFile("click.ogg", "G"));
    EXPECT_EQ(manager->GetSoundCount(), 0u);
}

TEST_F(aSoundManagerTest, QueuedLinesPlayInTheChannelGroupOfTheirTask)
{
    // Each line of the list is a sound line of its own, with the same syntax that LoadFile takes.
    const std::string list = WriteText("Sounds/_sounds.list", "click.ogg {}\ndoor.v2.wav {Volume=0.5}\n");
    manager->AddListToTask(list, "", "~SFX~");
    // The sounds are loaded here; AddListToTask only queues them. The channel group named by the
    // task's last argument can be found afterwards.
    manager->ExecuteTasks();
    ASSERT_EQ(manager->GetSoundCount(), 2u);
    EXPECT_NE(aSound::FindChannelsGroup("~SFX~"), nullptr);
    EXPECT_EQ(manager->GetFileFromLine("door.v2.wav {Volume=0.5}"), "door.v2.wav");
}

TEST_F(aSoundManagerTest, ServesTheAmbientSystem)
{
    // The ambience queues through the manager's interface and unloads by file.
    aAmbientSoundSystem::SoundManager* asAmbient = manager.get();
    // The section name must equal the text before the first dot of a line in the sounds list; here
    // "click" picks "click.ogg {}".
    WriteText("Scene/ambient.ini", "[click]\nvolume = 0.5\n");
    const std::string list = WriteText("Sounds/_sounds.list", "click.ogg {}\n");
    aAmbientSoundSystem ambience;
    ambience.CreateResLoadingLists(Path("Scene/ambient.ini"), list, asAmbient);
    // The queued path is the list's folder joined directly to the file part, which is the form
    // CreateResLoadingLists checks before it queues a sound.
    EXPECT_TRUE(asAmbient->HasTaskPath(Dir("Sounds") + "click.ogg"));
    manager->ExecuteTasks();
    EXPECT_TRUE(asAmbient->HasSound("click", "~Ambients~"));
    EXPECT_NE(aSound::FindChannelsGroup("~Ambients~"), nullptr);
    // Unloading by the bare file name is what UnloadUnusedSounds does with the files it has
    // counted.
    EXPECT_TRUE(asAmbient->UnloadFile("click.ogg", "~Ambients~"));
    ambience.Clear();
}
