// Render-target surfaces: sizes, drawing into them and with them, resets, saving.
#include "aImageTestFixture.h"
#include "umbr/gfx/aGDI.h"
#include "umbr/gfx/aSurface.h"

#include <fstream>
#include <iterator>

using namespace imagetest;

namespace {
class aSurfaceTest : public Fixture {
protected:
    // Binary mode keeps the bytes as saved, without line end translation. A file that cannot be
    // opened gives an empty vector, which the size assertions in SaveToImage then catch.
    std::vector<uint8_t> Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
};
} // namespace

TEST_F(aSurfaceTest, PowerOfTwoTexture)
{
    // Each side is rounded up to a power of two on its own: 600 to 1024, 450 to 512. Further down,
    // 1 is already a power and stays, while 33 goes to 64.
    aSurface surface(600, 450);
    EXPECT_EQ(surface.GetWidth(), 600);
    EXPECT_EQ(surface.GetHeight(), 450);
    EXPECT_EQ(surface.GetTextureWidth(), 1024);
    EXPECT_EQ(surface.GetTextureHeight(), 512);
    EXPECT_EQ(surface.GetFormat(), plat::gfx::Format::A8R8G8B8);
    ASSERT_TRUE(surface.Create(1, 33));
    EXPECT_EQ(surface.GetTextureWidth(), 1);
    EXPECT_EQ(surface.GetTextureHeight(), 64);
    EXPECT_FALSE(surface.Create(0, 4));
    EXPECT_TRUE(log.HasLine(" failed (D3DERR_INVALIDCALL)"));
    MakeServers(true); // 16-bit display mode
    aSurface sixteen(8, 8);
    EXPECT_EQ(sixteen.GetFormat(), plat::gfx::Format::A4R4G4B4);
}

TEST_F(aSurfaceTest, DrawIntoAndWith)
{
    aSurface surface(40, 30);
    aGDI gdi;
    Begin();
    // The first argument is false because Begin has already opened the server's scene;
    // WithOwnScene covers true.
    ASSERT_TRUE(surface.BeginScene(false, true, 0xFF0000FF));
    gdi.color = 0xFFFF0000;
    gdi.drawRect(0.f, 0.f, 5.f, 5.f, true); // the surface's own pixels
    surface.EndScene();
    // EndScene has to put back both the back buffer and the full viewport, or the Draw calls that
    // follow would not reach the picture checked below.
    EXPECT_EQ(Device().GetRenderTarget(), Device().BackBuffer());
    EXPECT_EQ(m_server->getViewport(), aRect(0, 0, 64, 64));
    surface.Draw(aVec2(10.f, 10.f));
    const aRect none(0, 0, 0, 10);
    surface.Draw(aVec2(0.f, 0.f), &none); // draws nothing
    End();
    EXPECT_EQ(Pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(Pixel(10, 10), 0xFFFF0000u);
    // Surface pixel (5, 5), the first one beyond the red square, so it shows the clear colour.
    EXPECT_EQ(Pixel(15, 15), 0xFF0000FFu);
    EXPECT_EQ(Pixel(49, 39), 0xFF0000FFu); // 40 x 30 shown, not the texture's 64 x 32
    EXPECT_EQ(Pixel(50, 39), 0xFF000000u);
    EXPECT_EQ(Pixel(49, 40), 0xFF000000u);

    // The server's colour at alpha 128 halves the alpha of a white draw.
    Begin();
    m_server->setColor(128.f / 255.f + 0.001f, 1.f, 1.f, 1.f);
    ASSERT_EQ(m_server->getColorA(), 128);
    // The surface still holds the picture from the first frame. Over black, 255 * 128 / 255 gives
    // 0x80 in the red and blue channels.
    surface.Draw(aVec2(0.f, 0.f));
    End();
    EXPECT_EQ(Pixel(0, 0), 0xFF800000u);
    EXPECT_EQ(Pixel(10, 10), 0xFF000080u);
}

TEST_F(aSurfaceTest, WithOwnScene)
{
    aSurface surface(16, 16);
    ASSERT_TRUE(surface.BeginScene(true, true, 0xFF00FF00));
    surface.EndScene();
    Begin();
    surface.Draw(aVec2(0.f, 0.f));
    // A scene of its own cannot begin inside the server's scene.
    EXPECT_FALSE(surface.BeginScene(true, false, 0));
    EXPECT_TRUE(log.HasLine("aSurface. BeginScene failed (D3DERR_INVALIDCALL)"));
    End();
    EXPECT_EQ(Pixel(15, 15), 0xFF00FF00u);
}

TEST_F(aSurfaceTest, CopySurvivesReset)
{
    aSurface kept(8, 8, true), lost(8, 8, false);
    for (aSurface* s : {&kept, &lost}) {
        ASSERT_TRUE(s->BeginScene(true, true, 0xFFFFFF00));
        s->EndScene();
    }
    // A Direct3D 9 reset discards render targets, so only the surface created with true as its
    // third argument gets its yellow back.
    ASSERT_TRUE(m_server->resetDevice());
    EXPECT_EQ(kept.GetTexture()->TexelAt(7, 7), 0xFFFFFF00u);
    EXPECT_EQ(lost.GetTexture()->TexelAt(7, 7), 0u); // to be drawn again
    Begin();
    kept.Draw(aVec2(0.f, 0.f));
    End();
    EXPECT_EQ(Pixel(3, 3), 0xFFFFFF00u);
}

TEST_F(aSurfaceTest, SaveToImage)
{
    aSurface surface(6, 4, true);
    ASSERT_TRUE(surface.BeginScene(true, true, 0xFF102030));
    surface.EndScene();
    const std::string bmp = m_dir + "/shot.bmp", dds = m_dir + "/shot.dds";
    ASSERT_TRUE(surface.SaveToImage(bmp, false));
    std::vector<uint8_t> bytes = Read(bmp);
    ASSERT_EQ(bytes.size(), 54u + 4 * 20); // 6 x 4, 24-bit rows padded to 20 bytes
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[54], 0x30); // blue, green, red
    EXPECT_EQ(bytes[56], 0x10);
    const aRect part(1, 1, 2, 2);
    ASSERT_TRUE(surface.SaveToImage(dds, true, &part));
    bytes = Read(dds);
    // A DDS file starts with 4 signature bytes and a 124-byte header; 2 x 2 pixels of 4 bytes add
    // 16.
    ASSERT_EQ(bytes.size(), 128u + 16);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "DDS ");
    EXPECT_EQ(bytes[12], 2); // height
    EXPECT_EQ(bytes[128], 0x30);
    EXPECT_EQ(bytes[131], 0xFF);
    // Columns 4 to 11 reach beyond the 6-pixel width: the save is refused, not clipped.
    const aRect outside(4, 0, 8, 8);
    EXPECT_FALSE(surface.SaveToImage(bmp, false, &outside));
    EXPECT_TRUE(log.HasFragment("aSurface. SaveToImage failed ("));
}
