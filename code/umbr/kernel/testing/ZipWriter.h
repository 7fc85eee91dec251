#pragma once
// A small zip writer for tests and benchmarks: stored or deflated entries,
// explicit folder entries, written in one go.

#include "platform/core/LittleEndian.h"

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
        plat::le::Append32(out, 0x04034b50);
        plat::le::Append16(out, 20);
        plat::le::Append16(out, 0);
        plat::le::Append16(out, method);
        plat::le::Append16(out, 0);
        plat::le::Append16(out, 0x21);
        plat::le::Append32(out, crc);
        plat::le::Append32(out, packed);
        plat::le::Append32(out, size);
        plat::le::Append16(out, static_cast<uint16_t>(e.name.size()));
        plat::le::Append16(out, 0);
        out += e.name;
        out += body;

        plat::le::Append32(central, 0x02014b50);
        plat::le::Append16(central, 20);
        plat::le::Append16(central, 20);
        plat::le::Append16(central, 0);
        plat::le::Append16(central, method);
        plat::le::Append16(central, 0);
        plat::le::Append16(central, 0x21);
        plat::le::Append32(central, crc);
        plat::le::Append32(central, packed);
        plat::le::Append32(central, size);
        plat::le::Append16(central, static_cast<uint16_t>(e.name.size()));
        plat::le::Append16(central, 0);
        plat::le::Append16(central, 0);
        plat::le::Append16(central, 0);
        plat::le::Append16(central, 0);
        plat::le::Append32(central, e.name.ends_with("/") ? 0x10 : 0);
        plat::le::Append32(central, offset);
        central += e.name;
    }
    uint32_t centralOffset = static_cast<uint32_t>(out.size());
    out += central;
    uint16_t count = static_cast<uint16_t>(entries.size());
    uint32_t centralSize = static_cast<uint32_t>(central.size());
    if (zip64 != Zip64::None) {
        const uint32_t recordOffset = static_cast<uint32_t>(out.size());
        plat::le::Append32(out, 0x06064b50);
        plat::le::Append32(out, 44); // size of the rest of the record
        plat::le::Append32(out, 0);
        plat::le::Append16(out, 45); // made by, needed: version 4.5
        plat::le::Append16(out, 45);
        plat::le::Append32(out, 0); // this disk, the directory's disk
        plat::le::Append32(out, 0);
        plat::le::Append32(out, static_cast<uint32_t>(entries.size()));
        plat::le::Append32(out, 0);
        plat::le::Append32(out, static_cast<uint32_t>(entries.size()));
        plat::le::Append32(out, 0);
        plat::le::Append32(out, centralSize);
        plat::le::Append32(out, 0);
        plat::le::Append32(out, centralOffset);
        plat::le::Append32(out, 0);
        plat::le::Append32(out, 0x07064b50); // locator: disk, record offset, disks
        plat::le::Append32(out, 0);
        plat::le::Append32(out, recordOffset);
        plat::le::Append32(out, 0);
        plat::le::Append32(out, 1);
        count = 0xFFFF;
        if (zip64 == Zip64::Forced)
            centralSize = centralOffset = 0xFFFFFFFF;
    }
    plat::le::Append32(out, 0x06054b50);
    plat::le::Append16(out, 0);
    plat::le::Append16(out, 0);
    plat::le::Append16(out, count);
    plat::le::Append16(out, count);
    plat::le::Append32(out, centralSize);
    plat::le::Append32(out, centralOffset);
    plat::le::Append16(out, 0);
    return out;
}

inline void Write(const std::string& path, const std::vector<Entry>& entries, Zip64 zip64 = Zip64::None)
{
    std::ofstream(path, std::ios::binary) << Build(entries, zip64);
}

} // namespace testkit::zip
