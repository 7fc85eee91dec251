// The soundtracks dialog on a small layout: two tracks that load and one
// that does not, played, paused, resumed, seeked and saved into the user's
// music folder of a private home.
#include "game/dialogs/CDialogSoundtracks.h"
#include "game/manager/testing/ExtrasTestFixture.h"
#include "umbr/gfx/aImage.h"
#include "umbr/gui/StaticImage.h"
#include "umbr/gui/StaticText.h"
#include "umbr/sound/aMusicManager.h"

#include "ImageGen.h"
#include "SoundGen.h"

using namespace testkit::game;

namespace {

class SoundtracksDialogTest : public ExtrasTest {
protected:
    std::unique_ptr<CDialogSoundtracks> player;
    std::unique_ptr<aImage> bar;
    std::vector<uint8_t> track1;

    void SetUp() override
    {
        ExtrasTest::SetUp();
        track1 = soundgen::EncodeOgg(soundgen::Tone(440.0, 2.0));
        WriteData("GameData/Soundtracks/Track1.ogg", track1);
        WriteData("GameData/Soundtracks/Track2.ogg", soundgen::EncodeOgg(soundgen::Tone(660.0, 65.0, 8000)));
        WriteData("GameData/bar.png", imagegen::EncodePng(imagegen::Blank(400, 10, 0xFF00FF00)));
        LoadLayout(SoundtracksLayout());
        player = std::make_unique<CDialogSoundtracks>();
        player->OneTimeInit();
        bar = std::make_unique<aImage>("gamedata:bar.png", 26, 21);
        for (const SoundtrackEntry& row : player->GetRows())
            static_cast<GUI::StaticImage*>(row.progress)->SetImage(bar.get());
    }
    void DropServers() override
    {
        player.reset();
        ManagerTest::DropServers();
    }
    void StepDialog() override { player->Update(0.02f); }
    void PlayButton(int row) { ClickAt(130, 130 + 100 * row); }
    const SoundtrackEntry& Row(int n) { return player->GetRows()[static_cast<size_t>(n)]; }
    bool Paused(int n) { return Row(n).sound->IsPlaying() && Row(n).sound->GetPause(); }
    bool Playing(int n) { return Row(n).sound->IsPlaying() && !Row(n).sound->GetPause(); }
    uint32_t Position(int n) { return Row(n).sound->GetPosition(); }
    bool SaveEnabled() { return Find("Save")->IsEnabled(true); }
};
} // namespace

TEST(CDialogSoundtracks, FormatTrackTimePadsTheMinutesWithASpace)
{
    const std::pair<uint32_t, const char*> cases[] = {
        {65000, " 1:05"}, {600000, "10:00"}, {0, " 0:00"}, {59999, " 0:59"}, {3599000, "59:59"}};
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(CDialogSoundtracks::FormatTrackTime(ms), text) << ms;
}

TEST_F(SoundtracksDialogTest, RowsTakeTheirNamesAndLengthsAndABrokenTrackNeverPlays)
{
    ASSERT_EQ(player->GetRows().size(), 3u);
    EXPECT_EQ(Row(0).name->GetText(), u"First");
    EXPECT_EQ(Row(2).name->GetText(), u"Third");
    EXPECT_EQ(Row(0).timeTotal->GetText(), u" 0:02");
    EXPECT_EQ(Row(1).timeTotal->GetText(), u" 1:05");
    EXPECT_EQ(Row(0).timeElapsed->GetText(), u" 0:00");
    EXPECT_TRUE(HasLine(Log(), "CDialogSoundtracks: Error load soundtrack gamedata:Soundtracks/Missing.ogg"));
    EXPECT_EQ(Row(2).fileName, "");
    EXPECT_EQ(Row(2).timeTotal->GetText(), u"--:--");
    EXPECT_FALSE(player->IsVisible());
    EXPECT_FALSE(player->GetSaveDialog()->IsVisible(true));
    EXPECT_FALSE(SaveEnabled());

    player->Show();
    PlayButton(2);
    EXPECT_FALSE(Row(2).sound->IsPlaying());
    EXPECT_EQ(player->GetCurrentTrack(), -1);
    EXPECT_TRUE(Row(2).statePlay->IsVisible(true));
    EXPECT_FALSE(SaveEnabled());
}

TEST_F(SoundtracksDialogTest, OneTrackPlaysAtATimeAndAPausedOneResumesWhereItWas)
{
    player->Show();
    Draw();
    PlayButton(0);
    EXPECT_TRUE(Playing(0));
    EXPECT_EQ(player->GetCurrentTrack(), 0);
    EXPECT_TRUE(Row(0).highlight->IsVisible(true));
    EXPECT_TRUE(Row(0).statePause->IsVisible(true));
    EXPECT_FALSE(Row(0).statePlay->IsVisible(true));
    EXPECT_FALSE(Row(0).select->IsVisible(true));
    EXPECT_TRUE(SaveEnabled());

    ClickAt(400, 155); // the bar's middle: half the length
    EXPECT_NEAR(Position(0), 1000u, 30u);
    Draw();
    EXPECT_EQ(Pixel(210, 155), 0x00FF00u); // the bar drawn up to the position
    EXPECT_EQ(Pixel(390, 155), 0x00FF00u);
    EXPECT_EQ(Pixel(410, 155), 0u);
    EXPECT_EQ(Row(0).timeElapsed->GetText(), u" 0:01");

    PlayButton(1); // the first pauses with its position and its play icon
    EXPECT_TRUE(Playing(1));
    EXPECT_TRUE(Paused(0));
    EXPECT_EQ(player->GetCurrentTrack(), 1);
    EXPECT_NEAR(Position(0), 1000u, 30u);
    EXPECT_TRUE(Row(0).statePlay->IsVisible(true));
    EXPECT_FALSE(Row(0).statePause->IsVisible(true));
    EXPECT_FALSE(Row(0).highlight->IsVisible(true));
    EXPECT_TRUE(Row(0).select->IsVisible(true));

    PlayButton(0); // resumed, not restarted
    EXPECT_TRUE(Playing(0));
    EXPECT_TRUE(Paused(1));
    EXPECT_NEAR(Position(0), 1000u, 30u);

    PlayButton(0); // paused: nothing plays unpaused, nothing to save
    EXPECT_TRUE(Paused(0));
    EXPECT_EQ(player->GetCurrentTrack(), -1);
    EXPECT_FALSE(SaveEnabled());
    ClickAt(350, 560);
    EXPECT_FALSE(player->GetSaveDialog()->IsVisible(true));
}

