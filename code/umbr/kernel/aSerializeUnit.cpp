/*
 * Holds the archive tree in memory, flattens it to bytes and rebuilds it from them. A node has a
 * run of raw bytes, unnamed children in order and children by name. A save appends to them; a load
 * walks the bytes and the unnamed children with one cursor each, so it must ask for them in the
 * order of the save. End closes either operation and, after a load, insists that both were used
 * up. WriteImage and ReadImage recurse through the tree and use a separate node as the byte
 * stream.
 */
#include "umbr/kernel/aSerializeUnit.h"

#include "platform/core/LittleEndian.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <stdexcept>

static_assert(std::endian::native == std::endian::little, "the archive stores values as they lie in memory");

namespace aSerialize {

namespace {
// A node image is at least its keep flag and three empty size words.
constexpr uint64_t MinNodeImage = 1 + 2 + 2 + 2;
// A named child adds at least the size word of its name.
constexpr uint64_t MinNamedImage = MinNodeImage + 2;
// Nesting deeper than this in a file is damage; it would exhaust the stack
// while the tree is rebuilt, saved again or released.
constexpr int MaxDepth = 256;
} // namespace

namespace {
// CRC-12 (polynomial 0x010, all ones in, nothing out, not reflected) a byte at
// a time.
constexpr std::array<uint16_t, 256> MakeCrc12Table()
{
    std::array<uint16_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        // The byte sits at the top of the 12-bit register and is shifted out bit by bit. For i =
        // 1, 0x010 becomes 0x800 after seven shifts, and the eighth gives 0x1010, masked to 0x010.
        uint32_t crc = i << 4;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x800) ? ((crc << 1) ^ 0x010) : (crc << 1);
        table[i] = static_cast<uint16_t>(crc & 0xFFF);
    }
    return table;
}
constexpr std::array<uint16_t, 256> Crc12Table = MakeCrc12Table();

// The check over the five bytes n and value, a byte at a time.
constexpr uint16_t Crc12Of(const std::array<uint8_t, 5>& bytes)
{
    uint32_t crc = 0xFFF;
    for (uint8_t b : bytes)
        crc = ((crc << 8) ^ Crc12Table[((crc >> 4) ^ b) & 0xFF]) & 0xFFF;
    return static_cast<uint16_t>(crc);
}

// The check is affine in the bits of its five bytes: the check of zeros with
// each byte's part added on, looked up for all five bytes at once instead of
// one after the other.
constexpr uint16_t Crc12OfZeros = Crc12Of({});
constexpr std::array<std::array<uint16_t, 256>, 5> MakeCrc12ByPlace()
{
    std::array<std::array<uint16_t, 256>, 5> tables{};
    for (size_t place = 0; place < 5; ++place)
        for (uint32_t b = 0; b < 256; ++b) {
            std::array<uint8_t, 5> bytes{};
            bytes[place] = static_cast<uint8_t>(b);
            // Taking off the check of zeros leaves only what this byte contributes, so the
            // starting value is counted once when the parts are combined; a zero byte contributes
            // 0.
            tables[place][b] = static_cast<uint16_t>(Crc12Of(bytes) ^ Crc12OfZeros);
        }
    return tables;
}
constexpr std::array<std::array<uint16_t, 256>, 5> Crc12ByPlace = MakeCrc12ByPlace();
static_assert((Crc12OfZeros ^ Crc12ByPlace[0][3] ^ Crc12ByPlace[2][0x12] ^ Crc12ByPlace[4][0xAB]) ==
              Crc12Of({3, 0, 0x12, 0, 0xAB}));
} // namespace

uint16_t SizeWordCheck(uint8_t n, uint32_t value)
{
    return static_cast<uint16_t>(Crc12OfZeros ^ Crc12ByPlace[0][n] ^ Crc12ByPlace[1][value & 0xFF] ^
                                 Crc12ByPlace[2][(value >> 8) & 0xFF] ^ Crc12ByPlace[3][(value >> 16) & 0xFF] ^
                                 Crc12ByPlace[4][value >> 24]);
}

aSerializeUnit::aSerializeUnit(int32_t mode_) : mode(mode_) {}

void aSerializeUnit::BeginSave(bool clearAll, bool force)
{
    if (!force && mode != MODE_NONE)
        throw aSerializeException(EXC_OPERATION_NOT_FINISHED);
    Clear(clearAll);
    mode = MODE_SAVE;
}

