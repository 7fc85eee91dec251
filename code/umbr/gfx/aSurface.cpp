/*
 * Keeps an off-screen picture in a render-target texture and moves it between drawing, files and
 * device resets. BeginScene saves the current target and viewport and switches to the surface;
 * EndScene puts both back and refreshes the system-memory copy if there is one. That copy is what
 * SaveToImage reads first and what OnDeviceReset uploads into the new target. A null m_render
 * marks a surface without a picture, which BeginScene and Draw test before doing anything.
 */
#include "umbr/gfx/aSurface.h"

#include "platform/core/LittleEndian.h"
#include "platform/gfx/Bitmap.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/a_log.h"

#include <cmath>

using plat::gfx::Format;
using plat::gfx::Pool;
using plat::gfx::Rect;
using plat::gfx::Result;
using plat::gfx::ResultName;
using plat::gfx::Texture;
using plat::gfx::TexturePtr;
using plat::gfx::Vec2;

namespace {

// Smallest power of two not below v: 100 gives 128, 128 stays 128, and zero or a negative number
// gives 1. Stopping at 1 << 30 keeps the shift from overflowing an int.
int PowerOfTwo(int v)
{
    int p = 1;
    while (p < v && p < (1 << 30))
        p <<= 1;
    return p;
}

// An uncompressed 32-bit DDS file of an area of a texture.
std::vector<uint8_t> EncodeDds(const Texture& texture, const Rect& area)
{
    // An area that is empty or reaches outside the texture gives no bytes, which SaveToImage
    // treats as a failure; nothing is clipped.
    if (area.Empty() || area.x < 0 || area.y < 0 || area.Right() > texture.Width() ||
        area.Bottom() > texture.Height())
        return {};
    std::vector<uint8_t> out{'D', 'D', 'S', ' '};
    // From here to the pixels go 31 values of 4 bytes, the 124 announced here. With the 4-byte
    // mark in front, a 2 x 2 area makes 4 + 124 + 16 = 144 bytes.
    plat::le::Append32(out, 124);                  // header size
    plat::le::Append32(out, 0x100F);               // caps, height, width, pitch, pixel format
    plat::le::Append32(out, uint32_t(area.height));
    plat::le::Append32(out, uint32_t(area.width));
    plat::le::Append32(out, uint32_t(area.width) * 4);
    plat::le::Append32(out, 0); // depth
    plat::le::Append32(out, 0); // mip levels
    for (int i = 0; i < 11; ++i)
        plat::le::Append32(out, 0);
    plat::le::Append32(out, 32);   // pixel format size
    plat::le::Append32(out, 0x41); // RGB with alpha
    plat::le::Append32(out, 0);
    plat::le::Append32(out, 32);
    // Masks for red, green, blue and alpha. They fit texels written as little-endian ARGB values,
    // so the bytes of a pixel lie in the file as blue, green, red, alpha.
    plat::le::Append32(out, 0x00FF0000);
    plat::le::Append32(out, 0x0000FF00);
    plat::le::Append32(out, 0x000000FF);
    plat::le::Append32(out, 0xFF000000);
    plat::le::Append32(out, 0x1000); // texture
    for (int i = 0; i < 4; ++i)
        plat::le::Append32(out, 0);
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            plat::le::Append32(out, texture.TexelAt(x, y));
    return out;
}

} // namespace

aSurface::aSurface(int width, int height) : aSurface(width, height, false) {}

// A constructor has no result to return, so a failed Create shows only in the log and as a null
// GetTexture().
aSurface::aSurface(int width, int height, bool keepCopy) : m_keepCopy(keepCopy)
{
    aGraphServer::addDeviceObject(this);
    Create(width, height);
}

aSurface::~aSurface()
{
    m_savedTarget.reset();
    m_copy.reset();
    m_render.reset();
    aGraphServer::removeDeviceObject(this);
}

