// Drawing a room: the viewport clipped to the view, the vanishing swell, the
// flying item, and the click marks fading on the headless device.
#include "RoomPlaySupport.h"

#include "umbr/gfx/testing/aGraphServerTestUtil.h"

using namespace roomtest;

namespace {

class CRoomBaseDrawTest : public PlayFixture {
protected:
    // Runs one scene around the given drawing and keeps the probed pixel in last. The ASSERT
    // leaves only this helper when the scene cannot begin, so the calling test goes on to its own
    // checks.
    void Draw(const std::function<void()>& draw)
    {
        ASSERT_TRUE(graph->beginScene());
        draw();
        // Read after the drawing and before the scene ends, so last holds what this call drew.
        last = testkit::graph::BackPixel(*graph, probe.first, probe.second);
        graph->endScene();
    }
    std::pair<int, int> probe{0, 0};
    uint32_t last = 0;
};

TEST_F(CRoomBaseDrawTest, TheViewportIsTheViewWhileTheRoomDraws)
{
    CRoomBase& r = Build({{"box", 10, 10, 20, 20, ""}}, "[Room]\nRoomSize = 800 600\n");
    r.SetPosition(aVec2(100.f, 50.f), nullptr);
    Draw([&] {
        const aRect screen = graph->getViewport();
        r.Render();
        EXPECT_EQ(graph->getViewport(), screen);
    });
    ASSERT_EQ(Calls("BOX").size(), 1u);
    EXPECT_EQ(Calls("BOX").back().viewport, aRect(100, 50, 800, 600));
    // Clipped to the viewport that was set before, which comes back.
    const aRect narrow(0, 0, 300, 200);
    // The narrow view ends at 300, 200 and the room starts at 100, 50, which leaves 300 - 100 =
    // 200 by 200 - 50 = 150 to draw in.
    Draw([&] {
        graph->setViewport(narrow);
        r.Render();
        EXPECT_EQ(graph->getViewport(), narrow);
    });
    EXPECT_EQ(Calls("BOX").back().viewport, aRect(100, 50, 200, 150));
}

TEST_F(CRoomBaseDrawTest, TheVanishingItemSwellsShrinksAndGrowsWhileItFades)
{
    CRoomBase& r = Build({{"coin", 100, 100, 40, 40, "IsISpyItem = 1\n"}});
    r.SetFinishWhenSearchDone(false);
    CSpyItem& coin = Item("COIN");
    ASSERT_TRUE(r.PickItem(&coin, true, 0.f, 0.f));
    // (t - 1) / 1.3 seconds after the pick the record's t is t.
    float shown = 0.f;
    // Each pass runs only the time not yet run: from t 1.2 to 1.5 that is 0.3 / 1.3, about 0.231
    // seconds.
    for (float t : {1.2f, 1.5f, 1.9f, 2.5f}) {
        SCOPED_TRACE(t);
        Run((t - 1.f) / 1.3f - shown, (t - 1.f) / 1.3f - shown);
        shown = (t - 1.f) / 1.3f;
        ASSERT_EQ(r.GetVanishList().size(), 1u);
        const float at = r.GetVanishList().front().t;
        EXPECT_NEAR(at, t, 1e-4);
        Calls("COIN").clear();
        Draw([&] { r.Render(); });
        ASSERT_EQ(Calls("COIN").size(), 1u); // once, by the effect
        // The three pieces meet at 1.25 and at 0.75, so the size does not jump. The four times
        // give scales of 1.2, 1.0, 0.9 and 1.5.
        const float f = t <= 1.25f ? t : (t <= 1.75f ? 2.5f - t : t - 1.f);
        EXPECT_NEAR(Calls("COIN").back().scale.x, f, 1e-4);
        // Opaque until t reaches 2, then down to nothing at 3: t = 2.5 gives 0.5 * 255, cut to
        // 127. The tolerance of 1 covers rounding either way.
        const uint32_t alpha = t < 2.f ? 255u : uint32_t((3.f - at) * 255.f);
        EXPECT_NEAR(double(Calls("COIN").back().colour >> 24), double(alpha), 1.0);
        // Its own scale and place come back right after.
        EXPECT_FLOAT_EQ(coin.GetScale().x, 1.f);
        EXPECT_FLOAT_EQ(coin.GetPosition().x, 100.f);
    }
}

TEST_F(CRoomBaseDrawTest, TheFlyingItemIsDrawnOverTheInterface)
{
    Know("KEY", "Room:BOX");
    CRoomBase& r = Build({{"key", 100, 100, 160, 40, "IsQuestItem = Inventory\n"}});
    ASSERT_TRUE(r.PickItem(&Item("KEY"), true, 0.f, 0.f));
    Calls("KEY").clear();
    Draw([&] { r.Render(); });
    EXPECT_TRUE(Calls("KEY").empty()); // hidden in the room
    struct Step {
        float seconds;
        int phase;
    };
    // The steps add up, so the phases are looked at 0.5, 1.1 and 2.5 seconds after the pick.
    for (const Step& s : {Step{0.5f, 0}, Step{0.6f, 1}, Step{1.4f, 2}}) {
        SCOPED_TRACE(s.phase);
        Run(s.seconds, 0.02f);
        const CRoomBase::FlyRecord& fly = r.GetFlyList().front();
        ASSERT_EQ(fly.phase, s.phase);
        Calls("KEY").clear();
        Draw([&] { r.RenderOverInterface(); });
        ASSERT_EQ(Calls("KEY").size(), 1u);
        float x = 0.f, y = 0.f;
        fly.curve.GetPosition(x, y);
        // The curve carries the item's middle: half of its 160 by 40 size, times the flight's
        // scale, is taken off to get the corner it is drawn at.
        EXPECT_NEAR(Calls("KEY").back().at.x, x - 80.f * fly.scale.x, 1e-3);
        EXPECT_NEAR(Calls("KEY").back().at.y, y - 20.f * fly.scale.y, 1e-3);
        EXPECT_EQ(Calls("KEY").back().colour >> 24, 255u);
        if (s.phase == 0) {
            EXPECT_GT(fly.angle, 0.f); // spinning on its way
        }
        if (s.phase == 1) {
            EXPECT_NEAR(x, 512.f, 0.5f);
            EXPECT_NEAR(y, 384.f, 0.5f);
        }
    }
    // In the room state 4 nothing flies.
    r.Leave();
    Calls("KEY").clear();
    Draw([&] { r.RenderOverInterface(); });
    EXPECT_TRUE(Calls("KEY").empty());
}

TEST_F(CRoomBaseDrawTest, ClickMarksFadeOut)
{
    CRoomBase& r = Build({});
    // The probe sits on the mark's own point, so last shows the mark and not the background around
    // it.
    probe = {300, 300};
    r.AddClickMark(300.f, 300.f);
    struct Step {
        float seconds;
        uint32_t red; // the mark's red over black
    };
    // The first step runs no frame and sees the mark at full strength; each quarter second then
    // takes half of it away.
    for (const Step& s : {Step{0.f, 0xFF}, Step{0.25f, 0x80}, Step{0.25f, 0x00}}) {
        SCOPED_TRACE(s.red);
        if (s.seconds > 0.f)
            Frame(5, 5, false, s.seconds);
        Draw([&] { r.Render(); });
        EXPECT_NEAR(double((last >> 16) & 0xFF), double(s.red), 2.0);
    }
    // After half a second the mark is gone from the list as well, not merely drawn with no colour.
    EXPECT_TRUE(r.GetClickMarks().empty());
}

} // namespace
