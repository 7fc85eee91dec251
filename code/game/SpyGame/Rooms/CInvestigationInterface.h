#pragma once
#include <string>

// What the rooms ask of the investigation being played: its name, its folder
// and the class it gives a room. The investigation builds on the rooms, so they
// see it through this.
class CInvestigationInterface {
public:
    virtual ~CInvestigationInterface() = default;

    // The class from the section "ClassRoomExt", or "NOTEXT" when it names none.
    virtual std::string GetRoomClass(const std::string& roomName) = 0;
    virtual std::string GetName() = 0;
    // Ends in "/".
    virtual std::string GetFolder() = 0;
};
