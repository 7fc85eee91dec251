// Moving between rooms: doors, close-ups and the room stack, stepping back,
// the map and the journal, room placement and drawing, the exit tooltip.
#include "game/SpyGame/Investigation/CInvestigation.h"

#include "game/SpyGame/Rooms/Locations/CGlobalMap.h"
#include "game/SpyGame/Rooms/Locations/CJournal.h"

#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"
#include "game/SpyGame/dialogs/CInGameDialogs.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/shell/Profile.h"

#include "umbr/gfx/aFont.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gui/Style.h"
#include "umbr/gui/Widget.h"
#include "umbr/gui/Window.h"
#include "umbr/kernel/aException.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/a_log.h"
#include "umbr/resources/CResManager.h"

#include <algorithm>
#include <cmath>

namespace {

// The panel's buttons the back button must leave free, shown or not: they come
// and go while a room stays.
constexpr const char* PanelButtons[] = {"menu_button", "solve_button", "map_button", "cards_button", "hint_button",
                                        "personage_photo"};

} // namespace

bool CInvestigation::IsCloseUp(const aRect& area, uint16_t width, uint16_t height)
{
    // Both sides must be strictly smaller than the area: a room as wide as the screen is no
    // close-up, however low it is. A size of zero never counts.
    return width != 0 && height != 0 && width < area.width && height < area.height;
}

int32_t CInvestigation::CloseUpFrameHeight(uint16_t height, int32_t frameMinHeight)
{
    // The frame is 49 higher than the room, and above 199 it grows in steps of 5. A height of 304
    // gives 353, which is cut to 199 + 5 * 30 = 349; a height of 100 gives 149 and is only raised
    // to the minimum.
    int32_t frame = int32_t(height) + 49;
    if (frame > 199)
        frame = 199 + 5 * ((int32_t(height) + 49 - 199) / 5);
    return std::max(frame, frameMinHeight);
}

aVec2 CInvestigation::PlaceRoom(const aRect& area, uint16_t width, uint16_t height, int32_t frameMinHeight)
{
    // A room no higher than PlayBand is centred in that band; a higher one is centred in the whole
    // area.
    const int32_t band = height > PlayBand ? area.height : PlayBand;
    const int16_t x = int16_t(area.x + (area.width - width) / 2);
    int16_t y = int16_t(area.y + (band - height) / 2);
    if (IsCloseUp(area, width, height)) {
        const int32_t frame = CloseUpFrameHeight(height, frameMinHeight);
        const int32_t top = y - (frame - height) / 2;
        // A frame that would stick out above the screen is moved so that its top lands at 10. For
        // a height of 500 at y 20 the frame is 549 and its top is 20 - 24 = -4, so y becomes 34
        // and the top 10.
        if (top < 0)
            y = int16_t(y + 10 - top);
    }
    return aVec2(float(x), float(y));
}

aVec2 CInvestigation::BackButtonPosition(const aRect& view)
{
    // The button sits near the upper right corner of the view. A view at 200, 100 that is 600 wide
    // gives 789, 68; a view 1024 wide from 0 gives 1013, which is capped at 1010.
    const int32_t x = std::min(view.x + view.width - 11, 1010);
    const int32_t y = std::max(view.y - 32, 0);
    return aVec2(float(x), float(y));
}

aVec2 CInvestigation::FitBackButton(const aVec2& at, int32_t width, int32_t height, const std::vector<aRect>& buttons,
                                    int32_t screenWidth, int32_t screenHeight)
{
    constexpr int32_t Gap = 4;
    // The lower limit is applied last, so a button larger than the screen starts at 0 instead of
    // at a negative position.
    const auto clampX = [&](int32_t x) { return std::max(0, std::min(x, screenWidth - width)); };
    const auto clampY = [&](int32_t y) { return std::max(0, std::min(y, screenHeight - height)); };
    aRect rect(clampX(int32_t(at.x)), clampY(int32_t(at.y)), width, height);
    // Each move clears one button; a button is stepped past once at most.
    for (size_t moves = 0; moves <= 2 * buttons.size(); ++moves) {
        // Takes the first overlapping button in list order, and looks again after each move
        // because a new place may cover another one. If the limit of moves runs out, the last
        // place is used.
        const auto hit = std::find_if(buttons.begin(), buttons.end(),
                                      [&](const aRect& button) { return button.Intersects(rect); });
        if (hit == buttons.end())
            break;
        // Moving left is preferred. With a width of 40, a button at x 900 sends the rectangle to
        // 856; one at x 10 leaves no space on its left, so the rectangle drops below it.
        if (hit->x - Gap - width >= 0)
            rect.x = hit->x - Gap - width;
        else
            rect.y = clampY(hit->y + hit->height + Gap);
    }
    return aVec2(float(rect.x), float(rect.y));
}

