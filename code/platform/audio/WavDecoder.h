#pragma once
#include "platform/audio/Decoder.h"

namespace plat::snd {

// RIFF WAVE: integer PCM of 8, 16, 24 or 32 bits or 32-bit float, one or two channels.
class WavDecoder : public Decoder {
public:
    bool Seek(int64_t frame) override;
    int64_t Read(float* out, int64_t frames) override;

    static Result Open(const uint8_t* data, size_t size, std::unique_ptr<Decoder>& out);

private:
    WavDecoder() = default;
    float Sample(const uint8_t* p) const;

    const uint8_t* m_pcm = nullptr;
    int m_bytesPerSample = 0;
    bool m_float = false;
    int64_t m_pos = 0;
};

} // namespace plat::snd
