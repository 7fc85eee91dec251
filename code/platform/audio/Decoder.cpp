/*
 * Picks the decoder by the data's first bytes: the Ogg and RIFF/WAVE tags are compared first, and
 * the MP3 sniff runs when neither matches.
 */
#include "platform/audio/Decoder.h"

#include "platform/audio/Mp3Decoder.h"
#include "platform/audio/VorbisDecoder.h"
#include "platform/audio/WavDecoder.h"

#include <cstring>

namespace plat::snd {

Result Decoder::Open(const uint8_t* data, size_t size, std::unique_ptr<Decoder>& out)
{
    out.reset();
    if (!data || size < 4)
        return Result::Format;
    if (std::memcmp(data, "OggS", 4) == 0)
        return VorbisDecoder::Open(data, size, out);
    // The size test covers the read of bytes 8 to 11.
    if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0)
        return WavDecoder::Open(data, size, out);
    if (Mp3Decoder::Sniff(data, size))
        return Mp3Decoder::Open(data, size, out);
    return Result::Format;
}

} // namespace plat::snd
