#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

class CRoomBase;

// The lock of a close-up opened with one inventory item.
namespace CloseUpLock {

// When the left button went down on one of the targets with the key held:
// the item "shown" appears and the key is used up; true then.
bool Open(CRoomBase& room, std::initializer_list<std::string_view> targets, std::string_view key,
          const std::string& shown);

} // namespace CloseUpLock
