#pragma once
#include <string>
#include <vector>

class CPersonagesManagerInterface;
class CRoomBase;
class CRoomsManager;

// What the rooms and the events ask of the investigation being played: its
// name, its folder and the class it gives a room; the game state the events'
// conditions test. The investigation builds on the rooms, so they
// see it through this.
class CInvestigationInterface {
public:
    virtual ~CInvestigationInterface() = default;

    // The class from the section "ClassRoomExt", or "NOTEXT" when it names none.
    virtual std::string GetRoomClass(const std::string& roomName) = 0;
    virtual std::string GetName() = 0;
    // Ends in "/".
    virtual std::string GetFolder() = 0;

    // The room the player is in, or none.
    virtual CRoomBase* GetCurrentRoom() = 0;
    // The rooms left behind for close-ups, the top last.
    virtual const std::vector<CRoomBase*>& GetRoomStack() const = 0;
    // True while the in-game message is on screen and not yet shown as long
    // as its words take to read: what an event that waits for it waits on.
    virtual bool IsMessageUnread() = 0;
    // True in a frame whose left press the player made: an event that puts a
    // card over play waits for the press to be answered first.
    virtual bool IsPressInFrame() { return false; }
    virtual CPersonagesManagerInterface* GetPersonagesManager() = 0;
    virtual CRoomsManager* GetRoomsManager() = 0;
};
