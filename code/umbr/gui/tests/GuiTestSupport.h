/*
 * Provides GUI tests with a logged private folder, subscribers that record or run a function, and
 * fake image and sound managers. Trace and Handler attach to widgets like ordinary subscribers and
 * answer false, so they do not themselves claim an event. TakeLog and Trace::Take empty what they
 * return, which lets a test check one step at a time. FakeImages hands out pictures that a test
 * has painted beforehand with Make.
 */
#pragma once
#include "umbr/gfx/aImage.h"
#include "umbr/gfx/aImageManagerInterface.h"
#include "umbr/gui/Widget.h"
#include "umbr/kernel/testing/LogCapture.h"
#include "umbr/sound/aAmbientSoundSystem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace guitest {

// A private folder with the log in it; files are written there by the tests.
class GuiTest : public ::testing::Test {
protected:
    // Must stay the first member: log and dir are initialised from it, in order of declaration.
    testkit::LogFolder folder{"umbr_gui_"};
    testkit::LogCapture& log = folder.log;
    const std::filesystem::path dir = folder.dir.Dir();

    // The texts of the log lines so far (after the time stamp), and forgets them.
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> lines = log.Lines();
        log.Clear();
        return lines;
    }
    // Counts whole-line matches only; a text that is just part of a line adds nothing. It works on
    // a list already taken, so several texts can be counted after one TakeLog.
    int CountLog(const std::vector<std::string>& lines, const std::string& text)
    {
        int n = 0;
        for (const std::string& l : lines)
            n += l == text;
        return n;
    }
    std::string Write(const std::string& name, const std::string& text)
    {
        std::filesystem::path p = dir / name;
        // Lets the name contain subfolders, as in "a/b.txt".
        std::filesystem::create_directories(p.parent_path());
        // Binary mode keeps line ends as given, and the temporary stream closes at the end of the
        // statement, so the file is complete before its path is returned.
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
};

// Records widget events as "widget:Event" lines.
class Trace {
public:
    void Watch(GUI::Widget* w, const std::vector<std::string>& events)
    {
        for (const std::string& e : events) {
            // Built once at subscription: a widget named "ok" watched for "Click" gives
            // "ok:Click", even if it is renamed later.
            std::string text = w->GetName() + ":" + e;
            m_connections.push_back(w->SubscribeEvent(e, std::make_shared<Recorder>(this, text)));
        }
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }
    std::vector<std::string> lines;

private:
    struct Recorder : GUI::SubscriberInterface {
        Recorder(Trace* t, std::string s) : trace(t), text(std::move(s)) {}
        bool operator()(const GUI::EventArgs&) const override
        {
            trace->lines.push_back(text);
            return false;
        }
        // Points back to the Trace without owning it, so the Trace must stay at its address and
        // outlive any launch of a watched event.
        Trace* trace;
        std::string text;
    };
    std::vector<GUI::EventConnectionPtr> m_connections;
};

// A handler that runs a function and answers false.
class Handler : public GUI::SubscriberInterface {
public:
    explicit Handler(std::function<void(const GUI::EventArgs&)> f) : m_f(std::move(f)) {}
    bool operator()(const GUI::EventArgs& args) const override
    {
        m_f(args);
        return false;
    }

private:
    std::function<void(const GUI::EventArgs&)> m_f;
};

// Images by name for the server.
class FakeImages : public aImageManagerInterface {
public:
    // The second argument is ignored, and the caller gets a plain pointer to an image that the map
    // still owns.
    aImage* GetImage(const std::string& name, const std::string&) override
    {
        auto it = images.find(name);
        if (it == images.end()) {
            // Leaves a line in the log, so a wrong name shows up in tests that check it.
            a_log("FakeImages: no image '%s'", name.c_str());
            return nullptr;
        }
        return it->second.get();
    }
    bool HasImage(const std::string& name, const std::string&) override { return images.count(name) != 0; }
    // An image of the size filled by a function of the pixel.
    template <class F>
    aImage* Make(const std::string& name, int w, int h, F color)
    {
        auto image = std::make_unique<aImage>(w, h);
        aImage::LockInfo info;
        // Painting needs the lock; without it the image is still stored, just not painted.
        if (image->lock(info)) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    info.SetColorAt(x, y, color(x, y));
            image->unlock();
        }
        // Taken before the move, after which image is null.
        aImage* raw = image.get();
        // Making a second image under the same name destroys the first, and pointers to it go
        // stale.
        images[name] = std::move(image);
        return raw;
    }
    std::map<std::string, std::unique_ptr<aImage>> images;
};

// No sounds: every name is missing.
class NoSounds : public aAmbientSoundSystem::SoundManager {
public:
    bool HasSound(const std::string&, const std::string&) override { return false; }
    aSound* GetSound(const std::string&, const std::string&) override { return nullptr; }
    bool HasTaskPath(const std::string&) override { return false; }
    void AddFileToTask(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    bool UnloadFile(const std::string&, const std::string&) override { return false; }
};

} // namespace guitest
