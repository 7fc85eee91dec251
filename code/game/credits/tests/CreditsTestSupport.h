#pragma once
#include "game/credits/CameraState.h"
#include "game/credits/TrajectoryBase.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/testing/LogCapture.h"
#include "umbr/util/aRandom.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace credtest {

// A private folder with the log, a fresh camera and a seeded generator.
class CreditsTest : public testkit::LogFolderTest {
protected:
    void SetUp() override
    {
        UC::CameraState::Reset();
        a_srand(7);
    }
    void TearDown() override { UC::CameraState::Reset(); }

    // A trajectory of type T that read the section "[Trajectory]" with the given lines.
    template <typename T>
    std::unique_ptr<T> Make(const std::string& lines)
    {
        aOptionsFile ini(dir.Write("tr" + std::to_string(++m_files) + ".ini", "[Trajectory]\n" + lines));
        ini.SelectSection("Trajectory");
        auto t = std::make_unique<T>();
        t->Read(ini);
        return t;
    }

    // Updates n times by dt; the flags of the last update.
    static int Step(UC::TrajectoryBase& t, int n, float dt)
    {
        int flags = 0;
        for (int i = 0; i < n; ++i)
            flags = t.Update(dt);
        return flags;
    }

private:
    int m_files = 0;
};

} // namespace credtest
