// Sections: playback; decoder; Ogg stream; frames; seeking and sound sync.
#include "umbr/video/aTheoraVideo.h"

#include "platform/core/Clock.h"
#include "umbr/kernel/a_log.h"
#include "umbr/video/aVideoFiles.h"
#include "umbr/video/aYuvToRgb.h"

#include <ogg/ogg.h>
#include <theora/theora.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr size_t ReadBlock = 8192;
constexpr uint32_t MaxFrameSide = 8192; // the largest texture the device makes
constexpr const char* SoundGroup = "aTheoraVideoPlayer";

} // namespace

// The decoder state block: zero-filled whenever the decoder is released.
struct aTheoraVideo::Decoder {
    ogg_stream_state stream;
    ogg_sync_state sync;
    ogg_page page;
    ogg_packet packet;
    theora_comment comment;
    theora_info info;
    theora_state state;
    yuv_buffer yuv;
    // Each is set right after its structure is initialised, so that ReleaseDecoder clears exactly
    // what exists, even when setup stopped half way.
    bool syncReady, streamReady, commentReady, infoReady, stateReady;
    // The decoder made a picture since it was set up: before that, and after
    // only empty (repeat) packets, it has no picture to hand out.
    bool pictureReady;
};

// --- playback --------------------------------------------------------------

aTheoraVideo::aTheoraVideo() : m_dec(std::make_unique<Decoder>())
{
    std::memset(m_dec.get(), 0, sizeof(Decoder));
}

aTheoraVideo::~aTheoraVideo()
{
    // Comes first because Stop keeps the tracks playing when m_keepSounds is set, and returns at
    // once when nothing is playing.
    StopSounds(true);
    Stop();
    ReleaseDecoder();
}

// The picture size, which can be smaller than the coded info.width and info.height: Theora codes
// in blocks of 16, so a 1080-line video is coded as 1088 lines.
uint32_t aTheoraVideo::GetWidth() const
{
    return m_dec->info.frame_width;
}

uint32_t aTheoraVideo::GetHeight() const
{
    return m_dec->info.frame_height;
}

// Ends the previous video, loads sounds and subtitles, then opens the file and the decoder. The
// steps after InitDecoder rely on the sizes and frame rate it has checked. On failure the sounds
// are dropped again.
bool aTheoraVideo::Play(const std::string& path, bool loop, bool rewrite, const char* sound1, const char* sound2,
                        const char* subtitles, const aVideoMask* mask, bool useSeekIndex, bool keepSounds)
{
    Stop();
    StopSounds(true);
    m_decoderTime = 0.f;
    m_timeOffset = 0.f;
    m_running = true;
    m_currentFrame = m_previousFrame = m_lastKeyFrame = -1;
    m_frameOffset = 0;
    m_keepSounds = keepSounds;
    m_pages.clear();

    for (const char* sound : {sound1, sound2}) {
        if (!sound || !*sound)
            continue;
        if (auto track = aVideoSoundTrack::Load(sound, SoundGroup))
            m_tracks.push_back(std::move(track));
    }
    if (subtitles) {
        if (!m_subtitles)
            m_subtitles = std::make_unique<aSubtitles>();
        m_subtitles->Load(subtitles);
    }
    if (useSeekIndex && !m_index)
        m_index = std::make_unique<aVideoSeekIndex>();

    const std::string disk = aVideoFiles::DiskPath(path, rewrite);
    FILE* file = disk.empty() ? nullptr : std::fopen(disk.c_str(), "rb");
    if (!file) {
        if (!disk.empty())
            a_logString("aTheoraVideo::Play - File stream open error!");
        m_running = false;
        StopSounds(true);
        return false;
    }
    m_file.reset(file);
    if (!InitDecoder()) {
        m_file.reset();
        m_running = false;
        StopSounds(true);
        return false;
    }

    const theora_info& info = m_dec->info;
    // A picture of the same size is kept, with the alpha of the last play still in it, which is
    // why ApplyAlpha may skip a mask it has already copied.
    if (m_frame.GetWidth() != info.width || m_frame.GetHeight() != info.height) {
        m_frame.CreateEmpty(info.width, info.height);
        m_lastMask = nullptr; // a new picture holds no mask yet
    }
    ApplyAlpha(mask);

    m_loop = loop;
    m_frameDuration = float(double(info.fps_denominator) / double(info.fps_numerator));
    // Starts with a full frame so that the Update below passes the strict comparison: at 0.04 s
    // per frame, 0.04 + 0.04 exceeds 0.04 and the first frame is decoded at once.
    m_frameAccumulator = m_frameDuration;

    if (m_index) {
        const size_t dot = path.rfind('.');
        m_index->Load((dot == std::string::npos ? path : path.substr(0, dot)) + ".seek");
    }
    // With an index to build, the tracks stay unstarted and packet tracking stays on, as
    // InitDecoder set it, since the build needs to know where packets begin.
    if (!m_index || !m_index->NeedsBuild()) {
        m_tracking = false;
        m_pages.clear();
        for (auto& track : m_tracks) {
            track->Play(m_loop);
            track->SetPaused(!m_running);
        }
    }
    Update(m_frameDuration);
    return true;
}

