/*
 * Checks the generated sample sounds in two ways. First they are written to a folder and read
 * through file server assigns, the playlist and the music manager, then loaded one by one to
 * compare their lengths. After that the generator runs twice into separate folders, and selected
 * files must match byte for byte.
 */
#include "umbr/sound/testing/SoundFixture.h"

#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aStringList.h"
#include "umbr/sound/aMusicManager.h"

#include <cstdint>
#include <cstring>
#include <iterator>

// The generator's sounds and playlist, read the way the game reads them.
using aSampleSoundsTest = testkit::SoundFixture;

TEST_F(aSampleSoundsTest, GeneratedPlaylistLoadsThroughTheVirtualFileSystem)
{
    ASSERT_TRUE(soundgen::WriteSampleSounds((dir / "GameData").string()));
    aFileServer files("SoundTest");
    // The assigns build on one another: "ambients:wind.ogg" goes through "sounds:" and "gamedata:"
    // and ends at GameData/Sounds/Ambient/wind.ogg in the test's folder.
    files.setAssign("gamedata", (dir / "GameData").string() + "/");
    files.setAssign("music", "gamedata:Music/");
    files.setAssign("sounds", "gamedata:Sounds/");
    files.setAssign("ambients", "sounds:Ambient/");
    // Every track of the playlist, in its order, with its length; the menu and
    // credits themes carry the names the game plays them by.
    const struct {
        const char* name;
        // Expected length in milliseconds, compared exactly: 48 notes of 0.5 s make 24000.
        uint32_t ms;
    } tracks[] = {
        {"Theme", 4000u},                         // eight notes of 0.5 s
        {"Tension", 4000u},                       // eight notes of 0.5 s
        {"vorn_main_theme", 24000u},              // 48 notes of 0.5 s
        {"vorn_thoughts_about_the_past", 24000u}, // 40 notes of 0.6 s
        {"story_movie", 3200u},                   // eight notes of 0.4 s
        {"vorn_storyline", 11200u},               // 16 notes of 0.7 s
    };
    {
        aMusicManager music(false);
        aStringList playlist("music:playlist.txt");
        // This must stop the test on a mismatch, because the loop below uses the line number as an
        // index into `tracks`.
        ASSERT_EQ(playlist.GetCount(), static_cast<int>(std::size(tracks)));
        const std::string folder = file_getDir("music:playlist.txt");
        size_t line = 0;
        for (playlist.First(); !playlist.IsEnd(); playlist.Next(), ++line) {
            EXPECT_EQ(playlist.GetCurrent(), std::string(tracks[line].name) + ".ogg");
            music.LoadFile(folder, playlist.GetCurrent(), "");
        }
        for (const auto& track : tracks)
            EXPECT_TRUE(music.HasTrack(track.name, "")) << track.name;
        for (const char* name : {"Theme", "vorn_main_theme", "vorn_thoughts_about_the_past"}) {
            ASSERT_TRUE(music.Play(name, "", false, true)) << name;
            // Index 60000 is the first channel of frame 30000, about 0.68 s in. That lies within
            // the second note, whether notes last 0.5 s or 0.6 s.
            EXPECT_GT(std::abs(Pull(44100)[2 * 30000]), 0.0f) << name;
            // Stopped without a fade, so that this track cannot sound in the mix of the next one
            // and hide its silence.
            ASSERT_TRUE(music.Stop(false));
        }
    }
    for (const auto& track : tracks) {
        aSound s;
        ASSERT_TRUE(s.Load(std::string("music:") + track.name + ".ogg", "~Music~", true)) << track.name;
        EXPECT_EQ(s.GetLength(), track.ms) << track.name;
    }
    // For the effects it is enough that they load and are not empty; their exact lengths are left
    // open.
    for (const char* name : {"sounds:click.ogg", "sounds:pickup.ogg", "sounds:wrong.ogg", "sounds:test_volume.ogg",
                             "ambients:wind.ogg", "ambients:bird.ogg"}) {
        aSound s;
        EXPECT_TRUE(s.Load(name, "~SFX~", false)) << name;
        EXPECT_GT(s.GetLength(), 0u) << name;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(aSampleSoundsTest, TheGeneratorWritesTheSameBytesEveryTime)
{
    ASSERT_TRUE(soundgen::WriteSampleSounds((dir / "a").string()));
    ASSERT_TRUE(soundgen::WriteSampleSounds((dir / "b").string()));
    for (const char* name : {"Sounds/click.ogg", "Sounds/test_volume.ogg", "Sounds/Ambient/wind.ogg", "Music/Theme.ogg",
                             "Music/vorn_main_theme.ogg", "Music/vorn_thoughts_about_the_past.ogg",
                             "Music/playlist.txt"}) {
        aFile a((dir / "a" / name).string());
        aFile b((dir / "b" / name).string());
        // Two empty files would count as equal, so an empty one fails here.
        ASSERT_GT(a.GetSize(), 0u) << name;
        // The sizes must agree before memcmp, which reads the size of `a` from both buffers.
        ASSERT_EQ(a.GetSize(), b.GetSize()) << name;
        EXPECT_EQ(std::memcmp(a.GetData(), b.GetData(), a.GetSize()), 0) << name;
    }
}
