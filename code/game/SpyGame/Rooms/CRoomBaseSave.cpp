// CRoomBase: the room's block of a saved game, one routine for both directions.
#include "game/SpyGame/Rooms/CRoomBase.h"

#include "game/SpyGame/Rooms/CPersonagesManagerInterface.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"

#include "game/SpyGame/Rooms/SerializeBlocks.h"

// Saves and restores a room's state through one sequence of calls, so the order of the calls is
// the format and both directions must keep to it. PrepareSave calls PutCarriedBack; Serialize then
// handles plain fields, item references, counted lists, and the item and event blocks. Values that
// would break later arithmetic or effects are corrected on loading. An active room finally
// rebuilds what depends on the loaded state.
void CRoomBase::PrepareSave(aSerialize::aSerializeUnit&) { PutCarriedBack(); }

void CRoomBase::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    const bool loading = unit.mode == aSerializeUnit::MODE_LOAD;

    // Stands for no selected name when saving. On loading it is overwritten by the stored id,
    // which is used at the very end.
    std::string nameId = "ID_NULL";
    if (!loading && m_selectedName != m_displayNames.end())
        nameId = m_selectedName->first;

    saveblocks::Block(unit, "", [this](aSerializeUnit& flags, uint8_t) { flags.SerializeRaw(m_roomFlags, 4); });
    SerializeValue(unit, m_state);
    SerializeValue(unit, m_origin.x);
    SerializeValue(unit, m_origin.y);
    SerializeValue(unit, m_scale.x);
    SerializeValue(unit, m_scale.y);
    // SetScale's floor: the hint candidates divide by the scale.
    if (loading && !(m_scale.x > 0.01f && m_scale.y > 0.01f))
        m_scale = aVec2(m_scale.x > 0.01f ? m_scale.x : 0.01f, m_scale.y > 0.01f ? m_scale.y : 0.01f);
    SerializeValue(unit, m_alpha);
    SerializeValue(unit, m_view.x);
    SerializeValue(unit, m_view.y);
    SerializeValue(unit, m_view.width);
    SerializeValue(unit, m_view.height);
    SerializeValue(unit, m_systemCursorOverRoom);
    SerializeValue(unit, m_systemCursorElsewhere);
    m_items.SerializeItemRef(unit, m_itemOnCursor, false);
    m_items.SerializeItemRef(unit, m_cursorBigItem, false);
    m_items.SerializeItemRef(unit, m_entryItem, false);
    SerializeValue(unit, m_solveCount);
    SerializeString(unit, nameId);

    // The flag goes first, so that loading knows whether coordinates follow and can create the
    // point before reading into it.
    bool hasHotspot = m_hotspot != nullptr;
    SerializeValue(unit, hasHotspot);
    if (loading)
        m_hotspot = hasHotspot ? std::make_shared<aVec2>(0.f, 0.f) : nullptr;
    if (hasHotspot) {
        SerializeValue(unit, m_hotspot->x);
        SerializeValue(unit, m_hotspot->y);
    }

    uint32_t count = static_cast<uint32_t>(m_hintTimers.size());
    unit.SerializeSize(count);
    if (loading) {
        // The count comes from the save, so the bytes it implies are asked for before the loop
        // relies on it.
        unit.RequireBytes(count);
        m_hintTimers.clear();
        for (uint32_t i = 0; i < count; ++i) {
            CSpyItem* item = nullptr;
            float seconds = 0.f;
            m_items.SerializeItemRef(unit, item, false);
            // Read even when the item reference came back null, or the following fields would be
            // read from the wrong place.
            SerializeValue(unit, seconds);
            // Not a number would keep a ring for good: it starts anew.
            if (item)
                m_hintTimers[item] = seconds > 0.f ? seconds : 0.f;
        }
    } else {
        for (auto& [item, seconds] : m_hintTimers) {
            // Map keys are const while the serializer takes a reference it may write to, hence the
            // copy.
            CSpyItem* ref = item;
            m_items.SerializeItemRef(unit, ref, true);
            float value = seconds;
            SerializeValue(unit, value);
        }
    }

    count = static_cast<uint32_t>(m_hintedItems.size());
    unit.SerializeSize(count);
    if (loading) {
        unit.RequireBytes(count);
        m_hintedItems.clear();
        for (uint32_t i = 0; i < count; ++i) {
            std::string name;
            SerializeString(unit, name);
            m_hintedItems.insert(std::move(name));
        }
    } else {
        // Copied for the same reason: the elements of the set can't be changed in place.
        for (std::string name : m_hintedItems)
            SerializeString(unit, name);
    }

    count = static_cast<uint32_t>(m_vanish.size());
    unit.SerializeSize(count);
    if (loading) {
        // Widened before multiplying: a count of 1,000,000,000 needs 5,000,000,000, which doesn't
        // fit in 32 bits. It is asked before the list is allocated.
        unit.RequireBytes(uint64_t{count} * 5);
        m_vanish.assign(count, VanishRecord{});
    }
    for (VanishRecord& record : m_vanish) {
        SerializeValue(unit, record.t);
        m_items.SerializeItemRef(unit, record.item, false);
        // An effect starts at 1 and only grows: one from before that (or not
        // a number) would never end.
        if (loading && !(record.t >= 1.f))
            record.t = 1.f;
    }
    // UpdateVanish and RenderVanish use the item without a null check. The records go only after
    // all have been read, so the reading position stays right.
    if (loading)
        m_vanish.remove_if([](const VanishRecord& record) { return record.item == nullptr; });

    SerializeEntity(unit, m_items);
    SerializeEntity(unit, m_events);
    m_items.SerializeItemRef(unit, m_backItem, false);
    SerializeValue(unit, m_hintUsed);
    SerializeValue(unit, m_clickSoundPlayed);

    // Saving ends here, and so does loading a room that isn't active.
    if (!loading || !IsActive())
        return;
    // The personage isn't part of this block, so it is looked up again and may be null.
    m_personage = m_personages ? m_personages->GetCurrentPersonage() : nullptr;
    UpdateHintItems();
    SelectDisplayName(nameId);
    m_clickMarks.clear();
    m_ambience.Play();
}
