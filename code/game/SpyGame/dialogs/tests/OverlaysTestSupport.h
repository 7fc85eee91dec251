#pragma once
// The story overlays over the dialog tests' environment: their layouts, a
// "flash:" root, movie files and two music tracks.
#include "game/SpyGame/dialogs/tests/DialogsTestSupport.h"
#include "platform/flash/testing/SwfFixture.h"
#include "umbr/sound/aMusicManager.h"

#include "SoundGen.h"

#include <string>

namespace dialogstest {

// The movie window at (100, 50) with a 400 x 300 render area at (20, 10);
// skip and finish below it. The comics window covers the screen.
inline const char* OverlaysLayout = R"(
window FlashPlayer
{
    AreaRect    100 50 440 360
    Visible     0
    widget FlashRender
    {
        AreaRect    20 10 400 300
    }
    widget skip
    {
        AreaRect    20 320 100 30
    }
    widget finish
    {
        AreaRect    300 320 100 30
    }
}
window Comics
{
    AreaRect    0 0 1024 768
    Visible     0
    staticimage picture
    {
        AreaRect    0 0 1024 768
        FadeInTime  0.5
        FadeOutTime 0.25
    }
    widget prev
    {
        AreaRect    0 700 100 50
        Tag         -1
    }
    widget next
    {
        AreaRect    900 700 100 50
        Tag         1
    }
    widget skip
    {
        AreaRect    900 0 100 50
    }
    widget finish
    {
        AreaRect    450 700 100 50
    }
}
)";

class OverlaysTest : public DialogsTest {
protected:
    aMusicManager* music = nullptr;

    void BuildOverlays(const std::string& extra = "")
    {
        app->GetFileServer()->setAssign("flash", "language:Flash/");
        for (const char* track : {"investigation", "movie"})
            WriteData(std::string("GameData/Music/") + track + ".ogg",
                      soundgen::EncodeOgg(soundgen::Tone(330.0, 2.0, 8000)));
        Build(std::string(MessageLayout) + OverlaysLayout + extra);
        music = hub->GetMusicManager();
        ASSERT_TRUE(music->LoadTrack("music:investigation.ogg", "Test"));
        ASSERT_TRUE(music->LoadTrack("music:movie.ogg", "Test"));
    }
    // A plain movie of `frames` frames at 10 per second.
    void WriteMovie(const std::string& name, int frames)
    {
        WriteData("GameData/Language/English/Flash/" + name,
                  testkit::swf::Plain(testkit::swf::Frames(64, 48, 0x0A00, frames, uint16_t(frames))));
    }
    std::string Current()
    {
        std::string group;
        return music->GetCurrentTrack(group);
    }
};

} // namespace dialogstest
