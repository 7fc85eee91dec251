/*
 * Gives sound tests an engine that is shut down before and after each test, a folder for generated
 * audio files and helpers to look at the mixer. A test writes a file, loads and plays it through
 * aSound, then calls Pull to mix frames and checks the samples.
 */
#pragma once
#include "platform/audio/System.h"
#include "platform/core/Clock.h"
#include "umbr/kernel/testing/LogCapture.h"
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

namespace testkit {

// Every test starts a fresh engine on the manual output, with its own folder and log.
struct SoundFixture : ::testing::Test {
    // Must stay the first member: log and dir are initialised from it.
    testkit::LogFolder folder{"umbr_sound_"};
    testkit::LogCapture& log = folder.log;
    const std::filesystem::path dir = folder.dir.Dir();

    void SetUp() override
    {
        // Chosen before the engine starts again, which happens when an aSound is constructed and
        // finds no system.
        plat::snd::SetDefaultOutput(plat::snd::OutputType::Manual);
        aSound::GetEngine().Shutdown();
    }
    void TearDown() override
    {
        aSound::GetEngine().Shutdown();
        // A clock pinned by one test must not stay pinned for the next.
        plat::clock::Unpin();
    }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        std::filesystem::path p = dir / name;
        // Lets the name contain subfolders, such as "music/a.wav".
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

    // Needs a started engine, so construct an aSound first.
    plat::snd::System& Sys()
    {
        plat::snd::System* s = aSound::GetEngine().GetSystem();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    std::vector<float> Pull(int frames)
    {
        // Two floats per frame, one for each stereo channel: 480 frames give 960 values.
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

} // namespace testkit
