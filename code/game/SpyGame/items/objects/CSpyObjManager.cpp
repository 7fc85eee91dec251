/*
 * Turns a room's text files into live spy objects and keeps them for lookup, cloning and saving.
 * CreateObjects has MergeDefinitions gather everything into one options file, then walks its
 * sections, makes each object by its Class key and lets it read its own section. The order of the
 * sections becomes the order of m_objects, which lookup and saving follow. Objects are held by
 * pointer, so the plain pointers handed out stay good while more are appended, until DeleteObjects
 * or the manager's end.
 */
#include "game/SpyGame/items/objects/CSpyObjManager.h"

#include "game/SpyGame/items/objects/CSpyObject.h"
#include "game/SpyGame/items/objects/SpyObjectRegistry.h"

#include "umbr/kernel/aFile.h"
#include "game/SpyGame/items/objects/CIniSection.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aStringList.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_string.h"

namespace {

using Definition = CIniSection;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Cuts blanks and line ends from both ends; text made only of them gives an empty string.
std::string Trim(const std::string& text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && (IsBlank(text[begin]) || text[begin] == '\r' || text[begin] == '\n'))
        ++begin;
    while (end > begin && (IsBlank(text[end - 1]) || text[end - 1] == '\r' || text[end - 1] == '\n'))
        --end;
    return text.substr(begin, end - begin);
}

} // namespace

CSpyObjManager::CSpyObjManager() = default;
CSpyObjManager::~CSpyObjManager() = default;

// For example "@door {X=10, Y = 20}" gives the name "door", plain set, and the keys X=10 and Y=20.
bool CSpyObjManager::ParseLayoutLine(const std::string& line, LayoutLine& out)
{
    out = LayoutLine();
    const size_t open = line.find('{');
    if (open == std::string::npos)
        return false;
    const size_t close = line.find('}', open);
    if (close == std::string::npos)
        return false;
    size_t blank = std::string::npos;
    // Searches backwards from the brace for the last blank, so a name may hold blanks itself: "old
    // door {" gives "old door".
    for (size_t i = open; i-- > 0;) {
        if (IsBlank(line[i])) {
            blank = i;
            break;
        }
    }
    std::string name = blank == std::string::npos ? line : line.substr(0, blank);
    if (!name.empty() && name[0] == '@') {
        out.plain = true;
        name.erase(0, 1);
    }
    if (name.empty())
        return false;
    out.name = std::move(name);
    std::vector<std::string> pieces;
    a_split(std::string_view(line).substr(open + 1, close - open - 1), ",", pieces);
    for (const std::string& piece : pieces) {
        // A piece without "=" is skipped, which also makes empty braces and a trailing comma
        // harmless.
        const size_t equals = piece.find('=');
        if (equals == std::string::npos)
            continue;
        out.keys.emplace_back(Trim(piece.substr(0, equals)), Trim(piece.substr(equals + 1)));
    }
    return true;
}

// Works in passes over defs: layout objects with their defaults, then the ini sections laid over
// them, then the automatic particles, and last the writing into merged. A file that does not exist
// adds nothing.
void CSpyObjManager::MergeDefinitions(aOptionsFile& merged, const std::string& objectsIniPath,
                                      const std::string& layoutsListPath, const std::string& roomFolder)
{
    merged.Clear();
    std::vector<Definition> defs;
    std::vector<Definition> ini;
    if (!objectsIniPath.empty() && file_exists(objectsIniPath)) {
        aOptionsFile objects(objectsIniPath);
        ini = CIniSection::ReadAll(objects);
    }

    if (!layoutsListPath.empty() && file_exists(layoutsListPath)) {
        aStringList layouts(layoutsListPath);
        for (layouts.First(); !layouts.IsEnd(); layouts.Next()) {
            LayoutLine line;
            if (!ParseLayoutLine(layouts.GetCurrent(), line))
                continue;
            Definition d{line.name, {}};
            // The prefix "#m_" makes a mask, other names an image whose picture has the object's
            // name; "@" makes a plain object in both cases.
            const bool mask = line.name.rfind("#m_", 0) == 0;
            if (mask)
                d.keys.emplace_back("Class", line.plain ? "object" : "mask");
            else
                d.keys.emplace_back("Class", line.plain ? "object" : "image");
            if (!mask && !line.plain)
                d.keys.emplace_back("Image", line.name);
            // Set after the defaults, so a Class or Image key in the braces replaces the one
            // chosen above.
            for (const auto& [key, value] : line.keys)
                d.Set(key, value);
            defs.push_back(std::move(d));
            // Sections placed after this layout object.
            for (const Definition& s : ini) {
                const std::string* prev = s.Find("PrevObject");
                // Only the name goes in here to hold the place; the keys follow in the ini pass.
                // With layout lines a and c, and an ini section b whose PrevObject is a, the order
                // is a, b, c.
                if (prev && *prev == line.name)
                    defs.push_back(Definition{s.name, {}});
            }
        }
    }

    for (const Definition& s : ini) {
        // A section that has no place yet goes to the end. This includes one whose PrevObject
        // names no layout object.
        if (!CIniSection::FindIn(defs, s.name))
            defs.push_back(Definition{s.name, {}});
        // Goes through the whole list without stopping at the first match, so definitions that
        // share the name all get the keys. Ini values win over those of the layout.
        for (Definition& d : defs) {
            if (d.name != s.name)
                continue;
            for (const auto& [key, value] : s.keys)
                d.Set(key, value);
        }
    }

    const std::string autoList = roomFolder + "Particles/AutoObjects/_auto_particles.list";
    if (file_exists(autoList)) {
        aStringList particles(autoList);
        for (particles.First(); !particles.IsEnd(); particles.Next()) {
            std::vector<std::string> pieces;
            a_split(particles.GetCurrent(), ", ", pieces);
            if (pieces.size() != 3) {
                a_log("%s. Error in list file '%s'!", "CSpyObjManager::CreateObjects", autoList.c_str());
                continue;
            }
            // Objects defined earlier win. An automatic particle is added to defs at once, so a
            // second one of the same name in the list is refused too.
            if (CIniSection::FindIn(defs, pieces[0])) {
                a_log("%s. Error, auto particle '%s' not created, object with same name already exist!",
                      "CSpyObjManager::CreateObjects", pieces[0].c_str());
                continue;
            }
            defs.push_back(Definition{
                pieces[0], {{"Class", "particles"}, {"X", pieces[1]}, {"Y", pieces[2]}, {"AlphaClick", "255"}}});
        }
    }

    // All sections are added first, then filled by walking merged and defs side by side. The two
    // have to keep the same order and number, or keys would land in the wrong object.
    for (const Definition& d : defs)
        merged.AddSection(d.name);
    merged.FirstSection();
    for (const Definition& d : defs) {
        for (const auto& [key, value] : d.keys)
            merged.SetValue(key, value);
        merged.NextSection();
    }
}

