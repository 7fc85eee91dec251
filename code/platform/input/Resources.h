#pragma once
#include <cstdint>
#include <span>

namespace plat {

// Resources compiled into the program (cursors and icons named by number in
// the data). Unknown ids give an empty span.
class Resources {
public:
    enum class Type { Cursor, Icon };
    static std::span<const uint8_t> Find(int id, Type type);
};

} // namespace plat
