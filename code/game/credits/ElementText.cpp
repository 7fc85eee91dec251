/*
 * Draws a localised string in a font looked up by alias, and resizes it through the font size.
 * Init measures the text once at its base size; SetSize later derives the current font size from
 * that measurement. Without a font the text measures 0 and isn't drawn.
 */
#include "game/credits/ElementText.h"

#include "umbr/gfx/aFont.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/a_log.h"

namespace UC {

void ElementText::Init(const std::string& value, const Params& params)
{
    ReadColorAngle(params);
    m_baseFontSize = m_fontSize = FloatParam(params, "FontSize", 1.f);
    const std::string* alias = Find(params, "Font");
    m_font = nullptr;
    if (alias && m_fonts) {
        auto it = m_fonts->find(*alias);
        if (it != m_fonts->end())
            m_font = it->second.get();
    }
    if (!m_font)
        a_log("UC: font '%s' not found!", alias ? alias->c_str() : "");
    aLocaleServer* locale = aLocaleServer::GetInstance();
    m_text = locale ? locale->GetString(value, "") : std::u16string();
    // Needs the font, text and font size set above, since Measure uses all three.
    const aVec2 size = Measure();
    m_baseWidth = size.x;
    m_baseHeight = size.y;
}

aVec2 ElementText::Measure() const
{
    if (!m_font)
        return {0.f, 0.f};
    // Texts with the same alias share one font object, so the size is set again before each use.
    m_font->setSize(m_fontSize);
    return m_font->getTextSize(m_text);
}

void ElementText::SizeToHeight(float height, float extra)
{
    // A text without height keeps its size.
    if (m_baseHeight + extra > 0.f)
        m_fontSize = m_baseFontSize * height / (m_baseHeight + extra);
}

void ElementText::SetSize(aVec2 size) { SizeToHeight(size.y, 0.f); }

void ElementText::DrawText(float x, float y, uint32_t colour) const
{
    if (!m_font)
        return;
    m_font->setSize(m_fontSize);
    m_font->setColor(colour);
    m_font->draw(x, y, m_text);
}

void ElementText::Draw() { DrawText(m_x, m_y, m_colour); }

} // namespace UC
