// The binoculars room over a written scene of 2048 x 1536: the lens
// "#M_LIMITER" at screen (212, 60), 600 x 440 once the first visit centres the
// scene; "HIDER2" a small rectangle in the lens's top-left corner; "THING"
// inside the lens; "CORNER" at the scene's top-left corner; "FIND" a thing to
// find in the lens's right edge band at screen (790, 300), 20 x 20.
#include "game/SpyGame/Rooms/MiniGames/CBinoculars.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include <cmath>

using namespace roomtest;

namespace {

class BinocularsTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }

    // The scene with that [PuzzleData] body (and the lens unless told),
    // entered for the first time.
    CBinoculars& Open(const std::string& puzzleData, bool withLens = true)
    {
        WrittenRoom layout;
        layout.name = "Binoculars";
        layout.data["room.ini"] = "[Room]\nClass = Binoculars\nRoomSize = 2048 1536\n[PuzzleData]\n" + puzzleData;
        layout.investigation["items_ext.ini"] =
            std::string(withLens ? "[#M_LIMITER]\nObject = m_limiter\n" : "") +
            "[HIDER2]\nObject = hider\n[THING]\nObject = thing\n[CORNER]\nObject = corner\n"
            "[FIND]\nObject = find\nIsISpyItem = 1\n";
        layout.text["layouts.list"] = "@m_limiter {X=724, Y=444, Width=600, Height=440}\n"
                                      "@hider {X=724, Y=444, Width=40, Height=40}\n"
                                      "@thing {X=1000, Y=600, Width=50, Height=50}\n"
                                      "@corner {X=0, Y=0, Width=50, Height=50}\n"
                                      "@find {X=1302, Y=684, Width=20, Height=20}\n";
        OpenWritten(layout);
        mira->EnterToRoom("Binoculars");
        auto* played = dynamic_cast<CBinoculars*>(&Enter("Binoculars"));
        EXPECT_NE(played, nullptr);
        return *played;
    }
    aVec2 Origin() const { return room->GetPosition(); }
};

TEST_F(BinocularsTest, TheFirstVisitCentresTheSceneAndHoldsTheLens)
{
    CBinoculars& scene = Open("HoldPos = #M_LIMITER, HIDER2, NOBODY\nlocationPos = 1 2 3\nincreaseSpeedOffset = 400 300\n");
    EXPECT_EQ(Origin().x, -512.f);
    EXPECT_EQ(Origin().y, -384.f);
    EXPECT_EQ(scene.GetHoldItems().size(), 2u); // unknown names dropped
    EXPECT_EQ(scene.GetLocationPos().x, 0.f);   // three numbers are no position
    EXPECT_EQ(scene.GetSpeedOffset().x, 400.f);
    EXPECT_EQ(scene.GetSpeedOffset().y, 300.f);
    EXPECT_EQ(Item("#M_LIMITER").GetPosition().x, 212.f);
    EXPECT_EQ(Item("#M_LIMITER").GetPosition().y, 60.f);
    int x = 0, y = 0;
    input->GetMousePos(x, y);
    EXPECT_EQ(x, 512);
    EXPECT_EQ(y, 384);
}

TEST_F(BinocularsTest, MoveSceneKeepsTheLensCoveredAndTheHeldItemsInPlace)
{
    CBinoculars& scene = Open("HoldPos = #M_LIMITER, HIDER2\n");
    struct Case {
        float dx, dy;
        aVec2 applied, origin;
    };
    const Case cases[] = {
        {10.f, -20.f, {10.f, -20.f}, {-502.f, -404.f}},      // free
        {5000.f, 5000.f, {714.f, 464.f}, {212.f, 60.f}},     // the scene's corner on the lens's
        {-9000.f, -9000.f, {-1448.f, -1096.f}, {-1236.f, -1036.f}}, // the far corner on the lens's
    };
    for (const Case& c : cases) {
        const aVec2 applied = scene.MoveScene(c.dx, c.dy);
        EXPECT_EQ(applied.x, c.applied.x) << c.dx;
        EXPECT_EQ(applied.y, c.applied.y) << c.dy;
        EXPECT_EQ(Origin().x, c.origin.x);
        EXPECT_EQ(Origin().y, c.origin.y);
        EXPECT_EQ(Item("#M_LIMITER").GetPosition().x, 212.f);
        EXPECT_EQ(Item("HIDER2").GetPosition().y, 60.f);
        EXPECT_EQ(Item("THING").GetPosition().x, c.origin.x + 1000.f);
    }
}

