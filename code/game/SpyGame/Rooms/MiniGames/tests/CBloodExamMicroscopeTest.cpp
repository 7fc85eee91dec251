// The blood exam microscope on the staged sample room (written again under
// a recording class): focus slider 21 stops from y 110 (15 apart), light
// slider 5 stops (75 apart), lens buttons x10 x40 x100, six filters. Blood
// targets: focus 14, light stop 3, lens x100, filter 2; fibre: focus 12,
// light stop 4, lens x10, filter 5.
#include "game/SpyGame/Rooms/MiniGames/CBloodExamMicroscope.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/puzzles/CBloodMicroscope.h"
#include "game/SpyGame/puzzles/CDiscreteSelector.h"
#include "game/SpyGame/puzzles/CRadioButtons.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "platform/core/testing/TempDir.h"

#include <filesystem>

using namespace roomtest;

namespace {

// Hears the controls' calls before the room does.
class CRecordingMicroscope : public CBloodExamMicroscope {
public:
    // Static because the registry makes the room by name, and a load makes it anew; the record has
    // to outlive each single room.
    static inline std::vector<std::string> calls;
    void OnSelectorChanged(CDiscreteSelector* selector, uint16_t point) override
    {
        // Whatever is not the focus selector is written down as brightness, so the names hold only
        // if the room has stored its focus selector before that selector's first call arrives.
        calls.push_back((selector == GetFocusSelector() ? "focus " : "brightness ") + std::to_string(point));
        // The call is recorded before it is passed on, so calls that the base sets off in turn
        // would follow it in the list.
        CBloodExamMicroscope::OnSelectorChanged(selector, point);
    }
    void OnRadioButtonSelected(CRadioButtons* group, int32_t index) override
    {
        calls.push_back((group == GetLensButtons() ? "lens " : "filter ") + std::to_string(index));
        CBloodExamMicroscope::OnRadioButtonSelected(group, index);
    }
};

// Runs while the program's globals are initialised, so the class name is known before a test
// writes it into a room.ini. The fixture asserts the result.
const bool recording = GetRoomClassRegistry().Register(
    "RecordingMicroscope", [] { return std::unique_ptr<CRoomBase>(std::make_unique<CRecordingMicroscope>()); });

constexpr int FocusX = 180, BrightX = 880;

class BloodExamMicroscopeTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged() || !std::filesystem::exists(StagedFolder() / Sample / "room.ini"))
            GTEST_SKIP() << "needs the staged game (stage_game)";
        ASSERT_TRUE(recording);
        WrittenRoom layout;
        layout.name = "BloodExamMicroscope";
        layout.folder = "Puzzles";
        // Reads a whole folder tree into a map from relative path to file content. A missing
        // folder makes the iterator throw.
        const auto copy = [](const std::filesystem::path& from, std::map<std::string, std::string>& into) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(from))
                if (entry.is_regular_file())
                    into[std::filesystem::relative(entry.path(), from).string()] = testkit::ReadFile(entry.path());
        };
        copy(StagedFolder() / Sample, layout.data);
        // Cuts off the nine characters of "GameData/", so the language folder is followed by
        // "_Locations/Puzzles/BloodExamMicroscope".
        copy(StagedFolder() / "GameData/Language/English" / Sample.substr(9), layout.text);
        copy(StagedFolder() / "GameData/_Investigations/1.Demo/BloodExamMicroscope", layout.investigation);
        std::string& ini = layout.data["room.ini"];
        // 27 is the length of the text searched for: 8 for "Class = " and 19 for the class name.
        // If the staged file lacked that text, the replace would throw instead of leaving the
        // plain class in place.
        ini.replace(ini.find("Class = BloodExamMicroscope"), 27, "Class = RecordingMicroscope");
        OpenWritten(layout);
        Enter("BloodExamMicroscope");
        // Building the controls on entry already makes calls; they are dropped so a test sees its
        // own only.
        CRecordingMicroscope::calls.clear();
    }
    CBloodExamMicroscope& Room() { return dynamic_cast<CBloodExamMicroscope&>(*room); }
    CBloodMicroscope& Scope()
    {
        EXPECT_NE(Room().GetMicroscope(), nullptr);
        return *Room().GetMicroscope();
    }
    // The settings as the microscope holds them: focus, brightness, lens, filter.
    std::vector<int32_t> Settings()
    {
        return {Scope().GetFocus(), Scope().GetBrightness(), Scope().GetLens(), Scope().GetFilter()};
    }
    void Frames(float seconds)
    {
        // The small margin keeps rounding in the summed time from adding one frame too many.
        for (float t = 0.f; t < seconds - 1e-4f; t += FrameTime)
            Step();
    }
    // Every target of the blood exam met through the controls' setters.
    void MeetBloodTargets()
    {
        // Selector stops and button indices count from 0, so Select(2) is the third lens, x100,
        // and Select(1) is filter 2. Stop 3 of the light slider gives brightness 60.
        Room().GetFocusSelector()->SetPosition(14);
        Room().GetBrightnessSelector()->SetPosition(3);
        Room().GetLensButtons()->Select(2);
        Room().GetFilterButtons()->Select(1);
    }
    bool Shown(const std::string& item) { return Item(item).IsVisible(); }

    static inline const std::string Sample = "GameData/_Locations/Puzzles/BloodExamMicroscope";
};

} // namespace

