// Sections: fakes and fixture; decoding and timing; seek index; sound, subtitles and masks; broken
// input; files and archives; mixer and device.
#include "umbr/video/aTheoraVideo.h"
#include "platform/core/LittleEndian.h"
#include "umbr/video/aVideoDeviceTexture.h"

#include "VideoGen.h"
#include "VideoTestSupport.h"
#include "platform/audio/System.h"
#include "platform/core/Clock.h"
#include "umbr/sound/aFModEngine.h"
#include "umbr/sound/aSound.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/testing/ZipWriter.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

// --- fakes and fixture -----------------------------------------------------

// A sound track whose position the test sets.
struct TrackState {
    std::string path, group;
    // Filled by the player's calls through `FakeTrack`; `plays` and `stops` count calls, the flags
    // hold the latest state.
    bool playing = false, paused = false, loop = false;
    uint32_t position = 0;
    int plays = 0, stops = 0;
};

// Writes each call into a `TrackState` that the fixture holds too, so a test can still read
// `stops` after the player has destroyed the track. The position does not run by itself: it
// changes when the test or the player sets it.
class FakeTrack : public aVideoSoundTrack {
public:
    explicit FakeTrack(std::shared_ptr<TrackState> s) : m_s(std::move(s)) {}
    void Play(bool loop) override
    {
        m_s->playing = true;
        m_s->paused = false;
        m_s->loop = loop;
        // Starting again begins at 0, so a position meant for a test must be set after the video's
        // `Play`.
        m_s->position = 0;
        ++m_s->plays;
    }
    void SetPaused(bool paused) override { m_s->paused = paused; }
    void Stop() override
    {
        m_s->playing = false;
        ++m_s->stops;
    }
    bool IsPlaying() const override { return m_s->playing; }
    uint32_t GetPosition() const override { return m_s->position; }
    void SetPosition(uint32_t ms) override { m_s->position = ms; }

private:
    std::shared_ptr<TrackState> m_s;
};

// One alpha value over the whole area, so any pixel inside the mask can be checked against the
// same number.
class TestMask : public aVideoMask {
public:
    TestMask(uint32_t w, uint32_t h, uint8_t a) : m_w(w), m_h(h), m_alpha(size_t(w) * h, a) {}
    uint32_t GetWidth() const override { return m_w; }
    uint32_t GetHeight() const override { return m_h; }
    bool ReadAlpha(std::vector<uint8_t>& alpha) const override
    {
        alpha = m_alpha;
        return true;
    }

private:
    uint32_t m_w, m_h;
    std::vector<uint8_t> m_alpha;
};

struct aTheoraVideoTest : VideoTempDir {
    // One state for each track loaded during the test, oldest first. `tracks.back()` therefore
    // belongs to the latest `Play` that named a sound.
    std::vector<std::shared_ptr<TrackState>> tracks;

    void SetUp() override
    {
        VideoTempDir::SetUp();
        // With the clock standing still, the picture moves through the step given to `Update` and
        // the position of the sound, which makes every expected frame number exact.
        plat::clock::Pin(0);
        // Runs for each sound the player loads and records path and group. The lambda holds
        // `this`, so it must not outlive the fixture.
        aVideoSoundTrack::SetLoader([this](const std::string& path, const std::string& group) {
            auto s = std::make_shared<TrackState>();
            s->path = path;
            s->group = group;
            tracks.push_back(s);
            return std::unique_ptr<aVideoSoundTrack>(std::make_unique<FakeTrack>(s));
        });
    }
    void TearDown() override
    {
        // Takes away the loader that points into this fixture before the fixture goes.
        aVideoSoundTrack::SetLoader(nullptr);
        plat::clock::Unpin();
        VideoTempDir::TearDown();
    }

    std::string Make(const std::string& name, const videogen::VideoParams& params)
    {
        const std::string path = Path(name + ".ogv");
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this
        // function has to return the path.
        EXPECT_TRUE(videogen::WriteFile(path, videogen::EncodeVideo(params)));
        return path;
    }
    // Seconds a frame lasts: 1 / 25 = 0.04 at the default rate.
    static float Duration(const videogen::VideoParams& s) { return float(s.fpsDenominator) / float(s.fpsNumerator); }
};

// Reads the number drawn into the picture itself. Compared with `GetFrame`, which is the player's
// own count, it shows a picture that does not belong to its number.
int Shown(const aTheoraVideo& v)
{
    return videogen::ReadFrameNumber(v.GetFrameImage().GetPixels(), v.GetFrameImage().GetWidth());
}

videogen::VideoParams Short(uint32_t frames = 40)
{
    videogen::VideoParams s;
    s.frames = frames;
    return s;
}

