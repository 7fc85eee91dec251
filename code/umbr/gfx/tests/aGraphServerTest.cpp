/*
 * Builds graphics servers over a pretend desktop and checks which mode they pick, what reaches the
 * software device and which pixels come out. A test that depends on the desktop sets it first,
 * because the server probes it while being built; drawing then goes between beginScene and
 * endScene, and pixels are read from the back buffer after the scene ends. Failures are injected
 * into the device or caused by impossible sizes, and several of them are visible only as lines in
 * the fixture's log. The current server is also reachable through aGraphServer::get(), so one that
 * failed to start must leave nothing there.
 */
#include "aGraphServerTestUtil.h"

#include "platform/core/LittleEndian.h"
#include "platform/core/testing/TempHome.h"
#include "platform/gfx/Bitmap.h"
#include "umbr/gfx/aDeviceObject.h"
#include "umbr/kernel/aFileServer.h"

#include <fstream>
#include <iterator>

using namespace gstest;
using plat::gfx::Result;

namespace {

std::unique_ptr<aGraphServer> Make(int w, int h, bool fullscreen, bool wide, bool hiColor = true)
{
    return std::make_unique<aGraphServer>(w, h, fullscreen, wide, hiColor, "", 101, false, true);
}

struct Counting : aDeviceObject {
    int lost = 0, reset = 0;
    void OnDeviceLost(bool releaseCopy) override
    {
        EXPECT_FALSE(releaseCopy);
        ++lost;
    }
    bool OnDeviceReset() override
    {
        ++reset;
        return true;
    }
};

std::vector<uint8_t> ReadFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST_F(aGraphServerTest, WideScreenProbe)
{
    // The scale is game pixels per screen pixel. For 1920 x 1080 it is 768 / 1080 = 0.7111; the
    // picture is then 1024 / 0.7111 = 1440 wide, and (1920 - 1440) / 2 = 240 is left on either
    // side. A 4:3 or 5:4 desktop leaves no room at the sides and does not count as wide.
    struct Case {
        int desktopW, desktopH, gameW, gameH;
        bool supported, portrait;
        int offsetX, offsetY;
        float scale;
    } cases[] = {
        {1920, 1080, 1024, 768, true, false, 240, 0, 0.7111111f},
        {1024, 768, 1024, 768, false, false, 0, 0, 1.f},
        {1280, 1024, 1024, 768, false, false, 0, 0, 1.f},
        {768, 1024, 1024, 768, false, true, 0, 0, 1.f},
    };
    for (const Case& c : cases) {
        Desktop(c.desktopW, c.desktopH);
        auto g = Make(c.gameW, c.gameH, true, true);
        SCOPED_TRACE(c.desktopW);
        EXPECT_EQ(g->isWideSupported(), c.supported);
        EXPECT_EQ(g->isPortraitDesktop(), c.portrait);
        // On an upright desktop full screen is refused at creation and again on request, so there
        // is no wide geometry to compare.
        if (c.portrait) {
            EXPECT_FALSE(g->IsFullscreen());
            g->setFullscreen(true);
            EXPECT_FALSE(g->IsFullscreen());
            continue;
        }
        EXPECT_EQ(g->getWideOffsetX(), c.offsetX);
        EXPECT_EQ(g->getWideOffsetY(), c.offsetY);
        EXPECT_FLOAT_EQ(g->getWideScale(), c.scale);
        EXPECT_EQ(g->isWideScreen(), c.supported);
        EXPECT_EQ(g->getWindowClientWidth(), c.supported ? c.desktopW : c.gameW);
        EXPECT_EQ(g->getDevice()->BackBuffer()->Width(), c.supported ? c.desktopW : c.gameW);
    }
}

TEST_F(aGraphServerTest, StartupLogAndModes)
{
    Desktop(1920, 1080);
    {
        // The server goes away at the end of the block, before the log is read. No frame was
        // drawn, hence the average of 0.0. The number at the end of a "Selected" line goes with
        // the depth: 22 for 32 bits, 23 for 16.
        auto g = Make(1024, 768, false, false);
        EXPECT_FALSE(g->IsFullscreen());
        EXPECT_TRUE(g->is32BitMode());
    }
    EXPECT_TRUE(log.HasLine("Adapter: umbr software device 0 MB"));
    EXPECT_TRUE(log.HasLine("aGraphServer. Detected  windowed  mode: 1920x1080  60Hz 22"));
    EXPECT_TRUE(log.HasLine("aGraphServer. Selected fullscreen 16 bit mode: 1024x 768  60Hz 23"));
    EXPECT_TRUE(log.HasLine("aGraphServer. Selected fullscreen 32 bit mode: 1024x 768  60Hz 22"));
    EXPECT_TRUE(log.HasLine("----------------- Adapter capabilities --------------------------"));
    EXPECT_TRUE(log.HasLine("aGraphServer: SOFTWARE_VERTEXPROCESSING"));
    EXPECT_TRUE(log.HasLine("aGraphServer. Error, aApplication object not created!"));
    EXPECT_TRUE(log.HasLine("aGraphServer. Average fps  0.0"));
}

TEST_F(aGraphServerTest, SixteenBitFullScreenWithoutHiColor)
{
    Desktop(1024, 768);
    auto g = Make(800, 600, true, false, false);
    EXPECT_TRUE(g->IsFullscreen());
    EXPECT_FALSE(g->is32BitMode());
    EXPECT_EQ(g->getDevice()->BackBuffer()->Width(), 800);
}

TEST_F(aGraphServerTest, SmallWorkAreaGoesFullScreenThenScalesTheWindow)
{
    // The work area of 800 x 600 cannot hold a 1024 x 768 client, so the requested window becomes
    // full screen. When a window is then asked for explicitly, the client shrinks to 800 x 600
    // while the back buffer keeps the game's size.
    Desktop(1024, 768, 800, 600);
    auto g = Make(1024, 768, false, false);
    EXPECT_TRUE(g->IsFullscreen());
    EXPECT_TRUE(log.HasLine("To low resolution, switch to fullscreen"));
    EXPECT_EQ(g->getWindowClientWidth(), 1024);
    g->setFullscreen(false);
    EXPECT_FALSE(g->IsFullscreen());
    EXPECT_EQ(g->getWindowClientWidth(), 800);
    EXPECT_EQ(g->getWindowClientHeight(), 600);
    EXPECT_EQ(g->getDevice()->BackBuffer()->Width(), 1024);
}

TEST_F(aGraphServerTest, ScaledWindowMapping)
{
    // The tighter side sets the factor: 512 / 1024 = 0.5 against 400 / 768 = 0.52, so the client
    // is 512 x 384. Client points are doubled on the way to the game, (100, 50) to (200, 100), and
    // halved on the way back.
    Desktop(1024, 768, 512, 400);
    auto g = Make(1024, 768, false, false);
    ASSERT_TRUE(g->IsFullscreen()); // too small at creation
    g->setFullscreen(false);
    ASSERT_EQ(g->getWindowClientWidth(), 512);
    ASSERT_EQ(g->getWindowClientHeight(), 384);
    int x = 0, y = 0;
    g->clientToGame(100, 50, x, y);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 100);
    g->gameToClient(200, 100, x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(g->getGameArea(), aRect(0, 0, 1024, 768));
}

TEST_F(aGraphServerTest, WideScreenFullScreenQuad)
{
    Desktop(1920, 1080);
    auto g = Make(1024, 768, true, true);
    ASSERT_TRUE(g->isWideScreen());
    ASSERT_TRUE(g->beginScene());
    FillRect(*g, 0, 0, 1024, 768, 0xFFFFFFFF);
    g->setBlendMode(2); // a blend left set by the game does not spoil the picture
    g->endScene();
    // The picture fills columns 240 to 1679 over the full height, so each pair of neighbouring
    // columns straddles an edge: the bars stay black, and the first and last picture columns are
    // fully white with no blending into the bar.
    for (int y : {0, 540, 1079}) {
        EXPECT_EQ(BackPixel(*g, 239, y), 0xFF000000u) << y;
        EXPECT_EQ(BackPixel(*g, 240, y), 0xFFFFFFFFu) << y;
        EXPECT_EQ(BackPixel(*g, 1679, y), 0xFFFFFFFFu) << y;
        EXPECT_EQ(BackPixel(*g, 1680, y), 0xFF000000u) << y;
    }
    int gx = 0, gy = 0;
    g->clientToGame(240, 0, gx, gy);
    EXPECT_EQ(gx, 0);
    // (1679 - 240) * 0.7111 = 1023.3 and 1079 * 0.7111 = 767.3; the fractions are dropped, so the
    // last screen pixel of the picture maps to the last game pixel.
    g->clientToGame(1679, 1079, gx, gy);
    EXPECT_EQ(gx, 1023);
    EXPECT_EQ(gy, 767);
    int cx = 0, cy = 0;
    g->gameToClient(0, 0, cx, cy);
    EXPECT_EQ(cx, 240);
    EXPECT_EQ(g->getGameArea(), aRect(0, 0, 1920, 1080));
    // Back to the window: the plain game-size picture.
    g->setFullscreen(false);
    EXPECT_EQ(g->getDevice()->BackBuffer()->Width(), 1024);
    g->clientToGame(512, 384, gx, gy);
    EXPECT_EQ(gx, 512);
}

TEST_F(aGraphServerTest, BlendModeReachesTheDeviceOnlyWhenItChanges)
{
    auto g = Make(64, 64, false, false);
    ASSERT_TRUE(g->beginScene());
    auto* d = g->getDevice();
    d->ResetStats();
    // beginScene has set mode 0, so both halves change: the low byte picks the blend and the bits
    // above it the colour operation. Repeating the same value sends nothing.
    g->setBlendMode(0x101);
    EXPECT_EQ(d->Stats().colorOpCalls, 1u);
    EXPECT_EQ(d->Stats().blendCalls, 1u);
    EXPECT_EQ(d->GetColorOp(), plat::gfx::ColorOp::Add);
    EXPECT_EQ(d->GetBlend(), plat::gfx::Blend::Additive);
    g->setBlendMode(0x101);
    EXPECT_EQ(d->Stats().colorOpCalls, 1u);
    EXPECT_EQ(d->Stats().blendCalls, 1u);
    g->setBlendMode(0);
    d->ResetStats();
    g->setBlendMode(0x500); // not a colour operation: nothing reaches the device, but it is stored
    EXPECT_EQ(d->Stats().colorOpCalls + d->Stats().blendCalls, 0u);
    EXPECT_EQ(g->getBlendMode(), 0x500u);
    // Going from the stored 0x500 back to 0 changes only the colour half, so one colour call goes
    // out and no blend call.
    g->setBlendMode(0);
    EXPECT_EQ(d->Stats().colorOpCalls, 1u);
    EXPECT_EQ(d->Stats().blendCalls, 0u);
    // Linear is what beginScene left in force, so the first call sends nothing; the change to
    // false is the one that counts, and its repeat does not.
    g->setLinearFilter(true);
    g->setLinearFilter(false);
    g->setLinearFilter(false);
    EXPECT_EQ(d->Stats().filterCalls, 1u);
    g->endScene();
    // beginScene sends blend mode 0 and the linear filter again, even when stored.
    d->ResetStats();
    ASSERT_TRUE(g->beginScene());
    EXPECT_EQ(d->Stats().colorOpCalls, 1u);
    EXPECT_EQ(d->Stats().blendCalls, 1u);
    EXPECT_EQ(d->Stats().filterCalls, 1u);
    g->endScene();
}

TEST_F(aGraphServerTest, ColourAndViewport)
{
    auto g = Make(64, 64, false, false);
    // The order is alpha, red, green, blue. 0.5 * 255 = 127.5 is cut to 127, and values outside 0
    // to 1 are clamped, 2 to 255 and -1 to 0. The next beginScene puts alpha back to 255.
    g->setColor(0.5f, 2.f, -1.f, 1.f);
    EXPECT_EQ(g->getColorA(), 127);
    EXPECT_EQ(g->getColorR(), 255);
    EXPECT_EQ(g->getColorG(), 0);
    ASSERT_TRUE(g->beginScene());
    EXPECT_EQ(g->getColorA(), 255);
    g->setViewport(aRect(4, 4, 8, 8));
    EXPECT_EQ(g->getDevice()->GetViewport(), (plat::gfx::Rect{4, 4, 8, 8}));
    FillRect(*g, 0, 0, 64, 64, 0xFFFF0000);
    g->endScene();
    EXPECT_EQ(BackPixel(*g, 3, 4), 0xFF000000u);
    EXPECT_EQ(BackPixel(*g, 4, 4), 0xFFFF0000u);
    EXPECT_EQ(g->getViewport(), aRect(0, 0, 64, 64));
}

TEST_F(aGraphServerTest, SceneCycleAndFps)
{
    // With the clock pinned, time moves only by Advance and the rates do not depend on the
    // machine. Steps are in nanoseconds: 10,000,000 of them are 10 ms, or 100 frames a second.
    plat::clock::Pin(0);
    auto g = Make(160, 40, false, false);
    g->endScene();
    EXPECT_TRUE(log.HasLine("aGraphServer::endScene() - scene not started"));
    EXPECT_EQ(g->getDevice()->Stats().presents, 0u);
    ASSERT_TRUE(g->beginScene());
    // A second begin is refused but leaves the first scene open, so the endScene below still has a
    // scene to close.
    EXPECT_FALSE(g->beginScene());
    EXPECT_TRUE(log.HasLine("aGraphServer::beginScene() - previous scene not finished"));
    g->endScene();
    for (int i = 0; i < 40; ++i) {
        plat::clock::Advance(10'000'000);
        ASSERT_TRUE(g->beginScene());
        g->endScene();
    }
    EXPECT_NEAR(g->getFps(), 100.f, 0.5f);
    // The frame-rate text: white at 100 fps, red below 30.
    g->setShowFps(true);
    g->setFpsPosition(10, 10);
    auto count = [&](uint32_t colour) {
        int n = 0;
        for (int y = 10; y < 30; ++y)
            for (int x = 10; x < 130; ++x)
                n += BackPixel(*g, x, y) == colour;
        return n;
    };
    // The text is drawn as part of a scene, so one more frame is needed after switching it on.
    plat::clock::Advance(10'000'000);
    ASSERT_TRUE(g->beginScene());
    g->endScene();
    EXPECT_GT(count(0xFFFFFFFF), 5);
    EXPECT_EQ(count(0xFFFF0000), 0);
    for (int i = 0; i < 20; ++i) {
        plat::clock::Advance(50'000'000); // 20 fps
        ASSERT_TRUE(g->beginScene());
        g->endScene();
    }
    EXPECT_NEAR(g->getFps(), 20.f, 0.5f);
    EXPECT_GT(count(0xFFFF0000), 5);
    EXPECT_EQ(count(0xFFFFFFFF), 0);
}

TEST_F(aGraphServerTest, ResetKeepsManagedTexturesAndFonts)
{
    auto g = Make(64, 64, false, false);
    Counting surface;
    // The list of device objects is static, and surface is destroyed before the server is, so it
    // must be removed again before the test returns.
    aGraphServer::addDeviceObject(&surface);
    std::unique_ptr<plat::gfx::Font> font;
    g->createFont("test", aLogFont{-12, 400, 1, "Arial"}, font);
    ASSERT_TRUE(font);
    plat::gfx::TexturePtr managed = plat::gfx::Texture::Create(2, 2, plat::gfx::Format::A8R8G8B8, plat::gfx::Pool::Managed);
    managed->Fill(0xFF123456);

    // A lost device makes beginScene fail without a reset. Once the device can be reset,
    // beginScene does it but still returns false for that frame; the next call succeeds, with each
    // hook called once in all.
    g->getDevice()->InjectState(Result::DeviceLost);
    EXPECT_FALSE(g->beginScene());
    EXPECT_TRUE(log.HasLine("aGraphServer::beginScene() - D3DERR_DEVICELOST"));
    g->getDevice()->InjectState(Result::DeviceNotReset);
    EXPECT_FALSE(g->beginScene());
    EXPECT_TRUE(log.HasLine("aGraphServer::beginScene() - D3DERR_DEVICENOTRESET"));
    EXPECT_EQ(surface.lost, 1);
    EXPECT_EQ(surface.reset, 1);
    ASSERT_TRUE(font);
    ASSERT_TRUE(g->getSystemFont());
    ASSERT_TRUE(g->beginScene());
    g->getDevice()->SetTexture(managed);
    using plat::gfx::Vertex;
    const Vertex v[4] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0}, {2, 0, 0, 1, 0xFFFFFFFF, 1, 0},
                         {0, 2, 0, 1, 0xFFFFFFFF, 0, 1}, {2, 2, 0, 1, 0xFFFFFFFF, 1, 1}};
    g->getDevice()->DrawPrimitiveUP(plat::gfx::Primitive::TriangleStrip, 2, v);
    plat::gfx::Rect r{10, 10, 50, 20};
    EXPECT_GT(font->DrawText(g->getDevice(), "Ok", r, 0, 0xFFFFFFFF), 0);
    g->endScene();
    EXPECT_EQ(BackPixel(*g, 1, 1), 0xFF123456u);
    aGraphServer::removeDeviceObject(&surface);

    // This state is thrown as a code, not returned as false like the two above. The device is set
    // back to Ok before the font is deleted.
    g->getDevice()->InjectState(Result::DriverInternalError);
    EXPECT_THROW(g->beginScene(), uint32_t);
    g->getDevice()->InjectState(Result::Ok);
    g->deleteFont("test");
    EXPECT_FALSE(font);
}