// Writes the alpha byte of the picture once per play. ConvertFrame does not call it again, so the
// mask lasts only while aYuvToRgb leaves the top byte alone. A null mask makes the picture opaque.
void aTheoraVideo::ApplyAlpha(const aVideoMask* mask)
{
    const uint32_t w = m_frame.GetWidth(), h = m_frame.GetHeight();
    uint32_t* px = m_frame.Lock();
    if (!mask) {
        for (size_t i = 0, n = size_t(w) * h; i < n; ++i)
            px[i] |= 0xFF000000u;
        m_lastMask = nullptr; // the next masked play copies its mask again
    } else if (mask != m_lastMask) {
        std::vector<uint8_t> alpha;
        const uint32_t mw = mask->GetWidth(), mh = mask->GetHeight();
        if (mask->ReadAlpha(alpha) && alpha.size() >= size_t(mw) * mh) {
            const uint32_t cw = std::min(w, mw), ch = std::min(h, mh);
            for (uint32_t y = 0; y < ch; ++y)
                for (uint32_t x = 0; x < cw; ++x) {
                    uint32_t& p = px[size_t(y) * w + x];
                    p = (p & 0x00FFFFFFu) | uint32_t(alpha[size_t(y) * mw + x]) << 24;
                }
            m_lastMask = mask;
        }
    }
    m_frame.Unlock();
}

// While an index is being built the whole call goes to that work. Otherwise the timer decodes at
// most one frame, and a sound track that runs ahead makes the picture catch up by seeking.
void aTheoraVideo::Update(float frameTime)
{
    if (!IsPlaying())
        return;
    if (m_index && m_index->NeedsBuild()) {
        BuildIndexFor(frameTime);
        return;
    }
    if (!m_running)
        return;

    bool decoded = false;
    m_frameAccumulator += frameTime;
    if (m_frameDuration < m_frameAccumulator) {
        // Whole frames beyond the first are dropped, not decoded: with 0.04 s per frame, 0.11
        // leaves 0.03 and one decode. Catching up is left to the sound comparison below.
        m_frameAccumulator = std::fmod(m_frameAccumulator, m_frameDuration);
        DecodeFrame(true);
        if (m_subtitles)
            m_subtitles->Update(m_frameDuration);
        decoded = true;
    }
    // The end of the file can stop playback inside DecodeFrame, which closes the file and may
    // clear the tracks.
    if (!IsPlaying())
        return;
    if (!m_tracks.empty()) {
        // Track positions are in milliseconds. A positive difference means the sound is ahead; a
        // picture ahead of the sound is left as it is.
        const float difference = float(m_tracks.front()->GetPosition()) / 1000.f - GetTime();
        if (m_frameDuration < difference) {
            // Sound at 1.30 s and picture at 1.16 s differ by 0.14 s, which at 0.04 s per frame is
            // 3 whole frames.
            const int32_t n = int32_t(difference / m_frameDuration);
            // No sound sync here, because the sound sets the pace and must not be moved.
            SeekToFrame(m_currentFrame + m_frameOffset + n, false);
            if (m_subtitles)
                m_subtitles->Update(float(n) * m_frameDuration);
            ConvertFrame();
            return;
        }
    }
    if (decoded)
        ConvertFrame();
}

void aTheoraVideo::Draw(float x, float y, aColor color, const aRect* source, const aVec2* scale, float angle,
                        const aVec2* centre)
{
    if (IsPlaying())
        m_frame.Draw(x, y, color, source, scale, angle, centre);
}

void aTheoraVideo::Pause(bool pause)
{
    if (!IsPlaying())
        return;
    m_running = !pause;
    for (auto& track : m_tracks)
        track->SetPaused(pause);
}

