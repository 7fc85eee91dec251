// Fuzz target: the mixer's sound decoders behind Decoder::Open (RIFF WAVE and
// Ogg Vorbis; any decoder added there is reached the same way, its seeds made
// by tools/fuzzseeds). A sound that opens is read, sought and read again.
#include "platform/audio/Decoder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Reads up to `limit` frames; checks each answer against what was asked.
int64_t ReadSome(plat::snd::Decoder& decoder, int64_t limit)
{
    std::vector<float> buffer(size_t(512) * size_t(decoder.Channels()));
    int64_t total = 0;
    while (total < limit) {
        const int64_t got = decoder.Read(buffer.data(), 512);
        if (got < -1 || got > 512)
            __builtin_trap();
        if (got <= 0)
            break;
        total += got;
    }
    return total;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<plat::snd::Decoder> decoder;
    if (plat::snd::Decoder::Open(data, size, decoder) != plat::snd::Result::Ok)
        return 0;
    if (!decoder || decoder->Channels() < 1 || decoder->Channels() > 2 || decoder->Rate() < 1 ||
        decoder->Frames() < 0)
        __builtin_trap();
    constexpr int64_t limit = 1 << 16;
    ReadSome(*decoder, limit);
    const int64_t frames = decoder->Frames();
    for (int64_t at : {frames / 2, frames, int64_t(0), std::max<int64_t>(0, frames - 1)}) {
        if (decoder->Seek(at))
            ReadSome(*decoder, 2048);
    }
    return 0;
}
