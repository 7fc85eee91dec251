// The selector over a track 100 high at y 120: the marker (10 high) centres
// on 120 + offset; presses above or below it step, a press on it drags.
#include "ControlRoom.h"

#include "game/SpyGame/puzzles/CDiscreteSelector.h"

#include "umbr/kernel/aSerializeChild.h"

using namespace puzzletest;

namespace {

// BODY spans y 100 to 240 and the TRACK 120 to 220, so the presses at 110 and 235 land on the body
// but outside the track. SHORT is 3 high, fewer pixels than its five points.
const std::vector<Box> Boxes = {{"BODY", 100, 100, 40, 140},  {"TRACK", 110, 120, 20, 100},
                                {"KNOB", 105, 0, 30, 10},     {"SHORT", 300, 120, 20, 3},
                                {"KNOB2", 300, 0, 10, 10}};
// Listed gives both keys, and its three offsets win over PointsNumber = 5; its list mixes a comma
// and a space as separators. GHOST is no box, so NoKnob names a marker the room lacks.
const std::string Ini = "[Five]\nSelectorItem = BODY\nMarkerItem = KNOB\nLimiterItem = TRACK\nPointsNumber = 5\n"
                        "[Two]\nSelectorItem = BODY\nMarkerItem = KNOB\nLimiterItem = TRACK\nPointsNumber = 2\n"
                        "[One]\nSelectorItem = BODY\nMarkerItem = KNOB\nLimiterItem = TRACK\nPointsNumber = 1\n"
                        "[Zero]\nSelectorItem = BODY\nMarkerItem = KNOB\nLimiterItem = TRACK\nPointsNumber = 0\n"
                        "[Minus]\nSelectorItem = BODY\nMarkerItem = KNOB\nLimiterItem = TRACK\nPointsNumber = -2\n"
                        "[Bare]\nSelectorItem = BODY\nMarkerItem = KNOB\nLimiterItem = TRACK\n"
                        "[Listed]\nSelectorItem = BODY\nMarkerItem = KNOB\nLimiterItem = TRACK\n"
                        "PointOffsets = 0, 10 40\nPointsNumber = 5\n"
                        "[Short]\nSelectorItem = BODY\nMarkerItem = KNOB2\nLimiterItem = SHORT\nPointsNumber = 5\n"
                        "[NoKnob]\nSelectorItem = BODY\nMarkerItem = GHOST\nLimiterItem = TRACK\nPointsNumber = 5\n";

class DiscreteSelectorTest : public ControlRoomTest {
protected:
    std::unique_ptr<CDiscreteSelector> Make(const std::string& section)
    {
        // The room is opened on the first call alone, so selectors made later in a test share its
        // items and the one listener: two of them move the same KNOB, and heard collects from
        // both.
        if (!room)
            OpenRoom(Ini, Boxes);
        auto selector = std::make_unique<CDiscreteSelector>(room, section);
        selector->SetDelegate(&heard);
        return selector;
    }
    // Half of the marker's height of 10 turns its top into its centre, e.g. 190 into 195.
    float KnobCentre() { return Item("KNOB").GetPosition().y + 5.f; }
};

} // namespace

TEST_F(DiscreteSelectorTest, PointsFromTheTrackHeight)
{
    struct Case {
        const char* section;
        std::vector<int32_t> offsets;
    };
    // The height is split into count - 1 gaps: five points over 100 give 100 / 4 = 25, two points
    // give just the two ends.
    const Case cases[] = {{"Five", {0, 25, 50, 75, 100}},
                          {"Two", {0, 100}},
                          {"One", {0}}, // no division by zero: the top of the track
                          {"Zero", {}},
                          {"Minus", {}},
                          {"Bare", {}},
                          {"Listed", {0, 10, 40}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        auto selector = Make(c.section);
        EXPECT_EQ(selector->GetPointOffsets(), c.offsets);
        EXPECT_EQ(selector->GetPointsCount(), c.offsets.size());
        // -1 means no point is chosen yet; building a selector picks none, even when it has
        // points.
        EXPECT_EQ(selector->GetPoint(), -1);
    }
}

TEST_F(DiscreteSelectorTest, MissingItemOrShortTrackLeavesItInert)
{
    // Five points need four gaps, which a track 3 high cannot give in whole pixels.
    auto shortTrack = Make("Short");
    EXPECT_TRUE(log.HasLine("PointsNumber is too large value."));
    auto noKnob = Make("NoKnob");
    EXPECT_TRUE(log.HasLine("MarkerItem not found"));
    for (CDiscreteSelector* selector : {shortTrack.get(), noKnob.get()}) {
        EXPECT_EQ(selector->GetMarkerItem(), nullptr);
        EXPECT_EQ(selector->GetPointsCount(), 0u);
        // (120, 200) lies on BODY, where a working selector would react. Here no point may be
        // chosen and the listener, checked once for both after the loop, must hear nothing.
        selector->SetPosition(0);
        selector->OnMouseDown(120.f, 200.f);
        selector->OnMouseMove(120.f, 150.f);
        EXPECT_EQ(selector->GetPoint(), -1);
    }
    EXPECT_TRUE(heard.Take().empty());
}

TEST_F(DiscreteSelectorTest, PressesStepOneStopAndStopAtTheEnds)
{
    auto selector = Make("Five");
    selector->SetPosition(4);
    EXPECT_EQ(KnobCentre(), 220.f);
    EXPECT_TRUE(Item("KNOB").IsVisible());
    heard.Take();
    // The marker spans 215 to 225 here, so 235 asks for a point 5 that does not exist; the step is
    // dropped without an announcement.
    selector->OnMouseDown(120.f, 235.f); // below the marker on the last point
    EXPECT_EQ(selector->GetPoint(), 4);
    EXPECT_TRUE(heard.Take().empty());
    // The press is 110 above the marker's centre, yet it moves one stop and not to the nearest
    // point: 120 + 75 = 195.
    selector->OnMouseDown(120.f, 110.f); // above it, on the selector body
    EXPECT_EQ(selector->GetPoint(), 3);
    EXPECT_EQ(KnobCentre(), 195.f);
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"selector 3"});
    selector->OnMouseDown(500.f, 110.f); // on nothing
    EXPECT_EQ(selector->GetPoint(), 3);
    EXPECT_FALSE(selector->IsDragging());
}