// The conversion the player must give, computed independently per pixel.
uint32_t Expected(const videogen::Picture& p, uint32_t x, uint32_t y)
{
    auto clamp = [](int v) { return uint32_t(std::clamp(v, 0, 255)); };
    // One chroma sample serves a block of 2 x 2 pixels: the pixel x = 5, y = 3 takes column 2, row
    // 1 of the u and v planes.
    const int Y = p.y[size_t(y) * p.width + x];
    const int U = p.u[size_t(y / 2) * (p.width / 2) + x / 2];
    const int V = p.v[size_t(y / 2) * (p.width / 2) + x / 2];
    // Fixed point with 8 fraction bits: Y = 16 gives 4768 - 4768 = 0, and Y = 235 gives 65262 >> 8
    // = 254. The chroma constants leave 128, a rounding half, at the neutral value: 409 * 128 -
    // 52224 = 128, which shifts to 0. Each term is shifted before the sum; one shift over the
    // whole sum could differ by 1.
    const int yy = (298 * Y - 4768) >> 8;
    const uint32_t r = clamp(yy + ((409 * V - 52224) >> 8));
    const uint32_t g = clamp(yy - (((208 * V - 26496) >> 8) + ((100 * U - 12672) >> 8)));
    const uint32_t b = clamp(yy + ((516 * U - 65920) >> 8));
    return r << 16 | g << 8 | b;
}

} // namespace

// --- decoding and timing ---------------------------------------------------

TEST_F(aTheoraVideoTest, DecodedPixelsAreTheConvertedPicture)
{
    // The first picture fills its coded frame, whose sides are multiples of 16. The second sits at
    // an even offset inside a larger frame. The third has odd sizes and odd offsets, so the pixel
    // pairs that share a chroma sample do not start at column 0.
    struct Case {
        uint32_t width, height, offsetX, offsetY;
    } cases[] = {{96, 64, 0, 0}, {90, 50, 8, 16}, {83, 41, 5, 3}};
    for (const Case& c : cases) {
        videogen::VideoParams params = Short(3);
        params.width = c.width;
        params.height = c.height;
        params.offsetX = c.offsetX;
        params.offsetY = c.offsetY;
        const std::string path = Make("pixels", params);
        // A second decoding of the same file gives the planes to compare with, so losses of the
        // encoding appear on both sides and cancel out.
        const videogen::RawVideo raw = videogen::DecodeRaw(ReadBytes(path));
        ASSERT_EQ(raw.frames.size(), 3u);

        aTheoraVideo video;
        ASSERT_TRUE(video.Play(path, false, false, nullptr, nullptr, nullptr, nullptr, false, false));
        EXPECT_EQ(video.GetWidth(), c.width);
        EXPECT_EQ(video.GetHeight(), c.height);
        const aVideoFrame& img = video.GetFrameImage();
        ASSERT_EQ(img.GetWidth(), videogen::CodedWidth(params));
        ASSERT_EQ(img.GetHeight(), videogen::CodedHeight(params));
        ASSERT_EQ(video.GetFrame(), 0);
        EXPECT_EQ(Shown(video), 0);
        int wrong = 0;
        for (uint32_t y = 0; y < c.height; ++y)
            for (uint32_t x = 0; x < c.width; ++x) {
                const uint32_t px = img.GetPixels()[size_t(y) * img.GetWidth() + x];
                // The player moves the picture to the top left corner of its image: image pixel
                // (x, y) comes from coded pixel (x + offsetX, y + offsetY). The image itself keeps
                // the coded size, hence the row length `img.GetWidth()`.
                const uint32_t want = 0xFF000000u | Expected(raw.frames[0], x + c.offsetX, y + c.offsetY);
                // Counting gives one failure per size instead of one for every wrong pixel.
                wrong += px != want;
            }
        EXPECT_EQ(wrong, 0) << c.width << "x" << c.height;
        // Outside the picture nothing is written: only the alpha is set.
        if (c.width < img.GetWidth()) {
            EXPECT_EQ(img.GetPixels()[c.width], 0xFF000000u);
        }
        // The red and blue halves come out as red and blue.
        const uint32_t red = img.GetPixels()[size_t(20) * img.GetWidth() + 4];
        const uint32_t blue = img.GetPixels()[size_t(20) * img.GetWidth() + c.width - 4];
        EXPECT_GE((red >> 16) & 0xff, 240u);
        EXPECT_LE(red & 0xffff, 0x1010u);
        EXPECT_GE(blue & 0xff, 240u);
        EXPECT_LE((blue >> 8) & 0xffff, 0x1010u);
    }
}

TEST_F(aTheoraVideoTest, OneFramePerUpdateAndOnlyWhenDue)
{
    const videogen::VideoParams params = Short();
    const float dur = Duration(params);
    aTheoraVideo video;
    ASSERT_TRUE(video.Play(Make("steps", params), false, false, nullptr, nullptr, nullptr, nullptr, false, false));
    EXPECT_EQ(video.GetFrame(), 0); // shown at Play, without any update
    // In frame lengths, 0.5 + 0.25 + 0.5 = 1.25 brings frame 1. The step of 5.5 shows one more
    // frame, not five, and the later rows fit a remainder of 0.75: 0.2 more makes 0.95 and stays
    // on frame 2, another 0.1 makes 1.05 and brings frame 3.
    struct Step {
        float dt;
        int frame;
    } steps[] = {{0.f, 0},         {dur * 0.5f, 0}, {dur * 0.25f, 0}, {dur * 0.5f, 1}, {dur * 5.5f, 2},
                 {dur * 0.2f, 2},  {dur * 0.1f, 3}, {dur * 1.01f, 4}, {dur * 0.5f, 4}};
    for (const Step& s : steps) {
        video.Update(s.dt);
        EXPECT_EQ(video.GetFrame(), s.frame) << s.dt;
        EXPECT_EQ(Shown(video), s.frame);
    }
    video.Pause(true);
    video.Update(dur * 3.f);
    EXPECT_EQ(video.GetFrame(), 4);
    video.Pause(false);
    // The three frame lengths spent paused are not made up: the same step after the pause moves on
    // by a single frame.
    video.Update(dur * 3.f);
    EXPECT_EQ(video.GetFrame(), 5);
}