void aTheoraVideo::Stop()
{
    if (!IsPlaying())
        return;
    m_running = false;
    for (auto& track : m_tracks)
        track->SetPaused(true);
    m_file.reset();
    // Kept tracks were only paused while the file closed; they go on playing and stay in m_tracks
    // until a forced StopSounds, which Play and the destructor call.
    if (m_keepSounds) {
        for (auto& track : m_tracks)
            track->SetPaused(false);
    } else {
        for (auto& track : m_tracks)
            track->Stop();
        m_tracks.clear();
        m_keepSounds = false;
    }
    if (m_index)
        m_index->Clear();
    if (m_subtitles)
        m_subtitles->Clear();
    ReleaseDecoder();
}

void aTheoraVideo::StopSounds(bool forced)
{
    if (m_keepSounds && !forced) {
        for (auto& track : m_tracks)
            track->SetPaused(false);
        return;
    }
    for (auto& track : m_tracks)
        track->Stop();
    m_tracks.clear();
    m_keepSounds = false;
}

// --- decoder ---------------------------------------------------------------

bool aTheoraVideo::InitDecoder()
{
    ReleaseDecoder();
    Decoder& d = *m_dec;
    ogg_sync_init(&d.sync);
    d.syncReady = true;
    theora_comment_init(&d.comment);
    d.commentReady = true;
    theora_info_init(&d.info);
    d.infoReady = true;
    m_syncPosition = 0;
    // Tracking is needed for the headers in any case: it tells where the packet after them begins,
    // which becomes m_headerBytes.
    m_tracking = true;
    m_pages.clear();
    m_nextPacketStart = -1;
    m_ahead.clear();
    m_needKey = true;
    m_afterGap = false;

    if (!ParseOGGHeaders()) {
        a_logString("aTheoraPlayer: Error parse ogg headers.");
        ReleaseDecoder();
        return false;
    }
    // Sizes come from the file: check them before anything is allocated for them.
    const theora_info& info = d.info;
    // Each size is compared before it is subtracted, so the unsigned differences cannot wrap. With
    // 1088 coded and 1080 picture lines, offset_y may be at most 8.
    if (info.width == 0 || info.height == 0 || info.width > MaxFrameSide || info.height > MaxFrameSide ||
        info.frame_width > info.width || info.frame_height > info.height ||
        info.offset_x > info.width - info.frame_width || info.offset_y > info.height - info.frame_height) {
        a_log("aTheoraVideo::InitDecoder - Unsupported frame size %ux%u", info.width, info.height);
        ReleaseDecoder();
        return false;
    }
    // Play divides by the numerator, and a zero denominator would give frames of no duration,
    // which Update uses as the divisor of fmod.
    if (info.fps_numerator == 0 || info.fps_denominator == 0) {
        a_log("aTheoraVideo::InitDecoder - Bad frame rate %u/%u", info.fps_numerator, info.fps_denominator);
        ReleaseDecoder();
        return false;
    }
    if (theora_decode_init(&d.state, &d.info) != 0) {
        a_logString("aTheoraPlayer: Error parse ogg headers.");
        ReleaseDecoder();
        return false;
    }
    d.stateReady = true;
    d.pictureReady = false;
    return true;
}

void aTheoraVideo::ReleaseDecoder()
{
    Decoder& d = *m_dec;
    if (d.stateReady)
        theora_clear(&d.state);
    if (d.commentReady)
        theora_comment_clear(&d.comment);
    if (d.infoReady)
        theora_info_clear(&d.info);
    if (d.streamReady)
        ogg_stream_clear(&d.stream);
    if (d.syncReady)
        ogg_sync_clear(&d.sync);
    std::memset(&d, 0, sizeof(Decoder));
}

// --- Ogg stream ------------------------------------------------------------

size_t aTheoraVideo::ReadData()
{
    // A result of 0 stands for the end of the file as well as for no open file, no buffer or a
    // read error; callers treat them alike.
    if (!m_file)
        return 0;
    char* buffer = ogg_sync_buffer(&m_dec->sync, long(ReadBlock));
    if (!buffer)
        return 0;
    const size_t n = std::fread(buffer, 1, ReadBlock, m_file.get());
    ogg_sync_wrote(&m_dec->sync, long(n));
    return n;
}

