// The paint mix on its own, and the gauges over three 10 x 20 pictures
// (red, green, blue) at 100, 130 and 160 on a black screen.
#include "ControlBlock.h"
#include "ControlRoom.h"

#include "game/SpyGame/puzzles/CColorIndicator.h"
#include "game/SpyGame/puzzles/CColorMixer.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aOptionsFile.h"

#include <gtest/gtest.h>

using namespace puzzletest;

namespace {

// Null leaves the section out altogether, which is a different case from a section with the value
// 0.
aOptionsFile MixerOptions(const char* steps)
{
    aOptionsFile options;
    if (steps) {
        options.AddSection("ColorMixer");
        options.SelectSection("ColorMixer");
        options.SetValue("changeColorSpeed", steps);
    }
    return options;
}

CColorMixer MixerOf(const char* steps)
{
    CColorMixer mixer;
    aOptionsFile options = MixerOptions(steps);
    mixer.ReadFromIniFile(options);
    return mixer;
}

// Alpha is expected to be 1 for every mix, whatever alpha the paints had.
void ExpectColor(const CColorMixer& mixer, float red, float green, float blue)
{
    const CColorMixer::Color color = mixer.GetColor();
    EXPECT_FLOAT_EQ(color.red, red);
    EXPECT_FLOAT_EQ(color.green, green);
    EXPECT_FLOAT_EQ(color.blue, blue);
    EXPECT_FLOAT_EQ(color.alpha, 1.f);
}

} // namespace

TEST(ColorMixer, TheSpeedIsOneOverTheStepsOrOne)
{
    // Four steps give 1/4 = 0.25. Zero and negative steps fall back to 1, so the division never
    // sees a zero.
    const std::pair<const char*, float> cases[] = {{"4", 0.25f}, {"1", 1.f}, {"0", 1.f}, {"-3", 1.f}, {nullptr, 1.f}};
    for (const auto& [steps, speed] : cases)
        EXPECT_FLOAT_EQ(MixerOf(steps).GetChangeColorSpeed(), speed) << (steps ? steps : "no section");
    // A missing section keeps what was there.
    CColorMixer mixer = MixerOf("4");
    aOptionsFile none = MixerOptions(nullptr);
    mixer.ReadFromIniFile(none);
    EXPECT_FLOAT_EQ(mixer.GetChangeColorSpeed(), 0.25f);
}

TEST(ColorMixer, PouringIntoASaturatedChannelPushesTheOthersDown)
{
    CColorMixer mixer = MixerOf("4");
    mixer.AddColor(0.f, 1.f, 0.f, 1.f);
    // Red climbs 0.25, 0.5, 0.75, 1 and only reaches the top on the fourth pour. Nothing is cut
    // yet, so green keeps its 0.25.
    for (int i = 0; i < 4; ++i)
        mixer.AddColor(1.f, 0.f, 0.f, 1.f);
    ExpectColor(mixer, 1.f, 0.25f, 0.f);
    // Red would become 1.25. Green goes down by the same step, 0.25 - 0.25 = 0.
    mixer.AddColor(1.f, 0.f, 0.f, 1.f); // red cut at 1: green and blue lowered, blue not below 0
    ExpectColor(mixer, 1.f, 0.f, 0.f);

    // A channel the paint holds is not pushed down, even partly.
    CColorMixer half = MixerOf("2");
    // At speed 0.5 the first three pours give red 0.5 and blue 0.5, then green 0.5, then red 1 and
    // green 0.75. The fourth would take red to 1.5, so blue, absent from that paint, drops from
    // 0.5 to 0, while green rises by 0.5 * 0.5 to 1.
    half.AddColor(1.f, 0.f, 1.f, 1.f);
    half.AddColor(0.f, 1.f, 0.f, 1.f);
    half.AddColor(1.f, 0.5f, 0.f, 1.f);
    half.AddColor(1.f, 0.5f, 0.f, 1.f); // red cut: blue lowered, green raised
    ExpectColor(half, 1.f, 1.f, 0.f);
}

