/*
 * Turns cursor bytes into frames of 0xAARRGGBB pixels with a hot spot and a step list. FromBytes
 * sends RIFF data with the ACON form to the animation reader and anything else to the single-frame
 * reader, and each frame is an icon directory or raw cursor data around a PNG or a bitmap. Sizes
 * and offsets come from the data, so they are compared with the bytes left before use. Decoders
 * return false with a reason in the error string, and a failed image is discarded as a whole.
 */
#include "platform/input/CursorImage.h"

#include "platform/core/LittleEndian.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>

namespace plat::cursor {
namespace {

// Limits width and height in both picture decoders, which also keeps the size arithmetic after
// those checks far from overflow.
constexpr int MaxSide = 256;
constexpr int DefaultSide = 32;
constexpr uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

using Bytes = std::span<const uint8_t>;

// Reads four bytes without a check of its own; the caller makes sure that at + 4 lies within the
// data.
bool Tag(Bytes b, size_t at, const char* tag) { return std::memcmp(b.data() + at, tag, 4) == 0; }

// Returns false so that a decoder can record the reason and leave in one statement.
bool Fail(std::string& error, const char* text)
{
    error = text;
    return false;
}

bool IsPng(Bytes b) { return b.size() >= 8 && std::memcmp(b.data(), PngSignature, 8) == 0; }

// A named array because DecodePng recognises this failure by its address, not by comparing the
// text.
constexpr char PngSizeOutOfRange[] = "PNG picture size out of range";

// 16-bit pictures go through the regular libpng interface: the simplified one
// takes 16-bit samples as linear light and puts the last row of an interlaced
// picture at the top.
struct PngSource {
    Bytes data;
    size_t at = 0;
    const char* failure = nullptr;
};

// Called by libpng for each piece of input. The position never passes the size, so the subtraction
// cannot wrap, and a request for too much ends the decoding through png_error.
void PngReadBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > src->data.size() - src->at)
        png_error(png, "read past the end of the data");
    std::memcpy(out, src->data.data() + src->at, count);
    src->at += count;
}

// libpng requires that an error handler does not return; the jump lands at the setjmp in
// DecodePngRegular, which cleans up.
void PngFail(png_structp png, png_const_charp message)
{
    static_cast<PngSource*>(png_get_error_ptr(png))->failure = message;
    png_longjmp(png, 1);
}
void PngWarn(png_structp, png_const_charp) {}

// The frame that calls setjmp holds no C++ object of its own.
bool DecodePngRegular(PngSource& src, std::vector<uint32_t>& pixels, int& width, int& height)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, PngFail, PngWarn);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 when first called and 1 when PngFail jumps back, so a missing info struct
    // and any later png_error share this cleanup.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &src, PngReadBytes);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    // Checked before the pixel buffer is sized, so a huge size in the header allocates nothing
    // here.
    if (w == 0 || h == 0 || w > MaxSide || h > MaxSide)
        png_error(png, PngSizeOutOfRange);
    // These settings bring every colour type to four 8-bit samples: palettes, low-depth greys and
    // transparency entries are expanded, grey becomes colour, and pictures without alpha get 0xFF.
    png_set_scale_16(png);
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER); // B, G, R, A: ARGB words
    const int passes = png_set_interlace_handling(png);
    // Must follow the settings above, since the row size asked for next is that of the converted
    // rows.
    png_read_update_info(png, info);
    // The rows are written straight into the pixel vector, so a row must be exactly w * 4 bytes,
    // 128 for a width of 32.
    if (png_get_rowbytes(png, info) != size_t{w} * 4)
        png_error(png, "unexpected row size");
    pixels.resize(size_t{w} * h);
    // An interlaced picture is read in several passes over the same rows. Each pass adds its own
    // pixels to those already there, so the buffer must stay as it is between passes.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < h; ++y)
            png_read_row(png, reinterpret_cast<png_bytep>(pixels.data() + size_t{y} * w), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Chooses the libpng interface by the bit depth at byte 24: 8 bytes of signature, then 4 each for
// length, tag, width and height. Only a depth of 16 takes the regular one.
bool DecodePng(Bytes data, CursorFrame& out, std::string& error)
{
    // The signature, then IHDR: length, tag, width, height, bit depth.
    if (data.size() > 24 && Tag(data, 12, "IHDR") && data[24] == 16) {
        PngSource src{data};
        if (DecodePngRegular(src, out.pixels, out.width, out.height))
            return true;
        // An error in the middle of the picture leaves the vector sized and partly filled.
        out.pixels.clear();
        error = src.failure == PngSizeOutOfRange
                    ? PngSizeOutOfRange
                    : std::string("bad PNG picture: ") + (src.failure ? src.failure : "out of memory");
        return false;
    }

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
        error = std::string("bad PNG picture: ") + image.message;
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > MaxSide || image.height > MaxSide) {
        // Leaving before the finishing call means that libpng's read state has to be released
        // here.
        png_image_free(&image);
        return Fail(error, PngSizeOutOfRange);
    }
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint8_t> bgra(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bgra.data(), 0, nullptr)) {
        error = std::string("bad PNG picture: ") + image.message;
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        const uint8_t* p = &bgra[i * 4];
        // The bytes B, G, R, A read as a little-endian word give ARGB: 33 22 11 FF becomes
        // 0xFF112233.
        out.pixels[i] = le::Read32(p);
    }
    return true;
}

