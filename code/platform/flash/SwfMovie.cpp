/*
 * Reads the header of a Flash movie and walks its top-level tags to count frames and collect
 * labels. Parse looks at the signature, inflates the body if it is zlib-compressed, and hands the
 * plain bytes to ParseBody. Lengths in the file are checked against the bytes at hand before they
 * are used. A timeline that is cut short keeps what was read so far, while a header that is cut
 * short is an error.
 */
#include "platform/flash/SwfMovie.h"

#include "platform/core/LittleEndian.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace plat::flash {

namespace {

constexpr uint16_t TagEnd = 0;
constexpr uint16_t TagShowFrame = 1;
constexpr uint16_t TagFrameLabel = 43;

// Inflates a zlib stream into at most `limit` bytes; false when it is broken
// before any byte comes out. A stream cut short keeps what inflated.
bool Inflate(const uint8_t* data, size_t size, size_t limit, std::vector<uint8_t>& out)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    z.next_in = const_cast<Bytef*>(data);
    // zlib counts input in a narrower type than size_t, so a larger size is capped before the
    // cast.
    z.avail_in = uInt(std::min<size_t>(size, UINT32_MAX));
    out.clear();
    int result = Z_OK;
    while (out.size() < limit) {
        // Output grows in steps of at most 64 KB, so a short stream does not claim the full limit
        // at once. A limit of 100000 gives steps of 65536 and 34464.
        const size_t chunk = std::min<size_t>(limit - out.size(), 64 * 1024);
        const size_t before = out.size();
        out.resize(before + chunk);
        z.next_out = out.data() + before;
        z.avail_out = uInt(chunk);
        result = inflate(&z, Z_NO_FLUSH);
        // Cuts off the part of the step that inflate did not fill.
        out.resize(before + (chunk - z.avail_out));
        // The normal end of the stream leaves here too, as do errors; what came out before is
        // judged below.
        if (result != Z_OK)
            break;
        if (z.avail_out != 0 && z.avail_in == 0)
            break; // input used up
    }
    inflateEnd(&z);
    return !out.empty() && result != Z_MEM_ERROR;
}

// Reads the stage RECT and the timeline of an uncompressed movie body (the
// bytes after the 8-byte file header).
MovieStatus ParseBody(const uint8_t* p, size_t size, SwfMovie& out)
{
    if (size < 1)
        return MovieStatus::Broken;
    const int bits = p[0] >> 3;
    // The top five bits give the width of the four fields that follow, rounded up to whole bytes:
    // 15 bits each make 65 bits, so 9 bytes. The 4 more bytes required next are the frame rate and
    // frame count.
    const size_t rectBytes = (5 + 4 * size_t(bits) + 7) / 8;
    if (size < rectBytes + 4)
        return MovieStatus::Broken;
    size_t bitPos = 5;
    auto readSigned = [&](int n) {
        int64_t v = 0;
        for (int i = 0; i < n; ++i, ++bitPos)
            v = (v << 1) | ((p[bitPos / 8] >> (7 - bitPos % 8)) & 1);
        // Undoes two's complement: with n = 4, the bits 1110 read as 14, the top bit is set, and
        // 14 - 16 gives -2.
        if (n > 0 && (v & (int64_t(1) << (n - 1))))
            v -= int64_t(1) << n;
        return v;
    };
    // Each call moves bitPos on, so the fields must be read in this order: both x values, then
    // both y values.
    const int64_t xMin = readSigned(bits), xMax = readSigned(bits);
    const int64_t yMin = readSigned(bits), yMax = readSigned(bits);
    // The file measures in twentieths of a pixel, so 11000 becomes 550. A reversed rectangle gives
    // 0.
    const int64_t width = std::max<int64_t>(0, (xMax - xMin) / 20);
    const int64_t height = std::max<int64_t>(0, (yMax - yMin) / 20);
    if (width > SwfMovie::MaxStageSide || height > SwfMovie::MaxStageSide)
        return MovieStatus::HugeStage;
    out.width = int(width);
    out.height = int(height);

    size_t pos = rectBytes;
    const uint16_t rate = le::Read16(p + pos);
    if (rate == 0) {
        out.width = out.height = 0;
        return MovieStatus::NoFrameRate;
    }
    // Fixed point with the fraction in the low byte: 0x0C80 is 12 + 128/256 = 12.5 frames a
    // second.
    out.frameRate = float(rate >> 8) + float(rate & 0xFF) / 256.f;
    out.frameCount = le::Read16(p + pos + 2);
    pos += 4;

    // Tags of the main timeline; sprites keep their own frames inside their tag.
    while (pos + 2 <= size) {
        const uint16_t head = le::Read16(p + pos);
        pos += 2;
        // The upper ten bits are the tag's code and the lower six its length: 0x0AC5 is code 43
        // with 5 bytes. A length of 0x3F means that the real one follows in 32 bits.
        const uint16_t code = head >> 6;
        size_t length = head & 0x3F;
        if (length == 0x3F) {
            if (pos + 4 > size)
                break;
            length = le::Read32(p + pos);
            pos += 4;
        }
        // pos never exceeds size here, so the subtraction cannot wrap, while pos + length could
        // where size_t is 32 bits wide.
        if (length > size - pos)
            break; // cut short: keep what was read
        if (code == TagEnd)
            break;
        if (code == TagShowFrame) {
            ++out.showFrames;
        } else if (code == TagFrameLabel) {
            const char* text = reinterpret_cast<const char*>(p + pos);
            // A label that lacks its closing zero ends with its tag instead of running into the
            // next one.
            const size_t n = strnlen(text, length);
            // The frames shown so far are the 0-based number of the frame the label stands in.
            out.labels.push_back({std::string(text, n), out.showFrames});
        }
        pos += length;
    }
    // A header that states no frames falls back on the number counted.
    if (out.frameCount == 0)
        out.frameCount = out.showFrames;
    return out.frameCount > 0 ? MovieStatus::Ok : MovieStatus::NoFrames;
}

} // namespace

