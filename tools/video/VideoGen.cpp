/*
 * Turns frames into Ogg Theora video, makes a matching Vorbis tone and subtitle text, and can
 * decode a video back into raw planes. A picture is either painted directly in luma and chroma or
 * converted from ARGB pixels, in both cases at the coded frame size, and the encoder takes it one
 * frame at a time. Packets from either codec pass through an Ogg stream, and the finished pages
 * are appended to one byte vector. The sample writer derives a single length in seconds from the
 * frame count and frame rate, then uses it for sound and subtitles so that they end with the
 * picture.
 */
#include "VideoGen.h"

#include "platform/core/AtomicFile.h"

#include <theora/theoradec.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace videogen {
namespace {

constexpr int VideoSerial = 0x7468; // fixed serial numbers keep output identical
constexpr int SoundSerial = 0x766f;

// The page's pointers refer to memory owned by the Ogg stream, which the next call on it may
// reuse, so both parts are copied at once.
void appendPage(std::vector<uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

struct Colour {
    uint8_t y, u, v;
};
// Studio-range values: luma runs from 16 to 235 and chroma 128 is neutral. Red and Blue are what
// the formula in FromArgb gives: pure red has luma 16 + 65.481, so 81, with chroma 90 and 240.
constexpr Colour White{235, 128, 128}, Black{16, 128, 128}, Red{81, 90, 240}, Blue{41, 240, 110},
    Grey{126, 128, 128};

// Clips at the right and bottom edges, so a rectangle may reach past the picture. Chroma has half
// the resolution; its start is rounded down and its end up, so an odd edge also tints the
// neighbouring pixel. With x0 = 3 and w = 2, luma columns 3 and 4 are set, but chroma columns 1
// and 2, which cover luma columns 2 to 5.
void fill(Picture& p, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h, Colour c)
{
    for (uint32_t y = y0; y < y0 + h && y < p.height; ++y)
        for (uint32_t x = x0; x < x0 + w && x < p.width; ++x)
            p.y[size_t(y) * p.width + x] = c.y;
    const uint32_t cw = p.width / 2;
    for (uint32_t y = y0 / 2; y < (y0 + h + 1) / 2 && y < p.height / 2; ++y)
        for (uint32_t x = x0 / 2; x < (x0 + w + 1) / 2 && x < cw; ++x) {
            p.u[size_t(y) * cw + x] = c.u;
            p.v[size_t(y) * cw + x] = c.v;
        }
}

} // namespace

// Theora codes frames in 16 by 16 macroblocks, so offset plus size is rounded up to a multiple of
// 16: 640 stays 640, while a height of 360 with no offset becomes 368.
uint32_t CodedWidth(const VideoParams& s)
{
    return (s.offsetX + s.width + 15) & ~15u;
}

uint32_t CodedHeight(const VideoParams& s)
{
    return (s.offsetY + s.height + 15) & ~15u;
}

// A black picture at the coded frame size.
static Picture BlackPicture(const VideoParams& s)
{
    Picture p;
    p.width = CodedWidth(s);
    p.height = CodedHeight(s);
    p.y.assign(size_t(p.width) * p.height, Black.y);
    p.u.assign(size_t(p.width / 2) * (p.height / 2), 128);
    p.v.assign(p.u.size(), 128);
    return p;
}

// The top row holds the frame number as ten 8 by 8 cells, lowest bit at the left, white for 1:
// frame 5 lights cells 0 and 2. Ten bits wrap at 1024, so frame 1024 looks like frame 0. The
// background starts 16 rows down to keep clear of the cells, which ReadFrameNumber samples.
Picture DrawFrame(const VideoParams& s, uint32_t frame)
{
    Picture p = BlackPicture(s);
    const uint32_t ox = s.offsetX, oy = s.offsetY;
    for (uint32_t bit = 0; bit < 10; ++bit)
        fill(p, ox + bit * 8, oy, 8, 8, (frame >> bit) & 1 ? White : Black);
    if (s.textured && s.height > 16) {
        for (uint32_t y = oy + 16; y < oy + s.height; ++y)
            for (uint32_t x = ox; x < ox + s.width; ++x) {
                // Unsigned wrap-around is intended here: it is a position hash that changes with
                // the frame. The shift below folds high bits into the low six, the only ones used.
                uint32_t h = (x + frame * 3) * 0x9E3779B1u ^ (y + frame) * 0x85EBCA77u;
                h ^= h >> 15;
                const uint32_t phase = (x + y + frame * 4) & 255;
                // A triangle wave from 0 to 127 and back. With the base of 32 and up to 63 of
                // noise, luma stays within 32 to 222 and cannot overflow the byte.
                const uint32_t wave = phase < 128 ? phase : 255 - phase;
                p.y[size_t(y) * p.width + x] = uint8_t(32 + wave + (h & 63));
            }
        for (uint32_t y = (oy + 16) / 2; y < (oy + s.height) / 2; ++y)
            for (uint32_t x = ox / 2; x < (ox + s.width) / 2; ++x) {
                p.u[size_t(y) * (p.width / 2) + x] = uint8_t(64 + ((x * 2 + frame) & 127));
                p.v[size_t(y) * (p.width / 2) + x] = uint8_t(64 + ((y * 3 + frame * 2) & 127));
            }
    } else if (s.height > 16) {
        fill(p, ox, oy + 16, s.width / 2, s.height - 16, Red);
        // The right half takes the remainder of the division, so an odd width leaves no uncovered
        // column.
        fill(p, ox + s.width / 2, oy + 16, s.width - s.width / 2, s.height - 16, Blue);
    }
    // The width test keeps the modulo from dividing by zero or wrapping below it. The square moves
    // two pixels a frame and jumps back to the left edge: with a width of 320 that happens at
    // frame 152.
    if (s.height > 32 && s.width > 16)
        fill(p, ox + (frame * 2) % (s.width - 16), oy + s.height - 16, 16, 16, Grey);
    return p;
}

// Reads the centre pixel of each cell, at row 4 and columns 4, 12 and so on to 76, so `argb` must
// start at the visible picture's top left corner, not the coded frame's. `stride` counts pixels.
// Green above 180 is a 1 and up to 60 is a 0; a value between them belongs to neither colour and
// gives -1. The gap leaves room for coding loss.
int ReadFrameNumber(const uint32_t* argb, uint32_t stride)
{
    int frame = 0;
    for (int bit = 0; bit < 10; ++bit) {
        const uint32_t px = argb[size_t(4) * stride + bit * 8 + 4];
        const int g = int((px >> 8) & 0xff);
        if (g > 180)
            frame |= 1 << bit;
        else if (g > 60)
            return -1;
    }
    return frame;
}

// Expects width times height pixels, row by row without padding; with fewer, the result stays
// black. Alpha is ignored. The area outside the visible rectangle keeps the black of BlackPicture.
Picture FromArgb(const VideoParams& s, const std::vector<uint32_t>& argb)
{
    Picture p = BlackPicture(s);
    if (argb.size() < size_t(s.width) * s.height)
        return p;
    const auto channels = [&](uint32_t x, uint32_t y) {
        const uint32_t px = argb[size_t(y) * s.width + x];
        return std::array<double, 3>{double((px >> 16) & 0xFF), double((px >> 8) & 0xFF), double(px & 0xFF)};
    };
    const auto clamp = [](double v) { return uint8_t(std::lround(std::min(255.0, std::max(0.0, v)))); };
    // Studio-range BT.601, as the decoder turns it back.
    for (uint32_t y = 0; y < s.height; ++y)
        for (uint32_t x = 0; x < s.width; ++x) {
            const auto [r, g, b] = channels(x, y);
            // The three weights add up to 219, so white lands on 16 + 219 = 235 and black on 16.
            p.y[size_t(s.offsetY + y) * p.width + s.offsetX + x] = clamp(16.0 + (65.481 * r + 128.553 * g + 24.966 * b) / 255.0);
        }
    // Each chroma sample from the mean of its two by two pixels.
    for (uint32_t y = 0; y + 1 < s.height; y += 2)
        for (uint32_t x = 0; x + 1 < s.width; x += 2) {
            double r = 0, g = 0, b = 0;
            for (const auto& [dx, dy] : {std::pair{0u, 0u}, {1u, 0u}, {0u, 1u}, {1u, 1u}}) {
                const auto c = channels(x + dx, y + dy);
                r += c[0] / 4;
                g += c[1] / 4;
                b += c[2] / 4;
            }
            const size_t at = size_t((s.offsetY + y) / 2) * (p.width / 2) + (s.offsetX + x) / 2;
            p.u[at] = clamp(128.0 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255.0);
            p.v[at] = clamp(128.0 + (112.0 * r - 93.786 * g - 18.214 * b) / 255.0);
        }
    return p;
}

std::vector<uint8_t> EncodeVideo(const VideoParams& s)
{
    return EncodeVideo(s, [&](uint32_t frame) { return DrawFrame(s, frame); });
}

// Calls `draw` once per frame, in order from 0. Each picture must have the coded size, not the
// visible one, because the encoder was set up with it. Returns an empty vector when the encoder
// cannot be created; with zero frames only the headers are written.
std::vector<uint8_t> EncodeVideo(const VideoParams& s, const FrameDrawer& draw)
{
    std::vector<uint8_t> out;
    th_info info;
    th_info_init(&info);
    info.frame_width = CodedWidth(s);
    info.frame_height = CodedHeight(s);
    info.pic_width = s.width;
    info.pic_height = s.height;
    info.pic_x = s.offsetX;
    info.pic_y = s.offsetY;
    info.colorspace = TH_CS_ITU_REC_470BG;
    info.pixel_fmt = TH_PF_420;
    // A zero bitrate makes the encoder work to the quality setting instead.
    info.target_bitrate = 0;
    info.quality = s.quality;
    info.fps_numerator = s.fpsNumerator;
    info.fps_denominator = s.fpsDenominator;
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    // The low six bits of a granule position count frames since the last keyframe, which limits
    // the keyframe distance to 64.
    info.keyframe_granule_shift = 6;
    th_enc_ctx* enc = th_encode_alloc(&info);
    // The encoder holds its own copy by now. Clearing before the null test releases the structure
    // on both paths.
    th_info_clear(&info);
    if (!enc)
        return out;
    // A local copy, because the encoder writes the interval it really uses back through the
    // pointer.
    ogg_uint32_t kf = s.keyframeInterval;
    th_encode_ctl(enc, TH_ENCCTL_SET_KEYFRAME_FREQUENCY_FORCE, &kf, sizeof(kf));

    ogg_stream_state os;
    ogg_stream_init(&os, VideoSerial);
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet op;
    ogg_page og;
    bool first = true;
    while (th_encode_flushheader(enc, &comment, &op) > 0) {
        ogg_stream_packetin(&os, &op);
        if (first) { // the identification header has a page of its own
            while (ogg_stream_flush(&os, &og))
                appendPage(out, og);
            first = false;
        }
    }
    // Flushes the remaining headers so that the first video packet starts on a fresh page, as the
    // Ogg mapping of Theora requires.
    while (ogg_stream_flush(&os, &og))
        appendPage(out, og);
    th_comment_clear(&comment);

    for (uint32_t f = 0; f < s.frames; ++f) {
        Picture p = draw(f);
        th_ycbcr_buffer buf;
        buf[0] = {int(p.width), int(p.height), int(p.width), p.y.data()};
        buf[1] = {int(p.width / 2), int(p.height / 2), int(p.width / 2), p.u.data()};
        buf[2] = {int(p.width / 2), int(p.height / 2), int(p.width / 2), p.v.data()};
        th_encode_ycbcr_in(enc, buf);
        // The flag is true for the last frame only and makes its final packet carry the
        // end-of-stream mark.
        while (th_encode_packetout(enc, f + 1 == s.frames, &op) > 0)
            ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og))
            appendPage(out, og);
    }
    // pageout gives out pages only once they are full enough, so whatever is left is forced out
    // here.
    while (ogg_stream_flush(&os, &og))
        appendPage(out, og);
    ogg_stream_clear(&os);
    th_encode_free(enc);
    return out;
}

