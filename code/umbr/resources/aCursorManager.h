#pragma once
#include "umbr/resources/aCursorRecord.h"
#include "umbr/resources/base/aBaseManager.h"

#include <map>
#include <mutex>
#include <string>

// Cursors of "_cursors.list": one line is the file, a resource id, a resource
// type and two unused numbers ("arrow.cur 0 CURSOR 0 0"). Id 0 reads the file
// from the list's folder; another id takes the cursor compiled into the
// program. Registered under the line up to its last dot, plus ":" and the
// group; keys keep letter case.
class aCursorManager : public aBaseManager {
public:
    aCursorManager();
    ~aCursorManager() override;

    // Always true: a registered cursor's record, else the system arrow with hot
    // spot 0, 0 (the reserved value is left as it was).
    bool GetCursor(const std::string& name, const std::string& group, aCursorRecord& record);
    // The name before the first ":" of the first key, in key order, that has
    // this handle and holds a ":"; "" when none.
    std::string FindNameByHandle(const plat::cursor::Handle& handle);

    void LoadFile(const std::string& folder, const std::string& line, const std::string& group) override;
    bool UnloadFile(const std::string& line, const std::string& group) override;
    std::string GetFileFromLine(const std::string& line) override;

    size_t GetCursorCount();

private:
    std::mutex m_mapMutex;
    std::map<std::string, aCursorRecord> m_cursors;
};
