#pragma once
#include "umbr/kernel/aSerializeEntity.h"
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/kernel/aException.h"

#include <cstdint>
#include <type_traits>

// Child blocks: a member object or base part in its own node, named or unnamed
// by the member's traits, led by one version byte. On load the stored version
// byte is what the member's Serialize receives.
namespace aSerialize {

namespace detail {
template <typename Body>
void SerializeBlock(aSerializeUnit& node, const EntityName& id, uint8_t version, Body&& body)
{
    auto child = node.BeginChild(id.name, id.keep);
    if (!child)
        return;
    child->SerializeRaw(&version, 1);
    body(*child, version);
    child->End();
}
} // namespace detail

// An entity in the block of its entity name (its Serialize may be virtual).
template <typename T>
void SerializeEntity(aSerializeUnit& node, T& entity)
{
    static_assert(std::is_base_of_v<aSerializeEntity, T>, "SerializeEntity takes an aSerializeEntity");
    detail::SerializeBlock(node, GetEntityName(entity), 0,
                           [&](aSerializeUnit& child, uint8_t version) { entity.Serialize(child, version); });
}

// Any member with Serialize(node, version): named by its traits (entity,
// named record, or pointer to one), else unnamed; version 0 unless the class
// has aClassVersion.
template <typename T>
void SerializeChild(aSerializeUnit& node, T& member)
{
    if constexpr (IsPointerLike<T>) {
        A_VERIFY_THROW(member != nullptr, "aSerialize::SerializeChild");
        using Target = std::remove_cvref_t<decltype(*member)>;
        detail::SerializeBlock(node, GetEntityName(member), ClassVersionOf<Target>(),
                               [&](aSerializeUnit& child, uint8_t version) { member->Serialize(child, version); });
    } else {
        detail::SerializeBlock(node, GetEntityName(member), ClassVersionOf<T>(),
                               [&](aSerializeUnit& child, uint8_t version) { member.Serialize(child, version); });
    }
}

// The base part Base of object in an unnamed block: Base::Serialize itself,
// not the object's override.
template <typename Base, typename Derived>
void SerializeBase(aSerializeUnit& node, Derived& object)
{
    static_assert(std::is_base_of_v<Base, Derived>, "SerializeBase takes a base class of the object");
    detail::SerializeBlock(node, EntityName{}, 0,
                           [&](aSerializeUnit& child, uint8_t version) { object.Base::Serialize(child, version); });
}

} // namespace aSerialize
