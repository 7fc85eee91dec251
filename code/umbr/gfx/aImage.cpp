/*
 * Gives out light handles to pictures: copies share one reference-counted data block holding the
 * textures, the load settings and the effect parameters. Each handle adds its own mode and a
 * pointer to the texture entry it shows, so two handles on one block can show different effects,
 * while a newly computed blur or grey texture lands in the shared block. Loading into a handle
 * that already has a texture detaches it first and leaves the other handles alone. Pixel access
 * goes to the normal texture whatever the mode. Drawing goes through the graphics server's sprite,
 * so without a server or a sprite it does nothing.
 */
#include "umbr/gfx/aImage.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aImageData.h"
#include "umbr/gfx/aPixelCodec.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/aException.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using plat::gfx::Format;
using plat::gfx::LockedRect;
using plat::gfx::Rect;
using plat::gfx::Result;
using plat::gfx::Texture;
using plat::gfx::TexturePtr;
using plat::gfx::Vec2;

namespace {

// Each channel times the graphics server's factor (0..255) / 255, truncated.
uint32_t Modulate(uint32_t color, const aGraphServer& server)
{
    // With a factor of 128 a channel of 200 becomes 200 * 128 / 255 = 100, and a factor of 255
    // leaves it unchanged. Factors above 255 could push a channel past 8 bits and into its
    // neighbour.
    const uint32_t a = (color >> 24) * uint32_t(server.getColorA()) / 255;
    const uint32_t r = ((color >> 16) & 255) * uint32_t(server.getColorR()) / 255;
    const uint32_t g = ((color >> 8) & 255) * uint32_t(server.getColorG()) / 255;
    const uint32_t b = (color & 255) * uint32_t(server.getColorB()) / 255;
    return a << 24 | r << 16 | g << 8 | b;
}

Rect ToRect(const aRect& r) { return Rect{r.x, r.y, r.width, r.height}; }

} // namespace

// ---- LockInfo

uint32_t aImage::LockInfo::GetColorAt(unsigned x, unsigned y) const
{
    // x and y count from the corner of the locked area, not of the picture. The check also rejects
    // a LockInfo whose lock failed, because its data is null.
    A_VERIFY_THROW(data && (x < rect.width && y < rect.height ), "aImage::LockInfo::GetColorAt");
    return data[x + size_t(y) * pitch];
}

void aImage::LockInfo::SetColorAt(unsigned x, unsigned y, uint32_t color)
{
    A_VERIFY_THROW(data && (x < rect.width && y < rect.height ), "aImage::LockInfo::SetColorAt");
    data[x + size_t(y) * pitch] = color;
}

// ---- handles

aImage::aImage() : m_data(new aImageData()) { useNormal(); }

aImage::aImage(const std::string& fileName, uint32_t format16, uint32_t format32)
    : m_data(new aImageData(fileName, format16, format32))
{
    useNormal();
}

aImage::aImage(const std::string& fileName, uint32_t format16, uint32_t format32, aDecodedPicture&& decoded)
    : m_data(new aImageData(fileName, format16, format32, std::move(decoded)))
{
    useNormal();
}

aImage::aImage(int width, int height) : m_data(new aImageData(width, height)) { useNormal(); }

aImage::aImage(const aImage& other) { share(other); }

aImage& aImage::operator=(const aImage& other)
{
    // Without this test release() would null m_data and share() would then copy that null, losing
    // the picture.
    if (this == &other)
        return *this;
    release();
    share(other);
    return *this;
}

aImage::~aImage() { release(); }

// Overwrites m_data without giving up an earlier reference, so the handle must be new or released.
// The relaxed increment is enough because the other handle's own reference keeps the data alive
// meanwhile.
void aImage::share(const aImage& other)
{
    m_data = other.m_data;
    if (m_data)
        m_data->refCount.fetch_add(1, std::memory_order_relaxed);
    // A copy shows the normal picture, whatever the other handle shows.
    useNormal();
}

// m_current points into the data block, so this has to run again each time m_data is replaced.
void aImage::useNormal()
{
    m_current = m_data ? &m_data->textures[aImageData::Normal] : nullptr;
    m_mode = ModeNormal;
}

