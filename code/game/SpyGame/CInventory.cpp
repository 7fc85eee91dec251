/*
 * Keeps the items a personage has collected as an ordered row of slots and shows one page of that
 * row on screen. Changes to the row are followed by UpdateLayout, which turns m_scroll into the
 * visible range and writes screen positions into the items themselves. SlotAt reads those
 * positions back to find what the pointer hits, so a stale layout means wrong hits. An item the
 * player takes stays in its slot, remembered by m_takenSlot and m_takenItem, until
 * ReleaseCursorItem removes it or lets it go. Init has to run first, since page size, slot
 * positions and the item lookup come from it.
 */
#include "game/SpyGame/CInventory.h"

#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/CInventoryPanel.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/objects/ItemKey.h"
#include "game/shell/Profile.h"
#include "umbr/gfx/aFont.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gui/Server.h"
#include "umbr/gui/Widget.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_string.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aSound.h"
#include "umbr/util/aRandom.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int Margin = 4;          // the strip's inner edge before the first and after the last slot
constexpr float MarkFade = 2.f;    // a mark lives half a second
constexpr int CountRise = 18;      // the part count's baseline above the area's bottom
constexpr uint32_t SnapToPixels = 16;
constexpr int TipX = 240, TipSlot = 80, TipY = 695;

// Moves a widget so that its screen position is the point.
void PlaceAt(GUI::Widget* widget, int x, int y)
{
    // The screen position minus the widget's own offset gives the parent's origin, which
    // SetPosition counts from. At screen x 150 with an own x of 30 the parent starts at 120, so a
    // target of 200 becomes 80.
    const int32_t parentX = widget->GetAbsoluteX() - widget->GetArea().x;
    const int32_t parentY = widget->GetAbsoluteY() - widget->GetArea().y;
    widget->SetPosition(x - parentX, y - parentY);
}

// Rounds toward minus infinity where integer division would round toward zero. A picture 85 wide
// in a slot of 80 leaves -5, which gives -3 here and not -2.
int HalfDown(int value) { return static_cast<int>(std::floor(value / 2.0)); }

// The pointer over the strip's area.
bool InventoryPointerOver(const aRect& area)
{
    const aInputServer* input = aInputServer::Get();
    int x = 0, y = 0;
    if (input)
        input->GetMousePos(x, y);
    return input && area.Contains(x, y);
}

// The scroll that shows that slot; none while the pointer is over the strip,
// which never moves under it by itself: the item there stays the one a press takes.
void InventoryBringIntoView(uint32_t& scroll, int64_t slot, int32_t perPage, const aRect& area)
{
    if (InventoryPointerOver(area))
        return;
    // A slot before the page becomes its first, one after it becomes its last: with 5 per page and
    // scroll 0, slot 7 gives 7 - 5 + 1 = 3, so slots 3 to 7 show.
    if (slot < int64_t{scroll})
        scroll = static_cast<uint32_t>(slot);
    else if (slot >= int64_t{scroll} + perPage)
        scroll = static_cast<uint32_t>(std::max<int64_t>(slot - perPage + 1, 0));
}

} // namespace

// The owner is kept by reference and its name is read at once, so it must already have its name
// here and must outlive the inventory.
CInventory::CInventory(CPersonage& owner)
    : aSerializeEntity("Inventory : " + owner.GetName(), 0), m_owner(owner)
{
}

bool& CInventory::Changed()
{
    static bool changed = false;
    return changed;
}

CInventory::Point& CInventory::TipAnchor()
{
    static Point anchor;
    return anchor;
}

// ---- set-up ---------------------------------------------------------------

void CInventory::Init(const std::string& personageName, CInventoryPanel* dialogs, CRoomsManager* rooms)
{
    entityName = "Inventory : " + personageName;
    entityKeep = 0;
    m_dialogs = dialogs;
    m_rooms = rooms;
    // Without a dialog set (tests, tools) the area set before stays.
    if (dialogs)
        m_area = dialogs->GetInventoryRect();
    // A page holds as many pitches of 92 as fit, and half of the remainder goes left of the first
    // slot to centre the row. An area 556 wide gives 560 / 92 = 6 slots with 8 left over, so the
    // first slot starts 4 + 4 = 8 past the area's edge.
    m_slotsPerPage = (m_area.width + Margin) / SlotPitch;
    m_firstSlotX = static_cast<int32_t>(m_area.x + Margin + ((m_area.width + Margin) % SlotPitch) * 0.5);
    m_firstVisible = m_endVisible = 0;
    CResManager* hub = CResManager::getSingleton();
    aSoundManager* sounds = hub ? hub->GetSoundManager() : nullptr;
    m_putSound = sounds ? sounds->GetSound("inventory_item_put", "") : nullptr;
    m_takeSound = sounds ? sounds->GetSound("inventory_item_take", "") : nullptr;
}

