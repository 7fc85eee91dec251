/*
 * Decodes an Ogg Vorbis image held in memory into interleaved float frames. Open builds the
 * decoder, gives libvorbisfile callbacks that read, seek and tell over the bytes, and accepts the
 * stream when its layout is one the mixer can play. Read and Seek then drive the library, which
 * moves the byte cursor m_pos through those callbacks. The bytes are not copied, so they must
 * outlive the decoder.
 */
#include "platform/audio/VorbisDecoder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace plat::snd {
namespace {
// Two planes of n samples into interleaved frames.
void Interleave(const float* left, const float* right, float* out, long n)
{
    long i = 0;
#if defined(__SSE__)
    // Four frames a round: the low unpack gives l0 r0 l1 r1, the high one l2 r2 l3 r3. With n = 10
    // two rounds cover 8 frames and the loop below does the last 2.
    for (; i + 4 <= n; i += 4) {
        const __m128 l = _mm_loadu_ps(left + i), r = _mm_loadu_ps(right + i);
        _mm_storeu_ps(out + 2 * i, _mm_unpacklo_ps(l, r));
        _mm_storeu_ps(out + 2 * i + 4, _mm_unpackhi_ps(l, r));
    }
#endif
    for (; i < n; ++i) {
        out[2 * i] = left[i];
        out[2 * i + 1] = right[i];
    }
}
} // namespace

VorbisDecoder::VorbisDecoder(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

VorbisDecoder::~VorbisDecoder()
{
    // m_file is cleared only after a successful open; Open sets m_open once ov_open_callbacks has
    // returned 0.
    if (m_open)
        ov_clear(&m_file);
}

size_t VorbisDecoder::ReadCallback(void* ptr, size_t size, size_t count, void* source)
{
    auto* self = static_cast<VorbisDecoder*>(source);
    if (size == 0)
        return 0;
    size_t left = self->m_size - self->m_pos;
    // Whole items only: with 10 bytes left, size 4 and count 5 this gives 2 items and leaves 2
    // bytes unread.
    size_t items = std::min(count, left / size);
    std::memcpy(ptr, self->m_data + self->m_pos, items * size);
    self->m_pos += items * size;
    return items;
}

int VorbisDecoder::SeekCallback(void* source, ogg_int64_t offset, int whence)
{
    auto* self = static_cast<VorbisDecoder*>(source);
    int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<int64_t>(self->m_pos);
    else if (whence == SEEK_END)
        base = static_cast<int64_t>(self->m_size);
    else if (whence != SEEK_SET)
        return -1;
    int64_t target = base + offset;
    // The end itself is a valid target; the next read there gives 0 items.
    if (target < 0 || target > static_cast<int64_t>(self->m_size))
        return -1;
    self->m_pos = static_cast<size_t>(target);
    return 0;
}

long VorbisDecoder::TellCallback(void* source) { return static_cast<long>(static_cast<VorbisDecoder*>(source)->m_pos); }

Result VorbisDecoder::Open(const uint8_t* data, size_t size, std::unique_ptr<Decoder>& out)
{
    std::unique_ptr<VorbisDecoder> d(new VorbisDecoder(data, size));
    ov_callbacks callbacks{&ReadCallback, &SeekCallback, nullptr, &TellCallback};
    // The library keeps d.get() as its source, so the object must stay at one address; moving the
    // unique_ptr does not move it.
    int rc = ov_open_callbacks(d.get(), &d->m_file, nullptr, 0, callbacks);
    if (rc != 0)
        return rc == OV_ENOTVORBIS ? Result::Format : Result::FileBad;
    d->m_open = true;
    const vorbis_info* info = ov_info(&d->m_file, -1);
    if (!info || info->rate <= 0 || info->channels <= 0)
        return Result::FileBad;
    if (info->channels > 2)
        return Result::Format;
    // Chained streams must keep one layout: the mixer plays one rate and channel count per sound.
    for (long link = 0; link < ov_streams(&d->m_file); ++link) {
        const vorbis_info* li = ov_info(&d->m_file, static_cast<int>(link));
        if (!li || li->channels != info->channels || li->rate != info->rate)
            return Result::Format;
    }
    ogg_int64_t total = ov_pcm_total(&d->m_file, -1);
    if (total < 0)
        return Result::FileBad;
    d->m_channels = info->channels;
    d->m_rate = static_cast<int>(info->rate);
    d->m_frames = total;
    out = std::move(d);
    return Result::Ok;
}

bool VorbisDecoder::Seek(int64_t frame)
{
    if (frame < 0 || frame > m_frames)
        return false;
    return ov_pcm_seek(&m_file, frame) == 0;
}

int64_t VorbisDecoder::Read(float* out, int64_t frames)
{
    int64_t done = 0;
    int holes = 0;
    while (done < frames) {
        float** pcm = nullptr;
        int link = 0;
        int want = static_cast<int>(std::min<int64_t>(frames - done, 4096));
        long n = ov_read_float(&m_file, &pcm, want, &link);
        // Holes are counted per call; the 64th is treated as an error, so damaged data cannot keep
        // the loop going.
        if (n == OV_HOLE && ++holes < 64)
            continue; // a gap in the data: decoding resumes after it
        // Frames already decoded are handed over first; -1 comes back only when there were none.
        if (n < 0)
            return done > 0 ? done : -1;
        if (n == 0)
            break;
        // One or two channels (Open refuses more).
        float* to = out + done * m_channels;
        if (m_channels == 1)
            std::memcpy(to, pcm[0], static_cast<size_t>(n) * sizeof(float));
        else
            Interleave(pcm[0], pcm[1], to, n);
        done += n;
    }
    return done;
}

} // namespace plat::snd
