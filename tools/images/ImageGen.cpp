/*
 * Draws simple pictures into 32-bit ARGB buffers and encodes them as PNG, JPEG, JNG or BMP. The
 * fill functions clip to the picture and overwrite pixels without blending, so the sample scenes
 * depend on the order of their calls. The encoders return the file's bytes, or an empty vector on
 * failure, and WriteFile turns that empty vector into a reported error. libpng and libjpeg report
 * errors by longjmp, which is kept inside PngEncode and JpegEncode; their callers just see false.
 * JNG wraps the JPEG encoder's result in PNG-style chunks and adds alpha as a deflated chunk of
 * its own.
 */
#include "ImageGen.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/LittleEndian.h"

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace imagegen {
namespace {

// Shift 24 gives alpha, 16 red, 8 green and 0 blue.
uint32_t Channel(uint32_t c, int shift) { return (c >> shift) & 255; }

// Goes num / den of the way from a to b, channel by channel and alpha too. The sums are signed
// because b may be the darker one. den must not be 0, and num has to lie between 0 and den for the
// result to fit its 8 bits. From 0x40 to 0xB0 at 1/2 gives 64 + 112 / 2 = 120.
uint32_t Mix(uint32_t a, uint32_t b, int num, int den)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = int(Channel(a, shift)), cb = int(Channel(b, shift));
        out |= uint32_t(ca + (cb - ca) * num / den) << shift;
    }
    return out;
}

// Highest byte first, as PNG and JNG store numbers; the BMP encoder needs the opposite order and
// uses plat::le.
void Put32Be(std::vector<uint8_t>& v, uint32_t x)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        v.push_back(uint8_t(x >> shift));
}

// ---- PNG through libpng (errors come back by longjmp: no C++ objects live in
// the frame that calls setjmp).