TEST_F(SoundtracksDialogTest, PressesNearTheBarOfThePlayingTrackSeek)
{
    player->Show();
    Draw();
    PlayButton(1);
    // The bar of the second row: x 200..600, y 250..260; its track is 65 s long.
    struct Case {
        int x, y;
        bool seeks;
    };
    const Case cases[] = {
        {300, 245, true},  // 5 above
        {320, 244, true},  // 6 above
        {340, 243, false}, // 7 above
        {360, 265, true},  // 5 below
        {380, 267, false}, // 7 below
        {600, 255, false}, // just right of the bar
        {500, 155, false}, // the bar of a row that does not play
    };
    uint32_t expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        ClickAt(c.x, c.y);
        if (c.seeks)
            expected = static_cast<uint32_t>(65000ull * static_cast<uint64_t>(c.x - 200) / 400);
        EXPECT_NEAR(Position(1), expected, 50u);
        EXPECT_TRUE(Playing(1));
    }
}

TEST_F(SoundtracksDialogTest, SaveCopiesThePlayingTrackOnceIntoTheMusicFolder)
{
    player->Show();
    Draw();
    PlayButton(0);
    ClickAt(350, 560);
    ASSERT_TRUE(player->GetSaveDialog()->IsVisible(true));
    const std::filesystem::path copy = tunes / "Vorn Extras/Track1.ogg";
    const std::string bytes = ReadText(copy);
    EXPECT_EQ(bytes, std::string(track1.begin(), track1.end()));
    auto* intro = static_cast<GUI::StaticText*>(Find("SaveIntro"));
    EXPECT_EQ(intro->GetText(), u"saved");
    EXPECT_EQ(intro->GetTextNormalColor().ToARGB(), 0xFFFAEABDu);
    EXPECT_EQ(Find("SaveDirectory")->GetText(), a_utf8ToWide(copy.string()));

    // While the report is open the rows ignore presses.
    PlayButton(1);
    EXPECT_FALSE(Row(1).sound->IsPlaying());
    EXPECT_TRUE(Playing(0));
    ClickAt(450, 420);
    EXPECT_FALSE(player->GetSaveDialog()->IsVisible(true));

    // Again: the copy exists and stays as it is.
    WriteText(copy, "kept");
    ClickAt(350, 560);
    EXPECT_EQ(intro->GetText(), u"exists");
    EXPECT_EQ(intro->GetTextNormalColor().ToARGB(), 0xFFFF0C0Cu);
    EXPECT_EQ(ReadText(copy), "kept");
}

TEST_F(SoundtracksDialogTest, ClosingStopsEveryTrackAndBringsBackTheMenuMusic)
{
    WriteData("GameData/Music/Theme.ogg", soundgen::EncodeOgg(soundgen::Tone(330.0, 1.0)));
    aMusicManager* music = hub->GetMusicManager();
    ASSERT_TRUE(music->LoadTrack("music:Theme.ogg", ""));
    ASSERT_TRUE(music->Play("Theme", "", false, true));
    std::string group;
    player->Show();
    EXPECT_EQ(music->GetCurrentTrack(group), "");
    Draw();
    PlayButton(0);
    PlayButton(1);
    ASSERT_TRUE(Paused(0));
    ClickAt(150, 560); // Back
    EXPECT_FALSE(player->IsVisible());
    for (int n = 0; n < 3; ++n) {
        EXPECT_FALSE(Row(n).sound->IsPlaying()) << n;
        EXPECT_TRUE(Row(n).statePlay->IsVisible(true)) << n;
        EXPECT_EQ(Row(n).timeElapsed->GetText(), u" 0:00") << n;
    }
    EXPECT_EQ(player->GetCurrentTrack(), -1);
    EXPECT_EQ(music->GetCurrentTrack(group), "Theme");
}

TEST_F(SoundtracksDialogTest, ATrackThatEndsReturnsToTheIdleLook)
{
    plat::snd::System* mixer = aSound::GetEngine().GetSystem();
    int rate = 0;
    ASSERT_EQ(mixer->getOutputRate(rate), plat::snd::Result::Ok);
    player->Show();
    Draw();
    PlayButton(0);
    ASSERT_EQ(mixer->Advance(rate * 3 / 2), plat::snd::Result::Ok);
    Draw();
    EXPECT_TRUE(Playing(0));
    EXPECT_EQ(Row(0).timeElapsed->GetText(), u" 0:01");
    ASSERT_EQ(mixer->Advance(rate), plat::snd::Result::Ok);
    Draw();
    EXPECT_FALSE(Row(0).sound->IsPlaying());
    EXPECT_EQ(player->GetCurrentTrack(), -1);
    EXPECT_TRUE(Row(0).statePlay->IsVisible(true));
    EXPECT_FALSE(Row(0).highlight->IsVisible(true));
    EXPECT_EQ(Row(0).timeElapsed->GetText(), u" 0:00");
    EXPECT_FALSE(SaveEnabled());
}