TEST_F(aGraphServerTest, FontTable)
{
    auto g = Make(64, 64, false, false);
    std::unique_ptr<plat::gfx::Font> a, b;
    g->createFont("menu", aLogFont{16, 400, 1, "Arial"}, a);
    plat::gfx::Font* first = a.get();
    // The server keeps hold of the caller's pointer: a taken name leaves the first font in place
    // and the new pointer empty, and deleteFont empties the pointer that was passed to createFont.
    g->createFont("menu", aLogFont{20, 400, 1, "Arial"}, b);
    EXPECT_TRUE(log.HasLine("aGraphServer. Font with name 'menu' already exists"));
    EXPECT_EQ(a.get(), first);
    EXPECT_FALSE(b);
    g->deleteFont("none");
    EXPECT_TRUE(log.HasLine("aGraphServer::deleteFont. Font 'none' not exists"));
    g->deleteFont("menu");
    EXPECT_FALSE(a);
}

TEST_F(aGraphServerTest, Cursor)
{
    auto g = Make(64, 64, false, false);
    EXPECT_TRUE(g->IsCursorShown());
    plat::cursor::Handle arrow = plat::cursor::SystemArrow();
    g->setCursor(arrow, true);
    EXPECT_EQ(plat::cursor::GetCursor(), arrow);
    EXPECT_EQ(g->getCursor(), arrow);
    g->showCursor(false);
    EXPECT_FALSE(g->IsCursorShown());
    g->setCursor(nullptr, true); // hidden: not applied
    EXPECT_EQ(plat::cursor::GetCursor(), arrow);
    g->showCursor(true);
    plat::cursor::Reset();
}

