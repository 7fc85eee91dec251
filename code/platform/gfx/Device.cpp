/*
 * Draws in software into textures and shows the result through an optional presenter. The setters
 * store state, and a draw takes a snapshot of it for a Rasterizer that writes to the current
 * target. Present swaps the back and front buffers instead of copying. The work on the new back
 * buffer is put off: m_backStale says that it still lacks the last picture, m_pendingClear holds a
 * full clear not yet done. Code that reads the back buffer or writes part of it must therefore
 * call RestoreBackBuffer first, unless it replaces every pixel.
 */
#include "platform/gfx/Device.h"

#include "platform/gfx/Presenter.h"

#include <algorithm>

namespace plat::gfx {
namespace {

// Vertices a draw of `count` primitives reads; 0 for an unknown kind.
uint64_t VertexCount(Primitive kind, uint32_t count)
{
    // 64-bit sums, because three vertices for each of 1.5 billion triangles no longer fit in 32
    // bits.
    switch (kind) {
    case Primitive::PointList: return count;
    case Primitive::LineList: return uint64_t(count) * 2;
    case Primitive::LineStrip: return uint64_t(count) + 1;
    case Primitive::TriangleList: return uint64_t(count) * 3;
    case Primitive::TriangleStrip:
    case Primitive::TriangleFan: return uint64_t(count) + 2;
    }
    return 0;
}

bool ValidSize(int w, int h) { return w >= 1 && h >= 1 && w <= Texture::MaxSize && h <= Texture::MaxSize; }

} // namespace

// Returns null on failure and puts the reason in error when that is given. The presenter has to
// exist before ApplyParams, which passes the parameters on to it. A device without a window works
// the same but shows nothing.
std::unique_ptr<Device> Device::Create(const PresentParams& params, Result* error)
{
    auto fail = [&](Result r) {
        if (error)
            *error = r;
        return std::unique_ptr<Device>();
    };
    if (!ValidSize(params.backBufferWidth, params.backBufferHeight))
        return fail(Result::InvalidCall);
    std::unique_ptr<Device> device(new Device(params));
    if (params.window) {
        std::string why;
        device->m_presenter = Presenter::Create(params.window, params.vsync, why);
        if (!device->m_presenter)
            return fail(Result::NotAvailable);
    }
    if (Result r = device->ApplyParams(params); r != Result::Ok)
        return fail(r);
    if (error)
        *error = Result::Ok;
    return device;
}

Device::Device(const PresentParams& params) : m_params(params) {}

Device::~Device() = default;

// Shared by Create and Reset. The size check and the presenter come first, so a failure there
// leaves the device's own parameters, buffers and target as they were.
Result Device::ApplyParams(const PresentParams& params)
{
    if (!ValidSize(params.backBufferWidth, params.backBufferHeight))
        return Result::InvalidCall;
    if (m_presenter && !m_presenter->Apply(params))
        return Result::NotAvailable;
    m_params = params;
    // A back buffer of the right size is kept. The front buffer is not touched here; Present
    // replaces it when the sizes differ.
    if (!m_backBuffer || m_backBuffer->Width() != params.backBufferWidth ||
        m_backBuffer->Height() != params.backBufferHeight)
        m_backBuffer = Texture::Create(params.backBufferWidth, params.backBufferHeight, Format::X8R8G8B8,
                                       Pool::Default, Texture::UsageRenderTarget);
    m_backBuffer->Fill(0xFF000000);
    // The fill has written the whole buffer, so neither the old picture nor a put-off clear may be
    // applied over it.
    m_backStale = false;
    m_pendingClear.reset();
    // Target and viewport go back to the whole back buffer. Texture, color operation, blend and
    // filter keep their values.
    m_target = m_backBuffer;
    m_viewport = Rect{0, 0, params.backBufferWidth, params.backBufferHeight};
    m_inScene = false;
    return Result::Ok;
}

// An injected state comes before the real one. A minimized full-screen window reports DeviceLost
// and sets m_lostByWindow, so after the window is back the answer is DeviceNotReset until a Reset
// succeeds.
Result Device::TestCooperativeLevel()
{
    if (m_injected != Result::Ok)
        return m_injected;
    if (m_presenter && !m_params.windowed) {
        if (m_presenter->IsMinimized()) {
            m_lostByWindow = true;
            return Result::DeviceLost;
        }
    }
    return m_lostByWindow ? Result::DeviceNotReset : Result::Ok;
}

Result Device::Reset(const PresentParams& params)
{
    // These two injected states cannot be reset away; InjectState has to change them first. An
    // injected DeviceNotReset passes and is cleared below.
    if (m_injected == Result::DeviceLost || m_injected == Result::DriverInternalError)
        return m_injected;
    if (Result r = ApplyParams(params); r != Result::Ok)
        return r;
    {
        // Default-pool textures lose their contents in a reset: those still in use are filled with
        // 0 and keep their identity, so pointers to them stay valid. The lock is the one
        // CreateRenderTarget takes to add to the list.
        std::lock_guard lock(m_registryMutex);
        std::erase_if(m_defaultPool, [](const std::weak_ptr<Texture>& t) { return t.expired(); });
        for (auto& weak : m_defaultPool)
            if (TexturePtr t = weak.lock())
                t->Fill(0);
    }
    m_injected = Result::Ok;
    m_lostByWindow = false;
    ++m_stats.resets;
    return Result::Ok;
}

// Stays in force until another call replaces it or a Reset gets through.
void Device::InjectState(Result state) { m_injected = state; }

// Scenes do not nest. The flag serves to pair BeginScene with EndScene; drawing and presenting do
// not look at it.
Result Device::BeginScene()
{
    if (m_inScene)
        return Result::InvalidCall;
    m_inScene = true;
    return Result::Ok;
}

Result Device::EndScene()
{
    if (!m_inScene)
        return Result::InvalidCall;
    m_inScene = false;
    return Result::Ok;
}

Result Device::Present()
{
    // Whatever the exact state is, the caller gets DeviceLost and has to ask TestCooperativeLevel
    // for the details.
    if (Result r = TestCooperativeLevel(); r != Result::Ok)
        return Result::DeviceLost;
    ++m_stats.presents;
    // Must come before the swap: a frame made of nothing but a Clear exists so far only as
    // m_pendingClear.
    RestoreBackBuffer();
    if (!m_frontBuffer || m_frontBuffer->Width() != m_backBuffer->Width() ||
        m_frontBuffer->Height() != m_backBuffer->Height())
        m_frontBuffer = Texture::Create(m_backBuffer->Width(), m_backBuffer->Height(), Format::X8R8G8B8,
                                        Pool::Default, Texture::UsageRenderTarget);
    // Compared before the swap, because afterwards m_backBuffer is another texture. A target that
    // follows the back buffer moves to the new one, while a texture set by the caller stays.
    const bool targetIsBack = m_target == m_backBuffer;
    std::swap(m_frontBuffer, m_backBuffer);
    if (targetIsBack)
        m_target = m_backBuffer;
    // The new back buffer holds an older picture or nothing yet. The copy from the front buffer
    // waits until something needs it.
    m_backStale = true;
    // The swap has already happened when this fails, so the frame counts as presented and the
    // front buffer holds it.
    if (m_presenter && !m_presenter->Present(*m_frontBuffer))
        return Result::Fail;
    return Result::Ok;
}

// Brings the back buffer up to date. A pending clear goes first and makes the copy needless, since
// it overwrites every pixel. Calling it again does nothing until the next Present or full Clear.
void Device::RestoreBackBuffer()
{
    if (m_pendingClear) {
        const size_t n = size_t(m_backBuffer->Width()) * size_t(m_backBuffer->Height());
        std::fill_n(m_backBuffer->TargetPixels(), n, *m_pendingClear);
        m_pendingClear.reset();
        m_backStale = false;
        return;
    }
    if (m_backStale && m_frontBuffer) {
        ++m_stats.restores;
        (void)m_backBuffer->CopyFrom(*m_frontBuffer);
        m_backStale = false;
    }
}

// The reference is to the member and so names the other buffer after a Present. A copy of the
// pointer stays with the old texture.
const TexturePtr& Device::BackBuffer()
{
    RestoreBackBuffer();
    return m_backBuffer;
}

const TexturePtr& Device::GetRenderTarget()
{
    if (m_target == m_backBuffer)
        RestoreBackBuffer();
    return m_target;
}

// Clears the part of the viewport that lies in the target. The viewport may reach beyond it, since
// SetViewport does not compare the two.
Result Device::Clear(uint32_t argb)
{
    ++m_stats.clears;
    const Rect whole{0, 0, m_target->Width(), m_target->Height()};
    const Rect r = m_viewport.Intersect(whole);
    if (m_target == m_backBuffer) {
        if (r == whole) {
            // Every pixel is written anew: when the first draw covers the
            // buffer opaquely the clear is never done.
            m_backStale = false;
            m_pendingClear = argb;
            return Result::Ok;
        }
        // A partial clear keeps the pixels around it, so these have to be right first. With a 100
        // x 100 viewport on an 800 x 600 buffer, the rest still shows the last frame.
        RestoreBackBuffer();
    }
    uint32_t* pixels = m_target->TargetPixels();
    for (int y = r.y; y < r.Bottom(); ++y)
        std::fill_n(pixels + size_t(y) * size_t(m_target->Width()) + size_t(r.x), size_t(r.width), argb);
    return Result::Ok;
}

Result Device::SetViewport(const Rect& viewport)
{
    ++m_stats.viewportCalls;
    if (viewport.width < 0 || viewport.height < 0)
        return Result::InvalidCall;
    m_viewport = viewport;
    return Result::Ok;
}

// Null selects the back buffer. The viewport is reset to the whole target, so a viewport of one's
// own must be set after this call. A clear pending on the back buffer stays pending while another
// target is in use.
Result Device::SetRenderTarget(const TexturePtr& target)
{
    if (target && !target->IsRenderTarget())
        return Result::InvalidCall;
    m_target = target ? target : m_backBuffer;
    m_viewport = Rect{0, 0, m_target->Width(), m_target->Height()};
    return Result::Ok;
}

void Device::SetTexture(const TexturePtr& texture)
{
    ++m_stats.textureCalls;
    m_texture = texture;
}

Result Device::SetColorOp(ColorOp op)
{
    ++m_stats.colorOpCalls;
    // The cast turns negative values into large ones, so one comparison covers both ends.
    // ColorOnly is the highest value let through, and an operation numbered above it would need a
    // new bound. The blend and filter setters work the same way.
    if (uint32_t(op) > uint32_t(ColorOp::ColorOnly))
        return Result::InvalidCall;
    m_op = op;
    return Result::Ok;
}

Result Device::SetBlend(Blend blend)
{
    ++m_stats.blendCalls;
    if (uint32_t(blend) > uint32_t(Blend::Multiply))
        return Result::InvalidCall;
    m_blend = blend;
    return Result::Ok;
}

Result Device::SetFilter(Filter filter)
{
    ++m_stats.filterCalls;
    if (uint32_t(filter) > uint32_t(Filter::Linear))
        return Result::InvalidCall;
    m_filter = filter;
    return Result::Ok;
}

// The pointers are plain ones, kept alive by the device's members. The state must not outlive the
// draw it is made for.
RasterState Device::MakeState() const
{
    RasterState s;
    s.target = m_target.get();
    s.clip = m_viewport;
    s.texture = m_texture.get();
    s.op = m_op;
    s.blend = m_blend;
    s.filter = m_filter;
    return s;
}

Result Device::DrawPrimitiveUP(Primitive kind, uint32_t count, const Vertex* vertices)
{
    const uint64_t n = VertexCount(kind, count);
    // Asks about one primitive, because a list of 0 primitives also has 0 vertices and would look
    // like an unknown kind. An unknown kind thus fails even with a count of 0.
    if (VertexCount(kind, 1) == 0)
        return Result::InvalidCall;
    if (count == 0)
        return Result::Ok;
    if (!vertices)
        return Result::InvalidCall;
    Draw(kind, count, vertices, nullptr, uint32_t(n));
    return Result::Ok;
}

Result Device::DrawIndexedPrimitiveUP(Primitive kind, uint32_t count, const uint16_t* indices,
                                      const Vertex* vertices, uint32_t vertexCount)
{
    const uint64_t n = VertexCount(kind, count);
    if (VertexCount(kind, 1) == 0)
        return Result::InvalidCall;
    if (count == 0)
        return Result::Ok;
    if (!vertices || !indices)
        return Result::InvalidCall;
    // The indices are checked before anything is drawn, so a bad one leaves the picture untouched
    // instead of half drawn.
    for (uint64_t i = 0; i < n; ++i)
        if (indices[i] >= vertexCount)
            return Result::InvalidCall;
    Draw(kind, count, vertices, indices, vertexCount);
    return Result::Ok;
}

void Device::Draw(Primitive kind, uint32_t count, const Vertex* vertices, const uint16_t* indices, uint32_t)
{
    ++m_stats.drawCalls;
    // The draw is counted and the caller still gets Ok.
    if (m_texture && m_texture->IsLocked())
        return; // a locked texture cannot be read
    // The state is taken before the back buffer is restored. That works because restoring writes
    // into the same texture and does not replace it.
    Rasterizer raster(MakeState(), m_stats.raster, m_fastPaths);
    auto at = [&](uint64_t i) -> const Vertex& { return vertices[indices ? indices[i] : i]; };
    if (m_target == m_backBuffer) {
        // A frame that starts with an opaque full-screen copy needs no old picture.
        if ((m_backStale || m_pendingClear) && count == 2 &&
            (kind == Primitive::TriangleStrip || kind == Primitive::TriangleFan)) {
            // Two triangles of a strip or fan share an edge and so need four vertices.
            const Vertex quad[4] = {at(0), at(1), at(2), at(3)};
            if (raster.QuadCoversTarget(quad, kind == Primitive::TriangleStrip)) {
                // Dropping both notes turns the RestoreBackBuffer below into a no-op, which saves
                // a full-screen fill or copy.
                m_backStale = false;
                m_pendingClear.reset();
            }
        }
        RestoreBackBuffer();
    }
    switch (kind) {
    case Primitive::PointList:
        for (uint32_t i = 0; i < count; ++i)
            raster.Point(at(i));
        break;
    case Primitive::LineList:
        for (uint32_t i = 0; i < count; ++i)
            raster.Line(at(2 * uint64_t(i)), at(2 * uint64_t(i) + 1));
        break;
    case Primitive::LineStrip:
        for (uint32_t i = 0; i < count; ++i)
            raster.Line(at(i), at(i + 1));
        break;
    case Primitive::TriangleList:
        for (uint32_t i = 0; i < count; ++i)
            raster.Triangle(at(3 * uint64_t(i)), at(3 * uint64_t(i) + 1), at(3 * uint64_t(i) + 2));
        break;
    case Primitive::TriangleStrip:
    case Primitive::TriangleFan: {
        const bool strip = kind == Primitive::TriangleStrip;
        // Tries the pair as one quad first. When the rasterizer declines, the two triangles are
        // drawn singly below.
        if (count == 2) {
            const Vertex quad[4] = {at(0), at(1), at(2), at(3)};
            if (strip ? raster.StripQuad(quad) : raster.FanQuad(quad))
                break;
        }
        // The second triangle takes vertices 1, 2, 3 in a strip and 0, 2, 3 in a fan.
        for (uint32_t i = 0; i < count; ++i) {
            if (strip)
                raster.Triangle(at(i), at(i + 1), at(i + 2));
            else
                raster.Triangle(at(0), at(i + 1), at(i + 2));
        }
        break;
    }
    }
}

TexturePtr Device::CreateTexture(int width, int height, Format format, Pool pool)
{
    // Default-pool textures go through CreateRenderTarget so that Reset finds them in its list.
    // They can be drawn to as well.
    if (pool == Pool::Default)
        return CreateRenderTarget(width, height, format);
    return Texture::Create(width, height, format, pool);
}

TexturePtr Device::CreateRenderTarget(int width, int height, Format format)
{
    TexturePtr t = Texture::Create(width, height, format, Pool::Default, Texture::UsageRenderTarget);
    if (t) {
        std::lock_guard lock(m_registryMutex);
        // The list holds weak pointers and keeps no texture alive. Removing the dead entries at
        // each creation stops it from growing with textures long gone.
        std::erase_if(m_defaultPool, [](const std::weak_ptr<Texture>& w) { return w.expired(); });
        m_defaultPool.push_back(t);
    }
    return t;
}

Result Device::UpdateTexture(const Texture& source, Texture& destination) { return destination.CopyFrom(source); }

// Returns the last presented picture, scaled to the given size, in a system-memory texture of its
// own. Null before the first Present or for a size out of range.
TexturePtr Device::GetFrontBuffer(int width, int height)
{
    if (!m_frontBuffer || !ValidSize(width, height))
        return nullptr;
    TexturePtr target = Texture::Create(width, height, Format::A8R8G8B8, Pool::Default, Texture::UsageRenderTarget);
    RasterState s;
    s.target = target.get();
    s.clip = Rect{0, 0, width, height};
    s.texture = m_frontBuffer.get();
    s.op = ColorOp::Modulate;
    s.blend = Blend::Normal;
    s.filter = Filter::Linear;
    // Counters of its own keep this draw out of the device's statistics.
    RasterCounters counters;
    Rasterizer raster(s, counters, true);
    const float w = float(width), h = float(height);
    // Corners in strip order: top left, top right, bottom left, bottom right. White under Modulate
    // leaves the colors of the picture unchanged.
    const Vertex quad[4] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0},
                            {w, 0, 0, 1, 0xFFFFFFFF, 1, 0},
                            {0, h, 0, 1, 0xFFFFFFFF, 0, 1},
                            {w, h, 0, 1, 0xFFFFFFFF, 1, 1}};
    raster.StripQuad(quad);
    TexturePtr copy = Texture::Create(width, height, Format::A8R8G8B8, Pool::SystemMem);
    (void)copy->CopyFrom(*target);
    return copy;
}

