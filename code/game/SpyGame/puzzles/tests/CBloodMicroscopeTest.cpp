// The microscope over three lens pictures (white squares 4 x 4 at 300, 300
// on a black screen), four filters, targets lens 2, filter 3, brightness 60,
// and sharp focuses 80 and 20 for the first two lenses only.
#include "ControlRoom.h"

#include "game/SpyGame/puzzles/CBloodMicroscope.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/sound/aSound.h"

#include <limits>
#include <string>

using namespace puzzletest;

namespace {

// Drives the blood microscope through its setters, its upload and its save block, and checks the
// room items it tints or shows, the pixels it draws and the events it reports. Make opens the room
// on first use and builds a microscope from one ini section; Draw renders one frame on black for
// the pixel checks. Microscopes made in one test share the room's items and the one listener, so
// an indicator set by the first is still set when the second is made.
constexpr uint32_t White = 0xFFFFFFFF;
// The three lens pictures lie on the same spot, so a lit pixel there does not tell which lens is
// drawn. The upload bar covers x 600 to 699 and y 500 to 509. The indicators and the bar are not
// named in the ini text below; the microscope finds them by these item names.
const std::vector<Box> Boxes = {
    {"LENS0", 300, 300, 4, 4, false, White}, {"LENS1", 300, 300, 4, 4, false, White},
    {"LENS2", 300, 300, 4, 4, false, White}, {"FILTER", 0, 0, 10, 10, false},
    {"BRIGHT", 0, 0, 10, 10, false},         {"TOP", 0, 0, 10, 10, false},
    {"DIALOG", 0, 0, 10, 10, false},         {"DIALOGTEXT", 0, 0, 10, 10, false},
    {"UPLOAD_INDICATOR", 600, 500, 100, 10, false},
    {"IND_FOCUS", 0, 0, 5, 5, false},        {"IND_BRIGHTNESS", 0, 0, 5, 5, false},
    {"IND_LENS", 0, 0, 5, 5, false},         {"IND_FILTERS", 0, 0, 5, 5, false}};
// Lens and filter numbers count from 0, so target filter 3 is the last of the four colours. Lens
// 2, the target, has no entry in LensFocuses. In Holes the first lens names an item that does not
// exist, and no focuses are given.
const std::string Ini = "[Scope]\nLens = LENS0, LENS1 LENS2\nTopMicroscope = TOP\nFilterItem = FILTER\n"
                        "Filters = FFFF0000, FF00FF00, FF0000FF, FFFFFFFF\nBrightnessItem = BRIGHT\n"
                        "Dialog = DIALOG\nDialogText = DIALOGTEXT\nLensFocuses = 80, 20\n"
                        "TargetBrightness = 60\nTargetFilter = 3\nTargetLens = 2\n"
                        "[Holes]\nLens = GHOST, LENS1\nTargetLens = 0\n";

class BloodMicroscopeTest : public ControlRoomTest {
protected:
    std::unique_ptr<CBloodMicroscope> Make(const std::string& section)
    {
        // Opening the room only once keeps the items' state for a second microscope, which the
        // loading tests need.
        if (!room)
            OpenRoom(Ini, Boxes);
        auto microscope = std::make_unique<CBloodMicroscope>(room, section);
        microscope->SetDelegate(&heard);
        return microscope;
    }
    void Draw(CBloodMicroscope& microscope)
    {
        graph->setClearColor(0xFF000000);
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(graph->beginScene());
        microscope.Render();
        graph->endScene();
    }
    aSound* Lamp() { return room->GetSound("microscope_lamp_on"); }
};

} // namespace

TEST_F(BloodMicroscopeTest, BrightnessTintsTheOverlay)
{
    auto microscope = Make("Scope");
    // 50 is neutral and fully clear; below it the overlay is black, above it white, with an alpha
    // that grows with the distance. 25 is half way to 0, so alpha is 0x80. The order of the rows
    // matters: 101 is refused, so the colour of 75 must still stand.
    const std::pair<uint8_t, uint32_t> cases[] = {
        {50, 0x00000000}, {0, 0xFF000000}, {100, 0xFFFFFFFF}, {25, 0x80000000}, {75, 0x80FFFFFF}, {101, 0x80FFFFFF}};
    for (const auto& [value, colour] : cases) {
        microscope->SetBrightness(value);
        EXPECT_EQ(Item("BRIGHT").GetColor(), colour) << int(value);
    }
    EXPECT_EQ(microscope->GetBrightness(), 75); // 101 ignored
    microscope->SetFilter(1);
    EXPECT_EQ(Item("FILTER").GetColor(), 0xFF00FF00u);
    // Four filters make 3 the highest number, so 4 is refused and filter 1 stays.
    microscope->SetFilter(4);
    EXPECT_EQ(microscope->GetFilter(), 1);
}

