#pragma once
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/util/aRect.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class aOptionsFile;
struct aVec2;
class aSound;
class CInventoryInterface;
class CRoomBase;
class CSpyItem;

// What the room classes repeat beside the puzzle helpers: mouse edges, item
// names, showing by name, room sounds, putting items back, numbered items
// and sections, and the checks on values read from a save.
namespace PuzzleRoom {

// The left button went down in this frame (input server state 2) / went up
// in this frame (state 1).
bool LeftPressed();
bool LeftReleased();
// The right button went down in this frame.
bool RightPressed();

// The inventory of the room's personage, else of the current one; none
// without a personage.
CInventoryInterface* CurrentInventory(const CRoomBase& room);

// Null-safe name tests: the item has that name; two items (the focused and
// the carried one) have the same name.
bool IsNamed(const CSpyItem* item, std::string_view name);
bool SameName(const CSpyItem* a, const CSpyItem* b);

// The shown inset, of those named, that takes a left press of this frame
// landing beside it (the room closes it as a press on it would, and the
// room beneath waits); none when no inset shows or the press is on it.
CSpyItem* InsetTakingPress(CRoomBase& room, const CSpyItem* focused, std::initializer_list<const char*> insets);


// The hint button's answer: the room's own text shown, and false (the room
// gave its hint), or true when the room's texts have no such text (the guide
// opens instead).
bool SayHint(CRoomBase& room, const std::string& textId);

// A room sound played once from its start, or stopped first when it plays
// (restart); nothing for none.
void PlaySound(aSound* sound);
void RestartSound(aSound* sound);

// The rectangle of the item's main object; empty for none or no main object.
aRect GetRect(const CSpyItem* item);

// The item onto the room's cursor and hidden in the scene (the three-argument
// form the carrying rooms share); none shows the carried item again.
void PutOnCursorHidden(CRoomBase& room, CSpyItem* item, CSpyItem* dragged, std::shared_ptr<aVec2> hotspot);

// The item at its data's position plus the room's position.
void PutBack(const CRoomBase& room, CSpyItem& item, bool withIncluded);

// The room's items format % first, format % (first + 1) ... while they exist
// ("BUTTON%d").
std::vector<CSpyItem*> NumberedItems(CRoomBase& room, const char* format, int first);
// The sections format % first ... of the file while it has them; the file's
// current section changes.
std::vector<std::string> NumberedSections(aOptionsFile& file, const char* format, int first);

// Values a room reads from its save and then uses as an index or a count: a
// plain 4-byte value, checked on load before use. A count beyond limit, or
// whose entries of bytesEach would not fit in the bytes left, and an index
// outside [0, size) raise the archive's "no more data" error (code 5).
void SerializeCount(aSerialize::aSerializeUnit& unit, int32_t& count, int32_t limit, size_t bytesEach);
void SerializeIndex(aSerialize::aSerializeUnit& unit, int32_t& index, int32_t size);

} // namespace PuzzleRoom