TEST_F(aTheoraVideoTest, EndLoopsToFrameZeroOrStops)
{
    const videogen::VideoParams params = Short(20);
    // One and a half frame lengths make a new frame due at each update, so `seen` gets every frame
    // once.
    const float step = Duration(params) * 1.5f;
    for (bool index : {false, true}) {
        for (bool loop : {false, true}) {
            // Each combination has a file name of its own, so an index saved for one play is not
            // picked up by another.
            const std::string path = Make(std::string("end") + (index ? "i" : "") + (loop ? "l" : ""), params);
            aTheoraVideo video;
            ASSERT_TRUE(video.Play(path, loop, false, nullptr, nullptr, nullptr, nullptr, index, false));
            std::vector<int> seen;
            for (int i = 0; i < 45 && video.IsPlaying(); ++i) {
                seen.push_back(video.GetFrame());
                EXPECT_EQ(Shown(video), video.GetFrame());
                video.Update(step);
            }
            if (!loop) {
                EXPECT_FALSE(video.IsPlaying());
                // Frame 19 stays up for one round like the others; the update after it stops the
                // video.
                EXPECT_EQ(seen.size(), 20u);
                // An update of a video that has already ended must do nothing.
                video.Update(step);
                continue;
            }
            ASSERT_TRUE(video.IsPlaying());
            // 0..19, then frame 0 again at the end of the file, 1..19 and 0 again.
            ASSERT_GE(seen.size(), 42u);
            // Entry i is the frame shown before update i. The second pass begins at entry 20 and
            // the third at entry 40, which is why at least 42 entries are asked for.
            for (size_t i = 0; i < 20; ++i)
                EXPECT_EQ(seen[i], int(i));
            EXPECT_EQ(seen[20], 0);
            EXPECT_EQ(seen[21], 1);
            EXPECT_EQ(seen[40], 0);
        }
    }
}

// --- seek index ------------------------------------------------------------

TEST_F(aTheoraVideoTest, FirstCompletePlayWritesTheSeekIndexAndTheSecondUsesIt)
{
    const videogen::VideoParams params; // 250 frames
    const std::string path = Make("indexed", params);
    const std::string seek = Path("indexed.seek");
    {
        aTheoraVideo video;
        ASSERT_TRUE(video.Play(path, true, false, Path("indexed.ogg").c_str(), nullptr, nullptr, nullptr, true, false));
        ASSERT_EQ(tracks.size(), 1u);
        EXPECT_EQ(tracks[0]->group, "aTheoraVideoPlayer");
        // The whole file was decoded unseen (the clock is pinned), the index
        // saved and the video rewound; the sound starts with the picture.
        ASSERT_TRUE(std::filesystem::exists(seek));
        // Four bytes for the count and eight for each frame: 4 + 250 * 8 = 2004.
        EXPECT_EQ(std::filesystem::file_size(seek), 2004u);
        EXPECT_EQ(video.GetFrame(), 0);
        EXPECT_EQ(Shown(video), 0);
        EXPECT_TRUE(tracks[0]->playing);
        // The video loops, but in the play that builds the index its track is started without
        // looping. The second play below starts its track with looping.
        EXPECT_FALSE(tracks[0]->loop);
        video.Update(Duration(params) * 1.5f);
        EXPECT_EQ(video.GetFrame(), 1);
    }
    EXPECT_TRUE(tracks[0]->stops > 0);

    // An odd time stamp serves as a marker: if the second play wrote the file again, the
    // comparison at the end of the test would see a newer time.
    std::filesystem::last_write_time(seek, std::filesystem::file_time_type());
    const auto bytes = ReadBytes(seek);
    aTheoraVideo video;
    ASSERT_TRUE(video.Play(path, true, false, Path("indexed.ogg").c_str(), nullptr, nullptr, nullptr, true, false));
    ASSERT_NE(video.GetSeekIndex(), nullptr);
    EXPECT_FALSE(video.GetSeekIndex()->NeedsBuild());
    EXPECT_EQ(video.GetSeekIndex()->GetCount(), 250u);
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_TRUE(tracks[1]->playing); // started at Play: nothing to build
    EXPECT_TRUE(tracks[1]->loop);
    EXPECT_EQ(video.GetFrame(), 0);
    // Key frames every 16 frames; offsets rise with the frames.
    const aVideoSeekIndex& index = *video.GetSeekIndex();
    for (uint32_t f = 0; f < 250; ++f) {
        // Integer division finds the key frame at or before f: 37 / 16 * 16 = 32.
        EXPECT_EQ(index.Find(f)->keyFrame, f / 16 * 16) << f;
        if (f > 0) {
            EXPECT_GE(index.Find(f)->offset, index.Find(f - 1)->offset);
        }
    }
    // Every frame can be reached through the index: jump there with the sound.
    const float dur = Duration(params);
    // The targets sit on, just before and just after key frames (15, 16, 17, 31, 32), and include
    // the last frame and steps to lower numbers.
    for (int target : {5, 16, 17, 31, 32, 100, 101, 240, 249, 3, 0, 15, 48, 47}) {
        // The sound is ahead by (target - current) frames and a half.
        const float time = float(target + 1) * dur + 0.5f * dur;
        tracks[1]->position = uint32_t(time * 1000.f + 0.5f);
        // Sound that is ahead moves the picture forward. To reach the same or a lower number the
        // video is started again from frame 0.
        if (target <= video.GetFrame())
            video.Play(path, true, false, Path("indexed.ogg").c_str(), nullptr, nullptr, nullptr, true, false);
        if (target == 0)
            continue;
        // A restart loads a new track at position 0, so the position is set on the latest track.
        tracks.back()->position = uint32_t(time * 1000.f + 0.5f);
        // A step of 0 adds no time, so the jump comes from the sound alone.
        video.Update(0.f);
        EXPECT_EQ(video.GetFrame(), target);
        EXPECT_EQ(Shown(video), target);
    }
    EXPECT_EQ(ReadBytes(seek), bytes);
    EXPECT_EQ(std::filesystem::last_write_time(seek), std::filesystem::file_time_type());
}

