// Sections: JPEG; JNG through libmng; BMP masks; 16-bit PNG; run-length bitmaps; decoding;
// textures.
#include "umbr/gfx/aImageDecoder.h"

#include "platform/core/Clock.h"
#include "platform/core/LittleEndian.h"

#include <cstdio> // jpeglib.h needs FILE
#include <jerror.h>
#include <jpeglib.h>
#include <libmng.h>
#include <png.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

using plat::gfx::Format;
using plat::gfx::Result;
using plat::gfx::TexturePtr;

namespace {

// Runs before pixel memory is asked for. The 64-bit parameters keep an unsigned header value such
// as 0xFFFFFFFF a large positive number instead of turning it into -1, and both limits together
// bound the products of width and height.
bool ValidSize(int64_t w, int64_t h)
{
    return w >= 1 && h >= 1 && w <= aImageDecoder::MaxSide && h <= aImageDecoder::MaxSide;
}

// Where a decoder puts its ARGB rows: asked once the size is known, it hands
// out the first row (null when it cannot take the picture).
class PixelSink {
public:
    virtual ~PixelSink() = default;
    virtual uint8_t* Rows(int width, int height) = 0;
    virtual size_t Pitch() const = 0;
};

// Rows in a picture's own vector.
class PictureSink final : public PixelSink {
public:
    explicit PictureSink(aImageDecoder::Picture& picture) : m_picture(picture) {}
    // The returned pointer holds until argb is resized or moved. On failure the sizes set here are
    // already in the picture, so the callers clear it.
    uint8_t* Rows(int width, int height) override
    {
        m_picture.width = width;
        m_picture.height = height;
        m_picture.argb.resize(size_t(width) * size_t(height));
        return reinterpret_cast<uint8_t*>(m_picture.argb.data());
    }
    size_t Pitch() const override { return size_t(m_picture.width) * 4; }

private:
    aImageDecoder::Picture& m_picture;
};

// Rows in a new texture of a 4-byte format, locked whole while the decoder
// writes; Finish unlocks it.
class TextureSink final : public PixelSink {
public:
    explicit TextureSink(Format format) : m_format(format) {}
    // Covers a decoder that gave up after Rows: the texture is still locked then, and is unlocked
    // before it goes. After Finish there is nothing left to do, since the texture has been handed
    // over.
    ~TextureSink() override
    {
        if (m_texture && m_texture->IsLocked())
            (void)m_texture->Unlock();
    }
    // The pitch comes from the lock, so Pitch means something only after this has succeeded.
    uint8_t* Rows(int width, int height) override
    {
        m_texture = plat::gfx::Texture::CreateForFill(width, height, m_format, plat::gfx::Pool::Managed);
        if (!m_texture || m_texture->Lock(m_locked, nullptr, false) != Result::Ok) {
            m_texture.reset();
            return nullptr;
        }
        return m_locked.bits;
    }
    size_t Pitch() const override { return size_t(m_locked.pitch); }
    // Opaque: every row written has alpha 255.
    TexturePtr Finish(bool opaque)
    {
        if (m_texture)
            (void)(opaque ? m_texture->UnlockOpaque() : m_texture->Unlock());
        return std::move(m_texture);
    }

private:
    Format m_format;
    TexturePtr m_texture;
    plat::gfx::LockedRect m_locked;
};

// --- JPEG ------------------------------------------------------------------

// libjpeg reports errors by longjmp: the frame that calls setjmp holds no
// C++ object of its own, the pixels live in the caller's sink.

struct JpegError {
    // Has to stay the first member: libjpeg only knows a pointer to mgr, and JpegFail casts it
    // back to the whole JpegError to reach the jump buffer.
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

// libjpeg requires that its error_exit does not return, so this jumps back to the setjmp in
// JpegDecode, which destroys the decompressor and reports false.
void JpegFail(j_common_ptr cinfo) { longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }

// A picture whose data ends early would come out padded with grey: that is a
// broken file, not a warning.
void JpegMessage(j_common_ptr cinfo, int level)
{
    const int code = cinfo->err->msg_code;
    // libjpeg passes a negative level for warnings and 0 or more for trace messages. The two codes
    // listed mean that the data ended or a marker came too early; other warnings are passed over
    // and decoding goes on.
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
        JpegFail(cinfo);
}

// Progressive files with endless scans cost time and show nothing more.
void JpegProgress(j_common_ptr cinfo)
{
    // is_decompressor is tested first because input_scan_number exists only in the decompression
    // struct, so the cast would be wrong for a compressor.
    if (cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > 500)
        JpegFail(cinfo);
}

// Decodes a whole JPEG into the sink's rows. On false the sink may already hold some rows, or a
// locked texture, and it is up to the caller to discard them.
bool JpegDecode(const uint8_t* data, size_t size, PixelSink& sink)
{
    jpeg_decompress_struct cinfo;
    JpegError err;
    jpeg_progress_mgr progress;
    // Zeroed so that an error inside jpeg_create_decompress finds no memory manager, and the
    // destroy call after the jump has nothing to free.
    std::memset(&cinfo, 0, sizeof cinfo);
    std::memset(&progress, 0, sizeof progress);
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    err.mgr.emit_message = JpegMessage;
    // setjmp returns 0 when it is armed here and 1 when JpegFail jumps back. It has to be armed
    // before the first libjpeg call that can fail, and that includes jpeg_create_decompress.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // Attached after the create call, which clears the struct apart from the error manager and the
    // client data; set earlier, the monitor would be lost.
    progress.progress_monitor = JpegProgress;
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK || !ValidSize(cinfo.image_width, cinfo.image_height)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Must come after jpeg_read_header, which fills in a default colour space, and before
    // jpeg_start_decompress, which sets up the conversion. The bytes B, G, R, A read as a
    // little-endian word are 0xAARRGGBB.
    cinfo.out_color_space = JCS_EXT_BGRA; // ARGB words, alpha 255
    jpeg_start_decompress(&cinfo);
    const size_t w = cinfo.output_width, h = cinfo.output_height;
    uint8_t* const pixels = sink.Rows(int(w), int(h));
    if (!pixels) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Scanlines straight into the rows, a few at a time.
    const size_t pitch = sink.Pitch();
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[8];
        const JDIMENSION first = cinfo.output_scanline;
        // libjpeg may deliver fewer rows than it is offered, so each turn begins at
        // output_scanline, which counts the rows really written. A height of 20 is offered as 8, 8
        // and 4 when every call is filled.
        const JDIMENSION count = std::min<JDIMENSION>(8, cinfo.output_height - first);
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = pixels + size_t(first + i) * pitch;
        jpeg_read_scanlines(&cinfo, rows, count);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// --- JNG through libmng ----------------------------------------------------

// The read context belongs to one call.

struct JngRead {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    // Set by JngReadData when libmng asks for more bytes than are left; decodeJng treats it as a
    // cut-off file.
    bool shortRead = false;
    uint32_t width = 0;
    uint32_t height = 0;
    // Points into out->argb, so that vector must not change size while libmng is drawing. It is
    // null until JngHeader has accepted a size.
    uint32_t* canvas = nullptr;
    aImageDecoder::Picture* out = nullptr;
};

JngRead& Context(mng_handle handle) { return *static_cast<JngRead*>(mng_get_userdata(handle)); }

// libmng expects zeroed memory from its allocator. On some broken streams it
// loses blocks (row buffers) that mng_cleanup never frees: the blocks of one
// decode are tracked and what is left after the cleanup is freed.
thread_local std::unordered_set<void*>* t_jngBlocks = nullptr;

mng_ptr MNG_DECL JngAlloc(mng_size_t size)
{
    // calloc supplies the zeroed memory. A block is recorded only while decodeJng has set the
    // tracking set of this thread.
    void* p = std::calloc(1, size);
    if (p && t_jngBlocks)
        t_jngBlocks->insert(p);
    return p;
}
void MNG_DECL JngFree(mng_ptr p, mng_size_t)
{
    // The block leaves the set when it is freed, otherwise the sweep at the end of decodeJng would
    // free it a second time.
    if (t_jngBlocks)
        t_jngBlocks->erase(p);
    std::free(p);
}
// The bytes are already in memory, so opening and closing the stream have nothing to do but report
// success.
mng_bool MNG_DECL JngOpen(mng_handle) { return MNG_TRUE; }
mng_bool MNG_DECL JngClose(mng_handle) { return MNG_TRUE; }

mng_bool MNG_DECL JngReadData(mng_handle handle, mng_ptr buffer, mng_uint32 length, mng_uint32p read)
{
    JngRead& c = Context(handle);
    // pos never passes size, so the subtraction cannot wrap. With 10 bytes left and 16 wanted, 10
    // are copied, *read is 10 and shortRead is set, while the callback still returns success.
    const size_t n = std::min<size_t>(length, c.size - c.pos);
    if (n)
        std::memcpy(buffer, c.data + c.pos, n);
    c.pos += n;
    *read = mng_uint32(n);
    if (n < length)
        c.shortRead = true;
    return MNG_TRUE;
}

// The canvas is made when the header tells the size, after checking it.
mng_bool MNG_DECL JngHeader(mng_handle handle, mng_uint32 width, mng_uint32 height)
{
    JngRead& c = Context(handle);
    // A second header is refused as well: the canvas would be allocated anew while libmng may
    // still use lines of the old one. MNG_FALSE makes libmng stop with an error.
    if (c.canvas || !ValidSize(width, height))
        return MNG_FALSE;
    c.width = width;
    c.height = height;
    c.out->width = int(width);
    c.out->height = int(height);
    c.out->argb.assign(size_t(width) * size_t(height), 0);
    c.canvas = c.out->argb.data();
    return MNG_TRUE;
}

mng_ptr MNG_DECL JngCanvasLine(mng_handle handle, mng_uint32 line)
{
    JngRead& c = Context(handle);
    // A line outside the canvas gets a null pointer instead of an address past the vector.
    if (!c.canvas || line >= c.height)
        return MNG_NULL;
    return c.canvas + size_t(line) * c.width;
}

mng_uint32 MNG_DECL JngTicks(mng_handle) { return plat::clock::Ticks(); }
// No timer is started, since a single still picture is wanted; decodeJng accepts the answer that a
// timer wait is due.
mng_bool MNG_DECL JngSetTimer(mng_handle, mng_uint32) { return MNG_TRUE; }
mng_bool MNG_DECL JngRefresh(mng_handle, mng_uint32, mng_uint32, mng_uint32, mng_uint32) { return MNG_TRUE; }

bool JngSetUp(mng_handle h)
{
    // The first setting that fails ends the chain and the decoding with it. The BGRA8 canvas has
    // the same byte order as the ARGB words of Picture.
    return mng_setcb_openstream(h, JngOpen) == MNG_NOERROR && mng_setcb_closestream(h, JngClose) == MNG_NOERROR &&
           mng_setcb_readdata(h, JngReadData) == MNG_NOERROR &&
           mng_setcb_processheader(h, JngHeader) == MNG_NOERROR &&
           mng_setcb_getcanvasline(h, JngCanvasLine) == MNG_NOERROR &&
           mng_setcb_gettickcount(h, JngTicks) == MNG_NOERROR && mng_setcb_settimer(h, JngSetTimer) == MNG_NOERROR &&
           mng_setcb_refresh(h, JngRefresh) == MNG_NOERROR && mng_set_canvasstyle(h, MNG_CANVAS_BGRA8) == MNG_NOERROR;
}

// --- BMP masks -------------------------------------------------------------

struct Mask {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;

    explicit Mask(uint32_t m = 0) : mask(m)
    {
        if (m) {
            // The lowest set bit gives the shift and the shifted mask the largest value: 0x7C00
            // has shift 10 and max 31.
            shift = std::countr_zero(m);
            max = m >> shift;
        }
    }
    uint32_t Get(uint32_t v, uint32_t missing) const
    {
        // A channel without a mask gets the given value; this also keeps a max of 0 out of the
        // division below.
        if (!mask)
            return missing;
        // Stretches the channel to 0..255: with max 31, 31 becomes 255 and 16 becomes 131. The
        // masked value cannot exceed max, so the result fits a byte. The 64-bit product is needed
        // because a wide mask times 255 does not fit 32 bits.
        return uint32_t(uint64_t((v & mask) >> shift) * 255 / max);
    }
};

// --- 16-bit PNG ------------------------------------------------------------

// The simplified libpng interface takes 16-bit samples as linear light and
// puts the last row of an interlaced picture at the top; the regular interface
// scales them to 8 bits as they stand.

struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t at;
};

void PngReadBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    // `at` never passes size, so the difference cannot wrap. png_error does not return, so the
    // copy below runs only when all the bytes are there.
    if (count > src->size - src->at)
        png_error(png, "read past the end of the data");
    std::memcpy(out, src->data + src->at, count);
    src->at += count;
}

// Jumps straight to the setjmp in PngDecodeRegular without printing the message; PngWarn drops
// warnings so that decoding goes on.
void PngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarn(png_structp, png_const_charp) {}

// Works on fixed offsets: 8 bytes of signature and 4 of length put the tag at 12, two 4-byte sizes
// follow at 16 and 20, and the depth is at 24.
bool IsSixteenBitPng(const uint8_t* data, size_t size)
{
    // The signature, then IHDR: length, tag, width, height, bit depth.
    return size > 24 && std::memcmp(data + 12, "IHDR", 4) == 0 && data[24] == 16;
}

// The frame that calls setjmp holds no C++ object of its own; the pixels live
// in the caller's vector.
bool PngDecodeRegular(const uint8_t* data, size_t size, std::vector<uint32_t>& pixels, png_uint_32& width,
                      png_uint_32& height)
{
    PngSource src{data, size, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngWarn);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    // Both pointers are set before the jump point and left alone until the final destroy, so they
    // still hold their values after a jump. The setjmp is reached only when the info struct was
    // made.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &src, PngReadBytes);
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    // A row is at least a filter byte and one 16-bit sample a pixel, and deflate cannot expand a
    // byte to more than 1032. A 1000 x 1000 picture needs 2001000 raw bytes, so a file under 1938
    // bytes is turned down before the pixels are allocated.
    const uint64_t leastRaw = uint64_t(height) * (1 + uint64_t(width) * 2);
    if (!ValidSize(width, height) || leastRaw > uint64_t(size) * 1032 + 1024)
        png_error(png, "size out of range");
    // These settings have to come before png_read_update_info, which works out the row layout from
    // them. Samples drop to 8 bits, transparency becomes an alpha channel, grey becomes three
    // colours, and pictures without alpha get 255.
    png_set_scale_16(png);
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER); // B, G, R, A: ARGB words
    // An interlaced picture takes 7 passes and any other takes 1. Each pass goes over every row
    // again and adds its pixels to those already there, so the rows must keep their contents
    // between passes.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // libpng writes this many bytes into each row below, so any other number than 4 a pixel would
    // not match the vector.
    if (png_get_rowbytes(png, info) != size_t(width) * 4)
        png_error(png, "unexpected row size");
    pixels.resize(size_t(width) * size_t(height));
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, reinterpret_cast<png_bytep>(pixels.data() + size_t(y) * width), nullptr);
    // Reads the chunks after the pixels as well, so an error there still fails the picture.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Pictures of up to 8 bits a sample through the simplified interface.
