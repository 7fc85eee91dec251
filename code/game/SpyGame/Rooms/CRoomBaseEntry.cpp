// CRoomBase: entry, leaving, the new-game reset, the binding to the current
// personage, moving and scaling.
#include "game/SpyGame/Rooms/CRoomBase.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/CPersonagesManagerInterface.h"
#include "game/SpyGame/Rooms/CRoomDialogs.h"
#include "game/SpyGame/Rooms/RoomInfo.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/shell/Profile.h"

#include "umbr/kernel/a_log.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/sound/aSound.h"
#include "umbr/util/aRandom.h"
#include "umbr/util/aSaturate.h"

#include <algorithm>

// Runs a room's life cycle and its geometry. Reset brings a loaded room back to its starting state
// and marks it ready; Entry then binds it to the current personage through RefreshState, shows the
// entry text and sets it running; Leave undoes the visit and makes it ready again. Between visits
// the items keep what happened to them, since only Reset resets them all. SetPosition and SetScale
// move the items along with the room, because item positions include m_origin.
void CRoomBase::Entry(CSpyItem* entryItem)
{
    if (!IsActive() && m_state != StateReady)
        return;
    if (m_ui)
        m_ui->SetCurrentRoom(this);
    m_ambience.Play();
    m_entryItem = entryItem;
    m_clickMarks.clear();
    // Must come before the rest of the entry work: it sets m_personage, on which the entry text,
    // the inventory arrows and the back item below depend.
    RefreshState(false);
    m_entryWord.clear();
    m_entryWordEnds = false;
    if (m_personage) {
        // On a return the entry text is skipped, so m_entryWord stays empty and no message is
        // shown.
        if (!m_returning) {
            m_entryWord = m_personage->GetEnterRoomText();
            if (IsStepDone(m_entryWord)) {
                // The first line's step is done: the room's later line, if any.
                const RoomInfo* info = m_personage->FindRoomInfo(m_name);
                m_entryWord = info && !IsStepDone(info->enterToRoom) ? info->enterToRoom : "";
            }
            ShowMessage(m_entryWord, true);
        }
        m_personage->GetInventory().ShowScrollArrows(m_roomFlags[1] != 0);
    }
    // A sound still playing from an earlier visit goes on instead of starting again.
    if (m_soundOnEntry && !m_soundOnEntry->IsPlaying())
        m_soundOnEntry->Play(false, false);
    for (CSpyItem* item : m_items.GetItems())
        item->OnRoomEntry();

    m_backItem = nullptr;
    if (m_personage && m_personage->IsISpyRoom(m_name)) {
        if (m_ui) {
            m_ui->ResetIspyPanel();
            m_ui->ShowIspyPanel(true);
        }
    } else {
        if (m_ui)
            m_ui->ShowIspyPanel(false);
        const RoomInfo* info = m_personage ? m_personage->FindRoomInfo(m_name) : nullptr;
        // A room without a RoomInfo still gets a back item; only an info with noBackItem set turns
        // it off. If the named item is not found, the room is entered all the same with m_backItem
        // null.
        if (m_personage && !(info && info->noBackItem)) {
            const std::string back = m_personage->GetBackItemName(m_name);
            m_backItem = FindItem(back);
            if (!m_backItem)
                a_log("CRoomBase::Entry(). Item \"%s\" for BackItem in room \"%s\" not founded!", back.c_str(),
                      m_name.c_str());
        }
    }

    m_itemsPanelFade = 0.f;
    SetItemsPanelAlpha();
    HideItemsPanelDesc();

    m_hoverAnim = nullptr;
    m_hoverAnimVisible = false;
    m_state = StateRunning;
    m_hintUsed = m_clickSoundPlayed = m_pickedInFindAll = false;
}

// Re-enters the room with no entry item. m_returning is raised only for the length of the Entry
// call, so a later ordinary entry shows its text again.
void CRoomBase::Return()
{
    m_returning = true;
    Entry(nullptr);
    m_returning = false;
}