bool aTheoraVideo::ParseOGGHeaders()
{
    Decoder& d = *m_dec;
    m_headerBytes = 0;
    int headers = 0;
    bool searching = true;
    ReadData();
    // Beginning-of-stream pages: the first Theora stream is the video.
    while (searching) {
        // A negative result counts bytes skipped in search of a page, 0 asks for more data and a
        // positive result is the page's length. Adding both kinds keeps m_syncPosition at the file
        // offset of the next unparsed byte.
        const long r = ogg_sync_pageseek(&d.sync, &d.page);
        if (r < 0) {
            m_syncPosition += uint64_t(-r);
            continue;
        }
        if (r == 0) {
            if (ReadData() == 0)
                break;
            continue;
        }
        const uint64_t position = m_syncPosition;
        m_syncPosition += uint64_t(r);
        // Ogg puts the first pages of all streams before any other page, so a page of another kind
        // ends the search.
        if (!ogg_page_bos(&d.page)) {
            if (d.streamReady && ogg_page_serialno(&d.page) == d.stream.serialno) {
                ogg_stream_pagein(&d.stream, &d.page);
                m_pages.push_back({position, ogg_page_packets(&d.page), false});
                TrackPage();
            }
            break;
        }
        ogg_stream_state test;
        ogg_stream_init(&test, ogg_page_serialno(&d.page));
        ogg_stream_pagein(&test, &d.page);
        if (ogg_stream_packetout(&test, &d.packet) == 1 &&
            theora_decode_header(&d.info, &d.comment, &d.packet) >= 0) {
            // The copy takes over the buffers of test, which must therefore not be cleared on this
            // path.
            std::memcpy(&d.stream, &test, sizeof(test));
            d.streamReady = true;
            m_pages.clear();
            m_nextPacketStart = -1;
            m_pages.push_back({position, ogg_page_packets(&d.page), false});
            TrackPage();
            TrackPacket();
            m_headerBytes += uint64_t(d.packet.bytes);
            headers = 1;
            searching = false;
        } else {
            ogg_stream_clear(&test);
        }
    }
    if (!d.streamReady)
        return false;

    // The comment and setup headers.
    while (headers < 3) {
        int r = 0;
        // Takes packets until three headers are read or the stream needs a page. One page is then
        // read below, and pages of other streams count towards the offset without being fed in.
        while (headers < 3 && (r = ogg_stream_packetout(&d.stream, &d.packet)) != 0) {
            if (r < 0) {
                a_logString("aTheoraVideo: ParseOGGHeaders - Error parsing Theora stream headers; corrupt stream? "
                            "(nothing read?)");
                return false;
            }
            TrackPacket();
            m_headerBytes += uint64_t(d.packet.bytes);
            if (theora_decode_header(&d.info, &d.comment, &d.packet) != 0) {
                a_logString("aTheoraVideo: ParseOGGHeaders - Error parsing Theora stream headers; corrupt stream?  "
                            "(failed to decode)");
                return false;
            }
            ++headers;
        }
        if (headers >= 3)
            break;
        const long p = ogg_sync_pageseek(&d.sync, &d.page);
        if (p > 0) {
            const uint64_t position = m_syncPosition;
            m_syncPosition += uint64_t(p);
            if (ogg_page_serialno(&d.page) == d.stream.serialno) {
                ogg_stream_pagein(&d.stream, &d.page);
                m_pages.push_back({position, ogg_page_packets(&d.page), false});
                TrackPage();
            }
        } else if (p < 0) {
            m_syncPosition += uint64_t(-p);
        } else if (ReadData() == 0) {
            a_logString("aTheoraVideo: ParseOGGHeaders - End of file while searching for codec headers.");
            return false;
        }
    }
    // Frames begin where the packet after the headers begins.
    m_headerBytes = m_nextPacketStart >= 0 ? uint64_t(m_nextPacketStart) : m_syncPosition;
    return true;
}

// The page just handed to the stream (last of m_pages): does its last packet go on?
void aTheoraVideo::TrackPage()
{
    const ogg_page& page = m_dec->page;
    PageSpan& span = m_pages.back();
    const int segments = page.header_len > 26 ? page.header[26] : 0;
    // Byte 26 of an Ogg page header is the segment count and the sizes follow from byte 27. A last
    // size of 255 means the packet goes on: 600 bytes are stored as 255, 255, 90.
    span.endsOpen = segments > 0 && page.header_len >= 27 + segments && page.header[26 + segments] == 255;
    if (m_nextPacketStart < 0)
        m_nextPacketStart = int64_t(span.position);
}

// A packet was taken from the stream: note where it began and where the next begins.
void aTheoraVideo::TrackPacket()
{
    // Positions are those of pages, not of the packets in them. A page at 4096 that completes
    // three packets gives 4096 as the next start after the first two; after the third it is 4096
    // again if another packet begins there, otherwise the following page, or -1 until that page
    // arrives.
    m_packetStart = m_nextPacketStart < 0 ? int64_t(m_syncPosition) : m_nextPacketStart;
    while (!m_pages.empty() && m_pages.front().completes == 0)
        m_pages.pop_front(); // pages wholly inside this packet
    if (m_pages.empty()) {
        m_nextPacketStart = -1;
        return;
    }
    PageSpan& page = m_pages.front();
    --page.completes;
    if (page.completes > 0 || page.endsOpen) {
        m_nextPacketStart = int64_t(page.position);
        if (page.completes == 0)
            m_pages.pop_front();
    } else {
        m_pages.pop_front();
        m_nextPacketStart = m_pages.empty() ? -1 : int64_t(m_pages.front().position);
    }
}

