/*
 * Owns the registry of object kinds and forwards lookups and creation to it.
 */
#include "game/SpyGame/items/objects/SpyObjectRegistry.h"

#include "game/SpyGame/items/objects/CSpyObject.h"

aClassRegistry<CSpyObject>& GetSpyObjectClassRegistry()
{
    // Built by the first call, so a kind registering during static initialization finds it ready,
    // whatever the order of source files.
    static aClassRegistry<CSpyObject> registry;
    return registry;
}

bool IsSpyObjectClassRegistered(const std::string& className)
{
    return GetSpyObjectClassRegistry().IsRegistered(className);
}

std::unique_ptr<CSpyObject> CreateSpyObject(const std::string& className)
{
    return GetSpyObjectClassRegistry().Create(className);
}
