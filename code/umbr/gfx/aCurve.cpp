/*
 * Turns the control points of a trajectory into a list of short straight segments, then measures
 * that list, finds places on it and moves a walker along it. An edit changes the points in
 * aTrajectory and then either rebuilds the flattened list or, for a shift of the whole curve,
 * moves it along. Bounds and lengths are worked out on request and kept. A walk needs StartWalk
 * before Walk, and a stop point has to be set after StartWalk, which clears it. The state block
 * holds the trajectory and the walk but not the flattened list, which loading makes again.
 */
#include "umbr/gfx/aCurve.h"

#include "platform/core/LittleEndian.h"
#include "umbr/kernel/a_log.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

struct V {
    double x = 0.0, y = 0.0;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y}; }
V operator*(double k, V a) { return {k * a.x, k * a.y}; }

V Of(const aTrajectory::Point& p) { return {p.x, p.y}; }

// Deeper splits than this end the subdivision (only curves with huge or
// non-finite coordinates get there).
constexpr int MaxDepth = 20;
// Past this many flattened points a curve is split no further: each remaining
// piece gives only its end point. A curve on any screen needs far fewer; one
// with huge coordinates would otherwise take seconds and hundreds of megabytes.
constexpr size_t MaxFlatPoints = size_t(1) << 16;

// Appends the end points of a polyline within half a unit of S over [t0, t1].
template <class Curve>
void Subdivide(const Curve& s, double t0, double t1, V e0, V e1, std::vector<aCurve::FlatPoint>& out, int depth = 0)
{
    if (out.size() >= MaxFlatPoints) {
        out.push_back({float(e1.x), float(e1.y)});
        return;
    }
    const double tm = (t0 + t1) / 2;
    const V m = s(tm);
    const V d = e1 - e0;
    // Equal ends have no chord to measure against and would make the division below 0 / 0. They
    // count as flat, so a caller has to cut a loop that returns to its start before passing it in.
    bool flat = d.x == 0.0 && d.y == 0.0;
    if (!flat) {
        const double cross = (m.x - e0.x) * d.y - (m.y - e0.y) * d.x;
        // The cross product divided by the chord length is the middle point's distance from the
        // chord, compared squared to spare a root. For a chord from (0, 0) to (10, 0) and a middle
        // at (5, 0.4), 16 / 100 = 0.16 passes; at (5, 0.6) it is 0.36 and the piece is split.
        flat = cross * cross / (d.x * d.x + d.y * d.y) < 0.25;
    }
    if (flat || depth >= MaxDepth) {
        out.push_back({float(e1.x), float(e1.y)});
        return;
    }
    // The first half must be finished before the second, because points are appended in their
    // order along the curve. Only end points are added, so the caller puts in the very first
    // point.
    Subdivide(s, t0, tm, e0, m, out, depth + 1);
    Subdivide(s, tm, t1, m, e1, out, depth + 1);
}

} // namespace

// --- edits -----------------------------------------------------------------

void aCurve::AddPoint(float x, float y)
{
    aTrajectory::AddPoint(x, y);
    Rebuild();
}

void aCurve::Clear()
{
    aTrajectory::Clear();
    Rebuild();
}

void aCurve::SetType(int32_t type)
{
    aTrajectory::SetType(type);
    Rebuild();
}

void aCurve::Rotate(const aVec2& centre, float angle)
{
    aTrajectory::Rotate(centre, angle);
    Rebuild();
}

void aCurve::Assign(const aTrajectory& trajectory)
{
    CopyFrom(trajectory);
    Rebuild();
}

bool aCurve::Load(std::string_view path)
{
    if (!aTrajectory::Load(path))
        return false;
    Rebuild();
    return true;
}

void aCurve::Move(float dx, float dy, bool all)
{
    aTrajectory::Move(dx, dy, all);
    // Shifting everything keeps the shape, so a running walk can go on; Rebuild would end it.
    if (all)
        ShiftFlat(dx, dy);
    else
        Rebuild();
}

void aCurve::SetPos(float x, float y)
{
    if (!m_boundsValid)
        ComputeBounds();
    const float dx = x - m_left, dy = y - m_top;
    aTrajectory::Move(dx, dy, true);
    ShiftFlat(dx, dy);
    // Set directly, since left + (x - left) can miss x by rounding.
    m_left = x;
    m_top = y;
}