bool aSurface::Create(int width, int height)
{
    // The old textures go before new ones are requested, so both sets are never held by this
    // surface at once. It also means that a failed Create leaves the surface without its former
    // picture.
    m_savedTarget.reset();
    m_copy.reset();
    m_render.reset();
    m_width = width;
    m_height = height;
    aGraphServer* server = aGraphServer::get();
    if (!server || !server->getDevice()) {
        a_log(" failed (%s)", ResultName(Result::InvalidCall));
        return false;
    }
    // 32-bit surfaces when the game prefers 32-bit modes, else 16-bit with alpha.
    const Format format = server->isHiColor() ? Format::A8R8G8B8 : Format::A4R4G4B4;
    const int tw = PowerOfTwo(width), th = PowerOfTwo(height);
    // The texture may be larger than the picture: 100 x 60 gets a 128 x 64 target, of which only
    // the 100 x 60 corner is used. A size below 1 never reaches the device.
    m_render = width > 0 && height > 0 ? server->getDevice()->CreateRenderTarget(tw, th, format) : nullptr;
    if (!m_render) {
        a_log(" failed (%s)", ResultName(width > 0 && height > 0 ? Result::OutOfMemory : Result::InvalidCall));
        return false;
    }
    if (m_keepCopy) {
        m_copy = Texture::Create(tw, th, format, Pool::SystemMem);
        if (!m_copy) {
            a_log(" failed (%s)", ResultName(Result::OutOfMemory));
            // Without its copy the target is given up too, so a failed Create leaves neither.
            m_render.reset();
            return false;
        }
    }
    // Recorded only once all textures exist; OnDeviceReset rebuilds the target from these values.
    m_descFormat = format;
    m_descWidth = tw;
    m_descHeight = th;
    return true;
}

bool aSurface::BeginScene(bool withScene, bool clear, uint32_t clearColor)
{
    aGraphServer* server = aGraphServer::get();
    if (!server || !server->getDevice() || !m_render)
        return false;
    plat::gfx::Device& device = *server->getDevice();
    m_savedViewport = server->getViewport();
    // EndScene reads this to know whether it has a sprite batch and a device scene to close.
    m_withScene = withScene;
    if (withScene) {
        if (Result r = device.BeginScene(); r != Result::Ok) {
            a_log("aSurface. BeginScene failed (%s)", ResultName(r));
            return false;
        }
        plat::gfx::Sprite* sprite = server->getSprite();
        // A missing sprite object is handled like a Begin that failed; the device scene opened
        // just above is closed again before returning.
        if (Result r = sprite ? sprite->Begin() : Result::InvalidCall; r != Result::Ok) {
            a_log("aSurface. BeginSprite failed (%s)", ResultName(r));
            device.EndScene();
            return false;
        }
        // As the graphics server's beginScene: normal blend, linear filter.
        server->setBlendMode(0);
        server->setLinearFilter(true);
        device.SetColorOp(plat::gfx::ColorOp::Modulate);
        device.SetBlend(plat::gfx::Blend::Normal);
        device.SetFilter(plat::gfx::Filter::Linear);
    }
    m_savedTarget = device.GetRenderTarget();
    if (Result r = device.SetRenderTarget(m_render); r != Result::Ok) {
        a_log(" failed (%s)", ResultName(r));
        m_savedTarget.reset();
        return false;
    }
    // Clearing follows the switch of target, so it wipes this surface and not the picture that was
    // being drawn before.
    if (clear)
        device.Clear(clearColor);
    // Drawing is in the surface's pixels: the target's own coordinates.
    server->setViewport(aRect(0, 0, m_width, m_height));
    return true;
}

void aSurface::EndScene()
{
    aGraphServer* server = aGraphServer::get();
    if (!server || !server->getDevice())
        return;
    plat::gfx::Device& device = *server->getDevice();
    // The batch and the scene are closed while the surface is still the render target; the saved
    // target comes back after that.
    if (m_withScene) {
        plat::gfx::Sprite* sprite = server->getSprite();
        if (Result r = sprite ? sprite->End() : Result::InvalidCall; r != Result::Ok)
            a_log("aSurface. EndSprite failed (%s)", ResultName(r));
        if (Result r = device.EndScene(); r != Result::Ok) {
            a_log("aSurface. EndScene failed (%s)", ResultName(r));
            return;
        }
        m_withScene = false;
    }
    device.SetRenderTarget(m_savedTarget);
    m_savedTarget.reset();
    server->setViewport(m_savedViewport);
    // Done after the target has been switched back, when the surface's drawing is finished. A
    // failed copy is only logged.
    if (m_keepCopy && m_copy && m_render) {
        if (Result r = m_copy->CopyFrom(*m_render); r != Result::Ok)
            a_log("aSurface. CopyRects failed (%s)", ResultName(r));
    }
}

