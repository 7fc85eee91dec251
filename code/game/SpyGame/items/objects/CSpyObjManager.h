#pragma once
#include "umbr/kernel/aSerializeEntity.h"
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CSpyObject;
class aOptionsFile;

// The spy objects of one room, made from three files merged into one set of
// definitions: "layouts.list" (pictures, masks, hotspots, one per line),
// "objects.ini" (any kind) and the room's "Particles/AutoObjects/
// _auto_particles.list". The merged order is the order of creation. The
// manager owns the objects; items and rooms hold plain pointers to them.
class CSpyObjManager : public aSerialize::aSerializeEntity {
public:
    // One layout line: "name {key=value, key=value}"; "@name" is a plain object.
    struct LayoutLine {
        std::string name;
        bool plain = false;
        std::vector<std::pair<std::string, std::string>> keys;
    };

    CSpyObjManager();
    ~CSpyObjManager();
    CSpyObjManager(const CSpyObjManager&) = delete;
    CSpyObjManager& operator=(const CSpyObjManager&) = delete;

    // False for a line that makes no object (no braces, empty name).
    static bool ParseLayoutLine(const std::string& line, LayoutLine& out);
    // The merged definitions of a room, one section per object in creation order.
    static void MergeDefinitions(aOptionsFile& merged, const std::string& objectsIniPath,
                                 const std::string& layoutsListPath, const std::string& roomFolder);

    // Merges the room's files, then makes and initialises every object.
    // roomFolder is the room's data folder (ends in "/").
    void CreateObjects(const std::string& objectsIniPath, const std::string& layoutsListPath,
                       const std::string& roomName, const std::string& roomFolder);

    // Frees every object (the room unloads); the items that showed them are gone first.
    void DeleteObjects() { m_objects.clear(); }

    // The first object of the name; null after a log line.
    CSpyObject* GetObject(const std::string& name) const;
    bool HasObject(const std::string& name) const;
    // A new object of the source's kind, copied from it under the new name and
    // appended; not reset (the caller resets it). Null when the source is missing.
    CSpyObject* CloneObject(const std::string& sourceName, const std::string& newName,
                            const aVec2* initialPosition = nullptr, const aVec2* initialScale = nullptr,
                            const uint32_t* initialColor = nullptr);

    // Each object in its named block; on load an object without a block keeps its state.
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    const std::deque<std::shared_ptr<CSpyObject>>& GetObjects() const { return m_objects; }

private:
    CSpyObject* Find(const std::string& name) const;

    std::deque<std::shared_ptr<CSpyObject>> m_objects;
};