// A device-independent bitmap with its colour table, colour bits and AND mask
// (the header's height counts both bitmaps).
bool DecodeDib(Bytes data, CursorFrame& out, std::string& error)
{
    if (data.size() < 40)
        return Fail(error, "bitmap header truncated");
    // The colour table begins where the header ends, so longer headers work as long as their first
    // 40 bytes have the same layout.
    uint32_t headerSize = le::Read32(data, 0);
    if (headerSize < 40 || headerSize > data.size())
        return Fail(error, "bad bitmap header size");
    int32_t width = le::ReadI32(data, 4);
    int32_t doubleHeight = le::ReadI32(data, 8);
    uint16_t bpp = le::Read16(data, 14);
    uint32_t compression = le::Read32(data, 16);
    uint32_t colorsUsed = le::Read32(data, 32);
    // A negative height is refused with the other small ones. The upper limit is doubled because
    // colour rows and mask rows are counted together.
    if (width <= 0 || width > MaxSide || doubleHeight < 2 || doubleHeight > 2 * MaxSide)
        return Fail(error, "bitmap size out of range");
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return Fail(error, "unsupported bit count");
    if (compression != 0)
        return Fail(error, "compressed bitmap");
    const int height = doubleHeight / 2;
    const size_t w = static_cast<size_t>(width);
    const size_t h = static_cast<size_t>(height);

    size_t at = headerSize;
    std::vector<uint32_t> palette;
    if (bpp <= 8) {
        uint32_t maxColors = 1u << bpp;
        // Zero means a full table, 16 entries at 4 bits per pixel.
        uint32_t count = colorsUsed ? colorsUsed : maxColors;
        if (count > maxColors)
            return Fail(error, "colour table too large");
        if (data.size() - at < static_cast<size_t>(count) * 4)
            return Fail(error, "colour table truncated");
        palette.resize(count);
        // The fourth byte of an entry is dropped; the alpha is decided by the mask further down.
        for (uint32_t i = 0; i < count; ++i)
            palette[i] = le::Read32(data, at + i * 4) & 0x00FFFFFF;
        at += static_cast<size_t>(count) * 4;
    }

    // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits and take 16 bytes,
    // and a mask row of 33 pixels takes 8.
    const size_t colorStride = ((w * bpp + 31) / 32) * 4;
    const size_t maskStride = ((w + 31) / 32) * 4;
    const size_t left = data.size() - at;
    if (left < colorStride * h)
        return Fail(error, "bitmap bits truncated");
    // Only a 32-bit picture may come without a mask, as it can carry its own alpha.
    const bool hasMask = left - colorStride * h >= maskStride * h;
    if (!hasMask && bpp != 32)
        return Fail(error, "bitmap mask truncated");
    const uint8_t* colorBits = data.data() + at;
    const uint8_t* maskBits = hasMask ? colorBits + colorStride * h : nullptr;

    out.width = width;
    out.height = height;
    out.pixels.assign(w * h, 0);
    bool anyAlpha = false;
    for (size_t row = 0; row < h; ++row) {
        const uint8_t* src = colorBits + (h - 1 - row) * colorStride; // bottom-up
        uint32_t* dst = &out.pixels[row * w];
        for (size_t x = 0; x < w; ++x) {
            uint32_t argb = 0;
            if (bpp == 32) {
                const uint8_t* p = src + x * 4;
                argb = le::Read32(p);
                anyAlpha = anyAlpha || p[3] != 0;
            } else if (bpp == 24) {
                const uint8_t* p = src + x * 3;
                argb = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                       (static_cast<uint32_t>(p[2]) << 16);
            } else {
                size_t bit = x * bpp;
                // The leftmost pixel sits in the highest bits. At 4 bits per pixel, x = 1 starts
                // at bit 4, is shifted by 8 - 4 - 4 = 0 and yields the low half of byte 0.
                unsigned index = (src[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                // A table may be shorter than the bit count allows; an index past its end gives
                // black.
                argb = index < palette.size() ? palette[index] : 0;
            }
            dst[x] = argb;
        }
    }
    if (bpp == 32 && anyAlpha)
        return true; // the alpha channel rules, the mask is for old systems
    for (size_t row = 0; row < h; ++row) {
        const uint8_t* mask = maskBits ? maskBits + (h - 1 - row) * maskStride : nullptr;
        uint32_t* dst = &out.pixels[row * w];
        for (size_t x = 0; x < w; ++x) {
            // Without a mask nothing is transparent, so a 32-bit picture whose alpha is zero
            // throughout comes out fully opaque.
            bool transparent = mask && ((mask[x / 8] >> (7 - x % 8)) & 1);
            uint32_t rgb = dst[x] & 0x00FFFFFF;
            if (!transparent)
                dst[x] = 0xFF000000 | rgb;
            else if (rgb == 0)
                dst[x] = 0;
            else
                dst[x] = 0xFF000000; // screen-inverting pixel: shown black
        }
    }
    return true;
}

bool DecodePicture(Bytes data, CursorFrame& out, std::string& error)
{
    if (IsPng(data))
        return DecodePng(data, out, error);
    return DecodeDib(data, out, error);
}

// Accepts a zero word, type 1 (icon) or 2 (cursor) and at least one entry. DecodeIconDir relies on
// the six bytes checked here.
bool LooksLikeIconDir(Bytes b)
{
    if (b.size() < 6 || le::Read16(b, 0) != 0)
        return false;
    uint16_t type = le::Read16(b, 2);
    return (type == 1 || type == 2) && le::Read16(b, 4) > 0;
}

// A ".cur" or ".ico" file: the entry nearest the default size is taken.
bool DecodeIconDir(Bytes b, CursorFrame& out, std::string& error)
{
    const uint16_t type = le::Read16(b, 2);
    const size_t count = le::Read16(b, 4);
    if (b.size() - 6 < count * 16)
        return Fail(error, "icon directory truncated");
    // The value count stands for no usable entry found so far.
    size_t best = count;
    int bestScore = 0;
    uint32_t bestBytes = 0;
    for (size_t i = 0; i < count; ++i) {
        size_t e = 6 + i * 16;
        uint32_t bytes = le::Read32(b, e + 8);
        uint32_t offset = le::Read32(b, e + 12);
        // An entry pointing outside the data is passed over, so the others can still be used. The
        // offset is tested first, which keeps the subtraction from wrapping.
        if (bytes == 0 || offset > b.size() || bytes > b.size() - offset)
            continue;
        // The size fields are single bytes, in which 0 stands for 256.
        int w = b[e] ? b[e] : 256;
        int h = b[e + 1] ? b[e + 1] : 256;
        // Distance from 32 by 32, smaller being better: 16 by 16 and 48 by 48 both score 32, and
        // then the entry with more bytes wins.
        int score = std::abs(w - DefaultSide) + std::abs(h - DefaultSide);
        if (best == count || score < bestScore || (score == bestScore && bytes > bestBytes)) {
            best = i;
            bestScore = score;
            bestBytes = bytes;
        }
    }
    if (best == count)
        return Fail(error, "icon entry outside the file");
    size_t e = 6 + best * 16;
    Bytes picture = b.subspan(le::Read32(b, e + 12), le::Read32(b, e + 8));
    if (!DecodePicture(picture, out, error))
        return false;
    // Only cursor entries hold a hot spot in these two fields; in an icon they describe the colour
    // format, so the centre is used.
    if (type == 2) {
        out.hotX = le::Read16(b, e + 4);
        out.hotY = le::Read16(b, e + 6);
    } else {
        out.hotX = out.width / 2;
        out.hotY = out.height / 2;
    }
    return true;
}

// Cursor resource data: 16-bit hot spot x and y, then the picture.
bool DecodeRaw(Bytes b, CursorFrame& out, std::string& error)
{
    if (b.size() < 4 + 8)
        return Fail(error, "data too short");
    Bytes picture = b.subspan(4);
    // A bitmap has no signature, so a plausible header size, 40 to 124, is what tells it from
    // other data.
    if (!IsPng(picture) && !(picture.size() >= 4 && le::Read32(picture, 0) >= 40 && le::Read32(picture, 0) <= 124))
        return Fail(error, "not cursor data");
    if (!DecodePicture(picture, out, error))
        return false;
    out.hotX = le::Read16(b, 0);
    out.hotY = le::Read16(b, 2);
    return true;
}

// Tries a directory first and falls back to raw data. If both fail, the directory's reason is
// reported; if the second succeeds, its frame replaces whatever the first attempt left in out.
bool DecodeFrame(Bytes b, CursorFrame& out, std::string& error)
{
    if (!LooksLikeIconDir(b))
        return DecodeRaw(b, out, error);
    if (DecodeIconDir(b, out, error))
        return true;
    // A resource whose hot spot is 0, 1 or 0, 2 starts like a directory.
    std::string rawError;
    CursorFrame raw;
    if (!DecodeRaw(b, raw, rawError))
        return false;
    out = std::move(raw);
    return true;
}

struct AniHeader {
    uint32_t frames = 0;
    uint32_t steps = 0;
    uint32_t rate = 0;
};

// Collects the chunks in whatever order they come, then checks them against the header. It needs
// the 12 bytes that FromBytes has tested, and a failure may leave frames in the image.
bool DecodeAni(Bytes b, CursorImage& image, std::string& error)
{
    // The RIFF size may disagree with the file; what is there is read, within both.
    const uint32_t riffSize = le::Read32(b, 4);
    // With at least 4 the end computed next is no less than 12, so end - at cannot wrap in the
    // loop.
    if (riffSize < 4)
        return Fail(error, "RIFF size smaller than its form type");
    // Added in 64 bits, since 8 plus a size near the 32-bit maximum would wrap.
    const size_t end = std::min<uint64_t>(b.size(), uint64_t{8} + riffSize);
    std::optional<AniHeader> header;
    Bytes rate, seq;
    bool haveRate = false, haveSeq = false;

    size_t at = 12;
    while (end - at >= 8) {
        Bytes id = b.subspan(at, 4);
        uint32_t size = le::Read32(b, at + 4);
        at += 8;
        if (size > end - at)
            return Fail(error, "chunk runs past the end of the file");
        Bytes body = b.subspan(at, size);
        at += size;
        if ((size & 1) && at < end)
            ++at; // chunks are padded to even sizes
        if (Tag(id, 0, "anih")) {
            if (size < 36)
                return Fail(error, "animation header too short");
            header = AniHeader{le::Read32(body, 4), le::Read32(body, 8), le::Read32(body, 28)};
        } else if (Tag(id, 0, "rate")) {
            rate = body;
            haveRate = true;
        } else if (Tag(id, 0, "seq ")) {
            seq = body;
            haveSeq = true;
        } else if (Tag(id, 0, "LIST") && size >= 4 && Tag(body, 0, "fram")) {
            // Skips the list's own type. Frames of several such lists are appended in file order.
            size_t in = 4;
            while (body.size() - in >= 8) {
                bool isIcon = Tag(body, in, "icon");
                uint32_t frameSize = le::Read32(body, in + 4);
                in += 8;
                if (frameSize > body.size() - in)
                    return Fail(error, "frame runs past the end of its list");
                if (isIcon) {
                    CursorFrame frame;
                    if (!DecodeFrame(body.subspan(in, frameSize), frame, error))
                        return false;
                    image.frames.push_back(std::move(frame));
                }
                in += frameSize;
                if ((frameSize & 1) && in < body.size())
                    ++in;
            }
        }
    }
    if (!header)
        return Fail(error, "animation header missing");
    if (image.frames.empty())
        return Fail(error, "no frames");
    // A count of zero accepts the frames found; otherwise surplus frames are dropped, and the
    // resize never adds any.
    if (header->frames != 0) {
        if (image.frames.size() < header->frames)
            return Fail(error, "fewer frames than the header says");
        image.frames.resize(header->frames);
    }
    const size_t frames = image.frames.size();
    // A step count of zero means one step per frame.
    const size_t steps = header->steps ? header->steps : frames;
    if (haveSeq) {
        // Dividing the bytes avoids an overflow of steps * 4, and testing before the resize keeps
        // a huge step count from allocating a list the data cannot fill.
        if (seq.size() / 4 < steps)
            return Fail(error, "sequence shorter than the step count");
        image.stepFrames.resize(steps);
        for (size_t i = 0; i < steps; ++i) {
            uint32_t f = le::Read32(seq, i * 4);
            // Keeps every step a valid index into the frames, which the code showing the cursor
            // counts on.
            if (f >= frames)
                return Fail(error, "sequence names a missing frame");
            image.stepFrames[i] = f;
        }
    } else {
        if (steps > frames)
            return Fail(error, "more steps than frames without a sequence");
        image.stepFrames.resize(steps);
        for (size_t i = 0; i < steps; ++i)
            image.stepFrames[i] = static_cast<uint32_t>(i);
    }
    if (haveRate) {
        if (rate.size() / 4 < steps)
            return Fail(error, "rate list shorter than the step count");
        image.stepJiffies.resize(steps);
        for (size_t i = 0; i < steps; ++i)
            image.stepJiffies[i] = le::Read32(rate, i * 4);
    } else {
        // Without a list every step lasts as long as the header says, in sixtieths of a second. If
        // that is 0, the cursor stays at its first step.
        image.stepJiffies.assign(steps, header->rate);
    }
    return true;
}

} // namespace

std::optional<CursorImage> CursorImage::FromBytes(std::span<const uint8_t> bytes, std::string* error)
{
    std::string reason;
    CursorImage image;
    bool ok;
    if (bytes.size() < 6) {
        ok = Fail(reason, "data too short");
    } else if (bytes.size() >= 12 && Tag(bytes, 0, "RIFF") && Tag(bytes, 8, "ACON")) {
        ok = DecodeAni(bytes, image, reason);
    } else {
        CursorFrame frame;
        ok = DecodeFrame(bytes, frame, reason);
        if (ok) {
            image.frames.push_back(std::move(frame));
            // A still picture is given one step of no duration, so it has the same shape as an
            // animation.
            image.stepFrames = {0};
            image.stepJiffies = {0};
        }
    }
    if (!ok) {
        // The caller's string is written only on failure and may be null.
        if (error)
            *error = reason;
        return std::nullopt;
    }
    // Every successful path leaves at least one frame. The hot spot is that of the first frame
    // stored, even if the sequence starts with another.
    image.hotX = image.frames[0].hotX;
    image.hotY = image.frames[0].hotY;
    return image;
}

} // namespace plat::cursor
