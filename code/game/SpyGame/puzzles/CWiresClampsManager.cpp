/*
 * Moves wires between bunches, the cursor and clamps, and tells the delegates of plugging and
 * unplugging. PickWire sets m_carried, DragWire keeps m_endPos inside the limiters, and PutWire or
 * DropWire plugs the wire in or puts it back. Picking detaches a wire first and Plug empties any
 * other clamp holding it, so no two clamps share one wire. m_takenFrom separates a drag from a
 * click, and m_overBottom chooses which picture of the carried wire is drawn. Clamp numbers given
 * to delegates are positions in m_clamps, which is also the order of the save.
 */
#include "game/SpyGame/puzzles/CWiresClampsManager.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"

#include <algorithm>
#include <utility>

namespace {

const char* const PanelItem = "PANEL";

struct Rect {
    float x, y, w, h;
};

Rect RectOf(const CSpyItem& item)
{
    const aVec2 at = item.GetPosition();
    // The position is cut towards zero to whole pixels: 12.7 becomes 12 and -3.5 becomes -3.
    return {float(int16_t(int(at.x))), float(int16_t(int(at.y))), float(item.GetWidth()), float(item.GetHeight())};
}

aVec2 ClampInto(const Rect& r, const aVec2& p)
{
    return aVec2(std::clamp(p.x, r.x, r.x + r.w), std::clamp(p.y, r.y, r.y + r.h));
}

} // namespace

CWiresClampsManager::CWiresClampsManager(CRoomBase* room, const std::string& section) : CPuzzleControl(room)
{
    ReadFromIniFile(section);
}

CWiresClampsManager::~CWiresClampsManager() = default;

void CWiresClampsManager::ReadFromIniFile(const std::string& section)
{
    aOptionsFile* options = SelectSection(section);
    if (!options)
        return;
    m_wireLimiter = FindItem(options->GetValueDef("wireLimiter", ""));
    m_wireLimiterBottom = FindItem(options->GetValueDef("wireLimiterBottom", ""));
    std::vector<std::string> names;
    for (auto [key, list] : {std::pair{"renderWireAfter", &m_renderWireAfter},
                             std::pair{"renderWireBunchAfter", &m_renderWireBunchAfter}}) {
        names.clear();
        options->GetList(names, key);
        // Names without an item are dropped, so the lists hold no null and RenderLayers can draw
        // from them untested.
        for (const std::string& name : names)
            if (CSpyItem* item = FindItem(name))
                list->push_back(item);
    }
    names.clear();
    options->GetList(names, "wires");
    for (const std::string& name : names)
        m_wires.push_back(std::make_unique<CWire>(m_room, name));
    // Building the wires moved the current section.
    names.clear();
    options->GetSectionList(names, section, "wireBunches");
    for (const std::string& name : names)
        if (CSpyItem* item = FindItem(name))
            m_wireBunches.push_back(item);
    names.clear();
    options->GetSectionList(names, section, "clamps");
    for (const std::string& name : names)
        m_clamps.push_back(std::make_unique<CClamp>(m_room, name));

    if (!FindItem(PanelItem))
        a_log("CWiresClampsManager: no item %s in [%s]; the panel is not drawn over the wires", PanelItem,
              section.c_str());
    for (const auto& wire : m_wires)
        if (wire->GetItem() && !wire->GetWireFromBunch())
            a_log("CWiresClampsManager: the wire %s has no wireFromBunch item; it is neither drawn hanging nor saved "
                  "in a clamp",
                  wire->GetItem()->GetName().c_str());
}

// A null wire matches nothing; without that test it would match the first empty clamp.
CClamp* CWiresClampsManager::ClampHolding(const CWire* wire) const
{
    for (const auto& clamp : m_clamps)
        if (wire && clamp->GetWire() == wire)
            return clamp.get();
    return nullptr;
}

void CWiresClampsManager::Plug(CClamp& clamp, CWire* wire)
{
    for (const auto& other : m_clamps)
        if (wire && other.get() != &clamp && other->GetWire() == wire)
            other->Detach();
    // With a null wire the loop above changes nothing and the clamp is simply emptied.
    clamp.SetWire(wire);
}

