#pragma once
// Shared by the inventory tests: a private folder with the log, the clock
// pinned and random seeded, the headless graphics server, application and
// resource hub, two rooms of hotspot items ("Inventory" and "Attic") answered
// by a rooms manager that holds only their item managers, and Mira's
// inventory over a 700-pixel area at (100, 650).
#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/Rooms/testing/ItemRooms.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemManager.h"
#include "game/shell/Profile.h"

#include "platform/core/Clock.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/a_string.h"
#include "umbr/kernel/testing/LogCapture.h"
#include "umbr/resources/CResManager.h"
#include "umbr/util/aRandom.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace invtest {

using Names = std::vector<std::string>;

using ItemRooms = testkit::game::ItemRooms;

// Inventory room: A..H 60 x 40, WIDE 100 x 50, the group picture COINS with
// members COIN1, COIN2 (and COIN3, which takes the group from the Attic's
// ACOIN), LOOSE (group COINS, Include clear), ORPHAN (a group that does not
// exist), KEY_INV. Attic: KEY (counterpart KEY_INV), ACOIN (counterpart COIN3,
// group COINS), BARE (no counterpart), LOST (a counterpart that does not
// exist), PLAIN (not a quest item).
inline const char* InventoryItems = R"([WIDE]
Object = wide
IsQuestItem = Inventory
[COINS]
Object = coins
IsQuestItem = Inventory
[COIN1]
Object = coin1
IsQuestItem = Inventory
Group = COINS
InGroup = 1
Include = 1
[COIN2]
Object = coin2
IsQuestItem = Inventory
Group = COINS
InGroup = 1
Include = 1
[COIN3]
Object = coin3
IsQuestItem = Inventory
[LOOSE]
Object = loose
IsQuestItem = Inventory
Group = COINS
InGroup = 1
Include = 0
[ORPHAN]
Object = orphan
IsQuestItem = Inventory
Group = NOGROUP
InGroup = 1
Include = 1
[KEY_INV]
Object = key_inv
IsQuestItem = Inventory
)";

inline const char* AtticItems = R"([KEY]
Object = key
IsQuestItem = Inventory
Item = KEY_INV
[ACOIN]
Object = acoin
IsQuestItem = Inventory
Item = COIN3
Group = COINS
InGroup = 1
Include = 1
[BARE]
Object = bare
IsQuestItem = Inventory
[LOST]
Object = lost
IsQuestItem = Inventory
Item = MISSING
[PLAIN]
Object = plain
)";

inline std::string Hotspot(const std::string& name, int w, int h)
{
    return "@" + name + " {X=0, Y=0, Width=" + std::to_string(w) + ", Height=" + std::to_string(h) + "}\n";
}

class Fixture : public ::testing::Test {
protected:
    static constexpr const char* Letters[] = {"A", "B", "C", "D", "E", "F", "G", "H"};

    void SetUp() override
    {
        plat::clock::Pin(1'000'000'000);
        a_srand(1);
        g_profile.inventoryTrigger = false;
        CInventory::Changed() = false;
        CInventory::TipAnchor() = {};
        graph = std::make_unique<aGraphServer>(1024, 768, false, false, true, "test", 0, false, true);
        app = std::make_unique<aApplication>();
        hub = std::make_unique<CResManager>();

        std::string layouts, items = InventoryItems;
        for (const char* letter : Letters) {
            const std::string lower = a_toLower(letter);
            layouts += Hotspot(lower, 60, 40);
            items += std::string("[") + letter + "]\nObject = " + lower + "\nIsQuestItem = Inventory\n";
        }
        layouts += Hotspot("wide", 100, 50) + Hotspot("coins", 70, 40) + Hotspot("coin1", 30, 30) +
                   Hotspot("coin2", 30, 30) + Hotspot("coin3", 30, 30) + Hotspot("loose", 30, 30) +
                   Hotspot("orphan", 30, 30) + Hotspot("key_inv", 60, 40);
        inventoryRoom = MakeRoom("Inventory", layouts, items);
        atticRoom = MakeRoom("Attic",
                             Hotspot("key", 48, 24) + Hotspot("acoin", 20, 20) + Hotspot("bare", 20, 20) +
                                 Hotspot("lost", 20, 20) + Hotspot("plain", 20, 20),
                             AtticItems);
        inventory.SetRect(aRect(100, 650, 700, 100));
        inventory.Init("Mira", nullptr, &rooms);
        inventory.Clear();
        log.Clear();
    }
    void TearDown() override
    {
        g_profile.inventoryTrigger = false;
        inventoryRoom.reset();
        atticRoom.reset();
        hub.reset();
        app.reset();
        graph.reset();
        plat::clock::Unpin();
    }

    std::unique_ptr<CSpyItemManager> MakeRoom(const std::string& name, const std::string& layouts,
                                              const std::string& items)
    {
        folder.dir.Write(name + "/text/layouts.list", layouts);
        folder.dir.Write(name + "/data/items.ini", items);
        auto manager = std::make_unique<CSpyItemManager>();
        manager->CreateItems(&rooms, name, folder.dir.Path(name + "/data/"), folder.dir.Path(name + "/inv/"),
                             folder.dir.Path(name + "/text/objects.ini"), folder.dir.Path(name + "/text/layouts.list"));
        manager->Reset();
        rooms.rooms[name] = manager.get();
        return manager;
    }

    // An empty inventory over both rooms as loaded, then the first `letters` of A..H added.
    void Restart(int letters = 0)
    {
        inventory.Clear();
        inventoryRoom->Reset();
        atticRoom->Reset();
        for (int i = 0; i < letters; ++i)
            Add({Letters[i]});
    }
    CSpyItem* Inv(const std::string& name) { return inventoryRoom->GetItem(name); }
    CSpyItem* Attic(const std::string& name) { return atticRoom->GetItem(name); }
    void Add(const Names& names)
    {
        for (const std::string& name : names)
            inventory.AddItem(Inv(name));
    }
    // Each slot as its shown item's name, with its parts after a colon.
    Names Slots() const { return SlotsOf(inventory); }
    static Names SlotsOf(const CInventory& of)
    {
        Names out;
        for (const CInvItem& slot : of.GetSlots()) {
            std::string text = slot.GetShown() ? slot.GetShown()->GetName() : "<none>";
            if (slot.IsGroup()) {
                text += ":";
                for (const CSpyItem* part : slot.GetParts())
                    text += (text.back() == ':' ? "" : ",") + part->GetName();
            }
            out.push_back(text);
        }
        return out;
    }

    testkit::LogFolder folder{"vorn_inventory_"};
    testkit::LogCapture& log = folder.log;
    std::unique_ptr<aGraphServer> graph;
    std::unique_ptr<aApplication> app;
    std::unique_ptr<CResManager> hub;
    ItemRooms rooms;
    std::unique_ptr<CSpyItemManager> inventoryRoom, atticRoom;
    CPersonage mira{"Mira"};
    CInventory inventory{mira};
};

} // namespace invtest
