/*
 * A small state machine that swaps a closed picture and its mask for an opened picture, and back
 * after a set time. Open merely requests the change; Update carries it out, moving on by at most
 * one state per call, so a full cycle needs several frames. State changes made by Open and Update
 * pass through SetState, which stores the state before telling the delegate.
 */
#include "game/SpyGame/puzzles/CValve.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeValues.h"

CValve::CValve(CRoomBase* room, const std::string& section) : CPuzzleControl(room) { ReadFromIniFile(section); }

CValve::Color CValve::ColorOf(uint32_t argb)
{
    // For 0x80FF4000 this gives red 1, green 64/255 (about 0.25), blue 0 and alpha 128/255 (about
    // 0.5).
    return {float((argb >> 16) & 0xFF) / 255.f, float((argb >> 8) & 0xFF) / 255.f, float(argb & 0xFF) / 255.f,
            float(argb >> 24) / 255.f};
}

void CValve::ReadFromIniFile(const std::string& section)
{
    aOptionsFile* options = SelectSection(section);
    if (!options)
        return;
    CSpyItemManager* items = m_room->GetItemManager();
    auto item = [&](const char* key) {
        const std::string name = options->GetValueDef(key, "");
        return !name.empty() && items->HasItem(name) ? FindItem(name) : nullptr;
    };
    m_openedItem = item("opened");
    m_closedItem = item("closed");
    m_maskItem = item("mask");
    if (m_openedItem)
        m_openedItem->SetVisible(false);
    m_timeOpenClose = options->GetFloatDef("timeOpenClose", 0.f);
    m_timeOpened = options->GetFloatDef("timeOpened", 0.f);
    m_color = ColorOf(options->GetHexDef("color", 0));
}

void CValve::SetState(int32_t state)
{
    m_state = state;
    Tell([&](CValveDelegate& d) { d.OnValveStateChanged(this, state); });
}

void CValve::Open()
{
    if (m_state != Closed)
        return;
    m_timer = 0.f;
    SetState(Opening);
}

void CValve::Update(float dt)
{
    // Without both pictures the valve can't advance: one that was opened stays in Opening.
    if (!m_openedItem || !m_closedItem)
        return;
    // A valve without its mask item goes on without it.
    switch (m_state) {
    case Opening:
        m_closedItem->SetVisible(false);
        if (m_maskItem)
            m_maskItem->SetVisible(false);
        m_openedItem->SetVisible(true);
        m_timer = 0.f;
        // Told after the pictures are swapped, so the delegate finds them matching the new state.
        SetState(Opened);
        break;
    case Opened:
        // The frame that entered Opened adds no time. With 2 seconds and steps of 0.5, the fourth
        // update after it reaches 2.0 and moves to Closing, and the one after that swaps the
        // pictures.
        m_timer += dt;
        if (m_timeOpened <= m_timer)
            SetState(Closing);
        break;
    case Closing:
        m_openedItem->SetVisible(false);
        m_closedItem->SetVisible(true);
        if (m_maskItem)
            m_maskItem->SetVisible(true);
        SetState(Closed);
        break;
    default:
        break;
    }
}

void CValve::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using aSerialize::SerializeValue;
    SerializeValue(unit, m_state);
    // Times and colour are saved too, so loaded values replace those from the ini section.
    SerializeValue(unit, m_timeOpenClose);
    SerializeValue(unit, m_timeOpened);
    SerializeValue(unit, m_timer);
    SerializeValue(unit, m_color.alpha);
    SerializeValue(unit, m_color.red);
    SerializeValue(unit, m_color.green);
    SerializeValue(unit, m_color.blue);
}
