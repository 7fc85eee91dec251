// The sample investigation's microscope: opened from the Study's microscope,
// with the blood exam's controls built from the sample room.ini.
#include "game/SpyGame/Rooms/MiniGames/CBloodExamMicroscope.h"
#include "game/SpyGame/puzzles/CBloodMicroscope.h"
#include "game/SpyGame/puzzles/CDiscreteSelector.h"
#include "game/SpyGame/puzzles/CRadioButtons.h"
#include "game/SpyGame/testing/RoomDriver.h"

using namespace roomtest;

namespace {

class SampleMicroscope : public RoomDriver {
protected:
    void SetUp() override
    {
        RoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
        Open(Demo);
        log.Clear();
    }
};

TEST_F(SampleMicroscope, TheStudysMicroscopeOpensTheBloodExam)
{
    CRoomBase& study = Enter("Study");
    EXPECT_EQ(ClickAt(665, 250), CRoomBase::StateZoomRoom);
    EXPECT_EQ(study.GetZoomRoomTarget(), "BloodExamMicroscope");

    auto& exam = dynamic_cast<CBloodExamMicroscope&>(Enter("BloodExamMicroscope"));
    ASSERT_TRUE(exam.IsBloodExam());
    ASSERT_NE(exam.GetMicroscope(), nullptr);
    EXPECT_EQ(exam.GetFocusSelector()->GetPointsCount(), 21u);
    EXPECT_EQ(exam.GetBrightnessSelector()->GetPointsCount(), 5u);
    EXPECT_EQ(exam.GetLensButtons()->GetButtons().size(), 3u);
    EXPECT_EQ(exam.GetFilterButtons()->GetButtons().size(), 6u);
    EXPECT_EQ(exam.GetMicroscope()->GetLenses().size(), 3u);
    EXPECT_EQ(exam.GetMicroscope()->GetFilters().size(), 6u);
    for (const std::string& line : Log())
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

} // namespace
