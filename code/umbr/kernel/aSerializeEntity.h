#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace aSerialize {

// The saved part of every game class that is stored in a named block: the
// block's name and whether the block survives a save that does not write it.
// Saved classes declare their own Serialize(aSerializeUnit&, uint8_t version).
class aSerializeEntity {
public:
    aSerializeEntity() = default;
    explicit aSerializeEntity(std::string name, uint8_t keep = 0)
        : entityName(std::move(name)), entityKeep(keep)
    {
    }

    std::string entityName;
    uint8_t entityKeep = 0;
};

// Gives class T the version byte V in its child block:
// class Profile : public aSerialize::aClassVersion<Profile, 0> { ... };
template <typename T>
struct aClassVersionBase {};
template <typename T, uint8_t V>
struct aClassVersion : aClassVersionBase<T> {
    static constexpr uint8_t ClassVersion = V;
};

template <typename T>
constexpr uint8_t ClassVersionOf()
{
    if constexpr (std::is_base_of_v<aClassVersionBase<T>, T>)
        return T::ClassVersion;
    else
        return 0;
}

// A plain record that names its own block specialises this:
// template <> struct NamedRecordTraits<CRecord> {
//     static constexpr bool named = true;
//     static std::string Name(const CRecord& r) { return r.name; }
//     static uint8_t Keep(const CRecord& r) { return r.flag; }
// };
template <typename T>
struct NamedRecordTraits {
    static constexpr bool named = false;
};

// Name and keep flag of a child block; an empty name makes an unnamed child.
struct EntityName {
    std::string name;
    uint8_t keep = 0;
};

namespace detail {
template <typename T>
struct IsSmartPointer : std::false_type {};
template <typename T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <typename T, typename D>
struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};
} // namespace detail

template <typename T>
constexpr bool IsPointerLike = std::is_pointer_v<T> || detail::IsSmartPointer<T>::value;

template <typename T>
EntityName GetEntityName(const T& object)
{
    if constexpr (IsPointerLike<T>) {
        if (!object)
            return {};
        return GetEntityName(*object);
    } else if constexpr (std::is_base_of_v<aSerializeEntity, T>) {
        const aSerializeEntity& entity = object;
        return {entity.entityName, entity.entityKeep};
    } else if constexpr (NamedRecordTraits<T>::named) {
        return {NamedRecordTraits<T>::Name(object), NamedRecordTraits<T>::Keep(object)};
    } else {
        return {};
    }
}

} // namespace aSerialize
