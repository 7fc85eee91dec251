#pragma once
// Shared by the event tests: rooms and personages over real room data (Hall
// with DOOR; Desk with BOX, won once shown, LID hidden, and the hidden-object
// group Coins; Inventory with the quest item KEY_INV), an owner that answers
// the investigation's state as the test sets it, and events read from a file.
#include "PersonageRoomsSupport.h"

#include "game/SpyGame/Rooms/CInvestigationInterface.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"
#include "game/SpyGame/Rooms/CSpyEventsManager.h"
#include "game/SpyGame/items/CSpyItem.h"

#include <string>
#include <vector>

namespace eventtest {

class Owner : public CInvestigationInterface {
public:
    std::string GetRoomClass(const std::string&) override { return "NOTEXT"; }
    std::string GetName() override { return name; }
    std::string GetFolder() override { return {}; }
    CRoomBase* GetCurrentRoom() override { return room.empty() || !rooms ? nullptr : rooms->GetRoom(room); }
    const std::vector<CRoomBase*>& GetRoomStack() const override { return stack; }
    bool IsMessageUnread() override { return messageUnread; }
    bool IsPressInFrame() override { return pressed; }
    CPersonagesManager* GetPersonagesManager() override { return personages; }
    CRoomsManager* GetRoomsManager() override { return rooms; }

    std::string name = "1.Demo";
    std::string room = "Hall";
    std::vector<CRoomBase*> stack;
    bool messageUnread = false;
    bool pressed = false;
    CPersonagesManager* personages = nullptr;
    CRoomsManager* rooms = nullptr;
};

class EventsFixture : public pertest::RoomsFixture {
protected:
    void SetUp() override
    {
        pertest::RoomsFixture::SetUp();
        Room("Hall", {{"DOOR", -1, ""}}, "", "[DOOR]\nObject = door\n");
        Room("Desk", {{"COIN", 1, "Coins"}, {"BOX", -1, ""}, {"LID", -1, ""}}, "",
             "[BOX]\nObject = box\nIsWinItem = Examine\n[LID]\nObject = lid\nVisible = 0\n");
        Room("Inventory", {{"KEY_INV", -1, ""}}, "", "[KEY_INV]\nObject = key_inv\nIsQuestItem = Inventory\n");
        Ready();
        manager->Reset(false);
        owner.personages = manager.get();
        owner.rooms = rooms.get();
        events.SetInvestigation(&owner);
        ResetState();
        log.Clear();
    }

public:
    // The events of an "_events.ini" of that text.
    const CSpyEventsManager::Events& Load(const std::string& text)
    {
        WriteData("_events.ini", text);
        events.AddEvents(Path("_events.ini"));
        return events.GetEvents();
    }
    // The owner's state, the rooms' items, Mira's inventory and knowledge and
    // the Desk's hidden-object pool as they were after set-up, the pool empty.
    void ResetState()
    {
        owner = Owner{};
        owner.personages = manager.get();
        owner.rooms = rooms.get();
        for (const char* room : {"Hall", "Desk", "Inventory"})
            rooms->GetRoom(room)->GetItemManager()->Reset();
        Mira().GetInventory().Clear();
        Mira().GetItemInfos().clear();
        Mira().GetRoomInfos().clear();
        if (CPersonagesManager::ISpyPool* pool = manager->GetISpyPool("Desk"))
            pool->clear();
    }
    CSpyItem* Item(const std::string& room, const std::string& name) { return rooms->GetItem(room, name); }
    CPersonage& Mira() { return *manager->GetPersonage("Mira"); }
    CPersonagesManager& Personages() { return *manager; }
    void GiveKey() { Mira().GetInventory().AddItem(Item("Inventory", "KEY_INV")); }

    Owner owner;
    CSpyEventsManager events;
};

} // namespace eventtest
