#pragma once
#include "platform/flash/SwfMovie.h"

#include <cstdint>
#include <memory>
#include <string>

namespace plat::flash {

// Our stand-in for the Flash control: it reads a movie's header and runs its
// timeline by time, but draws no picture (Render leaves the stage
// transparent).
//
// Timeline: frames are 0-based. While playing, the current frame is the frame
// playing started from plus the whole frames that fit in the time since, at
// the movie's rate, read from plat::clock when asked. Without loop the movie
// stops when it reaches its last frame; with loop (the default) it wraps.
// StopPlay and Play keep the frame; GotoFrame shows a frame and stops there.
class FlashControl {
public:
    // A new control, or null when no control is available (see SetAvailable).
    static std::unique_ptr<FlashControl> Create();
    // Test hook: false makes Create fail, as on a system without the control.
    static void SetAvailable(bool available);

    FlashControl(const FlashControl&) = delete;
    FlashControl& operator=(const FlashControl&) = delete;

    // The Movie property: reads the file at the disk path and starts it playing
    // from frame 0. Anything but Ok leaves no movie (0 frames).
    MovieStatus LoadMovie(const std::string& path);
    const std::string& Movie() const { return m_path; }
    const SwfMovie& Info() const { return m_movie; }
    MovieStatus Status() const { return m_status; }

    int TotalFrames() const { return m_loaded ? m_movie.frameCount : 0; }
    // -1 without a movie.
    int CurrentFrame();
    bool IsPlaying();
    void Play();
    void StopPlay();
    // Clamped to the movie's frames.
    void GotoFrame(int frame);
    void SetLoop(bool loop);
    bool Loop() const { return m_loop; }

    // The area the control draws into (pixels).
    void SetObjectRects(int width, int height);
    int ObjectWidth() const { return m_objectWidth; }
    int ObjectHeight() const { return m_objectHeight; }

    // Draws the current frame into ARGB pixels (rows of `pitch` pixels): the
    // stage is transparent.
    void Render(uint32_t* argb, int width, int height, int pitch);

private:
    FlashControl() = default;
    // Brings the frame up to the clock.
    void Advance();
    int64_t Now() const;

    std::string m_path;
    SwfMovie m_movie;
    MovieStatus m_status = MovieStatus::Unreadable;
    bool m_loaded = false;
    bool m_loop = true;
    bool m_playing = false;
    int64_t m_startFrame = 0; // frame when playing started (moved back by whole loops)
    int64_t m_startTime = 0;  // clock counter then
    int m_frame = 0;
    int m_objectWidth = 0;
    int m_objectHeight = 0;
};

} // namespace plat::flash