TEST_F(aGraphServerTest, ScreenshotsNumberOnAndMatchTheFrame)
{
    aFileServer files("Test");
    files.setAssign("shots", (root / "pics").string() + "/");
    auto g = Make(48, 32, false, false);
    // Nothing presented yet: no picture, no file.
    g->saveScreenshot("shots:", "ScreenShot");
    EXPECT_TRUE(log.HasFragment("Screenshot save failed: "));
    // Numbers 000 and 001 are taken, so the next picture must become 002. Each temporary stream
    // closes at the end of its statement, before the save looks at the folder.
    std::ofstream(root / "pics" / "ScreenShot000.bmp") << "x";
    std::ofstream(root / "pics" / "ScreenShot001.bmp") << "x";
    ASSERT_TRUE(g->beginScene());
    FillRect(*g, 0, 0, 48, 32, 0xFF204080);
    FillRect(*g, 5, 6, 7, 8, 0xFFFF8000);
    g->endScene();
    g->saveScreenshot("shots:", "ScreenShot");
    const auto path = root / "pics" / "ScreenShot002.bmp";
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(log.HasFragment("Screenshot saved: "));
    const std::vector<uint8_t> bmp = ReadFile(path);
    const auto& back = g->getDevice()->BackBuffer();
    EXPECT_EQ(bmp, plat::gfx::EncodeBmp(*back, plat::gfx::Rect{0, 0, 48, 32}));
    // 54 header bytes, then 24-bit rows: 48 * 3 = 144 is a multiple of 4 and needs no padding.
    // Pixel (5, 6) is at 54 + 25 * 144 + 15 = 3669, stored blue, green, red.
    ASSERT_EQ(bmp.size(), 54u + 48 * 3 * 32);
    // Bottom-up rows: file row 32 - 1 - 6 is frame row 6.
    const size_t at = 54 + size_t(32 - 1 - 6) * 48 * 3 + 5 * 3;
    EXPECT_EQ(bmp[at], 0x00);
    EXPECT_EQ(bmp[at + 1], 0x80);
    EXPECT_EQ(bmp[at + 2], 0xFF);
}

