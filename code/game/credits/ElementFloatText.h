/*
 * Declares a text element with a second, drifting copy, overriding the sizing as well as the
 * drawing because the offset counts towards its extent.
 */
#pragma once
#include "game/credits/ElementText.h"

namespace UC {

// A text with a faint echo that drifts away from it.
class ElementFloatText : public ElementText {
public:
    using ElementText::ElementText;

    void Init(const std::string& value, const Params& params) override;
    aVec2 GetBaseSize() const override;
    float GetWidth() const override;
    float GetHeight() const override;
    void Draw() override;
    void Update(float dt) override;
    void Reset() override;
    void SetSize(aVec2 size) override;

    aVec2 GetEchoOffset() const { return m_echo; }
    aVec2 GetEchoSpeed() const { return m_speed; }
    float GetEchoAlpha() const { return m_echoAlpha; }

private:
    // The offset from the script, which Reset puts back into m_echo.
    aVec2 m_echoStart{50.f, 20.f};
    aVec2 m_echo{50.f, 20.f};
    aVec2 m_speed{10.f, 0.f};
    // A factor on the text's own alpha, so the echo fades with the text.
    float m_echoAlpha = 0.3f;
};

} // namespace UC