// Does nothing unless the room is active, so a second call in a row has no effect.
void CRoomBase::Leave()
{
    if (!IsActive())
        return;
    m_hoverAnim = nullptr;
    m_hoverAnimVisible = false;
    StopSounds();
    // Takes the first key afresh on every pass, as the loop relies on StopHintForItem removing
    // that entry from m_hintTimers.
    while (!m_hintTimers.empty())
        StopHintForItem(m_hintTimers.begin()->first);

    if (auto* input = aInputServer::Get())
        if (!input->IsNonExclusive())
            input->InitMouse(true, false);

    FinishPickEffects();
    m_clicksAfterPick.clear();
    m_badUseItem = nullptr;
    m_twinWord.clear();
    m_twinWordEnds = false;
    m_wordAfterTwin.clear();
    for (CSpyItem* item : m_items.GetItems())
        item->OnRoomLeave();

    // An item must not stay on the cursor once its room is left. A quest item goes back to its
    // place in the room or to the inventory, depending on its kind; anything else is just taken
    // off the cursor.
    if (CSpyItem* item = m_itemOnCursor) {
        if (item->IsQuestItem()) {
            if (item->IsCursorItem()) {
                item->SetPicked(false);
                // The initial position is relative to the room, so the origin is added: initial
                // (100, 50) with origin (-20, 0) gives (80, 50).
                const aVec2 initial = item->GetInitialPosition();
                item->SetPosition(aVec2(initial.x + m_origin.x, initial.y + m_origin.y), true);
            } else if (item->IsInventoryItem()) {
                if (item->IsPicked())
                    ReleaseItemOnCursor(false);
                else if (m_personage)
                    m_personage->GetInventory().AddItem(item);
            }
        }
        SetItemOnCursor(nullptr, nullptr, nullptr, false);
    }

    // The list goes with its room at once: sliding out it would pass over
    // the panel's buttons while the next place fades in.
    if (m_ui && m_personage && m_personage->IsISpyRoom(m_name))
        m_ui->ResetIspyPanel();
    else if (m_ui)
        m_ui->ShowIspyPanel(false);
    m_state = StateReady;
}

void CRoomBase::ClearPersonageRoom(bool keep)
{
    if (!keep && m_personage)
        m_personage->GetFocusedItem().room.clear();
}

// Needs a room that is at least loaded. m_personage stays null afterwards until RefreshState binds
// it again.
void CRoomBase::Reset()
{
    if (m_state < StateLoaded)
        return;
    StopSounds();
    m_items.Reset();

    m_view = aRect(0, 0, a_saturate<uint16_t>(m_roomSize.x), a_saturate<uint16_t>(m_roomSize.y));
    m_origin = aVec2(0.f, 0.f);
    m_scale = aVec2(1.f, 1.f);
    SetAlpha(1.f);

    m_focusedItem = m_cursorBigItem = m_itemOnCursor = nullptr;
    m_keepVisible = false;
    m_personage = nullptr;
    m_pickedItem = m_entryItem = nullptr;
    m_solveCount = 0;
    m_deferredClick = false;
    m_deferredItem = nullptr;
    m_clicksAfterPick.clear();
    m_badUseItem = nullptr;
    m_twinWord.clear();
    m_twinWordEnds = false;
    m_wordAfterTwin.clear();
    m_systemCursorOverRoom = m_systemCursorElsewhere = true;
    m_finishWhenSearchDone = true;

    // These three steps follow m_items.Reset() because they change the items: done ones are
    // hidden, groups are shuffled and some items go to inventories. Run earlier, their work could
    // be lost in the reset.
    CheckItemData();
    ShuffleGroups();
    AssignAutoPicks();

    m_hintedItems.clear();
    m_hintTimers.clear();
    m_vanish.clear();
    m_fly.clear();
    m_itemsPanelFade = m_itemsPanelFadeRate = 0.f;
    m_inventoryPanelOpened = false;

    m_events.Reset(m_name);

    m_badClick = false;
    m_hoverAnim = nullptr;
    m_hoverAnimVisible = false;
    m_state = StateReady;
    m_pickedInFindAll = false;
}

// Checks each item against every personage, not just the current one. It logs items that a
// personage has a use for but that are not of a quest kind.
void CRoomBase::CheckItemData()
{
    if (!m_personages)
        return;
    for (CPersonageInterface* personage : m_personages->ListPersonages()) {
        for (CSpyItem* item : m_items.GetItems()) {
            const bool quest = item->IsQuestItem() || item->IsCursorItem() || item->IsISpyItem();
            if (!quest && personage->IsItemUseful(item->GetKey())) {
                const std::string text = "error in " + personage->GetName() + ".ai, item '" + item->GetName() +
                                         "' is not quest!";
                a_log("%s(). Room '%s', %s", "CRoomBase::Reset", m_name.c_str(), text.c_str());
            }
            // In find-all mode one personage having finished the item's task is enough to hide it.
            if (g_profile.findAllMode && quest && personage->IsTaskItemDone(item->GetKey()))
                item->SetVisible(false);
        }
    }
}

