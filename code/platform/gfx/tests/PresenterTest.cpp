/*
 * Checks two pieces of frame presentation that need no window: telling a software OpenGL from its
 * renderer string, and spacing frames on a fixed time grid. Times are passed in as nanoseconds, so
 * the pacer tests never sleep.
 */
#include "platform/gfx/FramePacer.h"
#include "platform/gfx/Presenter.h"

#include <gtest/gtest.h>

#include <vector>

using plat::gfx::FramePacer;
using plat::gfx::Presenter;

// Hardware strings can contain LLVM or Mesa too, so neither word alone may count as software.
// Empty and null strings count as hardware.
TEST(PresenterTest, SoftwareOpenGlIsKnownByItsRendererString)
{
    struct Case {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Presenter::IsSoftwareGl(c.renderer), c.software) << (c.renderer ? c.renderer : "null");
}

TEST(PresenterTest, FramePacerKeepsFramesOnTheRefreshGrid)
{
    constexpr int64_t P = 1'000'000'000 / 50; // 50 Hz: 20 ms
    struct Step {
        int64_t now;
        int64_t wait;
    };
    // Each frame takes a slot P after the last. A frame at P + 3 ms goes at once but the next slot
    // stays at 2P, so lateness does not add up. At 10P the grid restarts, and a frame 1 ns later
    // waits P - 1.
    struct Case {
        const char* name;
        int rate;
        std::vector<Step> steps;
    } cases[] = {
        {"off", 0, {{0, 0}, {1, 0}, {2, 0}}},
        {"first frame goes at once", 50, {{1000, 0}}},
        {"early frames wait for their slot", 50, {{0, 0}, {5'000'000, P - 5'000'000}, {P + 1, P - 1}}},
        {"a slightly late frame keeps the grid", 50, {{0, 0}, {P + 3'000'000, 0}, {2 * P + 1'000'000, 0}, {2 * P + 5'000'000, P - 5'000'000}}},
        {"far behind restarts the grid", 50, {{0, 0}, {10 * P, 0}, {10 * P + 1, P - 1}}},
    };
    for (const Case& c : cases) {
        FramePacer pacer;
        pacer.SetRate(c.rate);
        for (size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(pacer.Wait(c.steps[i].now), c.steps[i].wait) << c.name << " step " << i;
    }
}

// A rate change drops the old slot, which would have made the call at time 1 wait almost 20 ms.
// The new grid starts at 1, so a call at 2 waits until 10,000,001. A negative rate turns pacing
// off.
TEST(PresenterTest, FramePacerStartsAgainWhenTheRateChanges)
{
    FramePacer pacer;
    pacer.SetRate(50);
    EXPECT_EQ(pacer.Wait(0), 0);
    pacer.SetRate(100);
    EXPECT_EQ(pacer.Rate(), 100);
    EXPECT_EQ(pacer.Wait(1), 0); // a new grid from here
    EXPECT_EQ(pacer.Wait(2), 10'000'000 - 1);
    pacer.SetRate(-5);
    EXPECT_EQ(pacer.Wait(3), 0);
}
