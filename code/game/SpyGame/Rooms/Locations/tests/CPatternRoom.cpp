/*
 * Holds the whole puzzle in one counter, m_lit, and shows the lamps and the open flag from it
 * through Light. AfterLoadInit finds the items by name; after that the clicks, Reset and a load
 * change the counter and call Light. A save can only be read once the lamps are found, since
 * Serialize bounds the counter by their number.
 */
#include "CPatternRoom.h"

#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/a_log.h"

namespace {

const bool registered = GetRoomClassRegistry().Register(CPatternRoom::GetClassStaticName(), &CPatternRoom::Create);

} // namespace

std::unique_ptr<CRoomBase> CPatternRoom::Create() { return std::make_unique<CPatternRoom>(); }

void CPatternRoom::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeBase<CRoomBase>(unit, *this);
    // All lamps lit is a legal value, so the bound is one past their number: with 3 lamps, 0 to 3
    // pass under a bound of 4.
    PuzzleRoom::SerializeIndex(unit, m_lit, int32_t(m_lamps.size()) + 1);
    if (unit.mode == aSerialize::aSerializeUnit::MODE_LOAD)
        Light(m_lit);
}

CSpyItem* CPatternRoom::Need(const std::string& name)
{
    CSpyItem* item = FindItem(name);
    if (!item)
        a_log("CPatternRoom::AfterLoadInit(). No item '%s' in room '%s'", name.c_str(), m_name.c_str());
    return item;
}

void CPatternRoom::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    m_lever = Need("#M_LEVER");
    m_open = Need("OPEN");
    m_lamps = PuzzleRoom::NumberedItems(*this, "LAMP%d", 1);
    // Called for its log line alone; the result is dropped.
    if (m_lamps.empty())
        Need("LAMP1");
    m_powerKey = m_settings.SelectSection("Pattern") ? m_settings.GetValueDef("Power", "") : "";
    m_pullSound = GetSound("lever_pull");
}

void CPatternRoom::Reset()
{
    if (m_state <= StateQueued)
        return;
    CRoomBase::Reset();
    m_lit = 0;
    Light(0);
}

void CPatternRoom::Light(int32_t count)
{
    for (size_t i = 0; i < m_lamps.size(); ++i)
        m_lamps[i]->SetVisible(int32_t(i) < count);
    // Without the empty check a room with no lamps would show the flag on Reset, as 0 of 0 lit.
    if (m_open)
        m_open->SetVisible(!m_lamps.empty() && count == int32_t(m_lamps.size()));
}

bool CPatternRoom::OnClick(float dt)
{
    if (!m_lever || !PuzzleRoom::LeftPressed() || !PuzzleRoom::SameName(m_focusedItem, m_lever))
        return CRoomBase::OnClick(dt);
    if (!m_flags.IsVisible(m_roomsManager, m_powerKey)) {
        ShowMessage("MSG_NO_POWER", true);
        return true;
    }
    // With every lamp lit a pull is still handled, but changes nothing and plays no sound.
    if (m_lit < int32_t(m_lamps.size())) {
        Light(++m_lit);
        PuzzleRoom::RestartSound(m_pullSound);
    }
    return true;
}

bool CPatternRoom::OnClickWithItem(float dt)
{
    if (!m_lever || !PuzzleRoom::LeftPressed() || !PuzzleRoom::SameName(m_focusedItem, m_lever) ||
        !PuzzleRoom::IsNamed(m_itemOnCursor, "FUSE_INV"))
        return CRoomBase::OnClickWithItem(dt);
    ReleaseItemOnCursor(true);
    // The fuse does not ask for power, unlike a pull.
    m_lit = int32_t(m_lamps.size());
    Light(m_lit);
    return true;
}
