#pragma once
// Small Flash movie files made by the tests.

#include "platform/core/LittleEndian.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace testkit::swf {

struct Tag {
    uint16_t code = 0;
    std::vector<uint8_t> body;
    bool longForm = false;
};

inline Tag ShowFrame() { return {1, {}, false}; }
inline Tag Label(const std::string& name)
{
    Tag t{43, std::vector<uint8_t>(name.begin(), name.end()), false};
    t.body.push_back(0);
    return t;
}
inline Tag End() { return {0, {}, false}; }

// Stage width x height pixels, rate as 8.8 fixed point, the header's frame
// count and the tags.
inline std::vector<uint8_t> Body(int width, int height, uint16_t rate, uint16_t frames, const std::vector<Tag>& tags)
{
    std::vector<uint8_t> out;
    // RECT with signed fields of 16 bits, or more for a larger stage: 0, width*20, 0, height*20.
    const int64_t values[4] = {0, int64_t(width) * 20, 0, int64_t(height) * 20};
    int bits = 16;
    while (std::max(values[1], values[3]) >= (int64_t(1) << (bits - 1)))
        ++bits;
    std::vector<bool> stream;
    for (int i = 4; i >= 0; --i)
        stream.push_back((bits >> i) & 1);
    for (int64_t v : values)
        for (int i = bits - 1; i >= 0; --i)
            stream.push_back((uint64_t(v) >> i) & 1);
    while (stream.size() % 8)
        stream.push_back(false);
    for (size_t i = 0; i < stream.size(); i += 8) {
        uint8_t b = 0;
        for (size_t k = 0; k < 8; ++k)
            b = uint8_t((b << 1) | (stream[i + k] ? 1 : 0));
        out.push_back(b);
    }
    plat::le::Append16(out, rate);
    plat::le::Append16(out, frames);
    for (const Tag& t : tags) {
        const bool longForm = t.longForm || t.body.size() >= 0x3F;
        const uint16_t head = uint16_t((t.code << 6) | (longForm ? 0x3F : t.body.size()));
        plat::le::Append16(out, head);
        if (longForm)
            plat::le::Append32(out, uint32_t(t.body.size()));
        out.insert(out.end(), t.body.begin(), t.body.end());
    }
    return out;
}

inline void PutHeader(std::vector<uint8_t>& out, const char* signature, uint32_t length)
{
    // Byte by byte: g++ 12 at -O3 sees a false overflow in a ranged insert here.
    for (int i = 0; i < 3; ++i)
        out.push_back(static_cast<uint8_t>(signature[i]));
    out.push_back(10); // version
    plat::le::Append32(out, length);
}

inline std::vector<uint8_t> Plain(const std::vector<uint8_t>& body)
{
    std::vector<uint8_t> out;
    PutHeader(out, "FWS", uint32_t(body.size() + 8));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

inline std::vector<uint8_t> Zlib(const std::vector<uint8_t>& body)
{
    std::vector<uint8_t> out;
    PutHeader(out, "CWS", uint32_t(body.size() + 8));
    uLongf packedSize = compressBound(uLong(body.size()));
    std::vector<uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, body.data(), uLong(body.size()));
    out.insert(out.end(), packed.begin(), packed.begin() + long(packedSize));
    return out;
}

// LZMA movies only need their signature here: they are refused before decoding.
inline std::vector<uint8_t> Lzma(const std::vector<uint8_t>& body)
{
    std::vector<uint8_t> out;
    PutHeader(out, "ZWS", uint32_t(body.size() + 8));
    for (int i = 0; i < 4; ++i)
        out.push_back(0);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// A movie of `frames` ShowFrame tags with the header's count set to `headerFrames`.
inline std::vector<uint8_t> Frames(int width, int height, uint16_t rate, int frames, uint16_t headerFrames)
{
    std::vector<Tag> tags(size_t(frames), ShowFrame());
    tags.push_back(End());
    return Body(width, height, rate, headerFrames, tags);
}

inline void Write(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

} // namespace testkit::swf
