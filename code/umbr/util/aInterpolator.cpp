/*
 * Evaluates a curve given by knots: a query finds the segment around the position, turns the
 * position into a fraction of that segment and calls the function chosen by the segment's first
 * knot. Edits go to m_knots, which stays in the order of insertion, and only mark the sorted copy
 * and the tangents as stale. Queries rebuild these when needed, so even an evaluation may write to
 * the object, and threads sharing one need a lock.
 */
#include "umbr/util/aInterpolator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Scales exp(t) - 1, which runs from 0 to e - 1, to the range 0..1.
const float InvEMinusOne = 1.f / (std::exp(1.f) - 1.f);
constexpr const char* PosCheck = "pos >= 0.0f && pos <= 1.0f";
} // namespace

// The table must keep the order of the enum Type, because a knot's type is used directly as the
// index into it.
aInterpolator<float, 0>::aInterpolator(int defaultType, float periods, FailureSink sink)
    : m_functions{&aInterpolator::Step,   &aInterpolator::Linear, &aInterpolator::ExpIn,    &aInterpolator::ExpOut,
                  &aInterpolator::Smooth, &aInterpolator::Spline, &aInterpolator::Square,   &aInterpolator::Triangle,
                  &aInterpolator::Sine,   &aInterpolator::Saw},
      m_defaultType(defaultType >= 0 && defaultType < IT_N_INTERPOLATORS ? defaultType : IT_LINEAR), m_sink(sink)
{
    m_knots.push_back({0.f, 0.f, m_defaultType, periods});
    m_knots.push_back({1.f, 0.f, m_defaultType, periods});
    // The copy is already sorted, so m_needSort can start as false. No knot is ever removed, so
    // the queries can count on at least two.
    m_sortedKnots = m_knots;
}

void aInterpolator<float, 0>::Fail(const char* function, const char* expression, unsigned line) const
{
    // Without a sink the report is dropped. Either way the caller goes on, so it has to repair its
    // arguments or return by itself.
    if (m_sink)
        m_sink(function, expression, __FILE__, line);
}

void aInterpolator<float, 0>::AddKnot(float pos, float value, int type, float periodsCount)
{
    constexpr const char* Name = "aInterpolator<float,0>::AddKnot";
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // reported too.
    if (!(periodsCount > 0))
        Fail(Name, "periodsCount > 0", __LINE__);
    if (!(pos >= 0.0f && pos <= 1.0f)) {
        Fail(Name, PosCheck, __LINE__);
        // A position outside the range (or not a number) would break the sorting.
        pos = std::isnan(pos) ? 0.f : std::clamp(pos, 0.f, 1.f);
    }
    // Unknown types would index past the function table; zero periods divide by zero.
    if (type < 0 || type >= IT_N_INTERPOLATORS)
        type = m_defaultType;
    m_knots.push_back({pos, value, type, periodsCount > 0 ? periodsCount : 1.f});
    m_tangentsStale = true;
    m_needSort = true;
}

void aInterpolator<float, 0>::SetKnotValue(size_t index, float value)
{
    if (!(index < m_knots.size())) {
        Fail("aInterpolator<float,0>::SetKnotValue", "index < m_knots.size()", __LINE__);
        return;
    }
    // The index counts knots in the order they were added, not by position: 0 and 1 are the two
    // made by the constructor.
    m_knots[index].value = value;
    m_tangentsStale = true;
    m_needSort = true;
}

void aInterpolator<float, 0>::SetKnotInterpolation(size_t index, int type)
{
    if (!(index < m_knots.size() && type >= 0 && type < IT_N_INTERPOLATORS)) {
        Fail("aInterpolator<float,0>::SetKnotInterpolation", "index < m_knots.size() && type < IT_N_INTERPOLATORS",
             __LINE__);
        return;
    }
    // Tangents depend only on values and order, so they stay valid. The flag is set because the
    // sorted copy holds the old type.
    m_knots[index].type = type;
    m_needSort = true;
}

void aInterpolator<float, 0>::SortKnots()
{
    if (!m_needSort)
        return;
    m_sortedKnots = m_knots;
    // The sort is stable, so knots at one position keep their order of insertion and can form a
    // jump: with linear knots of values 1 and 2 both at 0.5, the curve reaches 1 at 0.5 and goes
    // on from 2 right after it.
    std::stable_sort(m_sortedKnots.begin(), m_sortedKnots.end(),
                     [](const Knot& a, const Knot& b) { return a.pos < b.pos; });
    m_needSort = false;
}

void aInterpolator<float, 0>::ComputeTangents()
{
    const size_t n = m_sortedKnots.size();
    // Half the difference between the neighbours' values, one-sided at the ends: values 0, 1, 4
    // give 0.5, 2, 1.5.
    m_tangents.assign(n, 0.f);
    for (size_t i = 0; i < n && n > 1; ++i) {
        if (i == 0)
            m_tangents[i] = (m_sortedKnots[1].value - m_sortedKnots[0].value) / 2.f;
        else if (i == n - 1)
            m_tangents[i] = (m_sortedKnots[n - 1].value - m_sortedKnots[n - 2].value) / 2.f;
        else
            m_tangents[i] = (m_sortedKnots[i + 1].value - m_sortedKnots[i - 1].value) / 2.f;
    }
    m_tangentsStale = false;
}

