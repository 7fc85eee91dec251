/*
 * Builds, rebuilds and drops the textures that the handles of one picture share. createTexture
 * takes the pixels from a picture decoded ahead, from the file or from a new empty texture, then
 * applies the listed effects in order. Both effects read the normal texture, so it has to be in
 * place first. readAndDecode needs no object, so another thread can do the slow part of a load and
 * hand over the result. Each object joins the process-wide list when constructed and leaves it
 * when destroyed, under one mutex.
 */
#include "umbr/gfx/aImageData.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aPixelCodec.h"
#include "umbr/gfx/aStackBlur.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/a_log.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <mutex>

using plat::gfx::Format;
using plat::gfx::LockedRect;
using plat::gfx::Pool;
using plat::gfx::Rect;
using plat::gfx::Result;
using plat::gfx::Texture;
using plat::gfx::TexturePtr;

namespace {

// The image-data list: creation on the loading thread and release on the main
// thread may meet, so every change holds the lock. Both live to the very end of
// the process: images still held by a global object are released after every
// function-local static is gone when the program exits early.
std::mutex& ListMutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}
std::list<aImageData*>& List()
{
    static auto* list = new std::list<aImageData*>;
    return *list;
}

// Copies `count` rows of `rowBytes` between locked areas.
void CopyRows(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, size_t rowBytes, int count)
{
    // Rows go one at a time because the two pitches may differ and either may be longer than the
    // row's pixels.
    for (int y = 0; y < count; ++y)
        std::memcpy(dst + size_t(y) * size_t(dstPitch), src + size_t(y) * size_t(srcPitch), rowBytes);
}

} // namespace

aImageData::aImageData() { enterList(); }

aImageData::aImageData(const std::string& name, uint32_t f16, uint32_t f32)
    : format16(f16), format32(f32), fileName(name)
{
    enterList();
    createTexture();
}

aImageData::aImageData(const std::string& name, uint32_t f16, uint32_t f32, aDecodedPicture&& decoded)
    : format16(f16), format32(f32), fileName(name)
{
    enterList();
    // Stored before createTexture runs, because that call takes it out of m_decoded; without it
    // the file would be read here.
    m_decoded = std::make_unique<aDecodedPicture>(std::move(decoded));
    createTexture();
}

aImageData::aImageData(int w, int h)
    : format16(aPixelCodec::A8R8G8B8), format32(aPixelCodec::A8R8G8B8), width(w), height(h)
{
    enterList();
    createTexture();
}

aImageData::~aImageData()
{
    releaseTextures(true);
    leaveList();
}

void aImageData::enterList()
{
    std::lock_guard lock(ListMutex());
    List().push_back(this);
}

void aImageData::leaveList()
{
    std::lock_guard lock(ListMutex());
    // Searches the list from the start, so the cost grows with the number of live pictures. The
    // address is there once, since each constructor enters it once.
    List().remove(this);
}

size_t aImageData::liveCount()
{
    std::lock_guard lock(ListMutex());
    return List().size();
}

uint32_t aImageData::activeFormat() const { return activeFormatOf(format16, format32); }

uint32_t aImageData::activeFormatOf(uint32_t f16, uint32_t f32)
{
    const aGraphServer* server = aGraphServer::get();
    // Without a graphics server the 32-bit format is the answer.
    return (!server || server->is32BitMode()) ? f32 : f16;
}

namespace {
bool IsJng(const uint8_t* bytes, uint32_t size)
{
    return bytes && size >= 4 && bytes[0] == 0x8B && bytes[1] == 'J' && bytes[2] == 'N' && bytes[3] == 'G';
}
} // namespace