TEST(ColorMixer, OpaqueBlackDrainsAndOtherBlackAddsNothing)
{
    CColorMixer mixer = MixerOf("4");
    mixer.AddColor(1.f, 1.f, 0.f, 1.f);
    mixer.AddColor(1.f, 0.f, 0.f, 1.f);
    ExpectColor(mixer, 0.5f, 0.25f, 0.f);
    // Black with alpha below 1 leaves the mix as it is.
    mixer.AddColor(0.f, 0.f, 0.f, 0.5f);
    ExpectColor(mixer, 0.5f, 0.25f, 0.f);
    // Opaque black takes one step of 0.25 off each channel: red 0.5 to 0.25, green 0.25 to 0, and
    // blue stays at 0.
    mixer.AddColor(0.f, 0.f, 0.f, 1.f);
    ExpectColor(mixer, 0.25f, 0.f, 0.f);
    // Clears the mix but not the speed read from the settings.
    mixer.Reset();
    ExpectColor(mixer, 0.f, 0.f, 0.f);
    EXPECT_FLOAT_EQ(mixer.GetChangeColorSpeed(), 0.25f);
}

TEST(ColorMixer, SaveHoldsTheMixAsAChildThenTheSpeed)
{
    CColorMixer mixer = MixerOf("4");
    mixer.AddColor(1.f, 0.f, 1.f, 1.f);
    aSerialize::aSerializeUnit unit;
    unit.BeginSave(true);
    aSerialize::SerializeChild(unit, mixer);
    unit.End();

    unit.BeginLoad();
    auto block = unit.BeginChild("", 0);
    ASSERT_NE(block, nullptr);
    // The mix has a block of its own inside the mixer's block, and the read order must follow that
    // nesting.
    auto mix = block->BeginChild("", 0);
    ASSERT_NE(mix, nullptr);
    std::vector<uint8_t> bytes(mix->BytesLeft());
    mix->SerializeRaw(bytes.data(), bytes.size());
    // A zero byte, then red, green and blue. Alpha is not saved.
    std::vector<uint8_t> expected = {0};
    const std::vector<uint8_t> floats = FloatBytes({0.25f, 0.f, 0.25f});
    expected.insert(expected.end(), floats.begin(), floats.end());
    EXPECT_EQ(bytes, expected);
    unit.End();
    expected = {0};
    const std::vector<uint8_t> speed = FloatBytes({0.25f});
    expected.insert(expected.end(), speed.begin(), speed.end());
    // The mixer's own bytes, after the child, hold the speed and nothing of the colour.
    EXPECT_EQ(BlockBytes(mixer), expected);

    // Built without settings, so the speed of 0.25 checked below can only have come from the save.
    CColorMixer loaded;
    unit.BeginLoad();
    aSerialize::SerializeChild(unit, loaded);
    unit.End();
    ExpectColor(loaded, 0.25f, 0.f, 0.25f);
    EXPECT_FLOAT_EQ(loaded.GetChangeColorSpeed(), 0.25f);
}

namespace {

// Pure, opaque and different colours, so a pixel shows which gauge painted it.
const std::vector<Box> Gauges = {{"RED_INDICATOR", 100, 100, 10, 20, true, 0xFFFF0000},
                                 {"GREEN_INDICATOR", 130, 100, 10, 20, true, 0xFF00FF00},
                                 {"BLUE_INDICATOR", 160, 100, 10, 20, true, 0xFF0000FF}};

class ColorIndicatorTest : public ControlRoomTest {
protected:
    // The indicator takes its items from the room, so the room is opened first. The fixture owns
    // the indicator; the returned reference is valid until the next call replaces it.
    CColorIndicator& Make()
    {
        OpenRoom("", Gauges);
        indicator = std::make_unique<CColorIndicator>(room, 0);
        return *indicator;
    }
    void Draw()
    {
        // Rows that no gauge paints read back as black, which is how the tests see an empty part.
        graph->setClearColor(0xFF000000);
        ASSERT_TRUE(graph->beginScene());
        indicator->Render();
        graph->endScene();
    }
    std::unique_ptr<CColorIndicator> indicator;
};

} // namespace