void aSerializeUnit::BeginLoad(bool force)
{
    if (!force && mode != MODE_NONE)
        throw aSerializeException(EXC_OPERATION_NOT_FINISHED);
    m_readPos = 0;
    m_childPos = 0;
    mode = MODE_LOAD;
}

void aSerializeUnit::End()
{
    if (mode == MODE_NONE)
        throw aSerializeException(EXC_NO_OPERATION);
    if (mode == MODE_LOAD) {
        // Named children are not counted here: a load may leave them unread. A throw leaves the
        // mode as it was.
        if (m_childPos < m_unnamed.size())
            throw aSerializeException(EXC_CHILDREN_NOT_CLAIMED);
        if (m_readPos < m_data.size())
            throw aSerializeException(EXC_DATA_NOT_CLAIMED);
    }
    mode = MODE_NONE;
}

void aSerializeUnit::Abort() { mode = MODE_NONE; }

void aSerializeUnit::Clear(bool all)
{
    m_data.clear();
    m_readPos = 0;
    m_unnamed.clear();
    m_childPos = 0;
    // A named child with the keep flag stays, its bytes and children untouched, until a save opens
    // it again.
    if (all)
        m_named.clear();
    else
        std::erase_if(m_named, [](const auto& entry) { return entry.second->m_keep == 0; });
}

std::shared_ptr<aSerializeUnit> aSerializeUnit::BeginChild(const std::string& name, uint8_t keep)
{
    if (mode == MODE_SAVE) {
        std::shared_ptr<aSerializeUnit> child;
        if (name.empty()) {
            child = std::make_shared<aSerializeUnit>(MODE_SAVE);
            m_unnamed.push_back(child);
        } else {
            auto& slot = m_named[name];
            // A node left from an earlier save or load is emptied and used again instead of
            // replaced, so pointers to it stay valid and its own kept children survive.
            if (slot) {
                slot->Clear(false);
                slot->mode = MODE_SAVE;
            } else
                slot = std::make_shared<aSerializeUnit>(MODE_SAVE);
            child = slot;
        }
        child->m_keep = keep;
        return child;
    }
    if (mode == MODE_LOAD) {
        std::shared_ptr<aSerializeUnit> child;
        if (name.empty()) {
            if (m_childPos >= m_unnamed.size())
                throw aSerializeException(EXC_NO_MORE_CHILDREN);
            child = m_unnamed[m_childPos++];
        } else {
            auto it = m_named.find(name);
            if (it == m_named.end())
                throw aSerializeException(EXC_ENTITY_NOT_FOUND, name);
            child = it->second;
        }
        // Forced, because an earlier load that was broken off may have left the child in its mode.
        // The rewind also lets a named child be opened repeatedly.
        child->BeginLoad(true);
        return child;
    }
    // With no operation running there is no child, and SerializeBlock then skips the whole block.
    return nullptr;
}

bool aSerializeUnit::HasChild(const std::string& name) const { return m_named.count(name) != 0; }

void aSerializeUnit::SerializeRawRest(size_t count)
{
    if (mode == MODE_LOAD && count > BytesLeft())
        throw aSerializeException(EXC_NO_MORE_DATA);
}

void aSerializeUnit::Reserve(size_t count)
{
    constexpr size_t FirstBlock = 64;
    const size_t size = m_data.size();
    if (count > m_data.max_size() - size)
        throw std::length_error("aSerializeUnit::Reserve");
    // At least doubling keeps repeated small appends from copying the bytes each time. An empty
    // node asked for 4 bytes reserves 64; a full one of 64 asked for 1 more reserves 128.
    m_data.reserve(std::max({size + count, std::min(2 * m_data.capacity(), m_data.max_size()), FirstBlock}));
}

void aSerializeUnit::SerializeSize(uint32_t& value)
{
    if (mode == MODE_SAVE) {
        uint8_t n = 0;
        // n is the number of bytes without the high zero ones, and is tested first because a shift
        // by 32 is undefined. 300 is 0x12C, so n is 2 and the word is followed by 2C 01; 0 has n =
        // 0 and takes just the word.
        while (n < 4 && (value >> (8 * n)) != 0)
            ++n;
        const uint16_t word = static_cast<uint16_t>((n << 12) | SizeWordCheck(n, value));
        uint8_t bytes[6];
        plat::le::Write16(bytes, word);
        plat::le::Write32(bytes + 2, value);
        SerializeRaw(bytes, 2u + n);
    } else if (mode == MODE_LOAD) {
        uint8_t head[2];
        SerializeRaw(head, 2);
        const uint16_t word = plat::le::Read16(head);
        const uint8_t n = static_cast<uint8_t>(word >> 12);
        // The top four bits can say up to 15, but the buffer below has room for 4, so this must
        // come before the read.
        if (n > 4)
            throw aSerializeException(EXC_SIZE_TYPE);
        // The bytes that were not stored have to be zero, as the check covers all four.
        uint8_t bytes[4] = {0, 0, 0, 0};
        SerializeRaw(bytes, n);
        const uint32_t v = plat::le::Read32(bytes);
        if (SizeWordCheck(n, v) != (word & 0xFFF))
            throw aSerializeException(EXC_SIZE_TYPE);
        value = v;
    }
}