bool PngDecodeSimple(const uint8_t* data, size_t size, PixelSink& sink)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng refuses the struct without this version number.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        png_image_free(&image);
        return false;
    }
    // Deflate packs at most 1032 bytes into one: rows of at least one bit a
    // pixel that could not fit into the file are not read.
    const uint64_t w = image.width, h = image.height;
    // At one bit a pixel, a row 1000 wide takes 1 + 125 = 126 bytes; 1000 rows make 126000, which
    // needs a file of at least 122 bytes.
    const uint64_t leastRaw = h * (1 + (w + 7) / 8);
    if (!ValidSize(int64_t(w), int64_t(h)) || leastRaw > uint64_t(size) * 1032 + 1024) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_BGRA; // ARGB words
    uint8_t* const pixels = sink.Rows(int(w), int(h));
    // png_image_finish_read gets a row stride of 0 below, which means rows packed without gaps. A
    // texture with a longer pitch would come out skewed, so it is refused here.
    if (!pixels || sink.Pitch() != w * 4) {
        png_image_free(&image);
        return false;
    }
    if (!png_image_finish_read(&image, nullptr, pixels, 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    png_image_free(&image);
    return true;
}

// --- run-length bitmaps ----------------------------------------------------

// 8 and 4 bits, bottom-up. Pixels that runs skip stay transparent. A run may
// reach the row's 4-byte end, as some encoders write it; those padding pixels
// are dropped. Anything past that, or past the last row, is a broken file, and
// so is data that ends before the end mark.
bool DecodeRle(const uint8_t* src, size_t size, uint32_t bits, int64_t width, int64_t height,
               const uint32_t* palette, uint32_t* argb)
{
    // Rounds the row up to whole 4-byte groups, counted in pixels: a width of 5 gives 8 both at 8
    // bits and at 4 bits.
    const int64_t paddedWidth = (width * bits + 31) / 32 * 32 / bits;
    int64_t x = 0, y = 0; // y counts from the bottom row
    auto put = [&](uint32_t index) {
        // x moves on even when the pixel falls into the padding and is dropped, so the range
        // checks keep counting correctly.
        if (x < width)
            argb[size_t(height - 1 - y) * size_t(width) + size_t(x)] = palette[index];
        ++x;
    };
    size_t at = 0;
    while (size - at >= 2) {
        const uint32_t count = src[at], value = src[at + 1];
        at += 2;
        if (count > 0) {
            if (y >= height || x + count > paddedWidth)
                return false;
            // At 4 bits the value byte holds two indices that take turns, high half first: count 5
            // with 0x3A draws 3, 10, 3, 10, 3.
            for (uint32_t i = 0; i < count; ++i)
                put(bits == 8 ? value : (i % 2 ? value & 15 : value >> 4));
            continue;
        }
        switch (value) {
        case 0: // end of line
            x = 0;
            // y may reach height here, as files often end the last row before the end mark. Only
            // drawing or a delta from there is an error.
            ++y;
            break;
        case 1: // end of picture
            return true;
        case 2: { // delta: right and up
            if (size - at < 2)
                return false;
            x += src[at];
            y += src[at + 1];
            at += 2;
            if (x > paddedWidth || y >= height)
                return false;
            break;
        }
        default: { // absolute run, padded to 16 bits
            // At 4 bits two pixels share a byte: 5 pixels take 3 bytes and are padded to 4. The
            // size check covers the padding too, so `at` cannot pass the end.
            const size_t bytes = bits == 8 ? value : (value + 1) / 2;
            const size_t padded = (bytes + 1) & ~size_t(1);
            if (y >= height || x + value > paddedWidth || size - at < padded)
                return false;
            for (uint32_t i = 0; i < value; ++i)
                put(bits == 8 ? src[at + i] : (i % 2 ? src[at + i / 2] & 15 : src[at + i / 2] >> 4));
            at += padded;
            break;
        }
        }
    }
    return false;
}

} // namespace

