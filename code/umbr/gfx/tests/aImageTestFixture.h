#pragma once
// Shared set-up of the image, primitive and surface tests: a headless graphics
// server (made before the application object, so it opens no window), the
// application object (the file layer and the "created" checks need it), a
// private folder for pictures and a log file read back by the tests.
#include "ImageGen.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aImage.h"
#include "umbr/gfx/aImageData.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/testing/LogCapture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace imagetest {

namespace fs = std::filesystem;

class Fixture : public ::testing::Test {
protected:
    testkit::LogFolder m_folder{"aImageTest_"};
    testkit::LogCapture& log = m_folder.log;
    const std::string m_dir = m_folder.dir.Dir().string();

    // 64 x 64 game screen; `fullscreen16` makes a 16-bit full-screen display mode.
    void MakeServers(bool fullscreen16)
    {
        m_app.reset();
        m_server.reset();
        m_server = std::make_unique<aGraphServer>(64, 64, fullscreen16, false, !fullscreen16, "test", 0, false, true);
        m_app = std::make_unique<aApplication>();
    }

    void SetUp() override
    {
        MakeServers(false);
    }
    void TearDown() override
    {
        m_app.reset();
        m_server.reset();
    }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const std::string path = m_dir + "/" + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    plat::gfx::Device& Device() { return *m_server->getDevice(); }
    // A scene cleared to `clear`, with point filtering so that texels land exactly.
    void Begin(uint32_t clear = 0xFF000000)
    {
        m_server->setClearColor(clear);
        ASSERT_TRUE(m_server->beginScene());
        m_server->setLinearFilter(false);
    }
    void End() { m_server->endScene(); }
    uint32_t Pixel(int x, int y) { return Device().BackBuffer()->TexelAt(x, y); }

    // An A8R8G8B8 picture from ARGB texels, read through a PNG file.
    aImage FromPicture(const imagegen::Picture& p, const std::string& name, uint32_t format = 21)
    {
        return aImage(Write(name, imagegen::EncodePng(p)), format, format);
    }

    std::unique_ptr<aGraphServer> m_server;
    std::unique_ptr<aApplication> m_app;
};

// 0xAARRGGBB channel.
inline int Ch(uint32_t c, int shift) { return int((c >> shift) & 255); }
inline bool Near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(Ch(a, shift) - Ch(b, shift)) > tolerance)
            return false;
    return true;
}

} // namespace imagetest
