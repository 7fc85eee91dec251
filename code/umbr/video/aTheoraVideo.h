#pragma once
#include "umbr/kernel/aColor.h"
#include "umbr/util/aRect.h"
#include "umbr/util/aVec2.h"
#include "umbr/video/aSubtitles.h"
#include "umbr/video/aVideoFrame.h"
#include "umbr/video/aVideoMask.h"
#include "umbr/video/aVideoSeekIndex.h"
#include "umbr/video/aVideoSoundTrack.h"

#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

// Plays an Ogg Theora file into a 32-bit picture, one frame per frame time,
// with optional sound tracks kept in step, subtitles, an alpha mask, looping
// and a per-video seek index that is built on the first play.
class aTheoraVideo {
public:
    aTheoraVideo();
    ~aTheoraVideo();
    aTheoraVideo(const aTheoraVideo&) = delete;
    aTheoraVideo& operator=(const aTheoraVideo&) = delete;

    // True when the file is open and its headers were read.
    bool Play(const std::string& path, bool loop, bool rewrite, const char* sound1, const char* sound2,
              const char* subtitles, const aVideoMask* mask, bool useSeekIndex, bool keepSounds);
    void Update(float frameTime);
    void Draw(float x, float y, aColor color, const aRect* source = nullptr, const aVec2* scale = nullptr,
              float angle = 0.f, const aVec2* centre = nullptr);
    void Pause(bool pause);
    void Stop();
    bool IsPlaying() const { return m_file != nullptr; }
    // Picture size.
    uint32_t GetWidth() const;
    uint32_t GetHeight() const;
    // Seconds: the time of the last decoded frame.
    float GetTime() const { return m_timeOffset + m_decoderTime; }

    // The frame shown (its number from the start of the file), -1 before the first.
    int32_t GetFrame() const { return m_currentFrame < 0 ? -1 : m_currentFrame + m_frameOffset; }
    const aVideoFrame& GetFrameImage() const { return m_frame; }
    const aSubtitles* GetSubtitles() const { return m_subtitles.get(); }
    const aVideoSeekIndex* GetSeekIndex() const { return m_index.get(); }

private:
    struct Decoder;
    struct FileCloser {
        void operator()(FILE* f) const { std::fclose(f); }
    };
    // A page handed to the video stream, for finding where each packet starts.
    struct PageSpan {
        uint64_t position = 0;
        int completes = 0; // packets that end on the page
        bool endsOpen = false; // its last packet goes on in the next page
    };

    bool InitDecoder();
    void ReleaseDecoder();
    bool ParseOGGHeaders();
    size_t ReadData();
    int64_t NextOggPage();
    int64_t ReadPage();
    int TakePacket();
    int DecodePacket(int32_t& frame, float& time, bool& key);
    void OnFrameDecoded(int32_t frame, float time, bool key);
    void DecodeFrame(bool noConvert);
    void OnEndOfFile();
    void ConvertFrame();
    void BuildIndexFor(float seconds);
    bool SeekToFrame(int32_t frame, bool soundSync);
    bool Rewind();
    void SyncSounds(float time);
    void StopSounds(bool forced);
    void ApplyAlpha(const aVideoMask* mask);
    void TrackPage();
    void TrackPacket();

    std::unique_ptr<Decoder> m_dec;
    bool m_loop = false;
    std::unique_ptr<FILE, FileCloser> m_file;
    aVideoFrame m_frame;
    const aVideoMask* m_lastMask = nullptr;
    std::vector<std::unique_ptr<aVideoSoundTrack>> m_tracks;
    std::unique_ptr<aSubtitles> m_subtitles;
    std::unique_ptr<aVideoSeekIndex> m_index;
    bool m_running = false;
    int32_t m_currentFrame = -1;
    int32_t m_previousFrame = -1;
    int32_t m_lastKeyFrame = -1; // numbered from the start of the file
    int32_t m_frameOffset = 0;
    float m_frameAccumulator = 0.f;
    float m_decoderTime = 0.f;
    float m_timeOffset = 0.f;
    float m_frameDuration = 0.f;
    // File position where the frames begin (after the header pages).
    uint64_t m_headerBytes = 0;
    // File position of the next byte the sync state has not handed out.
    uint64_t m_syncPosition = 0;
    // Packet start positions, followed while the index is built.
    bool m_tracking = false;
    std::deque<PageSpan> m_pages;
    int64_t m_nextPacketStart = -1;
    int64_t m_packetStart = 0;
    bool m_keepSounds = false;
    bool m_restarting = false; // reopened at the end of the file, not yet past frame 0
    // Delta frames are skipped until a key frame: at the start and after a gap
    // (a page lost to its checksum). After a gap the key frame takes its number
    // from the page's granule position, found by reading ahead to the packet
    // that carries it; the packets read ahead wait here.
    struct AheadPacket {
        std::vector<unsigned char> data;
        int64_t granulePosition = -1;
        int64_t packetNumber = 0;
        int64_t start = 0; // file position, for the seek index
        bool endOfStream = false;
    };
    bool m_needKey = true;
    bool m_afterGap = false;
    std::deque<AheadPacket> m_ahead;
    std::vector<unsigned char> m_packetData; // the bytes of a packet taken from m_ahead
    bool NumberKeyFrameAfterGap();
};
