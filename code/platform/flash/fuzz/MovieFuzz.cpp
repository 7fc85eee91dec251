// Fuzz target: the Flash movie header and main timeline reader, plain and
// zlib-compressed. Labels must name frames the timeline has.
#include "platform/flash/SwfMovie.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    plat::flash::SwfMovie movie;
    const plat::flash::MovieStatus status = plat::flash::SwfMovie::Parse(data, size, movie);
    plat::flash::MovieStatusText(status);
    if (movie.width < 0 || movie.height < 0 || movie.frameCount < 0 || movie.showFrames < 0)
        __builtin_trap();
    for (const auto& label : movie.labels) {
        if (label.frame < 0 || label.frame > movie.showFrames)
            __builtin_trap();
    }
    return 0;
}
