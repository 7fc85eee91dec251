/*
 * Shows an advanced animation as a room object, with an optional second animation for its icon.
 * Init clones both from the resource manager, Reset decides whether the object starts paused, and
 * Update advances them while it is not. Without a main animation, size and hit test fall back to
 * the base class and drawing does nothing. Saving writes the base part, then one block for each
 * animation.
 */
#include "game/SpyGame/items/objects/CSpyObjAdvAnim.h"

#include "game/SpyGame/items/objects/SpyObjectRegistry.h"

#include "umbr/gfx/aAdvAnim.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aAdvAnimManager.h"

namespace {

[[maybe_unused]] const bool registeredCSpyObjAdvAnim = CSpyObjAdvAnim::Register();

aAdvAnimManager* AdvAnimations()
{
    CResManager* resources = CResManager::getSingleton();
    return resources ? resources->GetAdvAnimManager() : nullptr;
}

// One animation's save block: present flag, then running, paused, ping-pong,
// reverse and the frame. A block of an animation the object lacks is read and
// dropped.
void SerializeAnimation(aSerialize::aSerializeUnit& unit, aAdvAnim* anim)
{
    using aSerialize::SerializeValue;
    // The flag is written even without an animation, so the reader knows whether more values
    // follow. On load it is overwritten with the saved flag; if that is 0, the animation keeps its
    // present state.
    uint8_t present = anim ? 1 : 0;
    SerializeValue(unit, present);
    if (present != 1)
        return;
    uint8_t running = anim && anim->playing && !anim->paused ? 1 : 0;
    uint8_t paused = anim && anim->paused ? 1 : 0;
    uint8_t pingPong = anim && anim->pingPong ? 1 : 0;
    uint8_t reverse = anim && anim->reverse ? 1 : 0;
    int32_t frame = anim ? anim->currentFrame : 0;
    SerializeValue(unit, running);
    SerializeValue(unit, paused);
    SerializeValue(unit, pingPong);
    SerializeValue(unit, reverse);
    SerializeValue(unit, frame);
    if (unit.mode != aSerialize::aSerializeUnit::MODE_LOAD || !anim)
        return;
    // Play comes first, so that the saved direction, frame and pause state replace whatever it
    // sets.
    anim->Play();
    anim->pingPong = pingPong != 0;
    anim->SetReverse(reverse != 0);
    anim->SetFrame(frame);
    anim->paused = paused != 0;
    if (!running)
        anim->playing = false;
}

} // namespace

CSpyObjAdvAnim::CSpyObjAdvAnim() = default;
CSpyObjAdvAnim::~CSpyObjAdvAnim() = default;

std::unique_ptr<CSpyObject> CSpyObjAdvAnim::Create() { return std::make_unique<CSpyObjAdvAnim>(); }

bool CSpyObjAdvAnim::Register() { return GetSpyObjectClassRegistry().Register(GetClassStaticName(), &Create); }

void CSpyObjAdvAnim::Init(const std::string& name, const std::string& group, aOptionsFile& options,
                          const std::string& folder)
{
    CSpyObject::Init(name, group, options, folder);
    m_main.reset();
    m_icon.reset();
    m_autoplay = false;
    aAdvAnimManager* animations = AdvAnimations();
    if (!animations)
        return;
    if (std::shared_ptr<aAdvAnim> main = animations->GetAnimation(name, group)) {
        // A clone gives this object its own frame and pause state, so objects using the same
        // animation do not advance each other.
        m_main = main->Clone();
        m_autoplay = main->playing && !main->paused;
    }
    // The icon is optional and found by suffix: "lamp" looks for "lamp_icon".
    if (animations->HasAnimation(name + "_icon", group)) {
        if (std::shared_ptr<aAdvAnim> icon = animations->GetAnimation(name + "_icon", group))
            m_icon = icon->Clone();
    }
}

void CSpyObjAdvAnim::Reset()
{
    CSpyObject::Reset();
    // Objects whose source animation was not running wait for Restart or SetPaused(false).
    SetPaused(!m_autoplay);
}

void CSpyObjAdvAnim::Update(float dt)
{
    if (m_paused || !m_main)
        return;
    m_main->Update(dt);
    // The icon advances only while it is in use, whereas the main animation runs in both modes.
    if (IsIconMode() && m_icon)
        m_icon->Update(dt);
}

void CSpyObjAdvAnim::Draw() { DrawAt(GetPosition(), GetColor()); }

