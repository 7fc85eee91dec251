// The paint machine of the sample 1.Demo (the room fills the play area): the
// valves red, green and blue at (160, 160 / 280 / 400), the clear button at
// (280, 495), the red button at (900, 490). Each opening of a valve pours half
// a channel (changeColorSpeed 2); only the mixes of two valves are drawn
// (red and green, green and blue, red and blue). The calendar clock is
// pinned, so the targets follow the pinned second.
#include "game/SpyGame/Rooms/MiniGames/CPaintMix.h"
#include "game/SpyGame/Rooms/MiniGames/PaintTargets.h"
#include "game/SpyGame/puzzles/CColorIndicator.h"
#include "game/SpyGame/puzzles/CValve.h"
#include "game/SpyGame/puzzles/CValveManager.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "platform/core/Clock.h"
#include "umbr/gfx/aParticleSystem.h"
#include "umbr/sound/aSound.h"
#include "umbr/util/aRandom.h"

#include <cmath>

using namespace roomtest;

namespace {

constexpr int64_t Second = 1000000000;

// Half of two valves' colours, none of the third.
bool TwoValveMix(const CPaintMix::Color& c)
{
    return int(c.red == 0.5f) + int(c.green == 0.5f) + int(c.blue == 0.5f) == 2 && c.red + c.green + c.blue == 1.f;
}

class SamplePaintMix : public DemoRoomDriver {
protected:
    CPaintMix& Open()
    {
        auto& mix = dynamic_cast<CPaintMix&>(Enter("PaintMix"));
        CloseMessage();
        return mix;
    }
    static std::pair<int, int> ValvePoint(int valve) { return {160, 160 + 120 * valve}; }
    // A valve pressed once it is closed, and the frames stepped until it has
    // opened (and poured).
    void Pour(int valve)
    {
        for (int i = 0; i < 60 && Valve(valve).GetState() != CValve::Closed; ++i)
            Step();
        ClickAt(ValvePoint(valve).first, ValvePoint(valve).second);
        for (int i = 0; i < 60 && Valve(valve).GetState() == CValve::Opening; ++i)
            Step();
    }
    CValve& Valve(int valve) { return *mix().GetValveManager()->GetValves()[size_t(valve)]; }
    CPaintMix& mix() { return dynamic_cast<CPaintMix&>(*room); }
    // The pours of each valve that make the colour.
    void MixUp(const CPaintMix::Color& target)
    {
        const float channels[] = {target.red, target.green, target.blue};
        for (int valve = 0; valve < 3; ++valve)
            for (int i = 0; i < int(std::lround(channels[valve] * 2.f)); ++i)
                Pour(valve);
    }
    // Frames until the glow is over (two seconds and a little).
    void GlowOut()
    {
        for (int i = 0; i < 150 && mix().GetGlowState() != 0; ++i)
            Step();
    }
    bool Playing(const char* id)
    {
        aSound* sound = room->GetSound(id);
        return sound && sound->IsPlaying();
    }
    std::u16string ColorsLeft() { return Item("COLORS_LEFT").GetText(); }
};

TEST_F(SamplePaintMix, ThreeTargetsOnTheHalfGridTheFirstShown)
{
    CPaintMix& paint = Open();
    ASSERT_EQ(paint.GetTargetColors().size(), 3u);
    for (const CPaintMix::Color& c : paint.GetTargetColors()) {
        for (float channel : {c.red, c.green, c.blue})
            EXPECT_EQ(channel * 2.f, std::round(channel * 2.f));
        EXPECT_TRUE(c.red == c.green || c.green == c.blue || c.red == c.blue);
        EXPECT_TRUE(TwoValveMix(c));
    }
    EXPECT_EQ(Item("TARGET_COLOR").GetColor(), CPaintMix::Pack(paint.GetTargetColors()[0]));
    EXPECT_EQ(Item("CURRENT_COLOR").GetColor(), 0xFF000000u);
    EXPECT_EQ(ColorsLeft(), u"3");
    EXPECT_EQ(room->GetRoomFlags()[2], 1); // the solve button from the start
}

TEST_F(SamplePaintMix, TheDrawFollowsThePinnedSecond)
{
    Open();
    plat::clock::Pin(1234 * Second);
    room->Reset();
    const std::vector<CPaintMix::Color> first = mix().GetTargetColors();
    plat::clock::Pin(1234 * Second + Second / 2);
    room->Reset();
    const std::vector<CPaintMix::Color> again = mix().GetTargetColors();
    std::vector<CPaintMix::Color> ignored;
    for (const CPaintMix::Color& c : PaintTargets::Candidates(2))
        if (!TwoValveMix(c))
            ignored.push_back(c);
    a_srand(1234);
    const std::vector<CPaintMix::Color> expected = PaintTargets::Draw(2, 3, ignored);
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(again.size(), 3u);
    ASSERT_EQ(expected.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(CPaintMix::Pack(first[i]), CPaintMix::Pack(expected[i]));
        EXPECT_EQ(CPaintMix::Pack(again[i]), CPaintMix::Pack(expected[i]));
    }
}

TEST_F(SamplePaintMix, AValvePoursOnceAMatchGlowsThenTheNextTargetShows)
{
    CPaintMix& paint = Open();
    const CPaintMix::Color target = paint.GetTargetColors()[0];
    // One opening pours once, however long the valve stays open.
    const int first = target.red > 0.f ? 0 : 1;
    Pour(first);
    const CPaintMix::Color poured = paint.GetMixer().GetColor();
    EXPECT_FLOAT_EQ(first == 0 ? poured.red : poured.green, 0.5f);
    EXPECT_EQ(Item("CURRENT_COLOR").GetColor(), CPaintMix::Pack(poured));
    EXPECT_EQ(paint.GetIndicator()->GetTargetColor(), (CColorIndicator::Color{poured.red, poured.green, poured.blue, 1.f}));
    // The clear button empties the mix.
    Press(280, 495);
    EXPECT_TRUE(Item("CLEAR_BTN_PRESSED").IsVisible());
    Release();
    EXPECT_FALSE(Item("CLEAR_BTN_PRESSED").IsVisible()); // hidden on the release
    EXPECT_EQ(Item("CURRENT_COLOR").GetColor(), 0xFF000000u);

    MixUp(target);
    EXPECT_EQ(paint.GetGlowState(), 1);
    EXPECT_TRUE(Playing("color_matched"));
    // During the glow a press on a closed valve is ignored, the clear button still works.
    const int closed = Valve(0).GetState() == CValve::Closed ? 0 : 1;
    ClickAt(ValvePoint(closed).first, ValvePoint(closed).second);
    EXPECT_EQ(Valve(closed).GetState(), CValve::Closed);
    ClickAt(280, 495);
    EXPECT_EQ(Item("CURRENT_COLOR").GetColor(), 0xFF000000u);
    // One second in, one second out.
    int frames = 2;
    while (paint.GetGlowState() == 1 && frames < 200)
        Step(), ++frames;
    EXPECT_NEAR(float(frames) * FrameTime, 1.f, 0.1f);
    EXPECT_FLOAT_EQ(Item("CURRENT_COLOR_GLOW").GetAlpha(), 1.f);
    frames = 0;
    while (paint.GetGlowState() == 2 && frames < 200)
        Step(), ++frames;
    EXPECT_NEAR(float(frames) * FrameTime, 1.f, 0.1f);
    EXPECT_EQ(paint.GetCurrentTarget(), 1u);
    EXPECT_EQ(Item("TARGET_COLOR").GetColor(), CPaintMix::Pack(paint.GetTargetColors()[1]));
    EXPECT_EQ(Item("CURRENT_COLOR").GetColor(), 0xFF000000u);
    EXPECT_EQ(ColorsLeft(), u"2");
}

// The red button does nothing while a target remains, with or without a glow
// running (a press during the glow must not switch the machine off for good).
TEST_F(SamplePaintMix, TheRedButtonWaitsForTheLastTarget)
{
    CPaintMix& paint = Open();
    for (bool glowing : {false, true}) {
        SCOPED_TRACE(glowing);
        if (glowing)
            MixUp(paint.GetTargetColors()[0]);
        ASSERT_EQ(paint.GetGlowState() != 0, glowing);
        ClickAt(900, 490);
        EXPECT_TRUE(Item("BTN_RED_ON").IsVisible());
        EXPECT_FALSE(Item("BTN_RED_OFF").IsVisible() || Item("SCREEN_OFF").IsVisible());
        EXPECT_FALSE(paint.IsSolved());
    }
}

TEST_F(SamplePaintMix, TheLastMatchCompletesAndTheRedButtonWins)
{
    CPaintMix& paint = Open();
    EXPECT_TRUE(Playing("color_machine_running"));
    for (size_t i = 0; i < 3; ++i) {
        MixUp(paint.GetTargetColors()[i]);
        GlowOut();
    }
    EXPECT_EQ(paint.GetCurrentTarget(), 3u);
    for (const char* hidden : {"INSTRUCTIONS", "IN_PROGRESS", "COLORSAMPLE", "COLORS_LEFT", "CURRENT_COLOR",
                               "CURRENT_COLOR_GLOW", "TARGET_COLOR", "TARGET_COLOR_GLOW", "INDICATOR"})
        EXPECT_FALSE(Item(hidden).IsVisible()) << hidden;
    EXPECT_TRUE(Item("COMPLETED").IsVisible());
    EXPECT_FALSE(paint.GetIndicator()->IsVisible());
    EXPECT_EQ(Message(), u"Batch done. Switch the machine off with the red button.");
    ASSERT_NE(paint.GetGlint(), nullptr);
    EXPECT_EQ(paint.GetGlint()->GetPosition(), aVec2(33.f, 482.f));
    EXPECT_EQ(Item("BTN_RED_ON").GetCursorName(), "custom_hand");
    EXPECT_EQ(Item("VALVE_RED_CLOSED").GetCursorName(), "default");
    CloseMessage();
    // Valves are off now.
    ClickAt(ValvePoint(0).first, ValvePoint(0).second);
    EXPECT_EQ(Valve(0).GetState(), CValve::Closed);

    ClickAt(900, 490);
    EXPECT_TRUE(paint.IsSolved());
    EXPECT_TRUE(FlagVisible("PaintMix:PUZZLEWON"));
    EXPECT_TRUE(Item("BTN_RED_OFF").IsVisible() && Item("SCREEN_OFF").IsVisible());
    EXPECT_FALSE(Item("BTN_RED_ON").IsVisible());
    EXPECT_FALSE(Playing("color_machine_running"));
    EXPECT_TRUE(Playing("solve"));
    EXPECT_EQ(room->GetRoomFlags()[2], 0);
}

// While a colour is mixed the mix box shows it, and each target matched has
// its word: the next one is up, or, after the last, the batch is done.
TEST_F(SamplePaintMix, ScreenSaysTheMixAndAWordForEachTargetMatched)
{
    CPaintMix& paint = Open();
    const struct {
        size_t target;
        const char16_t* word;
    } cases[] = {{0, u"That colour matches. On to the next target."},
                 {1, u"That colour matches. On to the next target."},
                 {2, u"Batch done. Switch the machine off with the red button."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const CPaintMix::Color target = paint.GetTargetColors()[c.target];
        const int valve = target.red > 0.f ? 0 : 1;
        Pour(valve);
        Step();
        // The mix box (420, 300, 160 x 100) in the colour of one pour.
        const uint32_t poured = Pixel(500, 350);
        EXPECT_EQ(poured, valve == 0 ? 0x800000u : 0x008000u) << std::hex << poured;
        EXPECT_EQ(Message(), u"");
        for (int other = valve + 1; other < 3; ++other)
            for (int i = 0; i < int(std::lround((other == 1 ? target.green : target.blue) * 2.f)); ++i)
                Pour(other);
        GlowOut();
        EXPECT_EQ(paint.GetCurrentTarget(), c.target + 1);
        EXPECT_EQ(Message(), c.word);
        CloseMessage();
    }
}

TEST_F(SamplePaintMix, CheatSwitchesOffAndWins)
{
    CPaintMix& paint = Open();
    room->Cheat();
    EXPECT_TRUE(paint.IsSolved());
    EXPECT_EQ(paint.GetCurrentTarget(), 3u);
    EXPECT_EQ(ColorsLeft(), u"0");
    EXPECT_TRUE(FlagVisible("PaintMix:PUZZLEWON"));
    EXPECT_TRUE(Item("BTN_RED_OFF").IsVisible() && !Item("BTN_RED_ON").IsVisible());
    EXPECT_FALSE(Item("COMPLETED").IsVisible()); // the completion does not run
    EXPECT_EQ(room->GetRoomFlags()[2], 0);
}

TEST_F(SamplePaintMix, TheLoopStartsOnceIsSilencedOnLeaveAndStopsWhenSolved)
{
    Open();
    EXPECT_TRUE(Playing("color_machine_running"));
    aSound* loop = room->GetSound("color_machine_running");
    ASSERT_NE(loop, nullptr);
    Enter("Hall");
    EXPECT_TRUE(loop->IsPlaying()); // silent but running
    loop->Stop();
    Open(); // a second visit does not start it again
    EXPECT_FALSE(Playing("color_machine_running"));
}

TEST_F(SamplePaintMix, ALoadedGameKeepsTargetsIndexGlowAndMix)
{
    CPaintMix& paint = Open();
    MixUp(paint.GetTargetColors()[0]);
    GlowOut();
    MixUp(paint.GetTargetColors()[1]);
    ASSERT_EQ(paint.GetGlowState(), 1);
    const std::vector<CPaintMix::Color> targets = paint.GetTargetColors();
    const CPaintMix::Color mixed = paint.GetMixer().GetColor();
    auto saved = SaveRooms();
    plat::clock::Pin(987654 * Second); // a new draw would differ
    ResetGame();
    LoadRooms(*saved);
    auto& loaded = dynamic_cast<CPaintMix&>(*rooms->GetRoom("PaintMix"));
    ASSERT_EQ(loaded.GetTargetColors().size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(CPaintMix::Pack(loaded.GetTargetColors()[i]), CPaintMix::Pack(targets[i]));
    EXPECT_EQ(loaded.GetCurrentTarget(), 1u);
    EXPECT_EQ(loaded.GetGlowState(), 1);
    EXPECT_EQ(CPaintMix::Pack(loaded.GetMixer().GetColor()), CPaintMix::Pack(mixed));
    EXPECT_EQ(loaded.GetTargetColorsNumber(), 3);
    EXPECT_FALSE(loaded.IsSolved());
}

} // namespace
