// The playing step: the panel's buttons in step with the room, dialogs, tips
// and events first, the panel's results, the map and journal, what the room
// reports, the click penalty, the exit tooltip and the inventory drag.
#include "game/SpyGame/Investigation/CInvestigation.h"

#include "game/SpyGame/Rooms/Locations/CGlobalMap.h"
#include "game/SpyGame/Rooms/Locations/CJournal.h"

#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/dialogs/CInGameDialogs.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/shell/Profile.h"

#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_string.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Missed clicks that close together freeze the cursor.
constexpr int Pressed = 2;
constexpr size_t PenaltyClicks = 3;
constexpr float PenaltyWindow = 1.0f;

// The guide's spread (its left page) the hint opens on: the page "SGPages"
// names, else the first.
int InvestigationHintGuidePage(const aOptionsFile& settings)
{
    std::vector<std::string> pages;
    if (settings.HasSectionKey("Main", "SGPages"))
        a_split(settings.GetSectionValue("Main", "SGPages"), ", ", pages);
    return pages.size() == 1 ? std::max(0, int(std::strtol(pages[0].c_str(), nullptr, 10)) - 1) : 0;
}

} // namespace

bool CInvestigation::CountMissedClick()
{
    m_clickTimes.push_back(m_playTime);
    if (m_clickTimes.size() >= PenaltyClicks) {
        if (m_clickTimes.back() - m_clickTimes.front() <= PenaltyWindow) {
            m_clickTimes.clear();
            m_playTime = 0.f;
            return true;
        }
        m_clickTimes.pop_front();
    }
    return false;
}

void CInvestigation::UpdatePanelButtons(bool held)
{
    CInGameDialogs* d = m_dialogs;
    if (!d)
        return;
    CPersonage* personage = m_personages ? m_personages->GetCurrentPersonage() : nullptr;
    CRoomBase* room = m_currentRoom;
    CJournal* journal = Journal();
    const bool iSpy = room && personage && personage->IsISpyRoom(room->GetName());
    // HINT answers while an item is held: it puts the item back first.
    if (!room)
        d->panel.EnableHintButton(false);
    else if (iSpy)
        d->panel.EnableHintButton(room->CanUseHint());
    else
        d->panel.EnableHintButton(journal && !journal->IsEmpty() && room->CanUseHint() && room->CanUseCards());
    if (g_profile.findAllMode) {
        SetWidgetEnabled("cards_button", false);
        if (room)
            d->panel.EnableHintButton(room->IsPlayableRoom() && room->CanUseHint());
    } else {
        // Before the case has pages the button opens the guide: it always answers.
        SetWidgetEnabled("cards_button", !held && journal && !journal->IsEmpty() && (!room || room->CanUseCards()));
    }
    const bool mapOn = m_mapRoom && Map()->mapEnabled;
    SetWidgetEnabled("map_button", !held && mapOn && (g_profile.findAllMode || (room && room->CanUseMap())));
    SetWidgetEnabled("menu_button", !held && (!room || room->CanUseMenu()));
    SetWidgetEnabled("solve_button", !held && room && room->GetRoomFlags()[2] != 0);
}

void CInvestigation::TellWhyNoJournal(bool held)
{
    CInGameDialogs* d = m_dialogs;
    if (!d || !std::exchange(d->panel.cardsRefused, false))
        return;
    CJournal* journal = Journal();
    if (held)
        ShowMessage("JOURNAL_HAND_FULL");
    else if (g_profile.findAllMode || !journal)
        ShowMessage("JOURNAL_NONE");
    else if (m_state == StateConversation)
        ShowMessage("JOURNAL_IN_TALK");
    else if (journal->IsEmpty())
        ShowMessage("JOURNAL_EMPTY");
    else
        ShowMessage("JOURNAL_NOT_HERE");
}

void CInvestigation::HonourPhraseRequest()
{
    CInGameDialogs* d = m_dialogs;
    if (!d || g_profile.findAllMode || !d->panel.photoClicked)
        return;
    d->panel.photoClicked = false;
    if (!d->message.IsVisible())
        d->message.ShowNextPersonagePhrase();
}

