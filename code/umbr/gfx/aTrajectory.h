#pragma once
#include "umbr/util/aVec2.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// A list of 2D control points with a curve type and a closed flag, stored as a
// small binary block (little-endian):
//   u32 header word count H (2), u32 settings size S (8), u32 point bytes P,
//   settings: i32 type, i32 closed; then P / 16 points of 16 bytes each.
// The settings start at 4 * (H + 1), the points S bytes later.
class aTrajectory {
public:
    enum Type : int32_t { CatmullRom = 0, Bezier = 1, Polyline = 2 };
    enum Kind : int32_t { OnCurve = 0, Handle = 3 };

    // 16 bytes, in memory and in the block.
    struct Point {
        float x = 0.f;
        float y = 0.f;
        int32_t kind = OnCurve;
        uint8_t fixed = 0; // left in place by moves that do not ask for all points
        uint8_t reserved[3] = {0, 0, 0};
    };
    static_assert(sizeof(Point) == 16);

    static constexpr size_t BlockHeaderSize = 20;

    aTrajectory() = default;
    virtual ~aTrajectory() = default;
    aTrajectory(const aTrajectory&) = default;
    aTrajectory& operator=(const aTrajectory&) = default;

    // Type, closed flag and points.
    void CopyFrom(const aTrajectory& other);

    // Appends a point on the curve; in a Bezier chain two handles at the same
    // place come first, so the list stays anchor, handle, handle, anchor...
    void AddPoint(float x, float y);
    // Removes all points and clears the closed flag.
    void Clear();
    // Changes the type only while there are no points.
    void SetType(int32_t type);
    void Move(float dx, float dy, bool all);
    // Turns every point about the centre by the angle (radians).
    void Rotate(const aVec2& centre, float angle);

    bool GetPoint(size_t index, float& x, float& y) const;
    size_t GetPointsCount() const { return m_points.size(); }

    int32_t GetType() const { return m_type; }
    bool IsClosed() const { return m_closed != 0; }
    const std::vector<Point>& GetPoints() const { return m_points; }

    // Size of the block; writes it only when a buffer is given.
    size_t Serialize(uint8_t* buffer) const;
    // Reads a block. Sizes that do not fit the block are logged and nothing is
    // loaded. True when the block is exactly as long as its sizes say.
    bool LoadBlock(const uint8_t* bytes, size_t size);
    // Reads a trajectory file; true when it was read and its block loaded.
    bool Load(std::string_view path);

protected:
    enum class BlockFit { None, Fits, Exact };
    // Reads a block into this trajectory (nothing on None).
    BlockFit ReadBlock(const uint8_t* bytes, size_t size);

    int32_t m_type = CatmullRom;
    int32_t m_closed = 0;
    std::vector<Point> m_points;
};
