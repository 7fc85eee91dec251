/*
 * Checks that mouse positions are converted between the client area and the game's own resolution,
 * in both directions. Injected moves enter as client points and come out of the input server as
 * game points after an update; setting the mouse position goes the other way and is read back from
 * the platform cursor. The mapping is installed before an input server is made and removed after
 * that server is gone. Each test builds its graphics server first, since the scale comes from it,
 * except the one that shows points passing through without a server.
 */
#include "umbr/gfx/aInputMapping.h"

#include "umbr/gfx/testing/aGraphServerTestUtil.h"
#include "platform/input/Inject.h"
#include "platform/input/Input.h"

namespace inject = plat::input::inject;

namespace {
class aInputMappingTest : public testkit::graph::aGraphServerTest {
protected:
    void SetUp() override
    {
        testkit::graph::aGraphServerTest::SetUp();
        plat::input::Reset();
        aInputMapping::Install();
    }
    void TearDown() override
    {
        // The input server goes first, while the mapping it works through is still installed.
        m_input.reset();
        aInputMapping::Remove();
        plat::input::Reset();
        testkit::graph::aGraphServerTest::TearDown();
    }
    std::unique_ptr<aInputServer> m_input;
};

std::unique_ptr<aGraphServer> Make(int w, int h, bool fullscreen, bool wide)
{
    return std::make_unique<aGraphServer>(w, h, fullscreen, wide, true, "", 101, false, true);
}
} // namespace

TEST_F(aInputMappingTest, ScaledWindow)
{
    Desktop(1024, 768, 512, 400);
    auto g = Make(1024, 768, false, false);
    g->setFullscreen(false);
    ASSERT_EQ(g->getWindowClientWidth(), 512);
    m_input = std::make_unique<aInputServer>();
    // A 1024-wide game in a 512-wide client area has a scale of 2, so client (100, 50) is game
    // (200, 100), and game (1000, 700) below is client (500, 350).
    inject::MouseMove(100, 50);
    m_input->Update();
    int x, y;
    m_input->GetMousePos(x, y);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 100);
    m_input->SetMousePos(1000, 700);
    int cx, cy;
    plat::input::GetCursorPos(cx, cy);
    plat::input::ScreenToClient(cx, cy);
    EXPECT_EQ(cx, 500);
    EXPECT_EQ(cy, 350);
}

TEST_F(aInputMappingTest, WideScreenFullScreen)
{
    Desktop(1920, 1080);
    auto g = Make(1024, 768, true, true);
    ASSERT_TRUE(g->isWideScreen());
    m_input = std::make_unique<aInputServer>();
    // The 4:3 game fills the height of 1080 at a width of 1440, leaving bars of 240 on each side.
    // Client x 1679 is the last column of the picture: (1679 - 240) x 768 / 1080 = 1023.3, cut to
    // 1023. Likewise y is 540 x 768 / 1080 = 384.
    inject::MouseMove(1679, 540);
    m_input->Update();
    int x, y;
    m_input->GetMousePos(x, y);
    EXPECT_EQ(x, 1023);
    EXPECT_EQ(y, 384);
    // the wide-screen size is where presses count
    inject::MouseButton(aInputServer::Left, true);
    m_input->Update();
    EXPECT_EQ(m_input->GetMouseButtonState(aInputServer::Left), aInputServer::Pressed);
    // The game's origin lies behind the left bar, so the cursor goes to x = 240, not 0.
    m_input->SetMousePos(0, 0);
    int cx, cy;
    plat::input::GetCursorPos(cx, cy);
    EXPECT_EQ(cx, 240);
    EXPECT_EQ(cy, 0);
}

TEST_F(aInputMappingTest, WithoutAGraphicsServerPointsPassUnchanged)
{
    aInputMapping mapping;
    int x = 0, y = 0;
    mapping.ClientToGame(12, 34, x, y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 34);
    mapping.GameToClient(5, 6, x, y);
    EXPECT_EQ(x, 5);
    aRect area;
    EXPECT_FALSE(mapping.GetGameArea(area));
}
