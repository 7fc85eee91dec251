#pragma once
// Builders of Windows cursor data for tests: bitmaps with masks, ".cur" and
// ".ico" files, PNG pictures, raw cursor resources and animated cursors.

#include "platform/core/LittleEndian.h"

#include <png.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cursorfiles {

using Bytes = std::vector<uint8_t>;

// Byte by byte: g++ 12 sees a false overflow in a ranged insert here under ThreadSanitizer.
inline void PutTag(Bytes& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}
inline void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

// Value of a pixel: a colour-table index for 1, 4 and 8 bits, 0xRRGGBB for 24
// bits, 0xAARRGGBB for 32 bits.
using PixelFn = std::function<uint32_t(int x, int y)>;
// AND-mask bit of a pixel (true = transparent or inverting).
using MaskFn = std::function<bool(int x, int y)>;

// A device-independent bitmap as cursors store it: header with the doubled
// height, colour table, colour bits and AND mask, rows bottom-up.
inline Bytes Dib(int w, int h, int bpp, const std::vector<uint32_t>& palette, const PixelFn& pixel,
                 const MaskFn& mask, bool withMask = true)
{
    Bytes out;
    plat::le::Append32(out, 40);
    plat::le::Append32(out, static_cast<uint32_t>(w));
    plat::le::Append32(out, static_cast<uint32_t>(h * 2));
    plat::le::Append16(out, 1);
    plat::le::Append16(out, static_cast<uint32_t>(bpp));
    plat::le::Append32(out, 0); // BI_RGB
    plat::le::Append32(out, 0);
    plat::le::Append32(out, 0);
    plat::le::Append32(out, 0);
    plat::le::Append32(out, static_cast<uint32_t>(palette.size()));
    plat::le::Append32(out, 0);
    for (uint32_t c : palette)
        plat::le::Append32(out, c & 0xFFFFFF);
    const size_t stride = ((static_cast<size_t>(w) * bpp + 31) / 32) * 4;
    for (int row = h - 1; row >= 0; --row) {
        Bytes line(stride, 0);
        for (int x = 0; x < w; ++x) {
            uint32_t v = pixel(x, row);
            if (bpp == 32) {
                plat::le::Write32(&line[static_cast<size_t>(x) * 4], v);
            } else if (bpp == 24) {
                for (int i = 0; i < 3; ++i)
                    line[static_cast<size_t>(x) * 3 + i] = static_cast<uint8_t>(v >> (8 * i));
            } else {
                size_t bit = static_cast<size_t>(x) * bpp;
                line[bit / 8] |= static_cast<uint8_t>(v << (8 - bpp - bit % 8));
            }
        }
        Append(out, line);
    }
    if (withMask) {
        const size_t maskStride = ((static_cast<size_t>(w) + 31) / 32) * 4;
        for (int row = h - 1; row >= 0; --row) {
            Bytes line(maskStride, 0);
            for (int x = 0; x < w; ++x)
                if (mask(x, row))
                    line[static_cast<size_t>(x) / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            Append(out, line);
        }
    }
    return out;
}

// A PNG picture of ARGB pixels.
inline Bytes Png(int w, int h, const PixelFn& argb)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t v = argb(x, y);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(v >> 16);
            p[1] = static_cast<uint8_t>(v >> 8);
            p[2] = static_cast<uint8_t>(v);
            p[3] = static_cast<uint8_t>(v >> 24);
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    Bytes out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr);
    out.resize(size);
    return out;
}

// A 16-bit RGBA PNG with Adam7 interlacing (each 8-bit value v written as v * 257).
inline Bytes Png16Interlaced(int w, int h, const PixelFn& argb)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 8);
    std::vector<png_bytep> rows(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        rows[y] = &rgba[static_cast<size_t>(y) * w * 8];
        for (int x = 0; x < w; ++x) {
            const uint32_t v = argb(x, y);
            const uint8_t c[4] = {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                                  static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 24)};
            for (int i = 0; i < 4; ++i)
                rows[y][x * 8 + i * 2] = rows[y][x * 8 + i * 2 + 1] = c[i];
        }
    }
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* o = static_cast<Bytes*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 16, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_interlace_handling(png);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

struct Entry {
    int width;
    int height;
    int hotX; // cursors; ignored for icons
    int hotY;
    Bytes picture;
};