// Leaves the next page of any stream in d.page and returns the bytes consumed, skipped ones
// included, or -1 when no further page can be read.
int64_t aTheoraVideo::NextOggPage()
{
    Decoder& d = *m_dec;
    int64_t skipped = 0;
    long r = 0;
    for (;;) {
        r = ogg_sync_pageseek(&d.sync, &d.page);
        if (r > 0)
            break;
        if (r < 0) {
            skipped += -r;
            m_syncPosition += uint64_t(-r);
            continue;
        }
        if (ReadData() == 0)
            return -1;
    }
    if (ogg_page_serialno(&d.page) != d.stream.serialno)
        a_logString("aTheoraVideo::NextOggPage - PAGE serial not Theora video");
    m_syncPosition += uint64_t(r);
    return r + skipped;
}

// Hands at most one page to the video stream. A page of another stream also gives a non-negative
// result, so callers ask for a packet again and come back if there is none.
int64_t aTheoraVideo::ReadPage()
{
    const uint64_t position = m_syncPosition;
    const int64_t n = NextOggPage();
    if (n < 0)
        return n;
    Decoder& d = *m_dec;
    if (ogg_page_serialno(&d.page) == d.stream.serialno) {
        ogg_stream_pagein(&d.stream, &d.page);
        if (m_tracking) {
            const uint64_t pageStart = m_syncPosition - uint64_t(d.page.header_len + d.page.body_len);
            m_pages.push_back({std::max(position, pageStart), ogg_page_packets(&d.page), false});
            TrackPage();
        }
    }
    return n;
}

int aTheoraVideo::TakePacket()
{
    // Packets read ahead by NumberKeyFrameAfterGap come before anything still in the stream, which
    // keeps the decoding order.
    if (!m_ahead.empty()) {
        AheadPacket& ahead = m_ahead.front();
        // p.packet is a bare pointer, so the bytes move to a member that outlives the queue entry.
        m_packetData = std::move(ahead.data);
        ogg_packet& p = m_dec->packet;
        p.packet = m_packetData.data();
        p.bytes = long(m_packetData.size());
        p.b_o_s = 0;
        p.e_o_s = ahead.endOfStream ? 1 : 0;
        p.granulepos = ahead.granulePosition;
        p.packetno = ahead.packetNumber;
        m_packetStart = ahead.start;
        m_ahead.pop_front();
        return 1;
    }
    const int r = ogg_stream_packetout(&m_dec->stream, &m_dec->packet);
    if (r > 0 && m_tracking)
        TrackPacket();
    return r;
}

// --- frames ----------------------------------------------------------------

// The key frame in m_dec->packet came after a gap: its number is the number of
// the packet that ends its page (the page's granule position) less the packets
// between them. Those packets are read ahead and kept for the frames to come.
bool aTheoraVideo::NumberKeyFrameAfterGap()
{
    Decoder& d = *m_dec;
    // Copied because the reads below overwrite d.packet, which must hold the key frame again on
    // return.
    AheadPacket key{{d.packet.packet, d.packet.packet + d.packet.bytes}, d.packet.granulepos, d.packet.packetno,
                    m_packetStart, d.packet.e_o_s != 0};
    int64_t granule = key.granulePosition;
    int64_t between = 0;
    // A packet without a granule position reads -1. If the third packet after the key frame is the
    // first to have one and it says frame 120, the key frame is 120 - 3 = 117.
    while (granule < 0 && ogg_stream_packetout(&d.stream, &d.packet) > 0) {
        if (m_tracking)
            TrackPacket();
        m_ahead.push_back({{d.packet.packet, d.packet.packet + d.packet.bytes}, d.packet.granulepos,
                           d.packet.packetno, m_packetStart, d.packet.e_o_s != 0});
        ++between;
        granule = d.packet.granulepos;
    }
    m_packetData = std::move(key.data);
    d.packet.packet = m_packetData.data();
    d.packet.bytes = long(m_packetData.size());
    d.packet.b_o_s = 0;
    d.packet.e_o_s = key.endOfStream ? 1 : 0;
    d.packet.granulepos = key.granulePosition;
    d.packet.packetno = key.packetNumber;
    m_packetStart = key.start;
    if (granule < 0)
        return false;
    // A number no video reaches (years of frames) is damage, not a position.
    const int64_t frame = theora_granule_frame(&d.state, granule) - between;
    if (frame < 0 || frame >= (int64_t(1) << 30))
        return false;
    // The granule position of a key frame: its number (plus the stream's
    // numbering bias) above the shift, nothing below.
    const int shift = theora_granule_shift(&d.info);
    // Asks the library which frame a key count of 1 stands for: 0 gives a bias of 1, and 1 gives a
    // bias of 0. With bias 1 and a shift of 6, frame 117 becomes 118 * 64 = 7552.
    const int64_t bias = 1 - theora_granule_frame(&d.state, ogg_int64_t(1) << shift);
    ogg_int64_t position = (frame + bias) << shift;
    // Must happen before the key frame is decoded, as the decoder counts on from this position.
    return theora_control(&d.state, TH_DECCTL_SET_GRANPOS, &position, sizeof position) == 0;
}