void CInvestigation::PlaceRooms()
{
    if (!m_rooms)
        return;
    const int32_t minHeight = m_frameStyle ? m_frameStyle->GetMinHeight() : 0;
    for (const auto& [name, room] : m_rooms->GetRooms()) {
        const uint16_t w = room->GetScaledWidth();
        const uint16_t h = room->GetScaledHeight();
        // The same minimum frame height is used when the frame is drawn in RenderRoomStack; the
        // two must agree or the frame will not fit the position chosen here.
        const aVec2 at = PlaceRoom(m_playArea, w, h, minHeight);
        const aRect view(int32_t(at.x), int32_t(at.y), w, h);
        room->SetPosition(at, &view);
    }
}

bool CInvestigation::RoomAllowsBack(CRoomBase* room) const
{
    CPersonage* personage = m_personages ? m_personages->GetCurrentPersonage() : nullptr;
    if (!personage || !room)
        return false;
    // A room the personage has no record of does not allow going back, just like one marked
    // noBackItem.
    const RoomInfo* info = personage->FindRoomInfo(room->GetName());
    return info && !info->noBackItem;
}

void CInvestigation::UpdateHints()
{
    CPersonage* personage = m_personages ? m_personages->GetCurrentPersonage() : nullptr;
    // The sources and the room are set before Update, which works on both. Without a personage the
    // sources are null.
    m_hints.SetInventory(personage ? &m_hintSources : nullptr);
    m_hints.SetRoom(m_currentRoom ? m_currentRoom->GetName() : std::string());
    m_hints.Update();
}

bool CInvestigation::JumpToRoom(const std::string& name, bool closeUp, bool doNotPush)
{
    // This name is not a room but a request to step back. It counts as accepted although nothing
    // has moved yet.
    if (name == "_BACK") {
        RequestBack(!LeftPressedNow());
        return true;
    }
    // A real jump cancels a pending step back, even if the target turns out not to exist.
    m_backRequested = false;
    m_backByItself = false;
    m_closedByItself = -1.f;
    // Read from the old room before m_currentRoom changes, because the new room's Entry needs to
    // know which item led there.
    CSpyItem* entryItem = m_currentRoom ? m_currentRoom->GetEntryItem() : nullptr;
    CRoomBase* target = m_rooms && m_rooms->HasRoom(name) ? m_rooms->GetRoom(name) : nullptr;
    // Refusing the current room keeps it from being stacked on top of itself.
    if (!target || target == m_currentRoom)
        return false;
    // An event run as the map opens (a finished search, a start on the map)
    // jumps from the map: it is closed first, as the map's own jump closes it.
    // The room under the map was left when the map opened: it is not entered
    // and left again on the way.
    bool oldLeft = false;
    if (m_mapRoom && m_currentRoom == m_mapRoom) {
        CloseMap(false);
        m_state = StatePlaying;
        // CloseMap moves m_currentRoom only if a room lay under the map. If none did, the map is
        // still current and is left below like any other room.
        oldLeft = m_currentRoom != m_mapRoom;
    }
    HideMessage();
    // Taken after the map is closed, so it is the room that lay under the map, not the map.
    CRoomBase* old = m_currentRoom;
    if (old) {
        if (!oldLeft)
            old->Leave();
        old->ClearPersonageRoom(false);
    }
    if (CPersonage* personage = m_personages ? m_personages->GetCurrentPersonage() : nullptr)
        personage->GetFocusedItem().room.clear();
    m_currentRoom = target;
    target->Entry(entryItem);
    if (!closeUp) {
        // The location under the close-ups left, or the room left itself.
        CRoomBase* location = m_roomStack.empty() ? old : m_roomStack.front();
        if (location && location != m_mapRoom && location != m_journalRoom)
            m_previousLocation = location;
        m_roomStack.clear();
        OnRoomChanged();
        return true;
    }
    // Only logged: the jump goes on.
    if (target == m_mapRoom)
        aException::LogFailure("CInvestigation::JumpToRoom", "currRoom != globalMap",
                               "..\\code\\game\\SpyGame\\Investigation", 1932);
    // A stacked close-up also disables the map button.
    if (!doNotPush) {
        SetWidgetEnabled("map_button", false);
        if (old)
            m_roomStack.push_back(old);
    }
    // The general zoom sound is played only if the room has no entry sound of its own.
    if (!target->GetSoundOnEntry())
        PlaySound(m_zoomInSound);
    // The fade and the target's alpha both start at 0, so the close-up does not flash up at full
    // strength before StateFadeIn raises it.
    m_fade = 0.f;
    m_openedFor = 0.f;
    if (aInputServer* input = aInputServer::Get())
        input->GetMousePos(m_openedAtX, m_openedAtY);
    target->SetAlpha(0.f);
    SetRefresh(false);
    m_state = StateFadeIn;
    return true;
}