TEST_F(BinocularsTest, BinocularsPanAtEdgeOfTheLensOnlyAndNotPastThePicture)
{
    // Factor 1 everywhere: 50 pixels a second at the lens edge.
    Open("HoldPos = #M_LIMITER, HIDER2\nincreaseSpeedOffset = 100000 100000\n");
    struct Case {
        const char* where;
        int x, y;
        float dx, dy; // per frame of 0.02 s
    };
    const Case cases[] = {
        {"inside over a thing", 500, 230, 0.f, 0.f},
        {"inside over nothing", 600, 400, 0.f, 0.f},
        {"right lens edge", 811, 280, -299.f / 300.f, 0.f},
        {"bottom lens edge", 512, 490, 0.f, -210.f / 220.f},
        {"inside over the dark", 222, 70, 290.f / 300.f, 210.f / 220.f},
        {"just right of the lens", 812, 280, 0.f, 0.f},
        {"below the lens, on the way to a message", 512, 620, 0.f, 0.f},
        {"over the inventory strip", 300, 740, 0.f, 0.f},
        {"the screen's corner", 1020, 10, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        const aVec2 before = Origin();
        At(c.x, c.y);
        EXPECT_NEAR(Origin().x - before.x, c.dx, 1e-4f) << c.where;
        EXPECT_NEAR(Origin().y - before.y, c.dy, 1e-4f) << c.where;
    }

    // Held at an edge the view stops where the picture ends.
    for (int i = 0; i < 3000; ++i)
        At(222, 70);
    EXPECT_EQ(Origin().x, 212.f) << "the picture's left edge on the lens's";
    EXPECT_EQ(Origin().y, 60.f) << "the picture's top edge on the lens's";
    for (int i = 0; i < 3000; ++i)
        At(811, 499);
    EXPECT_EQ(Origin().x, 812.f - 2048.f) << "the picture's right edge on the lens's";
    EXPECT_EQ(Origin().y, 500.f - 1536.f) << "the picture's bottom edge on the lens's";
}

TEST_F(BinocularsTest, APressAtTheLensEdgeIsAClickAndOnlyADragPansOverAThingToFind)
{
    Open("HoldPos = #M_LIMITER, HIDER2\nincreaseSpeedOffset = 100000 100000\n");
    struct Case {
        const char* what;
        int x, y;
        int button; // 0 up, 2 pressed this frame, 3 held
        bool pans;
    };
    const Case cases[] = {
        {"resting on a thing to find at the edge", 800, 310, 0, false},
        {"pressing on it", 800, 310, 2, false},
        {"dragging from it", 800, 310, 3, true},
        {"pressing at the bare edge", 811, 280, 2, false},
        {"resting at the bare edge", 811, 280, 0, true},
    };
    for (const Case& c : cases) {
        MoveTo(c.x, c.y);
        if (c.button == 3) {
            Button(true);
            input->Update();
        } else {
            Button(c.button == 2);
        }
        const aVec2 before = Origin();
        Step();
        EXPECT_EQ(Origin().x != before.x, c.pans) << c.what;
        Button(false);
        input->Update();
        input->Update();
    }
}

TEST_F(BinocularsTest, AZeroSpeedOffsetUsesFactorOne)
{
    Open("HoldPos = #M_LIMITER, HIDER2\nincreaseSpeedOffset = 0 0\n");
    const aVec2 before = Origin();
    At(811, 280); // level with the lens centre: no vertical distance at all
    EXPECT_NEAR(Origin().x - before.x, -299.f / 300.f, 1e-4f);
    EXPECT_EQ(Origin().y, before.y);
}

TEST_F(BinocularsTest, GlidesCentreAnItemEndAtTheSceneEdgeAndStopThePanning)
{
    CBinoculars& scene = Open("HoldPos = #M_LIMITER, HIDER2\nincreaseSpeedOffset = 100000 100000\n");
    // THING's middle to the screen's middle over 1 s, the mouse at the lens edge.
    scene.CentreOn(&Item("THING"), 1.f);
    const aVec2 target = scene.GetGlideTarget();
    EXPECT_EQ(target.x, 512.f - 25.f - 488.f);
    const aVec2 before = Origin();
    At(811, 280);
    EXPECT_NEAR(Origin().x - before.x, target.x * 0.02f, 1e-4f); // the glide alone
    for (int i = 0; i < 60 && scene.IsGliding(); ++i)
        At(600, 400);
    EXPECT_FALSE(scene.IsGliding());
    EXPECT_NEAR(Item("THING").GetPosition().x, 512.f - 25.f, 0.6f);
    // Towards the scene's corner: blocked by the edge, the glide ends.
    scene.CentreOn(&Item("CORNER"), 1.f);
    for (int i = 0; i < 100 && scene.IsGliding(); ++i)
        At(600, 400);
    EXPECT_FALSE(scene.IsGliding());
    EXPECT_EQ(Origin().x, 212.f);
    EXPECT_EQ(Origin().y, 60.f);
}

TEST_F(BinocularsTest, WithoutALensNothingPansAndAGlideEndsAtOnce)
{
    CBinoculars& scene = Open("increaseSpeedOffset = 100000 100000\n", false);
    EXPECT_EQ(scene.GetLimiter(), nullptr);
    const aVec2 before = Origin();
    const aVec2 applied = scene.MoveScene(10.f, 10.f);
    EXPECT_EQ(applied.x, 0.f);
    EXPECT_EQ(applied.y, 0.f);
    scene.CentreOn(&Item("THING"), 1.f);
    At(5, 5);
    EXPECT_FALSE(scene.IsGliding());
    EXPECT_EQ(Origin().x, before.x);
    EXPECT_EQ(Origin().y, before.y);
}

} // namespace
