#pragma once
#include "umbr/gui/ButtonBase.h"

#include <memory>

class aImage;

namespace GUI {

// A button drawn with one image per state (normal, disabled, hover, pushed),
// optionally cut from one strip image, with its text on top. Clicks pass
// through where the normal picture is transparent enough.
class ImageButton : public ButtonBase {
public:
    enum State { Normal = 0, Disabled = 1, Hover = 2, Pushed = 3 };

    explicit ImageButton(const std::string& name);
    ~ImageButton() override;

    void EndFillProperties() override;
    const char* GetTypeName() const override;
    bool IsType(std::string_view type) const override;
    void DrawSelf() override;
    // True where the normal picture under the point is more transparent than
    // transparentAlpha; never for a rotated button.
    bool IsTransparentAt(int32_t x, int32_t y) const override;

    // The button's own copy of the image (null clears the state) and its
    // source rectangle (the whole image without one).
    void SetNormalImage(const aImage* image, const aRect* rect = nullptr);
    void SetDisabledImage(const aImage* image, const aRect* rect = nullptr);
    void SetHoverImage(const aImage* image, const aRect* rect = nullptr);
    void SetPushedImage(const aImage* image, const aRect* rect = nullptr);

    const aImage* GetImage(State state) const { return m_images[state].get(); }
    const aRect& GetImageRect(State state) const { return m_rects[state]; }
    float GetRotAngle() const { return m_rotAngle; }
    void SetRotAngle(float degrees) { m_rotAngle = degrees; }
    int32_t GetTransparentAlpha() const { return m_transparentAlpha; }
    void SetTransparentAlpha(int32_t alpha) { m_transparentAlpha = alpha; }

protected:
    // The state's picture stretched into an area in screen pixels (no text).
    void DrawImages(const aRect& destination) const;
    // Where the picture is drawn, relative to the widget: the whole widget here.
    virtual aRect GetPictureArea() const;

private:
    void Assign(State state, const aImage* image, const aRect* rect);

    std::unique_ptr<aImage> m_images[4];
    float m_rotAngle = 0.f;
    aVec2 m_rotCenter;
    bool m_hasRotCenter = false;
    aRect m_rects[4];
    int32_t m_transparentAlpha = 0;

    Property m_pImage, m_pImageRect, m_pLayout, m_pGlyphCount, m_pNormalImage, m_pDisabledImage, m_pHoverImage,
        m_pPushedImage, m_pNormalRect, m_pDisabledRect, m_pHoverRect, m_pPushedRect, m_pRotAngle, m_pRotCenter,
        m_pTransparentAlpha;
};

} // namespace GUI