bool CInvestigation::GoBack()
{
    // A waiting event goes first: if one ran, the step back is refused for now. In the journal
    // events are not run, so it can be closed at once.
    if (m_currentRoom != m_journalRoom || !m_currentRoom)
        if (ProcessEvents())
            return false;
    FadeBack();
    return true;
}

void CInvestigation::FadeBack()
{
    if (CPersonage* personage = m_personages ? m_personages->GetCurrentPersonage() : nullptr)
        personage->GetFocusedItem().room.clear();
    if (m_currentRoom)
        PlaySound(m_currentRoom->GetSoundOnBack() ? m_currentRoom->GetSoundOnBack() : m_zoomOutSound);
    if (!m_roomStack.empty()) {
        // A close-up fades out from 1. The journal starts at 0, with nothing left to fade.
        m_fade = m_currentRoom && m_currentRoom == m_journalRoom ? 0.f : 1.f;
        if (m_currentRoom)
            m_currentRoom->SetAlpha(m_fade);
        SetRefresh(false);
        SetWidgetVisible("back_button", false);
        // The room is not taken off the stack here; this only starts the fade-out.
        m_state = StateFadeOut;
    } else {
        // With nothing stacked, stepping back leads to the map.
        OpenGlobalMap();
    }
}

void CInvestigation::BackOutOfFlash()
{
    CInGameDialogs* d = m_dialogs;
    if (m_state != StateFlash || !d)
        return;
    d->flashPlayer.Hide();
    d->panel.Show();
    // The state from before the movie is restored first, because FadeBack then sets the state that
    // follows.
    m_state = m_savedState;
    // Unseen, the movie waits for the next look, and what follows it with it.
    if (m_flashEvent)
        m_flashEvent->Reset();
    m_flashEvent = nullptr;
    FadeBack();
}

CSpyItem* CInvestigation::TakeItemOffCursor(CRoomBase* room, bool onlyInventory)
{
    CSpyItem* item = room ? room->GetItemOnCursor() : nullptr;
    if (!item)
        return nullptr;
    // An inventory item is released by the room and null is returned, so the caller has nothing to
    // carry over.
    if (item->IsInventoryItem()) {
        room->ReleaseItemOnCursor(false);
        return nullptr;
    }
    // With onlyInventory set, another item stays on this room's cursor and is still returned to
    // the caller.
    if (!onlyInventory)
        room->SetItemOnCursor(nullptr, nullptr, nullptr, false);
    return item;
}

void CInvestigation::GiveItemToCursor(CRoomBase* room, CSpyItem* item)
{
    if (!room)
        return;
    // An item that is carried must not also show in the room, so it is hidden together with what
    // it includes. A null item just empties the cursor.
    if (item) {
        item->SetVisible(false);
        item->ShowIncluded(false);
        item->SetMagicStars(false);
    }
    room->SetItemOnCursor(item, nullptr, nullptr, false);
}

