/*
 * Holds back a click with KEY_INV on Box while places of the Hall are undone. OnClickWithItem gets
 * the count from UndonePlaces, and whether BOX_WARNED is visible decides if the click is answered
 * with the text of EndsCaseWord or passed on to CRoomBase. Other clicks go straight to the base
 * class.
 */
#include "game/SpyGame/Rooms/MiniGames/CDesk.h"

#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/MiniGames/CHallPlaces.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/a_log.h"
#include "umbr/resources/CResManager.h"

namespace {

const bool registeredCDesk = GetRoomClassRegistry().Register(CDesk::GetClassStaticName(), &CDesk::Create);

} // namespace

std::unique_ptr<CRoomBase> CDesk::Create() { return std::make_unique<CDesk>(); }

// Without a Hall the count is 0, which OnClickWithItem takes as every place done: the key then
// turns with no warning.
size_t CDesk::UndonePlaces()
{
    CRoomBase* hall = m_roomsManager && m_roomsManager->HasRoom(HallRoom) ? m_roomsManager->GetRoom(HallRoom) : nullptr;
    if (!hall) {
        a_log("CDesk::UndonePlaces. No room '%s' to count the places", HallRoom);
        return 0;
    }
    CHallPlaces places;
    places.Read(*hall);
    return places.Undone(m_roomsManager);
}

std::u16string CDesk::EndsCaseWord(size_t undone) const
{
    const std::string id = undone == 1 ? "mira_box_ends_case_one" : "mira_box_ends_case";
    const std::u16string* text = m_hub ? m_hub->GetLocaleServer()->FindString(id, m_name) : nullptr;
    if (!text) {
        a_log("CDesk::EndsCaseWord. No text '%s'", id.c_str());
        return u"";
    }
    std::u16string word = *text;
    // Only the first "%d" is replaced: with 3 undone, "%d left" becomes "3 left". A text without
    // it stays whole. Copying char by char into UTF-16 works since the digits are ASCII.
    if (const size_t at = word.find(u"%d"); at != std::u16string::npos) {
        const std::string count = std::to_string(undone);
        word.replace(at, 2, std::u16string(count.begin(), count.end()));
    }
    return word;
}

bool CDesk::OnClickWithItem(float dt)
{
    CSpyItem* warned = FindItem("BOX_WARNED");
    if (!PuzzleRoom::LeftPressed() || !warned || warned->IsVisible() || !PuzzleRoom::IsNamed(m_itemOnCursor, "KEY_INV") ||
        !PuzzleRoom::IsNamed(m_focusedItem, "Box"))
        return CRoomBase::OnClickWithItem(dt);
    // With every place done nothing is lost: the key turns at once.
    const size_t undone = UndonePlaces();
    if (undone == 0)
        return CRoomBase::OnClickWithItem(dt);
    // Turning the key ends the game: the player hears it first, with what is left.
    warned->SetVisible(true);
    ReleaseItemOnCursor(false);
    ShowMessageText(EndsCaseWord(undone));
    return true;
}