void CInventory::Clear()
{
    m_slots.clear();
    m_scroll = 0;
    m_takenSlot = -1;
    m_takenItem = nullptr;
    UpdateLayout();
    m_marks.clear();
    m_tooltipAlpha = 0.f;
    // The member starts as false, so tooltips are drawn only after a Clear or after loading a save
    // that has them on.
    m_tooltip = true;
    m_hover = false;
    m_hoveredSlot = -1;
    m_added = 0;
    GUI::Server* gui = GUI::Server::Find();
    m_countFont = gui ? gui->GetFont("sys_s") : nullptr;
}

// ---- content --------------------------------------------------------------

void CInventory::AddItem(CSpyItem* item)
{
    if (!item)
        return;
    if (!item->IsQuestItem()) {
        a_log("CInventory::AddItem(). Error, item '%s' is not quest!", item->GetKey().ToString().c_str());
        return;
    }
    // A scene item with an inventory key is replaced: it is marked picked, and its counterpart
    // from the rooms manager goes on in its place. If the counterpart is not found, the method
    // ends before anything has changed.
    if (item->GetKey().room != ItemKey::InventoryRoom) {
        ItemKey counterpartKey = item->GetInventoryItemKey();
        if (!counterpartKey.name.empty()) {
            if (counterpartKey.room.empty())
                counterpartKey.room = ItemKey::InventoryRoom;
            CSpyItem* counterpart = m_rooms ? m_rooms->GetItem(counterpartKey.room, counterpartKey.name) : nullptr;
            if (!counterpart) {
                a_log("CInventory::AddItem(). Error, item '%s' is not founded!", counterpartKey.ToString().c_str());
                return;
            }
            // The group and the include value pass to the counterpart before a slot is asked,
            // because Set decides on group membership.
            const ItemKey group = item->GetInGroupKey();
            if (!group.name.empty()) {
                counterpart->SetInGroupKey(group.ToString());
                counterpart->SetInclude(item->GetInclude());
            }
            item->SetPicked(true);
            item = counterpart;
        } else {
            a_log("CInventory::AddItem(). Error, item '%s' is not have inventory item!",
                  item->GetKey().ToString().c_str());
        }
    }
    // Existing slots are asked first, with new items not allowed, so an item already held or a
    // member of a group joins its slot. Only when none accepts is a slot added at the end, and
    // that one may take any item.
    int64_t at = -1;
    for (size_t i = 0; i < m_slots.size() && at < 0; ++i)
        if (m_slots[i].Set(item, false))
            at = static_cast<int64_t>(i);
    if (at < 0) {
        m_slots.emplace_back(m_rooms);
        m_slots.back().Set(item, true);
        at = static_cast<int64_t>(m_slots.size()) - 1;
    }
    const auto count = static_cast<int64_t>(m_slots.size());
    // The slot that took the item comes into view, a slot it already had too.
    InventoryBringIntoView(m_scroll, at, m_slotsPerPage, m_area);
    UpdateLayout();
    if (m_dialogs)
        m_dialogs->ShowInventoryPanel();
    Changed() = true;
    // Counts additions while the tip has not been triggered, repeats into an existing slot
    // included; the third one triggers it. With three slots the anchor's x is 3 * 80 + 240 = 480.
    if (!g_profile.inventoryTrigger && ++m_added > 2) {
        g_profile.inventoryTrigger = true;
        TipAnchor() = {static_cast<int32_t>(count) * TipSlot + TipX, TipY};
    }
}

CSpyItem* CInventory::PutItem(const std::string& text)
{
    const ItemKey key(text);
    // Only the name part of the text matters: a room written in it is ignored in favour of the
    // inventory room.
    CSpyItem* item = m_rooms ? m_rooms->GetItem(ItemKey::InventoryRoom, key.name) : nullptr;
    if (!item) {
        a_log("CInventory::PutItem(). Error, item '%s' is not founded!", key.ToString().c_str());
        return nullptr;
    }
    AddItem(item);
    return item;
}