void CInvestigation::RequestBack(bool byItself)
{
    m_backByItself = byItself;
    HideMessage();
    if (m_currentRoom)
        m_currentRoom->Leave();
    m_backRequested = true;
}

bool CInvestigation::LeftPressedNow()
{
    const aInputServer* input = aInputServer::Get();
    return input && input->GetMouseButtonState(aInputServer::Left) == Pressed;
}

bool CInvestigation::PressInClosingMoment(float dt)
{
    if (m_closedByItself < 0.f)
        return false;
    if (m_closedByItself > ClosingMoment) {
        m_closedByItself = -1.f;
        return false;
    }
    m_closedByItself += dt;
    return LeftPressedNow();
}

void CInvestigation::OnBackRequested()
{
    if (!m_roomStack.empty()) {
        m_backRequested = !GoBack();
        return;
    }
    m_backByItself = false;
    // Nothing to go back to: the map when there is one, else the same room
    // again, so that play goes on.
    m_backRequested = false;
    if (m_mapRoom) {
        OpenGlobalMap();
        SaySearchDone();
        return;
    }
    if (m_currentRoom)
        m_currentRoom->Entry(nullptr);
    m_state = StatePlaying;
    SaySearchDone();
}

void CInvestigation::OpenJournalPages(bool journalPages)
{
    if (CJournal* journal = Journal())
        journal->SetShowSecondList(journalPages);
    m_journalPagesShown = journalPages;
    OpenJournal();
}

bool CInvestigation::CloseMapToLocation()
{
    const auto open = [this](CRoomBase* room) {
        return room && room != m_mapRoom && room != m_journalRoom && !room->IsSearchDone();
    };
    CRoomBase* target = open(m_previousLocation) ? m_previousLocation : nullptr;
    if (!target && m_dialogs && m_rooms) {
        std::map<std::string, std::string> locations;
        m_dialogs->map.GetLocations(locations);
        for (const auto& [area, room] : locations) {
            CRoomBase* place = m_rooms->HasRoom(room) ? m_rooms->GetRoom(room) : nullptr;
            if (open(place)) {
                target = place;
                break;
            }
        }
    }
    return target && JumpToRoom(target->GetName(), false, false);
}

void CInvestigation::OnPanelResult(int result)
{
    CInGameDialogs* d = m_dialogs;
    CJournal* journal = Journal();
    CDialogBase* mapDialog = g_profile.findAllMode ? static_cast<CDialogBase*>(&d->mapCE) : &d->map;
    const auto openGuideAt = [this](int page) {
        g_guideLeftPage = page;
        g_guideRightPage = page + 1;
        OpenJournalPages(false);
    };
    switch (result) {
    case 4:
        if (!m_mapRoom)
            break;
        if (!mapDialog->IsVisible())
            OpenGlobalMap();
        else if (!m_roomStack.empty())
            CloseGlobalMap();
        else if (!g_profile.findAllMode)
            CloseMapToLocation();
        break;
    case 5:
        if (!journal)
            break;
        if (!d->journal.IsVisible()) {
            if (journal->HasJournalPages())
                OpenJournalPages(true);
            else
                openGuideAt(0);
        } else if (m_journalPagesShown) {
            CloseJournal();
        } else if (!journal->HasJournalPages()) {
            CloseJournal();
        } else {
            OpenJournalPages(true);
        }
        break;
    case 11: {
        // What is held goes back first, as a right click puts it back: a
        // thing of the room where it was taken, an item into the inventory.
        if (CSpyItem* held = m_currentRoom ? m_currentRoom->GetItemOnCursor() : nullptr)
            if (!m_currentRoom->PutCarriedBack() && (held->IsPicked() || held->IsInventoryItem()))
                m_currentRoom->ReleaseItemOnCursor(false);
        // A word held until clicked away would keep the hint waiting behind it.
        if (d->message.IsHeld())
            d->message.Hide();
        CPersonage* personage = m_personages ? m_personages->GetCurrentPersonage() : nullptr;
        if (m_currentRoom && personage && personage->IsISpyRoom(m_currentRoom->GetName())) {
            m_currentRoom->ShowHint();
        } else if (m_currentRoom && !m_currentRoom->OnHint()) {
            // The room gave a hint of its own: the journal stays as it is.
        } else if (journal) {
            if (d->journal.IsVisible() && m_journalPagesShown) {
                openGuideAt(InvestigationHintGuidePage(m_settings));
            } else if (d->journal.IsVisible()) {
                CloseJournal();
            } else {
                openGuideAt(InvestigationHintGuidePage(m_settings));
            }
        }
        break;
    }
    case 13:
        SetRefresh(false);
        d->panel.EnableHintButton(false);
        for (const char* name : {"map_button", "cards_button", "personage_photo", "menu_button"})
            SetWidgetEnabled(name, false);
        SetWidgetVisible("solve_button", false);
        d->solveConfirm.Show();
        m_savedState = m_state;
        m_state = StateSolveConfirm;
        break;
    default:
        break;
    }
}

