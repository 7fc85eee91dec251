/*
 * Hands out the bytes of built-in icon files by number and type. A lookup first reports the
 * request to an optional hook, then walks a constant table whose rows hold a function instead of
 * data, so a picture is only made once somebody asks for it. The icon is painted in code: shapes
 * are sampled per pixel, blended as ARGB layers, packed into an icon file and kept for later
 * requests. The hook is the one piece of state a caller can change, and a mutex guards it.
 */
#include "platform/input/Resources.h"

#include "platform/core/LittleEndian.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace plat {
namespace {

std::mutex g_hookMutex;
Resources::FindHook g_hook;

// The game's icon: a magnifying glass, 32 x 32 ARGB, rows top to bottom.
constexpr int IconSide = 32;

// Puts one ARGB colour over another, with colours not premultiplied: each channel is weighted by
// its alpha and divided by the resulting alpha. Example: 0x80FF0000 over 0xFF0000FF gives
// 0xFF80007F.
uint32_t Blend(uint32_t under, uint32_t over)
{
    const float a = float(over >> 24) / 255.f;
    const float b = float(under >> 24) / 255.f;
    const float outA = a + b * (1.f - a);
    // Two fully transparent colours would make the division below 0 / 0.
    if (outA <= 0.f)
        return 0;
    uint32_t result = uint32_t(std::lround(outA * 255.f)) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const float o = float((over >> shift) & 0xFF);
        const float u = float((under >> shift) & 0xFF);
        result |= uint32_t(std::lround((o * a + u * b * (1.f - a)) / outA)) << shift;
    }
    return result;
}

// Distance from p to the segment a-b.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax, dy = by - ay;
    // Clamping t keeps the nearest point between the ends, which gives the handle round caps. The
    // ends must differ, as the squared length is the divisor.
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

std::vector<uint32_t> DrawMagnifier()
{
    constexpr float lensX = 12.5f, lensY = 12.5f, rimOuter = 10.5f, rimInner = 8.f;
    constexpr int samples = 4; // per axis, for smooth edges
    struct Layer {
        uint32_t rgb;
        float alpha;
        bool (*inside)(float x, float y);
    };
    // Painted in this order, later layers over earlier ones. The handle's cap reaches to about 8.0
    // from the lens centre, so the rim must follow it to hide the overlap.
    const Layer layers[] = {
        // glass
        {0xBFE4F5, 0.55f, [](float x, float y) { return std::hypot(x - lensX, y - lensY) < rimInner; }},
        // handle
        {0x5A3A1E, 1.f, [](float x, float y) { return SegmentDistance(x, y, 20.f, 20.f, 28.5f, 28.5f) < 2.6f; }},
        // rim
        {0x303840, 1.f,
         [](float x, float y) {
             const float d = std::hypot(x - lensX, y - lensY);
             return d >= rimInner && d < rimOuter;
         }},
        // highlight on the glass
        {0xFFFFFF, 0.8f, [](float x, float y) { return std::hypot(x - 9.f, y - 9.f) < 2.f; }},
    };
    std::vector<uint32_t> pixels(size_t(IconSide) * IconSide, 0);
    for (int y = 0; y < IconSide; ++y)
        for (int x = 0; x < IconSide; ++x) {
            uint32_t& pixel = pixels[size_t(y) * IconSide + size_t(x)];
            for (const Layer& layer : layers) {
                int hits = 0;
                for (int sy = 0; sy < samples; ++sy)
                    for (int sx = 0; sx < samples; ++sx)
                        hits += layer.inside(float(x) + (float(sx) + .5f) / samples,
                                             float(y) + (float(sy) + .5f) / samples);
                if (hits == 0)
                    continue;
                // Coverage scales the layer's alpha: glass hit by 8 of 16 samples gets 0.55 * 0.5
                // = 0.275, stored as 70.
                const float alpha = layer.alpha * float(hits) / float(samples * samples);
                pixel = Blend(pixel, (uint32_t(std::lround(alpha * 255.f)) << 24) | layer.rgb);
            }
        }
    return pixels;
}

// An ".ico" file of one 32-bit picture: directory, bitmap header, colour rows
// and AND mask, both bottom-up.
std::vector<uint8_t> IconFile(const std::vector<uint32_t>& argb, int side)
{
    // One bit per pixel, rows padded to 4 bytes. For side 32 that is 4 bytes a row, so the picture
    // takes 40 + 4096 + 128 = 4264 bytes.
    const uint32_t maskStride = uint32_t((side + 31) / 32 * 4);
    const uint32_t colourBytes = uint32_t(side * side * 4);
    const uint32_t pictureBytes = 40 + colourBytes + maskStride * uint32_t(side);
    std::vector<uint8_t> out;
    out.reserve(22 + pictureBytes);
    le::Append16(out, 0); // directory: reserved, type icon, one entry
    le::Append16(out, 1);
    le::Append16(out, 1);
    out.push_back(uint8_t(side));
    out.push_back(uint8_t(side));
    out.push_back(0); // colour count
    out.push_back(0);
    le::Append16(out, 1);  // planes
    le::Append16(out, 32); // bits per pixel
    le::Append32(out, pictureBytes);
    // The picture starts right after the 6-byte directory and its one 16-byte entry.
    le::Append32(out, 22);
    le::Append32(out, 40); // bitmap header
    le::Append32(out, uint32_t(side));
    le::Append32(out, uint32_t(side * 2)); // colour and mask bitmaps
    le::Append16(out, 1);
    le::Append16(out, 32);
    le::Append32(out, 0); // uncompressed
    le::Append32(out, colourBytes + maskStride * uint32_t(side));
    for (int i = 0; i < 4; ++i)
        le::Append32(out, 0); // resolution, colours used and important
    for (int y = side - 1; y >= 0; --y)
        for (int x = 0; x < side; ++x)
            le::Append32(out, argb[size_t(y) * size_t(side) + size_t(x)]); // B, G, R, A
    for (int y = side - 1; y >= 0; --y) {
        std::vector<uint8_t> row(maskStride, 0);
        // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1. Partly transparent
        // pixels stay unmarked, as their alpha already describes them.
        for (int x = 0; x < side; ++x)
            if ((argb[size_t(y) * size_t(side) + size_t(x)] >> 24) == 0)
                row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::span<const uint8_t> GameIcon()
{
    // A static local is built once even when threads race here, and it keeps the returned span
    // valid after the call.
    static const std::vector<uint8_t> bytes = IconFile(DrawMagnifier(), IconSide);
    return bytes;
}

struct Entry {
    int id;
    Resources::Type type;
    std::span<const uint8_t> (*bytes)(); // made at first use
};

constexpr Entry Entries[] = {
    {101, Resources::Type::Icon, GameIcon},
};

} // namespace

std::span<const uint8_t> Resources::Find(int id, Type type)
{
    // The hook is copied under the lock and called after its release, so it may itself call Find
    // or SetFindHook without a deadlock.
    FindHook hook;
    {
        std::lock_guard lock(g_hookMutex);
        hook = g_hook;
    }
    if (hook)
        hook(id, type);
    for (const Entry& e : Entries)
        if (e.id == id && e.type == type)
            return e.bytes();
    return {};
}

void Resources::SetFindHook(FindHook hook)
{
    std::lock_guard lock(g_hookMutex);
    g_hook = std::move(hook);
}

} // namespace plat
