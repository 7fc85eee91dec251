#pragma once
// Shared by the spy object tests: a private folder for fixture files, the log
// read back, the clock pinned and random seeded, and on demand a headless
// graphics server of the game's size with the resource hub (and the GUI
// server) over that folder.
#include "game/SpyGame/items/objects/CSpyObject.h"
#include "game/SpyGame/items/objects/SpyObjectRegistry.h"

#include "ImageGen.h"
#include "platform/core/Clock.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Texture.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/a_log.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/util/aRandom.h"
#include "umbr/video/aVideoDeviceTexture.h"
#include "umbr/video/aVideoFrame.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace objtest {

namespace fs = std::filesystem;

using Keys = std::vector<std::pair<std::string, std::string>>;

// An options file with one section, current.
inline std::unique_ptr<aOptionsFile> Section(const std::string& name, const Keys& keys)
{
    auto options = std::make_unique<aOptionsFile>();
    options->AddSection(name);
    options->SelectSection(name);
    for (const auto& [key, value] : keys)
        options->SetValue(key, value);
    return options;
}

class Fixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        static std::atomic<int> counter{0};
        m_dir = fs::temp_directory_path() /
                ("vorn_objects_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        ASSERT_TRUE(aLogFile::Open((m_dir / "test.log").string(), true));
        plat::clock::Pin(1'000'000'000);
        a_srand(1);
    }
    void TearDown() override
    {
        gui.reset();
        hub.reset();
        app.reset();
        if (graph) {
            aVideoFrame::SetTextureFactory(nullptr);
            graph.reset();
        }
        aLogFile::Close();
        plat::clock::Unpin();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    // The graphics server (made before the application: no window), the
    // application and the resource hub; the GUI server when asked.
    void MakeServers(bool withGui = false)
    {
        graph = std::make_unique<aGraphServer>(1024, 768, false, false, true, "test", 0, false, true);
        aVideoFrame::SetTextureFactory([this](uint32_t w, uint32_t h) -> std::unique_ptr<aVideoTexture> {
            return std::make_unique<aVideoDeviceTexture>(*graph->getDevice(), w, h);
        });
        app = std::make_unique<aApplication>();
        hub = std::make_unique<CResManager>();
        if (withGui)
            gui = std::make_unique<GUI::Server>(hub->GetImageManager(), hub->GetSoundManager());
        ClearLog(); // the servers' start-up lines
    }

    // Folder path ending in "/".
    std::string Dir(const std::string& sub = "") const
    {
        std::string path = (m_dir / sub).string();
        if (path.back() != '/')
            path += '/';
        return path;
    }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        const fs::path p = m_dir / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }
    std::string WriteText(const std::string& name, const std::string& text) const
    {
        return Write(name, std::vector<uint8_t>(text.begin(), text.end()));
    }

    std::vector<std::string> LogLines() const
    {
        std::ifstream in(m_dir / "test.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            const size_t tab = line.find('\t');
            lines.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
        }
        return lines;
    }
    bool LogHas(const std::string& text) const
    {
        const auto lines = LogLines();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    // A line starting with the text.
    bool LogHasPrefix(const std::string& prefix) const
    {
        for (const std::string& line : LogLines())
            if (line.rfind(prefix, 0) == 0)
                return true;
        return false;
    }
    std::string LogText() const
    {
        std::string all;
        for (const std::string& line : LogLines())
            all += line + "\n";
        return all;
    }
    void ClearLog()
    {
        aLogFile::Close();
        ASSERT_TRUE(aLogFile::Open((m_dir / "test.log").string(), true));
    }

    // A picture registered in the image manager under name and group.
    void AddImage(const std::string& name, const std::string& group, const imagegen::Picture& picture)
    {
        Write("images/" + name + ".png", imagegen::EncodePng(picture));
        hub->GetImageManager()->LoadFile(Dir("images"), name + ".png 8888 8888", group);
    }

    // An object of the kind from one section, initialised and reset.
    std::unique_ptr<CSpyObject> Make(const std::string& kind, const std::string& name, const Keys& keys,
                                     const std::string& group = "Room", const std::string& folder = "")
    {
        auto object = CreateSpyObject(kind);
        if (!object)
            return nullptr;
        auto options = Section(name, keys);
        object->Init(name, group, *options, folder.empty() ? Dir() : folder);
        object->Reset();
        return object;
    }

    // One frame on a cleared back buffer with point filtering.
    void Render(const std::function<void()>& draw, uint32_t clear = 0xFF000000)
    {
        graph->setClearColor(clear);
        ASSERT_TRUE(graph->beginScene());
        graph->setLinearFilter(false);
        draw();
        graph->endScene();
    }
    uint32_t Pixel(int x, int y) const { return graph->getDevice()->BackBuffer()->TexelAt(x, y); }

    fs::path m_dir;
    std::unique_ptr<aGraphServer> graph;
    std::unique_ptr<aApplication> app;
    std::unique_ptr<CResManager> hub;
    std::unique_ptr<GUI::Server> gui;
};

} // namespace objtest
