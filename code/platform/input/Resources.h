#pragma once
#include <cstdint>
#include <functional>
#include <span>

namespace plat {

// Resources compiled into the program (cursors and icons named by number in
// the data), as the bytes of a cursor or icon file. Unknown ids give an empty
// span.
class Resources {
public:
    enum class Type { Cursor, Icon };
    static std::span<const uint8_t> Find(int id, Type type);

    // For tests: called with every id and table asked for; empty to stop.
    using FindHook = std::function<void(int id, Type type)>;
    static void SetFindHook(FindHook hook);
};

} // namespace plat
