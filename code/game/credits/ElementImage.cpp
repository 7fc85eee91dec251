/*
 * Shows one picture at a scale kept per axis. Init reads the parameters and fetches the image,
 * SetSize turns a wanted size into a scale, and width, height and Draw use that scale. Without an
 * image the size is 0 and nothing is drawn.
 */
#include "game/credits/ElementImage.h"

#include "umbr/gfx/aImage.h"
#include "umbr/gfx/aImageManagerInterface.h"

#include <cstdio>

namespace UC {

std::string ElementImage::ReadImageParams(const Params& params)
{
    ReadColorAngle(params);
    m_baseScale = {1.f, 1.f};
    if (const std::string* size = Find(params, "ImageSize")) {
        aVec2 s;
        // Both numbers are required; a lone "2" leaves the scale at 1 by 1.
        if (std::sscanf(size->c_str(), "%f %f", &s.x, &s.y) == 2)
            m_baseScale = s;
    }
    m_scale = m_baseScale;
    const std::string* group = Find(params, "ImageGroup");
    return group ? *group : std::string();
}

void ElementImage::Init(const std::string& value, const Params& params)
{
    const std::string group = ReadImageParams(params);
    m_image = m_images ? m_images->GetImage(value, group) : nullptr;
}

aVec2 ElementImage::GetBaseSize() const
{
    if (!m_image)
        return {0.f, 0.f};
    return {float(m_image->getWidth()) * m_baseScale.x, float(m_image->getHeight()) * m_baseScale.y};
}

float ElementImage::GetWidth() const { return m_image ? float(m_image->getWidth()) * m_scale.x : 0.f; }
float ElementImage::GetHeight() const { return m_image ? float(m_image->getHeight()) * m_scale.y : 0.f; }

void ElementImage::ScaleTo(const aImage* image, aVec2 size)
{
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0)
        return;
    // A 200 by 100 picture asked to be 100 by 100 gets the scale 0.5 by 1, so proportions may
    // change.
    m_scale = {size.x / float(image->getWidth()), size.y / float(image->getHeight())};
}

void ElementImage::SetSize(aVec2 size) { ScaleTo(m_image, size); }

void ElementImage::Draw()
{
    if (m_image)
        m_image->draw(m_x, m_y, nullptr, m_colour, &m_scale, m_angle, nullptr);
}

} // namespace UC