bool CWiresClampsManager::PickWire(CSpyItem* underMouse)
{
    if (IsWireBunch(underMouse)) {
        m_carried = FindWireByBunch(underMouse);
        if (!m_carried)
            return false;
        // A wire still plugged somewhere comes out of that clamp.
        CClamp* holder = ClampHolding(m_carried);
        if (holder)
            holder->Detach();
        m_room->SetItemOnCursor(m_carried->GetItem(), nullptr, nullptr, false);
        m_overBottom = 1;
        // The end waits off screen until DragWire places it, so nothing shows at the place of an
        // earlier carry.
        m_endPos = aVec2(OffScreen, OffScreen);
        m_takenFrom = underMouse;
        // The delegates are told last, when m_carried and the clamp already have their new values.
        // A wire taken from its bunch while plugged nowhere is not reported.
        if (holder) {
            const int32_t index = GetClampIndex(holder);
            Tell([&](CWiresClampsManagerDelegate& d) { d.OnWireTaken(); });
            Tell([&](CWiresClampsManagerDelegate& d) { d.OnWireDisconnected(index); });
        }
        return true;
    }
    CClamp* clamp = FindClamp(underMouse);
    if (!clamp || !clamp->GetWire())
        return false;
    CWire* wire = clamp->GetWire();
    clamp->Detach();
    m_room->SetItemOnCursor(wire->GetItem(), nullptr, nullptr, false);
    m_endPos = aVec2(OffScreen, OffScreen);
    m_carried = wire;
    m_overBottom = 0;
    m_takenFrom = underMouse;
    const int32_t index = GetClampIndex(clamp);
    Tell([&](CWiresClampsManagerDelegate& d) { d.OnWireTaken(); });
    Tell([&](CWiresClampsManagerDelegate& d) { d.OnWireDisconnected(index); });
    return true;
}

void CWiresClampsManager::DragWire()
{
    if (!m_carried || !m_wireLimiter || !m_wireLimiterBottom)
        return;
    const aVec2 mouse = MousePos();
    const Rect panel = RectOf(*m_wireLimiter);
    // The panel's lower edge still belongs to the panel: with y 100 and h 300, a mouse at 400 is
    // clamped into the panel and one at 401 into the strip.
    if (mouse.y > panel.y + panel.h) {
        m_endPos = ClampInto(RectOf(*m_wireLimiterBottom), mouse);
        m_overBottom = 1;
    } else {
        m_endPos = ClampInto(panel, mouse);
        m_overBottom = 0;
    }
}

bool CWiresClampsManager::PutWire()
{
    m_takenFrom = nullptr;
    if (!m_carried)
        return false;
    // The press lands where the pointer is now, though no frame dragged the end there.
    DragWire();
    // The strip is tested before the clamps, so it wins where they overlap. Putting a wire back
    // tells no delegate.
    if (IsOverBottomLimiter(m_endPos)) {
        m_room->ReleaseItemOnCursor(false);
        m_carried = nullptr;
        return true;
    }
    CClamp* clamp = FindClampAt(m_endPos);
    if (!clamp)
        return false;
    // Read before Plug overwrites it. The old wire becomes the carried one with m_takenFrom null,
    // so only another press can place it, not a release.
    CWire* old = clamp->GetWire();
    Plug(*clamp, m_carried);
    m_room->ReleaseItemOnCursor(false);
    if (old)
        m_room->SetItemOnCursor(old->GetItem(), nullptr, nullptr, false);
    m_carried = old;
    const int32_t index = GetClampIndex(clamp);
    Tell([&](CWiresClampsManagerDelegate& d) { d.OnWireConnected(index); });
    if (AreAllClampsRight())
        Tell([&](CWiresClampsManagerDelegate& d) { d.OnAllClampsRight(); });
    return true;
}

bool CWiresClampsManager::DropWire()
{
    const int32_t button = LeftButtonState();
    // States 2 and 3 keep m_takenFrom for a later frame. Any other state clears it, so each pick
    // gets one try at a drop.
    if (button == 2 || button == 3)
        return false;
    const CSpyItem* from = std::exchange(m_takenFrom, nullptr);
    if (button != 1 || !m_carried || !from)
        return false;
    DragWire();
    const CClamp* clamp = FindClampAt(m_endPos);
    // Letting go over the clamp the wire came from counts as a click, and the wire stays on the
    // cursor.
    if (!clamp || clamp->GetObject() == from)
        return false;
    return PutWire();
}

bool CWiresClampsManager::IsClampRight(int32_t index) const
{
    return index >= 0 && size_t(index) < m_clamps.size() && m_clamps[size_t(index)]->IsRightWire();
}

bool CWiresClampsManager::AreAllClampsRight() const
{
    // With no clamps all_of is true.
    return std::all_of(m_clamps.begin(), m_clamps.end(), [](const auto& clamp) { return clamp->IsRightWire(); });
}

void CWiresClampsManager::ConnectAllRight()
{
    for (size_t i = 0; i < m_clamps.size(); ++i) {
        CClamp& clamp = *m_clamps[i];
        CWire* wire = FindWire(clamp.GetTargetWire());
        if (!wire)
            a_log("CWiresClampsManager: clamp %zu has no target wire to connect", i);
        // Plug may empty a clamp further on, which its own turn fills again. If clamps 0 and 1
        // hold each other's wires, step 0 takes its wire out of clamp 1 and step 1 puts the other
        // wire there.
        Plug(clamp, wire);
        Tell([&](CWiresClampsManagerDelegate& d) { d.OnWireConnected(int32_t(i)); });
    }
    // Told even with a target missing: the rooms' solve relies on it.
    Tell([&](CWiresClampsManagerDelegate& d) { d.OnAllClampsRight(); });
}

