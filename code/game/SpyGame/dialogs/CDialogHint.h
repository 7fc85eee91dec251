#pragma once
#include "umbr/gui/CDialogBase.h"

#include <cstdint>

class aSound;

// A hint text box that fades in (5 per second) while the mouse rests, and
// hides in the first frame the mouse moves, a mouse button is down or it has
// been up for 20 s.
class CDialogHint : public CDialogBase {
public:
    // The window gets its loaded size back.
    ~CDialogHint() override;
    void OneTimeInit() override;
    // Every frame, shown or not: it follows the mouse's rest.
    void Update(float dt);
    void Hide() override;

    GUI::Widget* GetTextWidget() const { return m_textWidget; }
    float GetAlpha() const { return m_alpha; }
    float GetShownTime() const { return m_shownTime; }
    float GetStillTime() const { return m_stillTime; }
    aSound* GetShowSound() const { return m_showSound; }

private:
    GUI::Widget* m_textWidget = nullptr;
    uint16_t m_savedWidth = 0;
    uint16_t m_savedHeight = 0;
    float m_alpha = 0.f;
    float m_shownTime = 0.f;
    int m_lastMouseX = 0;
    int m_lastMouseY = 0;
    float m_stillTime = 0.f;
    aSound* m_showSound = nullptr;
};
