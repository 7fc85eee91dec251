/*
 * Edits a list of control points in memory and converts it to and from a little-endian block. Load
 * reads a whole file and passes it to ReadBlock, which LoadBlock shares. ReadBlock checks the
 * sizes before it changes a member, so a refused block leaves the old trajectory as it was. The
 * type must be chosen before the first point, because AddPoint lays out the list by it.
 */
#include "umbr/gfx/aTrajectory.h"

#include "platform/core/LittleEndian.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/a_log.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

} // namespace

// Takes only these three members, so an object of a derived class keeps the rest of its state.
void aTrajectory::CopyFrom(const aTrajectory& other)
{
    m_type = other.m_type;
    m_closed = other.m_closed;
    m_points = other.m_points;
}

void aTrajectory::AddPoint(float x, float y)
{
    // The first point gets no handles, so n added points make 3n - 2 entries: three calls give 1 +
    // 3 + 3 = 7. Both handles start on the new point, not on the previous one.
    if (m_type == Bezier && !m_points.empty()) {
        Point handle;
        handle.x = x;
        handle.y = y;
        handle.kind = Handle;
        m_points.push_back(handle);
        m_points.push_back(handle);
    }
    Point p;
    p.x = x;
    p.y = y;
    m_points.push_back(p);
}

void aTrajectory::Clear()
{
    m_points.clear();
    m_closed = 0;
}

// Ignored once points exist, since their handle layout follows the type. Clear keeps the type but
// makes it changeable again.
void aTrajectory::SetType(int32_t type)
{
    if (m_points.empty())
        m_type = type;
}

void aTrajectory::Move(float dx, float dy, bool all)
{
    for (Point& p : m_points) {
        if (p.fixed && !all)
            continue;
        p.x += dx;
        p.y += dy;
    }
}

void aTrajectory::Rotate(const aVec2& centre, float angle)
{
    const double cx = centre.x, cy = centre.y;
    const double c = std::cos(double(angle)), s = std::sin(double(angle));
    for (Point& p : m_points) {
        // Both offsets are taken before p.x is overwritten, because the new y needs the old x.
        // Fixed points turn too, unlike in Move.
        const double x = double(p.x) - cx, y = double(p.y) - cy;
        p.x = float(cx + c * x - s * y);
        p.y = float(cy + c * y + s * x);
    }
}

// Leaves x and y untouched when the index is out of range.
bool aTrajectory::GetPoint(size_t index, float& x, float& y) const
{
    if (index >= m_points.size())
        return false;
    x = m_points[index].x;
    y = m_points[index].y;
    return true;
}

// Call it with null first to learn the size, then with a buffer of at least that many bytes. Three
// points need 20 + 3 * 16 = 68.
size_t aTrajectory::Serialize(uint8_t* buffer) const
{
    const size_t pointBytes = m_points.size() * sizeof(Point);
    const size_t total = BlockHeaderSize + pointBytes;
    if (!buffer)
        return total;
    plat::le::Write32(buffer + 0, 2);
    plat::le::Write32(buffer + 4, 8);
    plat::le::Write32(buffer + 8, uint32_t(pointBytes));
    plat::le::Write32(buffer + 12, uint32_t(m_type));
    plat::le::Write32(buffer + 16, uint32_t(m_closed));
    uint8_t* out = buffer + BlockHeaderSize;
    for (const Point& p : m_points) {
        plat::le::Write32(out + 0, std::bit_cast<uint32_t>(p.x));
        plat::le::Write32(out + 4, std::bit_cast<uint32_t>(p.y));
        plat::le::Write32(out + 8, uint32_t(p.kind));
        out[12] = p.fixed;
        std::memcpy(out + 13, p.reserved, 3);
        out += sizeof(Point);
    }
    return total;
}

aTrajectory::BlockFit aTrajectory::ReadBlock(const uint8_t* bytes, size_t size)
{
    if (!bytes || size < 12) {
        a_log("aTrajectory. Block of %u bytes is too short, nothing loaded", unsigned(size));
        return BlockFit::None;
    }
    const uint32_t headerWords = plat::le::Read32(bytes);
    const uint32_t settingsSize = plat::le::Read32(bytes + 4);
    const uint32_t pointBytes = plat::le::Read32(bytes + 8);
    // An unexpected header or settings size is only logged; the offsets below follow the stored
    // sizes, so a longer header or settings part still loads.
    if (headerWords != 2)
        a_log("aTrajectory. Possibly incorrect file, try converting...");
    if (settingsSize != 8)
        a_log("aTrajectory. Incorrect structure size, try converting...");

    // The sizes must describe what is there: the point-bytes word among the
    // header words, room for type and closed, whole points, all inside the block.
    const uint64_t settingsAt = 4 * (uint64_t(headerWords) + 1);
    // The sums are 64-bit so that large 32-bit sizes cannot wrap and pass the check against size.
    // With sizes 2, 8 and 32 the settings start at 12, the points at 20, and the end is 52.
    const uint64_t pointsAt = settingsAt + settingsSize;
    const uint64_t end = pointsAt + pointBytes;
    if (headerWords < 2 || settingsSize < 8 || pointBytes % sizeof(Point) != 0 || end > size) {
        a_log("aTrajectory. Block of %u bytes does not hold what its sizes say (%u, %u, %u), nothing loaded",
              unsigned(size), headerWords, settingsSize, pointBytes);
        return BlockFit::None;
    }

    const uint8_t* settings = bytes + settingsAt;
    m_type = int32_t(plat::le::Read32(settings));
    m_closed = int32_t(plat::le::Read32(settings + 4));
    // The count is bounded by the block's length, as end was checked against size.
    m_points.resize(pointBytes / sizeof(Point));
    const uint8_t* in = bytes + pointsAt;
    for (Point& p : m_points) {
        p.x = std::bit_cast<float>(plat::le::Read32(in + 0));
        p.y = std::bit_cast<float>(plat::le::Read32(in + 4));
        p.kind = int32_t(plat::le::Read32(in + 8));
        p.fixed = in[12];
        std::memcpy(p.reserved, in + 13, 3);
        in += sizeof(Point);
    }
    return end == size ? BlockFit::Exact : BlockFit::Fits;
}

// With bytes left over this returns false although the points are already loaded; Load accepts
// such a file.
bool aTrajectory::LoadBlock(const uint8_t* bytes, size_t size) { return ReadBlock(bytes, size) == BlockFit::Exact; }

bool aTrajectory::Load(std::string_view path)
{
    uint32_t size = 0;
    std::unique_ptr<uint8_t[]> data = file_readFullAndMalloc(path, &size);
    if (!data) {
        if (file_exists(path))
            ReadBlock(nullptr, 0); // an empty file: logged as a short block
        return false;
    }
    return ReadBlock(data.get(), size) != BlockFit::None;
}