TEST_F(DiscreteSelectorTest, DragAcrossStopsAnnouncesOnceAtTheNearest)
{
    auto selector = Make("Five");
    selector->SetPosition(0);
    heard.Take();
    // The marker spans 115 to 125. The grab keeps the pointer's distance to it: 117 is 3 above the
    // centre of 120, so a later pointer y asks for a centre 3 lower than itself.
    selector->OnMouseDown(120.f, 117.f); // on the marker, 2 below its top
    EXPECT_TRUE(selector->IsDragging());
    EXPECT_TRUE(heard.Take().empty());
    selector->OnMouseMove(120.f, 117.f + 80.f); // centre wanted at 200: point 3 (195)
    EXPECT_EQ(selector->GetPoint(), 3);
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"selector 3"});
    selector->OnMouseMove(120.f, 117.f + 82.f); // still nearest to point 3
    EXPECT_TRUE(heard.Take().empty());
    // Offset 87.5 lies 12.5 from both 75 and 100, and the higher point wins.
    selector->OnMouseMove(120.f, 117.f + 87.5f); // a tie between 3 and 4 moves on
    EXPECT_EQ(selector->GetPoint(), 4);
    selector->OnMouseUp(120.f, 0.f);
    EXPECT_FALSE(selector->IsDragging());
    // With the drag ended this is ignored; a drag still running would bring the marker back to
    // point 0.
    selector->OnMouseMove(120.f, 117.f);
    EXPECT_EQ(selector->GetPoint(), 4);
}

TEST_F(DiscreteSelectorTest, SetPositionOutsideIsIgnoredInsideAlwaysAnnounced)
{
    auto selector = Make("Five");
    selector->SetPosition(7);
    selector->SetPosition(-1);
    EXPECT_EQ(selector->GetPoint(), -1);
    EXPECT_TRUE(heard.Take().empty());
    selector->SetPosition(2);
    // Choosing the same point again is announced again, unlike a drag that stays nearest to its
    // point.
    selector->SetPosition(2);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"selector 2", "selector 2"}));
}

TEST_F(DiscreteSelectorTest, LockedIgnoresPressesAndKeepsARunningDrag)
{
    auto selector = Make("Five");
    selector->SetLocked(true); // before any point: the marker is only hidden
    EXPECT_FALSE(Item("KNOB").IsVisible());
    selector->SetLocked(false);
    selector->SetPosition(1);
    selector->OnMouseDown(120.f, 142.f); // grab the marker (centre 145)
    ASSERT_TRUE(selector->IsDragging());
    selector->SetLocked(true);
    heard.Take();
    selector->OnMouseDown(120.f, 230.f);
    selector->OnMouseMove(120.f, 230.f);
    // The release is ignored as well, which is why the drag is still on after the button went up.
    selector->OnMouseUp(120.f, 230.f);
    EXPECT_EQ(selector->GetPoint(), 1);
    EXPECT_TRUE(selector->IsDragging());
    EXPECT_TRUE(heard.Take().empty());
    selector->SetLocked(false);
    // The grab from before the lock still counts: 192 + 3 = 195 is exactly point 3.
    selector->OnMouseMove(120.f, 142.f + 50.f); // the drag goes on
    EXPECT_EQ(selector->GetPoint(), 3);
}

TEST_F(DiscreteSelectorTest, WithoutPointsNothingMoves)
{
    auto selector = Make("Zero");
    selector->OnMouseDown(120.f, 230.f);
    selector->OnMouseDown(120.f, 110.f);
    selector->OnMouseMove(120.f, 150.f);
    selector->SetLocked(true);
    EXPECT_EQ(selector->GetPoint(), -1);
    EXPECT_FALSE(Item("KNOB").IsVisible());
    EXPECT_TRUE(heard.Take().empty());
}

TEST_F(DiscreteSelectorTest, LoadPlacesTheMarkerAndTellsTheDelegate)
{
    auto selector = Make("Five");
    selector->SetPosition(3);
    selector->SetLocked(true);
    auto again = Make("Five");
    // Drops the announcement of the first selector's SetPosition, so the one heard below comes
    // from the load, and it comes although the loaded selector is locked.
    heard.Take();
    SaveInto(*selector, *again);
    EXPECT_EQ(again->GetPoint(), 3);
    EXPECT_TRUE(again->IsLocked());
    EXPECT_EQ(KnobCentre(), 195.f);
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"selector 3"});

    auto fresh = Make("Five"); // no point saved: nothing told
    auto loaded = Make("Five");
    SaveInto(*fresh, *loaded);
    EXPECT_EQ(loaded->GetPoint(), -1);
    EXPECT_TRUE(heard.Take().empty());
}
