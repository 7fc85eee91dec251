/*
 * Registers the ChangePersonages event at startup, reads its lists and settings, and splits the
 * item hand-overs into transfers, which needs sendItems to be read first.
 */
#include "game/SpyGame/EChangePersonages.h"

#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/a_log.h"
#include "umbr/kernel/aOptionsFile.h"

namespace {
[[maybe_unused]] const bool registeredEChangePersonages = SpyEvents::RegisterEventClass<SpyEvents::EChangePersonages>();
} // namespace

namespace SpyEvents {

void EChangePersonages::ReadFromIniFile(const aOptionsFile& file)
{
    if (!GetOwner())
        return;
    CSpyEventBase::ReadFromIniFile(file);
    ReadListKey(file, "QuitPersonages", Optional, quitPersonages);
    ReadListKey(file, "NewPersonages", Optional, newPersonages);
    textId = ReadStringKey(file, "TextId", Optional, "");
    ringtone = ReadStringKey(file, "Ringtone", Optional, "");
    // The fallback is 1, so a section without this key gives true although the member starts as
    // false.
    isGoToMap = ReadIntKey(file, "IsGoToMap", Optional, 1) != 0;
    ReadListKey(file, "SendItemsList", Optional, sendItems);
    ReadListKey(file, "SendFinishedTasks", Optional, sendFinishedTasks);
    // Emptied first so that reading a second time does not append to the earlier transfers.
    transfers.clear();
    for (const std::string& entry : sendItems) {
        const size_t colon = entry.find(':');
        const size_t arrow = entry.find('>');
        // The order test also protects the length computed below: with '>' before ':' the unsigned
        // subtraction would wrap around.
        if (colon == std::string::npos || arrow == std::string::npos || arrow < colon) {
            a_log("EChangePersonages::ReadFromIniFile(). Error in expression: %s", entry.c_str());
            continue;
        }
        // For "anna:key>boris" colon is 4 and arrow is 8, which gives giver "anna", receiver
        // "boris" and item "key". Parts may be empty: ":>" passes the test too.
        transfers.push_back(
            {entry.substr(0, colon), entry.substr(arrow + 1), entry.substr(colon + 1, arrow - colon - 1)});
    }
}

} // namespace SpyEvents