void aCurve::ShiftFlat(float dx, float dy)
{
    for (FlatPoint& p : m_flat) {
        p.x += dx;
        p.y += dy;
    }
    // The bounds move with the points, as a new computation would find them.
    if (m_boundsValid) {
        m_left += dx;
        m_top += dy;
    }
}

// --- flattening ------------------------------------------------------------

void aCurve::Rebuild()
{
    // Everything derived from the old points is dropped, and a running walk ends because its
    // segment index refers to the old list. With fewer than two points, or a type outside the
    // three below, the list stays empty.
    m_length = 0.0;
    m_lengths.clear();
    m_walking = false;
    m_boundsValid = false;
    m_flat.clear();
    if (m_points.size() < 2)
        return;
    switch (m_type) {
    case Polyline:
        for (const Point& p : m_points)
            m_flat.push_back({p.x, p.y});
        if (m_closed)
            m_flat.push_back({m_points.front().x, m_points.front().y});
        break;
    case CatmullRom:
        FlattenCatmullRom();
        break;
    case Bezier:
        FlattenBezier();
        break;
    default:
        break;
    }
}

void aCurve::FlattenCatmullRom()
{
    const size_t n = m_points.size();
    std::vector<V> ext;
    ext.reserve(n + 3);
    // Each segment needs a neighbour on both sides. An open curve doubles its end points and a
    // closed one wraps round: A, B, C become A A B C C when open and C A B C A B when closed.
    // m_points[1] exists because Rebuild turns shorter lists away.
    ext.push_back(Of(m_closed ? m_points.back() : m_points.front()));
    for (const Point& p : m_points)
        ext.push_back(Of(p));
    ext.push_back(Of(m_closed ? m_points.front() : m_points.back()));
    if (m_closed)
        ext.push_back(Of(m_points[1]));

    m_flat.push_back({m_points.front().x, m_points.front().y});
    const size_t segments = m_closed ? n : n - 1;
    for (size_t k = 0; k < segments; ++k) {
        // Segment k runs from p1 to p2, while p0 and p3 only shape it: at t = 0 the polynomial
        // gives p1, and at t = 1 its terms add up to p2.
        const V p0 = ext[k], p1 = ext[k + 1], p2 = ext[k + 2], p3 = ext[k + 3];
        const V c0 = 2.0 * p1;
        const V c1 = p2 - p0;
        const V c2 = 2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3;
        const V c3 = (3.0 * p1 - p0) - 3.0 * p2 + p3;
        auto s = [&](double t) { return 0.5 * (c0 + t * c1 + (t * t) * c2 + (t * t * t) * c3); };
        const V m = s(0.5);
        // The ends are passed as p1 and p2 themselves, not as s(0) and s(1), so the list holds the
        // exact floats that GetLength and FlatIndexOfControl compare with.
        Subdivide(s, 0.0, 0.5, p1, m, m_flat);
        Subdivide(s, 0.5, 1.0, m, p2, m_flat);
    }
}

void aCurve::FlattenBezier()
{
    std::vector<V> list;
    list.reserve(m_points.size() + 1);
    for (const Point& p : m_points)
        list.push_back(Of(p));
    // The first anchor also serves as the last one, so six points make two cubics when closed
    // (seven entries) but only one when open.
    if (m_closed)
        list.push_back(Of(m_points.front()));

    m_flat.push_back({m_points.front().x, m_points.front().y});
    // Anchor, then whole triples handle, handle, anchor; a shorter rest is left out.
    for (size_t i = 1; i + 2 < list.size(); i += 3) {
        const V a = list[i - 1], h1 = list[i], h2 = list[i + 1], b = list[i + 2];
        auto s = [&](double t) {
            const double u = 1.0 - t;
            return (u * u * u) * a + (3 * t * u * u) * h1 + (3 * t * t * u) * h2 + (t * t * t) * b;
        };
        // Quarters keep an S shape from passing as straight. With a = (0, 0), h1 = (0, 10), h2 =
        // (10, -10), b = (10, 0), the middle (5, 0) lies on the chord, but at t = 0.25 y is
        // already about 2.8.
        const V q1 = s(0.25), q2 = s(0.5), q3 = s(0.75);
        Subdivide(s, 0.0, 0.25, a, q1, m_flat);
        Subdivide(s, 0.25, 0.5, q1, q2, m_flat);
        Subdivide(s, 0.5, 0.75, q2, q3, m_flat);
        Subdivide(s, 0.75, 1.0, q3, b, m_flat);
    }
}

