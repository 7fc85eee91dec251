/*
 * Holds the room registry in a function-local static, so early registrations find it built.
 */
#include "game/SpyGame/Rooms/RoomClassRegistry.h"

aClassRegistry<CRoomBase>& GetRoomClassRegistry()
{
    static aClassRegistry<CRoomBase> registry;
    return registry;
}

bool IsRoomClassRegistered(const std::string& className) { return GetRoomClassRegistry().IsRegistered(className); }