// --- sound, subtitles and masks --------------------------------------------

TEST_F(aTheoraVideoTest, PictureCatchesUpWithTheSoundTrack)
{
    videogen::VideoParams params = Short(64);
    // 0.125 s has an exact binary value, so the expected frame counts do not hang on rounding.
    params.fpsNumerator = 8; // a frame lasts 0.125 s
    const std::string path = Make("eight", params);
    aTheoraVideo warm; // builds the index
    ASSERT_TRUE(warm.Play(path, false, false, nullptr, nullptr, nullptr, nullptr, true, false));
    warm.Stop();

    // The lead is divided by 0.125 s and rounded down: 0.5 s gives 4 frames, 0.1 s none, 0.126 s
    // one and 2 s sixteen. Sound that lags (-1) does not move the picture.
    struct Case {
        float ahead;
        int frames;
    } cases[] = {{0.5f, 4}, {0.1f, 0}, {0.126f, 1}, {2.0f, 16}, {-1.f, 0}};
    for (const Case& c : cases) {
        aTheoraVideo video;
        ASSERT_TRUE(video.Play(path, false, false, "voice.ogg", nullptr, nullptr, nullptr, true, false));
        ASSERT_EQ(video.GetFrame(), 0);
        // The position is unsigned, so a time before the start is held at 0: 0.125 - 1 would be
        // negative.
        const float soundTime = std::max(video.GetTime() + c.ahead, 0.f);
        tracks.back()->position = uint32_t(soundTime * 1000.f + 0.5f);
        video.Update(0.f);
        EXPECT_EQ(video.GetFrame(), c.frames) << c.ahead;
        EXPECT_EQ(Shown(video), c.frames);
    }
    // Without an index the picture stays behind.
    aTheoraVideo plain;
    ASSERT_TRUE(plain.Play(path, false, false, "voice.ogg", nullptr, nullptr, nullptr, false, false));
    tracks.back()->position = 3000;
    plain.Update(0.f);
    EXPECT_EQ(plain.GetFrame(), 0);
}

TEST_F(aTheoraVideoTest, SubtitlesFollowThePicture)
{
    const videogen::VideoParams params = Short(100); // 4 s
    const std::string srt = videogen::SubtitleText(4.f);
    WriteBytes("sub.srt", srt);
    aTheoraVideo video;
    ASSERT_TRUE(video.Play(Make("sub", params), false, false, nullptr, nullptr, Path("sub.srt").c_str(), nullptr,
                           false, false));
    ASSERT_NE(video.GetSubtitles(), nullptr);
    ASSERT_EQ(video.GetSubtitles()->GetEntries().size(), 3u);
    EXPECT_EQ(video.GetSubtitles()->GetText(), nullptr);
    for (int i = 0; i < 20; ++i)
        video.Update(Duration(params) * 1.5f);
    // Each update shows one more frame, so frame 20 is up and the clock stands at 21 * 0.04 = 0.84
    // s. The updates themselves add up to 1.2 s: the subtitles keep to the picture, not to the
    // time passed.
    EXPECT_NEAR(video.GetSubtitles()->GetClock(), 21 * Duration(params), 1e-4);
    ASSERT_NE(video.GetSubtitles()->GetText(), nullptr);
    EXPECT_EQ((*video.GetSubtitles()->GetText())[0], u"A sample video");
    video.Stop();
    // After `Stop` the subtitle object is still there, but empty.
    EXPECT_TRUE(video.GetSubtitles()->GetEntries().empty());
}

