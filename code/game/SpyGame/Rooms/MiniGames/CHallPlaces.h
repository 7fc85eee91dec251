#pragma once
#include "game/SpyGame/Rooms/MiniGames/CItemFlags.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class CRoomBase;
class CRoomsManager;
class CSpyItem;

// The Hall's plates that lead to places, each with the flag item ("Room:ITEM")
// its place shows once it is done: [PlacesDone] of the Hall's room_ext.ini.
// Only a shown plate counts, done or undone, as only a shown one wears the
// Hall's mark.
class CHallPlaces {
public:
    using Place = std::pair<CSpyItem*, std::string>; // plate, its flag's key

    // The plates of the room's [PlacesDone], in the data's order; a plate the
    // room lacks is logged and left out.
    void Read(CRoomBase& hall);
    const std::vector<Place>& Places() const { return m_places; }
    // The shown plates whose place is done, in the data's order.
    std::vector<CSpyItem*> Done(CRoomsManager* rooms);
    // How many shown plates' places are still undone.
    size_t Undone(CRoomsManager* rooms);

private:
    std::vector<Place> m_places;
    CItemFlags m_flags;
};