void aImageData::readAndDecode(const std::string& name, Format format, aDecodedPicture& out)
{
    out = aDecodedPicture{};
    out.format = format;
    // The reader's log lines belong to the thread that registers the picture.
    if (!file_exists(name) || file_getSize(name) == 0)
        return;
    // Set once the file is known to exist and to have content, whatever the decoder says later.
    // While it is false, loadFile ignores this result and goes to the file itself.
    out.read = true;
    uint32_t size = 0;
    std::unique_ptr<uint8_t[]> bytes = file_readFullAndMalloc(name, &size);
    // JNG bytes are kept undecoded, because aImage::createFromMNG wants an aImageData to put the
    // texture in and there is none here; loadFile makes that call later.
    if (IsJng(bytes.get(), size)) {
        out.jngBytes = std::move(bytes);
        out.jngSize = size;
        return;
    }
    out.result = aImageDecoder::createTexture(bytes.get(), size, format, out.texture, out.info);
}

Result aImageData::loadFile(aImageDecoder::Info& info, std::unique_ptr<aDecodedPicture> decoded)
{
    aImage::TextureInfo& normal = textures[Normal];
    const Format format = Format(activeFormat());
    // The display mode may have changed since the decoding was asked for. A picture decoded as 21
    // while the active format is now 23 is passed over, and the file is read again for the right
    // format.
    if (decoded && decoded->read && decoded->format == format) {
        if (decoded->jngBytes)
            return aImage::createFromMNG(*this, decoded->jngBytes.get(), decoded->jngSize, info);
        normal.texture = std::move(decoded->texture);
        info = decoded->info;
        // A decoding that failed is reported as it is, without a second attempt on the file.
        return decoded->result;
    }
    aFile file(fileName);
    const uint8_t* bytes = file.GetData();
    const uint32_t size = file.GetSize();
    if (IsJng(bytes, size))
        return aImage::createFromMNG(*this, bytes, size, info);
    return aImageDecoder::createTexture(bytes, size, format, normal.texture, info);
}

void aImageData::createTexture()
{
    // A picture decoded ahead serves the first build only.
    std::unique_ptr<aDecodedPicture> decoded = std::move(m_decoded);
    // An empty picture is made once and kept.
    if (fileName.empty() && created)
        return;
    // Returning here leaves the object without textures but otherwise usable; a later call can
    // still build them. A picture decoded ahead is dropped on this path, so that call reads the
    // file.
    if (!aApplication::Get()) {
        a_log("aImage. Error, aApplication object not created!");
        return;
    }
    if (!aGraphServer::get()) {
        a_log("aImage. Error, aGraphServer object not created!");
        return;
    }
    // A picture built again starts without its old textures; the effects
    // below make theirs anew.
    for (aImage::TextureInfo& record : textures)
        record.texture.reset();

    aImage::TextureInfo& normal = textures[Normal];
    aImageDecoder::Info info;
    Result result = Result::Ok;
    if (!fileName.empty()) {
        result = loadFile(info, std::move(decoded));
    } else {
        normal.texture = (width > 0 && height > 0)
                             ? Texture::Create(width, height, Format::A8R8G8B8, Pool::Managed)
                             : nullptr;
        result = normal.texture ? Result::Ok : Result::InvalidCall;
        if (normal.texture) {
            info.width = uint32_t(width);
            info.height = uint32_t(height);
            // Set only on success, so an empty picture whose texture could not be made is tried
            // again by the next call.
            created = true;
        }
    }
    if (result != Result::Ok || !normal.texture) {
        a_log("Texture \"%s\" load failed (%s)", fileName.c_str(), plat::gfx::ResultName(result));
        // Clears the sizes along with the texture, so a failed rebuild does not leave the
        // measurements of the earlier picture behind.
        normal = aImage::TextureInfo{};
        return;
    }
    normal.width = uint16_t(info.width);
    normal.height = uint16_t(info.height);
    normal.textureWidth = uint16_t(normal.texture->Width());
    normal.textureHeight = uint16_t(normal.texture->Height());

    for (uint32_t mode : effects) {
        // Blur and glow share the one blurred texture. The radius is passed by value, which
        // matters: applyBlur sets bloom->radius to 0 when the texture is gone, then sees that the
        // argument differs and builds it again.
        if ((mode == aImage::ModeBlur || mode == aImage::ModeGlow) && bloom)
            applyBlur(bloom->radius);
        else if (mode == aImage::ModeGrayScale && grayscale)
            applyGrayScale(grayscale->inPlace);
    }
}