void CSpyObjAdvAnim::DrawAt(const aVec2& point, uint32_t colour)
{
    if (m_main)
        m_main->Draw(point, ApplyAlpha(colour), &m_scale, 0.f, nullptr, 0);
}

void CSpyObjAdvAnim::DrawIcon(bool /*centred*/)
{
    const aAdvAnim* anim = m_icon ? m_icon.get() : m_main.get();
    // The icon is drawn opaque, untinted and at full size; the object's own colour and scale are
    // not used.
    if (anim)
        anim->Draw(GetPosition(), 0xFFFFFFFF, nullptr, 0.f, nullptr, 0);
}

float CSpyObjAdvAnim::GetWidth() const
{
    // Icon mode reports the size without scale. Otherwise a width of 200 at scale 0.5 gives 100.
    if (IsIconMode() && (m_icon || m_main))
        return static_cast<float>((m_icon ? m_icon : m_main)->width);
    if (!m_main)
        return CSpyObject::GetWidth();
    return static_cast<float>(m_main->width) * m_scale.x;
}

float CSpyObjAdvAnim::GetHeight() const
{
    if (IsIconMode() && (m_icon || m_main))
        return static_cast<float>((m_icon ? m_icon : m_main)->height);
    if (!m_main)
        return CSpyObject::GetHeight();
    return static_cast<float>(m_main->height) * m_scale.y;
}

bool CSpyObjAdvAnim::HitTest(int x, int y)
{
    if (!m_main)
        return CSpyObject::HitTest(x, y);
    const aRect rect = GetRect();
    const bool icon = IsIconMode() && m_icon;
    const aAdvAnim& anim = icon ? *m_icon : *m_main;
    const aVec2 scale = icon ? aVec2(1.f, 1.f) : m_scale;
    int px = 0, py = 0;
    // The point is turned into the unrotated frame of the rectangle, so a plain Contains test is
    // enough for rotated objects.
    RotateAroundPivot(rect, x, y, px, py);
    if (!rect.Contains(px, py))
        return false;
    // The two ends of the threshold need no pixel: 0 accepts the whole rectangle and 255 accepts
    // nothing.
    if (m_alphaClick == 0)
        return true;
    if (m_alphaClick == 255)
        return false;
    // Dividing by the scale leads back to image pixels: 50 units from the left edge at scale 0.5
    // is column 100.
    const int column = static_cast<int>((px - rect.x) / scale.x);
    const int row = static_cast<int>((py - rect.y) / scale.y);
    uint32_t alpha = anim.GetPixel(column, row, 0) >> 24;
    // The object's own transparency counts as well: colour alpha 128 and pixel alpha 200 give 100,
    // which passes a threshold of 100 but not 101. Icons are judged by the pixel alone, as they
    // are drawn without the object's colour.
    if (!icon)
        alpha = static_cast<uint32_t>(static_cast<float>(m_color >> 24) / 255.f * static_cast<float>(alpha));
    return alpha >= m_alphaClick;
}

void CSpyObjAdvAnim::Restart()
{
    // Both steps are needed: Update does nothing while the object is paused, and a stopped
    // animation has to be played again.
    SetPaused(false);
    if (m_main)
        m_main->Play();
    if (m_icon)
        m_icon->Play();
}

// The object and its animation each have a pause flag, and either one stops playback.
bool CSpyObjAdvAnim::IsPlaying() const { return m_main && m_main->playing && !m_main->paused && !m_paused; }

int32_t CSpyObjAdvAnim::GetFramesCount() const { return m_main ? m_main->totalFrames : 0; }

void CSpyObjAdvAnim::SetFrame(int32_t frame)
{
    if (m_main)
        m_main->SetFrame(frame);
}

void CSpyObjAdvAnim::CopyFrom(const CSpyObject& other)
{
    if (&other == this)
        return;
    CSpyObject::CopyFrom(other);
    // From an object of another class only the base part is copied, and the animations here stay
    // as they are.
    const auto* source = dynamic_cast<const CSpyObjAdvAnim*>(&other);
    if (!source)
        return;
    m_main = source->m_main ? source->m_main->Clone() : nullptr;
    m_icon = source->m_icon ? source->m_icon->Clone() : nullptr;
    m_autoplay = source->m_autoplay;
}

void CSpyObjAdvAnim::Serialize(aSerialize::aSerializeUnit& unit, uint8_t /*version*/)
{
    // Loading reads in the same sequence as saving writes, so the base part, main and icon blocks
    // must keep this order.
    SerializeBasePart(unit);
    SerializeAnimation(unit, m_main.get());
    SerializeAnimation(unit, m_icon.get());
}
