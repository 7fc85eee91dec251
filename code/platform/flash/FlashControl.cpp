/*
 * Runs a movie's timeline from the clock without a thread or timer. LoadMovie reads and parses the
 * file and starts the clock; calls that ask for or change the playing state first go through
 * Advance, which works out the frame from the time passed. The frame is therefore as fresh as the
 * last such call. Nothing here locks a control's state, so a control belongs to one thread at a
 * time.
 */
#include "platform/flash/FlashControl.h"

#include "platform/core/Clock.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <vector>

namespace plat::flash {

namespace {

// Shared by the whole process, but read in Create alone: controls that exist already keep working.
std::atomic<bool> g_available{true};

// Largest movie file read.
constexpr std::streamoff MaxFileSize = std::streamoff(SwfMovie::MaxLength);

// Opening at the end makes tellg give the size, which is checked against the limit before memory
// is taken. An empty file counts as read and is left for the parser to refuse.
bool ReadFile(const std::string& path, std::vector<uint8_t>& out)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff size = in.tellg();
    if (size < 0 || size > MaxFileSize)
        return false;
    out.resize(size_t(size));
    in.seekg(0);
    return size == 0 || bool(in.read(reinterpret_cast<char*>(out.data()), size));
}

} // namespace

std::unique_ptr<FlashControl> FlashControl::Create()
{
    if (!g_available)
        return nullptr;
    return std::unique_ptr<FlashControl>(new FlashControl());
}

void FlashControl::SetAvailable(bool available) { g_available = available; }

int64_t FlashControl::Now() const { return plat::clock::Counter(); }

MovieStatus FlashControl::LoadMovie(const std::string& path)
{
    // The old state is cleared before anything can fail, so a failed load never leaves the
    // previous movie running. The loop setting is kept.
    m_path = path;
    m_loaded = false;
    m_playing = false;
    m_frame = 0;
    m_startFrame = 0;
    m_movie = SwfMovie{};
    std::vector<uint8_t> bytes;
    if (!ReadFile(path, bytes)) {
        m_status = MovieStatus::Unreadable;
        return m_status;
    }
    m_status = SwfMovie::Parse(bytes.data(), bytes.size(), m_movie);
    if (m_status != MovieStatus::Ok)
        return m_status;
    m_loaded = true;
    // A new movie plays from its first frame.
    m_playing = true;
    m_startTime = Now();
    return m_status;
}

void FlashControl::Advance()
{
    if (!m_loaded || !m_playing)
        return;
    const int total = m_movie.frameCount;
    // Example: 12 frames a second, started at frame 3, 2.6 seconds ago. floor(31.2) is 31, so the
    // frame is 34. Negative time counts as 0.
    const double elapsed = double(Now() - m_startTime) / double(plat::clock::CounterFrequency());
    const double advanced = std::floor(std::max(0.0, elapsed) * double(m_movie.frameRate));
    const double frame = double(m_startFrame) + advanced;
    if (frame >= double(total - 1) && !m_loop) {
        m_frame = total - 1;
        m_playing = false;
        return;
    }
    // Wrapping moves the start back by whole loops, so that the loop rule can
    // change at any time without a jump.
    const int64_t loops = int64_t(frame) / total;
    // With 10 frames, frame 34 holds 3 whole loops: the start moves from 3 to -27 and the frame is
    // 4. Asking again at the same moment gives -27 + 31 = 4. An Ok movie has at least one frame,
    // so the division never meets 0.
    m_startFrame -= loops * total;
    m_frame = int(int64_t(frame) - loops * total);
}

int FlashControl::CurrentFrame()
{
    if (!m_loaded)
        return -1;
    Advance();
    return m_frame;
}

bool FlashControl::IsPlaying()
{
    Advance();
    return m_playing;
}

void FlashControl::Play()
{
    if (!m_loaded)
        return;
    Advance();
    if (m_playing)
        return;
    m_playing = true;
    // Playing resumes from the kept frame with a new start time, so the pause does not count.
    m_startFrame = m_frame;
    m_startTime = Now();
    Advance(); // the last frame without loop stops at once
}

void FlashControl::StopPlay()
{
    // Without this the movie would stop at the frame of the last query, not at the one reached by
    // now.
    Advance();
    m_playing = false;
}

void FlashControl::GotoFrame(int frame)
{
    if (!m_loaded)
        return;
    m_frame = std::clamp(frame, 0, m_movie.frameCount - 1);
    // With playing off, Advance leaves the chosen frame alone until Play takes it as the new
    // start.
    m_playing = false;
}

void FlashControl::SetLoop(bool loop)
{
    // The frame reached so far counts under the old rule.
    Advance();
    m_loop = loop;
}

void FlashControl::SetObjectRects(int width, int height)
{
    m_objectWidth = width;
    m_objectHeight = height;
}

void FlashControl::Render(uint32_t* argb, int width, int height, int pitch)
{
    if (!argb || width <= 0 || height <= 0 || pitch < width)
        return;
    // Clears the visible part of each row; pixels between width and pitch are left as they were.
    for (int y = 0; y < height; ++y)
        std::fill_n(argb + size_t(y) * size_t(pitch), size_t(width), 0u);
}

} // namespace plat::flash