// Returns 1 with a decoded frame, 0 when the stream needs another page and -1 when the packet gave
// no usable frame and the next one should be tried.
int aTheoraVideo::DecodePacket(int32_t& frame, float& time, bool& key)
{
    Decoder& d = *m_dec;
    const int r = TakePacket();
    if (r == 0)
        return 0;
    if (r < 0) {
        // A gap in the stream: the frames after it build on what was lost.
        m_needKey = m_afterGap = true;
        return -1;
    }
    key = theora_packet_iskeyframe(&d.packet) == 1;
    if (m_needKey) {
        if (!key)
            return -1;
        if (m_afterGap && !NumberKeyFrameAfterGap())
            a_logString("aTheoraVideo: a key frame after a gap has no granule position");
        m_afterGap = false;
    }
    if (theora_decode_packetin(&d.state, &d.packet) != 0)
        return -1;
    // Cleared only after a successful decode, so a key frame that fails leaves the wait for
    // another one in force.
    m_needKey = false;
    if (d.packet.bytes > 0)
        d.pictureReady = true;
    frame = int32_t(theora_granule_frame(&d.state, d.state.granulepos));
    const double t = theora_granule_time(&d.state, d.state.granulepos);
    time = t < 0 ? -1.f : float(t);
    return t < 0 ? -1 : 1;
}

void aTheoraVideo::OnFrameDecoded(int32_t frame, float time, bool key)
{
    // m_currentFrame holds the decoder's own number, while m_lastKeyFrame, like the index, uses
    // the number in the whole video, which is m_frameOffset more.
    m_previousFrame = m_currentFrame;
    m_currentFrame = frame;
    m_decoderTime = time;
    if (key)
        m_lastKeyFrame = frame + m_frameOffset;
    if (m_index && m_index->NeedsBuild() && frame >= 0) {
        // The index entry pairs the frame's key frame with the offset of the page where its packet
        // begins, held to the 32-bit range.
        const int64_t start = std::max<int64_t>(m_packetStart, 0);
        m_index->SetEntry(uint32_t(frame + m_frameOffset),
                          {uint32_t(std::max(m_lastKeyFrame, 0)), uint32_t(std::min<int64_t>(start, UINT32_MAX))});
    }
}

void aTheoraVideo::DecodeFrame(bool noConvert)
{
    if (!m_running || !IsPlaying())
        return;
    for (;;) {
        int32_t frame = 0;
        float time = 0.f;
        bool key = false;
        const int r = DecodePacket(frame, time, key);
        if (r > 0) {
            // After frame 99, frame 100 is the normal case and 117 a jump.
            const bool jumped = frame > m_currentFrame + 1;
            OnFrameDecoded(frame, time, key);
            // Frames lost in a gap: the sound tracks and subtitles skip them too.
            if (jumped && !(m_index && m_index->NeedsBuild()))
                SyncSounds(float(GetFrame()) * m_frameDuration);
            if (!noConvert)
                ConvertFrame();
            return;
        }
        if (r < 0)
            continue;
        if (ReadPage() < 0) {
            OnEndOfFile();
            return;
        }
    }
}