float aInterpolator<float, 0>::Evaluate(float pos)
{
    if (!(pos >= 0.0f && pos <= 1.0f)) {
        Fail("aInterpolator<float,0>::Evaluate", PosCheck, __LINE__);
        pos = std::isnan(pos) ? 0.f : std::clamp(pos, 0.f, 1.f);
    }
    SortKnots();
    const size_t last = m_sortedKnots.size() - 1;
    size_t i = 0;
    // A position exactly on an inner knot belongs to the segment before it. With knots at 0, 0.5
    // and 1, position 0.5 gives segment 0 with t = 1, and 0.75 gives segment 1 with t = 0.5. The
    // bound keeps i + 1 a valid index.
    while (i + 1 < last && pos > m_sortedKnots[i + 1].pos)
        ++i;
    const float span = m_sortedKnots[i + 1].pos - m_sortedKnots[i].pos;
    // Two knots at the same position give a span of 0, which must not be divided by.
    const float t = span > 0.f ? (pos - m_sortedKnots[i].pos) / span : 0.f;
    return EvaluateSegment(i, std::clamp(t, 0.f, 1.f));
}

float aInterpolator<float, 0>::EvaluateSegment(size_t index, float pos)
{
    constexpr const char* Name = "aInterpolator<float,0>::EvaluateSegment";
    if (!(pos >= 0.0f && pos <= 1.0f)) {
        Fail(Name, PosCheck, __LINE__);
        pos = std::isnan(pos) ? 0.f : std::clamp(pos, 0.f, 1.f);
    }
    SortKnots();
    // Here the index counts segments in sorted order, unlike the index of the setters.
    if (!(index < m_sortedKnots.size() - 1)) {
        Fail(Name, "index < m_sortedKnots.size()-1", __LINE__);
        return 0.f;
    }
    return (this->*m_functions[m_sortedKnots[index].type])(index, pos);
}

float aInterpolator<float, 0>::Step(size_t i, float) { return m_sortedKnots[i].value; }

float aInterpolator<float, 0>::Linear(size_t i, float t)
{
    const float p0 = m_sortedKnots[i].value, p1 = m_sortedKnots[i + 1].value;
    return p0 + (p1 - p0) * t;
}

float aInterpolator<float, 0>::ExpIn(size_t i, float t)
{
    const float p0 = m_sortedKnots[i].value, p1 = m_sortedKnots[i + 1].value;
    // Starts slowly: at t = 0.5 only about 0.38 of the way is done.
    return p0 + (p1 - p0) * (std::exp(t) - 1.f) * InvEMinusOne;
}

float aInterpolator<float, 0>::ExpOut(size_t i, float t)
{
    const float p0 = m_sortedKnots[i].value, p1 = m_sortedKnots[i + 1].value;
    // ExpIn mirrored, so about 0.62 of the way is done at t = 0.5.
    return p1 - (p1 - p0) * (std::exp(1.f - t) - 1.f) * InvEMinusOne;
}

float aInterpolator<float, 0>::Smooth(size_t i, float t)
{
    const float p0 = m_sortedKnots[i].value, p1 = m_sortedKnots[i + 1].value;
    const float t2 = t * t, t3 = t2 * t;
    // The weights add up to 1 and the slope is 0 at both ends: t = 0.25 gives p1 a weight of about
    // 0.16.
    return p0 * (2 * t3 - 3 * t2 + 1) + p1 * (3 * t2 - 2 * t3);
}

float aInterpolator<float, 0>::Spline(size_t i, float t)
{
    if (m_tangentsStale || m_tangents.size() != m_sortedKnots.size())
        ComputeTangents();
    const float m = m_tangents[i];
    const float t2 = t * t, t3 = t2 * t;
    // The added term is 0 at t = 0 and t = 1, so the curve still meets both knots.
    return Smooth(i, t) + t * ((t3 - 2 * t2 + t) + (t3 - t2)) * m;
}

float aInterpolator<float, 0>::Square(size_t i, float t)
{
    const float a = 1.f / m_sortedKnots[i].periods;
    // With 2 periods a is 0.5: t = 0.1 gives this knot's value, t = 0.3 the next one's, and t =
    // 0.6 this one's again.
    return std::fmod(t, a) <= a / 2 ? m_sortedKnots[i].value : m_sortedKnots[i + 1].value;
}

float aInterpolator<float, 0>::Triangle(size_t i, float t)
{
    const float p0 = m_sortedKnots[i].value, p1 = m_sortedKnots[i + 1].value;
    const float a = 1.f / m_sortedKnots[i].periods;
    float u = std::fmod(t, a) / a;
    // Folds the second half of a period back, so with one period t = 0.75 gives the same value as
    // 0.25, halfway to p1.
    if (u > 0.5f)
        u = 1.f - u;
    return p0 + (p1 - p0) * 2.f * u;
}

float aInterpolator<float, 0>::Sine(size_t i, float t)
{
    const float p0 = m_sortedKnots[i].value, p1 = m_sortedKnots[i + 1].value;
    const float k = m_sortedKnots[i].periods;
    const float pi = std::numbers::pi_v<float>;
    // The shift by pi / 2 starts the wave at its lowest point: p0 at t = 0 and, with one period,
    // p1 at t = 0.5.
    return p0 + (p1 - p0) * (0.5f * std::sin(2 * pi * k * t - pi / 2) + 0.5f);
}

float aInterpolator<float, 0>::Saw(size_t i, float t)
{
    const float p0 = m_sortedKnots[i].value, p1 = m_sortedKnots[i + 1].value;
    const float a = 1.f / m_sortedKnots[i].periods;
    // Climbs from p0 towards p1 and drops back at each period: with 2 periods, t = 0.75 is halfway
    // up the second climb.
    return p0 + (p1 - p0) * std::fmod(t, a) / a;
}
