#include "platform/input/Resources.h"

namespace plat {
namespace {

struct Entry {
    int id;
    Resources::Type type;
    std::span<const uint8_t> bytes;
};

// The table of compiled-in resources; none are built in yet.
constexpr Entry kEntries[] = {
    {0, Resources::Type::Cursor, {}},
};

} // namespace

std::span<const uint8_t> Resources::Find(int id, Type type)
{
    for (const Entry& e : kEntries)
        if (e.id == id && e.type == type && !e.bytes.empty())
            return e.bytes;
    return {};
}

} // namespace plat