// --- decoding --------------------------------------------------------------

aImageDecoder::Kind aImageDecoder::sniff(const uint8_t* d, size_t size)
{
    if (!d)
        return Kind::Unknown;
    if (size >= 4 && d[0] == 0x8B && d[1] == 'J' && d[2] == 'N' && d[3] == 'G')
        return Kind::Jng;
    if (size >= 8 && png_sig_cmp(d, 0, 8) == 0)
        return Kind::Png;
    if (size >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF)
        return Kind::Jpeg;
    if (size >= 2 && d[0] == 'B' && d[1] == 'M')
        return Kind::Bmp;
    return Kind::Unknown;
}

bool aImageDecoder::decode(const uint8_t* data, size_t size, Picture& out)
{
    // JNG goes to the default branch and fails, because decodeJng has to be called by itself.
    switch (sniff(data, size)) {
    case Kind::Png: return decodePng(data, size, out);
    case Kind::Jpeg: return decodeJpeg(data, size, out);
    case Kind::Bmp: return decodeBmp(data, size, out);
    default: return false;
    }
}

bool aImageDecoder::decodePng(const uint8_t* data, size_t size, Picture& out)
{
    out = Picture{};
    if (!data || size < 8)
        return false;
    if (IsSixteenBitPng(data, size)) {
        // The pixels gather in a local vector and reach `out` only on success, so a failure leaves
        // `out` empty.
        std::vector<uint32_t> pixels;
        png_uint_32 w = 0, h = 0;
        if (!PngDecodeRegular(data, size, pixels, w, h))
            return false;
        out.width = int(w);
        out.height = int(h);
        out.argb = std::move(pixels);
        return true;
    }
    PictureSink sink(out);
    if (!PngDecodeSimple(data, size, sink)) {
        out = Picture{};
        return false;
    }
    return true;
}

