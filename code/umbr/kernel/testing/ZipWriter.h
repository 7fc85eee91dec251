#pragma once
// A small zip writer for tests and benchmarks: stored or deflated entries,
// explicit folder entries, written in one go.
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace testkit::zip {

struct Entry {
    std::string name; // "Images/a.png", or "Images/" for a folder entry
    std::string data;
    bool deflate = false;
    // Uncompressed size written in the headers; -1 for the true one.
    int64_t claimedSize = -1;
    // Compressed size written in the headers; -1 for the true one.
    int64_t claimedCompressed = -1;
};

inline void Put16(std::string& out, uint16_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
inline void Put32(std::string& out, uint32_t v)
{
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

inline std::string RawDeflate(const std::string& data)
{
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())) + 16, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// How the end of the archive is written: the classic record alone, or with a
// Zip64 record whose counts the classic one leaves at 0xFFFF; `Forced` also
// leaves the directory's size and offset at 0xFFFFFFFF (as "zip -fz" does).
enum class Zip64 { None, Counts, Forced };

// The bytes of a zip archive holding the entries.
inline std::string Build(const std::vector<Entry>& entries, Zip64 zip64 = Zip64::None)
{
    std::string out, central;
    for (const Entry& e : entries) {
        uint32_t crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size())));
        std::string body = e.deflate ? RawDeflate(e.data) : e.data;
        uint16_t method = e.deflate ? 8 : 0;
        uint32_t size = static_cast<uint32_t>(e.claimedSize >= 0 ? e.claimedSize : static_cast<int64_t>(e.data.size()));
        uint32_t packed = static_cast<uint32_t>(e.claimedCompressed >= 0 ? e.claimedCompressed
                                                                         : static_cast<int64_t>(body.size()));
        uint32_t offset = static_cast<uint32_t>(out.size());
        Put32(out, 0x04034b50);
        Put16(out, 20);
        Put16(out, 0);
        Put16(out, method);
        Put16(out, 0);
        Put16(out, 0x21);
        Put32(out, crc);
        Put32(out, packed);
        Put32(out, size);
        Put16(out, static_cast<uint16_t>(e.name.size()));
        Put16(out, 0);
        out += e.name;
        out += body;

        Put32(central, 0x02014b50);
        Put16(central, 20);
        Put16(central, 20);
        Put16(central, 0);
        Put16(central, method);
        Put16(central, 0);
        Put16(central, 0x21);
        Put32(central, crc);
        Put32(central, packed);
        Put32(central, size);
        Put16(central, static_cast<uint16_t>(e.name.size()));
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put32(central, e.name.ends_with("/") ? 0x10 : 0);
        Put32(central, offset);
        central += e.name;
    }
    uint32_t centralOffset = static_cast<uint32_t>(out.size());
    out += central;
    uint16_t count = static_cast<uint16_t>(entries.size());
    uint32_t centralSize = static_cast<uint32_t>(central.size());
    if (zip64 != Zip64::None) {
        const uint32_t recordOffset = static_cast<uint32_t>(out.size());
        Put32(out, 0x06064b50);
        Put32(out, 44); // size of the rest of the record
        Put32(out, 0);
        Put16(out, 45); // made by, needed: version 4.5
        Put16(out, 45);
        Put32(out, 0); // this disk, the directory's disk
        Put32(out, 0);
        Put32(out, static_cast<uint32_t>(entries.size()));
        Put32(out, 0);
        Put32(out, static_cast<uint32_t>(entries.size()));
        Put32(out, 0);
        Put32(out, centralSize);
        Put32(out, 0);
        Put32(out, centralOffset);
        Put32(out, 0);
        Put32(out, 0x07064b50); // locator: disk, record offset, disks
        Put32(out, 0);
        Put32(out, recordOffset);
        Put32(out, 0);
        Put32(out, 1);
        count = 0xFFFF;
        if (zip64 == Zip64::Forced)
            centralSize = centralOffset = 0xFFFFFFFF;
    }
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, count);
    Put16(out, count);
    Put32(out, centralSize);
    Put32(out, centralOffset);
    Put16(out, 0);
    return out;
}

inline void Write(const std::string& path, const std::vector<Entry>& entries, Zip64 zip64 = Zip64::None)
{
    std::ofstream(path, std::ios::binary) << Build(entries, zip64);
}

} // namespace testkit::zip
