/*
 * Turns an MPEG audio file held in memory into float frames through libmpg123. Open fixes one
 * output format, scans the whole file and settles the length before it hands the decoder out. The
 * library pulls its bytes through ReadCallback and SeekCallback, which move m_pos over memory the
 * decoder does not own, so that memory must outlive the decoder. Seek and Read count frames from
 * the sound's start, and m_skip shifts them to the library's own count.
 */
#include "platform/audio/Mp3Decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace plat::snd {

Mp3Decoder::Mp3Decoder(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

Mp3Decoder::~Mp3Decoder()
{
    // Null when mpg123_new failed. Later early returns from Open also free the handle here,
    // through its unique_ptr.
    if (m_handle)
        mpg123_delete(m_handle);
}

bool Mp3Decoder::Sniff(const uint8_t* d, size_t size)
{
    if (size >= 3 && std::memcmp(d, "ID3", 3) == 0)
        return true;
    // Frame sync, a version and layer that exist, a bit rate and a sample rate.
    return size >= 4 && d[0] == 0xFF && (d[1] & 0xE0) == 0xE0 && ((d[1] >> 3) & 3) != 1 && ((d[1] >> 1) & 3) != 0 &&
           (d[2] >> 4) != 15 && ((d[2] >> 2) & 3) != 3;
}

namespace {

// libmpg123's decoder delay of layer III, which its own trim adds to the encoder's.
constexpr int64_t DecoderDelay = 529;

uint32_t Big32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// The frame count a Xing or Info header in the first layer III frame states,
// or -1.
int64_t InfoFrameCount(const uint8_t* d, size_t size)
{
    size_t at = 0;
    if (size >= 10 && std::memcmp(d, "ID3", 3) == 0) {
        // The tag's size holds seven bits per byte: 0, 0, 2, 1 gives 2 * 128 + 1 = 257, so the
        // first frame starts at 10 + 257 = 267, or at 277 when the flag for a ten-byte footer is
        // set.
        const size_t body = size_t(d[6] & 0x7F) << 21 | size_t(d[7] & 0x7F) << 14 | size_t(d[8] & 0x7F) << 7 |
                            size_t(d[9] & 0x7F);
        at = 10 + body + ((d[5] & 0x10) ? 10 : 0);
    }
    if (at >= size || size - at < 4)
        return -1;
    const uint8_t* h = d + at;
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0 || ((h[1] >> 1) & 3) != 1)
        return -1;
    const bool mpeg1 = ((h[1] >> 3) & 3) == 3;
    const bool mono = (h[3] >> 6) == 3;
    // The info header follows the frame header, the side information and a two-byte CRC, which is
    // present when the low bit is 0. That is 4 + 32 = 36 bytes into an MPEG-1 stereo frame without
    // CRC, and 21 into a mono one.
    size_t tag = at + 4 + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17)) + ((h[1] & 1) ? 0 : 2);
    if (tag >= size || size - tag < 12)
        return -1;
    if (std::memcmp(d + tag, "Xing", 4) != 0 && std::memcmp(d + tag, "Info", 4) != 0)
        return -1;
    // The lowest flag bit says that the frame count field is present.
    if (!(Big32(d + tag + 4) & 1))
        return -1;
    return Big32(d + tag + 8);
}

} // namespace

ssize_t Mp3Decoder::ReadCallback(void* source, void* buffer, size_t bytes)
{
    auto* self = static_cast<Mp3Decoder*>(source);
    // SeekCallback keeps m_pos within 0..m_size, so the subtraction cannot wrap. At the end n is
    // 0, which the library takes as end of file.
    const size_t n = std::min(bytes, self->m_size - self->m_pos);
    std::memcpy(buffer, self->m_data + self->m_pos, n);
    self->m_pos += n;
    return static_cast<ssize_t>(n);
}

off_t Mp3Decoder::SeekCallback(void* source, off_t offset, int whence)
{
    auto* self = static_cast<Mp3Decoder*>(source);
    int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<int64_t>(self->m_pos);
    else if (whence == SEEK_END)
        base = static_cast<int64_t>(self->m_size);
    else if (whence != SEEK_SET)
        return -1;
    const int64_t target = base + offset;
    if (target < 0 || target > static_cast<int64_t>(self->m_size))
        return -1;
    self->m_pos = static_cast<size_t>(target);
    return static_cast<off_t>(target);
}