void CInventory::DropSlot(size_t index)
{
    // The index must be valid, and the caller must run UpdateLayout afterwards. Dropping slot 1
    // with scroll 3 and taken slot 4 gives scroll 2 and taken slot 3, so both still name the same
    // slots.
    m_slots.erase(m_slots.begin() + static_cast<std::ptrdiff_t>(index));
    // The strip keeps its place: the slots in view stay where they were.
    if (index < m_scroll)
        --m_scroll;
    // The taken slot keeps pointing at its own slot.
    if (m_takenSlot == static_cast<int32_t>(index)) {
        m_takenSlot = -1;
        m_takenItem = nullptr;
    } else if (m_takenSlot > static_cast<int32_t>(index)) {
        --m_takenSlot;
    }
}

CSpyItem* CInventory::DelItem(const std::string& name)
{
    for (size_t i = 0; i < m_slots.size(); ++i) {
        CSpyItem* found = m_slots[i].FindItem(name);
        if (!found)
            continue;
        // True means the shown item went, so its slot goes too. A removed group part leaves the
        // slot in place and the layout unchanged.
        if (m_slots[i].RemoveByName(name)) {
            DropSlot(i);
            UpdateLayout();
        }
        return found;
    }
    return nullptr;
}

void CInventory::BreakItem(const std::string& name)
{
    for (size_t i = 0; i < m_slots.size(); ++i) {
        CInvItem& slot = m_slots[i];
        if (!slot.IsGroup() || !slot.FindItem(name))
            continue;
        // A copy, because DropSlot destroys the slot that owns the list before the parts are added
        // again.
        const std::vector<CSpyItem*> parts = slot.GetParts();
        if (slot.RemoveByName(name)) {
            DropSlot(i);
            UpdateLayout();
            for (CSpyItem* part : parts) {
                part->SetInclude(false);
                AddItem(part);
            }
        } else {
            a_log("CInventory::BreakItem(). Error, item '%s' is not group!", name.c_str());
        }
        return;
    }
}

bool CInventory::HasItem(const std::string& name) const { return FindItem(name) != nullptr; }

int32_t CInventory::SlotOf(const std::string& name) const
{
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].FindItem(name))
            return static_cast<int32_t>(i);
    return -1;
}

void CInventory::AddItemAt(CSpyItem* item, int32_t slot)
{
    // The size tells what AddItem did: it may refuse the item or put it into an existing slot, and
    // then nothing may move.
    const size_t before = m_slots.size();
    AddItem(item);
    // Only a slot of its own moves; a group member stays in its group's slot.
    if (m_slots.size() != before + 1 || slot < 0 || static_cast<size_t>(slot) >= before)
        return;
    // Brings the new last slot forward and shifts the ones behind it: A B C D with slot 1 becomes
    // A D B C. A taken slot at or behind that place shifts along.
    std::rotate(m_slots.begin() + slot, m_slots.end() - 1, m_slots.end());
    if (m_takenSlot >= slot)
        ++m_takenSlot;
    UpdateLayout();
}

CSpyItem* CInventory::FindItem(const std::string& name) const
{
    for (const CInvItem& slot : m_slots)
        if (CSpyItem* item = slot.FindItem(name))
            return item;
    return nullptr;
}

std::vector<CSpyItem*> CInventory::GetItems() const
{
    std::vector<CSpyItem*> items;
    for (const CInvItem& slot : m_slots) {
        const std::vector<CSpyItem*> own = slot.GetItems();
        items.insert(items.end(), own.begin(), own.end());
    }
    return items;
}

// ---- dragging -------------------------------------------------------------

int32_t CInventory::SlotAt(int x, int y) const
{
    if (y < m_area.y || y >= m_area.Bottom())
        return -1;
    const size_t end = std::min(m_slots.size(), size_t{m_scroll} + static_cast<size_t>(std::max(m_slotsPerPage, 0)));
    for (size_t i = m_scroll; i < end; ++i) {
        const CSpyItem* shown = m_slots[i].GetShown();
        if (!shown)
            continue;
        // Tests the picture as UpdateLayout placed it, not the whole slot: 60 wide in a slot
        // starting at 108, it covers 118 to 177, and the gaps beside it hit nothing.
        const int left = static_cast<int>(shown->GetPosition().x);
        if (left <= x && x < left + shown->GetWidth())
            return static_cast<int32_t>(i);
    }
    return -1;
}