TEST_F(BloodMicroscopeTest, LensBeyondTheFocusesKeepsTheFocusLens)
{
    auto microscope = Make("Scope");
    EXPECT_EQ(microscope->GetFocusLens(), -1);
    microscope->SetLens(1);
    EXPECT_EQ(microscope->GetFocusLens(), 1);
    // Lens 2 has no focus of its own. It becomes the current lens, while the focus goes on being
    // measured against lens 1.
    microscope->SetLens(2);
    EXPECT_EQ(microscope->GetLens(), 2);
    EXPECT_EQ(microscope->GetFocusLens(), 1);
    // Both numbers lie outside 0 to 2 and must change nothing.
    microscope->SetLens(3);
    microscope->SetLens(-1);
    EXPECT_EQ(microscope->GetLens(), 2);
}

TEST_F(BloodMicroscopeTest, TargetLensLightsItsIndicatorAndRestartsTheLamp)
{
    auto microscope = Make("Scope");
    ASSERT_NE(Lamp(), nullptr);
    microscope->SetLens(2);
    EXPECT_TRUE(Item("IND_LENS").IsVisible());
    EXPECT_TRUE(Lamp()->IsPlaying());
    // Stopped by hand, so that a lamp playing after the next SetLens would have been started by
    // it. Lens 1 is not the target and must leave it silent.
    Lamp()->Stop();
    microscope->SetLens(1);
    EXPECT_FALSE(Item("IND_LENS").IsVisible());
    EXPECT_FALSE(Lamp()->IsPlaying());
}

TEST_F(BloodMicroscopeTest, AllTargetsReportedOnlyWithTheFourth)
{
    auto microscope = Make("Scope");
    microscope->SetFilter(3);
    microscope->SetBrightness(60);
    // Lens 0 has to come before the target lens, because only it brings the sharp focus of 80 into
    // play.
    microscope->SetLens(0);
    microscope->SetFocus(80);
    EXPECT_FALSE(microscope->AreTargetsReached());
    microscope->SetLens(2); // the focus of lens 0 still counts
    // A single step away from 80 already loses the target.
    microscope->SetFocus(81);
    microscope->SetFocus(101); // ignored, nothing told
    // Seven setter calls give six reports, since the refused focus of 101 tells nothing. Only the
    // fifth, with all four targets met, says true.
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"changed false", "changed false", "changed false",
                                                      "changed false", "changed true", "changed false"}));
    // The focus went to 81 at the end, so its indicator alone is dark.
    for (const char* name : {"IND_FOCUS", "IND_BRIGHTNESS", "IND_LENS", "IND_FILTERS"})
        EXPECT_EQ(Item(name).IsVisible(), std::string(name) != "IND_FOCUS") << name;
}

TEST_F(BloodMicroscopeTest, BlurCopiesSpreadWithTheFocusError)
{
    auto microscope = Make("Scope");
    microscope->SetLens(0);
    microscope->SetFocus(50); // 30 off: copies 21 pixels out, the picture itself clear
    EXPECT_FLOAT_EQ(microscope->BlurOffset(), 21.f);
    room->SetAlpha(0.5f);
    Draw(*microscope);
    EXPECT_EQ(Pixel(301, 301), 0x000000u);
    // Each point lies 21 pixels from 301,301, in one of the four copies. The copies miss the 4 x 4
    // square in the middle, so they cannot light the pixel checked before.
    for (const auto& [x, y] : {std::pair{280, 301}, {322, 301}, {301, 280}, {301, 322}})
        EXPECT_EQ(Pixel(x, y), 0x181818u) << x << "," << y; // 48/255 x room alpha 0.5
}

TEST_F(BloodMicroscopeTest, EmptyLensEntriesAndNoFocusesAreSkipped)
{
    auto microscope = Make("Holes");
    ASSERT_EQ(microscope->GetLenses().size(), 2u);
    // The missing item keeps its place as a null entry, otherwise LENS1 would move from number 1
    // to 0.
    EXPECT_EQ(microscope->GetLenses()[0], nullptr);
    microscope->SetLens(0);
    microscope->SetFocus(30);
    Draw(*microscope); // the empty entry draws nothing
    EXPECT_EQ(Pixel(301, 301), 0x000000u);
    microscope->SetLens(1);
    EXPECT_EQ(microscope->BlurOffset(), 0.f);
    Draw(*microscope); // the copies lie on the picture
    EXPECT_NE(Pixel(301, 301), 0x000000u);
    EXPECT_EQ(Pixel(280, 301), 0x000000u);
    // Hiding goes over the whole list and has to pass the null entry too.
    microscope->HideLenses();
    EXPECT_FALSE(Item("LENS1").IsVisible());
}