// --- bounds and lengths ----------------------------------------------------

void aCurve::ComputeBounds()
{
    m_boundsValid = true;
    if (m_flat.empty()) {
        m_left = m_top = m_width = m_height = 0.f;
        return;
    }
    float left = m_flat[0].x, right = left, top = m_flat[0].y, bottom = top;
    for (const FlatPoint& p : m_flat) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    m_left = left;
    m_top = top;
    // Both edge units count: points from x = 10 to x = 19 give a width of 10.
    m_width = right - left + 1;
    m_height = bottom - top + 1;
}

void aCurve::GetBounds(float& left, float& top, float& width, float& height)
{
    if (!m_boundsValid)
        ComputeBounds();
    left = m_left;
    top = m_top;
    width = m_width;
    height = m_height;
}

void aCurve::GetPos(float& left, float& top)
{
    if (!m_boundsValid)
        ComputeBounds();
    left = m_left;
    top = m_top;
}

double aCurve::SegmentLength(size_t index) const
{
    // The callers keep index + 1 inside the list.
    const double dx = double(m_flat[index + 1].x) - m_flat[index].x;
    const double dy = double(m_flat[index + 1].y) - m_flat[index].y;
    return std::sqrt(dx * dx + dy * dy);
}

double aCurve::SegmentAngle(size_t index) const
{
    return std::atan2(double(m_flat[index + 1].y) - m_flat[index].y, double(m_flat[index + 1].x) - m_flat[index].x);
}

double aCurve::GetLength()
{
    // 0 doubles as the unmeasured mark, so a curve whose points all coincide is added up again on
    // each call.
    if (m_length != 0.0 || m_flat.size() < 2)
        return m_length;
    m_lengths.assign(m_points.size(), 0.0);
    double sum = 0.0;
    size_t expected = 1;
    for (size_t i = 1; i < m_flat.size(); ++i) {
        sum += SegmentLength(i - 1);
        // Control points are matched in order and by exact equality. For a polyline (0, 0), (3,
        // 4), (3, 10) the running lengths become 0, 5 and 11, so GetLengthBetween(1, 2) gives 6.
        if (expected < m_points.size() && m_flat[i].x == m_points[expected].x && m_flat[i].y == m_points[expected].y)
            m_lengths[expected++] = sum;
    }
    m_length = sum;
    return m_length;
}

double aCurve::GetLengthBetween(int32_t i, int32_t j)
{
    const int32_t count = int32_t(m_points.size());
    if (i < 0 || j < 0 || i >= count || j >= count || j < i)
        return -1.0;
    GetLength();
    if (m_lengths.size() != m_points.size())
        return 0.0; // nothing to measure
    return m_lengths[size_t(j)] - m_lengths[size_t(i)];
}

bool aCurve::GetPointAt(float fraction, PathPoint& out)
{
    // This call also fills m_length for use below. A length other than 0 means at least two
    // flattened points, so front and back exist.
    if (GetLength() == 0.0)
        return false;
    // At either end of the curve only position and segment are written; direction keeps what the
    // caller had in it.
    if (fraction <= 0.f) {
        out.x = m_flat.front().x;
        out.y = m_flat.front().y;
        out.segment = 0;
        return true;
    }
    if (fraction < 1.f) {
        double d = double(fraction) * m_length;
        for (size_t i = 0; i + 1 < m_flat.size(); ++i) {
            const double length = SegmentLength(i);
            // The strict test puts a distance that falls on a joint into the next segment and
            // passes over segments of length 0. With lengths 5 and 6, a fraction of 0.5 gives d =
            // 5.5, which leaves 0.5 inside segment 1.
            if (d - length < 0.0) {
                const double angle = SegmentAngle(i);
                out.x = float(m_flat[i].x + std::cos(angle) * d);
                out.y = float(m_flat[i].y + std::sin(angle) * d);
                out.direction = float(angle);
                out.segment = int32_t(i);
                return true;
            }
            d -= length;
        }
    }
    // 1 or more, or a rest that rounding left past the last segment.
    out.x = m_flat.back().x;
    out.y = m_flat.back().y;
    out.segment = int32_t(m_flat.size() - 1);
    return true;
}