TEST_F(aTheoraVideoTest, MaskAlphaIsAppliedAgainAfterAnUnmaskedPlayOrANewPicture)
{
    const std::string small = Make("small", Short(2));
    videogen::VideoParams big = Short(2);
    big.width = 128;
    const std::string large = Make("large", big);
    // Smaller than the 96 x 64 picture, so there are pixels the mask does not reach, right of
    // column 39 and below row 19.
    TestMask mask(40, 20, 0x40);
    auto alphaAt = [](const aTheoraVideo& v, uint32_t x, uint32_t y) {
        return v.GetFrameImage().GetPixels()[size_t(y) * v.GetFrameImage().GetWidth() + x] >> 24;
    };
    aTheoraVideo video;
    ASSERT_TRUE(video.Play(small, false, false, nullptr, nullptr, nullptr, &mask, false, false));
    EXPECT_EQ(alphaAt(video, 0, 0), 0x40u);
    EXPECT_EQ(alphaAt(video, 39, 19), 0x40u);
    EXPECT_EQ(alphaAt(video, 40, 19), 0u); // outside the mask: what the new picture held
    EXPECT_EQ(alphaAt(video, 39, 20), 0u);

    ASSERT_TRUE(video.Play(small, false, false, nullptr, nullptr, nullptr, nullptr, false, false));
    // An unmasked play makes the whole picture opaque. Here the mask's alpha has to be gone, and
    // the next masked play has to apply it again although the picture size is unchanged.
    EXPECT_EQ(alphaAt(video, 0, 0), 0xFFu);
    EXPECT_EQ(alphaAt(video, 40, 20), 0xFFu);
    ASSERT_TRUE(video.Play(small, false, false, nullptr, nullptr, nullptr, &mask, false, false));
    EXPECT_EQ(alphaAt(video, 0, 0), 0x40u);
    EXPECT_EQ(alphaAt(video, 40, 20), 0xFFu); // the rest keeps what the picture held

    ASSERT_TRUE(video.Play(large, false, false, nullptr, nullptr, nullptr, &mask, false, false));
    // The wider video needs a new picture, so alpha outside the mask is back to 0 and the mask
    // must be applied to the new pixels.
    EXPECT_EQ(video.GetFrameImage().GetWidth(), 128u);
    EXPECT_EQ(alphaAt(video, 0, 0), 0x40u);
    EXPECT_EQ(alphaAt(video, 100, 0), 0u);
}

TEST_F(aTheoraVideoTest, SoundTracksPauseStopAndStayWhenKept)
{
    const std::string path = Make("snd", Short(10));
    aTheoraVideo video;
    // The last argument asks for the tracks to be kept: they survive `Stop` and end with the next
    // `Play`.
    ASSERT_TRUE(video.Play(path, false, false, "a.ogg", "b.ogg", nullptr, nullptr, false, true));
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_TRUE(tracks[0]->playing && tracks[1]->playing);
    video.Pause(true);
    EXPECT_TRUE(tracks[0]->paused && tracks[1]->paused);
    video.Pause(false);
    EXPECT_FALSE(tracks[0]->paused);
    video.Stop(); // kept: they go on
    EXPECT_FALSE(video.IsPlaying());
    EXPECT_TRUE(tracks[0]->playing);
    EXPECT_FALSE(tracks[0]->paused);
    EXPECT_EQ(tracks[0]->stops, 0);

    ASSERT_TRUE(video.Play(path, false, false, "", nullptr, nullptr, nullptr, false, false));
    EXPECT_EQ(tracks.size(), 2u); // an empty name loads nothing
    EXPECT_EQ(tracks[0]->stops, 1); // the kept tracks went with the new play
    video.Stop();
    // Drawing after `Stop`, with no picture to show, must be harmless.
    video.Draw(0, 0, 0xFFFFFFFFu);
}

// --- broken input ----------------------------------------------------------