void CInvestigation::OpenGlobalMap()
{
    if (!m_mapRoom)
        return;
    // The returned item is dropped on purpose of the call: a carried item does not come along to
    // the map.
    TakeItemOffCursor(m_currentRoom, false);
    // A finished search would only send the player back to the map: it does
    // not lie under it.
    if (m_state == StatePlaying && m_currentRoom && !g_profile.findAllMode && !m_currentRoom->IsSearchDone())
        m_roomStack.push_back(m_currentRoom);
    if (m_currentRoom)
        m_currentRoom->Leave();
    m_currentRoom = m_mapRoom;
    m_mapRoom->Entry(nullptr);
    // The button states are read before the lines below change them, so that CloseMap can put them
    // back.
    m_savedBack = IsWidgetVisible("back_button");
    m_savedCards = IsWidgetEnabled("cards_button");
    m_savedHint = IsWidgetEnabled("hint_button");
    HideMessage();
    // The map closes by its BACK as by the MAP button (not in the find-all
    // game, where the map is the way between the places).
    SetWidgetVisible("back_button", !g_profile.findAllMode);
    // The map is already the current room, so the button is placed against the map's view.
    if (!g_profile.findAllMode)
        FitBackButtonToRoom();
    SetWidgetEnabled("cards_button", false);
    if (m_dialogs)
        m_dialogs->panel.EnableHintButton(false);
    m_debugItems.clear();
    m_mapRoom->SetAlpha(1.f);
    if (g_profile.findAllMode && m_dialogs) {
        m_dialogs->panel.HideInventoryPanel(true);
        m_dialogs->panel.inventorySlide.canShow = false;
        if (GUI::Widget* photo = PanelWidget("personage_photo"))
            photo->SetStatic(true);
    }
    if (m_dialogs)
        (g_profile.findAllMode ? m_dialogs->mapCE : m_dialogs->map).Show();
    UpdateHints();
    // Saved last, so it holds the state from which the map was opened.
    m_savedState = m_state;
    m_state = StateMap;
}

void CInvestigation::CloseGlobalMap() { CloseMap(true); }

void CInvestigation::CloseMap(bool enterBelow)
{
    if (!m_mapRoom || m_currentRoom != m_mapRoom)
        return;
    // Whatever was picked up on the map is handed to the room below further down.
    CSpyItem* item = TakeItemOffCursor(m_mapRoom, false);
    if (m_dialogs)
        (g_profile.findAllMode ? m_dialogs->mapCE : m_dialogs->map).Hide();
    // In the find-all game the map is not left here; JumpToRoom does it when no room lay under the
    // map.
    if (!g_profile.findAllMode)
        m_mapRoom->Leave();
    if (!m_roomStack.empty()) {
        m_currentRoom = m_roomStack.back();
        m_roomStack.pop_back();
        // The room below is resumed with Return, not Entry. JumpToRoom passes false because it
        // moves straight on to another room.
        if (enterBelow) {
            m_currentRoom->Return();
            m_currentRoom->SetAlpha(1.f);
        }
        GiveItemToCursor(m_currentRoom, item);
        UpdateHints();
    }
    // Worked out anew after the pop, since the room now current may be the last one with nothing
    // beneath it.
    m_savedBack = !m_roomStack.empty() && RoomAllowsBack(m_currentRoom);
    SetWidgetVisible("back_button", m_savedBack);
    SetWidgetEnabled("cards_button", m_savedCards);
    if (m_dialogs)
        m_dialogs->panel.EnableHintButton(m_savedHint);
    // Opened from play, the saved state is StatePlaying and play resumes. If the map was opened
    // again while open, both states are StateMap, and without this test the game would stay in it.
    m_state = m_state == m_savedState || m_state == StatePaused ? StatePlaying : m_savedState;
}

void CInvestigation::OpenJournal()
{
    if (!m_journalRoom)
        return;
    CSpyItem* item = TakeItemOffCursor(m_currentRoom, false);
    // The room is stacked only from play; CloseJournal depends on it to find its way back.
    if (m_state == StatePlaying && m_currentRoom)
        m_roomStack.push_back(m_currentRoom);
    if (m_currentRoom)
        m_currentRoom->Leave();
    m_currentRoom = m_journalRoom;
    m_journalRoom->Entry(nullptr);
    // Unlike the map, the journal takes over the carried item, so it stays on the cursor while the
    // player reads.
    m_journalRoom->InheritItemOnCursor(item);
    m_savedBack = IsWidgetVisible("back_button");
    m_savedMap = IsWidgetEnabled("map_button");
    m_savedHint = IsWidgetEnabled("hint_button");
    HideMessage();
    SetWidgetVisible("back_button", false);
    SetWidgetEnabled("map_button", false);
    if (m_dialogs)
        m_dialogs->panel.EnableHintButton(false);
    m_debugItems.clear();
    m_journalRoom->SetAlpha(1.f);
    if (m_dialogs) {
        m_dialogs->journal.SetJournalRoom(Journal());
        m_dialogs->journal.Show();
    }
    m_savedState = m_state;
    m_state = StateJournal;
}

