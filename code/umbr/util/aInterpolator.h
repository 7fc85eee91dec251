#pragma once
#include <cstddef>
#include <vector>

template <typename T, int Variant>
class aInterpolator;

// Maps a position in 0..1 to a value through knots; each knot chooses how the
// segment that starts at it is interpolated. Bad arguments are reported to the
// failure sink (function, expression, file, line) and the call goes on.
template <>
class aInterpolator<float, 0> {
public:
    enum Type : int {
        IT_STEP = 0,
        IT_LINEAR,
        IT_EXP_IN,
        IT_EXP_OUT,
        IT_SMOOTH,
        IT_SPLINE,
        IT_SQUARE,
        IT_TRIANGLE,
        IT_SINE,
        IT_SAW,
        IT_N_INTERPOLATORS
    };

    struct Knot {
        float pos = 0.f;
        float value = 0.f;
        int type = IT_LINEAR;
        float periods = 1.f;
    };

    using FailureSink = void (*)(const char* function, const char* expression, const char* file, unsigned line);

    // Two knots at 0 and 1, both 0, of the default type.
    explicit aInterpolator(int defaultType = IT_LINEAR, float periods = 1.f, FailureSink sink = nullptr);
    virtual ~aInterpolator() = default;
    aInterpolator(const aInterpolator&) = default;
    aInterpolator& operator=(const aInterpolator&) = default;

    // Type IT_N_INTERPOLATORS stands for the default type.
    void AddKnot(float pos, float value, int type, float periodsCount);
    void SetKnotValue(size_t index, float value);
    void SetKnotInterpolation(size_t index, int type);

    // Positions outside 0..1 are clamped after the failure report.
    float Evaluate(float pos);
    float EvaluateSegment(size_t index, float pos);

    const std::vector<Knot>& GetKnots() const { return m_knots; }

private:
    using Function = float (aInterpolator::*)(size_t index, float t);

    void SortKnots();
    void ComputeTangents();
    void Fail(const char* function, const char* expression, unsigned line) const;

    float Step(size_t i, float t);
    float Linear(size_t i, float t);
    float ExpIn(size_t i, float t);
    float ExpOut(size_t i, float t);
    float Smooth(size_t i, float t);
    float Spline(size_t i, float t);
    float Square(size_t i, float t);
    float Triangle(size_t i, float t);
    float Sine(size_t i, float t);
    float Saw(size_t i, float t);

    Function m_functions[IT_N_INTERPOLATORS];
    int m_defaultType;
    std::vector<Knot> m_knots;
    std::vector<Knot> m_sortedKnots;
    bool m_needSort = false;
    std::vector<float> m_tangents;
    bool m_tangentsStale = true;
    FailureSink m_sink;
};