// Swaps positions within each group, so the set of places stays the same and only their owners
// change. With places A, B, C and draws 2, 0, 2, the items end up at B, C, A. An empty group never
// reaches the modulo by n.
void CRoomBase::ShuffleGroups()
{
    for (const std::string& group : m_shuffleGroups) {
        const CSpyItemManager::ItemList* list = m_items.FindGroup(group);
        if (!list)
            continue;
        std::vector<CSpyItem*> items(list->begin(), list->end());
        const size_t n = items.size();
        for (size_t i = 0; i < n; ++i) {
            const size_t j = size_t(a_rand()) % n;
            const aVec2 a = items[i]->GetPosition();
            const aVec2 b = items[j]->GetPosition();
            items[i]->SetPosition(b, true);
            items[j]->SetPosition(a, true);
        }
    }
}

// Puts the listed items straight into each personage's inventory. An unknown personage is logged
// and skipped, and the others are still served.
void CRoomBase::AssignAutoPicks()
{
    for (const auto& [name, items] : m_autoPick) {
        CPersonageInterface* personage = m_personages ? m_personages->GetPersonage(name) : nullptr;
        if (!personage) {
            a_log("CRoomBase::Reset(). AutoPickItems - personage '%s' not exist!", name.c_str());
            continue;
        }
        for (const std::string& itemName : items)
            personage->GetInventory().AddItem(FindItem(itemName));
    }
}

// With no current personage it stops at once, leaving the list, the exits and the hint items as
// they were.
void CRoomBase::RefreshState(bool keepListSlots)
{
    m_personage = m_personages ? m_personages->GetCurrentPersonage() : nullptr;
    if (!m_personage)
        return;
    if (m_personage->GetCurrentRoom() != m_name)
        m_personage->EnterToRoom(m_name);
    const RoomInfo* info = m_personage->FindRoomInfo(m_personage->GetCurrentRoom());
    if (info && !info->roomTasks.empty() && m_ui)
        m_ui->SetIspyList(&m_personage->GetCurRoomTasks(), m_name, keepListSlots);
    for (CSpyItem* item : m_exitItems) {
        // IsUseOneself is asked about the focused item, so each exit has to be focused first. This
        // replaces whatever the personage had focused before.
        m_personage->SetFocusedItem(item->GetName());
        item->SetDisabled(!m_personage->IsUseOneself(m_personage->GetFocusedItem()));
    }
    UpdateHintItems();
}

void CRoomBase::SetPosition(const aVec2& point, const aRect* rect)
{
    // Items move by the difference from the old origin, so it is taken before m_origin changes.
    // From origin (10, 0) to point (30, 5), an item at (110, 50) goes to (130, 55). Picked items
    // stay where they are.
    const aVec2 offset(point.x - m_origin.x, point.y - m_origin.y);
    for (CSpyItem* item : m_items.GetItems()) {
        if (item->IsPicked())
            continue;
        const aVec2 at = item->GetPosition();
        item->SetPosition(aVec2(at.x + offset.x, at.y + offset.y), false);
    }
    m_origin = point;
    m_view = rect ? *rect
                  : aRect(a_saturate<int16_t>(m_origin.x), a_saturate<int16_t>(m_origin.y), GetScaledWidth(),
                          GetScaledHeight());
}

void CRoomBase::SetScale(const aVec2& scale, bool keepCentre)
{
    // 0.01 or less (or not a number) becomes 0.01.
    const aVec2 next(scale.x > 0.01f ? scale.x : 0.01f, scale.y > 0.01f ? scale.y : 0.01f);
    const aVec2 old = m_scale;
    const aVec2 oldOrigin = m_origin;
    if (keepCentre) {
        // Half the change in size is taken off the origin. A room 1000 wide going from scale 1 to
        // 1.5 shifts by -250, so its middle stays at 500.
        m_origin.x += (m_roomSize.x * old.x - m_roomSize.x * next.x) * 0.5f;
        m_origin.y += (m_roomSize.y * old.y - m_roomSize.y * next.y) * 0.5f;
    }
    m_scale = next;
    for (CSpyItem* item : m_items.GetItems()) {
        const aVec2 own = item->GetScale();
        // The change in room scale is added to the item's own: 0.8 becomes 1.3 when the room goes
        // from 1 to 1.5. Picked items are scaled too, but not moved.
        item->SetScale(aVec2(own.x + next.x - old.x, own.y + next.y - old.y), false, false);
        if (item->IsPicked())
            continue;
        const aVec2 at = item->GetPosition();
        // Uses the old origin and scale to find the item's place in the unscaled room, then
        // applies the new ones. In the example above, with the old origin at 0, x = 200 becomes
        // 200 * 1.5 - 250 = 50.
        item->SetPosition(aVec2((at.x - oldOrigin.x) / old.x * next.x + m_origin.x,
                                (at.y - oldOrigin.y) / old.y * next.y + m_origin.y),
                          false);
    }
}
