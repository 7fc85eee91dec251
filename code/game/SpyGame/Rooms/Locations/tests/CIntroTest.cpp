// The intro room over written steps: card timing and fades with a fixed frame
// time, the video and picture geometry read back from the headless device,
// next and skip, the buttons' fades, pause and leave.
#include "game/SpyGame/Rooms/Locations/CIntro.h"
#include "game/SpyGame/dialogs/CInGameDialogs.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/sound/aSound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using namespace roomtest;

namespace {

// Powers of two: the step times add up exactly.
constexpr float Dt = 0.25f;

// Only the step sections differ between tests, so a test passes just its INTROBLOCK text and the
// rest stays fixed. All three items start with Visible = 0: a visible WININTRO can therefore only
// come from the intro itself.
WrittenRoom IntroLayout(const std::string& steps)
{
    WrittenRoom layout;
    layout.name = "Intro";
    layout.folder = "Rooms";
    layout.data["room.ini"] = "[Room]\nClass = Intro\nRoomSize = 1024 768\n";
    layout.text["objects.ini"] = "[film_text]\nClass = text\nX = 112\nY = 300\nWidth = 800\nHeight = 120\n"
                                 "Color = 00000000\n"
                                 "[subtitles_text]\nClass = text\nX = 112\nY = 600\nWidth = 800\nHeight = 60\n"
                                 "Color = 00000000\n";
    layout.text["layouts.list"] = "@win {X=0, Y=0, Width=1, Height=1}\n";
    layout.text["room.txt"] = "card = \"A card\"\n";
    layout.investigation["items_ext.ini"] = "[FILM_TEXT]\nObject = film_text\nVisible = 0\n"
                                            "[SUBTITLES_TEXT]\nObject = subtitles_text\nVisible = 0\n"
                                            "[WININTRO]\nObject = win\nVisible = 0\n";
    layout.investigation["room_ext.ini"] = steps;
    return layout;
}

// The keys go in after the fixed ones and must each end with a line break, because the next card's
// section header is appended straight behind them. With empty keys the step runs on its defaults.
std::string Card(int n, const std::string& keys)
{
    return "[INTROBLOCK" + std::to_string(n) + "]\nState = FTEXT\nTextID = card\n" + keys;
}

class IntroTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        // The base set-up has to run before Staged() is asked. GTEST_SKIP returns from here and
        // the test body is not run, but TearDown still is.
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }

    // The cast to a reference throws when the entered room is of another class, so a wrong Class
    // key fails the test at once instead of giving a null pointer.
    CIntro& Open(const std::string& steps)
    {
        OpenWritten(IntroLayout(steps));
        Enter("Intro");
        return dynamic_cast<CIntro&>(*room);
    }
    CIntro& Intro() { return dynamic_cast<CIntro&>(*room); }
    // One frame of the room alone with the fixed frame time.
    void Frame(float dt = Dt, bool paused = false)
    {
        // Input is updated before the room, so a mouse move made by MoveTo just before the call
        // counts in this very frame.
        input->Update();
        room->Update(dt, paused);
    }
    // The index of the running step, -1 once finished.
    int Current()
    {
        // The step pointer points into the vector that GetSteps returns, so subtracting the
        // vector's start gives the index. A null pointer means that no step is running.
        const CIntro::IntroStep* step = Intro().GetCurrentStep();
        return step ? int(step - Intro().GetSteps().data()) : -1;
    }
    // Alphas lie between 0 and 1, so -1 cannot be mistaken for the value of a running step.
    float Alpha() { return Intro().GetCurrentStep() ? Intro().GetCurrentStep()->alpha : -1.f; }
    bool Won() { return FlagVisible("Intro:WININTRO"); }
    // A linked folder of the written game made a real one (its entries
    // linked), with extra files copied from the staged game; the current
    // step started again so that it looks its files up anew.
    void FolderWith(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& files)
    {
        namespace fs = std::filesystem;
        // The path is walked part by part because a parent may be a link as well. If "GameData" is
        // linked, it becomes a real folder of links first; "Video" inside it is then itself a link
        // and gets the same treatment in the next round.
        fs::path path = data;
        for (const fs::path& part : fs::path(folder)) {
            path /= part;
            if (fs::is_symlink(path)) { // never written through into the staged game
                // The target is read before the link is removed, since afterwards nothing would
                // tell which entries have to be linked into the new folder.
                const fs::path target = fs::read_symlink(path);
                fs::remove(path);
                fs::create_directory(path);
                for (const fs::directory_entry& entry : fs::directory_iterator(target))
                    fs::create_symlink(entry.path(), path / entry.path().filename());
            } else if (!fs::exists(path)) {
                fs::create_directory(path);
            }
        }
        // copy_file without options throws when the name is already there, so the extra files need
        // names that the folder does not have yet.
        for (const auto& [name, source] : files)
            fs::copy_file(StagedFolder() / source, path / name);
        Intro().Reset();
        Enter("Intro");
    }
};

} // namespace

