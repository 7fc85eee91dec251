// The click-mask decoder on any bytes: a mask it takes has exactly width x
// height bits within the largest side; nothing may crash, leak or read
// outside the input.
#include "game/SpyGame/items/objects/CSpyObjMask.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CSpyObjMask::Bits bits;
    if (CSpyObjMask::Decode(data, size, bits)) {
        if (bits.width < 1 || bits.height < 1 || bits.width > CSpyObjMask::MaxSide ||
            bits.height > CSpyObjMask::MaxSide || bits.bits.size() != size_t(bits.width) * bits.height)
            __builtin_trap();
    } else if (!bits.bits.empty() || bits.width || bits.height) {
        __builtin_trap();
    }
    return 0;
}
