/*
 * Gives room classes shared answers about mouse edges, item names, sounds, numbered content and
 * saved values. Most helpers accept a null item or sound and then do nothing or return an empty
 * result, so callers need not test first. The press tests read one button state per call, and the
 * two serialize helpers check a value right after loading it, before the room can use it as a size
 * or an index.
 */
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"

#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/CPersonagesManagerInterface.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/objects/CSpyObject.h"

#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/sound/aSound.h"
#include "umbr/kernel/a_string.h"

namespace PuzzleRoom {

namespace {

// Without an input server a button reads as up, so every press and release test is false.
int ButtonState(int button)
{
    auto* input = aInputServer::Get();
    return input ? input->GetMouseButtonState(button) : aInputServer::Up;
}

// A kept press answered now counts as pressed in this frame.
int LeftState() { return CRoomBase::IsAnsweringKeptPress() ? aInputServer::Pressed : ButtonState(aInputServer::Left); }

} // namespace

bool LeftPressed() { return LeftState() == aInputServer::Pressed; }
// While a kept press is being answered this is false whatever the mouse does, since LeftState then
// reports a press.
bool LeftReleased() { return LeftState() == aInputServer::Released; }
bool RightPressed() { return ButtonState(aInputServer::Right) == aInputServer::Pressed; }

CInventoryInterface* CurrentInventory(const CRoomBase& room)
{
    CPersonageInterface* personage = room.GetPersonage();
    // The manager is asked only when the room has no personage of its own. The returned pointer is
    // not owned by the caller.
    if (!personage && room.GetPersonagesManager())
        personage = room.GetPersonagesManager()->GetCurrentPersonage();
    return personage ? &personage->GetInventory() : nullptr;
}

bool IsNamed(const CSpyItem* item, std::string_view name) { return item && item->GetName() == name; }

// Two null items do not count as having the same name.
bool SameName(const CSpyItem* a, const CSpyItem* b) { return a && b && a->GetName() == b->GetName(); }

CSpyItem* InsetTakingPress(CRoomBase& room, const CSpyItem* focused, std::initializer_list<const char*> insets)
{
    if (!LeftPressed())
        return nullptr;
    // The first visible inset in list order decides alone: if the press is on it the result is
    // null, even when a later inset is visible too. Names the room does not have are skipped.
    for (const char* name : insets) {
        CSpyItem* inset = room.GetItemManager()->HasItem(name) ? room.FindItem(name) : nullptr;
        if (inset && inset->IsVisible())
            return inset != focused ? inset : nullptr;
    }
    return nullptr;
}

bool SayHint(CRoomBase& room, const std::string& textId)
{
    const aLocaleServer* texts = aLocaleServer::GetInstance();
    if (!texts || !texts->FindString(textId, room.GetName()))
        return true;
    room.ShowMessage(textId, true);
    return false;
}

void PlaySound(aSound* sound)
{
    if (sound)
        sound->Play(false, false);
}

void RestartSound(aSound* sound)
{
    if (!sound)
        return;
    if (sound->IsPlaying())
        sound->Stop();
    sound->Play(false, false);
}

aRect GetRect(const CSpyItem* item)
{
    const CSpyObject* main = item ? item->GetMainObject() : nullptr;
    return main ? main->GetRect() : aRect();
}

void PutOnCursorHidden(CRoomBase& room, CSpyItem* item, CSpyItem* dragged, std::shared_ptr<aVec2> hotspot)
{
    room.SetItemOnCursor(item, dragged, std::move(hotspot), false);
}

void PutBack(const CRoomBase& room, CSpyItem& item, bool withIncluded)
{
    // The initial position is relative to the room, so the room's own position has to be added.
    item.SetPosition(item.GetInitialPosition() + room.GetPosition(), withIncluded);
}

std::vector<CSpyItem*> NumberedItems(CRoomBase& room, const char* format, int first)
{
    std::vector<CSpyItem*> items;
    // The first gap ends the list: with BUTTON1, BUTTON2 and BUTTON4 only two items are returned.
    // The format must use the number, or the same item would be found again and again without end.
    for (int i = first;; ++i) {
        CSpyItem* item = room.FindItem(a_format(format, i));
        if (!item)
            return items;
        items.push_back(item);
    }
}

std::vector<std::string> NumberedSections(aOptionsFile& file, const char* format, int first)
{
    std::vector<std::string> sections;
    for (int i = first;; ++i) {
        std::string name = a_format(format, i);
        // SelectSection serves as the existence test, so a caller must select the section it wants
        // again before reading keys from it.
        if (!file.SelectSection(name))
            return sections;
        sections.push_back(std::move(name));
    }
}

void SerializeCount(aSerialize::aSerializeUnit& unit, int32_t& count, int32_t limit, size_t bytesEach)
{
    aSerialize::SerializeValue(unit, count);
    if (unit.mode != aSerialize::aSerializeUnit::MODE_LOAD)
        return;
    // The sign is tested before the cast below, where a negative count would turn into a huge
    // unsigned one. A count of 3 with 4 bytes each then needs 12 bytes left in the archive.
    if (count < 0 || count > limit)
        throw aSerialize::aSerializeException(aSerialize::EXC_NO_MORE_DATA);
    unit.RequireBytes(uint64_t(count) * bytesEach);
}

void SerializeIndex(aSerialize::aSerializeUnit& unit, int32_t& index, int32_t size)
{
    aSerialize::SerializeValue(unit, index);
    // A size of 0 rejects every index, and -1 for "none" is rejected as well, so such a value
    // cannot be loaded through this helper. Saving is not checked.
    if (unit.mode == aSerialize::aSerializeUnit::MODE_LOAD && (index < 0 || index >= size))
        throw aSerialize::aSerializeException(aSerialize::EXC_NO_MORE_DATA);
}

} // namespace PuzzleRoom
