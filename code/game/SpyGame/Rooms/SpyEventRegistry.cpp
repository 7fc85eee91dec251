/*
 * Holds the event registry in a function-local static, built by whichever registration or lookup
 * comes first.
 */
#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "game/SpyGame/Rooms/CSpyEventBase.h"

namespace SpyEvents {

aClassRegistry<CSpyEventBase>& GetEventRegistry()
{
    static aClassRegistry<CSpyEventBase> registry;
    return registry;
}

bool IsEventRegistered(const std::string& className) { return GetEventRegistry().IsRegistered(className); }

} // namespace SpyEvents