TEST_F(aTheoraVideoTest, BrokenVideosAreLoggedAndNeverCrash)
{
    const auto good = videogen::EncodeVideo(Short(30));
    const auto sound = videogen::EncodeTone(1.f);
    // Holds the length to that of the file, so a cut longer than the video gives the whole video.
    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + std::min(n, good.size())); };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // True demands that the video plays. False demands nothing, since a file that is cut short
        // may or may not yield a first frame; the loop then checks that a failed `Play` leaves an
        // empty player.
        bool plays;
        const char* log;
    } cases[] = {
        {"empty", {}, false, "aTheoraPlayer: Error parse ogg headers."},
        {"garbage", std::vector<uint8_t>(5000, 0x5a), false, "aTheoraPlayer: Error parse ogg headers."},
        {"vorbis", sound, false, "aTheoraPlayer: Error parse ogg headers."},
        {"first-page", cut(100), false, "End of file while searching for codec headers."},
        {"headers-only", cut(3000), false, nullptr},
        {"tail-cut", cut(good.size() * 9 / 10), true, nullptr},
    };
    for (const Case& c : cases) {
        WriteBytes(std::string(c.name) + ".ogv", c.bytes);
        for (bool index : {false, true}) {
            aTheoraVideo video;
            const bool played = video.Play(Path(std::string(c.name) + ".ogv"), true, false, nullptr, nullptr,
                                           nullptr, nullptr, index, false);
            if (c.plays) {
                EXPECT_TRUE(played) << c.name;
            }
            if (!played) {
                EXPECT_FALSE(video.IsPlaying()) << c.name;
                EXPECT_EQ(video.GetWidth(), 0u);
            }
            // Updates and the draw run whether or not `Play` succeeded, because callers may go on
            // using a player that did not start.
            for (int i = 0; i < 40; ++i)
                video.Update(0.05f);
            video.Draw(0, 0, 0xFFFFFFFFu);
        }
        if (c.log) {
            EXPECT_TRUE(log.HasFragment(c.log)) << c.name;
        }
    }
    aTheoraVideo video;
    EXPECT_FALSE(video.Play(Path("absent.ogv"), false, false, nullptr, nullptr, nullptr, nullptr, true, false));
    EXPECT_TRUE(log.HasFragment("absent.ogv"));

    // Damaged bytes anywhere after the headers, and damaged headers.
    for (size_t at = 40; at < good.size(); at += 397) {
        auto bad = good;
        for (size_t k = at; k < std::min(at + 24, bad.size()); ++k)
            bad[k] ^= uint8_t(0xA5 + k);
        WriteBytes("bad.ogv", bad);
        // An index left from the damage before would be read in place of a new one. Without it the
        // first round may build an index from the damaged video, and the second may read it.
        std::filesystem::remove(Path("bad.seek"));
        for (int round = 0; round < 2; ++round) {
            aTheoraVideo v;
            if (v.Play(Path("bad.ogv"), true, false, "s.ogg", nullptr, nullptr, nullptr, true, false)) {
                for (int i = 0; i < 70; ++i) {
                    // Rises by 97 ms an update and falls back after 1455 to 52, so the sound runs
                    // ahead and also jumps backwards.
                    tracks.back()->position = uint32_t(i * 97 % 1500);
                    v.Update(0.05f);
                }
            }
        }
    }
}

namespace {

// The Ogg pages of a file: where each starts, its length and granule position.
struct OggPage {
    size_t at, size;
    int64_t granule;
};
// Walks the pages by their sizes. A page has 27 fixed bytes with the segment count in byte 26,
// then one length byte per segment, then the data: two segments of 255 and 10 bytes make 27 + 2 +
// 265 = 294. The granule position is the 8 bytes from offset 6, little endian.
std::vector<OggPage> OggPages(const std::vector<uint8_t>& file)
{
    std::vector<OggPage> pages;
    for (size_t at = 0; at + 27 <= file.size();) {
        const size_t segments = file[at + 26];
        size_t size = 27 + segments;
        for (size_t i = 0; i < segments; ++i)
            size += file[at + 27 + i];
        const int64_t granule = int64_t(plat::le::Read64(&file[at + 6]));
        pages.push_back({at, size, granule});
        at += size;
    }
    return pages;
}

} // namespace

TEST_F(aTheoraVideoTest, APageLostToItsChecksumSkipsToTheNextKeyFrameWithItsNumber)
{
    videogen::VideoParams params = Short(96);
    // A key frame at every fourth frame keeps the jump short and makes its target easy to check:
    // the number divides by 4.
    params.keyframeInterval = 4;
    params.width = 320; // larger frames: many pages
    params.height = 240;
    params.quality = 63;
    const float dur = Duration(params);
    const auto good = videogen::EncodeVideo(params);
    const std::vector<OggPage> pages = OggPages(good);
    // The first page with frames (header pages have granule 0), and one further on.
    size_t first = 0;
    while (first < pages.size() && pages[first].granule == 0)
        ++first;
    // Leaves at least one page after the later of the two lost ones, so there is something to go
    // on with.
    ASSERT_LT(first + 3, pages.size());
    for (size_t lost : {first, first + 2}) {
        SCOPED_TRACE(lost);
        auto bad = good;
        // A changed byte in the middle makes the reader drop the page as a whole, so the frames on
        // it are missing and not merely damaged.
        bad[pages[lost].at + pages[lost].size / 2] ^= 0x5A; // the checksum fails
        const std::string name = "lost" + std::to_string(lost) + ".ogv";
        WriteBytes(name, bad);
        WriteBytes("sub.srt", videogen::SubtitleText(4.f));
        aTheoraVideo video;
        ASSERT_TRUE(video.Play(Path(name), false, false, "voice.ogg", nullptr, Path("sub.srt").c_str(), nullptr,
                               false, false));
        // Every picture shown is the frame of its number; numbers only go up,
        // and a jump lands on a key frame with the sound and subtitles moved along.
        int previous = -1, jumps = 0;
        for (int i = 0; i < 200 && video.IsPlaying(); ++i) {
            const int frame = video.GetFrame();
            ASSERT_GE(frame, 0);
            EXPECT_EQ(Shown(video), frame);
            if (frame != previous) {
                EXPECT_GT(frame, previous);
                if (frame > previous + 1) {
                    ++jumps;
                    EXPECT_EQ(frame % 4, 0) << frame;
                    // The sound goes to the start of the frame and the subtitle clock to its end:
                    // a jump to frame 8 puts the sound near 320 ms and the subtitles at 0.36 s.
                    EXPECT_EQ(tracks.back()->position, uint32_t(float(frame) * dur * 1000.f)) << frame;
                    EXPECT_NEAR(video.GetSubtitles()->GetClock(), float(frame + 1) * dur, 1e-4) << frame;
                }
                previous = frame;
            }
            video.Update(dur);
        }
        EXPECT_EQ(jumps, 1);
        // The loss costs the frames up to the next key frame, not the rest: the last of the 96 is
        // still shown.
        EXPECT_EQ(previous, 95);
    }
}