// Mono, 440 Hz for the first half and 660 Hz for the second. For 12 seconds that is 264600
// samples, with the change at sample 132300. Returns an empty vector when the encoder rejects the
// settings.
std::vector<uint8_t> EncodeTone(float seconds)
{
    constexpr int Rate = 22050;
    std::vector<uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, Rate, 0.1f) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, SoundSerial);
    ogg_packet h0, h1, h2;
    vorbis_analysis_headerout(&vd, &vc, &h0, &h1, &h2);
    ogg_stream_packetin(&os, &h0);
    ogg_stream_packetin(&os, &h1);
    ogg_stream_packetin(&os, &h2);
    ogg_page og;
    while (ogg_stream_flush(&os, &og))
        appendPage(out, og);

    const long total = long(seconds * Rate);
    long done = 0;
    bool eos = false;
    while (!eos) {
        // Feeds blocks of up to 1024 samples. Once none are left, writing 0 samples tells the
        // encoder that the input has ended; it then marks its last packet, and the page carrying
        // that mark ends the outer loop.
        const long n = std::min<long>(1024, total - done);
        if (n <= 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            for (long i = 0; i < n; ++i) {
                // The phase comes from the absolute sample index, so the wave runs on unbroken
                // from one block to the next.
                const long t = done + i;
                const double hz = t < total / 2 ? 440.0 : 660.0;
                buf[0][i] = float(0.5 * std::sin(2.0 * M_PI * hz * double(t) / Rate));
            }
            vorbis_analysis_wrote(&vd, int(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            // No packet is taken here, since the bitrate manager collects the block and hands out
            // packets in the loop below.
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    appendPage(out, og);
                    if (ogg_page_eos(&og))
                        eos = true;
                }
            }
        }
    }
    // Torn down in reverse order of creation; the info goes last because the analysis state refers
    // to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

