// Fuzz target: trajectory files and saved curve states. The first byte picks
// the reader: even reads the rest as a trajectory file, odd as a curve state;
// the curve that loaded is measured, walked, moved and saved again.
#include "umbr/kernel/fuzz/FuzzFiles.h"

#include "umbr/gfx/aCurve.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    aCurve curve;
    bool loaded;
    if (data[0] & 1) {
        loaded = curve.LoadState(data + 1, size - 1);
    } else {
        const std::string path = fuzz::Shared().Path("t.trj");
        fuzz::Shared().WriteFile("t.trj", std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
        aTrajectory trajectory;
        trajectory.Load(path);
        loaded = curve.Load(path);
    }
    if (!loaded)
        return 0;
    float left, top, width, height;
    curve.GetBounds(left, top, width, height);
    curve.GetLength();
    const int32_t points = int32_t(curve.GetPointsCount());
    curve.GetLengthBetween(0, points - 1);
    curve.GetLengthBetween(points, -1);
    aCurve::PathPoint at;
    for (float f : {0.f, 0.3f, 1.f, 1.5f, -1.f})
        curve.GetPointAt(f, at);
    curve.SetStopPoint(points / 2);
    curve.StartWalk();
    for (int i = 0; i < 64 && curve.IsWalking(); ++i) {
        curve.Walk(i % 3 == 0 ? 25.0 : 3.5);
        float x, y, direction;
        curve.GetPosition(x, y, &direction);
    }
    // The state saves and loads back into another curve.
    std::vector<uint8_t> state(curve.SaveState(nullptr));
    curve.SaveState(state.data());
    aCurve again;
    if (!again.LoadState(state.data(), state.size()))
        __builtin_trap();
    curve.Move(5.f, -3.f, false);
    curve.Move(1.f, 1.f, true);
    curve.Rotate(aVec2(10, 10), 0.5f);
    curve.SetPos(0.f, 0.f);
    return 0;
}