void aSurface::Draw(const aVec2& position, const aRect* source, uint32_t color, const aVec2* scale, float rotation,
                    const aVec2* center)
{
    aGraphServer* server = aGraphServer::get();
    if (!server || !m_render || !server->getSprite())
        return;
    const aRect src = source ? *source : aRect(0, 0, m_width, m_height);
    if (src.width == 0 || src.height == 0)
        return;
    // Each channel is multiplied by the server's global colour, with 255 as one: 128 by 128 gives
    // 128 * 128 / 255 = 64, and 255 leaves the other factor unchanged.
    const uint32_t a = (color >> 24) * uint32_t(server->getColorA()) / 255;
    const uint32_t r = ((color >> 16) & 255) * uint32_t(server->getColorR()) / 255;
    const uint32_t g = ((color >> 8) & 255) * uint32_t(server->getColorG()) / 255;
    const uint32_t b = (color & 255) * uint32_t(server->getColorB()) / 255;
    const aVec2 s = scale ? *scale : aVec2(1.f, 1.f);
    // The centre is given in unscaled pixels from the area's corner, and the sign of the scale is
    // dropped here. A 64 x 32 area at scale (-2, 1) without a centre turns about (64, 16).
    const Vec2 rotationCenter = center ? Vec2{std::fabs(s.x) * center->x, std::fabs(s.y) * center->y}
                                       : Vec2{std::fabs(s.x) * float(src.width) / 2.f,
                                              std::fabs(s.y) * float(src.height) / 2.f};
    const Rect rect{src.x, src.y, src.width, src.height};
    server->getSprite()->Draw(m_render, &rect, Vec2{s.x, s.y}, rotationCenter, rotation,
                              Vec2{position.x, position.y}, a << 24 | r << 16 | g << 8 | b);
}

bool aSurface::SaveToImage(const std::string& path, bool dds, const aRect* rect)
{
    // The copy holds the picture as of the last EndScene that refreshed it; without a copy the
    // render target itself is read.
    const TexturePtr picture = m_copy ? m_copy : m_render;
    if (!picture) {
        a_log("aSurface. SaveToImage failed (%s)", ResultName(Result::InvalidCall));
        return false;
    }
    // Only the used part by default, not the padding up to the power-of-two size.
    const aRect r = rect ? *rect : aRect(0, 0, m_width, m_height);
    const Rect area{r.x, r.y, r.width, r.height};
    const std::vector<uint8_t> bytes = dds ? EncodeDds(*picture, area) : plat::gfx::EncodeBmp(*picture, area);
    const aFileServer* files = aFileServer::get();
    const std::string resolved = files ? files->manglePath(path) : path;
    // No bytes means a bad area and is logged as InvalidCall; an empty resolved path or a failed
    // write is logged as Fail.
    if (bytes.empty() || resolved.empty() || !file_write(resolved, bytes.data(), bytes.size())) {
        a_log("aSurface. SaveToImage failed (%s)", ResultName(bytes.empty() ? Result::InvalidCall : Result::Fail));
        return false;
    }
    return true;
}

// The sizes and format stay, as OnDeviceReset needs them. The copy is in system memory and can
// outlive the device's textures, so it goes only on request.
void aSurface::OnDeviceLost(bool releaseCopy)
{
    m_savedTarget.reset();
    if (releaseCopy)
        m_copy.reset();
    m_render.reset();
}

bool aSurface::OnDeviceReset()
{
    aGraphServer* server = aGraphServer::get();
    // The described size is zero until a Create has succeeded, so a surface that never had a
    // texture is refused here.
    if (!server || !server->getDevice() || m_descWidth < 1 || m_descHeight < 1) {
        a_log(" failed (%s)", ResultName(Result::InvalidCall));
        return false;
    }
    // The recorded format is used, not the server's present preference, so the new target matches
    // the copy uploaded below.
    m_render = server->getDevice()->CreateRenderTarget(m_descWidth, m_descHeight, m_descFormat);
    if (!m_render) {
        a_log(" failed (%s)", ResultName(Result::OutOfMemory));
        return false;
    }
    if (m_keepCopy && m_copy) {
        if (Result r = server->getDevice()->UpdateTexture(*m_copy, *m_render); r != Result::Ok) {
            a_log(" failed (%s)", ResultName(r));
            return false;
        }
    }
    return true;
}