TEST(BloodExamMicroscope, IsRegisteredUnderItsClassName)
{
    EXPECT_TRUE(IsRoomClassRegistered("BloodExamMicroscope"));
    const std::shared_ptr<CRoomBase> room = GetRoomClassRegistry().Create("BloodExamMicroscope");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GetClassName(), "BloodExamMicroscope");
    EXPECT_NE(dynamic_cast<CBloodExamMicroscope*>(room.get()), nullptr);
}

TEST_F(BloodExamMicroscopeTest, StartingSettingsOfBothExams)
{
    EXPECT_TRUE(Room().IsBloodExam());
    // Focus stop 1, light stop 1 (20 of 100), the first lens and the fourth filter. None of the
    // four meets a blood target, so the exam can't start out solved.
    EXPECT_EQ(Settings(), (std::vector<int32_t>{1, 20, 0, 3}));
    EXPECT_EQ(Scope().GetLenses().front(), room->FindItem("BLOOD_X10"));
    EXPECT_EQ(room->GetRoomFlags()[2], 1);

    // The visible "FIBER_EXAM" item selects the second exam, but the settings change only when the
    // controls are built again.
    Item("FIBER_EXAM").SetVisible(true);
    Room().CreateControls();
    EXPECT_TRUE(Room().IsFiberExam());
    EXPECT_EQ(Settings(), (std::vector<int32_t>{0, 0, 1, 5}));
    EXPECT_EQ(Scope().GetLenses().front(), room->FindItem("FIBER_X10"));
}

TEST_F(BloodExamMicroscopeTest, BrightnessIsThePointShareOfOneHundred)
{
    // The share is taken of the five stops and not of the last index: 3 * 100 / 5 is 60, and the
    // last stop, 4, gives 80 and never 100.
    for (const auto& [point, brightness] : {std::pair{3, 60}, {4, 80}, {0, 0}}) {
        Room().GetBrightnessSelector()->SetPosition(point);
        EXPECT_EQ(Scope().GetBrightness(), brightness) << point;
    }
    Room().GetFocusSelector()->SetPosition(17);
    EXPECT_EQ(Scope().GetFocus(), 17);
}

TEST_F(BloodExamMicroscopeTest, PlayedWithTheMouseToTheWinFlag)
{
    // Light: two presses below the marker (stop 1 to 3).
    Press(BrightX, 300);
    Release();
    Press(BrightX, 400);
    Release();
    // Focus: the marker (centre 125) dragged to stop 14 (centre 320).
    Press(FocusX, 125);
    // Stop 14 lies at 110 + 14 * 15 = 320; the mouse ends one pixel beyond it, so the marker has
    // to settle on the nearest stop.
    MoveTo(FocusX, 321);
    Step();
    Release();
    // Item names count from 1 and settings from 0: "LENS_3" sets lens 2 and "FILTER_2" sets filter
    // 1.
    ClickOn("LENS_3");
    ClickOn("FILTER_2");
    EXPECT_EQ(Settings(), (std::vector<int32_t>{14, 60, 2, 1}));
    EXPECT_TRUE(Scope().AreTargetsReached());
    for (const char* lamp : {"IND_FOCUS", "IND_BRIGHTNESS", "IND_LENS", "IND_FILTERS"})
        EXPECT_TRUE(Shown(lamp)) << lamp;
    EXPECT_GT(Room().GetUploadDelay(), 0.f);
    // The two waits stand on either side of the one-second delay: nothing is sent after 0.9 s, and
    // the upload runs after 1.1 s.
    Frames(0.9f);
    EXPECT_FALSE(Scope().IsUploading());
    Frames(0.2f);
    EXPECT_TRUE(Scope().IsUploading());
    EXPECT_TRUE(Room().GetFocusSelector()->IsLocked());
    EXPECT_TRUE(Room().GetBrightnessSelector()->IsLocked());
    EXPECT_EQ(room->GetRoomFlags()[2], 0); // the solve button withdrawn
    Press(BrightX, 400); // locked: ignored
    Release();
    EXPECT_EQ(Scope().GetBrightness(), 60);
    // The flag comes with the end of the upload, not with its start, so it must still be hidden
    // here.
    EXPECT_FALSE(Shown("BLOOD_PUZZLEWON"));
    Frames(3.f);
    EXPECT_TRUE(Shown("BLOOD_PUZZLEWON"));
    EXPECT_FALSE(Shown("FIBER_PUZZLEWON"));
    // A win by play leaves this switch alone; the cheat raises it.
    EXPECT_FALSE(microscopeSolvedOnRequest);
}

