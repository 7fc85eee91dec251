/*
 * Turns list lines into registered mouse cursors and finds them again by name and group. LoadFile
 * splits the line, creates the cursor without holding the lock, and stores its handle with the hot
 * spot; GetCursor copies that record out or falls back to the system arrow. LoadFile and
 * UnloadFile build the key in the same way, so the line that loaded a cursor also unloads it.
 */
#include "umbr/resources/aCursorManager.h"

#include "platform/input/Resources.h"
#include "umbr/gfx/aCursor.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_string.h"

#include <cstdlib>

namespace {

// "arrow" in group "menu" becomes "arrow:menu". FindNameByHandle depends on the colon to get the
// name back.
std::string CursorManagerKey(const std::string& name, const std::string& group)
{
    return group.empty() ? name : name + ":" + group;
}

// "arrow.cur 0 CURSOR 0 0" gives "arrow". The last dot of the whole line counts, so the fields
// after the file must not contain one.
std::string NamePart(const std::string& line)
{
    size_t dot = line.rfind('.');
    return dot == std::string::npos ? line : line.substr(0, dot);
}

// Splits "file id type n n" after the file (found from the last dot). False
// when a field is missing: each of the first four must be followed by a blank.
bool DecodeLine(const std::string& line, std::string& file, std::string& id, std::string& type)
{
    size_t dot = line.rfind('.');
    // Searching from the dot lets the file name itself contain blanks.
    size_t end = dot == std::string::npos ? std::string::npos : line.find(' ', dot);
    if (end == std::string::npos)
        return false;
    file = line.substr(0, end);
    std::string fields[4];
    // For "arrow.cur 0 CURSOR 0 0" the fields are "0", "CURSOR", "0" and "0". Only the fourth may
    // run to the end of the line; the last two are checked for presence and then ignored.
    for (int i = 0; i < 4; ++i) {
        size_t start = line.find_first_not_of(' ', end);
        if (start == std::string::npos)
            return false;
        end = line.find(' ', start);
        if (end == std::string::npos && i < 3)
            return false;
        fields[i] = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
    id = fields[0];
    type = fields[1];
    return true;
}

} // namespace

aCursorManager::aCursorManager() = default;

aCursorManager::~aCursorManager()
{
    std::lock_guard lock(m_mapMutex);
    m_cursors.clear();
}

std::string aCursorManager::GetFileFromLine(const std::string& line)
{
    size_t dot = line.rfind('.');
    size_t blank = dot == std::string::npos ? std::string::npos : line.find(' ', dot);
    if (blank == std::string::npos) {
        a_log("aCursorManager: Error in line: %s", line.c_str());
        return "";
    }
    return line.substr(0, blank);
}

void aCursorManager::LoadFile(const std::string& folder, const std::string& line, const std::string& group)
{
    std::string file, idText, type;
    if (!DecodeLine(line, file, idText, type)) {
        a_log("aCursorManager: Error in line: %s", line.c_str());
        return;
    }
    const std::string key = CursorManagerKey(NamePart(line), group);
    {
        // An early look that saves creating a cursor in vain; the emplace at the end decides.
        std::lock_guard lock(m_mapMutex);
        if (m_cursors.count(key)) {
            a_log("aCursorManager. Cursor with name \"%s\" already loaded!", file.c_str());
            return;
        }
    }
    // Only the low 16 bits count: 65537 becomes 1. Text that is not a number gives 0 and so takes
    // the file branch.
    const int id = std::atoi(idText.c_str()) & 0xFFFF;
    plat::cursor::Handle handle;
    if (id != 0) {
        // Cursors compiled into the program; an icon type names the icon table.
        const auto table = a_toUpper(type) == "ICON" ? plat::Resources::Type::Icon : plat::Resources::Type::Cursor;
        std::span<const uint8_t> bytes = plat::Resources::Find(id, table);
        if (!bytes.empty())
            handle = plat::cursor::CreateFromBytes(bytes);
    } else {
        aCursor cursor(folder + file);
        handle = cursor.CreateCursor();
    }
    if (!handle) {
        a_log("aCursorManager. Cursor with name \"%s\" not loaded!", file.c_str());
        return;
    }
    aCursorRecord record;
    record.handle = handle;
    int x = 0, y = 0;
    plat::cursor::GetHotSpot(handle, x, y);
    record.hotSpotX = static_cast<uint32_t>(x);
    record.hotSpotY = static_cast<uint32_t>(y);
    std::lock_guard lock(m_mapMutex);
    // The lock was free while the cursor was created, so the key may be taken by now; the earlier
    // record then stays.
    if (!m_cursors.emplace(key, std::move(record)).second)
        a_log("aCursorManager. Cursor with name \"%s\" already loaded!", file.c_str());
}

bool aCursorManager::UnloadFile(const std::string& line, const std::string& group)
{
    std::lock_guard lock(m_mapMutex);
    return m_cursors.erase(CursorManagerKey(NamePart(line), group)) != 0;
}

bool aCursorManager::GetCursor(const std::string& name, const std::string& group, aCursorRecord& record)
{
    {
        std::lock_guard lock(m_mapMutex);
        auto it = m_cursors.find(CursorManagerKey(name, group));
        if (it != m_cursors.end()) {
            // Copied under the lock, so the caller holds no reference into the map.
            record = it->second;
            return true;
        }
    }
    // A missing cursor is neither logged nor reported by the result, so callers cannot tell the
    // fallback from the return value.
    record.handle = plat::cursor::SystemArrow();
    record.hotSpotX = 0;
    record.hotSpotY = 0;
    return true;
}

// The map is ordered by key, not by handle, so this walks it from the start. Cursors registered
// with an empty group have no colon in their key and are passed over.
std::string aCursorManager::FindNameByHandle(const plat::cursor::Handle& handle)
{
    std::lock_guard lock(m_mapMutex);
    for (const auto& [key, record] : m_cursors) {
        size_t colon = key.find(':');
        if (record.handle == handle && colon != std::string::npos)
            return key.substr(0, colon);
    }
    return "";
}

size_t aCursorManager::GetCursorCount()
{
    std::lock_guard lock(m_mapMutex);
    return m_cursors.size();
}
