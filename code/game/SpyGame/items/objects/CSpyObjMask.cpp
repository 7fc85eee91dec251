/*
 * Makes an invisible clickable area from a 1-bit grey PNG, one bool per pixel. Init builds the
 * file path from the folder and object name, LoadMask reads the file, and Decode runs libpng over
 * the bytes in memory. HitTest then looks up the clicked pixel in the result. A failed load leaves
 * an empty mask, which measures 0 x 0 and is not hit by any point.
 */
#include "game/SpyGame/items/objects/CSpyObjMask.h"

#include "game/SpyGame/items/objects/SpyObjectRegistry.h"

#include "umbr/kernel/aFile.h"
#include "umbr/kernel/a_log.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace {

[[maybe_unused]] const bool registeredCSpyObjMask = CSpyObjMask::Register();

constexpr size_t SignatureSize = 8;
// Deflate packs at most about 1032 bytes into one; rows that need more than
// that of the file cannot be there, and are refused before anything is allocated.
constexpr uint64_t MaxDeflateRatio = 1032;

struct Reader {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t offset = SignatureSize;
};

// Reading starts after the signature, and Decode requires at least that many bytes, so offset
// never passes size and the subtraction cannot wrap.
void ReadBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    if (count > reader->size - reader->offset)
        png_error(png, "read past the end");
    std::memcpy(out, reader->data + reader->offset, count);
    reader->offset += count;
}

// libpng requires that an error handler does not return; the jump lands at the setjmp in
// DecodeInto, which then gives false.
void OnError(png_structp png, png_const_charp /*message*/) { png_longjmp(png, 1); }
void OnWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// The decoding steps; false on any failure. Kept apart from Decode so that no
// object with a destructor lives in the frame that setjmp marks.
bool DecodeInto(png_structp png, png_infop info, Reader& reader, std::vector<png_byte>& pixels,
                std::vector<png_bytep>& rows, CSpyObjMask::Bits& out)
{
    // Has to come before the other libpng calls here, as each of them may report an error by
    // jumping back to it.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &reader, &ReadBytes);
    // Decode has already checked the signature and the reader starts behind it, so libpng must be
    // told not to expect it.
    png_set_sig_bytes(png, static_cast<int>(SignatureSize));
    // Set before the header is read, so a picture with a side above MaxSide is refused there.
    png_set_user_limits(png, CSpyObjMask::MaxSide, CSpyObjMask::MaxSide);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
    if (colourType != PNG_COLOR_TYPE_GRAY || depth != 1 || width == 0 || height == 0)
        return false;
    const size_t rowBytes = png_get_rowbytes(png, info);
    if (rowBytes < (width + 7) / 8)
        return false;
    // The extra byte is the filter type in front of each row. A 1000 x 1000 mask needs 126 * 1000
    // = 126000 bytes, so a file under 123 bytes is refused.
    const uint64_t needed = uint64_t{rowBytes + 1} * height;
    if (needed > uint64_t{reader.size} * MaxDeflateRatio)
        return false;
    // Asked for before the update call, so that png_read_image handles the passes of an interlaced
    // file itself.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    pixels.assign(rowBytes * height, 0);
    rows.resize(height);
    for (png_uint_32 r = 0; r < height; ++r)
        rows[r] = pixels.data() + size_t{r} * rowBytes;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    out.bits.assign(size_t{width} * height, false);
    size_t next = 0;
    for (png_uint_32 r = 0; r < height; ++r) {
        const png_bytep row = rows[r];
        // The leftmost pixel is the highest bit: column 10 is in byte 1 under 0x80 >> 2 = 0x20. A
        // set bit, white in the file, is the clickable part.
        for (png_uint_32 c = 0; c < width; ++c)
            out.bits[next++] = (row[c / 8] & (0x80u >> (c % 8))) != 0;
    }
    out.width = width;
    out.height = height;
    return true;
}

} // namespace

CSpyObjMask::CSpyObjMask() = default;
CSpyObjMask::~CSpyObjMask() = default;

std::unique_ptr<CSpyObject> CSpyObjMask::Create() { return std::make_unique<CSpyObjMask>(); }

bool CSpyObjMask::Register() { return GetSpyObjectClassRegistry().Register(GetClassStaticName(), &Create); }

bool CSpyObjMask::Decode(const uint8_t* data, size_t size, Bits& out)
{
    out = Bits();
    if (!data || size < SignatureSize || png_sig_cmp(data, 0, SignatureSize) != 0)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &OnError, &OnWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    Reader reader{data, size, SignatureSize};
    std::vector<png_byte> pixels;
    std::vector<png_bytep> rows;
    // Errors come back as a plain false, so the one destroy call below frees libpng's structures
    // on success and failure alike.
    const bool ok = DecodeInto(png, info, reader, pixels, rows, out);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok)
        out = Bits();
    return ok;
}

void CSpyObjMask::Init(const std::string& name, const std::string& group, aOptionsFile& options,
                       const std::string& folder)
{
    m_maskPath = folder + "Images/" + name + ".png";
    CSpyObject::Init(name, group, options, folder);
    // A mask that cannot be loaded is only logged; the object stays in the room but takes no
    // clicks.
    if (!LoadMask())
        a_log("CSpyObjMask::Init(): Unable load mask data \"%s\"", m_maskPath.c_str());
}

bool CSpyObjMask::LoadMask()
{
    m_mask = Bits();
    aFile file;
    if (!file.Load(m_maskPath))
        return false;
    return Decode(file.GetData(), file.GetSize(), m_mask);
}

// Comes from the decoded mask, with no fall back to the base kind's size.
float CSpyObjMask::GetWidth() const { return static_cast<float>(m_mask.width) * m_scale.x; }
float CSpyObjMask::GetHeight() const { return static_cast<float>(m_mask.height) * m_scale.y; }

bool CSpyObjMask::HitTest(int x, int y)
{
    if (m_mask.bits.empty())
        return false;
    const aRect rect = GetRect();
    static constexpr int Offsets[5][2] = {{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    int px = 0, py = 0;
    bool inside = false;
    // The neighbours help only at the edge of the rectangle: the first point inside is kept, and
    // the mask is read for that one alone.
    for (const auto& offset : Offsets) {
        RotateAroundPivot(rect, x + offset[0], y + offset[1], px, py);
        if (rect.Contains(px, py)) {
            inside = true;
            break;
        }
    }
    if (!inside)
        return false;
    // 0 takes the whole rectangle and 255 nothing. The values between all act alike, since a mask
    // pixel is either set or not.
    if (m_alphaClick == 0)
        return true;
    if (m_alphaClick == 255)
        return false;
    const int column = static_cast<int>((px - rect.x) / m_scale.x);
    const int row = static_cast<int>((py - rect.y) / m_scale.y);
    // The rectangle holds whole numbers and the division is by a fraction, so the result is
    // checked before it indexes the bits.
    if (column < 0 || row < 0 || static_cast<uint32_t>(column) >= m_mask.width ||
        static_cast<uint32_t>(row) >= m_mask.height)
        return false;
    return m_mask.bits[size_t(row) * m_mask.width + size_t(column)];
}

void CSpyObjMask::CopyFrom(const CSpyObject& other)
{
    if (&other == this)
        return;
    CSpyObject::CopyFrom(other);
    if (const auto* mask = dynamic_cast<const CSpyObjMask*>(&other))
        m_maskPath = mask->m_maskPath;
}
