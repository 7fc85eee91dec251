#pragma once
#include "umbr/kernel/aClassRegistry.h"

#include <memory>
#include <string>

class CSpyItem;

// The spy item kinds by registered name ("Item", "Container", "Door",
// "ZoomRoom"); made on first use and filled before the entry point by each
// kind's own source file.
aClassRegistry<CSpyItem>& GetSpyItemClassRegistry();
bool IsSpyItemClassRegistered(const std::string& className);
// A new item of the kind, or null when the name is not registered.
std::unique_ptr<CSpyItem> CreateSpyItem(const std::string& className);
