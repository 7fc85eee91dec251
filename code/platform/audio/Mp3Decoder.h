#pragma once
#include "platform/audio/Decoder.h"

#include <sys/types.h>

struct mpg123_handle_struct;

namespace plat::snd {

// MPEG audio (layer III, and I and II) through libmpg123 reading from memory.
// The whole file is scanned when opened: the length is exact (without the
// encoder delay and padding an info frame states, also in a file cut short)
// and seeking is sample-accurate.
class Mp3Decoder : public Decoder {
public:
    ~Mp3Decoder() override;

    bool Seek(int64_t frame) override;
    int64_t Read(float* out, int64_t frames) override;

    // An ID3v2 tag or an MPEG audio frame header at the start.
    static bool Sniff(const uint8_t* data, size_t size);
    static Result Open(const uint8_t* data, size_t size, std::unique_ptr<Decoder>& out);

private:
    Mp3Decoder(const uint8_t* data, size_t size);

    // What the library decodes, past the sound's end too.
    int64_t ReadDecoded(float* out, int64_t frames);
    static ssize_t ReadCallback(void* source, void* buffer, size_t bytes);
    static off_t SeekCallback(void* source, off_t offset, int whence);

    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    mpg123_handle_struct* m_handle = nullptr;
    // Decoded frames before the sound's first (a trim the library dropped),
    // and the next frame Read gives.
    int64_t m_skip = 0;
    int64_t m_at = 0;
};

} // namespace plat::snd
