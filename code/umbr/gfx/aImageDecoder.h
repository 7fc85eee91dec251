#pragma once
#include "platform/gfx/Texture.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Pictures from file bytes, recognised by their content: PNG (libpng), JPEG
// (libjpeg), Windows bitmaps and JNG (libmng). MNG animations are not decoded.
// Sizes read from a file are checked before anything is allocated; broken data
// gives false, never a crash. Every call is independent (any thread).
class aImageDecoder {
public:
    enum class Kind { Unknown, Png, Jpeg, Bmp, Jng };

    // A decoded picture: 0xAARRGGBB, rows top to bottom.
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> argb;
    };
    // What a texture loader reports of the picture it read.
    struct Info {
        uint32_t width = 0;
        uint32_t height = 0;
    };

    // Largest side a picture may have (the largest texture).
    static constexpr int MaxSide = plat::gfx::Texture::MaxSize;

    static Kind sniff(const uint8_t* data, size_t size);

    // PNG, JPEG or BMP by content (not JNG: see decodeJng).
    static bool decode(const uint8_t* data, size_t size, Picture& out);
    static bool decodePng(const uint8_t* data, size_t size, Picture& out);
    static bool decodeJpeg(const uint8_t* data, size_t size, Picture& out);
    static bool decodeBmp(const uint8_t* data, size_t size, Picture& out);
    // JNG through libmng onto a BGRA canvas (each pixel B, G, R, A in memory,
    // that is ARGB words on this machine). A stream that asks for more bytes
    // than there are fails.
    static bool decodeJng(const uint8_t* data, size_t size, Picture& out);

    // The texture loader for files other than JNG: a managed texture of the
    // picture's own size in `format`, texels written through the engine codec
    // (truncation, no dithering). InvalidCall without bytes or for a format
    // no texture can have, InvalidData when the bytes are no picture.
    static plat::gfx::Result createTexture(const uint8_t* data, size_t size, plat::gfx::Format format,
                                           plat::gfx::TexturePtr& out, Info& info);
    // Writes a decoded picture into a new managed texture of `format`.
    static plat::gfx::Result toTexture(const Picture& picture, plat::gfx::Format format,
                                       plat::gfx::TexturePtr& out);
};
