#pragma once
#include <string>

class CPersonagesManager;
class CRoomsManager;

// What the events read of the investigation that owns them: the game state
// their conditions test. The investigation answers it.
class CSpyEventOwner {
public:
    virtual ~CSpyEventOwner() = default;

    // The investigation's name.
    virtual std::string GetEventOwnerName() = 0;
    // The room the player is in; empty without one.
    virtual std::string GetEventCurrentRoom() = 0;
    // True while a room is opened on top of the scene the player came from.
    virtual bool IsEventRoomStackInUse() = 0;
    // True while the in-game message dialog is visible or fading in.
    virtual bool IsEventMessageShown() = 0;
    virtual CPersonagesManager* GetEventPersonages() = 0;
    virtual CRoomsManager* GetEventRooms() = 0;
};