TEST_F(BloodMicroscopeTest, UploadFillsTheBarAndFinishesOnce)
{
    auto microscope = Make("Scope");
    microscope->StartUpload();
    // Half of the 3 seconds fills half of the 100 pixels, x 600 to 649.
    microscope->Update(1.5f);
    Draw(*microscope);
    EXPECT_EQ(Pixel(610, 505), 0x0000BFu); // blue at 191/255
    EXPECT_EQ(Pixel(649, 505), 0x0000BFu);
    EXPECT_EQ(Pixel(651, 505), 0x000000u);
    // 1.5 + 2 runs past the end, and the timer is held at 3. The further update must not report
    // the finish again, and the upload still counts as running.
    microscope->Update(2.f);
    microscope->Update(1.f);
    EXPECT_FLOAT_EQ(microscope->GetUploadTimer(), 3.f);
    EXPECT_TRUE(microscope->IsUploading());
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"started", "finished"}));
    // Done: the dialog and its bar are gone (the result shows instead).
    Draw(*microscope);
    EXPECT_EQ(Pixel(610, 505), 0x000000u);
    EXPECT_EQ(Pixel(699, 509), 0x000000u);
}

TEST_F(BloodMicroscopeTest, UploadBarIsFullJustBeforeTheEnd)
{
    auto microscope = Make("Scope");
    microscope->StartUpload();
    // 2.99 of 3 seconds fill more than 99 of the 100 pixels, so 698 must be lit, while 700 lies
    // beyond the bar.
    microscope->Update(2.99f);
    Draw(*microscope);
    EXPECT_EQ(Pixel(698, 509), 0x0000BFu);
    EXPECT_EQ(Pixel(700, 505), 0x000000u);
}

TEST_F(BloodMicroscopeTest, LoadRestoresSettingsAndIndicators)
{
    auto microscope = Make("Scope");
    microscope->SetLens(2);
    microscope->SetFilter(3);
    microscope->StartUpload();
    microscope->Update(1.f);
    auto again = Make("Scope");
    // Hidden after the second microscope was built, so only the load can show it again.
    Item("IND_LENS").SetVisible(false);
    SaveInto(*microscope, *again);
    EXPECT_EQ(again->GetLens(), 2);
    EXPECT_EQ(again->GetFilter(), 3);
    EXPECT_TRUE(again->IsUploading());
    EXPECT_FLOAT_EQ(again->GetUploadTimer(), 1.f);
    EXPECT_TRUE(Item("IND_LENS").IsVisible());
}

namespace {

// The microscope's block as a damaged save holds it: every setting 0,
// uploading, the given upload time and timer, no lamp sound.
struct DamagedBlock {
    float time, timer;
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
    {
        // The fields must follow the microscope's own order and widths, or the values under test
        // would land in the wrong members.
        int32_t setting = 0;
        for (int i = 0; i < 8; ++i)
            aSerialize::SerializeValue(unit, setting);
        bool uploading = true;
        uint8_t noSound = 0;
        aSerialize::SerializeValue(unit, uploading);
        aSerialize::SerializeValue(unit, time);
        aSerialize::SerializeValue(unit, timer);
        aSerialize::SerializeValue(unit, noSound);
    }
};

} // namespace

TEST_F(BloodMicroscopeTest, ADamagedUploadTimeOrTimerIsHeldOnLoading)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // An upload time that is zero, negative, infinite or not a number is replaced by 3 seconds, so
    // a timer of 1.5 fills half the bar. A timer that is negative or not a number becomes 0, and
    // one past the end is cut to the upload time. 1e-30 is a valid time, so timer 1 is cut down to
    // it.
    const struct {
        float time, timer;
        float loadedTimer;
        int barEnd; // first x of the 100-pixel bar at 600 left dark
    } rows[] = {{0.f, 0.f, 0.f, 600},      {0.f, 1.5f, 1.5f, 650},   {nan, 1.5f, 1.5f, 650}, {-1.f, 1.5f, 1.5f, 650},
                {inf, 1.5f, 1.5f, 650},    {3.f, nan, 0.f, 600},     {3.f, -2.f, 0.f, 600},
                // held at the end: the upload is done and its dialog gone
                {3.f, 1e30f, 3.f, 600},    {1e-30f, 1.f, 1e-30f, 600}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.time) + " " + std::to_string(r.timer));
        DamagedBlock damaged{r.time, r.timer};
        auto microscope = Make("Scope");
        aSerialize::aSerializeUnit unit;
        unit.BeginSave(true);
        // Written and read through the same child framing, so the microscope takes the block for
        // one of its own.
        aSerialize::SerializeChild(unit, damaged);
        unit.End();
        unit.BeginLoad();
        aSerialize::SerializeChild(unit, *microscope);
        unit.End();
        EXPECT_TRUE(microscope->IsUploading());
        EXPECT_EQ(microscope->GetUploadTimer(), r.loadedTimer);
        Draw(*microscope);
        // With barEnd at 600 the bar has no lit pixel, and 599 would lie outside it.
        if (r.barEnd > 600) {
            EXPECT_EQ(Pixel(r.barEnd - 1, 505), 0x0000BFu);
        }
        EXPECT_EQ(Pixel(r.barEnd, 505), 0x000000u);
        microscope->Update(1.f);
    }
}
