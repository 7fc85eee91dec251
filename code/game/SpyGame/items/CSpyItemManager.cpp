/*
 * Builds the items of a room from two definition files merged in memory, then updates, draws,
 * reorders and saves them. CreateItems runs first: it creates the objects, merges the sections,
 * sorts them by object and turns them into items through the class registry. m_items owns the
 * items in creation order, while the name map, the group maps and the draw order hold plain
 * pointers to them and are cleared together in DeleteItems. The draw order stays empty until Reset
 * or a load fills it, and a load works on items that already exist.
 */
#include "game/SpyGame/items/CSpyItemManager.h"

#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/SpyItemRegistry.h"
#include "game/SpyGame/items/objects/CSpyObject.h"

#include "umbr/kernel/aFile.h"
#include "game/SpyGame/items/objects/CIniSection.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

namespace {

using Definition = CIniSection;

std::vector<Definition> LoadDefinitions(const std::string& path)
{
    // A missing file counts as one without sections, so a room can do without either definition
    // file.
    if (!file_exists(path))
        return {};
    aOptionsFile file(path);
    return CIniSection::ReadAll(file);
}

std::string Lower(std::string text)
{
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII letters.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::vector<std::string> ObjectList(const Definition& d)
{
    std::vector<std::string> list;
    aOptionsFile::SplitToList(list, d.Get("Object"));
    return list;
}

} // namespace

CSpyItemManager::CSpyItemManager() = default;

CSpyItemManager::~CSpyItemManager() { DeleteItems(); }

void CSpyItemManager::CreateItems(CRoomsManagerInterface* roomsManager, const std::string& roomName,
                                  const std::string& roomDataFolder, const std::string& investigationRoomFolder,
                                  const std::string& objectsFile, const std::string& layoutsFile)
{
    // The room name makes the entity name distinct per room: "Attic" gives "<SpyItemManager:
    // Attic>".
    entityName = "<SpyItemManager: " + roomName + ">";
    entityKeep = 0;
    m_roomsManager = roomsManager;
    m_roomName = roomName;
    // The objects must exist before the definitions are merged, since HasObject and GetObjects are
    // consulted below.
    m_objects.CreateObjects(objectsFile, layoutsFile, roomName, roomDataFolder);

    std::vector<Definition> defs = LoadDefinitions(roomDataFolder + "items.ini");
    const std::vector<Definition> ext = LoadDefinitions(investigationRoomFolder + "items_ext.ini");

    // Every section of "items.ini" is a hidden-object item; a quest one when
    // "items_ext.ini" declares it so.
    for (Definition& d : defs) {
        bool quest = false;
        // The presence of the key decides; its value is not read.
        for (const Definition& e : ext)
            if (e.name == d.name && e.Find("IsQuestItem"))
                quest = true;
        d.Set(quest ? "IsISpyItemQuest" : "IsISpyItem", "1");
    }
    // Runs after the flags are set, so a key from "items_ext.ini" replaces the same key from
    // "items.ini", the flags included. Sections found only in the extension file get neither flag
    // from the loop above.
    for (const Definition& e : ext) {
        for (const auto& [key, value] : e.keys) {
            // Looked up again for each key, because the push_back below can move the whole vector
            // and leave an older pointer dangling.
            Definition* d = CIniSection::FindIn(defs, e.name);
            if (!d) {
                defs.push_back(Definition{e.name, {}});
                d = &defs.back();
                // A section without an "items.ini" counterpart is tied to the object of the same
                // name in lower case: "LAMP" gets Object "lamp" if that object exists. An Object
                // key of its own, set afterwards, replaces this.
                if (m_objects.HasObject(Lower(e.name)))
                    d->Set("Object", Lower(e.name));
            }
            d->Set(key, value);
        }
    }

    // Object name -> owning section (index into defs); later sections win.
    std::map<std::string, size_t> owners;
    for (size_t i = 0; i < defs.size(); ++i) {
        for (const std::string& object : ObjectList(defs[i]))
            owners[object] = i;
        // Hover and locked objects are claimed too, so that they do not get an item of their own
        // in the next loop.
        for (const char* key : {"ObjectOnMouseHover", "ObjectOnItemLocked"})
            if (const std::string value = defs[i].Get(key); !value.empty())
                owners[value] = i;
    }

    std::vector<Definition> ordered;
    // Walking the objects rather than the sections gives the items the order of the objects, which
    // Reset later takes over as the draw order. A section whose Object names no existing object
    // produces no item.
    for (const auto& object : m_objects.GetObjects()) {
        const std::string& name = object->GetName();
        auto owner = owners.find(name);
        if (owner == owners.end()) {
            // An object no section claims still gets an item of the default class: object "vase"
            // becomes item "VASE".
            ordered.push_back(Definition{Upper(name), {{"Object", name}}});
            continue;
        }
        const Definition& d = defs[owner->second];
        if (d.Get("ObjectOnMouseHover") == name || d.Get("ObjectOnItemLocked") == name)
            continue;
        const std::vector<std::string> list = ObjectList(d);
        if (list.size() == 1) {
            ordered.push_back(d);
        } else {
            // A section with several objects becomes one item per object, tied together by the
            // section name. Section "KEYS" listing key1 and key2 yields items KEY1 and KEY2, both
            // with ISpyGroup "KEYS" and the other keys copied.
            Definition split = d;
            split.name = Upper(name);
            split.Set("Object", name);
            split.Set("ISpyGroup", d.name);
            ordered.push_back(std::move(split));
        }
    }
    // Sections without an object come last, in definition order.
    for (const Definition& d : defs)
        if (d.Get("Object").empty())
            ordered.push_back(d);

    for (const Definition& d : ordered) {
        const std::string* classKey = d.Find("Class");
        const std::string className = classKey ? *classKey : CSpyItem::GetClassStaticName();
        const ItemKey key(roomName, d.name);
        std::unique_ptr<CSpyItem> item = CreateSpyItem(className);
        // An unregistered class costs only this one item; the rest of the room is still built.
        if (!item) {
            a_log("CSpyObjManager::CreateItems(). Not find class '%s' for item '%s'", className.c_str(),
                  key.ToString().c_str());
            continue;
        }
        // OneTimeInit reads from an options file, so the merged keys are put into one held in
        // memory, with this section selected.
        aOptionsFile section;
        section.AddSection(d.name);
        section.SelectSection(d.name);
        for (const auto& [k, v] : d.keys)
            section.SetValue(k, v);
        item->Init(key, roomsManager, this, &m_objects);
        item->OneTimeInit(section);
        // If the name is already taken, AddItem logs it and the new item is destroyed, so the
        // first one stays.
        AddItem(std::move(item));
    }

    m_groups.clear();
    m_iSpyGroups.clear();
    // A second pass, so that LinkObjects runs when all items of the room exist. Filling the groups
    // from m_items also keeps items that AddItem refused out of the maps.
    for (const auto& item : m_items) {
        item->LinkObjects();
        if (const std::string group = item->GetGroup(); !group.empty())
            m_groups[group].push_back(item.get());
        if (const std::string group = item->GetISpyGroup(); !group.empty())
            m_iSpyGroups[group].push_back(item.get());
    }
    // HasItem is asked first because GetItem logs a missing name, and a room may have no
    // background.
    m_background = HasItem("BACKGROUND") ? GetItem("BACKGROUND") : nullptr;
}

bool CSpyItemManager::AddItem(std::unique_ptr<CSpyItem> item)
{
    if (!item)
        return false;
    const std::string name = item->GetName();
    if (m_names.count(name)) {
        a_log("CSpyItemManager::AddItem(). Error, item '%s' already exist!", name.c_str());
        return false;
    }
    // The plain pointer is taken before the move. It stays valid afterwards, as moving a
    // unique_ptr or growing the vector does not move the item itself.
    m_names[name] = item.get();
    m_items.push_back(std::move(item));
    return true;
}

bool CSpyItemManager::HasItem(const std::string& name) const { return m_names.count(name) != 0; }

// Logs a missing name, so callers for whom absence is normal ask HasItem first.
CSpyItem* CSpyItemManager::GetItem(const std::string& name) const
{
    auto it = m_names.find(name);
    if (it != m_names.end())
        return it->second;
    a_log("CSpyItemManager::GetItem(). Cannot find item: %s", name.c_str());
    return nullptr;
}

const CSpyItem* CSpyItemManager::GetItemConst(const std::string& name) const
{
    auto it = m_names.find(name);
    if (it != m_names.end())
        return it->second;
    a_log("CSpyItemManager::GetItemConst(). Cannot find item: %s", name.c_str());
    return nullptr;
}

const CSpyItemManager::ItemList* CSpyItemManager::FindGroup(const std::string& name) const
{
    auto it = m_groups.find(name);
    return it == m_groups.end() ? nullptr : &it->second;
}

const CSpyItemManager::ItemList* CSpyItemManager::FindISpyGroup(const std::string& name) const
{
    auto it = m_iSpyGroups.find(name);
    return it == m_iSpyGroups.end() ? nullptr : &it->second;
}

// Makes a new item of the same class as the source and enters it in the name and group maps. It is
// not put into the draw order here; Reset does that when it rebuilds the order from m_items, hence
// the message below for a source that already has its script adapter.
CSpyItem* CSpyItemManager::CloneItem(const std::string& sourceName, const std::string& newName,
                                     const aVec2* initialPosition, const aVec2* initialScale,
                                     const uint32_t* initialColor)
{
    if (HasItem(newName)) {
        a_log("CSpyItemManager::CloneItem(). Error, item '%s' already exist!", newName.c_str());
        return nullptr;
    }
    CSpyItem* source = GetItem(sourceName);
    if (!source)
        return nullptr;
    if (source->GetScriptAdapter())
        a_log("CSpyItemManager::CloneItem(). Error, clone item after Reset().");
    std::unique_ptr<CSpyItem> item = CreateSpyItem(source->GetClassName());
    if (!item)
        return nullptr;
    // Copying hands the new name to the item, so it comes before AddItem, which files the item
    // under its name.
    item->CopyFrom(*source, newName, initialPosition, initialScale, initialColor);
    CSpyItem* added = item.get();
    if (!AddItem(std::move(item)))
        return nullptr;
    if (const std::string group = added->GetGroup(); !group.empty())
        m_groups[group].push_back(added);
    if (const std::string group = added->GetISpyGroup(); !group.empty())
        m_iSpyGroups[group].push_back(added);
    return added;
}

void CSpyItemManager::DeleteItems()
{
    // The group maps go too: they point at the items.
    m_groups.clear();
    m_iSpyGroups.clear();
    m_drawOrder.clear();
    m_names.clear();
    m_items.clear();
    m_background = nullptr;
    m_cursor = 0;
}

void CSpyItemManager::Reset()
{
    for (const auto& item : m_items)
        item->Reset();
    // A separate loop, so that each lock is worked out when all items are already reset.
    for (const auto& item : m_items)
        item->UpdateLock();
    // Drops all reordering done since the last reset and takes in items added since then.
    m_drawOrder = GetItems();
}

void CSpyItemManager::Update(float dt)
{
    // An item must not add or delete items from within its Update, since this loop holds iterators
    // into m_items.
    for (const auto& item : m_items)
        item->Update(dt);
}

void CSpyItemManager::Render(float alpha)
{
    if (alpha == 1.f) {
        for (CSpyItem* item : m_drawOrder)
            item->Draw();
        return;
    }
    // The room's alpha is multiplied into each item only for the time of its drawing. An item at
    // 0.5 in a room at 0.5 is drawn at 0.25 and then set back to 0.5, so the fade does not build
    // up from frame to frame.
    for (CSpyItem* item : m_drawOrder) {
        const float own = item->GetAlpha();
        item->SetAlpha(alpha * own, false);
        item->Draw();
        item->SetAlpha(own, false);
    }
}

bool CSpyItemManager::SwapDrawOrder(CSpyItem* first, CSpyItem* second)
{
    auto a = std::find(m_drawOrder.begin(), m_drawOrder.end(), first);
    auto b = std::find(m_drawOrder.begin(), m_drawOrder.end(), second);
    if (a == m_drawOrder.end() || b == m_drawOrder.end())
        return false;
    // The two items trade places and all others keep theirs; passing the same item twice changes
    // nothing and returns true.
    std::iter_swap(a, b);
    return true;
}

bool CSpyItemManager::BringToFront(CSpyItem* item, bool withIncluded)
{
    if (!item)
        return false;
    // The included item goes to the end first and the item after it, so the item is drawn last, on
    // top. Order [item, a, included, b] becomes [a, b, included, item]. Only the first included
    // item is moved.
    if (withIncluded && !item->GetIncludedItems().empty())
        BringToFront(item->GetIncludedItems().front(), false);
    auto it = std::find(m_drawOrder.begin(), m_drawOrder.end(), item);
    if (it == m_drawOrder.end())
        return false;
    m_drawOrder.erase(it);
    m_drawOrder.push_back(item);
    return true;
}

bool CSpyItemManager::BringToFrontByName(const std::string& name, bool withIncluded)
{
    CSpyItem* item = GetItem(name);
    return item && BringToFront(item, withIncluded);
}

bool CSpyItemManager::PutAfter(CSpyItem* item, CSpyItem* other, bool withIncluded)
{
    if (!item)
        return false;
    // Moved first, so that the item, inserted next directly after other, pushes it back by one:
    // other, item, included.
    if (withIncluded && !item->GetIncludedItems().empty())
        PutAfter(item->GetIncludedItems().front(), other, false);
    auto it = std::find(m_drawOrder.begin(), m_drawOrder.end(), item);
    if (it == m_drawOrder.end() || item == other ||
        std::find(m_drawOrder.begin(), m_drawOrder.end(), other) == m_drawOrder.end())
        return false;
    m_drawOrder.erase(it);
    // Other is searched for again because the erase may have shifted it: moving a after c in [a,
    // b, c] gives [b, c, a].
    m_drawOrder.insert(std::find(m_drawOrder.begin(), m_drawOrder.end(), other) + 1, item);
    return true;
}

bool CSpyItemManager::PutBehind(CSpyItem* item, CSpyItem* other, bool withIncluded)
{
    const auto inOrder = [this](const CSpyItem* x) {
        return x && std::find(m_drawOrder.begin(), m_drawOrder.end(), x) != m_drawOrder.end();
    };
    if (!inOrder(item) || !inOrder(other) || item == other)
        return false;
    m_drawOrder.erase(std::find(m_drawOrder.begin(), m_drawOrder.end(), item));
    m_drawOrder.insert(std::find(m_drawOrder.begin(), m_drawOrder.end(), other), item);
    // Here the included item goes second, so that it lands between the item and other.
    if (withIncluded && !item->GetIncludedItems().empty())
        PutBehind(item->GetIncludedItems().front(), other, false);
    return true;
}

// Saves a reference as the item's name, with an empty name for null, and finds the item again by
// name on load. A name that no longer exists gives null, or an exception when mustExist is set.
void CSpyItemManager::SerializeItemRef(aSerialize::aSerializeUnit& unit, CSpyItem*& itemRef, bool mustExist)
{
    using namespace aSerialize;
    if (unit.mode == aSerializeUnit::MODE_SAVE) {
        std::string name = itemRef ? itemRef->GetName() : std::string();
        SerializeString(unit, name);
        return;
    }
    std::string name;
    SerializeString(unit, name);
    itemRef = nullptr;
    if (name.empty())
        return;
    if (HasItem(name))
        itemRef = GetItem(name);
    else if (mustExist)
        throw aSerializeException(10, name);
}

void CSpyItemManager::Serialize(aSerialize::aSerializeUnit& unit, uint8_t /*version*/)
{
    using namespace aSerialize;
    for (const auto& item : m_items) {
        // An item the save knows nothing of keeps its present state, so saves made with fewer
        // items still load.
        if (unit.mode == aSerializeUnit::MODE_LOAD && !unit.HasChild(item->entityName))
            continue;
        SerializeEntity(unit, *item);
    }
    uint32_t count = static_cast<uint32_t>(m_drawOrder.size());
    unit.SerializeSize(count);
    if (unit.mode == aSerializeUnit::MODE_LOAD) {
        unit.RequireBytes(count);
        // Makes one empty entry per saved name, so that the loop below serves both modes: it
        // writes names when saving and fills the entries when loading.
        m_drawOrder.assign(count, nullptr);
    }
    for (CSpyItem*& entry : m_drawOrder)
        SerializeItemRef(unit, entry, false);
    // Names without an item were left null; they are taken out because Render draws each entry
    // without a test.
    if (unit.mode == aSerializeUnit::MODE_LOAD)
        m_drawOrder.erase(std::remove(m_drawOrder.begin(), m_drawOrder.end(), nullptr), m_drawOrder.end());
    SerializeEntity(unit, m_objects);
}

// Starts a walk of the form First, IsEnd, Next. The cursor is an index, so items appended during
// the walk do not upset it and are visited too.
CSpyItem* CSpyItemManager::First()
{
    m_cursor = 0;
    return Current();
}

CSpyItem* CSpyItemManager::Next()
{
    // The cursor stops at the size of the list, so further calls at the end keep returning null.
    if (m_cursor < m_items.size())
        ++m_cursor;
    return Current();
}

bool CSpyItemManager::IsEnd() const { return m_cursor >= m_items.size(); }

CSpyItem* CSpyItemManager::Current() const { return IsEnd() ? nullptr : m_items[m_cursor].get(); }

// Returns a new list of plain pointers in creation order; they last only until DeleteItems.
CSpyItemManager::ItemList CSpyItemManager::GetItems() const
{
    ItemList list;
    for (const auto& item : m_items)
        list.push_back(item.get());
    return list;
}
