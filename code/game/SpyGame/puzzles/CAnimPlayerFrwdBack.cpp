/*
 * Plays an item's animation in alternating directions with random rests between plays. Nothing
 * happens until Start sets the active flag and draws the first pause. Update then counts the pause
 * down while the item stands still, and at zero it turns the direction, restarts the item and
 * draws the next pause.
 */
#include "game/SpyGame/puzzles/CAnimPlayerFrwdBack.h"

#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/objects/CSpyObjAdvAnim.h"

#include "platform/core/Clock.h"
#include "umbr/gfx/aAdvAnim.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/util/aRandom.h"

CAnimPlayerFrwdBack::CAnimPlayerFrwdBack(CRoomBase* room, const std::string& section) : CPuzzleControlBase(room)
{
    ReadFromIniFile(section);
    a_reseed(static_cast<unsigned>(plat::clock::CalendarSeconds()));
}

CAnimPlayerFrwdBack::~CAnimPlayerFrwdBack() = default;

void CAnimPlayerFrwdBack::ReadFromIniFile(const std::string& section)
{
    aOptionsFile* options = SelectSection(section);
    if (!options)
        return;
    m_item = ItemOfKey(*options, "anim");
    m_minTime = options->GetFloatDef("minTime", 0.f);
    m_maxTime = options->GetFloatDef("maxTime", 0.f);
    // Equal or reversed limits drop the item, and without one Update returns at once.
    if (!(m_minTime < m_maxTime))
        m_item = nullptr;
    if (m_item)
        m_item->SetPaused(true, false);
}

float CAnimPlayerFrwdBack::RandomPause() const
{
    // Scales the random number to the span between the limits: with 2 and 5, a draw of half
    // A_RAND_MAX gives 3.5.
    return m_minTime + static_cast<float>(a_randLook()) * (m_maxTime - m_minTime) / static_cast<float>(A_RAND_MAX);
}

void CAnimPlayerFrwdBack::Start()
{
    m_active = true;
    m_pause = RandomPause();
}

void CAnimPlayerFrwdBack::Update(float dt)
{
    if (!m_item || !m_active || !m_item->IsVisible())
        return;
    const bool playing = m_item->IsPlaying();
    if (m_pause == 0.f && !playing) {
        // The flag starts true and is turned before the play, so the very first play runs
        // backward.
        m_forward = !m_forward;
        auto* object = dynamic_cast<CSpyObjAdvAnim*>(m_item->GetMainObject());
        aAdvAnim* anim = object ? object->GetAnimation() : nullptr;
        // The direction is set before the restart too, so that a backward
        // play starts from the last frame instead of ending on the first.
        if (anim)
            anim->SetReverse(!m_forward);
        m_item->Restart(false);
        if (anim)
            anim->SetReverse(!m_forward);
        // Drawn as the play starts, but counted down only once the item no longer plays.
        m_pause = RandomPause();
    } else if (!playing) {
        m_pause -= dt;
        // A new play waits for a pause of exactly zero, so an overshoot has to be cut back to it.
        if (m_pause < 0.f)
            m_pause = 0.f;
    }
}

void CAnimPlayerFrwdBack::Serialize(aSerialize::aSerializeUnit& unit, uint8_t /*version*/)
{
    using aSerialize::SerializeValue;
    SerializeValue(unit, m_forward);
    SerializeValue(unit, m_active);
    SerializeValue(unit, m_pause);
}