// A ".cur" (type 2) or ".ico" (type 1) file.
inline Bytes IconFile(int type, const std::vector<Entry>& entries)
{
    Bytes out;
    plat::le::Append16(out, 0);
    plat::le::Append16(out, static_cast<uint32_t>(type));
    plat::le::Append16(out, static_cast<uint32_t>(entries.size()));
    uint32_t offset = static_cast<uint32_t>(6 + 16 * entries.size());
    for (const Entry& e : entries) {
        out.push_back(static_cast<uint8_t>(e.width & 0xFF));
        out.push_back(static_cast<uint8_t>(e.height & 0xFF));
        out.push_back(0);
        out.push_back(0);
        plat::le::Append16(out, type == 2 ? static_cast<uint32_t>(e.hotX) : 1);
        plat::le::Append16(out, type == 2 ? static_cast<uint32_t>(e.hotY) : 32);
        plat::le::Append32(out, static_cast<uint32_t>(e.picture.size()));
        plat::le::Append32(out, offset);
        offset += static_cast<uint32_t>(e.picture.size());
    }
    for (const Entry& e : entries)
        Append(out, e.picture);
    return out;
}

inline Bytes CurFile(int w, int h, int hotX, int hotY, const Bytes& picture)
{
    return IconFile(2, {{w, h, hotX, hotY, picture}});
}

// Cursor resource data: hot spot, then the picture.
inline Bytes RawResource(int hotX, int hotY, const Bytes& picture)
{
    Bytes out;
    plat::le::Append16(out, static_cast<uint32_t>(hotX));
    plat::le::Append16(out, static_cast<uint32_t>(hotY));
    Append(out, picture);
    return out;
}

inline void Chunk(Bytes& out, const char* tag, const Bytes& body)
{
    PutTag(out, tag);
    plat::le::Append32(out, static_cast<uint32_t>(body.size()));
    Append(out, body);
    if (body.size() & 1)
        out.push_back(0);
}

struct Ani {
    std::vector<Bytes> frames; // each a ".cur" file
    uint32_t headerFrames = 0; // 0: the number of frames
    uint32_t steps = 0;        // 0: the number of frames
    uint32_t jiffies = 6;
    std::vector<uint32_t> rate; // empty: no "rate" chunk
    std::vector<uint32_t> seq;  // empty: no "seq " chunk
};

// A RIFF "ACON" animated cursor.
inline Bytes AniFile(const Ani& a)
{
    uint32_t frames = a.headerFrames ? a.headerFrames : static_cast<uint32_t>(a.frames.size());
    Bytes body;
    PutTag(body, "ACON");
    Bytes info;
    PutTag(info, "INFO");
    Chunk(info, "INAM", Bytes{'t', 'e', 's', 't', 0});
    Chunk(body, "LIST", info);
    Bytes header;
    plat::le::Append32(header, 36);
    plat::le::Append32(header, frames);
    plat::le::Append32(header, a.steps ? a.steps : frames);
    plat::le::Append32(header, 0);
    plat::le::Append32(header, 0);
    plat::le::Append32(header, 0);
    plat::le::Append32(header, 0);
    plat::le::Append32(header, a.jiffies);
    plat::le::Append32(header, a.seq.empty() ? 1 : 3); // icon frames, sequence
    Chunk(body, "anih", header);
    if (!a.rate.empty()) {
        Bytes rate;
        for (uint32_t r : a.rate)
            plat::le::Append32(rate, r);
        Chunk(body, "rate", rate);
    }
    if (!a.seq.empty()) {
        Bytes seq;
        for (uint32_t s : a.seq)
            plat::le::Append32(seq, s);
        Chunk(body, "seq ", seq);
    }
    Bytes list;
    PutTag(list, "fram");
    for (const Bytes& f : a.frames)
        Chunk(list, "icon", f);
    Chunk(body, "LIST", list);
    Bytes out;
    PutTag(out, "RIFF");
    plat::le::Append32(out, static_cast<uint32_t>(body.size()));
    Append(out, body);
    return out;
}

// A 32 x 32 one-bit cursor: a black left half, a white right half in the top
// rows, transparent below row 16 except an inverting pixel at 20, 20.
inline Bytes MonoCursor(int hotX, int hotY)
{
    Bytes dib = Dib(
        32, 32, 1, {0x000000, 0xFFFFFF},
        [](int x, int y) -> uint32_t {
            if (y < 16)
                return x < 16 ? 0 : 1;
            return x == 20 && y == 20 ? 1 : 0;
        },
        [](int, int y) { return y >= 16; });
    return CurFile(32, 32, hotX, hotY, dib);
}

// A solid 32-bit cursor of one colour (alpha in the colour).
inline Bytes SolidCursor(int size, uint32_t argb, int hotX, int hotY)
{
    Bytes dib = Dib(size, size, 32, {}, [argb](int, int) { return argb; }, [](int, int) { return false; });
    return CurFile(size, size, hotX, hotY, dib);
}

} // namespace cursorfiles