// --- walking ---------------------------------------------------------------

void aCurve::StartWalk()
{
    // Segment -1 with length 0 stands before the first segment, so the first Walk with a step of 0
    // or more enters segment 0 through its ordinary loop.
    m_distance = 0.0;
    m_segment = -1;
    m_segmentLength = 0.0;
    m_stopSegment = -1;
    if (!m_flat.empty()) {
        m_x = m_flat[0].x;
        m_y = m_flat[0].y;
    }
    // A curve of fewer than two flattened points has nowhere to go.
    m_walking = m_flat.size() >= 2;
    if (m_walking)
        m_direction = SegmentAngle(0);
}

int aCurve::Walk(double step)
{
    if (!m_walking)
        return NotWalking;
    m_distance += step;
    // One step may cross several segments, and the length of the segment being left is subtracted
    // before the next one replaces it. With lengths 5 and 6, Walk(7) enters segment 0, then
    // segment 1 with 2 left over; a further Walk(4) reaches 6 and finishes.
    while (m_distance >= m_segmentLength) {
        ++m_segment;
        m_distance -= m_segmentLength;
        if (size_t(m_segment) + 1 >= m_flat.size()) {
            // A finished walk rests on the index of the last point, where no segment starts.
            // LoadState accepts that index only for a walk that is not running.
            m_segment = int32_t(m_flat.size() - 1);
            m_x = m_flat.back().x;
            m_y = m_flat.back().y;
            m_walking = false;
            return Finished;
        }
        m_direction = SegmentAngle(size_t(m_segment));
        m_segmentLength = SegmentLength(size_t(m_segment));
    }
    // The segment is still -1 when the first step was negative and the loop did not run; the
    // direction then comes from StartWalk.
    const FlatPoint& start = m_flat[m_segment < 0 ? 0 : size_t(m_segment)];
    m_x = float(start.x + std::cos(m_direction) * m_distance);
    m_y = float(start.y + std::sin(m_direction) * m_distance);
    // Landing exactly on the stop point counts as passing it. A step that reaches the end of the
    // curve has already returned Finished and does not get here.
    if (m_stopSegment != -1 &&
        (m_segment > m_stopSegment || (m_segment == m_stopSegment && m_distance >= m_stopDistance))) {
        m_stopSegment = -1;
        return StopPassed;
    }
    return Walking;
}

void aCurve::GetPosition(float& x, float& y, float* direction) const
{
    x = m_x;
    y = m_y;
    if (direction)
        *direction = float(m_direction);
}

int32_t aCurve::FlatIndexOfControl(int32_t n) const
{
    // Counting control points in order tells apart those that share a place. With (0, 0), (5, 0),
    // (9, 0), (5, 0), control point 3 is found at index 3, not at index 1.
    size_t expected = 1;
    for (size_t i = 1; i < m_flat.size() && expected < m_points.size(); ++i) {
        if (m_flat[i].x == m_points[expected].x && m_flat[i].y == m_points[expected].y) {
            if (expected == size_t(n))
                return int32_t(i);
            ++expected;
        }
    }
    return -1;
}

bool aCurve::SetStopPoint(int32_t n)
{
    // Control point 0 is refused, since the walk starts there.
    if (n < 1 || size_t(n) >= m_points.size())
        return false;
    const int32_t index = FlatIndexOfControl(n);
    if (index < 0)
        return false;
    m_stopSegment = index;
    m_stopDistance = 0.f;
    return true;
}

double aCurve::GetWalkedLength() const
{
    double sum = 0.0;
    // Whole segments before the current one are added up, then the distance inside it; before the
    // first segment there are none.
    const size_t before = std::min<size_t>(m_segment < 0 ? 0 : size_t(m_segment), m_flat.empty() ? 0 : m_flat.size() - 1);
    for (size_t i = 0; i < before; ++i)
        sum += SegmentLength(i);
    return sum + m_distance;
}

// --- state block -----------------------------------------------------------