bool aImageDecoder::decodeJpeg(const uint8_t* data, size_t size, Picture& out)
{
    out = Picture{};
    if (!data || size < 3)
        return false;
    PictureSink sink(out);
    if (!JpegDecode(data, size, sink)) {
        out = Picture{};
        return false;
    }
    return true;
}

bool aImageDecoder::decodeBmp(const uint8_t* d, size_t size, Picture& out)
{
    out = Picture{};
    // 26 bytes are the 14-byte file header and the smallest 12-byte info header, enough for all
    // fields of that short form.
    if (!d || size < 26 || d[0] != 'B' || d[1] != 'M')
        return false;
    const uint64_t pixelOffset = plat::le::Read32(d + 10);
    const uint32_t header = plat::le::Read32(d + 14);
    // The sum is made in 64 bits so that a huge header length cannot wrap. It also covers the
    // reads up to offset 49 for headers of 40 bytes or more.
    if (header < 12 || uint64_t(14) + header > size)
        return false;
    int64_t width, height;
    uint32_t bits, compression = 0, coloursUsed = 0;
    if (header == 12) {
        width = plat::le::Read16(d + 18);
        height = int16_t(plat::le::Read16(d + 20));
        bits = plat::le::Read16(d + 24);
    } else if (header >= 40) {
        width = int32_t(plat::le::Read32(d + 18));
        height = int32_t(plat::le::Read32(d + 22));
        bits = plat::le::Read16(d + 28);
        compression = plat::le::Read32(d + 30);
        coloursUsed = plat::le::Read32(d + 46);
    } else {
        return false;
    }
    const bool topDown = height < 0;
    // Height is 64 bits wide, so even the lowest 32-bit value can be negated without overflow.
    height = topDown ? -height : height;
    if (!ValidSize(width, height))
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;

    // Channel masks of 16- and 32-bit pictures.
    Mask red, green, blue, alpha;
    bool useAlpha = false;
    uint64_t tableStart = 14 + uint64_t(header);
    if (compression == 3 || compression == 6) {
        if (bits != 16 && bits != 32)
            return false;
        const uint64_t need = compression == 6 ? 16 : 12;
        // Headers of 52 bytes or more hold the masks themselves, 40 bytes in, which is offset 54.
        // Shorter headers are followed by them.
        const uint64_t at = header >= 52 ? 54 : tableStart;
        if (at + need > size)
            return false;
        red = Mask(plat::le::Read32(d + at));
        green = Mask(plat::le::Read32(d + at + 4));
        blue = Mask(plat::le::Read32(d + at + 8));
        if (compression == 6 || header >= 56) {
            const uint64_t alphaAt = header >= 56 ? 66 : at + 12;
            if (alphaAt + 4 > size)
                return false;
            alpha = Mask(plat::le::Read32(d + alphaAt));
            // An alpha mask of 0 means there is no alpha, and the pixels become opaque.
            useAlpha = alpha.mask != 0;
        }
        if (header < 52)
            tableStart += need;
    } else if (compression == 1 || compression == 2) {
        // Run-length: 8 bits, or 4; never top-down.
        if (bits != (compression == 1 ? 8u : 4u) || topDown)
            return false;
    } else if (compression != 0) {
        return false; // embedded pictures are not read
    } else if (bits == 16) {
        // Without masks a 16-bit pixel has 5 bits for each colour; the top bit is ignored.
        red = Mask(0x7C00);
        green = Mask(0x03E0);
        blue = Mask(0x001F);
    }

    // Palette of 1-, 4- and 8-bit pictures.
    uint32_t palette[256] = {};
    if (bits <= 8) {
        // A colour count of 0 means the full table, such as 16 entries at 4 bits. More than 256
        // would overrun the palette, and indices past a shorter table find 0, which is
        // transparent.
        const uint64_t entries = coloursUsed ? coloursUsed : (1u << bits);
        const uint64_t entrySize = header == 12 ? 3 : 4;
        if (entries > 256 || tableStart + entries * entrySize > size)
            return false;
        for (uint64_t i = 0; i < entries; ++i) {
            const uint8_t* e = d + tableStart + i * entrySize;
            palette[i] = 0xFF000000u | uint32_t(e[2]) << 16 | uint32_t(e[1]) << 8 | e[0];
        }
    }

    if (compression == 1 || compression == 2) {
        // Keeps the remaining length passed to DecodeRle above zero instead of letting the
        // subtraction wrap.
        if (pixelOffset >= size)
            return false;
        std::vector<uint32_t> argb(size_t(width) * size_t(height), 0);
        if (!DecodeRle(d + pixelOffset, size - pixelOffset, bits, width, height, palette, argb.data()))
            return false;
        out.width = int(width);
        out.height = int(height);
        out.argb = std::move(argb);
        return true;
    }
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, which gives 16 bytes, 15 of
    // them used.
    const uint64_t rowSize = (uint64_t(width) * bits + 31) / 32 * 4;
    if (pixelOffset + rowSize * uint64_t(height) > size)
        return false;
    out.width = int(width);
    out.height = int(height);
    out.argb.assign(size_t(width) * size_t(height), 0);
    bool anyAlpha = false;
    for (int64_t row = 0; row < height; ++row) {
        const uint8_t* src = d + pixelOffset + uint64_t(row) * rowSize;
        const int64_t y = topDown ? row : height - 1 - row;
        uint32_t* dst = out.argb.data() + size_t(y) * size_t(width);
        for (int64_t x = 0; x < width; ++x) {
            uint32_t c = 0;
            switch (bits) {
            // The leftmost pixel sits in the highest bit: x = 9 reads byte 1, shifted right by 6.
            case 1: c = palette[(src[x / 8] >> (7 - x % 8)) & 1]; break;
            case 4: c = palette[(src[x / 2] >> (x % 2 ? 0 : 4)) & 15]; break;
            case 8: c = palette[src[x]]; break;
            case 24: c = 0xFF000000u | uint32_t(src[3 * x + 2]) << 16 | uint32_t(src[3 * x + 1]) << 8 | src[3 * x]; break;
            case 16:
            case 32: {
                const uint32_t v = bits == 16 ? plat::le::Read16(src + 2 * x) : plat::le::Read32(src + 4 * x);
                if (compression == 0 && bits == 32) {
                    c = v; // B, G, R and a fourth byte that may be alpha
                    anyAlpha = anyAlpha || (v >> 24) != 0;
                } else {
                    c = (useAlpha ? alpha.Get(v, 255) : 255) << 24 | red.Get(v, 0) << 16 | green.Get(v, 0) << 8 |
                        blue.Get(v, 0);
                }
                break;
            }
            }
            dst[x] = c;
        }
    }
    // A 32-bit picture without any alpha byte set is opaque.
    if (compression == 0 && bits == 32 && !anyAlpha)
        for (uint32_t& c : out.argb)
            c |= 0xFF000000u;
    return true;
}

