/*
 * Draws a text twice, the second time as a fainter echo whose offset grows with time. Update moves
 * the offset, and the reported size includes its absolute value, so the block's layout follows the
 * drift.
 */
#include "game/credits/ElementFloatText.h"

#include <cmath>

namespace UC {

void ElementFloatText::Init(const std::string& value, const Params& params)
{
    ElementText::Init(value, params);
    m_echoStart = {FloatParam(params, "FT_DX", 50.f), FloatParam(params, "FT_DY", 20.f)};
    m_echo = m_echoStart;
    m_speed = {FloatParam(params, "FT_SpeedHor", 10.f), FloatParam(params, "FT_SpeedVert", 0.f)};
    m_echoAlpha = FloatParam(params, "FT_Alpha", 0.3f);
}

void ElementFloatText::Reset()
{
    ElementText::Reset();
    m_echo = m_echoStart;
}

void ElementFloatText::Update(float dt)
{
    m_echo.x += m_speed.x * dt;
    m_echo.y += m_speed.y * dt;
}

aVec2 ElementFloatText::GetBaseSize() const
{
    return {std::fabs(m_echo.x) + m_baseWidth, std::fabs(m_echo.y) + m_baseHeight};
}

float ElementFloatText::GetWidth() const { return std::fabs(m_echo.x) + Measure().x; }
float ElementFloatText::GetHeight() const { return std::fabs(m_echo.y) + Measure().y; }

// The echo's offset doesn't scale with the font. With a base height of 20 and an offset of 20, a
// height of 80 doubles the font size: 80 / (20 + 20).
void ElementFloatText::SetSize(aVec2 size) { SizeToHeight(size.y, std::fabs(m_echo.y)); }

void ElementFloatText::Draw()
{
    float alpha = float(m_colour >> 24) * m_echoAlpha;
    // The echo's alpha from the script may be not a number: no echo then.
    alpha = alpha > 0.f ? (alpha > 255.f ? 255.f : alpha) : 0.f;
    // Drawn first so that the text lies over it; a text alpha of 128 at 0.3 gives 38.
    DrawText(m_x + m_echo.x, m_y + m_echo.y, (uint32_t(alpha) << 24) | (m_colour & 0x00FFFFFF));
    DrawText(m_x, m_y, m_colour);
}

} // namespace UC