void aTheoraVideo::OnEndOfFile()
{
    if (m_index && m_index->NeedsBuild()) {
        // Only the end of the file shows that every frame was seen, so the index is closed and
        // saved here; playback then begins from frame 0 with the tracks released.
        m_index->Finish();
        m_index->Save();
        m_tracking = false;
        m_pages.clear();
        if (Rewind() && IsPlaying()) {
            m_running = true;
            for (auto& track : m_tracks)
                track->SetPaused(false);
        }
    } else if (m_loop) {
        if (Rewind() && IsPlaying()) {
            m_running = true;
            for (auto& track : m_tracks)
                track->SetPaused(false);
        } else if (m_restarting) {
            Stop(); // the end again right after the top: nothing to loop
        } else if (IsPlaying()) {
            // No usable index: start the stream again from the top of the file.
            std::fseek(m_file.get(), 0, SEEK_SET);
            if (InitDecoder()) {
                m_tracking = false;
                m_pages.clear();
                m_currentFrame = m_previousFrame = m_lastKeyFrame = -1;
                m_frameOffset = 0;
                m_timeOffset = 0.f;
                // Frame 0 is shown at once, as after a rewind through the index.
                m_restarting = true;
                // This call can meet the end again and come back into OnEndOfFile; m_restarting
                // makes that inner call stop instead of recursing without end.
                DecodeFrame(false);
                m_restarting = false;
            } else {
                Stop();
            }
        }
    } else {
        Stop();
    }
}

void aTheoraVideo::ConvertFrame()
{
    Decoder& d = *m_dec;
    if (!d.stateReady || !d.pictureReady || m_currentFrame < 0)
        return;
    if (theora_decode_YUVout(&d.state, &d.yuv) != 0)
        return;
    const yuv_buffer& yuv = d.yuv;
    // Only the picture rectangle is converted, to the picture's top-left corner.
    const uint32_t ox = d.info.offset_x, oy = d.info.offset_y;
    const uint32_t planeW = uint32_t(std::max(yuv.y_width, 0)), planeH = uint32_t(std::max(yuv.y_height, 0));
    if (ox >= planeW || oy >= planeH || yuv.uv_width <= 0 || yuv.uv_height <= 0)
        return;
    const uint32_t w = std::min({d.info.frame_width, planeW - ox, m_frame.GetWidth()});
    const uint32_t h = std::min({d.info.frame_height, planeH - oy, m_frame.GetHeight()});
    // The chroma layout is read off the plane sizes: 960x544 chroma for 1920x1088 luma gives 1 and
    // 1, equal planes give 0 and 0.
    const int sx = yuv.uv_width < yuv.y_width ? 1 : 0;
    const int sy = yuv.uv_height < yuv.y_height ? 1 : 0;
    const uint32_t stride = m_frame.GetWidth();
    // Pairs of pixels share a chroma sample when columns are halved and every
    // sample of the row lies inside the chroma plane.
    const bool pairs = sx && ((ox + w - 1) >> 1) < uint32_t(yuv.uv_width);
    uint32_t* out = m_frame.Lock();
    for (uint32_t row = 0; row < h; ++row) {
        const uint32_t ly = oy + row;
        const uint32_t cy = std::min(ly >> sy, uint32_t(yuv.uv_height - 1));
        const unsigned char* yRow = yuv.y + ptrdiff_t(ly) * yuv.y_stride;
        const unsigned char* uRow = yuv.u + ptrdiff_t(cy) * yuv.uv_stride;
        const unsigned char* vRow = yuv.v + ptrdiff_t(cy) * yuv.uv_stride;
        uint32_t* dst = out + size_t(row) * stride;
        uint32_t x = 0;
        if (pairs) {
            if (ox & 1) { // the first column shares its sample with one left of the picture
                aYuvToRgb::Pixel(dst[0], yRow[ox], uRow[ox >> 1], vRow[ox >> 1]);
                x = 1;
            }
            // With ox 3 and w 10, column 3 is done alone, then n is 8 for columns 4 to 11, and the
            // loop below does column 12.
            const uint32_t n = w > x ? (w - x) & ~1u : 0;
            aYuvToRgb::PairRow(yRow + ox + x, uRow + ((ox + x) >> 1), vRow + ((ox + x) >> 1), dst + x, n);
            x += n;
        }
        for (; x < w; ++x) {
            const uint32_t lx = ox + x;
            const uint32_t cx = std::min(lx >> sx, uint32_t(yuv.uv_width - 1));
            aYuvToRgb::Pixel(dst[x], yRow[lx], uRow[cx], vRow[cx]);
        }
    }
    m_frame.Unlock();
}

// --- seeking and sound sync ------------------------------------------------

void aTheoraVideo::BuildIndexFor(float seconds)
{
    // Decodes unseen for about the frame time of wall-clock time; the end of the
    // file finishes the index.
    while (seconds > 0.f && m_running && IsPlaying() && m_index && m_index->NeedsBuild()) {
        // Ticks are milliseconds, so a decode shorter than one tick takes nothing off the budget.
        // The loop tests its conditions again each time because DecodeFrame can finish the index
        // or stop playback.
        const uint32_t start = plat::clock::Ticks();
        DecodeFrame(true);
        seconds -= float(plat::clock::Ticks() - start) * 0.001f;
    }
}

