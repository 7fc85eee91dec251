#pragma once
#include "game/credits/ElementBase.h"

#include <map>
#include <memory>
#include <string>

class aFont;

namespace UC {

// A localised text in one of the credits fonts, sized by the trajectory.
class ElementText : public ElementBase {
public:
    using Fonts = std::map<std::string, std::unique_ptr<aFont>>;

    explicit ElementText(const Fonts* fonts) : m_fonts(fonts) {}

    void Init(const std::string& value, const Params& params) override;
    aVec2 GetBaseSize() const override { return {m_baseWidth, m_baseHeight}; }
    float GetWidth() const override { return Measure().x; }
    float GetHeight() const override { return Measure().y; }
    void Draw() override;
    void Update(float) override {}
    void Reset() override { m_fontSize = m_baseFontSize; }
    void SetSize(aVec2 size) override;

    float GetFontSize() const { return m_fontSize; }
    const std::u16string& GetText() const { return m_text; }

protected:
    // The text at the current size.
    aVec2 Measure() const;
    // The font size for a height; `extra` is the part of the height that does not scale.
    void SizeToHeight(float height, float extra);
    void DrawText(float x, float y, uint32_t colour) const;

    aFont* m_font = nullptr;
    std::u16string m_text;
    float m_baseFontSize = 1.f;
    float m_fontSize = 1.f;
    float m_baseWidth = 0.f;
    float m_baseHeight = 0.f;
    const Fonts* m_fonts;
};

} // namespace UC