void CInvestigation::OnItemPicked()
{
    CInGameDialogs* d = m_dialogs;
    CRoomBase* room = m_currentRoom;
    m_pickedItem = room->GetPickedItem();
    CPersonage* personage = m_personages ? m_personages->GetCurrentPersonage() : nullptr;
    if (!m_pickedItem || !personage) {
        room->FinishPickItem();
        return;
    }
    personage->SetFocusedItem(m_pickedItem->GetName());
    const std::string about = personage->GetThinkAboutFocusedItem();
    const std::string kind = personage->GetFocusedClickUseText();
    const std::string section = room->GetName();
    aLocaleServer* locale = aLocaleServer::GetInstance();
    if (kind == "EVIDENCE" || kind == "EVIDENCE_WT") {
        SetRefresh(false);
        m_savedHint = IsWidgetEnabled("hint_button");
        m_savedMenu = IsWidgetEnabled("menu_button");
        m_savedCards = IsWidgetEnabled("cards_button");
        m_savedMap = IsWidgetEnabled("map_button");
        d->panel.EnableHintButton(false);
        for (const char* name : {"menu_button", "cards_button", "map_button"})
            SetWidgetEnabled(name, false);
        std::u16string text;
        if (kind == "EVIDENCE_WT" && locale)
            if (const std::u16string* found = locale->FindString(about, section))
                text = *found;
        d->pickEvidence.SetItemBoxSize(uint16_t(m_pickedItem->GetWidth() + 12),
                                       uint16_t(m_pickedItem->GetHeight() + 12));
        d->pickEvidence.Show();
        if (!text.empty())
            d->ShowMessageText(text, true);
        m_pickedItem->SetScale(m_pickedItem->GetInitialScale(), false, true);
        const aRect box = d->pickEvidence.GetItemBoxRect();
        m_pickedItem->SetPosition(aVec2(float(box.x + (box.width - int32_t(m_pickedItem->GetWidth())) / 2),
                                        float(box.y + (box.height - int32_t(m_pickedItem->GetHeight())) / 2)),
                                  true);
        m_savedState = m_state;
        m_state = StatePickEvidence;
        return;
    }
    if (!about.empty() && kind != "COMMENT") {
        d->pickItem.SetText(locale ? locale->GetString(about, section) : std::u16string());
        SetRefresh(false);
        d->pickItem.Show();
        const aRect area = d->pickItem.GetItemAreaRect();
        m_pickedItem->SetPosition(aVec2(float(area.x + (area.width - int32_t(m_pickedItem->GetWidth())) / 2),
                                        float(area.y + (area.height - int32_t(m_pickedItem->GetHeight())) / 2)),
                                  true);
        m_pickedItem->SetVisible(false);
        m_savedState = m_state;
        m_state = StatePickItem;
        return;
    }
    room->FinishPickItem();
}

