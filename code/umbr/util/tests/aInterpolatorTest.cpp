/*
 * Checks aInterpolator's curves, the ordering of its knots and its handling of bad arguments. The
 * interpolators are built with Record as their callback, which appends each failed check to the
 * list behind Failures. That list is shared by the tests: the first two expect it to be empty at
 * their end, and the last one clears it, provokes the errors and compares the list entry by entry.
 */
#include "umbr/util/aInterpolator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Interp = aInterpolator<float, 0>;

// A function-local static, built on first use and kept for the whole run, so entries stay until a
// test clears them.
std::vector<std::string>& Failures()
{
    static std::vector<std::string> failures;
    return failures;
}
// Keeps only the function and the expression; the other two arguments are dropped, so the expected
// texts do not depend on them.
void Record(const char* function, const char* expression, const char*, unsigned)
{
    Failures().push_back(std::string(function) + ": " + expression);
}

// Two knots 0 -> 1 from p0 to p1, the first of the given type and periods.
Interp Segment(int type, float periods, float p0 = 0.f, float p1 = 1.f)
{
    // The constructor already makes knots 0 and 1 at the two ends, so only their values need
    // setting.
    Interp in(type, periods, &Record);
    in.SetKnotValue(0, p0);
    in.SetKnotValue(1, p1);
    return in;
}

} // namespace

TEST(aInterpolator, SegmentValues)
{
    // How far an exponential ease has come at half time. "exp in" gives 2 + 4 * 0.3775 = 3.51;
    // "exp out" is its mirror image, 6 - 1.51 = 4.49, where 0.5819767 is 1 / (e - 1).
    const float e = 0.3775f; // (e^0.5 - 1) / (e - 1)
    // The segment runs from 2 to 6. With 2 periods each lasts 0.5: a square wave is low in the
    // first half of a period, so 0.2 gives 2, 0.3 gives 6, and 0.6, early in the second period,
    // gives 2 again. The saw at 0.75 is halfway up its second period, hence 4.
    struct Case {
        const char* name;
        int type;
        float periods;
        float t;
        float expected;
    } cases[] = {
        {"step", Interp::IT_STEP, 1, 0.9f, 2},
        {"linear", Interp::IT_LINEAR, 1, 0.25f, 3},
        {"exp in", Interp::IT_EXP_IN, 1, 0.5f, 2 + 4 * e},
        {"exp out", Interp::IT_EXP_OUT, 1, 0.5f, 6 - 4 * (1.6487213f - 1) * 0.5819767f},
        {"smooth middle", Interp::IT_SMOOTH, 1, 0.5f, 4},
        {"spline start", Interp::IT_SPLINE, 1, 0.f, 2},
        {"spline end", Interp::IT_SPLINE, 1, 1.f, 6},
        {"square 2 periods at 0.2", Interp::IT_SQUARE, 2, 0.2f, 2},
        {"square 2 periods at 0.3", Interp::IT_SQUARE, 2, 0.3f, 6},
        {"square 2 periods at 0.6", Interp::IT_SQUARE, 2, 0.6f, 2},
        {"triangle top", Interp::IT_TRIANGLE, 1, 0.5f, 6},
        {"triangle middle", Interp::IT_TRIANGLE, 1, 0.25f, 4},
        {"sine start", Interp::IT_SINE, 1, 0.f, 2},
        {"sine top", Interp::IT_SINE, 1, 0.5f, 6},
        {"sine end", Interp::IT_SINE, 1, 1.f, 2},
        {"saw middle of second period", Interp::IT_SAW, 2, 0.75f, 4},
    };
    for (const Case& c : cases) {
        Interp in = Segment(c.type, c.periods, 2.f, 6.f);
        EXPECT_NEAR(in.Evaluate(c.t), c.expected, 1e-3f) << c.name;
    }
    EXPECT_TRUE(Failures().empty());
}