void aSerializeUnit::SeekRead(size_t offset) { m_readPos = offset; }

size_t aSerializeUnit::BytesLeft() const
{
    return m_readPos < m_data.size() ? m_data.size() - m_readPos : 0;
}

void aSerializeUnit::RequireBytes(uint64_t bytes) const
{
    if (mode == MODE_LOAD && bytes > BytesLeft())
        throw aSerializeException(EXC_NO_MORE_DATA);
}

void aSerializeUnit::WriteImage(aSerializeUnit& stream) const
{
    uint8_t keep = m_keep;
    stream.SerializeRaw(&keep, 1);
    uint32_t size = static_cast<uint32_t>(m_data.size());
    stream.SerializeSize(size);
    stream.SerializeRaw(const_cast<uint8_t*>(m_data.data()), m_data.size());
    uint32_t count = static_cast<uint32_t>(m_unnamed.size());
    stream.SerializeSize(count);
    for (const auto& child : m_unnamed)
        child->WriteImage(stream);
    count = static_cast<uint32_t>(m_named.size());
    stream.SerializeSize(count);
    for (const auto& [name, child] : m_named) {
        std::string key = name;
        SerializeString(stream, key);
        child->WriteImage(stream);
    }
}

namespace {
// Bytes of a size word for value.
size_t SizeWordBytes(size_t value)
{
    size_t n = 0;
    while (n < 4 && (value >> (8 * n)) != 0)
        ++n;
    return 2 + n;
}
} // namespace

size_t aSerializeUnit::ImageSize() const
{
    // Follows WriteImage term by term and must change with it. An empty node gives 1 + 2 + 2 + 2 =
    // 7, which is MinNodeImage.
    size_t size = 1 + SizeWordBytes(m_data.size()) + m_data.size() + SizeWordBytes(m_unnamed.size()) +
                  SizeWordBytes(m_named.size());
    for (const auto& child : m_unnamed)
        size += child->ImageSize();
    for (const auto& [name, child] : m_named)
        size += SizeWordBytes(name.size()) + name.size() + child->ImageSize();
    return size;
}

void aSerializeUnit::ReadImage(aSerializeUnit& stream, int depth)
{
    stream.SerializeRaw(&m_keep, 1);
    uint32_t size = 0;
    stream.SerializeSize(size);
    stream.RequireBytes(size);
    const uint8_t* bytes = stream.m_data.data() + stream.m_readPos;
    m_data.assign(bytes, bytes + size);
    stream.m_readPos += size;

    uint32_t count = 0;
    stream.SerializeSize(count);
    // A damaged count is refused before memory is reserved for it: 1000 children need at least
    // 7000 bytes. The product is 64-bit, so a large count cannot wrap.
    stream.RequireBytes(count * MinNodeImage);
    // The root has depth 0, so a node at depth 256 may exist but may have no children.
    if (count > 0 && depth >= MaxDepth)
        throw aSerializeException(EXC_NO_MORE_DATA);
    m_unnamed.clear();
    m_unnamed.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        m_unnamed.push_back(std::make_shared<aSerializeUnit>());
        m_unnamed.back()->ReadImage(stream, depth + 1);
    }

    stream.SerializeSize(count);
    stream.RequireBytes(count * MinNamedImage);
    if (count > 0 && depth >= MaxDepth)
        throw aSerializeException(EXC_NO_MORE_DATA);
    std::string name;
    for (uint32_t i = 0; i < count; ++i) {
        SerializeString(stream, name);
        // Unlike the unnamed children, named ones are merged: a node already there is filled anew
        // and stays the same object, and names the file does not mention are left in place.
        auto& slot = m_named[name];
        if (!slot)
            slot = std::make_shared<aSerializeUnit>();
        slot->ReadImage(stream, depth + 1);
    }
}

} // namespace aSerialize