const char* MovieStatusText(MovieStatus status)
{
    switch (status) {
    case MovieStatus::Ok: return "ok";
    case MovieStatus::Unreadable: return "the file cannot be read";
    case MovieStatus::NotAMovie: return "not a Flash movie";
    case MovieStatus::Unsupported: return "LZMA-compressed movies are not supported";
    case MovieStatus::Broken: return "broken movie header";
    case MovieStatus::NoFrames: return "the movie has no frames";
    case MovieStatus::HugeStage: return "the stage is larger than 8192 pixels";
    case MovieStatus::NoFrameRate: return "the frame rate is 0";
    }
    return "unknown";
}

MovieStatus SwfMovie::Parse(const uint8_t* data, size_t size, SwfMovie& out)
{
    out = SwfMovie{};
    if (!data || size < 8)
        return MovieStatus::NotAMovie;
    const bool plain = std::memcmp(data, "FWS", 3) == 0;
    const bool zlib = std::memcmp(data, "CWS", 3) == 0;
    if (std::memcmp(data, "ZWS", 3) == 0) {
        out.version = data[3];
        return MovieStatus::Unsupported;
    }
    if (!plain && !zlib)
        return MovieStatus::NotAMovie;
    out.version = data[3];
    out.compressed = zlib;
    // The stated length covers the whole uncompressed movie, including these 8 bytes.
    const uint32_t length = le::Read32(data + 4);
    // A stated length below 8 is raised to 8, so taking 8 off cannot wrap; the empty body is then
    // reported as Broken.
    if (plain) {
        // The stated length bounds the body; a shorter file is read as far as it goes.
        const size_t body = std::min<size_t>(size, std::max<uint32_t>(length, 8)) - 8;
        return ParseBody(data + 8, body, out);
    }
    if (length < 8)
        return MovieStatus::Broken;
    std::vector<uint8_t> body;
    // Output stops at the stated length or MaxLength, whichever is smaller, however much the
    // stream could expand to. A stated length of exactly 8 allows no output and ends as Broken.
    if (!Inflate(data + 8, size - 8, std::min(length, MaxLength) - 8, body))
        return MovieStatus::Broken;
    return ParseBody(body.data(), body.size(), out);
}

} // namespace plat::flash