void aImageData::releaseTextures(bool all)
{
    // The pixels of an empty picture exist nowhere but in its texture, so they stay; a file
    // picture can be read again by createTexture.
    if (!all && fileName.empty())
        return;
    for (aImage::TextureInfo& record : textures)
        record.texture.reset();
    // Without `all` the records and parameters remain, since createTexture needs bloom and
    // grayscale to restore the effects.
    if (all) {
        textures = {};
        bloom.reset();
        grayscale.reset();
    }
}

void aImageData::applyBlur(int32_t radius)
{
    aImage::TextureInfo& normal = textures[Normal];
    aImage::TextureInfo& blurred = textures[Blurred];
    if (!normal.texture)
        return;
    if (!bloom)
        bloom = std::make_unique<aImage::BloomParam>();
    // With no blurred texture the stored radius counts as 0, so any other radius forces a build.
    // Radius 0 then matches and returns without a texture; with a texture present, the same radius
    // again costs nothing.
    if (!blurred.texture)
        bloom->radius = 0;
    if (radius == bloom->radius)
        return;
    bloom->radius = radius;

    // The enlarged picture: r more on every side.
    const int n = normal.width, m = normal.height;
    // The margin gives the blur room to spread past the picture's edge: 100 x 50 with radius 4
    // becomes 108 x 58.
    const int w2 = n + 2 * radius, h2 = m + 2 * radius;
    blurred.texture.reset();
    blurred.width = uint16_t(w2);
    blurred.height = uint16_t(h2);
    // The pixels are addressed in the texture's own format (the active format
    // it was made in).
    const Format format = normal.texture->GetFormat();
    const uint32_t formatNumber = uint32_t(format);
    const size_t bpp = plat::gfx::format::BytesPerPixel(format);

    if (radius >= 0 && w2 >= 1 && h2 >= 1 && w2 <= Texture::MaxSize && h2 <= Texture::MaxSize)
        blurred.texture = Texture::Create(w2, h2, format, Pool::Managed);
    if (!blurred.texture) {
        a_log("aImage: Failed create empty texture for blur %d x %d", w2, h2);
        blurred.width = blurred.height = 0;
        return;
    }
    LockedRect target;
    if (blurred.texture->Lock(target, nullptr, false) != Result::Ok) {
        a_log("aImage: Failed lock texture for blur %d x %d", w2, h2);
        return;
    }
    LockedRect source;
    const Rect area{0, 0, n, m};
    if (normal.texture->Lock(source, &area, true) != Result::Ok) {
        a_log("aImage: Failed lock normal texture %d x %d", n, m);
        (void)blurred.texture->Unlock();
        return;
    }

    // The work field: transparent grey, the picture at (r, r).
    const int workPitch = int(size_t(w2) * bpp);
    std::vector<uint8_t> work(size_t(workPitch) * size_t(h2), 0);
    if (bpp == 4 || bpp == 2) {
        uint8_t neutral[4];
        // The margin has alpha 0 but a middle grey colour, which the blur mixes into the edges. In
        // A4R4G4B4, 0x0888 is alpha 0 with 8 in each colour. Only the first bpp bytes of the value
        // are used.
        const uint32_t value = bpp == 4 ? 0x00808080u : 0x0888u;
        std::memcpy(neutral, &value, 4);
        for (size_t i = 0; i < work.size(); i += bpp)
            std::memcpy(&work[i], neutral, bpp);
    }
    // The start is `radius` rows down and `radius` pixels in. For radius 4, 108 pixels a row and 4
    // bytes a pixel that is 4 * 432 + 16 = 1744 bytes.
    CopyRows(work.data() + size_t(radius) * size_t(workPitch) + size_t(radius) * bpp, workPitch, source.bits,
             source.pitch, size_t(n) * bpp, m);
    if (normal.texture->Unlock() != Result::Ok) {
        a_log("aImage: Set Blur Failed unlock normal texture");
        (void)blurred.texture->Unlock();
        return;
    }

    // Blurred through the engine's codec; formats it does not cover keep the copy.
    if (aPixelCodec::covers(formatNumber)) {
        // The blur works on 32-bit ARGB, so each pixel is widened, blurred with its neighbours and
        // packed back into the same place in the work field.
        std::vector<uint32_t> argb(size_t(w2) * size_t(h2));
        for (size_t i = 0; i < argb.size(); ++i)
            argb[i] = aPixelCodec::toColor(formatNumber, &work[i * bpp]);
        aStackBlur::blur(argb.data(), w2, h2, w2, radius);
        for (size_t i = 0; i < argb.size(); ++i)
            aPixelCodec::fromColor(formatNumber, argb[i], &work[i * bpp]);
    }
    CopyRows(target.bits, target.pitch, work.data(), workPitch, size_t(workPitch), h2);
    if (blurred.texture->Unlock() != Result::Ok)
        a_log("aImage: Set Blur Failed unlock blured texture");
}

