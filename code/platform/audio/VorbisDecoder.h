/*
 * Declares the decoder that lets libvorbisfile pull compressed bytes from memory and hands out
 * float frames.
 */
#pragma once
#include "platform/audio/Decoder.h"

#include <vorbis/vorbisfile.h>

namespace plat::snd {

// Ogg Vorbis through libvorbisfile over memory callbacks; seeking is exact.
class VorbisDecoder : public Decoder {
public:
    ~VorbisDecoder() override;

    bool Seek(int64_t frame) override;
    int64_t Read(float* out, int64_t frames) override;

    static Result Open(const uint8_t* data, size_t size, std::unique_ptr<Decoder>& out);

private:
    VorbisDecoder(const uint8_t* data, size_t size);

    static size_t ReadCallback(void* ptr, size_t size, size_t count, void* source);
    static int SeekCallback(void* source, ogg_int64_t offset, int whence);
    static long TellCallback(void* source);

    // Borrowed, not owned: the bytes must stay valid as long as the decoder.
    const uint8_t* m_data;
    size_t m_size;
    // Byte offset into m_data, at most m_size.
    size_t m_pos = 0;
    OggVorbis_File m_file{};
    bool m_open = false;
};

} // namespace plat::snd