void aImage::release()
{
    if (!m_data)
        return;
    // fetch_sub returns the count before the decrement, so 1 means this was the last handle. The
    // acquire-release order makes what other threads did before dropping their handles visible
    // ahead of the delete.
    if (m_data->refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete m_data;
    // The handle no longer counts: it must not point at the data any more.
    m_data = nullptr;
    m_current = nullptr;
}

// Prepares the handle for new content. A block that has no texture yet is kept, together with any
// handles sharing it; otherwise the handle moves to a fresh block and the others keep the old
// picture.
void aImage::reset()
{
    if (m_data && !m_data->hasTexture())
        return;
    release();
    m_data = new aImageData();
    useNormal();
}

bool aImage::isLoaded() const { return m_data && m_data->hasTexture(); }

// The returned entry belongs to the shared block and dies with it. A non-null result is no sign of
// success, since it is just the entry's address; isLoaded() tells whether there is a texture.
const aImage::TextureInfo* aImage::load(const std::string& fileName, uint32_t format16, uint32_t format32)
{
    reset();
    m_data->fileName = fileName;
    m_data->format16 = format16;
    m_data->format32 = format32;
    m_data->createTexture();
    useNormal();
    return &m_data->textures[aImageData::Normal];
}

const aImage::TextureInfo* aImage::createEmpty(int width, int height)
{
    reset();
    m_data->fileName.clear();
    // The same format in both fields means that lock(), which accepts only A8R8G8B8, does not
    // depend on which of the two is active.
    m_data->format16 = m_data->format32 = aPixelCodec::A8R8G8B8;
    m_data->width = width;
    m_data->height = height;
    m_data->created = false;
    m_data->createTexture();
    useNormal();
    return &m_data->textures[aImageData::Normal];
}

// ---- pixels

bool aImage::lock(LockInfo& info, const aRect* area, bool readOnly)
{
    // Cleared first, so after a failed lock data is null and the pixel accessors refuse to work.
    info = LockInfo{};
    const TexturePtr texture = m_data ? m_data->textures[aImageData::Normal].texture : nullptr;
    // The bytes handed out are 32-bit pixels: the texture itself must hold them.
    if (!m_data || m_data->activeFormat() != aPixelCodec::A8R8G8B8 ||
        (texture && texture->GetFormat() != Format::A8R8G8B8)) {
        a_log("Image format != A8R8G8B8, lock failed!");
        return false;
    }
    const TextureInfo& normal = m_data->textures[aImageData::Normal];
    // Without an area the whole normal texture is locked.
    const aRect r = area ? *area : aRect(0, 0, normal.width, normal.height);
    const Rect rect = ToRect(r);
    LockedRect locked;
    if (!texture || texture->Lock(locked, &rect, readOnly) != Result::Ok) {
        a_log("Image lock failed!");
        return false;
    }
    info.data = reinterpret_cast<uint32_t*>(locked.bits);
    // The lock reports its pitch in bytes while LockInfo counts 32-bit pixels: 1024 bytes become
    // 256. The pitch may exceed the width, so rows must be stepped by it.
    info.pitch = uint32_t(locked.pitch / 4);
    info.rect = r;
    return true;
}

// Pointers taken from the LockInfo must not be used after this; the LockInfo itself is not
// cleared.
void aImage::unlock()
{
    if (m_data && m_data->textures[aImageData::Normal].texture)
        (void)m_data->textures[aImageData::Normal].texture->Unlock();
}

// Returns 0 when there is no data, format or texture or when the lock fails, which a caller cannot
// tell from a fully transparent black pixel. Each call locks and unlocks a single texel, so lock()
// suits reading many pixels better.
uint32_t aImage::getPixel(int32_t x, int32_t y) const
{
    if (!m_data || m_data->activeFormat() == 0)
        return 0;
    const TexturePtr& texture = m_data->textures[aImageData::Normal].texture;
    if (!texture)
        return 0;
    LockedRect locked;
    const Rect texel{x, y, 1, 1};
    if (texture->Lock(locked, &texel, true) != Result::Ok)
        return 0;
    // Read in the texture's own format, which its bytes are in.
    const uint32_t color = aPixelCodec::toColor(uint32_t(texture->GetFormat()), locked.bits);
    (void)texture->Unlock();
    return color;
}

// ---- drawing

void aImage::draw(float x, float y, uint32_t color, const aVec2* scale, float angle, const aVec2* center,
                  uint32_t flags) const
{
    draw(x, y, nullptr, color, scale, angle, center, flags);
}

void aImage::draw(const aVec2& position, const aRect* source, uint32_t color, const aVec2* scale, float angle,
                  const aVec2* center, uint32_t flags) const
{
    draw(position.x, position.y, source, color, scale, angle, center, flags);
}

void aImage::drawAt(int16_t x, int16_t y, uint32_t color, const aVec2* scale, float angle, const aVec2* center,
                    uint32_t flags) const
{
    draw(float(x), float(y), nullptr, color, scale, angle, center, flags);
}

void aImage::drawPartAt(int16_t x, int16_t y, const aRect* source, uint32_t color, const aVec2* scale, float angle,
                        const aVec2* center, uint32_t flags) const
{
    draw(float(x), float(y), source, color, scale, angle, center, flags);
}

// The other drawing overloads end up here. The source is in texels of the shown texture, null
// meaning all of it, and the centre is in unscaled source pixels, the middle by default.
void aImage::draw(float x, float y, const aRect* source, uint32_t color, const aVec2* scale, float angle,
                  const aVec2* center, uint32_t flags) const
{
    aGraphServer* server = aGraphServer::get();
    if (!server || !m_data || !m_current || !m_data->hasTexture())
        return;
    plat::gfx::Sprite* sprite = server->getSprite();
    if (!sprite)
        return;
    const aRect src = source ? *source : aRect(0, 0, m_current->width, m_current->height);
    if (src.width == 0 || src.height == 0)
        return;
    const float w = float(src.width), h = float(src.height);
    const uint32_t drawColor = Modulate(color, *server);
    aVec2 s = scale ? *scale : aVec2(1.f, 1.f);
    bool haveCenter = center != nullptr;
    aVec2 c = center ? *center : aVec2(w / 2.f, h / 2.f);

    // Mirroring turns the scale round and moves the corner and the centre with it.
    if (flags) {
        // With x 10, width 100, scale 1 and centre 50, x becomes 110, the scale -1 and the centre
        // -50. The picture then runs from 110 back to 10 and still covers the same place. A scale
        // that was already negative turns positive, and the shifts go the other way.
        if (flags & FlagMirrorLeftRight) {
            x += s.x * w;
            s.x = -s.x;
            c.x = s.x < 0.f ? c.x - w : c.x + w;
        }
        if (flags & FlagMirrorTopBottom) {
            y += s.y * h;
            s.y = -s.y;
            c.y = s.y < 0.f ? c.y - h : c.y + h;
        }
        // The centre was shifted even if the caller gave none, so the default formulas based on
        // half the size no longer apply.
        haveCenter = true;
    }
    const Rect srcRect = ToRect(src);
    const Vec2 S{s.x, s.y};

    if (m_mode != ModeGlow) {
        // The offset from the position uses only the size of the scale, as the sign is already in
        // c. In the mirrored example it is -50, and 110 - 50 = 60 is the middle of 10..110.
        const Vec2 rotation = haveCenter ? Vec2{std::fabs(s.x) * c.x, std::fabs(s.y) * c.y}
                                         : Vec2{std::fabs(s.x) * w / 2.f, std::fabs(s.y) * h / 2.f};
        (void)sprite->Draw(m_current->texture, &srcRect, S, rotation, angle, Vec2{x, y}, drawColor);
        return;
    }

    // Glow: the blurred picture under the picture and again added over it.
    const TextureInfo& blurred = m_data->textures[aImageData::Blurred];
    const int32_t r = m_data->bloom ? m_data->bloom->radius : 0;
    const float intensity = m_data->bloom ? m_data->bloom->intensity : 1.f;
    // Clamped: above an intensity of 1 the alpha would wrap round past 255.
    const float glowAlpha = std::trunc(intensity * float(drawColor >> 24));
    // An alpha of 200 gives 100 at intensity 0.5; at 1.5 it would be 300 and is held at 255.
    const uint32_t alpha = uint32_t(std::clamp(glowAlpha, 0.f, 255.f));
    const uint32_t glowColor = alpha << 24 | (drawColor & 0x00FFFFFF);
    Rect glowSrc;
    Vec2 glowPos;
    if (source) {
        // The picture's pixel (0, 0) lies at (r, r) in the blurred texture, so the same part is
        // found by shifting the source, and the position stays.
        glowSrc = Rect{src.x + r, src.y + r, src.width, src.height};
        glowPos = Vec2{x, y};
    } else {
        glowSrc = Rect{0, 0, blurred.width, blurred.height};
        // The whole blurred texture starts r scaled pixels further out: with x 100, radius 4 and
        // scale 2 it is drawn at 92. The centre below gains r in return, so both layers turn about
        // the same point.
        glowPos = Vec2{x - float(r) * s.x, y - float(r) * s.y};
    }
    Vec2 glowCenter;
    if (!haveCenter)
        glowCenter = Vec2{s.x * float(glowSrc.width) / 2.f, s.y * float(glowSrc.height) / 2.f};
    else if (source)
        glowCenter = Vec2{s.x * c.x, s.y * c.y};
    else
        glowCenter = Vec2{s.x * (c.x + float(r)), s.y * (c.y + float(r))};
    const Vec2 normalCenter = haveCenter ? Vec2{s.x * c.x, s.y * c.y} : Vec2{s.x * w / 2.f, s.y * h / 2.f};

    const uint32_t savedBlend = server->getBlendMode();
    if (blurred.texture)
        (void)sprite->Draw(blurred.texture, &glowSrc, S, glowCenter, angle, glowPos, glowColor);
    server->setBlendMode(savedBlend);
    (void)sprite->Draw(m_current->texture, &srcRect, S, normalCenter, angle, Vec2{x, y}, drawColor);
    // Mode 1 is additive blending and also sets the colour operation to modulate. The saved mode
    // has to come back afterwards, or later drawing would be additive too.
    server->setBlendMode(1);
    if (blurred.texture)
        (void)sprite->Draw(blurred.texture, &glowSrc, S, glowCenter, angle, glowPos, glowColor);
    server->setBlendMode(savedBlend);
}

// ---- effects

bool aImage::setEffect(uint32_t mode, const EffectParamInterface* params)
{
    // Higher modes are only stored, even without data; m_current stays, and draw() treats them
    // like any mode other than glow.
    if (mode > ModeGrayScale) {
        m_mode = mode;
        return true;
    }
    if (!m_data)
        return false;
    switch (mode) {
    case ModeNormal:
        if (!m_data->hasTexture())
            return false;
        useNormal();
        return true;
    case ModeBlur:
    case ModeGlow: {
        // Blur and glow share one parameter block, so only the first of them to be requested is
        // added to the effects list.
        if (!m_data->bloom) {
            m_data->bloom = std::make_unique<BloomParam>();
            m_data->effects.push_back(mode);
        }
        // The cast yields null for null parameters or another type; the stored settings and the
        // blurred texture then stay as they were.
        if (const auto* bloom = dynamic_cast<const BloomParam*>(params)) {
            if (mode == ModeGlow)
                m_data->bloom->intensity = bloom->intensity;
            m_data->applyBlur(bloom->radius);
        }
        // Glow keeps the normal texture current because draw() lays the blurred one under and over
        // it itself.
        m_current = &m_data->textures[mode == ModeBlur ? aImageData::Blurred : aImageData::Normal];
        m_mode = mode;
        return true;
    }
    default: { // grey
        if (!m_data->grayscale) {
            m_data->grayscale = std::make_unique<GrayScaleParam>();
            m_data->effects.push_back(ModeGrayScale);
        }
        const auto* gray = dynamic_cast<const GrayScaleParam*>(params);
        // Without matching parameters the grey picture goes to its own entry. In place, the handle
        // stays on the normal entry, which all sharing handles use.
        const bool inPlace = gray && gray->inPlace;
        m_data->applyGrayScale(inPlace);
        m_current = &m_data->textures[inPlace ? aImageData::Normal : aImageData::Gray];
        m_mode = mode;
        return true;
    }
    }
}

// ---- JNG

Result aImage::createFromMNG(aImageData& data, const uint8_t* bytes, uint32_t size, aImageDecoder::Info& info)
{
    info = aImageDecoder::Info{};
    TextureInfo& normal = data.textures[aImageData::Normal];
    normal.texture.reset();
    aImageDecoder::Picture canvas;
    if (!aImageDecoder::decodeJng(bytes, size, canvas)) {
        a_log("aImage::createFromMNG - mnglib init/read error!");
        return Result::InvalidData;
    }
    info.width = uint32_t(canvas.width);
    info.height = uint32_t(canvas.height);
    const Format format = Format(data.activeFormat());
    TexturePtr texture = plat::gfx::format::IsSupported(format)
                             ? Texture::Create(canvas.width, canvas.height, format, plat::gfx::Pool::Managed)
                             : nullptr;
    if (!texture) {
        a_log("aImage::createFromMNG - D3DXCreateTexture error (%s)", plat::gfx::ResultName(Result::InvalidCall));
        return Result::InvalidCall;
    }
    LockedRect locked;
    if (Result r = texture->Lock(locked, nullptr, false); r != Result::Ok) {
        a_log("aImage::createFromMNG - LockRect error (%s)", plat::gfx::ResultName(r));
        return r;
    }
    // Formats the engine's codec does not cover get no pixels.
    const uint32_t formatNumber = uint32_t(format);
    const size_t bpp = aPixelCodec::bytesPerPixel(formatNumber);
    for (int y = 0; y < canvas.height && bpp; ++y) {
        const uint32_t* src = canvas.argb.data() + size_t(y) * size_t(canvas.width);
        // Rows are found by the texture's byte pitch, which may be larger than the picture's row,
        // while the canvas is tightly packed.
        uint8_t* dst = locked.bits + size_t(y) * size_t(locked.pitch);
        if (formatNumber == aPixelCodec::A8R8G8B8) {
            std::memcpy(dst, src, size_t(canvas.width) * 4);
            continue;
        }
        for (int x = 0; x < canvas.width; ++x, dst += bpp)
            aPixelCodec::fromColor(formatNumber, src[x], dst);
    }
    (void)texture->Unlock();
    // Stored only once filled and unlocked, so the early returns never leave a half-made texture
    // in the data.
    normal.texture = std::move(texture);
    return Result::Ok;
}
