#include "SoundFixture.h"

#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aStringList.h"
#include "umbr/sound/aMusicManager.h"

#include <cstring>

// The generator's sounds and playlist, read the way the game reads them.
using aSampleSoundsTest = SoundFixture;

TEST_F(aSampleSoundsTest, GeneratedPlaylistLoadsThroughTheVirtualFileSystem)
{
    ASSERT_TRUE(soundgen::WriteSampleSounds((dir / "GameData").string()));
    aFileServer files("SoundTest");
    files.setAssign("gamedata", (dir / "GameData").string() + "/");
    files.setAssign("music", "gamedata:Music/");
    files.setAssign("sounds", "gamedata:Sounds/");
    files.setAssign("ambients", "sounds:Ambient/");
    {
        aMusicManager music(false);
        aStringList playlist("music:playlist.txt");
        ASSERT_EQ(playlist.GetCount(), 2);
        const std::string folder = file_getDir("music:playlist.txt");
        for (playlist.First(); !playlist.IsEnd(); playlist.Next())
            music.LoadFile(folder, playlist.GetCurrent(), "");
        EXPECT_TRUE(music.HasTrack("Theme", ""));
        EXPECT_TRUE(music.HasTrack("Tension", ""));
        ASSERT_TRUE(music.Play("Theme", "", false, true));
        EXPECT_GT(std::abs(Pull(44100)[2 * 30000]), 0.0f);
    }
    for (const char* name : {"sounds:click.ogg", "sounds:pickup.ogg", "sounds:wrong.ogg", "ambients:wind.ogg",
                             "ambients:bird.ogg"}) {
        aSound s;
        EXPECT_TRUE(s.Load(name, "~SFX~", false)) << name;
        EXPECT_GT(s.GetLength(), 0u) << name;
    }
    aSound theme;
    ASSERT_TRUE(theme.Load("music:Theme.ogg", "~Music~", true));
    EXPECT_EQ(theme.GetLength(), 4000u); // eight notes of 0.5 s
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(aSampleSoundsTest, TheGeneratorWritesTheSameBytesEveryTime)
{
    ASSERT_TRUE(soundgen::WriteSampleSounds((dir / "a").string()));
    ASSERT_TRUE(soundgen::WriteSampleSounds((dir / "b").string()));
    for (const char* name : {"Sounds/click.ogg", "Sounds/Ambient/wind.ogg", "Music/Theme.ogg", "Music/playlist.txt"}) {
        aFile a((dir / "a" / name).string());
        aFile b((dir / "b" / name).string());
        ASSERT_GT(a.GetSize(), 0u) << name;
        ASSERT_EQ(a.GetSize(), b.GetSize()) << name;
        EXPECT_EQ(std::memcmp(a.GetData(), b.GetData(), a.GetSize()), 0) << name;
    }
}
