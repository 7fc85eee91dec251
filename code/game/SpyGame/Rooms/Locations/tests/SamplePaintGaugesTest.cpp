// The sample paint machine's gauges: an emptied mix shows empty gauges at
// once, not the last mix gliding away.
#include "game/SpyGame/Rooms/MiniGames/CPaintMix.h"
#include "game/SpyGame/puzzles/CColorIndicator.h"
#include "game/SpyGame/testing/RoomDriver.h"

using namespace roomtest;

namespace {

class SamplePaintGauges : public DemoRoomDriver {};

TEST_F(SamplePaintGauges, TheClearButtonEmptiesTheGaugesAtOnce)
{
    auto& paint = dynamic_cast<CPaintMix&>(Enter("PaintMix"));
    CloseMessage();
    ASSERT_NE(paint.GetIndicator(), nullptr);
    ClickAt(160, 160); // the red valve
    for (int i = 0; i < 150 && paint.GetIndicator()->GetShownColor().red < 0.2f; ++i)
        Step();
    ASSERT_GT(paint.GetIndicator()->GetShownColor().red, 0.f) << "the red poured";
    ClickAt(280, 495); // the clear button
    Step();
    const CColorIndicator::Color shown = paint.GetIndicator()->GetShownColor();
    EXPECT_EQ(shown.red, 0.f);
    EXPECT_EQ(shown.green, 0.f);
    EXPECT_EQ(shown.blue, 0.f);
}

} // namespace