// The target counts frames of the whole video. Without a finished index only the current frame can
// be reached.
bool aTheoraVideo::SeekToFrame(int32_t target, bool soundSync)
{
    if (target == m_currentFrame + m_frameOffset)
        return true;
    if (!IsPlaying() || !m_dec->stateReady || !m_index || m_index->NeedsBuild() || target < 0 ||
        uint32_t(target) >= m_index->GetCount())
        return false;
    const aVideoSeekIndexEntry* entry = m_index->Find(uint32_t(target));
    if (!entry || entry->keyFrame > uint32_t(target))
        return false;
    const int32_t key = int32_t(entry->keyFrame);
    // Decoding on is enough when the target lies ahead within the same key frame's group: at frame
    // 110 with key frame 100, frame 115 needs five more frames, but 105 needs a restart from 100.
    const bool fileSeek = !(key == m_lastKeyFrame && m_currentFrame + m_frameOffset < target);
    uint32_t skip = 0;
    Decoder& d = *m_dec;
    if (fileSeek) {
        const aVideoSeekIndexEntry* keyEntry = m_index->Find(uint32_t(key));
        if (!keyEntry)
            return false;
        // Packets of earlier frames that begin on the key frame's page come first.
        for (int32_t f = key - 1; f >= 0; --f) {
            // Index offsets are those of pages: if frames 98 and 99 share the offset of key frame
            // 100, skip becomes 2.
            const aVideoSeekIndexEntry* e = m_index->Find(uint32_t(f));
            if (!e || e->offset != keyEntry->offset)
                break;
            ++skip;
        }
        // No seek lands inside the headers, whose packets would otherwise be taken for frames.
        const uint64_t position = std::max<uint64_t>(m_headerBytes, keyEntry->offset);
        if (std::fseek(m_file.get(), long(position), SEEK_SET) != 0)
            return false;
        m_syncPosition = position;
        // Buffered bytes and half-built packets belong to the old position, and so does the
        // decoder's reference picture, so all of them are started afresh.
        ogg_sync_reset(&d.sync);
        ogg_stream_reset(&d.stream);
        theora_clear(&d.state);
        d.stateReady = d.pictureReady = false;
        if (theora_decode_init(&d.state, &d.info) != 0)
            return false;
        d.stateReady = true;
        m_tracking = false;
        m_pages.clear();
        m_ahead.clear();
    }
    bool waitForKey = fileSeek;
    for (;;) {
        const int r = TakePacket();
        if (r == 0) {
            if (ReadPage() < 0)
                return false;
            continue;
        }
        if (r < 0)
            continue;
        const bool isKey = theora_packet_iskeyframe(&d.packet) == 1;
        if (waitForKey) {
            // The count runs down before the key test; otherwise an earlier key frame on the same
            // page could be mistaken for the wanted one.
            if (skip > 0) {
                --skip;
                continue;
            }
            if (!isKey)
                continue;
        }
        if (theora_decode_packetin(&d.state, &d.packet) != 0)
            continue;
        if (d.packet.bytes > 0)
            d.pictureReady = true;
        const int32_t frame = int32_t(theora_granule_frame(&d.state, d.state.granulepos));
        const double time = theora_granule_time(&d.state, d.state.granulepos);
        if (time < 0)
            continue;
        if (waitForKey) {
            waitForKey = false;
            m_needKey = m_afterGap = false;
            // The new decoder counts from its own start: if it calls key frame 100 number 0, the
            // offset is 100, which at 0.04 s per frame adds 4 s.
            m_frameOffset = key - frame;
            m_timeOffset = m_frameDuration * float(m_frameOffset);
        }
        OnFrameDecoded(frame, float(time), isKey);
        const int32_t shown = frame + m_frameOffset;
        if (shown == target) {
            if (soundSync)
                SyncSounds(GetTime());
            return true;
        }
        if (shown > target)
            return false;
    }
}

bool aTheoraVideo::Rewind()
{
    if (!SeekToFrame(0, true))
        return false;
    // Shows frame 0 at once instead of waiting for the next decode in Update.
    ConvertFrame();
    return true;
}

void aTheoraVideo::SyncSounds(float time)
{
    const uint32_t ms = uint32_t(std::max(time, 0.f) * 1000.f);
    for (auto& track : m_tracks) {
        // A track that has already run out is started again before it is placed, so a rewind
        // brings its sound back; while the video is paused it stays stopped.
        if (m_running && !track->IsPlaying())
            track->Play(false);
        track->SetPosition(ms);
    }
    if (m_subtitles)
        m_subtitles->SetTime(time);
}
