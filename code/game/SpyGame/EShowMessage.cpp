/*
 * Registers the message event and reads its text id and score. A missing AddScore gives 0, and
 * without an owner both fields keep their initial values.
 */
#include "game/SpyGame/EShowMessage.h"

#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/aOptionsFile.h"

namespace {
[[maybe_unused]] const bool registeredEShowMessage = SpyEvents::RegisterEventClass<SpyEvents::EShowMessage>();
} // namespace

namespace SpyEvents {

void EShowMessage::ReadFromIniFile(const aOptionsFile& file)
{
    if (!GetOwner())
        return;
    CSpyEventBase::ReadFromIniFile(file);
    textId = ReadStringKey(file, "TextId", Required, "");
    addScore = ReadIntKey(file, "AddScore", Optional, 0);
}

} // namespace SpyEvents