TEST_F(aTheoraVideoTest, BrokenSeekIndexesAreNotTrusted)
{
    const videogen::VideoParams params = Short(40);
    const std::string path = Make("idx", params);
    const std::vector<std::vector<uint8_t>> seeks = {
        {40, 0, 0, 0},                          // too short for its count
        {0xff, 0xff, 0xff, 0x7f, 0, 0, 0, 0},   // a huge count
        {2, 0, 0, 0, 9, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 50, 0, 0, 0, 3, 0, 0, 0}, // key frames after their frames
    };
    // A count of 40 that matches the video, and room for 40 entries of 8 bytes: 324 bytes in all,
    // so the size gives nothing away.
    std::vector<uint8_t> wild(4 + 40 * 8);
    wild[0] = 40;
    for (size_t i = 4; i < wild.size(); ++i)
        wild[i] = uint8_t(i * 37);
    // Overwrites the first four bytes of each entry with a believable key frame, at or before its
    // frame (frame 5 gets 3). The offsets keep their junk values, so the fault shows when the
    // player goes there.
    for (size_t f = 0; f < 40; ++f)
        wild[4 + 8 * f] = uint8_t(f / 3 * 3), wild[5 + 8 * f] = wild[6 + 8 * f] = wild[7 + 8 * f] = 0;
    std::vector<std::vector<uint8_t>> all = seeks;
    all.push_back(wild);
    for (const auto& bytes : all) {
        WriteBytes("idx.seek", bytes);
        aTheoraVideo video;
        ASSERT_TRUE(video.Play(path, true, false, "s.ogg", nullptr, nullptr, nullptr, true, false));
        for (int i = 0; i < 100; ++i) {
            // Spreads the sound over the 1.6 s of the video, so the player keeps having reason to
            // consult the index.
            tracks.back()->position = uint32_t(i * 131 % 1600);
            video.Update(0.05f);
        }
        // A bad index may spoil a jump, but a looping video must still be running after 100
        // updates.
        EXPECT_TRUE(video.IsPlaying());
    }
}

// --- files and archives ----------------------------------------------------

TEST_F(aTheoraVideoTest, SeekIndexGoesToTheCacheWhenItCannotBeWrittenBesideTheVideo)
{
    const std::string path = Make("ro", Short(24));
    std::filesystem::create_directories(Path("ro.seek")); // no file can take that name
    // The folder is set for the whole process, so the test clears it again at the end.
    aVideoSeekIndex::SetCacheFolder(Path("cache") + "/");
    {
        aTheoraVideo video;
        ASSERT_TRUE(video.Play(path, false, false, "s.ogg", nullptr, nullptr, nullptr, true, false));
    }
    const std::string cached = aVideoSeekIndex::CachePath(Path("ro.seek"));
    ASSERT_TRUE(std::filesystem::is_regular_file(cached));
    EXPECT_EQ(std::filesystem::file_size(cached), 4u + 8u * 24u);
    aTheoraVideo video;
    ASSERT_TRUE(video.Play(path, false, false, "s.ogg", nullptr, nullptr, nullptr, true, false));
    // The second play finds the cached index and builds nothing, although the place beside the
    // video is still blocked.
    EXPECT_FALSE(video.GetSeekIndex()->NeedsBuild());
    EXPECT_TRUE(tracks.back()->playing);
    aVideoSeekIndex::SetCacheFolder("");
}

TEST_F(aTheoraVideoTest, VideoInsideAnArchivePlaysThroughATemporaryCopy)
{
    const auto bytes = videogen::EncodeVideo(Short(12));
    testkit::zip::Write(Path("Pack.zip"), {{"clip.ogv", std::string(bytes.begin(), bytes.end())}});
    aFileServer server("VornVideoTest");
    // With this assign, "video:Pack/clip.ogv" leads to the entry clip.ogv of Pack.zip. The server
    // must exist before `Play` for the name to be resolved.
    server.setAssign("video", dir.string() + "/");
    aVideoSeekIndex::SetCacheFolder("video:cache/");
    {
        aTheoraVideo video;
        ASSERT_TRUE(video.Play("video:Pack/clip.ogv", false, false, nullptr, nullptr, nullptr, nullptr, true, false));
        EXPECT_EQ(video.GetFrame(), 0);
        EXPECT_EQ(Shown(video), 0);
        // 0.05 s is more than the 0.04 s of a frame, so exactly one new frame is due.
        video.Update(0.05f);
        EXPECT_EQ(Shown(video), 1);
    }
    // The index could not go beside the archived video: it went to the cache.
    EXPECT_EQ(std::filesystem::file_size(server.manglePath(aVideoSeekIndex::CachePath("video:Pack/clip.seek"))),
              4u + 8u * 12u);
    aTheoraVideo video;
    EXPECT_FALSE(video.Play("video:Pack/none.ogv", false, false, nullptr, nullptr, nullptr, nullptr, true, false));
    EXPECT_TRUE(log.HasFragment("video:Pack/none.ogv"));
    aVideoSeekIndex::SetCacheFolder("");
}