// Maps a window position to back buffer pixels. Without a presenter, in windowed mode or with an
// empty picture the position passes through unchanged.
void Device::WindowToClient(int wx, int wy, int& cx, int& cy) const
{
    cx = wx;
    cy = wy;
    if (!m_presenter || m_params.windowed)
        return;
    const Rect pic = m_presenter->PictureRect(m_params.backBufferWidth, m_params.backBufferHeight);
    if (pic.Empty())
        return;
    // With an 800 wide buffer shown 1440 wide from x = 240, window x 960 gives 720 * 800 / 1440 =
    // 400. A point left of the picture comes out negative: x = 0 gives -133. The result is not
    // clamped.
    cx = int((int64_t(wx) - pic.x) * m_params.backBufferWidth / pic.width);
    cy = int((int64_t(wy) - pic.y) * m_params.backBufferHeight / pic.height);
}

void Device::ClientToWindow(int cx, int cy, int& wx, int& wy) const
{
    wx = cx;
    wy = cy;
    if (!m_presenter || m_params.windowed)
        return;
    const Rect pic = m_presenter->PictureRect(m_params.backBufferWidth, m_params.backBufferHeight);
    if (pic.Empty())
        return;
    // The reverse of WindowToClient: 240 + 400 * 1440 / 800 = 960. Division drops the fraction, so
    // going there and back can lose pixels when the picture is smaller than the buffer: shown 400
    // wide, buffer x 401 returns as 400.
    wx = int(pic.x + int64_t(cx) * pic.width / m_params.backBufferWidth);
    wy = int(pic.y + int64_t(cy) * pic.height / m_params.backBufferHeight);
}

} // namespace plat::gfx
