#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <string>

// The global map room. Not built yet: no room is made of this class, so the
// investigation finds no map; its operations log once that the piece is
// missing.
class CGlobalMap : public CRoomBase {
public:
    // Whether the panel's map button may be used.
    bool mapEnabled = true;

    bool AddLocation(const std::string& location, const std::string& entrance);
    void SetInvestigationName(const std::string& name) { m_investigation = name; }

private:
    std::string m_investigation;
    bool m_logged = false;
};