void CWiresClampsManager::ArrangeClamps(const std::vector<int32_t>& order)
{
    if (order.size() != m_clamps.size())
        return;
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] < 0 || size_t(order[i]) >= m_clamps.size())
            continue;
        CSpyItem* moved = m_clamps[size_t(order[i])]->GetObject();
        CSpyItem* place = m_clamps[i]->GetObject();
        // Places come from the initial positions, so a second call does not build on the first.
        // Order {2, 0, 1} puts clamp 2 at place 0, clamp 0 at place 1 and clamp 1 at place 2.
        if (moved && place)
            moved->SetPosition(place->GetInitialPosition(), false);
    }
}

void CWiresClampsManager::DrawAtEnd(CSpyItem* item) const
{
    if (item)
        item->DrawAt(m_endPos - item->GetCursorHotSpot(), RoomColour());
}

// Bunch items lie lowest, whatever the delegates draw comes next, and the clamps go on top.
void CWiresClampsManager::RenderLayers()
{
    const uint32_t colour = RoomColour();
    for (CSpyItem* item : m_renderWireBunchAfter)
        item->DrawAt(item->GetPosition(), colour);
    Tell([&](CWiresClampsManagerDelegate& d) { d.OnRenderWires(); });
    for (const auto& clamp : m_clamps)
        clamp->Render();
}

void CWiresClampsManager::Render()
{
    // Over the strip the hanging picture goes behind the layers; over the panel the loose end goes
    // in front. A locked puzzle draws no carried wire.
    if (!m_carried || m_locked) {
        RenderLayers();
    } else if (m_overBottom) {
        DrawAtEnd(m_carried->GetWireFromBunch());
        RenderLayers();
    } else {
        RenderLayers();
        DrawAtEnd(m_carried->GetItem());
    }
    if (CSpyItem* panel = FindItem(PanelItem))
        panel->DrawAt(panel->GetPosition(), RoomColour());
}

bool CWiresClampsManager::IsWireBunch(const CSpyItem* item) const
{
    return item && std::find(m_wireBunches.begin(), m_wireBunches.end(), item) != m_wireBunches.end();
}

CWire* CWiresClampsManager::FindWireByBunch(const CSpyItem* item) const
{
    // The item test matters because a wire without a bunch holds a null pointer, which a null item
    // would otherwise match.
    for (const auto& wire : m_wires)
        if (item && wire->GetWiresBunch() == item)
            return wire.get();
    return nullptr;
}

CWire* CWiresClampsManager::FindWireByFromBunch(const CSpyItem* item) const
{
    for (const auto& wire : m_wires)
        if (item && wire->GetWireFromBunch() == item)
            return wire.get();
    return nullptr;
}

CWire* CWiresClampsManager::FindWire(const CSpyItem* item) const
{
    for (const auto& wire : m_wires)
        if (item && wire->GetItem() == item)
            return wire.get();
    return nullptr;
}

bool CWiresClampsManager::IsClamp(const CSpyItem* item) const { return FindClamp(item) != nullptr; }

CClamp* CWiresClampsManager::FindClamp(const CSpyItem* item) const
{
    for (const auto& clamp : m_clamps)
        if (item && clamp->GetObject() == item)
            return clamp.get();
    return nullptr;
}

int32_t CWiresClampsManager::GetClampIndex(const CClamp* clamp) const
{
    for (size_t i = 0; i < m_clamps.size(); ++i)
        if (m_clamps[i].get() == clamp)
            return int32_t(i);
    return -1;
}

bool CWiresClampsManager::IsOverClamp(const aVec2& point) const { return FindClampAt(point) != nullptr; }

CClamp* CWiresClampsManager::FindClampAt(const aVec2& point) const
{
    // Where clamps overlap, the first in the list is taken.
    for (const auto& clamp : m_clamps)
        if (InItemRect(clamp->GetObject(), point.x, point.y))
            return clamp.get();
    return nullptr;
}

bool CWiresClampsManager::IsOverBottomLimiter(const aVec2& point) const
{
    return InItemRect(m_wireLimiterBottom, point.x, point.y);
}

void CWiresClampsManager::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeValue(unit, m_overBottom);
    aSerialize::SerializeValue(unit, m_locked);
    // The carried wire is not saved, so a load starts with none.
    if (unit.mode == aSerialize::aSerializeUnit::MODE_LOAD) {
        m_carried = nullptr;
        m_takenFrom = nullptr;
    }
    for (const auto& clamp : m_clamps) {
        std::string name;
        if (clamp->GetWire() && clamp->GetWire()->GetWireFromBunch())
            name = clamp->GetWire()->GetWireFromBunch()->GetName();
        // Runs for each clamp, with an empty name if need be, before the loop can skip on;
        // otherwise the reads of the following clamps would be out of step.
        aSerialize::SerializeString(unit, name);
        if (unit.mode != aSerialize::aSerializeUnit::MODE_LOAD || name.empty() ||
            !m_room->GetItemManager()->HasItem(name))
            continue;
        if (CWire* wire = FindWireByFromBunch(FindItem(name)))
            Plug(*clamp, wire);
    }
}