Result Mp3Decoder::Open(const uint8_t* data, size_t size, std::unique_ptr<Decoder>& out)
{
    // Needed before any handle by libraries older than 1.27; a no-op after.
    static std::once_flag initialised;
    std::call_once(initialised, [] { mpg123_init(); });

    std::unique_ptr<Mp3Decoder> d(new Mp3Decoder(data, size));
    int error = MPG123_OK;
    d->m_handle = mpg123_new(nullptr, &error);
    if (!d->m_handle)
        return Result::Memory;
    mpg123_handle* h = d->m_handle;
    // Float samples, gapless (the encoder delay and padding are dropped), no printing.
    if (mpg123_param(h, MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT | MPG123_GAPLESS | MPG123_QUIET, 0) != MPG123_OK ||
        mpg123_param(h, MPG123_RESYNC_LIMIT, 64 * 1024, 0) != MPG123_OK || mpg123_format_none(h) != MPG123_OK)
        return Result::Memory;
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i)
        mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    // The callbacks must be in place before the open. The library keeps the raw pointer, which
    // stays valid when `out` takes ownership, since the object itself does not move.
    if (mpg123_replace_reader_handle(h, &ReadCallback, &SeekCallback, nullptr) != MPG123_OK ||
        mpg123_open_handle(h, d.get()) != MPG123_OK)
        return Result::FileBad;
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(h, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels < 1 ||
        channels > 2 || encoding != MPG123_ENC_FLOAT_32)
        return Result::FileBad;
    // One format for the whole sound: later frames are held to it.
    mpg123_format_none(h);
    mpg123_format(h, rate, channels, MPG123_ENC_FLOAT_32);
    if (mpg123_scan(h) != MPG123_OK)
        return Result::FileBad;
    int64_t length = mpg123_length(h);
    // The library drops the encoder's trim when the scan finds fewer frames
    // than the info frame states (a file cut short): the trim is kept here,
    // the end at what is left.
    long delay = -1, padding = -1;
    double unused = 0.0;
    const int64_t stated = InfoFrameCount(data, size);
    const int64_t spf = mpg123_spf(h);
    // A length of exactly frames times samples per frame means nothing was trimmed. Only then, and
    // with fewer frames than stated, is the trim applied here; otherwise it would be taken off
    // twice.
    if (mpg123_getstate(h, MPG123_ENC_DELAY, &delay, &unused) == MPG123_OK &&
        mpg123_getstate(h, MPG123_ENC_PADDING, &padding, &unused) == MPG123_OK && delay >= 0 && padding >= 0 &&
        stated > 0 && spf > 0 && length == int64_t(mpg123_framelength(h)) * spf && mpg123_framelength(h) < stated) {
        d->m_skip = delay + DecoderDelay;
        // With delay 576, padding 1000, 1152 samples per frame and 90 of 100 frames left, the skip
        // is 1105 and the end min(103680, 114729) = 103680, so the length is 102575.
        const int64_t end = std::min(length, stated * spf - padding + DecoderDelay);
        length = end - d->m_skip;
    }
    if (length <= 0)
        return Result::FileBad;
    d->m_channels = channels;
    d->m_rate = static_cast<int>(rate);
    d->m_frames = length;
    // Without this seek the first Read would give the trimmed frames. It must follow the
    // assignment of m_frames, which Seek checks against.
    if (d->m_skip > 0 && !d->Seek(0))
        return Result::FileBad;
    out = std::move(d);
    return Result::Ok;
}

bool Mp3Decoder::Seek(int64_t frame)
{
    if (frame < 0 || frame > m_frames)
        return false;
    const off_t target = static_cast<off_t>(frame + m_skip);
    if (mpg123_seek(m_handle, target, SEEK_SET) != target)
        return false;
    m_at = frame;
    return true;
}

int64_t Mp3Decoder::Read(float* out, int64_t frames)
{
    // The limit keeps padding past the sound's end from being heard. At the end it is 0 and so is
    // the result; a result of -1 leaves m_at as it was.
    const int64_t done = ReadDecoded(out, std::min(frames, m_frames - m_at));
    if (done > 0)
        m_at += done;
    return done;
}

int64_t Mp3Decoder::ReadDecoded(float* out, int64_t frames)
{
    const size_t frameBytes = sizeof(float) * static_cast<size_t>(m_channels);
    int64_t done = 0;
    while (done < frames) {
        size_t got = 0;
        const int r = mpg123_read(m_handle, reinterpret_cast<unsigned char*>(out + done * m_channels),
                                  static_cast<size_t>(frames - done) * frameBytes, &got);
        done += static_cast<int64_t>(got / frameBytes);
        if (r == MPG123_DONE)
            break;
        if (r == MPG123_NEW_FORMAT)
            return done > 0 ? done : -1; // a sound keeps one rate and channel count
        if (r != MPG123_OK)
            return done > 0 ? done : -1;
        // No error but no data either: stop, or the loop could spin forever.
        if (got == 0)
            break;
    }
    return done;
}

} // namespace plat::snd
