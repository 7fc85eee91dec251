#pragma once
#include "umbr/kernel/aClassRegistry.h"

#include <memory>
#include <string>

class CSpyObject;

// The spy object kinds by registered name ("object", "image", "mask", "text",
// "animation", "adv_animation", "particles", "video"); made on first use and
// filled before the entry point by each kind's own source file.
aClassRegistry<CSpyObject>& GetSpyObjectClassRegistry();
bool IsSpyObjectClassRegistered(const std::string& className);
// A new object of the kind, or null when the name is not registered (exact,
// case-sensitive match).
std::unique_ptr<CSpyObject> CreateSpyObject(const std::string& className);
