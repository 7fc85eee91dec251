#pragma once
#include "platform/audio/Decoder.h"

#include <sys/types.h>

struct mpg123_handle_struct;

namespace plat::snd {

// MPEG audio (layer III, and I and II) through libmpg123 reading from memory.
// The whole file is scanned when opened: the length is exact (with the encoder
// delay and padding an info frame states) and seeking is sample-accurate.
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

    static ssize_t ReadCallback(void* source, void* buffer, size_t bytes);
    static off_t SeekCallback(void* source, off_t offset, int whence);

    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    mpg123_handle_struct* m_handle = nullptr;
};

} // namespace plat::snd