CSpyItem* CInventory::TakeFromSlot(int x, int y)
{
    if (!m_area.Contains(x, y))
        return nullptr;
    const int32_t hit = SlotAt(x, y);
    if (hit < 0)
        return nullptr;
    const CInvItem& slot = m_slots[static_cast<size_t>(hit)];
    m_hover = false;
    // The item is only noted as taken and stays in its slot, so a cancelled drag needs no putting
    // back.
    m_takenSlot = hit;
    CSpyItem* item = slot.GetShown();
    // A group hands out one of its parts at random, while its slot goes on showing the group item.
    if (slot.IsGroup())
        item = slot.GetParts()[static_cast<size_t>(a_rand()) % slot.GetParts().size()];
    m_takenItem = item;
    Play(m_takeSound);
    return item;
}

CSpyItem* CInventory::TakeAgain(CSpyItem* item)
{
    // Refuses while another item is held, since just one can be remembered. The search also covers
    // slots scrolled out of view.
    if (!item || m_takenItem)
        return nullptr;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i].GetShown() != item || m_slots[i].IsGroup())
            continue;
        m_hover = false;
        m_takenSlot = static_cast<int32_t>(i);
        m_takenItem = item;
        return item;
    }
    return nullptr;
}

void CInventory::AddMark(int32_t slot)
{
    m_marks.push_back({static_cast<float>(m_firstSlotX + (slot - static_cast<int32_t>(m_scroll)) * SlotPitch),
                       static_cast<float>(m_area.y), 1.f});
}

CSpyItem* CInventory::DropItem(int x, int y, CSpyItem* item)
{
    if (!m_area.Contains(x, y) || !item)
        return nullptr;
    // The slot follows from the pointer alone: the right margin means one past the page, the left
    // margin the first visible slot. With the area at 0 and scroll 2, x = 200 gives 2 + 196 / 92 =
    // 4.
    int64_t target;
    if (x > m_area.Right() - Margin)
        target = int64_t{m_scroll} + m_slotsPerPage;
    else if (x < m_area.x + Margin)
        target = m_scroll;
    else
        target = int64_t{m_scroll} + (x - m_area.x - Margin) / SlotPitch;
    if (!item->IsInventoryItem()) {
        AddMark(static_cast<int32_t>(target));
        return nullptr;
    }
    const auto count = static_cast<int64_t>(m_slots.size());
    if (target < count) {
        const bool taken = m_takenSlot >= 0 && m_takenSlot < count;
        // Back on its own slot: the item has not left it, so forgetting that it was taken is
        // enough.
        if (target == m_takenSlot && item == m_takenItem) {
            m_takenItem = nullptr;
            m_takenSlot = -1;
        } else if (taken && m_takenItem) {
            CInvItem& from = m_slots[static_cast<size_t>(m_takenSlot)];
            CInvItem& to = m_slots[static_cast<size_t>(target)];
            if (from.IsGroup() || to.IsGroup()) {
                AddMark(static_cast<int32_t>(target));
            } else {
                // Every item keeps its slot: the held one is back in its own,
                // the one under the pointer is taken from its slot instead.
                m_takenSlot = static_cast<int32_t>(target);
                m_takenItem = to.GetShown();
            }
        }
    } else {
        // Past the last slot. An item already in the row is recognised by its own slot in AddItem,
        // so it is not added twice.
        AddItem(item);
        m_takenItem = nullptr;
        m_takenSlot = -1;
    }
    UpdateLayout();
    Play(m_putSound);
    // What the cursor holds from now on: null after a put-back or an addition, the other item
    // after an exchange, the same item when a group refused it.
    return m_takenItem;
}

void CInventory::ReleaseCursorItem(bool usedUp)
{
    if (!m_takenItem && m_takenSlot < 0)
        return;
    if (usedUp && m_takenSlot >= 0 && m_takenSlot < static_cast<int32_t>(m_slots.size())) {
        const auto index = static_cast<size_t>(m_takenSlot);
        if (m_slots[index].Remove(m_takenItem))
            DropSlot(index);
    }
    // Without usedUp this is the whole job: the item reappears in its slot because Render no
    // longer skips it.
    m_takenItem = nullptr;
    m_takenSlot = -1;
    UpdateLayout();
}

// ---- layout and drawing ---------------------------------------------------

void CInventory::SetRect(const aRect& rect)
{
    m_area = rect;
    UpdateLayout();
}

void CInventory::SettleScroll()
{
    const auto count = static_cast<int64_t>(m_slots.size());
    // With 10 slots and 6 per page a scroll of 5 or more becomes 5, which shows slots 5 to 9 and
    // one free place. Fewer slots than a page holds give 0.
    if (int64_t{m_scroll} + m_slotsPerPage - 1 >= count)
        m_scroll = count < m_slotsPerPage ? 0u : static_cast<uint32_t>(count - m_slotsPerPage + 1);
}

