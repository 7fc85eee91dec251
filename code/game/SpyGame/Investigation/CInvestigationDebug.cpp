// The layout debugging aid: a typed selection command (with the cheat keys
// on) that moves to a room and picks the items to check, and the overlay that
// outlines them and measures the item under the cursor.
#include "game/SpyGame/Investigation/CInvestigation.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemManager.h"
#include "game/SpyGame/items/objects/CSpyObject.h"
#include "game/shell/CGameIni.h"

#include "platform/input/KeyTable.h"
#include "platform/window/Events.h"
#include "umbr/gfx/aGDI.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/resources/CResManager.h"

#include <string>

namespace {

// Selection command steps (wParam).
constexpr uint64_t CommandClear = 0;
// Each append message carries one character in lParam, so a command arrives as a clear, one append
// per character and then a run.
constexpr uint64_t CommandAppend = 1;
constexpr uint64_t CommandRun = 2;

constexpr uint8_t KeyX = 0x2D;
constexpr uint8_t KeyZ = 0x2C;

// The command typed so far, shared by the whole game.
std::string& CommandText()
{
    static std::string text;
    return text;
}

aRect RectOf(const CSpyItem& item)
{
    // An item without a main object gives a default rectangle, so callers need no null check.
    const CSpyObject* object = item.GetMainObject();
    return object ? object->GetRect() : aRect();
}

} // namespace

int64_t CInvestigation::WindowProc(void*, uint32_t message, uint64_t wParam, int64_t lParam)
{
    // Every path returns 0, and outside play even the typing steps are ignored.
    if (m_state != StatePlaying || message != uint32_t(plat::events::Msg::User))
        return 0;
    const CGameIni* ini = CGameIni::getSingleton();
    if (!ini || !ini->EnableCheatKeys)
        return 0;
    std::string& text = CommandText();
    if (wParam == CommandClear) {
        text.clear();
        return 0;
    }
    if (wParam == CommandAppend) {
        text += char(lParam);
        return 0;
    }
    if (wParam != CommandRun)
        return 0;

    // The first dot splits the command: "hall.lamp" gives room "hall" and item "lamp". Without a
    // dot the whole text is the room and the item name is empty.
    const size_t dot = text.find('.');
    const std::string roomName = text.substr(0, dot);
    const std::string itemName = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    // An unknown room moves nobody; the item part is then looked up in the room already open.
    if (m_rooms && m_rooms->HasRoom(roomName)) {
        CRoomBase* room = m_rooms->GetRoom(roomName);
        if (room && room != m_currentRoom) {
            // The room being left goes on the stack, so the back button can return to it as from a
            // close-up.
            if (m_currentRoom) {
                m_roomStack.push_back(m_currentRoom);
                m_currentRoom->Leave();
            }
            m_currentRoom = room;
            room->Entry(nullptr);
            // Runs after the stack and the current room are set, because the back button and the
            // hints are worked out from both.
            OnRoomChanged();
        }
    }
    m_debugItems.clear();
    CSpyItemManager* items = m_currentRoom ? m_currentRoom->GetItemManager() : nullptr;
    if (!items)
        return 0;
    // A single item takes precedence over a group of the same name. The text is kept after a run,
    // so the next command must begin with a clear.
    if (items->HasItem(itemName)) {
        m_debugItems.push_back(items->GetItem(itemName));
    } else if (const CSpyItemManager::ItemList* group = items->FindGroup(itemName)) {
        for (CSpyItem* item : *group)
            m_debugItems.push_back(item);
    }
    return 0;
}

void CInvestigation::RenderDebug()
{
    if (!m_currentRoom || !m_hub)
        return;
    CSpyItem* under = m_currentRoom->FindItemUnderCursor();
    aGDI& gdi = m_hub->GetGDI();
    for (CSpyItem* item : m_debugItems) {
        if (item->IsPicked() || !item->IsVisible())
            continue;
        if (item == under)
            gdi.color = 0xFFFFFFFF;
        gdi.drawRect(RectOf(*item), false);
    }
    aInputServer* input = aInputServer::Get();
    // The backdrop is not measured, and holding left Ctrl turns measuring off.
    if (!under || !input || under->GetName() == "BACKGROUND" || input->IsKeyDown(plat::input::key::LeftCtrl))
        return;
    const aRect rect = RectOf(*under);
    if (input->IsKeyDown(KeyX)) {
        m_clickChecker.CheckPlain(under, rect);
        m_clickChecker.Draw();
    }
    // With both keys held the two checks run one after the other on the same checker, each drawn
    // before the next replaces it.
    if (input->IsKeyDown(KeyZ)) {
        m_clickChecker.CheckVisible(under, m_currentRoom, rect);
        m_clickChecker.Draw();
    }
}