void CSpyObjManager::CreateObjects(const std::string& objectsIniPath, const std::string& layoutsListPath,
                                   const std::string& roomName, const std::string& roomFolder)
{
    entityName = "SpyObjManager : " + roomName;
    entityKeep = 0;
    aOptionsFile merged;
    MergeDefinitions(merged, objectsIniPath, layoutsListPath, roomFolder);
    for (merged.FirstSection(); !merged.IsSectionsEnd(); merged.NextSection()) {
        const std::string name = merged.GetSectionName();
        const std::string className = merged.GetValue("Class");
        std::unique_ptr<CSpyObject> object = CreateSpyObject(className);
        // An unknown class costs only this one object; the rest of the room is still made.
        if (!object) {
            a_log("CSpyObjManager::CreateObjects(). Not find class '%s' for object '%s'", className.c_str(),
                  name.c_str());
            continue;
        }
        // Init reads from the section merged currently stands on, so it has to run before
        // NextSection.
        object->Init(name, roomName, merged, roomFolder);
        // Objects are appended and the list is not cleared first; a room made again needs
        // DeleteObjects before it.
        m_objects.push_back(std::move(object));
    }
}

CSpyObject* CSpyObjManager::Find(const std::string& name) const
{
    for (const auto& object : m_objects)
        if (object->GetName() == name)
            return object.get();
    return nullptr;
}

CSpyObject* CSpyObjManager::GetObject(const std::string& name) const
{
    CSpyObject* object = Find(name);
    if (!object)
        a_log("CSpyObjManager::GetObject(). Cannot find object: %s", name.c_str());
    return object;
}

bool CSpyObjManager::HasObject(const std::string& name) const { return Find(name) != nullptr; }

CSpyObject* CSpyObjManager::CloneObject(const std::string& sourceName, const std::string& newName,
                                        const aVec2* initialPosition, const aVec2* initialScale,
                                        const uint32_t* initialColor)
{
    // GetObject logs a missing source, so no second message is needed here.
    CSpyObject* source = GetObject(sourceName);
    if (!source)
        return nullptr;
    std::unique_ptr<CSpyObject> copy = CreateSpyObject(source->GetClassName());
    if (!copy)
        return nullptr;
    // The new name is not checked against the list. With a name already taken, Find goes on
    // returning the earlier object.
    copy->CopyAs(*source, newName, initialPosition, initialScale, initialColor);
    m_objects.push_back(std::move(copy));
    return m_objects.back().get();
}

void CSpyObjManager::Serialize(aSerialize::aSerializeUnit& unit, uint8_t /*version*/)
{
    const bool loading = unit.mode == aSerialize::aSerializeUnit::MODE_LOAD;
    for (const auto& object : m_objects) {
        // Blocks are found by entityName and not by position, so objects missing from an older
        // save are passed over without upsetting the others.
        if (loading && !unit.HasChild(object->entityName))
            continue;
        aSerialize::SerializeEntity(unit, *object);
    }
}
