#pragma once
#include "platform/gfx/Texture.h"
#include "umbr/gfx/aImageDecoder.h"

#include <cstdint>
#include <memory>

// A picture file read and decoded away from the thread that registers it, for
// aImageData to take in place of reading it again. Nothing is logged while it
// is made: a file that is missing or empty is left unread, and JNG bytes are
// kept undecoded, so that the thread that takes the record logs in its order.
struct aDecodedPicture {
    plat::gfx::Format format = plat::gfx::Format::Unknown; // the texture format it was decoded for
    bool read = false;                      // the file was read (or its read failed and logged)
    std::unique_ptr<uint8_t[]> jngBytes;    // a JNG file's bytes, decoded by the taker
    uint32_t jngSize = 0;
    plat::gfx::Result result = plat::gfx::Result::InvalidCall;
    plat::gfx::TexturePtr texture;
    aImageDecoder::Info info;
};