void CInvestigation::UpdateDrag(bool held, int mouseX, int mouseY)
{
    CRoomBase* room = m_currentRoom;
    CPersonage* personage = m_personages ? m_personages->GetCurrentPersonage() : nullptr;
    if (!room || !personage || !m_dialogs || room->GetRoomFlags()[0] == 0 ||
        room->GetState() == CRoomBase::StatePickWaiting ||
        m_dialogs->panel.inventorySlide.state != CDialogSpyGamePanel::Open)
        return;
    aInputServer* input = aInputServer::Get();
    const bool pressed = input && input->GetMouseButtonState(aInputServer::Left) == Pressed;
    if (!pressed)
        return;
    CInventory& inventory = personage->GetInventory();
    CSpyItem* next = nullptr;
    // The room may have used the item up during this frame.
    CSpyItem* item = room->GetItemOnCursor();
    held = held && item;
    if (held) {
        // A press that closes Mira's word where it covers the strip keeps
        // what is held: the word was what the player aimed at.
        if (!item->IsQuestItem() || !m_dialogs->panel.IsPointOverInventory(mouseX, mouseY) ||
            m_dialogs->panel.pressThroughWord)
            return;
        next = inventory.DropItem(mouseX, mouseY, item);
        if (next == item)
            return;
    } else {
        if (!m_dialogs->panel.StripTakesPressAt(mouseX, mouseY))
            return;
        next = inventory.TakeFromSlot(mouseX, mouseY);
    }
    if (next) {
        room->SetItemOnCursor(next, nullptr, nullptr, true);
        if (!held)
            room->StartDragFromStrip();
    } else if (held)
        room->ReleaseItemOnCursor(false);
}