// An ".srt" time stamp.
static std::string Stamp(float t)
{
    // Rounding to whole milliseconds before splitting lets a carry reach the larger units: 59.9996
    // s becomes 00:01:00,000, not 60 in the seconds field.
    const int ms = int(std::lround(t * 1000.f));
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%02d:%02d:%02d,%03d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
    return std::string(buf);
}

// Three cues scaled to the length, after a UTF-8 byte order mark. For 10 seconds they run 0.5 to
// 4, 4 to 6 and 6 to 9.5.
std::string SubtitleText(float seconds)
{
    std::string s = "\xEF\xBB\xBF";
    s += "$\n" + Stamp(0.5f) + " --> " + Stamp(seconds * 0.4f) + "\nA sample video\nwith two lines\n\n";
    s += "$+\n" + Stamp(seconds * 0.4f) + " --> " + Stamp(seconds * 0.6f) + "\nstill the first block\n\n";
    s += "$\n" + Stamp(seconds * 0.6f) + " --> " + Stamp(seconds - 0.5f) + "\n#video_sample_end\n";
    return s;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    return plat::fs::WriteFileAtomic(path, bytes.data(), bytes.size());
}

// Gives each line an equal share of the time, less 0.2 s at both ends so that neighbouring cues
// never touch. For 12 seconds and three lines the cues are 0.2 to 3.8, 4.2 to 7.8 and 8.2 to 11.8.
// With no lines, only the byte order mark is returned.
std::string BlockSubtitleText(float seconds, const std::vector<std::string>& lines)
{
    std::string s = "\xEF\xBB\xBF";
    const float length = seconds / float(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        s += "$\n" + Stamp(float(i) * length + 0.2f) + " --> " + Stamp(float(i + 1) * length - 0.2f) + "\n" +
             lines[i] + "\n\n";
    return s;
}

bool WriteSample(const std::string& folder, const std::string& name, const VideoParams& params)
{
    const float seconds = float(params.frames) * float(params.fpsDenominator) / float(params.fpsNumerator);
    const std::string base = folder + "/" + name;
    const std::string srt = SubtitleText(seconds);
    // Stops at the first file that fails; those written before it stay on disk.
    return WriteFile(base + ".ogv", EncodeVideo(params)) && WriteFile(base + ".ogg", EncodeTone(seconds)) &&
           WriteFile(base + ".srt", std::vector<uint8_t>(srt.begin(), srt.end()));
}

// Decodes the first Ogg stream in the file and skips pages of other streams. `frames` gets one
// entry per decoded packet, left empty when `keepPictures` is false, so its size still counts the
// frames. On an error, the frames decoded so far are returned.
RawVideo DecodeRaw(const std::vector<uint8_t>& file, bool keepPictures)
{
    RawVideo video;
    ogg_sync_state oy;
    ogg_sync_init(&oy);
    char* buf = ogg_sync_buffer(&oy, long(file.size()));
    std::memcpy(buf, file.data(), file.size());
    ogg_sync_wrote(&oy, long(file.size()));

    th_info info;
    th_comment tc;
    th_setup_info* setup = nullptr;
    th_info_init(&info);
    th_comment_init(&tc);
    ogg_stream_state os;
    bool haveStream = false;
    th_dec_ctx* dec = nullptr;
    ogg_page og;
    ogg_packet op;
    // The whole file is already in the sync buffer, so the loop needs no refill and ends when no
    // further page can be read.
    while (ogg_sync_pageout(&oy, &og) > 0) {
        if (!haveStream) {
            if (!ogg_page_bos(&og))
                break;
            ogg_stream_init(&os, ogg_page_serialno(&og));
            haveStream = true;
        }
        if (ogg_page_serialno(&og) != os.serialno)
            continue;
        ogg_stream_pagein(&os, &og);
        bool failed = false;
        while (ogg_stream_packetout(&os, &op) > 0) {
            if (!dec) {
                const int r = th_decode_headerin(&info, &tc, &setup, &op);
                if (r < 0) {
                    failed = true;
                    break;
                }
                if (r > 0)
                    continue;
                // A result of 0 means the headers are complete and `op` already holds the first
                // video packet. It must fall through to the decoder below, or the first frame
                // would be lost.
                dec = th_decode_alloc(&info, setup);
                video.codedWidth = info.frame_width;
                video.codedHeight = info.frame_height;
                video.picX = info.pic_x;
                video.picY = info.pic_y;
                video.picWidth = info.pic_width;
                video.picHeight = info.pic_height;
            }
            // Only negative results are errors; a positive one marks a repeated frame, which still
            // counts as a frame.
            if (th_decode_packetin(dec, &op, nullptr) < 0) {
                failed = true;
                break;
            }
            Picture p;
            if (keepPictures) {
                // These planes point into the decoder's own memory, and a stride can differ from
                // the width or be negative. Rows are therefore copied one by one, with signed
                // offsets. The copy covers the whole coded frame; picX, picY and the picture size
                // locate the visible part.
                th_ycbcr_buffer yuv;
                th_decode_ycbcr_out(dec, yuv);
                p.width = uint32_t(yuv[0].width);
                p.height = uint32_t(yuv[0].height);
                for (int row = 0; row < yuv[0].height; ++row)
                    p.y.insert(p.y.end(), yuv[0].data + ptrdiff_t(row) * yuv[0].stride,
                               yuv[0].data + ptrdiff_t(row) * yuv[0].stride + yuv[0].width);
                for (int row = 0; row < yuv[1].height; ++row) {
                    p.u.insert(p.u.end(), yuv[1].data + ptrdiff_t(row) * yuv[1].stride,
                               yuv[1].data + ptrdiff_t(row) * yuv[1].stride + yuv[1].width);
                    p.v.insert(p.v.end(), yuv[2].data + ptrdiff_t(row) * yuv[2].stride,
                               yuv[2].data + ptrdiff_t(row) * yuv[2].stride + yuv[2].width);
                }
            }
            video.frames.push_back(std::move(p));
        }
        // The breaks above leave only the packet loop, so the flag is needed to stop reading pages
        // as well.
        if (failed)
            break;
    }
    if (dec)
        th_decode_free(dec);
    // Freed after the decoder on every path; the setup is still null if no setup header was read,
    // which the call accepts.
    th_setup_free(setup);
    th_comment_clear(&tc);
    th_info_clear(&info);
    if (haveStream)
        ogg_stream_clear(&os);
    ogg_sync_clear(&oy);
    return video;
}

} // namespace videogen
