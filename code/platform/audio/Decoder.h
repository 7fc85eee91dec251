#pragma once
#include "platform/audio/Result.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace plat::snd {

// Reads one sound from memory as interleaved float frames of one or two
// channels at the sound's own rate. The memory must outlive the decoder.
class Decoder {
public:
    virtual ~Decoder() = default;

    int Channels() const { return m_channels; }
    int Rate() const { return m_rate; }
    // Exact length in frames, as the container states it.
    int64_t Frames() const { return m_frames; }

    // Puts the next Read at the given frame (0 <= frame <= Frames()).
    virtual bool Seek(int64_t frame) = 0;
    // Reads up to `frames` frames; returns how many were read, 0 at the end
    // and -1 when the data is damaged.
    virtual int64_t Read(float* out, int64_t frames) = 0;

    // Ogg Vorbis, RIFF WAVE (PCM 8/16/24/32-bit or 32-bit float) or MPEG audio (MP3).
    static Result Open(const uint8_t* data, size_t size, std::unique_ptr<Decoder>& out);

protected:
    int m_channels = 0;
    int m_rate = 0;
    int64_t m_frames = 0;
};

} // namespace plat::snd