void aImageData::applyGrayScale(bool inPlace)
{
    aImage::TextureInfo& normal = textures[Normal];
    aImage::TextureInfo& gray = textures[Gray];
    if (!normal.texture)
        return;
    if (!grayscale)
        grayscale = std::make_unique<aImage::GrayScaleParam>();
    // An existing grey copy is kept. An in-place request still goes on, because it changes the
    // normal texture and not the copy.
    if (gray.texture && !inPlace)
        return;
    grayscale->inPlace = inPlace;

    const int n = normal.width, m = normal.height;
    const Format format = normal.texture->GetFormat();
    const uint32_t formatNumber = uint32_t(format);
    const size_t bpp = plat::gfx::format::BytesPerPixel(format);
    LockedRect source;
    const Rect area{0, 0, n, m};
    // Locked for writing only when the grey goes back into the same texture.
    if (normal.texture->Lock(source, &area, !inPlace) != Result::Ok)
        return;
    // In place, source and target are the same memory; this works because each pixel is read
    // completely before it is written and depends on no other pixel.
    LockedRect target = source;
    if (!inPlace) {
        gray.width = uint16_t(n);
        gray.height = uint16_t(m);
        gray.texture = Texture::Create(n, m, format, Pool::Managed);
        if (!gray.texture) {
            a_log("aImage: Failed create empty texture for grayscale");
            (void)normal.texture->Unlock();
            return;
        }
        // Writing through a failed lock would write through a null pointer.
        if (gray.texture->Lock(target, nullptr, false) != Result::Ok) {
            a_log("aImage: Failed create empty texture for grayscale");
            gray.texture.reset();
            (void)normal.texture->Unlock();
            return;
        }
    }
    if (aPixelCodec::covers(formatNumber)) {
        for (int y = 0; y < m; ++y) {
            const uint8_t* src = source.bits + size_t(y) * size_t(source.pitch);
            uint8_t* dst = target.bits + size_t(y) * size_t(target.pitch);
            for (int x = 0; x < n; ++x, src += bpp, dst += bpp) {
                const uint32_t c = aPixelCodec::toColor(formatNumber, src);
                // The plain average of the three colours, alpha kept: 0xFF6496C8 has 100, 150 and
                // 200, which gives 150 and the pixel 0xFF969696.
                const uint32_t grey = (((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255)) / 3;
                aPixelCodec::fromColor(formatNumber, (c & 0xFF000000u) | grey << 16 | grey << 8 | grey, dst);
            }
        }
    }
    if (!inPlace)
        (void)gray.texture->Unlock();
    (void)normal.texture->Unlock();
}