size_t aCurve::SaveState(uint8_t* buffer) const
{
    const size_t trajectory = Serialize(nullptr);
    const size_t total = 4 + trajectory + StateTailSize;
    if (!buffer)
        return total;
    plat::le::Write32(buffer, uint32_t(trajectory));
    Serialize(buffer + 4);
    uint8_t* p = buffer + 4 + trajectory;
    plat::le::Write32(p + 0, uint32_t(m_savedValue1));
    plat::le::Write32(p + 4, uint32_t(m_savedValue2));
    p[8] = m_walking ? 1 : 0;
    // Floats and doubles are stored as their bit patterns, so a loaded walk goes on from exactly
    // the same values.
    plat::le::Write32(p + 9, std::bit_cast<uint32_t>(m_x));
    plat::le::Write32(p + 13, std::bit_cast<uint32_t>(m_y));
    plat::le::Write64(p + 17, std::bit_cast<uint64_t>(m_direction));
    plat::le::Write64(p + 25, std::bit_cast<uint64_t>(m_segmentLength));
    plat::le::Write64(p + 33, std::bit_cast<uint64_t>(m_distance));
    plat::le::Write32(p + 41, uint32_t(m_segment));
    plat::le::Write32(p + 45, uint32_t(m_stopSegment));
    plat::le::Write32(p + 49, std::bit_cast<uint32_t>(m_stopDistance));
    return total;
}

bool aCurve::LoadState(const uint8_t* bytes, size_t size)
{
    if (!bytes || size < 4) {
        a_log("aCurve. State block of %u bytes is too short, nothing loaded", unsigned(size));
        return false;
    }
    const uint32_t trajectorySize = plat::le::Read32(bytes);
    // The sum is made in 64 bits: in 32 bits a size of 0xFFFFFFFF plus 57 would wrap to 56 and
    // pass.
    if (uint64_t(trajectorySize) + 4 + StateTailSize > size) {
        a_log("aCurve. State block of %u bytes cannot hold a curve of %u bytes, nothing loaded", unsigned(size),
              trajectorySize);
        return false;
    }
    // Everything goes into a copy first, so a bad block leaves this curve as it was.
    aCurve loaded;
    if (loaded.ReadBlock(bytes + 4, trajectorySize) == BlockFit::None) {
        a_log("aCurve. State block holds a broken curve, nothing loaded");
        return false;
    }
    // This has to come before the walk fields are read, because Rebuild clears m_walking, and the
    // checks below need the flattened list.
    loaded.Rebuild();
    const uint8_t* p = bytes + 4 + trajectorySize;
    loaded.m_savedValue1 = int32_t(plat::le::Read32(p + 0));
    loaded.m_savedValue2 = int32_t(plat::le::Read32(p + 4));
    loaded.m_walking = p[8] != 0;
    loaded.m_x = std::bit_cast<float>(plat::le::Read32(p + 9));
    loaded.m_y = std::bit_cast<float>(plat::le::Read32(p + 13));
    loaded.m_direction = std::bit_cast<double>(plat::le::Read64(p + 17));
    loaded.m_segmentLength = std::bit_cast<double>(plat::le::Read64(p + 25));
    loaded.m_distance = std::bit_cast<double>(plat::le::Read64(p + 33));
    loaded.m_segment = int32_t(plat::le::Read32(p + 41));
    loaded.m_stopSegment = int32_t(plat::le::Read32(p + 45));
    loaded.m_stopDistance = std::bit_cast<float>(plat::le::Read32(p + 49));

    // The walk must point into the rebuilt curve.
    const int32_t last = int32_t(loaded.m_flat.size()) - 1;
    // With five flattened points last is 4: a finished walk may stand at 4, a running one at 3 at
    // most, since it needs a segment ahead. An empty list allows only -1.
    const bool segmentFits = loaded.m_segment >= -1 && loaded.m_segment <= last;
    const bool stopFits = loaded.m_stopSegment >= -1 && loaded.m_stopSegment <= last;
    const bool walkFits = !loaded.m_walking || (loaded.m_flat.size() >= 2 && loaded.m_segment < last);
    if (!segmentFits || !stopFits || !walkFits) {
        a_log("aCurve. State block walks segment %d (stop %d) of a curve of %d points, nothing loaded",
              loaded.m_segment, loaded.m_stopSegment, last + 1);
        return false;
    }
    *this = std::move(loaded);
    // A block with extra bytes behind the state is loaded all the same but gives false, so false
    // alone does not mean that the curve is unchanged.
    return size == uint64_t(trajectorySize) + 4 + StateTailSize;
}