void CInvestigation::CloseJournal()
{
    // Opened only from play, which stacked a room: with none the journal stays.
    if (!m_journalRoom || m_currentRoom != m_journalRoom || m_roomStack.empty())
        return;
    // Passing true leaves the item on the journal's cursor while the same item is also given to
    // the room below.
    CSpyItem* item = TakeItemOffCursor(m_journalRoom, true);
    if (m_dialogs)
        m_dialogs->journal.Hide();
    m_journalRoom->Leave();
    m_currentRoom = m_roomStack.back();
    m_roomStack.pop_back();
    m_currentRoom->Return();
    // The room may have been left with another alpha, so it is set fully opaque before it is shown
    // again.
    m_currentRoom->SetAlpha(1.f);
    GiveItemToCursor(m_currentRoom, item);
    SetWidgetVisible("back_button", m_savedBack);
    SetWidgetEnabled("map_button", m_savedMap);
    if (m_dialogs)
        m_dialogs->panel.EnableHintButton(m_savedHint);
    m_state = m_state == m_savedState || m_state == StatePaused ? StatePlaying : m_savedState;
}

void CInvestigation::OnRoomChanged()
{
    PlaceBackButton();
    SetWidgetVisible("solve_button", m_currentRoom && m_currentRoom->GetRoomFlags()[2] != 0);
    m_debugItems.clear();
    // A location appears at once: full fade, no StateFadeIn as for close-ups.
    m_fade = 1.f;
    if (m_currentRoom)
        m_currentRoom->SetAlpha(1.f);
    UpdateHints();
    if (g_profile.findAllMode && m_dialogs) {
        m_dialogs->panel.HideInventoryPanel(true);
        m_dialogs->panel.inventorySlide.canShow = false;
    }
}

void CInvestigation::PlaceBackButton()
{
    CPersonage* personage = m_personages ? m_personages->GetCurrentPersonage() : nullptr;
    const bool iSpyRoom = personage && m_currentRoom && personage->IsISpyRoom(m_currentRoom->GetName());
    // A hidden-object close-up without a visible way out of its own keeps
    // the back button: the player is never shut in.
    bool ownWayOut = false;
    if (m_currentRoom)
        for (const CSpyItem* exit : m_currentRoom->GetExitItems())
            ownWayOut = ownWayOut || exit->IsVisible();
    // Needs a room to return to and one that allows it. In a hidden-object room the button gives
    // way only to a visible exit of the room's own.
    const bool back = !m_roomStack.empty() && RoomAllowsBack(m_currentRoom) && (!iSpyRoom || !ownWayOut);
    SetWidgetVisible("back_button", back);
    if (back)
        FitBackButtonToRoom();
}

void CInvestigation::FitBackButtonToRoom()
{
    GUI::Widget* button = PanelWidget("back_button");
    if (!button || !m_currentRoom)
        return;
    std::vector<aRect> others;
    // The buttons are measured without asking whether they are visible; one that the panel does
    // not have is skipped.
    for (const char* name : PanelButtons)
        if (GUI::Widget* other = PanelWidget(name))
            others.push_back(other->GetRect());
    const aRect own = button->GetRect();
    const aVec2 at = FitBackButton(BackButtonPosition(m_currentRoom->GetViewRect()), own.width, own.height, others,
                                   m_playArea.width, m_playArea.height);
    button->SetPosition(int32_t(at.x), int32_t(at.y));
}