TEST(aInterpolator, KnotsSortAndChooseTheirSegment)
{
    Interp two(Interp::IT_LINEAR, 1, &Record);
    two.SetKnotValue(0, 2);
    two.SetKnotValue(1, 4);
    EXPECT_FLOAT_EQ(two.Evaluate(0.25f), 2.5f);

    // A step knot added last sorts between the constructor's two knots.
    Interp step(Interp::IT_LINEAR, 1, &Record);
    // The values are now 0, 10 and 0 at 0, 0.5 and 1. At 0.25 the linear first half is midway to
    // 10; from 0.5 on the step holds 10, even at 1.
    step.AddKnot(0.5f, 10, Interp::IT_STEP, 1);
    EXPECT_FLOAT_EQ(step.Evaluate(0.25f), 5.f);
    EXPECT_FLOAT_EQ(step.Evaluate(0.75f), 10.f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.f), 10.f);

    // Type 10 takes the default type (here a step).
    Interp def(Interp::IT_STEP, 1, &Record);
    def.AddKnot(0.5f, 8, Interp::IT_N_INTERPOLATORS, 1);
    // GetKnots keeps the order of adding, so back() is the new knot although it lies in the middle
    // by position.
    EXPECT_EQ(def.GetKnots().back().type, Interp::IT_STEP);
    EXPECT_FLOAT_EQ(def.Evaluate(0.75f), 8.f);

    // Equal positions keep their order: the later knot starts the last segment.
    Interp same(Interp::IT_LINEAR, 1, &Record);
    same.AddKnot(1.f, 7, Interp::IT_LINEAR, 1);
    // Index 1 is still the constructor's end knot. A result of 7 below would mean that the added
    // knot had been sorted ahead of it.
    same.SetKnotValue(1, 3);
    EXPECT_FLOAT_EQ(same.Evaluate(1.f), 3.f);
    EXPECT_TRUE(Failures().empty());
}

TEST(aInterpolator, BadArgumentsAreReportedAndChangeNothing)
{
    Failures().clear();
    Interp in(Interp::IT_LINEAR, 1, &Record);
    in.SetKnotValue(1, 4);
    // Both the position and the period count are bad, so this one call makes the first two entries
    // of the expected list.
    in.AddKnot(1.5f, 1, Interp::IT_LINEAR, 0);
    in.SetKnotValue(7, 99);
    // This call breaks the type half of the check and the next one the index half; both report the
    // same expression.
    in.SetKnotInterpolation(0, 11);
    in.SetKnotInterpolation(9, 1);
    EXPECT_FLOAT_EQ(in.Evaluate(-1.f), 0.f);  // clamped to 0
    EXPECT_FLOAT_EQ(in.Evaluate(2.f), 4.f);   // clamped to 1: the end of the first segment
    EXPECT_FLOAT_EQ(in.EvaluateSegment(5, 0.5f), 0.f);
    EXPECT_FLOAT_EQ(in.EvaluateSegment(0, 3.f), 4.f);
    // An unknown type falls back to the default one instead of reading past the table.
    in.AddKnot(0.5f, 2, 42, 1);
    // The new knot has the value 2 at 0.5, so a linear start from 0 is at 1 halfway there.
    EXPECT_FLOAT_EQ(in.Evaluate(0.25f), 1.f);
    // The knot asked at 1.5 was put at 1, after the constructor's knot there.
    EXPECT_FLOAT_EQ(in.GetKnots()[2].pos, 1.f);
    // Sorted, the values are 0, 2, 4 and 1; segment 2 joins the two knots at position 1, and its
    // middle is (4 + 1) / 2.
    EXPECT_FLOAT_EQ(in.EvaluateSegment(2, 0.5f), 2.5f);

    // In the order of the calls above. The unknown type 42 adds no entry: it is replaced without a
    // report.
    const std::vector<std::string> expected = {
        "aInterpolator<float,0>::AddKnot: periodsCount > 0",
        "aInterpolator<float,0>::AddKnot: pos >= 0.0f && pos <= 1.0f",
        "aInterpolator<float,0>::SetKnotValue: index < m_knots.size()",
        "aInterpolator<float,0>::SetKnotInterpolation: index < m_knots.size() && type < IT_N_INTERPOLATORS",
        "aInterpolator<float,0>::SetKnotInterpolation: index < m_knots.size() && type < IT_N_INTERPOLATORS",
        "aInterpolator<float,0>::Evaluate: pos >= 0.0f && pos <= 1.0f",
        "aInterpolator<float,0>::Evaluate: pos >= 0.0f && pos <= 1.0f",
        "aInterpolator<float,0>::EvaluateSegment: index < m_sortedKnots.size()-1",
        "aInterpolator<float,0>::EvaluateSegment: pos >= 0.0f && pos <= 1.0f",
    };
    EXPECT_EQ(Failures(), expected);
    Failures().clear();
}
