#pragma once
#include "umbr/kernel/aClassRegistry.h"

#include <memory>
#include <string>

class CSpyEventBase;

namespace SpyEvents {

// The event kinds by section name ("EventBase" and the 27 kinds); made on
// first use and filled before the entry point by each kind's own source file.
aClassRegistry<CSpyEventBase>& GetEventRegistry();
bool IsEventRegistered(const std::string& className);

// Registers Kind under its static name; false when the name is taken.
template <typename Kind>
bool RegisterEventClass()
{
    return GetEventRegistry().Register(Kind::GetClassStaticName(),
                                       []() -> std::unique_ptr<CSpyEventBase> { return std::make_unique<Kind>(); });
}

} // namespace SpyEvents
