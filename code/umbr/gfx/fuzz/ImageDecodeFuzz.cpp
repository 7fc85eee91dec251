// The picture decoders on any bytes: PNG, JPEG and BMP by their signature, JNG
// through libmng; a decoded picture also goes into a 16-bit texture through
// the codec. Nothing may crash, leak or read outside the input.
#include "umbr/gfx/aImageDecoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    aImageDecoder::Picture picture;
    bool ok = false;
    if (aImageDecoder::sniff(data, size) == aImageDecoder::Kind::Jng)
        ok = aImageDecoder::decodeJng(data, size, picture);
    else
        ok = aImageDecoder::decode(data, size, picture);
    if (ok) {
        if (picture.width < 1 || picture.height < 1 ||
            picture.argb.size() != size_t(picture.width) * size_t(picture.height))
            __builtin_trap();
        plat::gfx::TexturePtr texture;
        (void)aImageDecoder::toTexture(picture, plat::gfx::Format::A4R4G4B4, texture);
    }
    return 0;
}
