// The sample investigation's microscope: opened from the Study's microscope,
// with the blood exam's controls built from the sample room.ini.
#include "game/SpyGame/Rooms/MiniGames/CBloodExamMicroscope.h"
#include "game/SpyGame/puzzles/CBloodMicroscope.h"
#include "game/SpyGame/puzzles/CDiscreteSelector.h"
#include "game/SpyGame/puzzles/CRadioButtons.h"
#include "game/SpyGame/testing/RoomDriver.h"

using namespace roomtest;

namespace {

// Runs the sample game's rooms without a player: each test enters the microscope room, sets item
// flags or calls the exam's own methods, then reads back items, messages or pixels. Setup must
// finish opening the demo before a test can enter a room.
class SampleMicroscope : public RoomDriver {
protected:
    void SetUp() override
    {
        RoomDriver::SetUp();
        // GTEST_SKIP returns from SetUp, so without the staged game neither Open nor the test body
        // runs.
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
        Open(Demo);
        log.Clear();
    }
};

TEST_F(SampleMicroscope, TheStudysMicroscopeOpensTheBloodExam)
{
    CRoomBase& study = Enter("Study");
    // The click only yields a state and a target name; the test itself then enters the target
    // room.
    EXPECT_EQ(ClickAt(665, 250), CRoomBase::StateZoomRoom);
    EXPECT_EQ(study.GetZoomRoomTarget(), "BloodExamMicroscope");

    auto& exam = dynamic_cast<CBloodExamMicroscope&>(Enter("BloodExamMicroscope"));
    ASSERT_TRUE(exam.IsBloodExam());
    // An ASSERT, because the lens and filter counts below dereference this pointer.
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

// The blood exam's result stays its flag but is not shown over the fibre exam.
TEST_F(SampleMicroscope, TheBloodResultGoesWhenTheFibreExamStarts)
{
    auto& exam = dynamic_cast<CBloodExamMicroscope&>(Enter("BloodExamMicroscope"));
    Item("BLOOD_EXAM").SetVisible(true);
    exam.CreateControls();
    exam.Cheat();
    Step();
    // Taken once, 8 pixels in from the item's position on both axes, so both colour checks read
    // the same spot.
    const auto [x, y] = std::pair{int(Item("BLOOD_PUZZLEWON").GetPosition().x) + 8,
                                  int(Item("BLOOD_PUZZLEWON").GetPosition().y) + 8};
    ASSERT_TRUE(Item("BLOOD_PUZZLEWON").IsVisible());
    EXPECT_EQ(Pixel(x, y), 0x2A7A3Au) << "BLOOD ANALYSED";

    // The flag comes first, then CreateControls runs again; after that the room reports the fibre
    // exam.
    Item("FIBER_EXAM").SetVisible(true);
    exam.CreateControls();
    Enter("BloodExamMicroscope");
    Step();
    ASSERT_TRUE(exam.IsFiberExam());
    // The flag stays visible while the pixel check below differs, so IsVisible alone does not
    // prove the result is drawn.
    EXPECT_TRUE(Item("BLOOD_PUZZLEWON").IsVisible()) << "the lab's flag";
    EXPECT_FALSE(Item("FIBER_PUZZLEWON").IsVisible());
    EXPECT_NE(Pixel(x, y), 0x2A7A3Au) << "no BLOOD ANALYSED over the fibre exam";
}

// The blood analysed, Mira's line on the card's settings gives way to the
// result.
TEST_F(SampleMicroscope, TheEntryLineEndsOnceTheBloodIsAnalysed)
{
    Enter("Study");
    auto& exam = dynamic_cast<CBloodExamMicroscope&>(Enter("BloodExamMicroscope"));
    ASSERT_TRUE(exam.IsBloodExam());
    // Left open on purpose: the final check then shows that the result replaces this line.
    EXPECT_NE(Message(), u"") << "her line on the card's settings";
    // Called directly, so the flag and the message must both be set by the time it returns, with
    // no Step between.
    exam.OnUploadFinished();
    EXPECT_TRUE(Item("BLOOD_PUZZLEWON").IsVisible());
    EXPECT_EQ(Message(), u"The blood is analysed: its image has gone to the lab.");
}

} // namespace