void CInventory::UpdateLayout()
{
    // An item that leaves does not move the strip: the next one slides under
    // the pointer. Only a strip that would show no slot comes back.
    const auto count = static_cast<int64_t>(m_slots.size());
    if (int64_t{m_scroll} >= count)
        SettleScroll();
    m_firstVisible = static_cast<int32_t>(m_scroll);
    m_endVisible = static_cast<int32_t>(std::min<int64_t>(int64_t{m_scroll} + m_slotsPerPage, count));
    int x = m_firstSlotX;
    for (int32_t i = m_firstVisible; i < m_endVisible; ++i, x += SlotPitch) {
        CSpyItem* shown = m_slots[static_cast<size_t>(i)].GetShown();
        if (!shown)
            continue;
        shown->SetPosition(static_cast<int16_t>(x + HalfDown(SlotWidth - shown->GetWidth())),
                           static_cast<int16_t>(m_area.y + HalfDown(m_area.height - shown->GetHeight())), true);
    }
    SetArrows(m_scroll > 0, int64_t{m_scroll} + m_slotsPerPage < count);
}

void CInventory::SetArrows(bool back, bool forward)
{
    if (m_dialogs)
        m_dialogs->EnableScrollArrows(back, forward);
}

void CInventory::ResetScroll()
{
    m_scroll = 0;
    UpdateLayout();
}

aVec2 CInventory::GetNextSlotPos()
{
    // Index count is the place a new slot would take, and asking for it may scroll the strip. With
    // 10 slots, 6 per page and scroll 0 the scroll becomes 5, so the result lies 5 * 92 + 40 past
    // the first slot's x.
    const auto count = static_cast<int64_t>(m_slots.size());
    if (int64_t{m_scroll} + m_slotsPerPage - 1 < count)
        InventoryBringIntoView(m_scroll, count, m_slotsPerPage, m_area);
    UpdateLayout();
    // A strip held by the pointer may not show that place: its item goes to the strip's far end.
    const int64_t place = std::min<int64_t>(count - m_scroll, std::max(m_slotsPerPage, 0));
    return aVec2(static_cast<float>(place * SlotPitch + m_firstSlotX + SlotWidth / 2),
                 static_cast<float>(m_area.y + m_area.height / 2));
}

void CInventory::ShowScrollArrows(bool show)
{
    if (show)
        UpdateLayout();
    else
        SetArrows(false, false);
}

CSpyItem* CInventory::UpdateTooltip(int x, int y)
{
    const int32_t hit = SlotAt(x, y);
    m_hover = hit >= 0;
    if (!m_hover) {
        // Starting from 0 again makes the next tooltip fade in; moving straight from one picture
        // to another keeps the alpha.
        m_tooltipAlpha = 0.f;
        m_hoveredSlot = -1;
        return nullptr;
    }
    CSpyItem* item = m_slots[static_cast<size_t>(hit)].GetShown();
    GUI::Widget* window = m_dialogs ? m_dialogs->GetItemTooltip() : nullptr;
    GUI::Widget* text = m_dialogs ? m_dialogs->GetItemTooltipText() : nullptr;
    // Text and size are rebuilt when the slot changes, not on each call. Without a localised
    // string the caption is the item's name behind an '@'.
    if (hit != m_hoveredSlot) {
        const ItemKey key = item->GetKey();
        std::u16string caption = u"@" + a_utf8ToWide(key.name);
        aLocaleServer* locale = aLocaleServer::GetInstance();
        CResManager* hub = CResManager::getSingleton();
        if (locale && hub && locale->FindString(key.name, key.room))
            caption = hub->GetString(key.name, key.room);
        float width = 0.f;
        if (aFont* font = text ? text->GetFont(false) : nullptr) {
            font->setSize(text->GetFontSize(false));
            width = font->getTextSize(caption).x;
        }
        const auto w = static_cast<int32_t>(width);
        if (window)
            window->SetSize(w + 32, 28);
        if (text) {
            text->SetSize(w + 16, 26);
            text->SetText(caption);
        }
        m_hoveredSlot = hit;
    }
    if (window)
        PlaceAt(window, x, y - window->GetHeight());
    return item;
}

