/*
 * Plays a list of pictures once, cross-fading from each to the next. Init splits the list and
 * derives the timing, Reset shows the first frame, and Update moves frames through the states 0
 * hidden, 1 fading in, 2 shown and 3 fading out. The last frame has no successor and stays shown.
 */
#include "game/credits/ElementVarImage.h"

#include "umbr/gfx/aImage.h"
#include "umbr/gfx/aImageManagerInterface.h"

#include <algorithm>

namespace UC {

void ElementVarImage::Init(const std::string& value, const Params& params)
{
    const std::string group = ReadImageParams(params);
    m_frames.clear();
    size_t start = 0;
    while (true) {
        // The separator is a comma and a blank, so "a,b" is one name. Even an empty value yields
        // one frame, which the division and front() below rely on.
        const size_t end = value.find(", ", start);
        VarImageFrame frame;
        const std::string name = value.substr(start, end == std::string::npos ? std::string::npos : end - start);
        frame.image = m_images ? m_images->GetImage(name, group) : nullptr;
        m_frames.push_back(frame);
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    m_changeTime = FloatParam(params, "ImageChangeTime", 5.f);
    m_period = m_changeTime / float(m_frames.size());
    // Two frames in 5 seconds get 2.5 each: the fade is min(0.75, 1.5) = 0.75, and Reset leaves
    // 1.75 for showing before the next fade begins.
    m_fadeTime = std::min(0.3f * m_period, 1.5f);
    m_image = m_frames.front().image;
}

void ElementVarImage::Reset()
{
    m_scale = m_baseScale;
    for (VarImageFrame& frame : m_frames) {
        frame.timeShown = 0.f;
        frame.showDuration = m_period - m_fadeTime;
        frame.alpha = 0.f;
        frame.state = 0;
    }
    if (!m_frames.empty()) {
        m_frames.front().alpha = 255.f;
        m_frames.front().state = 2;
    }
}

void ElementVarImage::Update(float dt)
{
    // A fade time of 0 or less completes a fade at once.
    const float step = m_fadeTime > 0.f ? dt / m_fadeTime * 255.f : 255.f;
    for (size_t i = 0; i < m_frames.size(); ++i) {
        VarImageFrame& frame = m_frames[i];
        if (frame.state == 1) {
            frame.alpha += step;
            if (frame.alpha >= 255.f) {
                frame.alpha = 255.f;
                frame.state = 2;
                if (i > 0)
                    m_frames[i - 1].state = 3;
            }
        }
        if (frame.state == 2) {
            frame.timeShown += dt;
            if (frame.timeShown >= frame.showDuration && i + 1 < m_frames.size() && m_frames[i + 1].state == 0)
                m_frames[i + 1].state = 1;
        }
        if (frame.state == 3) {
            frame.alpha -= step;
            if (frame.alpha <= 0.f) {
                frame.alpha = 0.f;
                frame.state = 0;
            }
        }
    }
}

void ElementVarImage::Draw()
{
    for (const VarImageFrame& frame : m_frames) {
        if (frame.state == 0 || !frame.image)
            continue;
        // Update keeps alpha within 0 to 255, so it fits the top byte. List order puts the
        // incoming frame over the outgoing one.
        const uint32_t colour = (uint32_t(frame.alpha) << 24) | 0x00FFFFFF;
        frame.image->draw(m_x, m_y, nullptr, colour, &m_scale, m_angle, nullptr);
    }
}

} // namespace UC
