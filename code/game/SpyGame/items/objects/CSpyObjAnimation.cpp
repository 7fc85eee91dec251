/*
 * Plays, draws, measures and hit-tests a spy object through two animation copies, a main one and
 * an optional icon one. Init fills both from the animation manager, Update moves them on, and
 * measuring and hit testing choose between them by icon mode. Restart and SetPlayMode change both
 * copies together, while pausing belongs to the object and not to the animations. A missing main
 * copy is an ordinary state: measuring and hit testing then fall back to the base kind and drawing
 * does nothing.
 */
#include "game/SpyGame/items/objects/CSpyObjAnimation.h"

#include "game/SpyGame/items/objects/SpyObjectRegistry.h"

#include "umbr/gfx/aAnim.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/resources/CAnimManager.h"
#include "umbr/resources/CResManager.h"

namespace {

// The initialiser performs the registration during static initialisation; nothing reads the flag,
// hence maybe_unused.
[[maybe_unused]] const bool registeredCSpyObjAnimation = CSpyObjAnimation::Register();

CAnimManager* Animations()
{
    CResManager* resources = CResManager::getSingleton();
    return resources ? resources->GetAnimManager() : nullptr;
}

// One animation's save block: present flag, then mode, frame time, running
// and frame. A block of an animation the object lacks is read and dropped.
void SerializeAnimation(aSerialize::aSerializeUnit& unit, aAnim* anim)
{
    using aSerialize::SerializeValue;
    const bool loading = unit.mode == aSerialize::aSerializeUnit::MODE_LOAD;
    uint8_t present = anim ? 1 : 0;
    // On save this writes the flag; on load the saved flag replaces it, so from here on it tells
    // what the stream holds, not what the object has.
    SerializeValue(unit, present);
    if (present != 1)
        return;
    int32_t mode = anim ? static_cast<int32_t>(anim->mode) : 0;
    float frameTime = anim ? anim->frameTime : 0.f;
    uint8_t running = anim && !anim->stopped ? 1 : 0;
    uint16_t frame = anim ? anim->getFrame() : 0;
    // The four values pass in the same order in both directions, and on load even when anim is
    // null. Skipping them would leave the stream in the middle of this block when the next one is
    // read.
    SerializeValue(unit, mode);
    SerializeValue(unit, frameTime);
    SerializeValue(unit, running);
    SerializeValue(unit, frame);
    if (!loading || !anim)
        return;
    anim->defaultMode = static_cast<uint32_t>(mode);
    anim->mode = static_cast<uint32_t>(mode);
    // A frame time not above 0 is logged and refused there: it would never advance.
    anim->setFrameTime(frameTime);
    if (running)
        anim->play();
    else
        anim->stopped = true;
    // Set last, so the saved frame stands whatever the calls before did to the position.
    anim->setFrame(frame);
}

} // namespace

CSpyObjAnimation::CSpyObjAnimation() = default;
CSpyObjAnimation::~CSpyObjAnimation() = default;

std::unique_ptr<CSpyObject> CSpyObjAnimation::Create() { return std::make_unique<CSpyObjAnimation>(); }

bool CSpyObjAnimation::Register() { return GetSpyObjectClassRegistry().Register(GetClassStaticName(), &Create); }

void CSpyObjAnimation::Init(const std::string& name, const std::string& group, aOptionsFile& options,
                            const std::string& folder)
{
    CSpyObject::Init(name, group, options, folder);
    // The old copies go first, so a repeated Init that finds no manager or no animation leaves
    // none of them behind.
    m_main.reset();
    m_icon.reset();
    CAnimManager* animations = Animations();
    if (!animations)
        return;
    // The copy gives the object its own frame, mode and running state; changes made here do not
    // reach the manager's animation.
    if (const aAnim* main = animations->GetAnimation(name, group))
        m_main = std::make_shared<aAnim>(*main);
    if (animations->HasAnimation(name + "_icon", group)) {
        if (const aAnim* icon = animations->GetAnimation(name + "_icon", group))
            m_icon = std::make_shared<aAnim>(*icon);
    }
}

void CSpyObjAnimation::Update(float dt)
{
    if (m_paused || !m_main)
        return;
    m_main->update(dt);
    // The icon copy moves only in icon mode and keeps its frame otherwise.
    if (IsIconMode() && m_icon)
        m_icon->update(dt);
}

void CSpyObjAnimation::Draw() { DrawAt(GetPosition(), GetColor()); }

