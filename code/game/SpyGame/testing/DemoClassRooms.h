/*
 * Lets the base driver open the whole sample first, with its rooms added under a null
 * investigation, then adds the listed rooms a second time with a stub that answers from the
 * sample's own settings. The stub's folder and settings must be filled before the first room is
 * added.
 */
#pragma once
// The staged sample investigation with the rooms that its [ClassRoomExt]
// names made again as the investigation makes them: with the class it gives
// them instead of their room.ini's.
#include "game/SpyGame/Rooms/CInvestigationInterface.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/kernel/aOptionsFile.h"

#include <string>
#include <vector>

namespace roomtest {

// Answers the room classes of an investigation's settings; nothing else.
class ClassesOnly : public CInvestigationInterface {
public:
    std::string GetRoomClass(const std::string& roomName) override
    {
        return settings.HasSectionKey("ClassRoomExt", roomName) ? settings.GetSectionValue("ClassRoomExt", roomName)
                                                                 : "NOTEXT";
    }
    std::string GetName() override { return "1.Demo"; }
    std::string GetFolder() override { return folder; }
    CRoomBase* GetCurrentRoom() override { return nullptr; }
    const std::vector<CRoomBase*>& GetRoomStack() const override { return stack; }
    bool IsMessageUnread() override { return false; }
    CPersonagesManager* GetPersonagesManager() override { return nullptr; }
    CRoomsManager* GetRoomsManager() override { return nullptr; }

    aOptionsFile settings;
    std::string folder;
    // Stays empty here; it is a member because GetRoomStack returns a reference, which must
    // outlive the call.
    std::vector<CRoomBase*> stack;
};

class DemoClassRoomDriver : public DemoRoomDriver {
protected:
    void SetUp() override
    {
        DemoRoomDriver::SetUp();
        // A skip in the base SetUp returns only from that function, and rooms is still null then.
        if (IsSkipped())
            return;
        investigation.folder = Demo;
        investigation.settings.Load(Demo + "_investigation.ini");
        // The key walk keeps its place inside settings, which GetRoomClass also reads, so the
        // names are copied out before rooms are added.
        std::vector<std::string> names;
        aOptionsFile& settings = investigation.settings;
        if (settings.SelectSection("ClassRoomExt"))
            for (settings.FirstKey(); !settings.IsKeysEnd(); settings.NextKey())
                names.push_back(settings.GetKeyName());
        for (const std::string& name : names)
            ASSERT_TRUE(rooms->AddRoom(name, Demo + name + "/", &investigation)) << name;
        // One load serves all the rooms queued above and must finish before their
        // AfterLoadInitRoom.
        LoadQueued();
        for (const std::string& name : names) {
            ASSERT_TRUE(rooms->AfterLoadInitRoom(name, 0, 0)) << name;
            rooms->GetRoom(name)->Reset();
        }
        log.Clear();
    }

    ClassesOnly investigation;
};

} // namespace roomtest
