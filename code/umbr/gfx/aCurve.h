#pragma once
#include "umbr/gfx/aTrajectory.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// A trajectory turned into a polyline that stays within half a unit of the
// curve (type 0 Catmull-Rom through the points, 1 a chain of cubic Beziers,
// 2 the points themselves), measured and walked at a given speed.
//
// State block (little-endian, no padding): u32 A, the trajectory block (A
// bytes), i32 saved value 1, i32 saved value 2, u8 walking, f32 x, f32 y,
// f64 direction, f64 segment length, f64 distance in the segment, i32 segment,
// i32 stop segment, f32 stop distance: A + 57 bytes.
class aCurve : public aTrajectory {
public:
    // Walk results.
    enum WalkResult : int { Walking = 0, Finished = 1, NotWalking = 2, StopPassed = 3 };

    struct FlatPoint {
        float x = 0.f;
        float y = 0.f;
        bool operator==(const FlatPoint&) const = default;
    };
    // A place on the curve: position, direction (radians) and the index of the
    // flattened point its segment starts at.
    struct PathPoint {
        float x = 0.f;
        float y = 0.f;
        float direction = 0.f;
        int32_t segment = 0;
    };

    static constexpr size_t StateTailSize = 57 - 4;

    aCurve() = default;
    ~aCurve() override = default;
    aCurve(const aCurve&) = default;
    aCurve& operator=(const aCurve&) = default;

    // Each edits the points, then rebuilds.
    void AddPoint(float x, float y);
    void Clear();
    void SetType(int32_t type);
    void Rotate(const aVec2& centre, float angle);
    void Assign(const aTrajectory& trajectory);
    bool Load(std::string_view path);
    // Without `all`, fixed points stay and the curve is rebuilt; with it, the
    // flattened points move along and the lengths stay measured.
    void Move(float dx, float dy, bool all);
    // Moves everything so that the bounds' left and top become x, y.
    void SetPos(float x, float y);

    // Over the flattened points; width and height are right - left + 1 and
    // bottom - top + 1.
    void GetBounds(float& left, float& top, float& width, float& height);
    void GetPos(float& left, float& top);

    double GetLength();
    // -1 for indexes that are not control points or j < i.
    double GetLengthBetween(int32_t i, int32_t j);
    // False while the length is 0.
    bool GetPointAt(float fraction, PathPoint& out);
    double GetWalkedLength() const;

    void StartWalk();
    int Walk(double step);
    void GetPosition(float& x, float& y, float* direction = nullptr) const;
    // Walk reports StopPassed once when the walker passes control point n.
    bool SetStopPoint(int32_t n);
    bool IsWalking() const { return m_walking; }

    // Size of the state block; writes it only when a buffer is given.
    size_t SaveState(uint8_t* buffer) const;
    // Reads a state block. Sizes or indexes that do not fit are logged and
    // nothing is loaded. True when the block is exactly A + 57 bytes.
    bool LoadState(const uint8_t* bytes, size_t size);

    const std::vector<FlatPoint>& GetFlatPoints() const { return m_flat; }

private:
    void Rebuild();
    void FlattenCatmullRom();
    void FlattenBezier();
    // Shifts the flattened points (and the bounds' corner when valid).
    void ShiftFlat(float dx, float dy);
    void ComputeBounds();
    double SegmentLength(size_t index) const;
    double SegmentAngle(size_t index) const;
    // Index of the flattened point that equals control point n (n >= 1), or -1.
    int32_t FlatIndexOfControl(int32_t n) const;

    // Bounds cache.
    bool m_boundsValid = false;
    float m_left = 0.f, m_top = 0.f, m_width = 0.f, m_height = 0.f;
    std::vector<FlatPoint> m_flat;
    std::vector<double> m_lengths; // running length at each control point
    double m_length = 0.0;         // 0: not measured
    // Copied and saved only.
    int32_t m_savedValue1 = 1;
    int32_t m_savedValue2 = -1;
    // Walk.
    bool m_walking = false;
    float m_x = 0.f, m_y = 0.f;
    double m_direction = 0.0;
    double m_segmentLength = 0.0;
    double m_distance = 0.0; // inside the current segment
    int32_t m_segment = -1;
    int32_t m_stopSegment = -1;
    float m_stopDistance = 0.f;
};
