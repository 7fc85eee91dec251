/*
 * Keeps the one table through which item classes are registered and created by name. It is a local
 * static, built on the first call, so registrations during static initialisation find it ready
 * whatever the order of the source files.
 */
#include "game/SpyGame/items/SpyItemRegistry.h"

#include "game/SpyGame/items/CSpyItem.h"

aClassRegistry<CSpyItem>& GetSpyItemClassRegistry()
{
    static aClassRegistry<CSpyItem> registry;
    return registry;
}

bool IsSpyItemClassRegistered(const std::string& className)
{
    return GetSpyItemClassRegistry().IsRegistered(className);
}

std::unique_ptr<CSpyItem> CreateSpyItem(const std::string& className)
{
    return GetSpyItemClassRegistry().Create(className);
}