// Every row plays a fresh intro for a number of quarter-second frames and then reads the running
// step. ShowTime 5 and PauseNext 1 make 6 s, which is 24 frames: after 23 the first card is still
// current, after 24 the second one is, starting at alpha 0.
TEST_F(IntroTest, CardsLastTheirTimeAndFadeFrameByFrame)
{
    struct Row {
        const char* what;
        std::string steps;
        int frame;   // after this many frames
        int current; // the running step (-1 finished)
        float alpha; // of the running step, or -1
    };
    // The fade-out lies inside ShowTime: alpha rises from 0 s to 1 s, holds until 5 - 2 = 3 s, is
    // 0.5 at 4 s and 0 at 5 s. The card then stays current but invisible for the second of
    // PauseNext.
    const std::string showFadeOut = Card(1, "ShowTime = 5\nPauseNext = 1\nFadeIn = 1\nFadeOut = 2\n") + Card(2, "");
    // ShowTime is reached in frame 8. The pause runs to 2.5 s, so in frame 9 the first card is
    // still the running step, though already at alpha 0.
    const std::string instantOut = Card(1, "ShowTime = 2\nPauseNext = 0.5\nFadeOut = 0\n") + Card(2, "ShowTime = 9\n");
    const std::string noPause = Card(1, "ShowTime = 2\nFadeOut = 0\n") + Card(2, "ShowTime = 9\n");
    // In the last row each of the two cards lasts four frames, so the intro is finished after 8.
    // Section 4 is not read because the numbering breaks off at the missing 3; had it been read,
    // the index would be 2 here.
    const Row rows[] = {
        {"ShowTime 5 and PauseNext 1: still on at 5.75 s", showFadeOut, 23, 0, 0.f},
        {"ShowTime 5 and PauseNext 1: the next step at 6 s", showFadeOut, 24, 1, 0.f},
        {"FadeIn 1: half-way at 0.5 s", showFadeOut, 2, 0, 0.5f},
        {"FadeIn 1: opaque at 1 s", showFadeOut, 4, 0, 1.f},
        {"FadeOut 2: the fade starts at 3 s, opaque in that frame", showFadeOut, 12, 0, 1.f},
        {"FadeOut 2: half-way at 4 s", showFadeOut, 16, 0, 0.5f},
        {"FadeOut 2: invisible at 5 s", showFadeOut, 20, 0, 0.f},
        {"FadeIn 0: opaque from the frame after the start", instantOut, 1, 0, 1.f},
        {"FadeOut 0, PauseNext above 0: opaque when ShowTime is reached", instantOut, 8, 0, 1.f},
        {"FadeOut 0, PauseNext above 0: invisible from the next frame", instantOut, 9, 0, 0.f},
        {"FadeOut 0, PauseNext 0: the next step in the frame of ShowTime", noPause, 8, 1, 0.f},
        {"sections 1, 2 and 4: two steps", Card(1, "ShowTime = 1\n") + Card(2, "ShowTime = 1\n") + Card(4, ""), 8, -1,
         -1.f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CIntro& intro = Open(row.steps);
        for (int i = 0; i < row.frame; ++i)
            Frame();
        EXPECT_EQ(Current(), row.current);
        EXPECT_FLOAT_EQ(Alpha(), row.alpha);
        // The step's alpha has to reach the text item on the screen too. It is compared only while
        // the first card runs, where the row's alpha belongs to that card.
        if (row.current == 0) {
            EXPECT_FLOAT_EQ(intro.FindItem("FILM_TEXT")->GetAlpha(), row.alpha);
        }
        DropServers();
    }
}

// Steps are read from section 1 upwards, so a lone section 2 gives an empty list. Entering the
// room does not finish the intro yet; the first update does.
TEST_F(IntroTest, WithoutAFirstStepTheIntroEndsOnItsFirstFrame)
{
    CIntro& intro = Open(Card(2, "ShowTime = 1\n"));
    EXPECT_TRUE(intro.GetSteps().empty());
    EXPECT_FALSE(Won());
    Frame();
    EXPECT_TRUE(Won());
}

TEST_F(IntroTest, FadesOfNoLengthNeverGiveANonNumber)
{
    CIntro& intro = Open(Card(1, "ShowTime = 1\nFadeIn = 0\nFadeOut = 0\nPauseNext = 1\n"));
    // Frames of 0 s together with fades of 0 s are the cases where a division by zero could slip
    // into alpha or its speed. The times add up to 1.25 s: past ShowTime, hence the final alpha of
    // 0, but short of the 2 s at which the step would end and the pointer become null.
    for (const float dt : {0.f, 0.f, Dt, 0.f, Dt, Dt, Dt, 0.f, Dt}) {
        Frame(dt);
        ASSERT_NE(intro.GetCurrentStep(), nullptr);
        EXPECT_TRUE(std::isfinite(Alpha()));
        EXPECT_TRUE(std::isfinite(intro.GetCurrentStep()->alphaSpeed));
    }
    EXPECT_FLOAT_EQ(Alpha(), 0.f);
}

// A scale of 1.6 across 1024 pixels means a film 640 wide. Its picture covers the rows from 96 to
// 768 - 96 = 672, so the samples at 90 and 680 lie just outside it and the ones at 400 well
// inside.
TEST_F(IntroTest, TheVideoFillsTheScreenWidthCentred)
{
    CIntro& intro = Open("[INTROBLOCK1]\nState = VIDEO\nTextID = Intro\nSubID = Intro.srt\n");
    EXPECT_FLOAT_EQ(intro.GetVideoScale().x, 1.6f);
    EXPECT_FLOAT_EQ(intro.GetVideoScale().y, 1.6f);
    EXPECT_FLOAT_EQ(intro.GetVideoPos().x, 0.f);
    EXPECT_FLOAT_EQ(intro.GetVideoPos().y, 96.f);
    Step();
    // The film's first scene across the width, from edge to edge; black above and below.
    for (int x : {4, 100, 900, 1019})
        EXPECT_NE(Pixel(x, 400) & 0xFFFFFF, 0u) << x << ": " << std::hex << Pixel(x, 400);
    EXPECT_EQ(Pixel(512, 90), 0u) << std::hex << Pixel(512, 90);
    EXPECT_EQ(Pixel(512, 680), 0u) << std::hex << Pixel(512, 680);
}

// With no film to wait for, only PauseNext keeps the step alive: 1 s is four frames, so it is
// still current after three and gone after the fourth. The scale stays at 1 because there is no
// picture size to derive it from.
TEST_F(IntroTest, AMissingVideoIsLoggedAndItsStepEndsAfterThePause)
{
    CIntro& intro = Open("[INTROBLOCK1]\nState = VIDEO\nTextID = Nowhere\nPauseNext = 1\n" + Card(2, "ShowTime = 9\n"));
    EXPECT_TRUE(log.HasLine("CIntro::StartVideo(). Can't play video 'video:Nowhere.ogv'")) << log.Text();
    EXPECT_FLOAT_EQ(intro.GetVideoScale().x, 1.f);
    EXPECT_FLOAT_EQ(intro.GetVideoScale().y, 1.f);
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(Current(), 0);
    Frame();
    EXPECT_EQ(Current(), 1);
}

TEST_F(IntroTest, PicturesAreCentredAndLookedUpInOrder)
{
    struct Row {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files; // written into the video folder
        const char* name;
        int width, height;
    };
    // The copied files keep their content under another ending, so the size of the loaded picture
    // tells which of the two names was taken. A width of -1 asks for the size of the star picture,
    // measured below.
    const Row rows[] = {
        {"missing: an empty 100 x 100", {}, "Nowhere", 100, 100},
        {"the generated card", {}, "IntroCard", 400, 300},
        {".jng before .png", {{"Pick.png", "GameData/Video/IntroCard.png"}, {"Pick.jng", "GameData/Images/star.png"}},
         "Pick", -1, -1},
        {".png before .bmp", {{"Pick.png", "GameData/Video/IntroCard.png"}, {"Pick.bmp", "GameData/Images/star.png"}},
         "Pick", 400, 300},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CIntro& intro = Open(std::string("[INTROBLOCK1]\nState = IMAGE\nShowTime = 9\nTextID = ") + row.name + "\n");
        // Open has already started the step without these files. FolderWith puts them in place and
        // starts the step again, so the sizes read below come from the second lookup.
        if (!row.files.empty())
            FolderWith("GameData/Video", row.files);
        int width = row.width, height = row.height;
        if (width < 0) { // the star picture's own size
            aImage star;
            star.load((StagedFolder() / "GameData/Images/star.png").string(), 26, 21);
            width = star.getWidth();
            height = star.getHeight();
        }
        EXPECT_EQ(intro.GetImage().getWidth(), width);
        EXPECT_EQ(intro.GetImage().getHeight(), height);
        // The half is taken in whole numbers before the conversion to float, so an odd size rounds
        // down: a width of 25 would give 512 - 12 = 500. The card of 400 x 300 lands at 312, 234.
        EXPECT_FLOAT_EQ(intro.GetImagePos().x, float(512 - width / 2));
        EXPECT_FLOAT_EQ(intro.GetImagePos().y, float(384 - height / 2));
        DropServers();
        // Rows without files leave the link alone. In a real folder remove_all deletes the links
        // themselves and does not follow them, so the staged files they point to stay.
        if (!std::filesystem::is_symlink(data / "GameData/Video"))
            std::filesystem::remove_all(data / "GameData/Video"); // linked again by the next start
    }
}

TEST_F(IntroTest, TheLogoIsLookedForAmongTheLoadingScreenPictures)
{
    // The first lookup finds no such picture and gives the empty 100 x 100 one. That makes the
    // later width of 400, and the position 512 - 200 = 312, proof that the loading screen folder
    // was searched.
    CIntro& intro = Open("[INTROBLOCK1]\nState = IMAGE\nShowTime = 9\nTextID = Logo\n");
    EXPECT_EQ(intro.GetImage().getWidth(), 100);
    FolderWith("GameData/Language/English/images/loadingscreen", {{"Logo.png", "GameData/Video/IntroCard.png"}});
    EXPECT_EQ(intro.GetImage().getWidth(), 400);
    EXPECT_FLOAT_EQ(intro.GetImagePos().x, 312.f);
}

TEST_F(IntroTest, NextWalksTheSubtitleBlocksThenEndsTheStepAndSkipEndsTheIntro)
{
    CIntro& intro = Open("[INTROBLOCK1]\nState = VIDEO\nTextID = Intro\nSubID = Intro.srt\nNextForVideo = 1\n" +
                         Card(2, "ShowTime = 9\n") + Card(3, "ShowTime = 9\n"));
    ASSERT_EQ(intro.GetSubtitles().GetEntries().size(), 3u);
    Frame();
    // The test writes the dialog's result directly: 4 is next, 3 is skip, and the room puts the
    // state back to 2 once it has dealt with it. Three subtitle blocks mean that two nexts reach
    // blocks 1 and 2 within the same step.
    for (uint32_t block : {1u, 2u}) {
        dialogs->intro.SetState(4);
        Frame();
        EXPECT_EQ(Current(), 0);
        EXPECT_EQ(intro.GetSubtitles().GetCurrent(), block);
        EXPECT_EQ(dialogs->intro.GetState(), 2);
        // The sound track and the picture at the block's start.
        const aSubtitleEntry& entry = intro.GetSubtitles().GetEntries()[block];
        ASSERT_NE(intro.GetStepSound(), nullptr);
        // Positions are compared only while the sound really plays. One is in milliseconds and the
        // other in seconds, so both tolerances amount to 50 ms.
        if (intro.GetStepSound()->IsPlaying()) {
            EXPECT_NEAR(float(intro.GetStepSound()->GetPosition()), float(entry.startMs), 50.f);
            EXPECT_NEAR(intro.GetVideo().GetTime(), entry.start, 0.05f);
        }
    }
    // Block 2 is the last one, so a third next has no block to go to and ends the step, which must
    // stop the film as well.
    dialogs->intro.SetState(4);
    Frame();
    EXPECT_EQ(Current(), 1);
    EXPECT_FALSE(intro.GetVideo().IsPlaying());
    // Next without NextForVideo ends the step.
    dialogs->intro.SetState(4);
    Frame();
    EXPECT_EQ(Current(), 2);
    // Skip: finished, "WININTRO" on the next frame.
    dialogs->intro.SetState(3);
    Frame();
    EXPECT_EQ(Current(), -1);
    EXPECT_FALSE(Won());
    Frame();
    EXPECT_TRUE(Won());
}

TEST_F(IntroTest, SkipStopsTheVideo)
{
    CIntro& intro = Open("[INTROBLOCK1]\nState = VIDEO\nTextID = Intro\nSubID = Intro.srt\n");
    Frame();
    // Without this check the later "not playing" would also hold for a film that had never
    // started.
    ASSERT_TRUE(intro.GetVideo().IsPlaying());
    dialogs->intro.SetState(3);
    Frame();
    EXPECT_FALSE(intro.GetVideo().IsPlaying());
    Frame();
    EXPECT_TRUE(Won());
}

TEST_F(IntroTest, AResultAfterTheLastStepEndedTouchesNoStep)
{
    CIntro& intro = Open(Card(1, "ShowTime = 0.25\n"));
    for (const int code : {3, 4}) {
        SCOPED_TRACE(code);
        intro.Reset();
        room->Entry(nullptr);
        // The result is waiting before the frame in which the card runs out, so the step's end and
        // the result meet in one update. By then no step is current, and neither code may reach
        // for one.
        dialogs->intro.SetState(code);
        Frame(); // the card ends in this frame
        EXPECT_EQ(Current(), -1);
        EXPECT_FLOAT_EQ(intro.GetSteps()[0].elapsed, 0.25f);
        Frame();
        EXPECT_TRUE(Won());
    }
}

TEST_F(IntroTest, ButtonsFadeInOnActivityAndOutAfterTwoSeconds)
{
    CIntro& intro = Open(Card(1, "ShowTime = 60\n"));
    MoveTo(500, 300);
    Frame(0.1f);
    EXPECT_EQ(intro.GetButtonsState(), CIntro::ButtonsFadingIn);
    for (int i = 0; i < 5; ++i)
        Frame(0.1f);
    EXPECT_EQ(intro.GetButtonsState(), CIntro::ButtonsShown);
    EXPECT_FLOAT_EQ(intro.GetButtonsAlpha(), 1.f);
    // Still, 2 s after the last activity the fade-out starts.
    for (int i = 0; i < 20; ++i)
        Frame(0.1f);
    EXPECT_EQ(intro.GetButtonsState(), CIntro::ButtonsShown);
    Frame(0.1f);
    EXPECT_EQ(intro.GetButtonsState(), CIntro::ButtonsFadingOut);
    Frame(0.1f);
    Frame(0.1f);
    const float fading = intro.GetButtonsAlpha();
    EXPECT_LT(fading, 1.f);
    EXPECT_GT(fading, 0.f);
    // Movement during the fade-out: a fade-in from the same point.
    MoveTo(520, 300);
    // A frame of 0 s shows the turn from one fade to the other by itself, with no further fading
    // mixed into the alpha.
    Frame(0.f);
    EXPECT_EQ(intro.GetButtonsState(), CIntro::ButtonsFadingIn);
    EXPECT_NEAR(intro.GetButtonsAlpha(), 1.f - fading, 1e-5f);
    for (int i = 0; i < 35; ++i) // in, 2 s shown, out
        Frame(0.1f);
    EXPECT_EQ(intro.GetButtonsState(), CIntro::ButtonsHidden);
    EXPECT_FLOAT_EQ(intro.GetButtonsAlpha(), 0.f);
    EXPECT_EQ(graph->getCursor(), nullptr);
}

TEST_F(IntroTest, PauseHoldsEverythingAndLeaveRestoresThePanel)
{
    CIntro& intro = Open("[INTROBLOCK1]\nState = VIDEO\nTextID = Intro\n" + Card(2, "ShowTime = 9\n"));
    EXPECT_FALSE(dialogs->panel.IsVisible());
    EXPECT_TRUE(dialogs->intro.IsVisible());
    Frame();
    const float time = intro.GetVideo().GetTime();
    // Four paused frames would be a full second of film. Video time and step index must both be
    // the same afterwards.
    for (int i = 0; i < 4; ++i)
        Frame(Dt, true);
    EXPECT_FLOAT_EQ(intro.GetVideo().GetTime(), time);
    EXPECT_EQ(Current(), 0);
    ASSERT_NE(intro.GetStepSound(), nullptr);
    // Leaving in the middle of a step has to let go of its sound and swap the dialogs back:
    // entering had hidden the panel and shown the intro's own dialog.
    room->Leave();
    EXPECT_EQ(intro.GetStepSound(), nullptr);
    EXPECT_FALSE(dialogs->intro.IsVisible());
    EXPECT_TRUE(dialogs->panel.IsVisible());
    // The room was left by hand above, so the driver must not go on holding it as the current one.
    room = nullptr;
}
