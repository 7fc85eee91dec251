#pragma once
#include "game/SpyGame/CSpyEventOwner.h"

#include <string>

// The investigation being played. Not built yet: each operation logs once that
// the piece is missing and answers an empty text.
class CInvestigation : public CSpyEventOwner {
public:
    CInvestigation() = default;
    CInvestigation(const CInvestigation&) = delete;
    CInvestigation& operator=(const CInvestigation&) = delete;

    // The class of the room from the section "ClassRoomExt".
    std::string GetRoomClass(const std::string& roomName);
    std::string GetName();
    // Ends in "/".
    std::string GetFolder();

    // What its events read: nothing yet.
    std::string GetEventOwnerName() override { return GetName(); }
    std::string GetEventCurrentRoom() override { return {}; }
    bool IsEventRoomStackInUse() override { return false; }
    bool IsEventMessageShown() override { return false; }
    CPersonagesManager* GetEventPersonages() override { return nullptr; }
    CRoomsManager* GetEventRooms() override { return nullptr; }

private:
    void LogMissing(const char* operation, bool& logged);

    bool m_classLogged = false;
    bool m_nameLogged = false;
    bool m_folderLogged = false;
};
