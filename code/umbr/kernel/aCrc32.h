#pragma once
#include <cstddef>
#include <cstdint>

// The CRC-32 of zip and gzip (zlib's crc32). Long buffers are folded with
// carry-less multiplies where the processor has them.
class aCrc32 {
public:
    static uint32_t Of(const uint8_t* data, size_t size);
    // zlib alone, for comparison.
    static uint32_t OfPlain(const uint8_t* data, size_t size);
};
