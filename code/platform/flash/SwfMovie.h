#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat::flash {

// What reading a movie file found.
enum class MovieStatus {
    Ok,
    Unreadable,  // the file cannot be read
    NotAMovie,   // no movie signature
    Unsupported, // LZMA-compressed ("ZWS"): not decoded
    Broken,      // the header does not fit or does not inflate
    NoFrames,    // a valid header with no frames
    HugeStage,   // the stage is wider or taller than MaxStageSide
    NoFrameRate, // the frame rate is 0
};
const char* MovieStatusText(MovieStatus status);

// The header facts of a Flash movie: stage size, frame rate, frame count and
// the labels of its main timeline.
struct SwfMovie {
    struct Label {
        std::string name;
        int frame = 0; // 0-based
    };

    int version = 0;
    bool compressed = false; // "CWS": zlib after byte 8
    int width = 0;           // pixels (twips / 20)
    int height = 0;
    float frameRate = 0.f; // frames per second (8.8 fixed point in the file)
    int frameCount = 0;    // the header's, or the ShowFrame tags counted when it says 0
    int showFrames = 0;    // ShowFrame tags of the main timeline
    std::vector<Label> labels;

    // Largest uncompressed movie accepted (a compressed file's stated length is
    // not trusted beyond this).
    static constexpr uint32_t MaxLength = 256u << 20;
    // Largest stage side in pixels: the largest picture the engine accepts.
    static constexpr int MaxStageSide = 8192;

    // Reads the header and the main timeline's tags. A truncated tag list keeps
    // what was read before the cut. Returns NoFrames for a movie of 0 frames.
    static MovieStatus Parse(const uint8_t* data, size_t size, SwfMovie& out);
};

} // namespace plat::flash
