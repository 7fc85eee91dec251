// The end notice: its duration from the sound, its phases, find-all mode, the
// music and sounds it stops, drawing read back from the headless device, and
// a missing picture.
#include "game/SpyGame/dialogs/tests/DialogsTestSupport.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/sound/aMusicManager.h"
#include "umbr/sound/aSound.h"

#include "ImageGen.h"
#include "SoundGen.h"

using namespace dialogstest;

namespace {

// The notice reads its sound and pictures from generated files, so each test decides which of them
// exist. They are written before Build.
class EndNoticeTest : public DialogsTest {
protected:
    CInvestigationEndNotice& Notice() { return set->endNotice; }
    // The file and its list entry go together; the notice's sound is then known by the name
    // without the extension.
    void WriteSound(double seconds)
    {
        WriteData("GameData/Sounds/investigation_completed.ogg",
                  soundgen::EncodeOgg(soundgen::Tone(440.0, seconds, 8000)));
        WriteData("GameData/Sounds/_sounds.list", "investigation_completed.ogg {Volume = 1.0}\n");
    }
    // The three pictures, 100 x 100 opaque red.
    void WritePictures()
    {
        const std::vector<uint8_t> red = imagegen::EncodePng(imagegen::Blank(100, 100, 0xFFFF0000u));
        std::string list;
        for (const char* name : {"The_end", "Investigation_complete", "The_end_find_all"}) {
            WriteData(std::string("GameData/Images/InGame/") + name + ".png", red);
            list += std::string(name) + ".png 8888 8888\n";
        }
        WriteData("GameData/Images/InGame/_images.list", list);
    }
    // Steps the notice to the time (from Show) in steps of 1/64 s.
    void RunTo(float seconds)
    {
        // Steps of 1/64 s are exact in binary, so the time does not drift. The margin of half a
        // step stops at the nearest step: a target of 3.4 ends at 3.40625. Time continues from the
        // previous call, and the loop also ends when the notice does, as for 8.2 s.
        while (Notice().GetTime() + 1.f / 128.f < seconds && Notice().IsShowing())
            Notice().Update(1.f / 64.f);
    }
    // A white screen under the GUI and the notice.
    void DrawOverWhite()
    {
        // The white ground makes the darkening measurable: a half-dark screen reads 0x7F in each
        // channel, where a black ground would show no change.
        Render([this] {
            hub->DrawRect(aVec2(0.f, 0.f), 1024, 768, aColor(0xFFFFFFFFu));
            Draw();
        });
    }
};

// Each colour channel may differ by 3, which absorbs the rounding of alpha blending.
void ExpectNear(uint32_t rgb, uint32_t expected)
{
    for (int shift : {16, 8, 0}) {
        const int got = int((rgb >> shift) & 0xFF);
        const int want = int((expected >> shift) & 0xFF);
        EXPECT_NEAR(got, want, 3) << std::hex << rgb << " vs " << expected;
    }
}

// Fractions are cut off, not rounded: 5.999 s gives 5.
TEST_F(EndNoticeTest, DurationIsTheSoundsWholeSecondsOrSeven)
{
    const struct {
        double seconds; // 0: no sound
        float duration;
    } cases[] = {{0.0, 7.f}, {5.999, 5.f}, {3.0, 3.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        if (c.seconds > 0.0)
            WriteSound(c.seconds);
        Build();
        EXPECT_EQ(Notice().GetDuration(), c.duration);
        // The fixture is rebuilt by hand between cases. The last SetUp leaves it whole for the
        // TearDown that GoogleTest runs after the test.
        TearDown();
        SetUp();
    }
}

// The duration is 7 without a sound, so the zoom ends at 7 / 2 = 3.5 s, the picture stays until 7
// s and the fade takes one more second. The times lie 0.1 s on either side of each change.
TEST_F(EndNoticeTest, PhasesWithoutTheSoundZoomToHalfStayToSevenFadeToEight)
{
    WritePictures();
    Build();
    Notice().Show(false);
    const struct {
        float time;
        int phase;
    } steps[] = {{3.4f, 1}, {3.6f, 2}, {6.9f, 2}, {7.1f, 3}, {7.9f, 3}, {8.1f, 4}};
    for (const auto& s : steps) {
        RunTo(s.time);
        EXPECT_EQ(Notice().GetPhase(), s.phase) << s.time;
    }
    EXPECT_FALSE(Notice().IsShowing());
}

// Find-all mode outranks the end of the game: with both set, the picture and the scale are those
// of find-all mode.
TEST_F(EndNoticeTest, PictureAndTargetScaleFollowFindAllMode)
{
    WritePictures();
    Build();
    const struct {
        bool endOfGame;
        bool findAll;
        const char* picture;
        float scale;
    } cases[] = {
        {false, false, "Investigation_complete", 1.8f},
        {true, false, "The_end", 1.8f},
        {false, true, "The_end_find_all", 1.5f},
        {true, true, "The_end_find_all", 1.5f},
    };
    for (const auto& c : cases) {
        g_profile.findAllMode = c.findAll;
        Notice().Show(c.endOfGame);
        EXPECT_EQ(Notice().GetPicture(), hub->GetImageManager()->GetImage(c.picture, ""));
        // Four seconds is past the end of the zoom at 3.5 s, so the scale has reached its target.
        RunTo(4.f);
        float scale = 0.f, alpha = 0.f, dark = 0.f;
        Notice().GetLook(scale, alpha, dark);
        EXPECT_FLOAT_EQ(scale, c.scale);
    }
}

// The notice's sound must start after everything else has been stopped, or it would be silenced
// with the rest. The effect belongs to a separate aSound and is not in the sound list, yet it has
// to stop too.
TEST_F(EndNoticeTest, ShowStopsTheMusicAndEverySoundThenPlaysItsOwn)
{
    WriteSound(3.0);
    WriteData("GameData/Sounds/effect.ogg", soundgen::EncodeOgg(soundgen::Tone(660.0, 3.0, 8000)));
    WriteData("GameData/Music/tune.ogg", soundgen::EncodeOgg(soundgen::Tone(330.0, 3.0, 8000)));
    Build();
    aSound effect;
    ASSERT_TRUE(effect.Load("sounds:effect.ogg", "", false));
    effect.Play(false, false);
    aMusicManager* music = hub->GetMusicManager();
    ASSERT_TRUE(music->LoadTrack("music:tune.ogg", "Test"));
    ASSERT_TRUE(music->Play("tune", "Test", false, true));
    std::string group;
    // Both the music and the effect are checked to be playing first, since the checks after Show
    // would otherwise pass without proving anything.
    ASSERT_FALSE(music->GetCurrentTrack(group).empty());
    ASSERT_TRUE(effect.IsPlaying());

    Notice().Show(false);
    EXPECT_TRUE(music->GetCurrentTrack(group).empty());
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_TRUE(hub->GetSoundManager()->GetSound("investigation_completed", "")->IsPlaying());
}

// With a duration of 7 the three times fall in the zoom, the stay and the fade, so hiding is tried
// in each phase. A notice without Init stays in PhaseNone, which differs from the PhaseIdle of one
// that is ready.
TEST_F(EndNoticeTest, HideAllDialogsEndsAShowingNoticeAndShowBeforeInitDoesNothing)
{
    Build();
    for (float time : {1.f, 5.f, 7.5f}) {
        Notice().Show(false);
        RunTo(time);
        ASSERT_TRUE(Notice().IsShowing());
        set->HideAllDialogs();
        EXPECT_EQ(Notice().GetPhase(), CInvestigationEndNotice::PhaseIdle);
    }
    CInvestigationEndNotice fresh;
    fresh.Show(true);
    EXPECT_EQ(fresh.GetPhase(), CInvestigationEndNotice::PhaseNone);
    fresh.Update(1.f);
    fresh.Draw();
    EXPECT_EQ(fresh.GetPhase(), CInvestigationEndNotice::PhaseNone);
}

// At 1.75 s red is 0.8 * 255 + 0.2 * 127 = 229, or 0xE5, and green and blue are 0.2 * 127 = 25, or
// 0x19. The 100-pixel picture reaches 57.5 pixels from the centre at scale 1.15 and 90 at 1.8, so
// the sample at 70 changes from outside to inside.
TEST_F(EndNoticeTest, DarkeningAndPictureReadBackAtPinnedTimes)
{
    WritePictures();
    Build();
    Notice().Show(false);
    // Duration 7: at 1.75 s half-way through the zoom (scale 1.15, picture
    // alpha 0.8, darkening 0.5); at 5 s full (scale 1.8); at 7.5 s the picture
    // at half alpha on black; at 8.2 s nothing.
    const struct {
        float time;
        uint32_t corner;
        uint32_t centre;
        uint32_t nearEdge; // 70 pixels right of the centre: outside at 1.15, inside at 1.8
    } cases[] = {
        {1.75f, 0x7F7F7F, 0xE51919, 0x7F7F7F},
        {5.f, 0x000000, 0xFF0000, 0xFF0000},
        {7.5f, 0x000000, 0x800000, 0x800000},
        {8.2f, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF},
    };
    // The times must rise from case to case, because RunTo moves forward from where the last case
    // stopped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        RunTo(c.time);
        DrawOverWhite();
        // The corner is far outside the picture at these scales and so shows the darkening alone.
        ExpectNear(Pixel(5, 5), c.corner);
        ExpectNear(Pixel(512, 384), c.centre);
        ExpectNear(Pixel(512 + 70, 384), c.nearEdge);
    }
}

// No pictures are written, so the lookup at Show fails. The notice still runs its phases and
// darkens the screen to black, with no red in the centre.
TEST_F(EndNoticeTest, MissingPictureDrawsTheDarkeningAndIsLoggedOnceAtShow)
{
    Build();
    log.Clear();
    Notice().Show(false);
    EXPECT_EQ(Notice().GetPicture(), nullptr);
    RunTo(5.f);
    // Several draws with a log count of 1 show that drawing does not report the missing picture
    // again.
    for (int i = 0; i < 3; ++i)
        DrawOverWhite();
    ExpectNear(Pixel(512, 384), 0x000000);
    EXPECT_EQ(log.CountLines("CInvestigationEndNotice::Show(). Picture 'Investigation_complete' not found"), 1);
    // The notice's own message stands alone; the image manager must not add its line for the same
    // picture.
    EXPECT_EQ(log.CountLines("aImageManager. Cannot find image: Investigation_complete"), 0);
}

} // namespace