bool aImageDecoder::decodeJng(const uint8_t* data, size_t size, Picture& out)
{
    out = Picture{};
    if (!data || size < 8)
        return false;
    JngRead context;
    context.data = data;
    context.size = size;
    context.out = &out;
    std::unordered_set<void*> blocks;
    t_jngBlocks = &blocks;
    // Runs on every return below, after mng_cleanup where there was a handle. It calls std::free
    // directly, because JngFree would change the set during the loop.
    struct Release {
        std::unordered_set<void*>& blocks;
        ~Release()
        {
            t_jngBlocks = nullptr;
            for (void* p : blocks)
                std::free(p);
        }
    } release{blocks};
    mng_handle handle = mng_initialize(&context, JngAlloc, JngFree, MNG_NULL);
    if (handle == MNG_NULL)
        return false;
    // JngReadData reports success even for missing bytes, so shortRead is checked separately. The
    // sizes must match those the canvas was made for.
    bool ok = JngSetUp(handle) && mng_read(handle) == MNG_NOERROR && !context.shortRead && context.canvas &&
              mng_get_imagewidth(handle) == context.width && mng_get_imageheight(handle) == context.height;
    if (ok) {
        const mng_retcode shown = mng_display(handle);
        // MNG_NEEDTIMERWAIT means libmng would wait before going on, which is accepted as success.
        // A short read during display still fails the picture.
        ok = (shown == MNG_NOERROR || shown == MNG_NEEDTIMERWAIT) && !context.shortRead;
    }
    mng_cleanup(&handle);
    if (!ok)
        out = Picture{};
    return ok;
}

