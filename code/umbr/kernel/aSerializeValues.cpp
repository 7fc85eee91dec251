/*
 * Moves strings and string containers between memory and a unit's data stream, the same call
 * writing in save mode and replacing the value in load mode. Every function passes its length or
 * count through SerializeCount first, and the containers then send their texts one by one through
 * SerializeString. No names or tags go into the stream here, so load calls have to come in the
 * same order as the save calls.
 */
#include "umbr/kernel/aSerializeValues.h"

#include "platform/core/LittleEndian.h"

namespace aSerialize {

namespace {
// On load: reads a count and checks that each element can still have its
// smallest image (minBytes) before the container grows.
uint32_t SerializeCount(aSerializeUnit& node, size_t current, uint64_t minBytes)
{
    uint32_t count = static_cast<uint32_t>(current);
    node.SerializeSize(count);
    // The product is taken in 64 bits because minBytes is 64-bit: a count of 0xFFFFFFFF at 4 bytes
    // each asks for 17179869180 bytes instead of wrapping to a small number.
    if (node.mode == aSerializeUnit::MODE_LOAD)
        node.RequireBytes(count * minBytes);
    return count;
}
// An empty text is its size word of two bytes.
constexpr uint64_t MinText = 2;
} // namespace

void SerializeString(aSerializeUnit& node, std::string& text)
{
    const uint32_t length = SerializeCount(node, text.size(), 1);
    // Resized before data() is taken, so that the raw copy lands in the string's own buffer.
    if (node.mode == aSerializeUnit::MODE_LOAD)
        text.resize(length);
    node.SerializeRaw(text.data(), text.size());
}

void SerializeWString(aSerializeUnit& node, std::u16string& text)
{
    const uint32_t length = SerializeCount(node, text.size(), 2);
    if (node.mode == aSerializeUnit::MODE_SAVE) {
        // Going through a byte buffer fixes the order whatever the host's: 0x0041 is stored as 41
        // 00.
        std::vector<uint8_t> bytes(text.size() * 2);
        for (size_t i = 0; i < text.size(); ++i)
            plat::le::Write16(&bytes[2 * i], text[i]);
        node.SerializeRaw(bytes.data(), bytes.size());
    } else if (node.mode == aSerializeUnit::MODE_LOAD) {
        std::vector<uint8_t> bytes(size_t{length} * 2);
        node.SerializeRaw(bytes.data(), bytes.size());
        text.resize(length);
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char16_t>(plat::le::Read16(&bytes[2 * i]));
    }
}

void SerializeStringVector(aSerializeUnit& node, std::vector<std::string>& texts)
{
    const uint32_t count = SerializeCount(node, texts.size(), MinText);
    if (node.mode == aSerializeUnit::MODE_LOAD)
        texts.resize(count);
    for (auto& text : texts)
        SerializeString(node, text);
}

void SerializeStringList(aSerializeUnit& node, std::list<std::string>& texts)
{
    const uint32_t count = SerializeCount(node, texts.size(), MinText);
    if (node.mode == aSerializeUnit::MODE_LOAD)
        texts.resize(count);
    for (auto& text : texts)
        SerializeString(node, text);
}

void SerializeStringMap(aSerializeUnit& node, std::map<std::string, std::string>& map)
{
    const uint32_t count = SerializeCount(node, map.size(), 2 * MinText);
    if (node.mode == aSerializeUnit::MODE_SAVE) {
        for (const auto& [key, value] : map) {
            // Map keys are const and SerializeString takes a mutable reference, hence the copies.
            std::string k = key;
            std::string v = value;
            SerializeString(node, k);
            SerializeString(node, v);
        }
    } else if (node.mode == aSerializeUnit::MODE_LOAD) {
        map.clear();
        std::string key;
        std::string value;
        for (uint32_t i = 0; i < count; ++i) {
            SerializeString(node, key);
            SerializeString(node, value);
            // If a key occurs twice in the stream, the later value wins.
            map[key] = value;
        }
    }
}

} // namespace aSerialize
