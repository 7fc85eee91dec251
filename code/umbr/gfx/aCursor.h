#pragma once
#include "umbr/util/aRoot.h"
#include "platform/input/Cursor.h"

#include <cstdint>
#include <memory>
#include <string_view>

// A mouse cursor file (".cur", ".ani") kept as bytes, turned into a system
// cursor on request.
class aCursor : public aRoot {
public:
    aCursor() = default;
    explicit aCursor(std::string_view path);
    virtual ~aCursor();
    aCursor(const aCursor&) = delete;
    aCursor& operator=(const aCursor&) = delete;

    // Reads the whole file through the file layer. A missing or empty file
    // gives false and keeps the bytes read before.
    bool Load(std::string_view path);
    // A system cursor made from the bytes; null (logged) when they are not
    // cursor data, null without bytes.
    plat::cursor::Handle CreateCursor() const;

    const uint8_t* GetData() const { return m_data.get(); }
    uint32_t GetSize() const { return m_size; }

private:
    std::unique_ptr<uint8_t[]> m_data;
    uint32_t m_size = 0;
};
