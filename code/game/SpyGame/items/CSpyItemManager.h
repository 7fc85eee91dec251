#pragma once
#include "game/SpyGame/items/objects/CSpyObjManager.h"

#include "umbr/kernel/aSerializeEntity.h"
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CRoomsManagerInterface;
class CSpyItem;

// The spy items of one room, made from its item definitions ("items.ini"
// merged in memory with the investigation's "items_ext.ini") over the room's
// spy objects. Keeps the creation order (updates, saving) and the draw order
// (drawing, picking), the name map and the group and hidden-object group maps.
class CSpyItemManager : public aSerialize::aSerializeEntity {
public:
    using ItemList = std::vector<CSpyItem*>;

    CSpyItemManager();
    ~CSpyItemManager();
    CSpyItemManager(const CSpyItemManager&) = delete;
    CSpyItemManager& operator=(const CSpyItemManager&) = delete;

    // Folders end in "/".
    void CreateItems(CRoomsManagerInterface* roomsManager, const std::string& roomName, const std::string& roomDataFolder,
                     const std::string& investigationRoomFolder, const std::string& objectsFile,
                     const std::string& layoutsFile);
    bool AddItem(std::unique_ptr<CSpyItem> item);
    bool HasItem(const std::string& name) const;
    CSpyItem* GetItem(const std::string& name) const;
    const CSpyItem* GetItemConst(const std::string& name) const;
    // The items of a group, or null.
    const ItemList* FindGroup(const std::string& name) const;
    // The items of a hidden-object group, or null.
    const ItemList* FindISpyGroup(const std::string& name) const;
    // Every hidden-object group, by name.
    const std::map<std::string, ItemList>& GetISpyGroups() const { return m_iSpyGroups; }
    CSpyItem* CloneItem(const std::string& sourceName, const std::string& newName,
                        const aVec2* initialPosition = nullptr, const aVec2* initialScale = nullptr,
                        const uint32_t* initialColor = nullptr);
    void DeleteItems();

    void Reset();
    void Update(float dt);
    void Render(float alpha);

    bool SwapDrawOrder(CSpyItem* first, CSpyItem* second);
    bool BringToFront(CSpyItem* item, bool withIncluded);
    bool BringToFrontByName(const std::string& name, bool withIncluded);
    bool PutAfter(CSpyItem* item, CSpyItem* other, bool withIncluded);
    // The item taken out and put directly before other; with the flag its
    // first included item follows it (item, included, other). False when
    // either is not in the draw order.
    bool PutBehind(CSpyItem* item, CSpyItem* other, bool withIncluded);

    void SerializeItemRef(aSerialize::aSerializeUnit& unit, CSpyItem*& itemRef, bool mustExist);
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    // Cursor over the creation order; loops over it do not nest.
    CSpyItem* First();
    CSpyItem* Next();
    bool IsEnd() const;
    CSpyItem* Current() const;

    ItemList GetItems() const;
    const ItemList& GetDrawOrder() const { return m_drawOrder; }
    CSpyItem* GetBackground() const { return m_background; }
    CSpyObjManager& GetObjectManager() { return m_objects; }
    const std::string& GetRoomName() const { return m_roomName; }

private:
    CRoomsManagerInterface* m_roomsManager = nullptr;
    std::string m_roomName;
    CSpyObjManager m_objects;
    std::vector<std::unique_ptr<CSpyItem>> m_items;
    ItemList m_drawOrder;
    std::map<std::string, CSpyItem*> m_names;
    std::map<std::string, ItemList> m_groups;
    std::map<std::string, ItemList> m_iSpyGroups;
    CSpyItem* m_background = nullptr;
    size_t m_cursor = 0;
};
