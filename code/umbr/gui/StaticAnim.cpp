/*
 * Plays a grid-cut frame animation inside the widget's rectangle, with a second one for the
 * disabled state. The layout properties are turned into one set of mode, frame rate, frame count
 * and start frame, from which both animations are built. UpdateSelf advances the two together, and
 * DrawSelf picks one by the enabled state.
 */
#include "umbr/gui/StaticAnim.h"

#include "umbr/gui/DrawFunctions.h"
#include "umbr/kernel/a_string.h"
#include "umbr/util/aRandom.h"

#include <cstdio>

namespace GUI {

StaticAnim::StaticAnim(const std::string& name) : Widget(name)
{
    AddProperty("AnimType", &m_pAnimType);
    AddProperty("NumFrames", &m_pNumFrames);
    AddProperty("FrameSize", &m_pFrameSize);
    AddProperty("FPS", &m_pFPS);
    AddProperty("StartFrame", &m_pStartFrame);
    AddProperty("NormalImage", &m_pNormalImage);
    AddProperty("NormalRect", &m_pNormalRect);
    AddProperty("DisabledImage", &m_pDisabledImage);
    AddProperty("DisabledRect", &m_pDisabledRect);
    AddProperty("Color", &m_pColor);
    AddProperty("RotAngle", &m_pRotAngle);
    AddProperty("RotCenter", &m_pRotCenter);
}

StaticAnim::~StaticAnim() = default;

void StaticAnim::EndFillProperties()
{
    Widget::EndFillProperties();

    // Looping is the default, and up to three words in any letter case change it: "NoLoop Back"
    // clears the loop flag and sets the reverse flag. Other words are ignored.
    uint32_t mode = aAnim::ModeLoop;
    if (m_pAnimType.isSet) {
        char words[3][50] = {};
        // The width of 49 leaves room for the terminating null in each 50-byte word. An empty
        // value makes sscanf return a negative count, so the loop does not run.
        const int read = std::sscanf(m_pAnimType.value.c_str(), "%49s %49s %49s", words[0], words[1], words[2]);
        for (int i = 0; i < read; ++i) {
            const std::string word = a_toLower(words[i]);
            if (word == "noloop")
                mode &= ~aAnim::ModeLoop;
            else if (word == "back")
                mode |= aAnim::ModeReverse;
            else if (word == "pingpong")
                mode |= aAnim::ModePingPong;
        }
    }
    const float fps = m_pFPS.isSet ? m_pFPS.GetFloat() : 40.f;
    const int count = m_pNumFrames.isSet ? m_pNumFrames.GetInt() : 1;
    // Without a start frame every animation starts on a frame of its own.
    int start = count >= 1 ? a_randLook() % count : 0;
    if (m_pStartFrame.isSet)
        start = m_pStartFrame.GetInt();
    float frameW = 1.f, frameH = 1.f;
    if (m_pFrameSize.isSet)
        m_pFrameSize.GetPoint(frameW, frameH);

    // Both states share count, mode, frame time and start frame, so a widget that is disabled
    // while running goes on in step instead of starting over. The default of 40 frames per second
    // gives a frame time of 0.025 s.
    auto build = [&](aAnim& anim, const Property& imageName, const Property& rectProperty) {
        const aImage* image = LookUpImage(imageName.value);
        const aRect rect = rectProperty.GetRect();
        anim.createFromGrid(image, rectProperty.isSet ? &rect : nullptr, int(frameW), int(frameH), count);
        anim.defaultMode = mode;
        anim.setFrameTime(1.f / fps);
        anim.setFrame(uint16_t(start), 0);
        anim.play();
    };
    if (m_pNormalImage.isSet)
        build(m_normal, m_pNormalImage, m_pNormalRect);
    if (m_pDisabledImage.isSet)
        build(m_disabled, m_pDisabledImage, m_pDisabledRect);

    if (m_pColor.isSet)
        SetColor(m_pColor.GetColor());
    if (m_pRotAngle.isSet)
        m_rotAngle = m_pRotAngle.GetFloat();
    if (m_pRotCenter.isSet) {
        m_pRotCenter.GetPoint(m_rotCenter.x, m_rotCenter.y);
        m_hasRotCenter = true;
    }
    // Comes after the animations are built, since a side left at 0 takes its length from the
    // normal one. A widget of 64 by 0 with frames of 32 by 48 becomes 64 by 48.
    if (GetWidth() == 0 || GetHeight() == 0)
        SetSize(GetWidth() == 0 ? m_normal.getWidth() : GetWidth(),
                GetHeight() == 0 ? m_normal.getHeight() : GetHeight());
}

const char* StaticAnim::GetTypeName() const { return "StaticAnim"; }

bool StaticAnim::IsType(std::string_view type) const { return type == "StaticAnim"; }

void StaticAnim::UpdateSelf(float dt)
{
    Widget::UpdateSelf(dt);
    // Pausing holds the frames of both animations; the base class update above still runs.
    if (m_paused)
        return;
    m_normal.update(dt);
    m_disabled.update(dt);
}

void StaticAnim::DrawSelf()
{
    // The top byte comes from the widget's alpha alone; the alpha of the colour property is masked
    // off below.
    const uint32_t alpha = uint32_t(UnitToByte(GetAlpha(false))) << 24;
    const float angle = m_rotAngle * DegToRad;
    const aVec2* center = m_hasRotCenter ? &m_rotCenter : nullptr;
    // The disabled animation is drawn untinted. Without one, a disabled widget falls back to the
    // normal animation and its colour, and with no frames at all nothing is drawn.
    if (!IsEnabled(false) && m_disabled.getFramesCount() >= 1)
        DrawSpriteScaled(&m_disabled, GetRect(), alpha | 0x00FFFFFFu, angle, center);
    else if (m_normal.getFramesCount() >= 1)
        DrawSpriteScaled(&m_normal, GetRect(), alpha | (m_color.ToARGB() & 0x00FFFFFFu), angle, center);
}

} // namespace GUI
