#pragma once
#include "umbr/gfx/aAnim.h"
#include "umbr/gui/Widget.h"
#include "umbr/gui/WidgetColor.h"
#include "umbr/util/aVec2.h"

namespace GUI {

// A frame animation cut from an image grid (a second one while disabled),
// stretched to the widget and advanced every frame unless paused.
class StaticAnim : public Widget {
public:
    explicit StaticAnim(const std::string& name);
    ~StaticAnim() override;

    void EndFillProperties() override;
    const char* GetTypeName() const override;
    bool IsType(std::string_view type) const override;
    void DrawSelf() override;
    // Advances both animations unless paused, visible or not.
    void UpdateSelf(float dt) override;

    void SetColor(uint32_t argb) { m_color = WidgetColor::FromARGB(argb); }
    const WidgetColor& GetColor() const { return m_color; }
    bool IsPaused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }
    aAnim& GetNormalAnim() { return m_normal; }
    aAnim& GetDisabledAnim() { return m_disabled; }
    float GetRotAngle() const { return m_rotAngle; }

private:
    WidgetColor m_color;
    aAnim m_normal;
    aAnim m_disabled;
    bool m_paused = false;
    float m_rotAngle = 0.f;
    aVec2 m_rotCenter;
    bool m_hasRotCenter = false;
    Property m_pAnimType, m_pNumFrames, m_pFrameSize, m_pFPS, m_pStartFrame, m_pNormalImage, m_pNormalRect,
        m_pDisabledImage, m_pDisabledRect, m_pColor, m_pRotAngle, m_pRotCenter;
};

} // namespace GUI
