/*
 * Reads RIFF WAVE bytes in memory as float frames. Open walks the chunks until it meets the sample
 * data, checks the format read before it and stores a pointer into the caller's bytes, so those
 * must outlive the decoder. Seek only moves a frame index; Read converts from there through Sample
 * and advances it.
 */
#include "platform/audio/WavDecoder.h"

#include "platform/core/LittleEndian.h"

#include <cstring>

namespace plat::snd {
namespace {
constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatFloat = 3;
constexpr uint16_t FormatExtensible = 0xFFFE;
} // namespace

Result WavDecoder::Open(const uint8_t* data, size_t size, std::unique_ptr<Decoder>& out)
{
    std::unique_ptr<WavDecoder> d(new WavDecoder());
    // The chunks start after the 12-byte RIFF header.
    size_t pos = 12;
    bool haveFormat = false;
    uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    while (pos + 8 <= size) {
        const uint8_t* chunk = data + pos;
        uint32_t length = le::Read32(chunk + 4);
        size_t left = size - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16 || length > left)
                return Result::FileBad;
            format = le::Read16(chunk + 8);
            channels = le::Read16(chunk + 10);
            rate = le::Read32(chunk + 12);
            blockAlign = le::Read16(chunk + 20);
            bits = le::Read16(chunk + 22);
            // The extensible form carries the real format code in its sub-format, at offset 24 of
            // a chunk body of at least 40 bytes.
            if (format == FormatExtensible) {
                if (length < 40)
                    return Result::FileBad;
                format = le::Read16(chunk + 8 + 24); // the sub-format's first two bytes
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat)
                return Result::FileBad;
            if (!((format == FormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
                  (format == FormatFloat && bits == 32)))
                return Result::Format;
            if (channels < 1 || channels > 2)
                return Result::Format;
            // For 16-bit stereo blockAlign must be 2 * 2 = 4. The checks above leave at least one
            // channel and one byte per sample, so the division by blockAlign below never meets a
            // zero.
            if (rate == 0 || rate > 384000 || blockAlign != channels * (bits / 8))
                return Result::FileBad;
            // A data chunk longer than the file (as written by some recorders) is cut to what is there.
            uint32_t bytes = length > left ? static_cast<uint32_t>(left) : length;
            d->m_channels = channels;
            d->m_rate = static_cast<int>(rate);
            d->m_bytesPerSample = bits / 8;
            d->m_float = format == FormatFloat;
            d->m_pcm = chunk + 8;
            d->m_frames = bytes / blockAlign;
            out = std::move(d);
            return Result::Ok;
        }
        if (length > left)
            break;
        // Chunks are padded to an even length: a length of 5 advances 8 + 5 + 1 = 14 bytes.
        pos += 8 + length + (length & 1u);
    }
    return Result::FileBad;
}

float WavDecoder::Sample(const uint8_t* p) const
{
    switch (m_bytesPerSample) {
    // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0.
    case 1: return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 2: return le::ReadI16(p) / 32768.0f;
    case 3: {
        // The three bytes go to the top of the word so that the sign lands in bit 31: 00 00 40
        // becomes 0x40000000, which is 0.5.
        int32_t v = static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 8) | (static_cast<uint32_t>(p[1]) << 16) |
                                         (static_cast<uint32_t>(p[2]) << 24));
        return static_cast<float>(v / 2147483648.0);
    }
    default:
        if (m_float) {
            uint32_t bits = le::Read32(p);
            float f;
            std::memcpy(&f, &bits, sizeof f);
            return f;
        }
        return static_cast<float>(le::ReadI32(p) / 2147483648.0);
    }
}

bool WavDecoder::Seek(int64_t frame)
{
    if (frame < 0 || frame > m_frames)
        return false;
    m_pos = frame;
    return true;
}

int64_t WavDecoder::Read(float* out, int64_t frames)
{
    // The frames left cap the count; after a seek to m_frames there are none and the answer is 0.
    int64_t n = std::min(frames, m_frames - m_pos);
    if (n <= 0)
        return 0;
    const int frameBytes = m_bytesPerSample * m_channels;
    const uint8_t* p = m_pcm + m_pos * frameBytes;
    for (int64_t i = 0; i < n * m_channels; ++i, p += m_bytesPerSample)
        out[i] = Sample(p);
    m_pos += n;
    return n;
}

} // namespace plat::snd