void CSpyObjAnimation::DrawAt(const aVec2& point, uint32_t colour)
{
    if (m_main)
        m_main->draw(point, ApplyAlpha(colour), &m_scale, m_angle, &m_pivot, 0);
}

void CSpyObjAnimation::DrawIcon(bool /*centred*/)
{
    const aAnim* anim = m_icon ? m_icon.get() : m_main.get();
    if (anim)
        anim->draw(GetPosition(), 0xFFFFFFFF, nullptr, m_angle, &m_pivot, 0);
}

float CSpyObjAnimation::GetWidth() const
{
    // An icon is measured without m_scale: an animation 80 wide at scale 0.5 gives 80 here and 40
    // below.
    if (IsIconMode() && (m_icon || m_main))
        return static_cast<float>((m_icon ? m_icon : m_main)->getWidth());
    if (!m_main)
        return CSpyObject::GetWidth();
    return static_cast<float>(m_main->getWidth()) * m_scale.x;
}

float CSpyObjAnimation::GetHeight() const
{
    if (IsIconMode() && (m_icon || m_main))
        return static_cast<float>((m_icon ? m_icon : m_main)->getHeight());
    if (!m_main)
        return CSpyObject::GetHeight();
    return static_cast<float>(m_main->getHeight()) * m_scale.y;
}

bool CSpyObjAnimation::HitTest(int x, int y)
{
    if (!m_main)
        return CSpyObject::HitTest(x, y);
    const aRect rect = GetRect();
    const bool icon = IsIconMode() && m_icon;
    const aAnim& anim = icon ? *m_icon : *m_main;
    const aVec2 scale = icon ? aVec2(1.f, 1.f) : m_scale;
    int px = 0, py = 0;
    RotateAroundPivot(rect, x, y, px, py);
    if (!rect.Contains(px, py))
        return false;
    if (m_alphaClick == 0)
        return true;
    if (m_alphaClick == 255)
        return false;
    // Undoes the drawing scale to find the source pixel: 30 from the left edge at scale 0.5 is
    // column 60.
    const int column = static_cast<int>((px - rect.x) / scale.x);
    const int row = static_cast<int>((py - rect.y) / scale.y);
    uint32_t alpha = anim.getPixel(column, row) >> 24;
    // The object's own alpha weakens the pixel's: 128 with a pixel of 200 gives 100 after
    // truncation, a hit for m_alphaClick 100 and a miss for 101.
    if (!icon)
        alpha = static_cast<uint32_t>(static_cast<float>(m_color >> 24) / 255.f * static_cast<float>(alpha));
    return alpha >= m_alphaClick;
}

void CSpyObjAnimation::Restart()
{
    if (!m_main)
        return;
    // The main animation's direction decides for the icon too: both go to their last frame when it
    // runs in reverse.
    const bool reverse = (m_main->mode & aAnim::ModeReverse) != 0;
    for (aAnim* anim : {m_main.get(), m_icon.get()}) {
        if (!anim)
            continue;
        if (reverse)
            anim->gotoLast();
        else
            anim->gotoFirst();
        anim->play();
    }
}

// Restart leaves m_paused alone, so a paused object still gives false after it.
bool CSpyObjAnimation::IsPlaying() const { return m_main && !m_main->stopped && !m_paused; }

uint16_t CSpyObjAnimation::GetFramesCount() const { return m_main ? m_main->getFramesCount() : 0; }

void CSpyObjAnimation::SetFrame(uint16_t index)
{
    if (m_main)
        m_main->setFrame(index);
}

void CSpyObjAnimation::SetPlayMode(uint32_t bits)
{
    for (aAnim* anim : {m_main.get(), m_icon.get()}) {
        if (anim) {
            anim->defaultMode = bits;
            anim->mode = bits;
        }
    }
}

void CSpyObjAnimation::CopyFrom(const CSpyObject& other)
{
    if (&other == this)
        return;
    CSpyObject::CopyFrom(other);
    // A source of another kind gives only its base part, and the animations here stay as they are.
    const auto* source = dynamic_cast<const CSpyObjAnimation*>(&other);
    if (!source)
        return;
    m_main = source->m_main ? std::make_shared<aAnim>(*source->m_main) : nullptr;
    m_icon = source->m_icon ? std::make_shared<aAnim>(*source->m_icon) : nullptr;
}

void CSpyObjAnimation::Serialize(aSerialize::aSerializeUnit& unit, uint8_t /*version*/)
{
    SerializeBasePart(unit);
    SerializeAnimation(unit, m_main.get());
    SerializeAnimation(unit, m_icon.get());
}
