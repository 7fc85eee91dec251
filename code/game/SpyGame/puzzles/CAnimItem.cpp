/*
 * Runs one element of an animated sequence: a settings section names its item, speeds and
 * lifetime, and Update lets the speed grow while that lifetime lasts. Nothing is moved here; the
 * owner reads GetSpeed, places the item itself, and calls Show and Hide around the element's turn.
 */
#include "game/SpyGame/puzzles/CAnimItem.h"

#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/objects/CSpyObjAdvAnim.h"

#include "umbr/gfx/aAdvAnim.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeValues.h"

#include <algorithm>

CAnimItem::CAnimItem(CRoomBase* room, const std::string& section) : CPuzzleControlBase(room)
{
    ReadFromIniFile(section);
}

CAnimItem::~CAnimItem() = default;

void CAnimItem::ReadFromIniFile(const std::string& section)
{
    aOptionsFile* options = SelectSection(section);
    if (!options)
        return;
    // An absent key or an unknown name leaves the element without an item, silently.
    m_item = options->HasKey("item") ? FindItem(options->GetValue("item")) : nullptr;
    m_animSpeed = options->GetFloatDef("animSpeed", 0.f);
    m_moveSpeed = options->GetFloatDef("moveSpeed", 0.f);
    m_acceleration = options->GetFloatDef("acceleration", 0.f);
    m_time = options->GetFloatDef("time", 0.f);
}

void CAnimItem::Update(float dt)
{
    if (!(m_elapsed < m_time))
        return;
    // The speed takes the whole dt even when the lifetime ends within the step: at 0.9 of 1, a dt
    // of 0.2 with acceleration 10 adds 2, while the elapsed time stops at 1.
    m_moveSpeed += m_acceleration * dt;
    m_elapsed = std::min(m_elapsed + dt, m_time);
}

void CAnimItem::Show()
{
    if (!m_item)
        return;
    m_item->SetVisible(true);
    m_item->Restart(false);
}

void CAnimItem::Hide()
{
    if (!m_item)
        return;
    // Only an item whose main object is a CSpyObjAdvAnim has an animation to stop; others are just
    // hidden.
    if (auto* object = dynamic_cast<CSpyObjAdvAnim*>(m_item->GetMainObject()))
        if (aAdvAnim* anim = object->GetAnimation())
            anim->playing = false;
    m_item->SetVisible(false);
}

void CAnimItem::Serialize(aSerialize::aSerializeUnit& unit, uint8_t /*version*/)
{
    using aSerialize::SerializeValue;
    // The order is the save layout. Loading replaces the numbers read from the settings, but the
    // item stays the one found there.
    SerializeValue(unit, m_moveSpeed);
    SerializeValue(unit, m_elapsed);
    SerializeValue(unit, m_animSpeed);
    SerializeValue(unit, m_acceleration);
    SerializeValue(unit, m_time);
}