// Entered again, the microscope offers its solve button only while the
// running exam's image is still to be sent.
TEST_F(BloodExamMicroscopeTest, EnteredAgainItOffersTheSolveOnlyForAnExamNotSent)
{
    const struct {
        const char* state;
        std::vector<std::string> shown;
        int offered;
    } cases[] = {{"blood running", {}, 1},
                 {"blood sent", {"BLOOD_PUZZLEWON"}, 0},
                 {"fibre running", {"BLOOD_PUZZLEWON", "FIBER_EXAM"}, 1},
                 {"fibre sent", {"BLOOD_PUZZLEWON", "FIBER_EXAM", "FIBER_PUZZLEWON"}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // Hides all three flags first, so a row does not depend on what the row before it left
        // visible.
        for (const char* item : {"BLOOD_PUZZLEWON", "FIBER_EXAM", "FIBER_PUZZLEWON"})
            Item(item).SetVisible(false);
        for (const std::string& item : c.shown)
            Item(item).SetVisible(true);
        // The offer is decided on entry, so the room is left and entered again after its flags
        // have changed.
        room->Leave();
        room->Entry(nullptr);
        EXPECT_EQ(room->GetRoomFlags()[2], c.offered);
    }
}

TEST_F(BloodExamMicroscopeTest, ABrokenTargetWithinTheSecondCancelsTheUpload)
{
    MeetBloodTargets();
    Frames(0.5f);
    ClickOn("LENS_1");
    // The delay is set back and not paused. Had the remaining half second been kept, the upload
    // would already run at the check 0.9 s after the targets are met again.
    EXPECT_EQ(Room().GetUploadDelay(), 0.f);
    Frames(2.f);
    EXPECT_FALSE(Scope().IsUploading());
    ClickOn("LENS_3"); // met again: a new whole second
    Frames(0.9f);
    EXPECT_FALSE(Scope().IsUploading());
    Frames(0.2f);
    EXPECT_TRUE(Scope().IsUploading());
}

TEST_F(BloodExamMicroscopeTest, CheatRaisesTheRunningExamsFlagWithoutUpload)
{
    // The switch is shared by all tests in the program, so it is cleared before use and again at
    // the end.
    microscopeSolvedOnRequest = false;
    room->Cheat();
    EXPECT_TRUE(Shown("BLOOD_PUZZLEWON"));
    EXPECT_FALSE(Scope().IsUploading());
    EXPECT_TRUE(microscopeSolvedOnRequest);
    EXPECT_EQ(room->GetRoomFlags()[2], 0);

    Item("FIBER_EXAM").SetVisible(true);
    Room().CreateControls();
    room->Cheat();
    EXPECT_TRUE(Shown("FIBER_PUZZLEWON"));
    microscopeSolvedOnRequest = false;
}

TEST_F(BloodExamMicroscopeTest, WithoutTheBloodFlagNoControlsAndNoWin)
{
    // The fibre flag is shown on purpose: without "BLOOD_EXAM" it does not start an exam by
    // itself.
    Item("BLOOD_EXAM").SetVisible(false);
    Item("FIBER_EXAM").SetVisible(true);
    Room().CreateControls();
    EXPECT_EQ(Room().GetMicroscope(), nullptr);
    EXPECT_EQ(Room().GetFocusSelector(), nullptr);
    EXPECT_EQ(Room().GetLensButtons(), nullptr);
    for (const char* lens : {"BLOOD_X10", "BLOOD_X40", "BLOOD_X100"})
        EXPECT_FALSE(Shown(lens));
    // A click, a frame and the cheat all run here with no controls built, and none of them may
    // raise a win flag.
    ClickOn("LENS_3");
    Step();
    room->Cheat();
    EXPECT_FALSE(Shown("BLOOD_PUZZLEWON"));
    EXPECT_FALSE(Shown("FIBER_PUZZLEWON"));
    microscopeSolvedOnRequest = false;
}

TEST_F(BloodExamMicroscopeTest, LoadBuildsTheControlsFirstThenRestoresThemInOrder)
{
    // All four settings are moved away from their starting values, so a load that restored nothing
    // would be noticed.
    Room().GetFocusSelector()->SetPosition(9);
    Room().GetBrightnessSelector()->SetPosition(4);
    ClickOn("LENS_2");
    ClickOn("FILTER_6");
    const auto unit = SaveRoom();
    CRecordingMicroscope::calls.clear();
    LoadRoom(*unit);
    // The order matters: building the controls applies the starting settings, so a saved block
    // read before that would be overwritten by them.
    EXPECT_EQ(CRecordingMicroscope::calls,
              (std::vector<std::string>{// the reset of the room made again
                                        "brightness 1", "focus 1", "lens 0", "filter 3",
                                        // the load: built afresh with the starting settings
                                        "brightness 1", "focus 1", "lens 0", "filter 3",
                                        // then each control's block
                                        "focus 9", "brightness 4", "lens 1", "filter 5"}));
    EXPECT_EQ(Settings(), (std::vector<int32_t>{9, 80, 1, 5}));
    EXPECT_TRUE(Shown("LENS_2_ON"));
    EXPECT_FALSE(Shown("LENS_1_ON"));
}
