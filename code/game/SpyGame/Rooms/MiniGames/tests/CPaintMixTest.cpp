// A written paint machine without valves' pictures: the red button and the
// flags as click masks, changeColorSpeed 1 (seven colours besides black).
#include "game/SpyGame/Rooms/MiniGames/CPaintMix.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "game/SpyGame/puzzles/CColorIndicator.h"
#include "game/SpyGame/puzzles/CValveManager.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/testing/LogCapture.h"
#include "umbr/sound/aSerializeSound.h"

using namespace roomtest;

namespace {

class PaintMixTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    CPaintMix& Open(const std::string& paintSection)
    {
        WrittenRoom paint;
        paint.name = "PaintMix";
        paint.data["room.ini"] = "[Room]\nClass = PaintMix\nRoomSize = 1024 630\n[PaintMix]\n" + paintSection +
                                 "[ColorMixer]\nchangeColorSpeed = 1\n";
        std::string items = "[BACKGROUND]\nObject = bg\n[BTN_RED_ON]\nObject = red_on\n";
        std::string layouts = "@bg {X=0, Y=0, Width=1024, Height=630}\n@red_on {X=900, Y=500, Width=40, Height=40}\n";
        for (const char* name : {"BTN_RED_OFF", "SCREEN_OFF", "COMPLETED", "PUZZLEWON"}) {
            std::string object = name;
            for (char& c : object)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            items += std::string("[") + name + "]\nObject = " + object + "\nVisible = 0\n";
            layouts += "@" + object + " {X=1000, Y=600, Width=4, Height=4}\n";
        }
        paint.investigation["items_ext.ini"] = items;
        paint.text["layouts.list"] = layouts;
        paint.text["room.txt"] = "BatchDone = \"Done\"\n";
        return PlayWritten<CPaintMix>(paint);
    }
};

// Without targets every target is done: the red button wins at once and the
// completion never runs.
TEST_F(PaintMixTest, NoTargetsTheRedButtonWinsAtOnce)
{
    CPaintMix& paint = Open("");
    EXPECT_TRUE(paint.GetTargetColors().empty());
    for (int i = 0; i < 10; ++i)
        Step();
    ClickAt(920, 520);
    EXPECT_TRUE(paint.IsSolved());
    EXPECT_TRUE(Item("PUZZLEWON").IsVisible());
    EXPECT_FALSE(Item("COMPLETED").IsVisible());
    EXPECT_EQ(Message(), u"");
}

const std::string OnlyYellow = "targetColorsNumber = 3\n"
                               "ignoreColors = FFFF0000, FF00FF00 FF0000FF,FFFFFFFF FFFF00FF, FF00FFFF\n";

// Ignored colours leave only yellow: one target of three is drawn, with a log
// line, and the game goes on.
TEST_F(PaintMixTest, IgnoredColoursLimitTheDraw)
{
    CPaintMix& paint = Open(OnlyYellow);
    ASSERT_EQ(paint.GetTargetColors().size(), 1u);
    EXPECT_EQ(CPaintMix::Pack(paint.GetTargetColors()[0]), 0xFFFFFF00u);
    EXPECT_TRUE(log.HasLine("CPaintMix::GenerateTargetColors(). Only 1 of 3 target colours can be drawn."));
    ClickAt(920, 520); // a target remains: the button waits
    EXPECT_FALSE(paint.IsSolved());
    EXPECT_TRUE(Item("BTN_RED_ON").IsVisible());
}

// A second init after the load (the rooms' manager may call it again) reads
// the settings no second time: the ignored colours are not listed twice.
TEST_F(PaintMixTest, ASecondAfterLoadInitKeepsTheIgnoredColours)
{
    CPaintMix& paint = Open(OnlyYellow);
    ASSERT_EQ(paint.GetIgnoreColors().size(), 6u);
    ASSERT_TRUE(rooms->AfterLoadInitRoom("PaintMix", 0, 0));
    EXPECT_EQ(paint.GetIgnoreColors().size(), 6u);
}

// The room's own data starts with the targets, each as alpha, red, green,
// blue; a saved index past the targets is refused with the archive's error 5.
TEST_F(PaintMixTest, TheSaveHoldsTheTargetsAndRefusesAnIndexPastThem)
{
    using namespace aSerialize;
    CPaintMix& paint = Open(OnlyYellow);
    auto saved = SaveRoom();
    saved->BeginLoad();
    uint32_t count = 0;
    saved->SerializeSize(count);
    ASSERT_EQ(count, 1u);
    float channels[4] = {};
    for (float& channel : channels)
        SerializeValue(*saved, channel);
    EXPECT_EQ(std::vector<float>(channels, channels + 4), (std::vector<float>{1.f, 1.f, 1.f, 0.f}));
    saved->Abort();

    for (const uint32_t index : {1u, 2u}) {
        SCOPED_TRACE(index);
        aSerializeUnit unit;
        unit.BeginSave(true);
        SerializeBase<CRoomBase>(unit, paint);
        SerializeChild(unit, *paint.GetValveManager());
        SerializeChild(unit, *paint.GetIndicator());
        CColorMixer mixer = paint.GetMixer();
        SerializeChild(unit, mixer);
        uint32_t targets = 1;
        unit.SerializeSize(targets);
        for (float channel : {1.f, 1.f, 1.f, 0.f})
            SerializeValue(unit, channel);
        int32_t number = 3, glow = 0;
        uint32_t current = index;
        bool solved = false;
        SerializeValue(unit, number);
        SerializeValue(unit, current);
        SerializeValue(unit, solved);
        SerializeValue(unit, glow);
        for (int i = 0; i < 4; ++i)
            SerializeSound(unit, nullptr);
        unit.End();
        unit.BeginLoad();
        int code = 0;
        try {
            room->Serialize(unit, 0);
        } catch (const aSerializeException& e) {
            code = e.GetCode();
        }
        EXPECT_EQ(code, index == 1 ? 0 : 5);
        if (index == 1) {
            EXPECT_EQ(paint.GetCurrentTarget(), 1u); // every target done
        }
    }
}

} // namespace
