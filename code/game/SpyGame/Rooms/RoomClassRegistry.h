#pragma once
#include "umbr/kernel/aClassRegistry.h"

#include <string>

class CRoomBase;

// The room classes by registered name; made on first use. Each room class
// registers itself from its own source file before the entry point.
aClassRegistry<CRoomBase>& GetRoomClassRegistry();
// Rooms are made by name with GetRoomClassRegistry().Create (null when the
// name is not registered; the caller reports that).
bool IsRoomClassRegistered(const std::string& className);