void CInvestigation::UpdateGame(float dt)
{
    CInGameDialogs* d = m_dialogs;
    int mouseX = 0, mouseY = 0;
    if (aInputServer* input = aInputServer::Get())
        input->GetMousePos(mouseX, mouseY);
    const bool held = m_currentRoom && m_currentRoom->GetItemOnCursor();
    const aInputServer* input = aInputServer::Get();
    const bool press = LeftPressedNow() || (input && input->GetMouseButtonState(aInputServer::Right) == Pressed);
    // From its press to its release (a button's answer comes with the release).
    const bool pressUnderWay = press || (input && input->GetMouseButtonState(aInputServer::Left) != aInputServer::Up);
    if (d) {
        d->panel.cursorItemHeld = held;
        UpdatePanelButtons(held);
        d->Update(dt, m_currentRoom ? m_currentRoom->GetItemOnCursor() : nullptr, true);
        HonourPhraseRequest();
        TellWhyNoJournal(held);
        // The intro's film runs on: its tips wait for the game, for the
        // presses the room kept while a pick went on, for a pick under way
        // and the finds still vanishing, and for a press of this frame, so
        // that a press answered is seen answered.
        const bool intro = m_currentRoom && m_currentRoom->GetName() == "Intro";
        const bool kept = m_currentRoom && (m_currentRoom->HasKeptClicks() || !m_currentRoom->GetVanishList().empty() ||
                                            m_currentRoom->GetState() == CRoomBase::StatePickWaiting ||
                                            m_currentRoom->GetState() == CRoomBase::StatePicked);
        // A tip due in the frame of a press waits a frame: the press is play's.
        // Nor does a tip come over a room on its way out (a search done leaves
        // by itself): it would stand over a room about to go.
        if (!intro && !kept && !press && !m_backRequested && m_tipEvents.Update(dt)) {
            if (m_currentRoom && m_currentRoom == m_journalRoom)
                d->journal.SetJournalRoom(Journal());
            m_savedState = m_state;
            m_state = StateTip;
            return;
        }
    }
    m_wordUnderTip = m_wordUnderTip && IsMessageUnread();
    // Nor does an event's window open while a press is under way: the press
    // was made before it was on screen, and is answered by what it was aimed at.
    if (m_state != StateJournal && m_state != StateMap && !m_wordUnderTip && !pressUnderWay &&
        !(m_currentRoom && m_currentRoom->GetState() == CRoomBase::StatePickWaiting)) {
        // An event that leaves play as it was (a message, items shown) does
        // not take the frame: a click in it is still answered by the room.
        const int32_t stateBefore = m_state;
        CRoomBase* roomBefore = m_currentRoom;
        if (ProcessEvents() && (m_state != stateBefore || m_currentRoom != roomBefore || m_backRequested))
            return;
    }
    CPersonage* personage = m_personages ? m_personages->GetCurrentPersonage() : nullptr;
    if (personage)
        personage->GetInventory().Update(dt);
    if (m_backRequested) {
        OnBackRequested();
        return;
    }
    if (d && Journal() && d->journal.GetState() == 4)
        CloseJournal();
    if (d) {
        CDialogMap& mapDialog = g_profile.findAllMode ? d->mapCE : d->map;
        if (mapDialog.GetState() == 4) {
            const std::string entrance = mapDialog.GetSelectedEntrance();
            if (m_rooms && m_rooms->HasRoom(entrance)) {
                JumpToRoom(entrance, false, false); // closes the map
            } else if (g_profile.findAllMode && m_rooms) {
                // The location loaded before goes.
                std::string loadedBefore;
                for (const auto& [name, loaded] : m_rooms->GetRooms())
                    if (loaded && loaded->IsPlayableRoom()) {
                        loadedBefore = name;
                        break;
                    }
                if (!loadedBefore.empty())
                    m_rooms->RemoveRoom(loadedBefore);
                m_locationToLoad = entrance;
                m_savedState = m_state;
                m_state = StateLoadLocation;
                return;
            } else {
                mapDialog.Show(); // back to its shown state
            }
        }
        const int result = d->panel.GetState();
        if (result == 3 && m_mapRoom && m_currentRoom == m_mapRoom) {
            OnPanelResult(4); // the map's BACK closes it as its button does
            return;
        }
        if (result == 3) {
            RequestBack();
            return;
        }
        if (result == 6) {
            SetRefresh(false);
            m_pausedSavedState = m_savedState;
            m_savedState = m_state;
            m_state = StatePaused;
            if (m_currentRoom && m_currentRoom == m_journalRoom)
                d->journal.SetJournalRoom(Journal());
            return;
        }
        OnPanelResult(result);
    }
    if (!m_currentRoom)
        return;
    CRoomBase* room = m_currentRoom;
    room->ResumeDeferredClick();
    // The room takes a press of the closing moment as it takes one under a dialog.
    const bool closing = PressInClosingMoment(dt);
    if (closing)
        a_log("CInvestigation::UpdateGame. A press just after a close-up closed by itself is not answered");
    switch (room->Update(dt, closing)) {
    case CRoomBase::StateDoor:
        JumpToRoom(room->GetDoorTarget(), false, false);
        return;
    case CRoomBase::StateZoomRoom: {
        // An item held from the strip goes along into the close-up, still
        // held: it was pressed on the close-up's way in to be used there.
        CSpyItem* held = room->GetItemOnCursor();
        const bool carried = held && held->IsInventoryItem() && held->IsPicked();
        if (JumpToRoom(room->GetZoomRoomTarget(), true, false) && carried && personage &&
            personage->GetInventory().TakeAgain(held) && m_currentRoom)
            m_currentRoom->SetItemOnCursor(held, nullptr, nullptr, false);
        return;
    }
    case CRoomBase::StateBack:
        RequestBack(!LeftPressedNow());
        return;
    case CRoomBase::StateSearchDone:
        RequestBack(true);
        m_searchDoneRoom = room->GetName();
        return;
    case CRoomBase::StatePicked:
        OnItemPicked();
        return;
    case CRoomBase::StateConversation: {
        std::string conversation;
        if (room->TakePendingDialog(conversation) && StartPersonagesDialog(conversation)) {
            m_savedState = m_state;
            m_state = StateConversation;
            return;
        }
        break;
    }
    default:
        break;
    }
    if (g_profile.findAllMode)
        UpdateFindAllMusic();
    if (personage && personage->IsISpyRoom(room->GetName()) && room->IsBadClick() &&
        !(d && d->panel.IsPointOverPanel(mouseX, mouseY)) && CountMissedClick()) {
        if (!m_cursorFreeze.IsFrozen()) {
            ShowMessage("CLICK_PENALTY");
            m_cursorFreeze.Freeze();
        }
        SetRefresh(false);
        m_savedState = m_state;
        m_state = StateFrozen;
        return;
    }
    room->FindItemUnderCursor();
    if (!held)
        UpdateArrowTooltip(dt, mouseX, mouseY);
    UpdateDrag(held, mouseX, mouseY);
    if (CInventory::Changed() || CSpyItem::VisibilityChanged()) {
        UpdateHints();
        CInventory::Changed() = false;
        CSpyItem::VisibilityChanged() = false;
    }
}