// --- textures --------------------------------------------------------------

Result aImageDecoder::toTexture(const Picture& picture, Format format, TexturePtr& out)
{
    out.reset();
    if (!plat::gfx::format::IsSupported(format))
        return Result::InvalidCall;
    TexturePtr texture = plat::gfx::Texture::Create(picture.width, picture.height, format, plat::gfx::Pool::Managed);
    // Tells a picture without pixels, which is the caller's mistake, from a texture that could not
    // be made.
    if (!texture)
        return picture.width < 1 || picture.height < 1 ? Result::InvalidCall : Result::OutOfMemory;
    plat::gfx::LockedRect locked;
    if (Result r = texture->Lock(locked, nullptr, false); r != Result::Ok)
        return r;
    const size_t bpp = plat::gfx::format::BytesPerPixel(format);
    for (int y = 0; y < picture.height; ++y) {
        const uint32_t* src = picture.argb.data() + size_t(y) * size_t(picture.width);
        uint8_t* dst = locked.bits + size_t(y) * size_t(locked.pitch);
        // These formats take the ARGB words as they are, so a whole row is copied at once; others
        // are encoded pixel by pixel.
        if (bpp == 4 && format != Format::X8R8G8B8) {
            std::memcpy(dst, src, size_t(picture.width) * 4);
            continue;
        }
        for (int x = 0; x < picture.width; ++x, dst += bpp)
            plat::gfx::format::Encode(format, src[x], dst);
    }
    (void)texture->Unlock();
    out = std::move(texture);
    return Result::Ok;
}