void CInvestigation::RenderRoomStack()
{
    if (!m_currentRoom)
        return;
    std::vector<CRoomBase*> list{m_currentRoom};
    // Walks down from the current room and stops at the first one that covers everything beneath
    // it. A room lets others show through if it is the map or the journal, partly transparent, a
    // close-up, or without a backdrop.
    for (auto it = m_roomStack.rbegin(); it != m_roomStack.rend(); ++it) {
        CRoomBase* last = list.back();
        const bool seeThrough = last == m_journalRoom || last == m_mapRoom || last->GetAlpha() < 1.f ||
                                IsCloseUp(m_playArea, last->GetScaledWidth(), last->GetScaledHeight()) ||
                                !last->FindItem("BACKGROUND");
        if (!seeThrough)
            break;
        list.push_back(*it);
    }
    CResManager* hub = m_hub;
    const int32_t minWidth = m_frameStyle ? m_frameStyle->GetMinWidth() : 0;
    const int32_t minHeight = m_frameStyle ? m_frameStyle->GetMinHeight() : 0;
    // Drawn from the bottom up, so the current room comes last and on top.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        CRoomBase* room = *it;
        const uint16_t w = room->GetScaledWidth();
        const uint16_t h = room->GetScaledHeight();
        if (IsCloseUp(m_playArea, w, h) && m_frameWindow && m_frameStyle) {
            // For a room 300 wide the frame is 349 wide, unless the minimum is larger, and starts
            // 24 to the left of it, which centres the room inside.
            const int32_t fw = std::max(int32_t(w) + 49, minWidth);
            const int32_t fh = std::max(CloseUpFrameHeight(h, minHeight), minHeight);
            const aVec2 at = room->GetPosition();
            m_frameWindow->SetSize(fw, fh);
            m_frameWindow->SetPosition(int32_t(at.x) - (fw - w) / 2, int32_t(at.y) - (fh - h) / 2);
            m_frameWindow->SetAlpha(room == m_currentRoom ? m_fade : 1.f);
            m_frameWindow->Render();
        }
        // The journal's room is not drawn here, though it still dims what lies below it.
        if (room != m_journalRoom)
            room->Render();
        if (g_profile.findAllMode && room == m_mapRoom && m_state != StateMap)
            room->Render();
        if (room != m_currentRoom && hub) {
            const bool underCurrent = list.size() > 1 && room == list[1];
            // The veil over the room directly below follows the fade: at m_fade 0.5 it has half of
            // DimAlpha. Rooms further down get the full value. The alpha goes in the top byte, so
            // the colour is black.
            const int alpha = underCurrent ? int(std::lround(m_fade * DimAlpha)) : DimAlpha;
            hub->DrawRect(aVec2(float(m_playArea.x), float(m_playArea.y)), uint32_t(m_playArea.width),
                          uint32_t(m_playArea.height), aColor(uint32_t(alpha) << 24));
        }
    }
}

void CInvestigation::UpdateArrowTooltip(float dt, int mouseX, int mouseY)
{
    m_tooltipShown = false;
    std::string exit;
    CRoomBase* target = nullptr;
    // The back item is the backdrop of a close-up or puzzle, around and under
    // its parts: the room below names nothing there, only the room's own exits do.
    if (m_currentRoom && m_currentRoom->GetHoveredExit(exit) && exit != "BACK" && !exit.empty() && m_rooms &&
        m_rooms->HasRoom(exit))
        target = m_rooms->GetRoom(exit);
    GUI::Widget* frame = CDialogSpyGamePanel::HelpForRoom;
    GUI::Widget* text = CDialogSpyGamePanel::HelpForRoomText;
    if (!target || !frame || !text) {
        // Starts from zero again whenever the cursor leaves an exit, so the next tooltip fades in
        // anew.
        m_tooltipAlpha = 0.f;
        return;
    }
    m_tooltipShown = true;
    std::u16string name = target->GetDisplayName();
    if (name.empty())
        name = u"@EMPTY_LOCALE";
    text->SetText(name);
    const aFont* font = text->GetFont(false);
    const int32_t width = font ? int32_t(font->getTextSize(name).x) : 0;
    text->SetSize(width + 16, 26);
    frame->SetSize(width + 32, 28);
    if (aGraphServer* graph = aGraphServer::get())
        graph->ApplyCursor();
    const aRect& view = m_currentRoom->GetViewRect();
    const int32_t frameWidth = width + 32;
    // The tooltip slides with the cursor to stay within the view. In a view 800 wide from 0 with
    // the mouse at 600, a frame 132 wide is shifted by 0.75 * 132 = 99 and spans 501 to 633.
    const float across = view.width > 0 ? float(mouseX - view.x) / float(view.width) : 0.f;
    const int32_t x = mouseX - int32_t(std::lround(across * float(frameWidth)));
    // Puts the frame, 28 high, above the cursor with a gap of 4.
    frame->SetPosition(x, mouseY - 28 - 4);
    m_tooltipAlpha = std::min(1.f, m_tooltipAlpha + dt);
}

void CInvestigation::RenderArrowTooltip()
{
    if (!m_tooltipShown)
        return;
    GUI::Widget* frame = CDialogSpyGamePanel::HelpForRoom;
    GUI::Widget* text = CDialogSpyGamePanel::HelpForRoomText;
    if (frame && text) {
        frame->SetAlpha(m_tooltipAlpha);
        text->SetAlpha(m_tooltipAlpha);
        // Made visible only for this one draw and hidden again straight after, so the widgets do
        // not appear in any other drawing pass.
        frame->SetVisible(true);
        text->SetVisible(true);
        frame->Render();
        frame->SetVisible(false);
        text->SetVisible(false);
    }
    // Each drawing needs a fresh UpdateArrowTooltip; without one the tooltip is not drawn a second
    // time.
    m_tooltipShown = false;
}
