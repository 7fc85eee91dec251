#pragma once
#include <string>

class CInvestigationInterface;

// A room's events. Not built yet: each operation logs once that the piece is
// missing and does nothing.
class CSpyEventsManager {
public:
    CSpyEventsManager() = default;
    CSpyEventsManager(const CSpyEventsManager&) = delete;
    CSpyEventsManager& operator=(const CSpyEventsManager&) = delete;

    void SetInvestigation(CInvestigationInterface* investigation);
    // Events of an "_events.ini" file for the room.
    bool AddEvents(const std::string& path, const std::string& roomName);
    void Reset(const std::string& roomName);
    // Empties the event list and the name map.
    void Clear() {}

private:
    void LogMissing(const char* operation, bool& logged);

    bool m_setLogged = false;
    bool m_addLogged = false;
    bool m_resetLogged = false;
};