// --- mixer and device ------------------------------------------------------

// The sound track through the real engine and mixer, pulled by hand.
struct aTheoraVideoSoundTest : VideoTempDir {
    // Derives from `VideoTempDir` and sets no loader, so tracks come from the real sound code and
    // not from `FakeTrack`.
    void SetUp() override
    {
        VideoTempDir::SetUp();
        plat::clock::Pin(0);
        // With manual output sound is mixed when the test calls `Mix`. The engine is shut down
        // afterwards so that its next start uses this output and not one opened earlier.
        plat::snd::SetDefaultOutput(plat::snd::OutputType::Manual);
        aSound::GetEngine().Shutdown();
    }
    void TearDown() override
    {
        aSound::GetEngine().Shutdown();
        plat::clock::Unpin();
        VideoTempDir::TearDown();
    }
};

TEST_F(aTheoraVideoSoundTest, SoundTrackStreamsThroughTheMixerAndThePictureCatchesUp)
{
    videogen::VideoParams params = Short(100); // 4 s at 25 frames a second
    const std::string path = Path("talk.ogv");
    ASSERT_TRUE(videogen::WriteFile(path, videogen::EncodeVideo(params)));
    ASSERT_TRUE(videogen::WriteFile(Path("talk.ogg"), videogen::EncodeTone(4.f)));
    { // the first play builds the index
        aTheoraVideo first;
        ASSERT_TRUE(first.Play(path, false, false, Path("talk.ogg").c_str(), nullptr, nullptr, nullptr, true, false));
    }
    aTheoraVideo video;
    ASSERT_TRUE(video.Play(path, false, false, Path("talk.ogg").c_str(), nullptr, nullptr, nullptr, true, false));
    ASSERT_NE(aSound::FindChannelsGroup("aTheoraVideoPlayer"), nullptr);
    EXPECT_EQ(video.GetFrame(), 0);
    // Half a second of sound is played while the picture stands still.
    plat::snd::System* system = aSound::GetEngine().GetSystem();
    ASSERT_NE(system, nullptr);
    // Two channels of 22050 samples, half a second at 44100 a second.
    std::vector<float> out(2 * 22050);
    (void)system->Mix(out.data(), 22050);
    video.Update(0.f);
    // Sound at 0.5 s, the picture was at frame 0 (its time 0.04 s): 11 frames on.
    EXPECT_EQ(video.GetFrame(), 11);
    EXPECT_EQ(Shown(video), 11);
    video.Pause(true);
    (void)system->Mix(out.data(), 22050);
    video.Update(0.f);
    // Another half second is mixed, but a paused video must not follow it.
    EXPECT_EQ(video.GetFrame(), 11);
    video.Stop();
    EXPECT_FALSE(video.IsPlaying());
}

TEST_F(aTheoraVideoTest, FramesAreUploadedToADeviceTextureAndDrawn)
{
    plat::gfx::PresentParams params;
    // Large enough for the 96 x 64 picture drawn at (10, 5), which ends at column 105 and row 68.
    params.backBufferWidth = 160;
    params.backBufferHeight = 100;
    std::unique_ptr<plat::gfx::Device> device = plat::gfx::Device::Create(params);
    ASSERT_TRUE(device);
    // The factory holds a reference to the local `device`, so it is taken away again before the
    // test returns.
    aVideoFrame::SetTextureFactory([&device](uint32_t w, uint32_t h) {
        return std::unique_ptr<aVideoTexture>(std::make_unique<aVideoDeviceTexture>(*device, w, h));
    });
    // Declared after the device, so the video and its texture are destroyed while the device still
    // exists.
    aTheoraVideo video;
    ASSERT_TRUE(video.Play(Make("drawn", Short(5)), false, false, nullptr, nullptr, nullptr, nullptr, false, false));
    video.Update(0.05f);
    ASSERT_EQ(video.GetFrame(), 1);
    ASSERT_EQ(device->BeginScene(), plat::gfx::Result::Ok);
    (void)device->Clear(0xFF000000u);
    video.Draw(10.f, 5.f, 0xFFFFFFFFu);
    (void)device->EndScene();
    const aVideoFrame& img = video.GetFrameImage();
    int wrong = 0;
    for (uint32_t y = 0; y < 64; ++y)
        for (uint32_t x = 0; x < 96; ++x)
            wrong += (device->GetRenderTarget()->TexelAt(int(x) + 10, int(y) + 5) & 0xFFFFFFu) !=
                     (img.GetPixels()[size_t(y) * img.GetWidth() + x] & 0xFFFFFFu);
    // The alpha byte is masked out on both sides above, so the comparison covers colour alone.
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(device->GetRenderTarget()->TexelAt(5, 5) & 0xFFFFFFu, 0u); // outside the picture
    aVideoFrame::SetTextureFactory(nullptr);
}