TEST_F(ColorIndicatorTest, GaugesGlideAtHalfAGaugeASecond)
{
    CColorIndicator& gauges = Make();
    EXPECT_EQ(gauges.GetShownColor(), (CColorIndicator::Color{0.f, 0.f, 0.f, 1.f}));
    gauges.SetTargetColor(1.f, 0.5f, 0.f, 0.5f);
    // 0.5 s at half a gauge a second moves each channel by at most 0.25. Red and green both reach
    // 0.25, though their targets differ.
    gauges.Update(0.5f);
    EXPECT_EQ(gauges.GetShownColor(), (CColorIndicator::Color{0.25f, 0.25f, 0.f, 1.f})); // alpha stays
    // 10 s would allow a move of 5, but each channel stops at its target.
    gauges.Update(10.f);
    EXPECT_EQ(gauges.GetShownColor(), (CColorIndicator::Color{1.f, 0.5f, 0.f, 1.f}));

    gauges.SetTargetColor(0.f, 0.5f, 0.f, 1.f);
    for (int i = 0; i < 7; ++i)
        gauges.Update(0.25f);
    // Seven steps of 0.25 s lower red by 1.75 * 0.5 = 0.875, so 0.125 is left.
    EXPECT_FLOAT_EQ(gauges.GetShownColor().red, 0.125f); // 1.75 s
    gauges.Update(0.25f);
    // The whole colours can be compared here because the target alpha is 1, the same as the shown
    // alpha that never glides.
    EXPECT_EQ(gauges.GetShownColor(), gauges.GetTargetColor()); // 2 s
}

TEST_F(ColorIndicatorTest, EachGaugeDrawsItsLowestRows)
{
    CColorIndicator& gauges = Make();
    gauges.SetTargetColor(0.5f, 1.f, 0.f, 1.f);
    // Long enough for any gauge to arrive, as a full one takes 2 s.
    gauges.Update(10.f);
    Draw();
    // Level 0.5 of a 20-pixel picture is 10 rows counted from the bottom, y 110 to 119. Row 109 is
    // the first one left out.
    EXPECT_EQ(Pixel(105, 109), 0x000000u);
    EXPECT_EQ(Pixel(105, 110), 0xFF0000u);
    EXPECT_EQ(Pixel(105, 119), 0xFF0000u);
    EXPECT_EQ(Pixel(135, 100), 0x00FF00u);
    EXPECT_EQ(Pixel(165, 119), 0x000000u); // level 0
    gauges.SetVisible(false);
    Draw();
    EXPECT_EQ(Pixel(105, 119), 0x000000u);
    EXPECT_EQ(Pixel(135, 110), 0x000000u);
}

TEST_F(ColorIndicatorTest, SaveHoldsBothColoursAlphaFirstAndTheShownFlag)
{
    CColorIndicator& gauges = Make();
    // Four different values, so a change in the order of the saved channels would show.
    gauges.SetTargetColor(0.5f, 0.25f, 1.f, 0.75f);
    gauges.Update(0.5f);
    gauges.SetVisible(false);
    std::vector<uint8_t> expected = {0};
    // The target comes first as alpha, red, green, blue, then the shown colour in the same order.
    // After 0.5 s the shown channels are all 0.25 and the shown alpha is still 1. The last byte is
    // the cleared visible flag.
    const std::vector<uint8_t> floats = FloatBytes({0.75f, 0.5f, 0.25f, 1.f, 1.f, 0.25f, 0.25f, 0.25f});
    expected.insert(expected.end(), floats.begin(), floats.end());
    expected.push_back(0);
    EXPECT_EQ(BlockBytes(gauges), expected);

    CColorIndicator loaded(room, 0);
    SaveInto(gauges, loaded);
    EXPECT_EQ(loaded.GetTargetColor(), gauges.GetTargetColor());
    EXPECT_EQ(loaded.GetShownColor(), gauges.GetShownColor());
    EXPECT_FALSE(loaded.IsVisible());
}
