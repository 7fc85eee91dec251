/*
 * Gives graphics tests a desktop of known size and a private log folder, with helpers to draw a
 * flat rectangle and read back a pixel. SetUp installs the display override; TearDown removes it
 * and unpins the clock, so neither carries over into the next test. A derived fixture that
 * overrides these must call them itself.
 */
#pragma once
#include "platform/core/Clock.h"
#include "platform/gfx/Display.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testkit::graph {

// A private folder, the log in it, and a desktop of a chosen size.
class aGraphServerTest : public ::testing::Test {
protected:
    // Must stay declared first: log refers into it and root is initialised from it.
    testkit::LogFolder folder{"umbr_gfx_"};
    testkit::LogCapture& log = folder.log;
    const std::filesystem::path root = folder.dir.Dir();

    void SetUp() override
    {
        Desktop(1920, 1080);
    }
    void TearDown() override
    {
        plat::gfx::display::SetOverride(nullptr);
        plat::clock::Unpin();
    }
    // A zero work size means the default: full width, and the height less 40, so 1920 x 1080 gives
    // 1920 x 1040.
    void Desktop(int w, int h, int workW = 0, int workH = 0)
    {
        plat::gfx::display::Override o;
        o.desktop = {w, h, 60, plat::gfx::Format::X8R8G8B8};
        o.workArea = {0, 0, workW ? workW : w, workH ? workH : h - 40};
        plat::gfx::display::SetOverride(&o);
    }
};

inline uint32_t BackPixel(aGraphServer& g, int x, int y) { return g.getDevice()->BackBuffer()->TexelAt(x, y); }

// A filled rectangle in game pixels with the current states.
inline void FillRect(aGraphServer& g, float x, float y, float w, float h, uint32_t colour)
{
    using plat::gfx::Vertex;
    // Strip order, top pair then bottom pair, so the two triangles share a diagonal and cover the
    // rectangle.
    const Vertex v[4] = {{x, y, 0, 1, colour}, {x + w, y, 0, 1, colour}, {x, y + h, 0, 1, colour},
                         {x + w, y + h, 0, 1, colour}};
    g.getDevice()->SetTexture(nullptr);
    (void)g.getDevice()->DrawPrimitiveUP(plat::gfx::Primitive::TriangleStrip, 2, v);
}

} // namespace testkit::graph