void CInventory::Render()
{
    aGraphServer* graph = aGraphServer::get();
    const aRect viewport = graph ? graph->getViewport() : aRect();
    if (m_countFont)
        m_countFont->setColor(0xFFFFFFFF);
    for (int32_t i = m_firstVisible; i < m_endVisible && i < static_cast<int32_t>(m_slots.size()); ++i) {
        const CInvItem& slot = m_slots[static_cast<size_t>(i)];
        CSpyItem* shown = slot.GetShown();
        // A single item held by the cursor is left out of its slot; a group is still drawn while
        // one of its parts is held.
        if (!shown || (i == m_takenSlot && !slot.IsGroup()))
            continue;
        shown->DrawIcon(false);
        if (slot.GetParts().size() >= 2 && m_countFont)
            m_countFont->drawf(std::floor(shown->GetPosition().x), static_cast<float>(m_area.Bottom() - CountRise),
                               SnapToPixels, "%i", static_cast<int>(slot.GetParts().size()));
    }
    GUI::Widget* window = m_dialogs ? m_dialogs->GetItemTooltip() : nullptr;
    GUI::Widget* text = m_dialogs ? m_dialogs->GetItemTooltipText() : nullptr;
    if (m_hover && m_tooltip && window) {
        // Both widgets are visible just for the one Render call below and hidden again, because
        // the tooltip window is shared by the whole process.
        for (GUI::Widget* widget : {window, text})
            if (widget) {
                widget->SetAlpha(m_tooltipAlpha);
                widget->SetVisible(true);
            }
        window->Render();
        for (GUI::Widget* widget : {window, text})
            if (widget)
                widget->SetVisible(false);
    }
    if (graph)
        graph->setViewport(viewport);
}

void CInventory::Update(float dt)
{
    for (CInvItem& slot : m_slots)
        slot.Update(dt);
    const int state = m_dialogs ? m_dialogs->GetPanelState() : 0;
    // A click moves the strip by one slot. Going forward may bring m_scroll up to the slot count,
    // and UpdateLayout then settles it back.
    if (state == 7 && m_scroll > 0) {
        --m_scroll;
        UpdateLayout();
    } else if (state == 8 && m_scroll < m_slots.size()) {
        ++m_scroll;
        UpdateLayout();
    }
    for (Mark& mark : m_marks)
        mark.life -= MarkFade * dt;
    std::erase_if(m_marks, [](const Mark& mark) { return mark.life <= 0.f; });
    if (m_hover && m_tooltipAlpha < 1.f)
        m_tooltipAlpha = std::min(1.f, m_tooltipAlpha + dt);
}

void CInventory::Play(aSound* sound)
{
    if (sound)
        sound->Play(false, false);
}

// ---- save block -----------------------------------------------------------

void CInventory::Serialize(aSerialize::aSerializeUnit& unit, uint8_t /*version*/)
{
    using namespace aSerialize;
    // The taken item is saved and restored as a reference through the rooms manager, so Init must
    // have supplied one.
    A_VERIFY_THROW(m_rooms != nullptr, "CInventory::Serialize");
    uint32_t count = static_cast<uint32_t>(m_slots.size());
    SerializeValue(unit, count);
    // The sum is made in 64 bits because a damaged count of 0xFFFFFFFF would wrap to 0 in 32 bits
    // and pass the test.
    if (unit.mode == aSerializeUnit::MODE_LOAD) {
        // Each slot is one child block before the taken item's: a count beyond
        // them is damage, found before anything is made.
        if (uint64_t{count} + 1 > unit.GetUnnamedCount())
            throw aSerializeException(EXC_NO_MORE_DATA);
        m_slots.assign(count, CInvItem(m_rooms));
    }
    for (CInvItem& slot : m_slots)
        SerializeChild(unit, slot);
    // The same calls serve saving and loading, so their order is the save format and must not
    // change on one side alone.
    SerializeValue(unit, m_scroll);
    SerializeValue(unit, m_takenSlot);
    m_rooms->SerializeItemRef(unit, m_takenItem, false);
    SerializeValue(unit, m_tooltip);
    SerializeValue(unit, m_area.x);
    SerializeValue(unit, m_area.y);
    SerializeValue(unit, m_area.width);
    SerializeValue(unit, m_area.height);
    if (unit.mode == aSerializeUnit::MODE_LOAD) {
        // These loaded numbers serve as indexes later, so values outside the row go back to 0 and
        // -1 before the layout uses them.
        if (m_scroll >= m_slots.size())
            m_scroll = 0;
        if (m_takenSlot < -1 || m_takenSlot >= static_cast<int32_t>(m_slots.size()))
            m_takenSlot = -1;
        SettleScroll();
        UpdateLayout();
    }
}
