/*
 * Turns image properties into one picture and source rectangle per state, then draws the picture
 * that fits the button's current condition. EndFillProperties cuts the strip first and applies the
 * single-state images after it, all through Assign, which fills m_images and m_rects under the
 * same State index. DrawSelf and IsTransparentAt both read these arrays, the latter to decide
 * whether a point hits the button.
 */
#include "umbr/gui/ImageButton.h"

#include "umbr/gfx/aImage.h"
#include "umbr/gui/DrawFunctions.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_string.h"

#include <cmath>

namespace GUI {

ImageButton::ImageButton(const std::string& name) : ButtonBase(name)
{
    // The properties are registered by address and only read in EndFillProperties, where isSet
    // tells a given value from an absent one.
    AddProperty("Image", &m_pImage);
    AddProperty("ImageRect", &m_pImageRect);
    AddProperty("Layout", &m_pLayout);
    AddProperty("GlyphCount", &m_pGlyphCount);
    AddProperty("NormalImage", &m_pNormalImage);
    AddProperty("DisabledImage", &m_pDisabledImage);
    AddProperty("HoverImage", &m_pHoverImage);
    AddProperty("PushedImage", &m_pPushedImage);
    AddProperty("NormalRect", &m_pNormalRect);
    AddProperty("DisabledRect", &m_pDisabledRect);
    AddProperty("HoverRect", &m_pHoverRect);
    AddProperty("PushedRect", &m_pPushedRect);
    AddProperty("RotAngle", &m_pRotAngle);
    AddProperty("RotCenter", &m_pRotCenter);
    AddProperty("TransparentAlpha", &m_pTransparentAlpha);
}

ImageButton::~ImageButton() = default;

void ImageButton::Assign(State state, const aImage* image, const aRect* rect)
{
    AssignImage(image, rect, m_images[state], m_rects[state]);
}

void ImageButton::SetNormalImage(const aImage* image, const aRect* rect) { Assign(Normal, image, rect); }
void ImageButton::SetDisabledImage(const aImage* image, const aRect* rect) { Assign(Disabled, image, rect); }
void ImageButton::SetHoverImage(const aImage* image, const aRect* rect) { Assign(Hover, image, rect); }
void ImageButton::SetPushedImage(const aImage* image, const aRect* rect) { Assign(Pushed, image, rect); }

void ImageButton::EndFillProperties()
{
    ButtonBase::EndFillProperties();

    // The strip comes before the single-state images, so that those can replace one of its
    // pictures.
    if (m_pImage.isSet) {
        const aImage* image = LookUpImage(m_pImage.value);
        aRect rect;
        if (m_pImageRect.isSet)
            rect = m_pImageRect.GetRect();
        else if (image)
            rect = aRect(0, 0, image->getWidth(), image->getHeight());
        // Vertical is the default and also what an unknown layout word falls back to after the log
        // line.
        bool horizontal = false;
        if (m_pLayout.isSet) {
            const std::string layout = a_toLower(m_pLayout.value);
            if (layout == "horizontal")
                horizontal = true;
            else if (layout != "vertical")
                a_log("ImageButton::EndFillProperties - invalid layout type '%s'", m_pLayout.value.c_str());
        }
        const int count = m_pGlyphCount.isSet ? m_pGlyphCount.GetInt() : 4;
        // A count below 1 skips the strip, which also keeps the divisions below away from zero.
        if (count >= 1) {
            // Strip order: normal, pushed, hover, disabled.
            static constexpr State order[4] = {Normal, Pushed, Hover, Disabled};
            // The count divides the strip along its layout direction only. A vertical strip of 32
            // by 128 with 4 glyphs gives 32 by 32 pieces: normal at y 0, pushed at 32, hover at
            // 64, disabled at 96.
            const int glyphW = horizontal ? rect.width / count : rect.width;
            const int glyphH = horizontal ? rect.height : rect.height / count;
            // With fewer than four glyphs the later states get nothing from the strip: a count of
            // 2 fills normal and pushed. With more, the size still follows the full count, but
            // only the first four pieces are used.
            for (int i = 0; i < count && i < 4; ++i) {
                const aRect glyph(horizontal ? rect.x + i * glyphW : rect.x, horizontal ? rect.y : rect.y + i * glyphH,
                                  glyphW, glyphH);
                Assign(order[i], image, &glyph);
            }
        }
    }

    // The pairs stand in the order of the State enum, because the index is cast to State below;
    // the strip's order is a different one.
    const std::pair<Property*, Property*> states[4] = {{&m_pNormalImage, &m_pNormalRect},
                                                       {&m_pDisabledImage, &m_pDisabledRect},
                                                       {&m_pHoverImage, &m_pHoverRect},
                                                       {&m_pPushedImage, &m_pPushedRect}};
    for (int s = 0; s < 4; ++s) {
        // A rectangle property without its image property has no effect, since the image decides
        // whether the state is touched.
        if (!states[s].first->isSet)
            continue;
        const aImage* image = LookUpImage(states[s].first->value);
        if (states[s].second->isSet) {
            const aRect rect = states[s].second->GetRect();
            Assign(State(s), image, &rect);
        } else {
            Assign(State(s), image, nullptr);
        }
    }

    // Needs the normal rectangle, so it runs after the images are assigned. Only a zero side is
    // filled in: a button of 0 by 20 with a normal rectangle of 64 by 32 becomes 64 by 20.
    if (GetWidth() == 0 || GetHeight() == 0)
        SetSize(GetWidth() == 0 ? m_rects[Normal].width : GetWidth(),
                GetHeight() == 0 ? m_rects[Normal].height : GetHeight());

    if (m_pRotAngle.isSet)
        m_rotAngle = m_pRotAngle.GetFloat();
    if (m_pRotCenter.isSet) {
        m_pRotCenter.GetPoint(m_rotCenter.x, m_rotCenter.y);
        // Remembers that a centre was given, since any point is a valid value; without one,
        // DrawImages passes null.
        m_hasRotCenter = true;
    }
    if (m_pTransparentAlpha.isSet)
        m_transparentAlpha = m_pTransparentAlpha.GetInt();
}

const char* ImageButton::GetTypeName() const { return "ImageButton"; }

bool ImageButton::IsType(std::string_view type) const { return type == "ImageButton" || type == "ButtonBase"; }

// Picks the state by priority: disabled, pushed, then hover or normal. The first two are skipped
// when they have no picture, so such a button falls through to the next case.
void ImageButton::DrawImages(const aRect& destination) const
{
    const float alpha = GetAlpha(false);
    // The widget's alpha goes into the top byte; the colour part stays white.
    const uint32_t colour = uint32_t(UnitToByte(alpha)) << 24 | 0x00FFFFFFu;
    const float angle = m_rotAngle * DegToRad;
    const aVec2* center = m_hasRotCenter ? &m_rotCenter : nullptr;
    auto draw = [&](State s, uint32_t c) {
        DrawImageScaled(m_images[s].get(), m_rects[s], destination, c, angle, center);
    };

    if (!IsEnabled(false) && m_images[Disabled])
        draw(Disabled, colour);
    else if (IsPushed() && m_images[Pushed])
        draw(Pushed, colour);
    else if (GetFadeInTime() != 0.f || GetFadeOutTime() != 0.f) {
        // With a fade time set, the normal picture stays underneath and the hover picture is laid
        // over it with the fade multiplied in: a widget alpha of 0.5 at half fade draws hover at
        // 0.25.
        draw(Normal, colour);
        draw(Hover, uint32_t(UnitToByte(alpha * GetHoverFade())) << 24 | 0x00FFFFFFu);
    } else if (GetHoverFade() == 1.f && m_images[Hover])
        draw(Hover, colour);
    else
        draw(Normal, colour);
}

void ImageButton::DrawSelf()
{
    // The picture goes first so that what ButtonBase draws lands on top. The whole widget is
    // passed here, not GetPictureArea, so a subclass that moves the picture has to change both
    // drawing and area to keep hit tests in step.
    DrawImages(GetRect());
    ButtonBase::DrawSelf();
}

aRect ImageButton::GetPictureArea() const { return aRect(0, 0, GetWidth(), GetHeight()); }

// Tests the normal picture whatever state is shown, so the clickable shape does not change on
// hover or push. Rotated buttons and those without a normal picture count as solid everywhere.
bool ImageButton::IsTransparentAt(int32_t x, int32_t y) const
{
    const aImage* image = m_images[Normal].get();
    if (m_rotAngle != 0.f || !image)
        return false;
    // The point goes through the drawing: the picture area shows the source
    // rectangle stretched to its size. Outside the area there is no picture.
    const aRect& rect = m_rects[Normal];
    const aRect area = GetPictureArea();
    // Stays 0, fully transparent, for a point outside the picture area.
    uint32_t pixel = 0;
    if (area.Contains(x, y) && area.width > 0 && area.height > 0) {
        // Maps the point back to the source: in an area 100 wide showing a rectangle 50 wide, x 31
        // gives 15.5 and so column 15.
        const int32_t px = int32_t(std::floor(float(x - area.x) * float(rect.width) / float(area.width)));
        const int32_t py = int32_t(std::floor(float(y - area.y) * float(rect.height) / float(area.height)));
        pixel = image->getPixel(rect.x + px, rect.y + py);
    }
    // The widget's alpha counts too: a pixel alpha of 200 at widget alpha 0.5 gives 100, which is
    // transparent for a threshold of 101 but not of 100. With the default threshold of 0 no point
    // is transparent.
    const float scaled = GetAlpha(false) * float(pixel >> 24);
    const uint8_t value = scaled >= 255.f ? 255 : scaled <= 0.f ? 0 : uint8_t(scaled);
    return value < uint8_t(m_transparentAlpha);
}

} // namespace GUI
