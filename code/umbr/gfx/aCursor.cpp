/*
 * Holds a cursor file's bytes and builds a system cursor from them at each CreateCursor call, so
 * one load can serve several requests.
 */
#include "umbr/gfx/aCursor.h"

#include "umbr/kernel/aFile.h"
#include "umbr/kernel/a_log.h"

#include <span>
#include <string>

aCursor::aCursor(std::string_view path) { Load(path); }

aCursor::~aCursor() = default;

bool aCursor::Load(std::string_view path)
{
    uint32_t size = 0;
    std::unique_ptr<uint8_t[]> bytes = file_readFullAndMalloc(path, &size);
    if (!bytes || size == 0)
        return false;
    // Pointer and size are replaced together because CreateCursor forms its span from both.
    m_data = std::move(bytes);
    m_size = size;
    return true;
}

plat::cursor::Handle aCursor::CreateCursor() const
{
    if (!m_data)
        return nullptr;
    std::string error;
    plat::cursor::Handle cursor =
        plat::cursor::CreateFromBytes(std::span<const uint8_t>(m_data.get(), m_size), &error);
    if (!cursor)
        a_log("aCursor::CreateCursor. %s", error.c_str());
    return cursor;
}
