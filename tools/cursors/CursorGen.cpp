/*
 * Draws small cursors from geometric tests and packs them into Windows cursor files. The drawing
 * functions describe a shape as a point test, which Outlined turns into pixels with rim and
 * shadow; the wait frames set their pixels directly. Encoding is nested: EncodeAni stores each
 * frame through EncodeCur, which wraps the bitmap from EncodeDib. An empty byte vector is the
 * refusal signal at each of these levels, and WriteSampleCursors reports it as a failed file.
 */
#include "CursorGen.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/LittleEndian.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace cursorgen {
namespace {

using Bytes = std::vector<uint8_t>;

// Copies exactly four characters without a terminator, so shorter names need padding, as in "seq
// ".
void PutTag(Bytes& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// A RIFF chunk, padded to an even size.
void Chunk(Bytes& out, const char* tag, const Bytes& body)
{
    PutTag(out, tag);
    // The size field leaves out the pad byte: the title "Wait" with its zero is 5 bytes, stored as
    // size 5 and followed by one pad byte.
    plat::le::Append32(out, uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() & 1)
        out.push_back(0);
}

// ---- Drawing: shapes given as "is this point inside", tested at pixel centres.

using Shape = std::function<bool(double x, double y)>;

// Even-odd test: each edge crossed to the right of the point flips the result. j trails i,
// starting at the last point, so the outline closes itself. Comparing both ends with the same
// strict test counts a shared corner once and skips level edges, which also keeps yj - yi from
// being zero in the division.
bool InPolygon(const std::vector<std::pair<double, double>>& pts, double x, double y)
{
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const auto [xi, yi] = pts[i];
        const auto [xj, yj] = pts[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

bool InCircle(double cx, double cy, double r, double x, double y)
{
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// The right and bottom sides are outside, so a box from 4 to 9 covers pixel columns 4 to 8.
bool InBox(double x0, double y0, double x1, double y1, double x, double y)
{
    return x >= x0 && x < x1 && y >= y0 && y < y1;
}

// The shape filled with `fill`, its edge pixels (a side neighbour outside, or
// the picture's border) in `rim`, and a shadow 2 pixels down and right.
Picture Outlined(const Shape& inside, uint32_t fill, uint32_t rim, uint32_t shadow)
{
    Picture p = imagegen::Blank(Side, Side, 0);
    // Positions beyond the picture count as outside, which is what gives a shape touching the
    // border its rim there.
    auto at = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < Side && y < Side && inside(x + 0.5, y + 0.5);
    };
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            if (at(x, y)) {
                const bool edge = !at(x - 1, y) || !at(x + 1, y) || !at(x, y - 1) || !at(x, y + 1);
                p.At(x, y) = edge ? rim : fill;
            } else if (inside(x - 1.5, y - 1.5)) {
                // x - 1.5 is the centre of the pixel two to the left, x - 2 + 0.5. Being the else
                // branch, the shadow cannot cover the shape itself.
                p.At(x, y) = shadow;
            }
        }
    return p;
}

// Colours are 0xAARRGGBB; the shadow is black at alpha 80 of 255.
constexpr uint32_t White = 0xFFFFFFFF;
constexpr uint32_t Black = 0xFF000000;
constexpr uint32_t Shadow = 0x50000000;

} // namespace

Bytes EncodeDib(const Picture& p)
{
    if (p.width <= 0 || p.height <= 0 || p.width > 256 || p.height > 256)
        return {};
    const size_t w = size_t(p.width), h = size_t(p.height);
    // One bit per pixel, rounded up to whole 32-bit words: width 32 takes 4 bytes a row, width 33
    // takes 8.
    const size_t maskStride = (w + 31) / 32 * 4;
    Bytes out;
    plat::le::Append32(out, 40);
    plat::le::Append32(out, uint32_t(p.width));
    plat::le::Append32(out, uint32_t(p.height) * 2); // colour bits and mask
    plat::le::Append16(out, 1);
    plat::le::Append16(out, 32);
    plat::le::Append32(out, 0); // no compression
    // For 32 x 32 this is 4096 colour bytes plus 128 mask bytes; the 40 header bytes are not
    // counted.
    plat::le::Append32(out, uint32_t(w * h * 4 + maskStride * h));
    plat::le::Append32(out, 0);
    plat::le::Append32(out, 0);
    plat::le::Append32(out, 0);
    plat::le::Append32(out, 0);
    for (int y = p.height - 1; y >= 0; --y)
        for (int x = 0; x < p.width; ++x) {
            // Unseen pixels are stored as zero: old systems show them through the mask.
            const uint32_t c = (p.At(x, y) >> 24) ? p.At(x, y) : 0;
            plat::le::Append32(out, c); // little-endian 0xAARRGGBB is B, G, R, A
        }
    for (int y = p.height - 1; y >= 0; --y) {
        // The leftmost pixel is the top bit of its byte, so x = 10 sets 0x20 in byte 1. Bits past
        // the width stay 0.
        Bytes row(maskStride, 0);
        for (int x = 0; x < p.width; ++x)
            if ((p.At(x, y) >> 24) == 0)
                row[size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

Bytes EncodeCur(const Picture& p, int hotX, int hotY)
{
    const Bytes dib = EncodeDib(p);
    // An empty bitmap means EncodeDib refused the size. The hot spot must lie on the picture.
    if (dib.empty() || hotX < 0 || hotY < 0 || hotX >= p.width || hotY >= p.height)
        return {};
    Bytes out;
    plat::le::Append16(out, 0);
    plat::le::Append16(out, 2); // cursor
    plat::le::Append16(out, 1); // one picture
    out.push_back(uint8_t(p.width & 0xFF)); // 256 is stored as 0
    out.push_back(uint8_t(p.height & 0xFF));
    out.push_back(0); // no colour table
    out.push_back(0);
    // In a cursor entry these two fields hold the hot spot; an icon keeps planes and bit count
    // there.
    plat::le::Append16(out, uint32_t(hotX));
    plat::le::Append16(out, uint32_t(hotY));
    plat::le::Append32(out, uint32_t(dib.size()));
    // The bitmap starts after the 6-byte file header and the single 16-byte entry, at offset 22.
    plat::le::Append32(out, 6 + 16);
    out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

Bytes EncodeAni(const Animation& a)
{
    if (a.frames.empty())
        return {};
    // Without a sequence each frame is one step. Rates are counted against steps, not frames: two
    // frames played as 1, 0, 1 need three rates.
    const size_t steps = a.steps.empty() ? a.frames.size() : a.steps.size();
    for (uint32_t f : a.steps)
        if (f >= a.frames.size())
            return {};
    if (!a.jiffies.empty() && a.jiffies.size() != steps)
        return {};

    Bytes body;
    PutTag(body, "ACON");
    if (!a.title.empty()) {
        Bytes info;
        PutTag(info, "INFO");
        Bytes name(a.title.begin(), a.title.end());
        name.push_back(0);
        Chunk(info, "INAM", name);
        Chunk(body, "LIST", info);
    }
    Bytes header;
    // Nine 32-bit fields, this size included, make 36 bytes.
    plat::le::Append32(header, 36);
    plat::le::Append32(header, uint32_t(a.frames.size()));
    plat::le::Append32(header, uint32_t(steps));
    for (int i = 0; i < 4; ++i)
        plat::le::Append32(header, 0); // width, height, bits, planes: taken from the frames
    plat::le::Append32(header, a.defaultJiffies);
    // The value 2 inside 3 announces the "seq " chunk, so this condition must stay the same as the
    // one that writes it below.
    plat::le::Append32(header, a.steps.empty() ? 1u : 3u); // frames are cursors; a sequence follows
    Chunk(body, "anih", header);
    if (!a.jiffies.empty()) {
        Bytes rate;
        for (uint32_t j : a.jiffies)
            plat::le::Append32(rate, j);
        Chunk(body, "rate", rate);
    }
    if (!a.steps.empty()) {
        Bytes seq;
        for (uint32_t f : a.steps)
            plat::le::Append32(seq, f);
        Chunk(body, "seq ", seq);
    }
    Bytes list;
    PutTag(list, "fram");
    for (const AniFrame& f : a.frames) {
        // One frame that cannot be encoded voids the whole animation, since the frame count is
        // already in the header.
        const Bytes cur = EncodeCur(f.picture, f.hotX, f.hotY);
        if (cur.empty())
            return {};
        Chunk(list, "icon", cur);
    }
    Chunk(body, "LIST", list);

    Bytes out;
    PutTag(out, "RIFF");
    // The size covers "ACON" and the chunks but not the 8 bytes before them. No padding is needed,
    // as the tag is four bytes and Chunk keeps its output even.
    plat::le::Append32(out, uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Picture Arrow()
{
    // The tip starts just above the picture so that pixel 0, 0 is inside.
    static const std::vector<std::pair<double, double>> outline = {
        {0, -0.8}, {0, 22}, {5, 17}, {9, 26}, {12.5, 24.5}, {8.5, 15.8}, {15.5, 15.8}};
    // At y = 0.5 the slanted side lies near x = 1.2, right of the first pixel's centre. With the
    // tip at y = 0 it would lie near 0.49 and miss that centre.
    return Outlined([](double x, double y) { return InPolygon(outline, x, y); }, White, Black, Shadow);
}

// The shape is turned before Outlined runs, so the shadow falls down and right for each direction.
Picture ExitArrow(int quarter)
{
    // Pointing up: a head over a shaft, kept off the corners.
    static const std::vector<std::pair<double, double>> up = {{16, 2},  {28, 15}, {21, 15}, {21, 28},
                                                              {11, 28}, {11, 15}, {4, 15}};
    return Outlined(
        [quarter](double x, double y) {
            // Turn the point back to the upward drawing about the middle.
            double dx = x - 16, dy = y - 16;
            // For quarter 1 the point 14 to the right of the middle becomes 14 above it, the tip
            // of the upward drawing. The mask makes quarter 4 the same as 0.
            for (int i = 0; i < (quarter & 3); ++i) {
                const double t = dx;
                dx = dy;
                dy = -t;
            }
            return InPolygon(up, dx + 16, dy + 16);
        },
        White, Black, Shadow);
}

Picture Hand()
{
    // The fingertip circle reaches up to y = 1, so pixel 6, 1 is the top one drawn there and
    // serves as the hot spot.
    auto inside = [](double x, double y) {
        // Index finger with a round tip, three bent fingers, palm, thumb and wrist.
        if (InBox(4, 3.5, 9, 18, x, y) || InCircle(6.5, 3.5, 2.5, x, y))
            return true;
        for (int i = 0; i < 3; ++i) {
            const double cx = 11.5 + 4 * i, cy = 12.5 + 0.5 * i;
            if (InCircle(cx, cy, 2.5, x, y) || InBox(cx - 2.5, cy, cx + 2.5, 20, x, y))
                return true;
        }
        return InBox(4, 17, 22, 27, x, y) || InCircle(3.5, 19.5, 2.8, x, y) || InBox(6, 27, 20, 31, x, y);
    };
    // Outlined sees the touching fingers as one shape and leaves no line between them. The creases
    // therefore go on afterwards, at the columns where the next finger begins: 9, 13 and 17.
    Picture p = Outlined(inside, White, Black, Shadow);
    // Creases between the fingers and a cuff line above the wrist.
    for (int y = 12; y <= 16; ++y)
        p.At(9, y) = Black;
    for (int y = 13; y <= 16; ++y) {
        p.At(13, y) = Black;
        p.At(17, y) = Black;
    }
    for (int x = 6; x < 20; ++x)
        p.At(x, 27) = Black;
    return p;
}

Picture WaitFrame(int frame)
{
    Picture p = imagegen::Blank(Side, Side, 0);
    const double s = std::sqrt(0.5);
    // Clockwise from the top; exact directions keep the pixels the same on every machine.
    static const double dirs[8][2] = {{0, -1}, {s, -s}, {1, 0}, {s, s}, {0, 1}, {-s, s}, {-1, 0}, {-s, -s}};
    const double cx = WaitHotX, cy = WaitHotY, ring = 11, r = 3.4;
    for (int k = 0; k < 8; ++k) {
        // The second modulo lifts negative remainders: frame 2 and dot 5 give -3, then 5.
        const int age = ((frame - k) % 8 + 8) % 8; // 0: the leading dot
        const uint32_t alpha = uint32_t(255 - 22 * age);
        // Older dots get paler and fainter. Grey reaches its cap of 0xC0 at age 6, while alpha
        // keeps falling to 101 at age 7.
        const uint32_t grey = uint32_t(std::min(0x30 + 0x18 * age, 0xC0));
        const uint32_t fill = age == 0 ? 0x2060C0u : grey << 16 | grey << 8 | grey;
        const double dx = cx + ring * dirs[k][0], dy = cy + ring * dirs[k][1];
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x) {
                if (!InCircle(dx, dy, r, x + 0.5, y + 0.5))
                    continue;
                // The rim is the outermost pixel or so of the radius. Neighbouring dot centres are
                // about 8.4 apart, so dots of radius 3.4 do not overwrite each other.
                const bool rim = !InCircle(dx, dy, r - 1, x + 0.5, y + 0.5);
                p.At(x, y) = alpha << 24 | (rim ? 0x101010u : fill);
            }
    }
    return p;
}

Animation Wait()
{
    Animation a;
    a.title = "Wait";
    for (int i = 0; i < 8; ++i)
        a.frames.push_back({WaitFrame(i), WaitHotX, WaitHotY});
    for (uint32_t i = 0; i < 8; ++i)
        a.steps.push_back(i);
    // There must be one entry per step; eight steps of 5 jiffies make a turn of 40/60 s.
    a.jiffies.assign(8, 5);
    a.defaultJiffies = 5;
    return a;
}

bool WriteSampleCursors(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    struct Out {
        const char* name;
        Bytes bytes;
    } outs[] = {
        {"default.cur", EncodeCur(Arrow(), ArrowHotX, ArrowHotY)},
        {"custom_hand.cur", EncodeCur(Hand(), HandHotX, HandHotY)},
        {"glass.cur", EncodeCur(Hand(), HandHotX, HandHotY)},
        {"wait.ani", EncodeAni(Wait())},
    };
    std::vector<std::pair<std::string, Bytes>> files;
    for (const Out& o : outs)
        files.emplace_back(o.name, o.bytes);
    // The same index picks drawing and name, so the names must stay in clockwise order from up.
    for (int quarter = 0; quarter < 4; ++quarter)
        files.emplace_back(std::string(ExitArrowNames[quarter]) + ".cur",
                           EncodeCur(ExitArrow(quarter), ExitHotX, ExitHotY));
    bool ok = true;
    for (const auto& [name, bytes] : files) {
        const std::string path = folder + "/" + name;
        // Testing for empty bytes first keeps a refused cursor from being written as an empty
        // file. The loop goes on after a failure, so the other files are still tried.
        if (bytes.empty() || !plat::fs::WriteFileAtomic(path, bytes.data(), bytes.size())) {
            std::fprintf(stderr, "cursorgen: cannot write %s\n", path.c_str());
            ok = false;
        }
    }
    return ok;
}

} // namespace cursorgen
