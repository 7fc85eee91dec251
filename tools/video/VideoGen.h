#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Deterministic sample videos: the same arguments always give the same bytes.
namespace videogen {

struct VideoParams {
    uint32_t frames = 250;
    uint32_t width = 96; // picture size
    uint32_t height = 64;
    uint32_t fpsNumerator = 25;
    uint32_t fpsDenominator = 1;
    uint32_t keyframeInterval = 16;
    uint32_t offsetX = 0; // picture position inside the coded frame
    uint32_t offsetY = 0;
    int quality = 48; // 0..63
    // Below the frame number: a fine texture over colour waves, both moving,
    // instead of the flat halves (content that costs a decoder what real
    // footage does).
    bool textured = false;
};

// One picture in Y'CbCr 4:2:0 at the coded frame size.
struct Picture {
    uint32_t width = 0, height = 0; // coded size (multiples of 16)
    std::vector<uint8_t> y, u, v;   // strides width and width / 2
};

// The coded frame size of a params: the picture and its offset rounded up to 16.
uint32_t CodedWidth(const VideoParams& params);
uint32_t CodedHeight(const VideoParams& params);

// Frame f of the pattern: the frame number as ten 8x8 cells along the top
// (white = 1, lowest bit first), a red left and a blue right half below, and a
// grey square moving right by 2 pixels a frame along the bottom.
Picture DrawFrame(const VideoParams& params, uint32_t frame);
// Frame number read back from 32-bit pixels (0xAARRGGBB) of the picture's top-left
// corner; -1 when the cells are not clearly black or white.
int ReadFrameNumber(const uint32_t* argb, uint32_t stride);

// One picture of 32-bit pixels (0xAARRGGBB, alpha ignored), params.width x
// params.height, converted to Y'CbCr at its place in the coded frame.
Picture FromArgb(const VideoParams& params, const std::vector<uint32_t>& argb);

// The whole Ogg Theora file: the pattern's frames, or the frames `draw` gives.
std::vector<uint8_t> EncodeVideo(const VideoParams& params);
using FrameDrawer = std::function<Picture(uint32_t frame)>;
std::vector<uint8_t> EncodeVideo(const VideoParams& params, const FrameDrawer& draw);
// An Ogg Vorbis file: a 440 Hz tone that turns to 660 Hz half-way, mono 22050 Hz.
std::vector<uint8_t> EncodeTone(float seconds);
// Subtitles for a video of the given length, with a continuation block.
std::string SubtitleText(float seconds);

// Subtitles for a video of the given length in blocks of one entry each,
// spread evenly, a line to a block.
std::string BlockSubtitleText(float seconds, const std::vector<std::string>& lines);

// Writes name.ogv, name.ogg (the sound track) and name.srt (SubtitleText's)
// into folder.
bool WriteSample(const std::string& folder, const std::string& name, const VideoParams& params);
// Writes a whole file atomically.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

// libtheora's own decode of a file, without colour conversion: the pictures
// (coded size) in order; stops at the first error.
struct RawVideo {
    uint32_t codedWidth = 0, codedHeight = 0, picX = 0, picY = 0, picWidth = 0, picHeight = 0;
    std::vector<Picture> frames;
};
// Decodes every frame; with keepPictures false only counts them (frames holds
// empty pictures), which is what a speed comparison needs.
RawVideo DecodeRaw(const std::vector<uint8_t>& file, bool keepPictures = true);

} // namespace videogen
