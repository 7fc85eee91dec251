/*
 * Gives each test a fresh mixer whose time stands still until the test pulls frames, so positions
 * and samples can be checked exactly. SetUp starts it, Make and Wav turn bytes or PCM into sounds,
 * Play puts them on channels and Pull mixes them. Pulling 4410 frames moves a playing channel on
 * by 100 ms.
 */
#pragma once
#include "platform/audio/System.h"

#include "SoundGen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace testkit {

// A mixer on manual output at 44100 Hz and helpers that make sounds from PCM.
struct MixerFixture : ::testing::Test {
    std::unique_ptr<plat::snd::System> sys;

    void SetUp() override
    {
        ASSERT_EQ(plat::snd::System::Create(sys), plat::snd::Result::Ok);
        // The output is chosen before init; the 64 channels asked for there are the number the
        // stealing test fills.
        ASSERT_EQ(sys->setOutput(plat::snd::OutputType::Manual), plat::snd::Result::Ok);
        ASSERT_EQ(sys->init(64), plat::snd::Result::Ok);
    }

    plat::snd::Sound Make(const std::vector<uint8_t>& bytes, bool stream = false,
                          plat::snd::Result expect = plat::snd::Result::Ok)
    {
        using namespace plat::snd;
        // Copied, and shared with the mixer through keepAlive, so a caller may pass a temporary.
        auto keep = std::make_shared<std::vector<uint8_t>>(bytes);
        CreateSoundExInfo info;
        info.length = static_cast<uint32_t>(keep->size());
        info.keepAlive = keep;
        Sound s;
        uint32_t mode = Mode::OpenMemory | Mode::AccurateTime | (stream ? Mode::CreateStream : Mode::CreateSample);
        EXPECT_EQ(sys->createSound(keep->data(), mode, &info, s), expect);
        return s;
    }
    plat::snd::Sound Wav(const soundgen::Pcm& pcm, bool stream = false) { return Make(soundgen::EncodeWav(pcm, true), stream); }

    plat::snd::Channel Play(const plat::snd::Sound& s, bool paused = false)
    {
        plat::snd::Channel ch;
        EXPECT_EQ(sys->playSound(plat::snd::ChannelFree, s, paused, ch), plat::snd::Result::Ok);
        return ch;
    }

    // Renders frames of interleaved stereo.
    std::vector<float> Pull(int frames)
    {
        // Two floats a frame, left then right.
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        EXPECT_EQ(sys->Mix(out.data(), frames), plat::snd::Result::Ok);
        return out;
    }

    static float Peak(const std::vector<float>& v)
    {
        float p = 0.0f;
        for (float x : v)
            p = std::max(p, std::abs(x));
        return p;
    }
};

} // namespace testkit
