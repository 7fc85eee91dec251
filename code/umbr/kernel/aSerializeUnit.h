#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace aSerialize {

// One node of the archive tree: its own field stream plus unnamed children (in
// creation order) and named children (in name order). The same serialise code
// writes fields in save mode and reads them back in load mode.
class aSerializeUnit {
public:
    enum Mode : int32_t { MODE_NONE = 0, MODE_SAVE = 1, MODE_LOAD = 2 };

    explicit aSerializeUnit(int32_t mode = MODE_NONE);
    aSerializeUnit(const aSerializeUnit&) = delete;
    aSerializeUnit& operator=(const aSerializeUnit&) = delete;

    void BeginSave(bool clearAll, bool force = false);
    void BeginLoad(bool force = false);
    // Ends the operation; on load checks that every unnamed child and every
    // data byte was taken.
    void End();
    // Back to mode none without any check (after a caught exception).
    void Abort();
    // Drops data and unnamed children; named children all, or only those
    // without the keep flag.
    void Clear(bool all);

    // Named (name not empty) or unnamed child in this node's direction; null in
    // mode none. On load the child is rewound; keep is taken from the file.
    std::shared_ptr<aSerializeUnit> BeginChild(const std::string& name, uint8_t keep);
    bool HasChild(const std::string& name) const;

    // Save: appends count bytes from address. Load: copies the next count bytes
    // to address.
    void SerializeRaw(void* address, size_t count)
    {
        if (mode == MODE_LOAD && m_readPos <= m_data.size() && count <= m_data.size() - m_readPos) {
            if (count)
                std::memcpy(address, m_data.data() + m_readPos, count);
            m_readPos += count;
            return;
        }
        if (mode == MODE_SAVE) {
            const auto* bytes = static_cast<const uint8_t*>(address);
            if (m_data.capacity() - m_data.size() < count)
                Reserve(count);
            m_data.insert(m_data.end(), bytes, bytes + count);
            return;
        }
        SerializeRawRest(count);
    }
    // A length or count as a size word (two bytes with a 12-bit check, then the
    // value's significant bytes).
    void SerializeSize(uint32_t& value);
    void SeekRead(size_t offset);

    // Bytes of data not yet read (load).
    size_t BytesLeft() const;
    // On load, raises "no more data" unless at least bytes are left; used to
    // check counts and lengths before anything is allocated.
    void RequireBytes(uint64_t bytes) const;

    uint8_t GetKeep() const { return m_keep; }
    void SetKeep(uint8_t keep) { m_keep = keep; }
    const std::vector<uint8_t>& GetData() const { return m_data; }
    size_t GetUnnamedCount() const { return m_unnamed.size(); }
    size_t GetNamedCount() const { return m_named.size(); }

    // Public so that serialise operations can test for load-time work.
    int32_t mode;

private:
    friend class aSerializeFile;

    // The node's image (keep flag, data, unnamed and named children) into a
    // stream node in save mode.
    void WriteImage(aSerializeUnit& stream) const;
    // Bytes WriteImage writes.
    size_t ImageSize() const;
    // SerializeRaw when the fast cases do not apply: a load past the end.
    void SerializeRawRest(size_t count);
    // Room for count more bytes of data: at least doubled, and never less than
    // a first block, so that a node written a value at a time grows rarely.
    void Reserve(size_t count);
    // Rebuilds this node from a stream node in load mode; named children not in
    // the stream stay.
    void ReadImage(aSerializeUnit& stream, int depth);

    std::vector<uint8_t> m_data;
    size_t m_readPos = 0;
    uint8_t m_keep = 0;
    std::vector<std::shared_ptr<aSerializeUnit>> m_unnamed;
    size_t m_childPos = 0;
    std::map<std::string, std::shared_ptr<aSerializeUnit>> m_named;
};

// The 12-bit check of a size word over n and the value's four bytes.
uint16_t SizeWordCheck(uint8_t n, uint32_t value);

} // namespace aSerialize