void PngWrite(png_structp png, png_bytep data, size_t length)
{
    // The pointer is the vector that PngEncode hands to png_set_write_fn.
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
// Nothing to do, as PngWrite has already put the bytes into the vector.
void PngFlush(png_structp) {}
void PngError(png_structp png, png_const_charp message)
{
    std::fprintf(stderr, "imagegen: libpng: %s\n", message);
    // libpng does not allow an error handler to return. The jump lands in PngEncode's setjmp
    // branch.
    png_longjmp(png, 1);
}
// Without this handler libpng would print its warnings itself.
void PngWarning(png_structp, png_const_charp) {}

bool PngEncode(const uint8_t* const* rows, int width, int height, int colourType, int bitDepth, bool interlaced,
               std::vector<uint8_t>* out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    // An error in a libpng call below comes back here with a non-zero value; the structs are freed
    // and the caller gets false. png and info are set before setjmp and not changed after it, so
    // they still hold good after the jump. Bytes written so far stay in out.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, PngWrite, PngFlush);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), bitDepth, colourType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (interlaced)
        png_set_interlace_handling(png);
    png_write_image(png, const_cast<png_bytepp>(rows));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// ---- JPEG through libjpeg.

struct JpegError {
    // Has to be the first member: libjpeg knows only the address of mgr, and JpegFail casts that
    // address back to the whole JpegError.
    jpeg_error_mgr mgr;
    jmp_buf jump;
};
// Takes the place of libjpeg's own error_exit, which would end the program. It must not return
// either, so it prints the message and jumps back into JpegEncode.
void JpegFail(j_common_ptr cinfo)
{
    char text[JMSG_LENGTH_MAX];
    cinfo->err->format_message(cinfo, text);
    std::fprintf(stderr, "imagegen: libjpeg: %s\n", text);
    longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

// Takes tightly packed RGB rows of width * 3 bytes. libjpeg allocates the output with malloc and
// may do so before a later failure, so the caller has to free *buffer whether the result is true
// or false.
bool JpegEncode(const uint8_t* rgb, int width, int height, int quality, unsigned char** buffer,
                unsigned long* size)
{
    jpeg_compress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    // Set before the compressor is created, since from then on an error may jump here.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, buffer, size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // TRUE keeps the quantization tables within the 8-bit range of baseline JPEG, even at low
    // quality.
    jpeg_set_quality(&cinfo, quality, TRUE);
    // libjpeg's defaults store colour at half the resolution each way. From quality 90 on, all
    // components get the same sampling, so sharp colour edges stay sharp. This has to come after
    // jpeg_set_defaults, which would reset it, and before compression starts.
    if (quality >= 90) {
        for (int i = 0; i < cinfo.num_components; ++i)
            cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
    }
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines moves next_scanline on, which is why the loop has no counter of its
    // own.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb + size_t(cinfo.next_scanline) * size_t(width) * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

// One chunk as PNG lays it out: data length, four letters of type, data, checksum. The length
// counts the data alone, so IEND with no data has length 0.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    Put32Be(out, uint32_t(data.size()));
    // Taken after the length has been written, because the checksum covers the type and the data
    // but not the length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, uInt(out.size() - start));
    Put32Be(out, uint32_t(crc));
}

// The folder is made as needed; an empty encoding counts as a failure.
bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    // The result is not checked: without its folder the write below fails and is reported.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (bytes.empty() || !plat::fs::WriteFileAtomic(path.string(), bytes.data(), bytes.size())) {
        std::fprintf(stderr, "imagegen: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

} // namespace

// Negative sizes become 0, giving an empty picture. argb always gets width * height entries here,
// which EncodeJpeg relies on when it walks the vector straight through.
Picture Blank(int width, int height, uint32_t argb)
{
    Picture p;
    p.width = std::max(width, 0);
    p.height = std::max(height, 0);
    p.argb.assign(size_t(p.width) * size_t(p.height), argb);
    return p;
}

void FillRect(Picture& p, int x, int y, int w, int h, uint32_t argb)
{
    // Clips to the picture with the end left out: x = -2 and w = 5 fill columns 0 to 2. A
    // rectangle wholly outside, or with no size, leaves an empty range.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, p.width), y1 = std::min(y + h, p.height);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px)
            p.At(px, py) = argb;
}

// Both ends are included, so the shape is up to 2 * rx + 1 wide. A radius of 0 or less draws
// nothing, which lets callers shrink a radius without a check of their own.
void FillEllipse(Picture& p, int cx, int cy, int rx, int ry, uint32_t argb)
{
    if (rx <= 0 || ry <= 0)
        return;
    // Integer test of the pixel centre against the ellipse.
    const int64_t rx2 = int64_t(rx) * rx, ry2 = int64_t(ry) * ry;
    for (int py = std::max(cy - ry, 0); py <= std::min(cy + ry, p.height - 1); ++py) {
        for (int px = std::max(cx - rx, 0); px <= std::min(cx + rx, p.width - 1); ++px) {
            const int64_t dx = px - cx, dy = py - cy;
            // The ellipse equation multiplied out to avoid division, in 64 bits because the
            // products outgrow 32. With rx 2 and ry 1 the pixel at (2, 0) gives 4 <= 4 and is
            // filled; (1, 1) gives 1 + 4 > 4 and is not.
            if (dx * dx * ry2 + dy * dy * rx2 <= rx2 * ry2)
                p.At(px, py) = argb;
        }
    }
}

void FillTriangle(Picture& p, int x0, int y0, int x1, int y1, int x2, int y2, uint32_t argb)
{
    // Tells by its sign on which side of the line from a to b the point p lies; 0 means on the
    // line.
    auto edge = [](int ax, int ay, int bx, int by, int px, int py) {
        return int64_t(bx - ax) * (py - ay) - int64_t(by - ay) * (px - ax);
    };
    const int minX = std::max(std::min({x0, x1, x2}), 0), maxX = std::min(std::max({x0, x1, x2}), p.width - 1);
    const int minY = std::max(std::min({y0, y1, y2}), 0), maxY = std::min(std::max({y0, y1, y2}), p.height - 1);
    for (int py = minY; py <= maxY; ++py) {
        for (int px = minX; px <= maxX; ++px) {
            const int64_t a = edge(x0, y0, x1, y1, px, py), b = edge(x1, y1, x2, y2, px, py),
                          c = edge(x2, y2, x0, y0, px, py);
            // A pixel is inside when it lies on the same side of all three edges. Both signs are
            // accepted, so the corners may be given in either direction. Pixels on an edge count
            // as inside, and three corners in a row give a line.
            if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0))
                p.At(px, py) = argb;
        }
    }
}

// Bresenham's line with both ends drawn. Points outside the picture are walked over but not set,
// so the ends may lie anywhere.
void DrawLine(Picture& p, int x0, int y0, int x1, int y1, uint32_t argb)
{
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // dy is kept negative, so err weighs the two directions against each other in one number. From
    // (0, 0) to (3, 1) it starts at 3 - 1 = 2, and the pixels are (0, 0), (1, 0), (2, 1) and (3,
    // 1).
    int err = dx + dy;
    for (;;) {
        if (x0 >= 0 && y0 >= 0 && x0 < p.width && y0 < p.height)
            p.At(x0, y0) = argb;
        if (x0 == x1 && y0 == y1)
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void VerticalGradient(Picture& p, uint32_t top, uint32_t bottom)
{
    for (int y = 0; y < p.height; ++y) {
        // The first row gets exactly top and the last exactly bottom. The lower limit of 1 avoids
        // dividing by 0 in a picture one row high, which is then all top.
        const uint32_t c = Mix(top, bottom, y, std::max(p.height - 1, 1));
        for (int x = 0; x < p.width; ++x)
            p.At(x, y) = c;
    }
}

Picture Shapes(int width, int height)
{
    Picture p = Blank(width, height, 0x00000000);
    // The unit all shapes are sized by, at least 1 so that small pictures still show them: 24 for
    // 256 x 192, 1 for 8 x 8.
    const int u = std::max(std::min(width, height) / 8, 1);
    FillEllipse(p, width / 4, height / 3, 2 * u, 2 * u, 0xFFE03030);
    FillRect(p, width / 2, height / 6, 3 * u, 3 * u, 0xFF30B040);
    FillTriangle(p, width / 6, height - u, width / 2 - u, height - u, width / 3, height / 2, 0xFF3050E0);
    FillEllipse(p, 3 * width / 4, 3 * height / 4, 2 * u, 2 * u, 0xC0F0D020);
    // Writes clear pixels over the middle of the half-transparent disc and so cuts a hole. It
    // works because fills replace alpha instead of blending, and it has to follow the disc.
    FillEllipse(p, 3 * width / 4, 3 * height / 4, u, u, 0x00000000);
    DrawLine(p, 0, 0, width - 1, 0, 0xFFFFFFFF);
    DrawLine(p, 0, height - 1, width - 1, height - 1, 0xFFFFFFFF);
    return p;
}

Picture Landscape(int width, int height)
{
    Picture p = Blank(width, height, 0xFF000000);
    VerticalGradient(p, 0xFF4070C0, 0xFFB0D0F0);
    FillEllipse(p, 4 * width / 5, height / 5, height / 10 + 1, height / 10 + 1, 0xFFFFE060);
    // Both hills are centred on the bottom edge, so just their upper halves are seen.
    FillEllipse(p, width / 4, height, width / 2, height / 3, 0xFF408030);
    FillEllipse(p, 3 * width / 4, height, width / 2, height / 4, 0xFF306828);
    // The wall's corner and size; the roof and the door are placed from them. The roof juts out by
    // hw / 8 on either side.
    const int hx = width / 2, hy = 3 * height / 5, hw = width / 6, hh = height / 6;
    FillRect(p, hx, hy, hw, hh, 0xFFD0B080);
    FillTriangle(p, hx - hw / 8, hy, hx + hw + hw / 8, hy, hx + hw / 2, hy - hh / 2, 0xFF903020);
    FillRect(p, hx + hw / 3, hy + hh / 2, hw / 3, hh / 2, 0xFF503010);
    return p;
}

Picture Badge(int width, int height)
{
    Picture p = Blank(width, height, 0x00000000);
    // Each smaller disc replaces the middle of the one before: alpha is 0x3F at radius r, then
    // 0x7F, 0xBF and 0xFF at r - 3. Drawn from small to large, the widest disc would cover the
    // rest.
    const int cx = width / 2, cy = height / 2, r = std::min(width, height) / 2;
    // Rings of falling alpha make a soft rim.
    for (int i = 0; i < 4; ++i)
        FillEllipse(p, cx, cy, r - i, r - i, uint32_t(0x40 * (i + 1) - 1) << 24 | 0x2060C0);
    FillEllipse(p, cx, cy, r - 4, r - 4, 0xFF2060C0);
    FillEllipse(p, cx, cy, r / 2, r / 2, 0xFFF0F0F0);
    FillRect(p, cx - r / 4, cy - 1, r / 2, 3, 0xFF2060C0);
    return p;
}

Picture Stencil(int width, int height)
{
    // Just pure black and white, so the threshold of the 1-bit encoding loses nothing.
    Picture p = Blank(width, height, 0xFF000000);
    const int r = std::min(width, height) / 2 - 2;
    FillEllipse(p, width / 2, height / 2, r, r, 0xFFFFFFFF);
    FillRect(p, 0, height / 2 - 2, width, 4, 0xFF000000);
    return p;
}

Picture Tiles(int width, int height)
{
    static const uint32_t colours[] = {0xFFC04040, 0xFF40C040, 0xFF4040C0, 0xFFC0C040, 0xFF40C0C0, 0xFFC040C0};
    // Cells are 16 apart and the fill 15 wide, so the black ground shows as a line above and to
    // the left of each tile. Each row of tiles starts two colours further on, which keeps
    // neighbours different.
    Picture p = Blank(width, height, 0xFF000000);
    for (int ty = 0; ty * 16 < height; ++ty)
        for (int tx = 0; tx * 16 < width; ++tx)
            FillRect(p, tx * 16 + 1, ty * 16 + 1, 15, 15, colours[(tx + 2 * ty) % 6]);
    return p;
}

Picture Spark(int width, int height)
{
    // The ground is white with alpha 0, the same colour as the dot, so scaling or filtering the
    // picture brings in no dark fringe.
    Picture p = Blank(width, height, 0x00FFFFFF);
    // A clear border: the dot ends a pixel inside the edge.
    const double cx = width / 2.0, cy = height / 2.0, r = std::max(std::min(width, height) / 2.0 - 1, 0.5);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            // 1 at the centre, 0 from the rim outwards. r is at least 0.5, so the division holds
            // for tiny pictures too.
            const double t = std::max(0.0, 1.0 - std::sqrt(dx * dx + dy * dy) / r);
            // For t = 0.25 this is 0.0625 * 2.5 = 0.156, stored as alpha 40.
            const double a = t * t * (3 - 2 * t); // smooth from the rim inwards
            p.At(x, y) = uint32_t(std::lround(255 * a)) << 24 | 0xFFFFFF;
        }
    return p;
}

std::vector<uint8_t> EncodePng(const Picture& p, PngKind kind, bool interlaced)
{
    if (p.width <= 0 || p.height <= 0)
        return {};
    const size_t w = size_t(p.width);
    size_t channels = 0;
    int colourType = PNG_COLOR_TYPE_GRAY;
    int depth = 8;
    switch (kind) {
    case PngKind::Rgba: channels = 4, colourType = PNG_COLOR_TYPE_RGB_ALPHA; break;
    case PngKind::Rgb: channels = 3, colourType = PNG_COLOR_TYPE_RGB; break;
    // channels stays 0, as this kind packs 8 pixels into a byte and does not use the per-channel
    // code below.
    case PngKind::Gray1: depth = 1; break;
    case PngKind::Rgba16: channels = 4, colourType = PNG_COLOR_TYPE_RGB_ALPHA, depth = 16; break;
    case PngKind::Rgb16: channels = 3, colourType = PNG_COLOR_TYPE_RGB, depth = 16; break;
    case PngKind::GrayAlpha16: channels = 2, colourType = PNG_COLOR_TYPE_GRAY_ALPHA, depth = 16; break;
    }
    // One-bit rows are rounded up to whole bytes: 10 pixels take 2.
    const size_t rowBytes = depth == 1 ? (w + 7) / 8 : w * channels * size_t(depth / 8);
    // Has to start as zeros, because the 1-bit branch only sets the bits of bright pixels.
    std::vector<uint8_t> bytes(rowBytes * size_t(p.height), 0);
    std::vector<const uint8_t*> rows(size_t(p.height));
    for (int y = 0; y < p.height; ++y) {
        uint8_t* row = bytes.data() + size_t(y) * rowBytes;
        // Points into bytes, which therefore must not be resized until the encoder is done.
        rows[size_t(y)] = row;
        for (int x = 0; x < p.width; ++x) {
            const uint32_t c = p.At(x, y);
            if (kind == PngKind::Gray1) {
                // Red stands for the brightness. The leftmost pixel is the highest bit: x = 10
                // sets 0x20 in byte 1.
                if (Channel(c, 16) >= 128)
                    row[x / 8] |= uint8_t(0x80 >> (x % 8));
                continue;
            }
            // Red, green, blue, alpha; grey and alpha take red and alpha.
            const uint32_t rgba[4] = {Channel(c, 16), Channel(c, 8), Channel(c, 0), Channel(c, 24)};
            const uint32_t greyAlpha[2] = {rgba[0], rgba[3]};
            const uint32_t* values = channels == 2 ? greyAlpha : rgba;
            for (size_t i = 0; i < channels; ++i) {
                if (depth == 8) {
                    row[size_t(x) * channels + i] = uint8_t(values[i]);
                } else {
                    uint8_t* at = row + (size_t(x) * channels + i) * 2;
                    at[0] = at[1] = uint8_t(values[i]); // v * 257, big-endian
                }
            }
        }
    }
    std::vector<uint8_t> out;
    // A failure may leave part of a file in out, so an empty vector is returned in its place.
    if (!PngEncode(rows.data(), p.width, p.height, colourType, depth, interlaced, &out))
        return {};
    return out;
}

std::vector<uint8_t> EncodeJpeg(const Picture& p, int quality)
{
    if (p.width <= 0 || p.height <= 0)
        return {};
    // Alpha is dropped: a fully clear pixel goes in with whatever colour it holds.
    std::vector<uint8_t> rgb(size_t(p.width) * size_t(p.height) * 3);
    for (size_t i = 0; i < p.argb.size(); ++i) {
        rgb[3 * i + 0] = uint8_t(Channel(p.argb[i], 16));
        rgb[3 * i + 1] = uint8_t(Channel(p.argb[i], 8));
        rgb[3 * i + 2] = uint8_t(Channel(p.argb[i], 0));
    }
    // A null buffer tells jpeg_mem_dest to allocate one. It is freed on both outcomes, and free
    // accepts null if nothing was allocated.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<uint8_t> out;
    if (JpegEncode(rgb.data(), p.width, p.height, quality, &buffer, &size))
        out.assign(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// The chunks follow in the order JHDR, JDAT, IDAT if there is alpha, IEND. The JPEG carries colour
// only, so alpha travels beside it without loss, whatever the quality.
std::vector<uint8_t> EncodeJng(const Picture& p, int quality, bool alpha)
{
    const std::vector<uint8_t> jpeg = EncodeJpeg(p, quality);
    if (jpeg.empty())
        return {};
    static const uint8_t signature[8] = {0x8B, 'J', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> out(signature, signature + 8);

    std::vector<uint8_t> header;
    Put32Be(header, uint32_t(p.width));
    Put32Be(header, uint32_t(p.height));
    header.push_back(alpha ? 14 : 10); // colour with or without alpha
    header.push_back(8);               // sample depth
    header.push_back(8);               // JPEG compression
    header.push_back(0);               // sequential
    header.push_back(alpha ? 8 : 0);   // alpha sample depth
    header.push_back(0);               // alpha deflated as PNG rows
    header.push_back(0);               // alpha filter method
    header.push_back(0);               // alpha not interlaced
    Chunk(out, "JHDR", header);
    Chunk(out, "JDAT", jpeg);
    if (alpha) {
        std::vector<uint8_t> rows;
        // One byte more than the width for each row's filter number, so 128 x 128 takes 129 * 128
        // = 16512 bytes before deflating.
        rows.reserve(size_t(p.width + 1) * size_t(p.height));
        for (int y = 0; y < p.height; ++y) {
            rows.push_back(0); // filter: none
            for (int x = 0; x < p.width; ++x)
                rows.push_back(uint8_t(Channel(p.At(x, y), 24)));
        }
        uLongf packedSize = compressBound(uLong(rows.size()));
        std::vector<uint8_t> packed(packedSize);
        if (compress2(packed.data(), &packedSize, rows.data(), uLong(rows.size()), 9) != Z_OK)
            return {};
        // Cuts the buffer from the worst-case size to the size compress2 reported, since Chunk
        // stores the whole vector.
        packed.resize(packedSize);
        Chunk(out, "IDAT", packed);
    }
    Chunk(out, "IEND", {});
    return out;
}

std::vector<uint8_t> EncodeBmp(const Picture& p, int bitsPerPixel)
{
    if (p.width <= 0 || p.height <= 0 || (bitsPerPixel != 24 && bitsPerPixel != 32))
        return {};
    const uint32_t bytes = uint32_t(bitsPerPixel / 8);
    // BMP rows fill whole groups of 4 bytes: 3 pixels of 24 bits are 9 bytes, stored as 12.
    const uint32_t rowSize = (uint32_t(p.width) * bytes + 3) & ~3u;
    const uint32_t imageSize = rowSize * uint32_t(p.height);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    // The file's full size: 14 bytes of file header, 40 of info header, then the pixels, which
    // therefore start at offset 54.
    plat::le::Append32(out, 14 + 40 + imageSize);
    plat::le::Append32(out, 0);
    plat::le::Append32(out, 14 + 40);
    plat::le::Append32(out, 40);
    plat::le::Append32(out, uint32_t(p.width));
    plat::le::Append32(out, uint32_t(p.height));
    plat::le::Append16(out, 1);
    plat::le::Append16(out, uint32_t(bitsPerPixel));
    plat::le::Append32(out, 0); // no compression
    plat::le::Append32(out, imageSize);
    plat::le::Append32(out, 2835); // 72 dpi
    plat::le::Append32(out, 2835);
    plat::le::Append32(out, 0);
    plat::le::Append32(out, 0);
    // A positive height in the header means that the bottom row comes first.
    for (int y = p.height - 1; y >= 0; --y) {
        const size_t start = out.size();
        for (int x = 0; x < p.width; ++x) {
            const uint32_t c = p.At(x, y);
            // BMP stores blue first, then green and red, with alpha last at 32 bits.
            out.push_back(uint8_t(Channel(c, 0)));
            out.push_back(uint8_t(Channel(c, 8)));
            out.push_back(uint8_t(Channel(c, 16)));
            if (bytes == 4)
                out.push_back(uint8_t(Channel(c, 24)));
        }
        // Fills the row with zeros up to rowSize, so the size given in the header holds.
        out.resize(start + rowSize, 0);
    }
    return out;
}

bool WriteSampleImages(const std::string& gameData)
{
    const std::filesystem::path root = std::filesystem::path(gameData) / "Images/Samples";
    // WriteFile stands to the left of && ok below, so a failed picture does not keep the later
    // ones from being written, and the result still ends up false.
    bool ok = true;
    ok = WriteFile(root / "shapes.png", EncodePng(Shapes(256, 192))) && ok;
    ok = WriteFile(root / "landscape.jpg", EncodeJpeg(Landscape(320, 240), 90)) && ok;
    ok = WriteFile(root / "badge.jng", EncodeJng(Badge(128, 128), 90, true)) && ok;
    ok = WriteFile(root / "stencil.png", EncodePng(Stencil(64, 64), PngKind::Gray1)) && ok;
    ok = WriteFile(root / "tiles.bmp", EncodeBmp(Tiles(96, 64), 24)) && ok;
    ok = WriteFile(std::filesystem::path(gameData) / "Images/Particles/spark.png", EncodePng(Spark(32, 32))) && ok;
    return ok;
}

} // namespace imagegen
