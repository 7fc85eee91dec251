/*
 * Plays one block of frames: Start copies a play record and picks the first frame, then Advance
 * spends time on it, handing unused seconds back for the caller to feed in again. The position is
 * current, loop, backward and phase together. Phase runs from 0 up to frameDuration going forward
 * and from frameDuration down to 0 going backward, so a fresh frame's phase depends on the
 * direction. Drawing finds its frame through current and takes the box size from the owner, 0
 * without one.
 */
#include "umbr/gfx/aAdvAnimBlock.h"

#include "umbr/gfx/aAdvAnim.h"
#include "umbr/gfx/aImage.h"

#include <cmath>
#include <limits>

namespace advAnim {

aAdvAnimBlock::aAdvAnimBlock(const aAdvAnim* owner_) : owner(owner_) {}

aAdvAnimBlock::~aAdvAnimBlock() = default;

int32_t aAdvAnimBlock::boxWidth() const { return owner ? owner->width : 0; }
int32_t aAdvAnimBlock::boxHeight() const { return owner ? owner->height : 0; }

bool aAdvAnimBlock::Start(const aAdvAnimPlayRecord& record, float speed_, bool backward_)
{
    fps = record.fps;
    nLoops = record.nLoops;
    reverse = record.reverse;
    pingPong = record.pingPong;
    speed = speed_;
    backwardStart = backward_;
    if (frames.empty())
        return false;
    playing = true;
    backward = backward_ || reverse;
    // A rate of 0 or less never reaches the next frame (a negative frame time
    // would hand on more time than it was given, without end).
    frameDuration = fps > 0 ? 1.f / float(fps) : std::numeric_limits<float>::infinity();
    current = backward ? int32_t(frames.size()) - 1 : 0;
    phase = backward ? frameDuration : 0.f;
    loop = 0;
    return true;
}

bool aAdvAnimBlock::HasRate() const
{
    return std::isfinite(frameDuration) && std::isfinite(speed) && speed > 0.f;
}

// Phase counts in speed-scaled time, while t and the result are unscaled seconds. At 10 fps and
// speed 2, a forward call with t = 0.08 steps 0.16, passes 0.1 by 0.06 and returns 0.06 / 2 =
// 0.03. A block that isn't playing returns t whole.
float aAdvAnimBlock::Advance(float t)
{
    if (!playing)
        return t;
    const float step = t * speed;
    // Without a rate the phase may be infinite: a step from it would hand on inf - inf.
    if (!HasRate() || !std::isfinite(step))
        return 0.f;
    float left;
    if (backward) {
        phase -= step;
        if (phase > 0.f)
            return 0.f;
        left = phase == 0.f ? 0.f : std::fabs(phase) / speed;
        if (current > 0) {
            --current;
            phase = frameDuration;
            return left;
        }
    } else {
        phase += step;
        if (phase < frameDuration)
            return 0.f;
        left = (phase - frameDuration) / speed;
        if (current + 1 < int32_t(frames.size())) {
            ++current;
            phase = 0.f;
            return left;
        }
    }
    // The run through the block ended.
    if (nLoops != 0 && loop + 1 >= nLoops) {
        // The end frame stays current, so GetCurrentFrame still finds it after the block has
        // stopped.
        playing = false;
        return left;
    }
    ++loop;
    // A bounce restarts at the end just reached, so that frame is shown for two durations in a
    // row.
    if (pingPong)
        backward = !backward;
    current = backward ? int32_t(frames.size()) - 1 : 0;
    phase = backward ? frameDuration : 0.f;
    return left;
}

int32_t aAdvAnimBlock::GetTotalFrames(const aAdvAnimPlayRecord& record) const
{
    if (record.nLoops == 0)
        return -1;
    return record.nLoops * int32_t(frames.size());
}

// Counts in play order, not storage order: with 4 frames, loop 1 running backward from current 3
// gives 4 + (4 - 3 - 1) = 4.
int32_t aAdvAnimBlock::GetGlobalIndex() const
{
    const int32_t f = int32_t(frames.size());
    return loop * f + (backward ? f - current - 1 : current);
}

bool aAdvAnimBlock::Seek(int32_t m)
{
    const int32_t f = int32_t(frames.size());
    const int32_t n = nLoops;
    // An endless block has no total to seek in. The product is taken in 64 bits so that large loop
    // counts can't overflow; 3 loops of 4 frames accept m from 0 to 11.
    if (!playing || n == 0 || f == 0 || m < 0 || int64_t(m) >= int64_t(n) * f)
        return false;
    loop = m / f;
    bool d;
    if (backwardStart) {
        loop = n - loop - 1;
        d = true;
    } else {
        d = reverse;
    }
    if (loop != 0 && (loop % 2) == 1)
        d = !d;
    current = m % f;
    if (loop != 0 && loop + 1 < n && (d || backwardStart))
        current = f - (m % f) - 1;
    backward = d;
    // The frame sought gets its full duration in either direction.
    phase = d ? frameDuration : 0.f;
    return true;
}

const aAdvAnimBlock::Frame* aAdvAnimBlock::GetCurrentFrame() const
{
    return current >= 0 && current < int32_t(frames.size()) ? &frames[size_t(current)] : nullptr;
}

bool aAdvAnimBlock::GetFrameOffset(uint32_t flags, int32_t& x, int32_t& y, int32_t& w, int32_t& h) const
{
    const Frame* f = GetCurrentFrame();
    if (!f)
        return false;
    w = f->rect.width;
    h = f->rect.height;
    // Mirroring measures the displacement from the opposite edge: in a box 100 wide, a frame 30
    // wide with dx 10 moves to x = 60.
    x = (flags & aImage::FlagMirrorLeftRight) ? boxWidth() - w - f->dx : f->dx;
    y = (flags & aImage::FlagMirrorTopBottom) ? boxHeight() - h - f->dy : f->dy;
    return true;
}

void aAdvAnimBlock::Draw(const aVec2& position, uint32_t color, const aVec2* scale, float angle,
                         const aVec2* center, uint32_t flags) const
{
    int32_t ox = 0, oy = 0, w = 0, h = 0;
    if (!GetFrameOffset(flags, ox, oy, w, h))
        return;
    const Frame& f = *GetCurrentFrame();
    if (!f.texture)
        return;
    aVec2 offset{float(ox), float(oy)};
    if (scale)
        offset = aVec2(offset.x * scale->x, offset.y * scale->y);
    const aVec2 at = position + offset;
    if (angle != 0.f) {
        const aVec2 pivot = center ? *center : aVec2(float(boxWidth()) / 2.f, float(boxHeight()) / 2.f);
        // The pivot is given in box coordinates but passed relative to the frame, so differently
        // placed frames turn about the same point. A pivot of (50, 50) with the frame at (20, 30)
        // becomes (30, 20).
        const aVec2 local = pivot - aVec2(float(ox), float(oy));
        f.texture->draw(at.x, at.y, &f.rect, color, scale, angle, &local, flags);
    } else {
        f.texture->draw(at.x, at.y, &f.rect, color, scale, angle, center, flags);
    }
}

void aAdvAnimBlock::SetBackward(bool value)
{
    // Flips the running direction instead of assigning it, which keeps the effect of reverse and
    // earlier bounces. Phase needs no change: time elapsed going forward becomes time remaining
    // going backward.
    if (playing && value != backwardStart)
        backward = !backward;
    backwardStart = value;
}

void aAdvAnimBlock::AddFrame(aImage* texture, const aRect& rect, int32_t dx, int32_t dy)
{
    frames.push_back(Frame{texture, rect, dx, dy});
}

bool aAdvAnimBlock::AddAutoFrames(aImage* texture, int32_t count, int32_t gap)
{
    const int32_t w = boxWidth(), h = boxHeight();
    // A box without area would make any number of empty frames.
    if (count <= 0 || !texture || w <= 0 || h <= 0)
        return false;
    const int32_t tw = texture->getWidth(), th = texture->getHeight();
    if (tw < w || th < h)
        return false;
    int32_t x = 0, y = 0;
    for (int32_t i = 0; i < count; ++i) {
        AddFrame(texture, aRect(x, y, w, h));
        if (x + w + gap < tw) {
            x += w + gap;
        } else {
            x = 0;
            y += h + gap;
            // Running out of rows ends the cutting early, so fewer than count frames may be added
            // and the result is still true.
            if (y >= th)
                break;
        }
    }
    return true;
}

} // namespace advAnim