TEST_F(aGraphServerTest, ScaledWindowScreenshotHasTheWindowSize)
{
    Desktop(1024, 768, 512, 400);
    aFileServer files("Test");
    files.setAssign("shots", root.string() + "/");
    auto g = Make(1024, 768, false, false);
    g->setFullscreen(false);
    ASSERT_TRUE(g->beginScene());
    FillRect(*g, 0, 0, 1024, 768, 0xFFFFFFFF);
    g->endScene();
    g->saveScreenshot("shots:", "Shot");
    const std::vector<uint8_t> bmp = ReadFile(root / "Shot000.bmp");
    ASSERT_EQ(bmp.size(), 54u + 512 * 3 * 384);
    EXPECT_EQ(plat::le::Read16(&bmp[18]), 512);
    EXPECT_EQ(plat::le::Read16(&bmp[22]), 384);
    for (size_t i = 54; i < bmp.size(); ++i)
        ASSERT_EQ(bmp[i], 0xFF) << i;
}

TEST_F(aGraphServerTest, DeviceFailureThrowsItsCode)
{
    EXPECT_THROW(
        {
            try {
                aGraphServer g(0, 0, false, false, true, "", 0, false, true);
            } catch (uint32_t code) {
                EXPECT_EQ(code, aGraphServer::ErrorNoDevice);
                throw;
            }
        },
        uint32_t);
    EXPECT_TRUE(log.HasLine("aGraphServer. Error create device object (D3DERR_INVALIDCALL)"));
    EXPECT_EQ(aGraphServer::get(), nullptr);
}

// Without a usable video driver the start fails with the driver's own reason.
TEST_F(aGraphServerTest, NoDisplayLogsTheReason)
{
    testkit::SavedEnv env;
    env.Set("SDL_VIDEODRIVER", "umbr_no_such_driver");
    // Drops the pretend desktop, so that the driver named above is really asked for. If video
    // starts all the same, the failure cannot be produced and the test is skipped.
    plat::gfx::display::SetOverride(nullptr);
    if (plat::gfx::display::Init())
        GTEST_SKIP() << "video already started in this process";
    uint32_t thrown = 0;
    try {
        Make(640, 480, false, false);
    } catch (uint32_t code) {
        thrown = code;
    }
    EXPECT_EQ(thrown, aGraphServer::ErrorNoDirect3D);
    EXPECT_TRUE(log.HasLine("aGraphServer. Error create D3D object (umbr_no_such_driver not available)")) << log.Text();
    EXPECT_EQ(aGraphServer::get(), nullptr);
}