Result aImageDecoder::createTexture(const uint8_t* data, size_t size, Format format, TexturePtr& out, Info& info)
{
    out.reset();
    info = Info{};
    if (!data || size == 0)
        return Result::InvalidCall;
    if (!plat::gfx::format::IsSupported(format))
        return Result::InvalidCall;
    // 4-byte textures take JPEG and most PNG rows straight from the decoder.
    const Kind kind = sniff(data, size);
    if (plat::gfx::format::BytesPerPixel(format) == 4 && !plat::gfx::format::IsDxt(format) &&
        (kind == Kind::Jpeg || (kind == Kind::Png && size >= 8 && !IsSixteenBitPng(data, size)))) {
        TextureSink sink(format);
        const bool ok = kind == Kind::Jpeg ? size >= 3 && JpegDecode(data, size, sink) : PngDecodeSimple(data, size, sink);
        // The sink's destructor unlocks and drops a half-written texture, and `out` stays null.
        if (!ok)
            return Result::InvalidData;
        out = sink.Finish(kind == Kind::Jpeg); // JPEG rows come with alpha 255
        info.width = uint32_t(out->Width());
        info.height = uint32_t(out->Height());
        return Result::Ok;
    }
    // 16-bit PNG, BMP and textures of other pixel sizes go through a Picture first, which needs
    // memory for a second copy while toTexture converts it.
    Picture picture;
    if (!decode(data, size, picture))
        return Result::InvalidData;
    if (Result r = toTexture(picture, format, out); r != Result::Ok)
        return r;
    info.width = uint32_t(picture.width);
    info.height = uint32_t(picture.height);
    return Result::Ok;
}
