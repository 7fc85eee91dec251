// The layout-line parser on any text: a line it takes has a name and keys
// without surrounding blanks; nothing may crash or read outside the input.
#include "game/SpyGame/items/objects/CSpyObjManager.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string line(reinterpret_cast<const char*>(data), size);
    CSpyObjManager::LayoutLine parsed;
    if (CSpyObjManager::ParseLayoutLine(line, parsed)) {
        if (parsed.name.empty() || parsed.name.size() > line.size())
            __builtin_trap();
        for (const auto& [key, value] : parsed.keys) {
            if (key.find(',') != std::string::npos || (!key.empty() && (key.front() == ' ' || key.back() == ' ')))
                __builtin_trap();
            if (!value.empty() && (value.front() == ' ' || value.back() == ' '))
                __builtin_trap();
        }
    } else if (!parsed.name.empty() || !parsed.keys.empty()) {
        __builtin_trap();
    }
    return 0;
}
