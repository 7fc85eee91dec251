// Touch switches over the switch SWITCH (100, 100, 40 x 40) with three state
// pictures of 10 x 10 in red, green and blue, drawn centred at 115, 115.
#include "ControlRoom.h"

#include "game/SpyGame/puzzles/CTouchSwitchControl.h"

#include "umbr/gfx/aGraphServer.h"

using namespace puzzletest;

namespace {

// The state items are hidden and lie at 0, 0, so a colour at the switch can come only from the
// control's own drawing.
const std::vector<Box> Boxes = {{"SWITCH", 100, 100, 40, 40},
                                {"S1", 0, 0, 10, 10, false, 0xFFFF0000},
                                {"S2", 0, 0, 10, 10, false, 0xFF00FF00},
                                {"S3", 0, 0, 10, 10, false, 0xFF0000FF}};
// States count from 1 here and from 0 in the control, so state = 1 is GetState() 0. With three
// pictures, 0 and 4 are the nearest numbers out of range on either side.
const std::string Ini = "[States]\nstateItems = S1, S2, S3\n"
                        "[Holes]\nstateItems = S1, GHOST\n"
                        "[Sw]\nitem = SWITCH\nstate = 1\ntargetState = 2\n"
                        "[Third]\nitem = SWITCH\nstate = 3\n"
                        "[Zero]\nitem = SWITCH\ntargetState = 0\n"
                        "[Over]\nitem = SWITCH\nstate = 4\ntargetState = 4\n"
                        "[Nameless]\nitem = NOBODY\n";

struct Heard : CTouchSwitchControlDelegate {
    std::vector<uint32_t> states;
    void OnSwitchStateChanged(CTouchSwitchControl*, uint32_t state) override { states.push_back(state); }
};

class TouchSwitchTest : public ControlRoomTest {
protected:
    // The pictures and the switch's own settings come from two sections, so a test can pair good
    // ones with missing ones.
    std::unique_ptr<CTouchSwitchControl> Make(const std::string& states, const std::string& own)
    {
        if (!room)
            OpenRoom(Ini, Boxes);
        auto control = std::make_unique<CTouchSwitchControl>(room, states, own);
        control->SetDelegate(&told);
        return control;
    }
    // The colour at the switch's middle once the control is drawn on black.
    uint32_t Shown(CTouchSwitchControl& control)
    {
        graph->setClearColor(0xFF000000);
        EXPECT_TRUE(graph->beginScene());
        control.Render();
        graph->endScene();
        // A 10 pixel picture centred on a 40 pixel switch starts at 100 + (40 - 10) / 2 = 115, so
        // 114 must still be black whatever state is shown.
        EXPECT_EQ(Pixel(114, 114), 0x000000u);
        return Pixel(115, 115);
    }
    Heard told;
};

} // namespace

TEST_F(TouchSwitchTest, ThreePressesComeBackWithNotices)
{
    auto control = Make("States", "Sw");
    EXPECT_EQ(control->GetItem(), &Item("SWITCH"));
    // The right edge is excluded: 139.9 still hits in y, while 140 misses in x.
    EXPECT_TRUE(control->HitTest(100.f, 139.9f));
    EXPECT_FALSE(control->HitTest(140.f, 120.f));
    EXPECT_EQ(Shown(*control), 0xFF0000u);
    EXPECT_FALSE(control->IsInTargetState());
    control->NextState();
    EXPECT_TRUE(control->IsInTargetState());
    EXPECT_EQ(Shown(*control), 0x00FF00u);
    control->NextState();
    control->NextState();
    EXPECT_EQ(control->GetState(), 0u);
    // From the first state the presses lead to the second, the third and back to the first, each
    // told with its number counted from 1.
    EXPECT_EQ(told.states, (std::vector<uint32_t>{2, 3, 1}));
    control->SetTargetState();
    EXPECT_EQ(control->GetState(), 1u);
    EXPECT_EQ(told.states.back(), 2u); // counted from 1
}

TEST_F(TouchSwitchTest, OutOfRangeNumbersMeanNoTargetAndTheFirstState)
{
    for (const char* section : {"Zero", "Over", "Nowhere"}) {
        SCOPED_TRACE(section);
        auto control = Make("States", section);
        EXPECT_EQ(control->GetTargetState(), -1);
        EXPECT_EQ(control->GetState(), 0u);
        EXPECT_FALSE(control->IsInTargetState());
        // Without a target this changes nothing and tells nobody.
        control->SetTargetState();
        EXPECT_EQ(control->GetState(), 0u);
    }
    EXPECT_TRUE(told.states.empty());
}

TEST_F(TouchSwitchTest, WithoutStatesPressesAreIgnoredAndNothingIsDrawn)
{
    auto control = Make("Nowhere", "Sw");
    control->NextState();
    EXPECT_EQ(control->GetState(), 0u);
    EXPECT_TRUE(told.states.empty());
    EXPECT_EQ(Shown(*control), 0x000000u);
}

TEST_F(TouchSwitchTest, MissingPicturesAndItemAreLoggedAndSkipped)
{
    auto holes = Make("Holes", "Sw");
    EXPECT_TRUE(log.HasFragment("no state picture GHOST in [Holes]"));
    // The missing picture keeps its place in the list: the press moves onto it, and the switch
    // then draws nothing.
    holes->NextState(); // onto the missing picture
    EXPECT_EQ(Shown(*holes), 0x000000u);

    auto nameless = Make("States", "Nameless");
    EXPECT_TRUE(log.HasFragment("no switch item \"NOBODY\" in [Nameless]"));
    EXPECT_FALSE(nameless->HitTest(0.f, 0.f));
    EXPECT_EQ(Shown(*nameless), 0x000000u);
}

TEST_F(TouchSwitchTest, ALoadShowsTheSavedStateAndKeepsTheDataTarget)
{
    auto control = Make("States", "Third");
    auto loaded = Make("States", "Sw");
    // State 3 arrives as index 2, without a notice. The saved control has no target, so the 1
    // found afterwards is the loading control's own.
    SaveInto(*control, *loaded);
    EXPECT_EQ(loaded->GetState(), 2u);
    EXPECT_EQ(Shown(*loaded), 0x0000FFu);
    EXPECT_EQ(loaded->GetTargetState(), 1);
    EXPECT_TRUE(told.states.empty());
}
