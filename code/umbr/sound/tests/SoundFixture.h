/*
 * Runs each sound test against an engine that renders only when asked. SetUp picks the manual
 * output, shuts the shared engine down and opens a log in a temporary folder of the test's own;
 * TearDown undoes this. The write helpers put generated audio in that folder and return the path
 * to load it from. Pull asks the engine's system for frames, which is how a test moves mixer time
 * forward and sees what is heard.
 */
#pragma once
#include "platform/audio/System.h"
#include "platform/core/Clock.h"
#include "umbr/kernel/a_log.h"
#include "umbr/sound/aFModEngine.h"
#include "umbr/sound/aSound.h"

#include "SoundGen.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Every test starts a fresh engine on the manual output, with its own folder and log.
struct SoundFixture : ::testing::Test {
    std::filesystem::path dir;
    std::string logPath;

    void SetUp() override
    {
        // The engine is one object shared by the whole process, so the shutdown drops what an
        // earlier test left in it.
        plat::snd::SetDefaultOutput(plat::snd::OutputType::Manual);
        aSound::GetEngine().Shutdown();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test programs running side by side apart, the suite and test names
        // keep the tests of one program apart. A folder left under a reused id is removed first.
        dir = std::filesystem::temp_directory_path() /
              ("umbr_sound_" + std::to_string(getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        logPath = (dir / "test.log").string();
        ASSERT_TRUE(aLogFile::Open(logPath, true));
    }
    void TearDown() override
    {
        // Engine and log are finished before the folder that holds their files is deleted.
        aSound::GetEngine().Shutdown();
        aLogFile::Close();
        plat::clock::Unpin();
        // With an error code, a failed removal does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        std::filesystem::path p = dir / name;
        // The name may hold subfolders, as in "Room/Sounds/wind.wav". The stream closes on return,
        // so the caller finds a complete file.
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }
    std::string WriteText(const std::string& name, const std::string& text)
    {
        return Write(name, std::vector<uint8_t>(text.begin(), text.end()));
    }
    // A WAV of constant value (exact in the mix).
    std::string ConstantWav(const std::string& name, float value, int64_t frames)
    {
        return Write(name, soundgen::EncodeWav(soundgen::Constant(value, frames), true));
    }
    std::string ToneOgg(const std::string& name, double seconds)
    {
        return Write(name, soundgen::EncodeOgg(soundgen::Tone(440.0, seconds)));
    }

    // The texts of the log lines so far (after the time stamp).
    std::vector<std::string> LogLines()
    {
        std::ifstream in(logPath);
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line)) {
            auto tab = line.find('\t');
            lines.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
        }
        return lines;
    }
    bool LogHas(const std::string& text)
    {
        auto lines = LogLines();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    size_t LogCount(const std::string& prefix)
    {
        // rfind from position 0 can match only at the start of a line, so the prefix is not
        // searched for further in.
        size_t n = 0;
        for (const auto& l : LogLines())
            n += l.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    plat::snd::System& Sys()
    {
        plat::snd::System* s = aSound::GetEngine().GetSystem();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    std::vector<float> Pull(int frames)
    {
        // Two interleaved channels: 10 frames give 20 floats, and frame i starts at index 2 * i.
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        EXPECT_EQ(Sys().Mix(out.data(), frames), plat::snd::Result::Ok);
        return out;
    }
    int Playing()
    {
        int n = 0;
        (void)Sys().getChannelsPlaying(n);
        return n;
    }
};
