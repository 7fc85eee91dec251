// The photo comparison's controls in a written room:
// - a button over AREA (200, 100, 50 x 25) with the 100 x 200 picture TEX;
// - the compare window WIN (frame WINFRAME) with the figures F1 (parts P1 at
//   y 99, P2 at y 100, P3 at y 150), F2 (part Q1) and GHOSTFIG (no item,
//   but a section);
// - the photo PHOTO (0, 0, 400 x 300) with the figures FigA (A at 10, 10),
//   FigB (B at 40, 10, overlapping A from x 40 to 59), FigC (a highlight but
//   no item), FigD (no highlight) and FigE (E at 300, 10), each 50 x 50 with
//   its highlight on the same spot.
#include "ControlRoom.h"

#include "game/SpyGame/items/objects/CSpyObjImage.h"
#include "game/SpyGame/puzzles/CButton.h"
#include "game/SpyGame/puzzles/CCompareWindow.h"
#include "game/SpyGame/puzzles/CMatchFigures.h"
#include "game/SpyGame/puzzles/CPhotoArea.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aImage.h"
#include "umbr/kernel/aSerializeException.h"

#include <algorithm>

using namespace puzzletest;

namespace {

// AREA starts hidden and TEX alone has a picture; the rest are bare rectangles. P4 exists so that
// GHOSTFIG's empty part list can't be blamed on a missing part. GHOSTFIG, NOPART, NO_ITEM and
// NO_HL are left out on purpose, because the tests need names that find nothing.
const std::vector<Box> Boxes = {
    {"AREA", 200, 100, 50, 25, false},     {"TEX", 0, 400, 100, 200, false, 0xFFFFFFFF},
    {"WINFRAME", 500, 0, 200, 300},        {"F1", 500, 0, 100, 100},
    {"P1", 510, 99, 10, 10},               {"P2", 520, 100, 10, 10},
    {"P3", 530, 150, 10, 10},              {"F2", 500, 0, 100, 100},
    {"Q1", 540, 20, 10, 10},               {"P4", 550, 20, 10, 10},
    {"PHOTO", 0, 0, 400, 300},             {"A", 10, 10, 50, 50},
    {"A_HL", 10, 10, 50, 50},              {"B", 40, 10, 50, 50},
    {"B_HL", 40, 10, 50, 50},              {"C_HL", 100, 100, 50, 50},
    {"D", 200, 10, 50, 50},                {"E", 300, 10, 50, 50},
    {"E_HL", 300, 10, 50, 50}};
// The lists mix commas, spaces and both as separators, and each form must split: "F1, F2 GHOSTFIG"
// gives three figures. Adding a figure shifts the indices the tests use with GetFigures().
const std::string Ini = "[Button]\nbuttonArea = AREA\nbuttonTexture = TEX\n"
                        "[Win]\nwindowItem = WINFRAME\nitems = F1, F2 GHOSTFIG\n"
                        "[F1]\nitems = P1, P2,P3 NOPART\n[F2]\nitems = Q1\n[GHOSTFIG]\nitems = P4\n"
                        "[Photo]\nphotoArea = PHOTO\nFigures = FigA, FigB FigC FigD FigE\n"
                        "[FigA]\nitem = A\nhighlightItem = A_HL\n[FigB]\nitem = B\nhighlightItem = B_HL\n"
                        "[FigC]\nitem = NO_ITEM\nhighlightItem = C_HL\n[FigD]\nitem = D\nhighlightItem = NO_HL\n"
                        "[FigE]\nitem = E\nhighlightItem = E_HL\n"
                        "[Pair]\nleftFigure = F1\nrightFigure = F2\ntextMsg = MSG_PAIR\n"
                        "[HalfPair]\nleftFigure = F1\nrightFigure = GHOSTFIG\ntextMsg = MSG_HALF\n";

// Keeps the delegate calls of the button and the photo in one list, so a test can check their
// order as well as their content. A null figure is written as "-".
struct Heard : CButtonDelegate, CPhotoAreaDelegate {
    std::vector<std::string> calls;
    void OnButtonClicked(CButton*) override { calls.push_back("clicked"); }
    void OnFigureSelected(CPhotoArea*, CSpyItem* figure) override
    {
        calls.push_back("selected " + (figure ? figure->GetName() : std::string("-")));
    }
    void OnFigureDeselected(CPhotoArea*, CSpyItem* figure) override
    {
        calls.push_back("deselected " + (figure ? figure->GetName() : std::string("-")));
    }
    // Empties the list too, so that each expectation covers just the calls since the previous
    // Take.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

class PhotoControlsTest : public ControlRoomTest {
protected:
    // A skip in the base SetUp returns from that function alone, so this one has to ask before it
    // opens a room.
    void SetUp() override
    {
        ControlRoomTest::SetUp();
        if (!IsSkipped())
            OpenRoom(Ini, Boxes);
    }
    // Makes the new position current without running a room frame. The tests then call the
    // control's handlers themselves, which keeps each step separate.
    void Mouse(int x, int y)
    {
        MoveTo(x, y);
        input->Update();
    }
    // Builds a control on the open room and connects the recorder when the control type has a
    // matching SetDelegate; the check is made at compile time, so types without one work too. The
    // recorder is a fixture member and therefore outlives the controls, which are locals of the
    // test.
    template <typename Control, typename... Args>
    std::unique_ptr<Control> Make(Args&&... args)
    {
        auto control = std::make_unique<Control>(room, std::forward<Args>(args)...);
        if constexpr (requires { control->SetDelegate(&told); })
            control->SetDelegate(&told);
        return control;
    }
    // Gives one digit per name in the order asked, 1 for visible: with only the frame showing,
    // {"WINFRAME", "F1", "F2"} gives "100".
    std::string Shown(std::initializer_list<const char*> names)
    {
        std::string shown;
        for (const char* name : names)
            shown += Item(name).IsVisible() ? '1' : '0';
        return shown;
    }

    Heard told;
};

using ButtonTest = PhotoControlsTest;

// Once pressed, the button stays Pressed while the mouse leaves and returns; what decides the
// click is where the mouse is at the release.
TEST_F(ButtonTest, AClickIsAPressAndAReleaseOverTheArea)
{
    auto button = Make<CButton>("Button");
    Mouse(210, 110);
    EXPECT_TRUE(button->OnMouseMove(0.f));
    EXPECT_EQ(button->GetState(), CButton::Hover);
    button->OnMouseDown();
    std::vector<int32_t> states;
    // The first pair spells out its type so that the bare braces after it can convert to the same
    // type.
    for (const auto& [x, y] : {std::pair{400, 400}, {210, 110}}) {
        Mouse(x, y);
        button->OnMouseMove(0.f);
        states.push_back(button->GetState());
    }
    button->OnMouseUp();
    EXPECT_EQ(states, (std::vector<int32_t>{CButton::Pressed, CButton::Pressed}));
    EXPECT_EQ(told.Take(), std::vector<std::string>{"clicked"});
    EXPECT_EQ(button->GetState(), CButton::Normal); // until the next move
    button->OnMouseMove(0.f);
    EXPECT_EQ(button->GetState(), CButton::Hover);

    // No OnMouseMove comes between leaving the area and the release, so OnMouseUp has to look at
    // the current mouse position itself and not rely on an earlier hover result.
    button->OnMouseDown();
    Mouse(400, 400);
    button->OnMouseUp();
    EXPECT_TRUE(told.Take().empty());
    EXPECT_EQ(button->GetState(), CButton::Normal);
    button->OnMouseUp(); // not pressed: nothing
    EXPECT_TRUE(told.Take().empty());
}

// A disabled button answers false to a move over its area and keeps its state through a press and
// release. Enabling gives Normal, not Hover, although the mouse is still over the area.
TEST_F(ButtonTest, DisabledIgnoresTheMouseUntilEnabled)
{
    auto button = Make<CButton>("Button");
    button->Disable();
    Mouse(210, 110);
    EXPECT_FALSE(button->OnMouseMove(0.f));
    button->OnMouseDown();
    button->OnMouseUp();
    EXPECT_EQ(button->GetState(), CButton::Disabled);
    button->Enable();
    EXPECT_EQ(button->GetState(), CButton::Normal);
    EXPECT_TRUE(told.Take().empty());

    // A section that does not exist still gives a usable button: its area is null and a press
    // leaves it Normal.
    auto empty = Make<CButton>("Nowhere");
    empty->OnMouseDown();
    EXPECT_EQ(empty->GetState(), CButton::Normal);
    EXPECT_EQ(empty->GetArea(), nullptr);
}

TEST_F(ButtonTest, DrawsTheFrameOfItsStateScaledOntoTheArea)
{
    auto button = Make<CButton>("Button");
    // TEX as four 50-high bands: red, green, blue, grey.
    auto* picture = dynamic_cast<CSpyObjImage*>(Item("TEX").GetMainObject());
    ASSERT_NE(picture, nullptr);
    aImage* image = picture->GetImage();
    ASSERT_NE(image, nullptr);
    aImage::LockInfo info;
    ASSERT_TRUE(image->lock(info));
    // One colour per 50-row band, so a pixel tells which frame was drawn: row 49 gives 49 / 50 =
    // 0, red, and row 50 gives 1, green.
    const uint32_t bands[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF808080};
    for (int y = 0; y < 200; ++y)
        std::fill_n(info.data + size_t(y) * info.pitch, 100, bands[y / 50]);
    image->unlock();

    // The order matters, since each step starts from the state the last one left: the press needs
    // an enabled button, and disabling comes last. The expected colours have no alpha because they
    // are compared with the screen's pixels. The blue band is not drawn by these three states.
    const std::pair<void (*)(CButton&), uint32_t> cases[] = {
        {[](CButton& b) { b.Enable(); }, 0xFF0000},
        {[](CButton& b) { b.OnMouseDown(); }, 0x00FF00},
        {[](CButton& b) { b.Disable(); }, 0x808080},
    };
    // The mouse must be over the area, or the press in the second case would not take.
    Mouse(210, 110);
    for (const auto& [make, colour] : cases) {
        make(*button);
        // Black is none of the band colours, so a pixel the button did not touch reads as 0.
        graph->setClearColor(0xFF000000);
        ASSERT_TRUE(graph->beginScene());
        button->Render();
        graph->endScene();
        SCOPED_TRACE(button->GetState());
        // The 100 x 50 frame must shrink to the 50 x 25 area: x 200 to 249 and y 100 to 124. These
        // two pixels are its opposite corners; the next two lie just past its right and bottom
        // edges.
        EXPECT_EQ(Pixel(200, 100), colour);
        EXPECT_EQ(Pixel(249, 124), colour);
        EXPECT_EQ(Pixel(250, 110), 0x000000u); // half of 100 wide
        EXPECT_EQ(Pixel(210, 125), 0x000000u); // half of 50 high
    }
}

// The second button is never disabled itself, so its state can only come from the saved block.
TEST_F(ButtonTest, SaveKeepsTheState)
{
    auto button = Make<CButton>("Button");
    auto again = Make<CButton>("Button");
    button->Disable();
    SaveInto(*button, *again);
    EXPECT_EQ(again->GetState(), CButton::Disabled);
    EXPECT_TRUE(again->IsShown());
}

using CompareWindowTest = PhotoControlsTest;

// Building the window hides the frame, the figures and their parts, though their items start out
// visible. Showing a figure brings up the frame and that figure, while its parts wait for
// RevealUpTo.
TEST_F(CompareWindowTest, BuildsHiddenAndShowsOneFigureAtATime)
{
    auto window = Make<CCompareWindow>("Win");
    // GHOSTFIG counts as a figure although it has no item, so the indices follow the list in the
    // settings.
    ASSERT_EQ(window->GetFigures().size(), 3u);
    EXPECT_EQ(Shown({"WINFRAME", "F1", "P1", "P2", "P3", "F2", "Q1"}), "0000000");
    EXPECT_EQ(window->GetFigures()[0]->GetParts().size(), 3u); // NOPART dropped
    // A figure that is no item has no parts even with its section.
    const CCompareFigure& ghost = *window->GetFigures()[2];
    EXPECT_EQ(ghost.GetFigureItem(), nullptr);
    EXPECT_TRUE(ghost.GetParts().empty());
    EXPECT_FALSE(ghost.IsShown());
    EXPECT_EQ(window->GetShownFigure(), nullptr);

    window->ShowFigure(&Item("F1"));
    EXPECT_EQ(window->GetShownFigure(), window->GetFigures()[0].get());
    // A part appears when its top lies strictly above the given y, and it then stays: a later call
    // with a smaller y does not take it back.
    window->GetShownFigure()->RevealUpTo(aVec2(0.f, 100.f));
    EXPECT_EQ(Shown({"WINFRAME", "F1", "P1", "P2", "P3"}), "11100"); // the top at 99, not the one at 100
    window->GetShownFigure()->RevealUpTo(aVec2(0.f, 0.f));           // hides none
    EXPECT_EQ(Shown({"P1"}), "1");

    // Switching figures hides the old one with its revealed part P1, and the new figure's part Q1
    // is not shown yet.
    window->ShowFigure(&Item("F2"));
    EXPECT_EQ(Shown({"F1", "P1", "P2", "P3", "F2", "Q1"}), "000010");
    window->ShowFigure(nullptr); // changes no figure
    EXPECT_EQ(Shown({"F2"}), "1");
    // Unlike null, an item that belongs to no figure clears the one on show, but the frame stays
    // up.
    window->ShowFigure(&Item("PHOTO")); // no figure's item: all hidden
    EXPECT_EQ(Shown({"WINFRAME", "F1", "F2"}), "100");
    window->ShowFigure(&Item("F1"));
    window->Hide();
    EXPECT_EQ(Shown({"WINFRAME", "F1", "F2"}), "000");
}

TEST_F(CompareWindowTest, SaveKeepsTheMatchAndRefusesAnOverlongCount)
{
    auto window = Make<CCompareWindow>("Win");
    auto again = Make<CCompareWindow>("Win");
    window->SetMatched();
    SaveInto(*window, *again);
    EXPECT_TRUE(again->IsMatched());

    // A figure block claiming 1000 values in 2 bytes.
    aSerialize::aSerializeUnit unit;
    // In save mode SerializeSize writes the variable, so the unit holds the count and none of the
    // values it promises. Loading it must raise an exception.
    unit.BeginSave(true);
    uint32_t count = 1000;
    unit.SerializeSize(count);
    unit.End();
    unit.BeginLoad();
    CCompareFigure figure(room, "F1");
    EXPECT_THROW(figure.Serialize(unit, 0), aSerialize::aSerializeException);
}

using PhotoAreaTest = PhotoControlsTest;

// Pressing a figure selects it and hides the previous figure's highlight. When the selection
// moves, the deselect call comes first and carries the figure just pressed, not the one losing the
// selection: going from A to B gives "deselected B", then "selected B".
TEST_F(PhotoAreaTest, APressMovesTheSelectionAndTellsTheDelegate)
{
    auto photo = Make<CPhotoArea>("Photo", nullptr);
    // FigC and FigD are kept despite their missing items, so FigE stays at index 4.
    ASSERT_EQ(photo->GetFigures().size(), 5u);
    EXPECT_EQ(Shown({"A_HL", "B_HL", "C_HL", "E_HL"}), "0000");
    Mouse(20, 20);
    photo->OnMouseDown();
    photo->OnMouseDown(); // again: selected again, nothing deselected
    EXPECT_EQ(told.Take(), (std::vector<std::string>{"selected A", "selected A"}));
    EXPECT_EQ(Item("A_HL").GetColor(), CPhotoFigure::SelectedColor);
    // A covers x 10 to 59 and B 40 to 89, so x 80 is on B alone, while x 50 below is on both.
    Mouse(80, 20);
    photo->OnMouseDown();
    EXPECT_EQ(told.Take(), (std::vector<std::string>{"deselected B", "selected B"}));
    EXPECT_EQ(Shown({"A_HL", "B_HL"}), "01");
    Mouse(50, 20); // on both: the first listed wins
    photo->OnMouseDown();
    EXPECT_EQ(told.Take(), (std::vector<std::string>{"deselected A", "selected A"}));
    for (const auto& [x, y] : {std::pair{150, 150}, {380, 280}, {500, 20}}) { // C's spot, bare photo, off it
        Mouse(x, y);
        photo->OnMouseDown();
    }
    EXPECT_TRUE(told.Take().empty());
    EXPECT_EQ(photo->FindFigure(&Item("A")), photo->GetFigures()[0].get());
    EXPECT_EQ(photo->FindFigure(nullptr), nullptr);
    // Clearing from code hides the highlight without telling the delegate.
    photo->ClearSelection();
    EXPECT_EQ(Shown({"A_HL", "B_HL"}), "00");
    EXPECT_TRUE(told.Take().empty());
}

// After a selection is cleared under a resting mouse, the hover highlight must not return at once.
// One update with the mouse off the figure is needed before it can show again.
TEST_F(PhotoAreaTest, HoverShowsRedOnceAndComesBackOnlyAfterLeaving)
{
    auto photo = Make<CPhotoArea>("Photo", nullptr);
    Mouse(20, 20);
    photo->Update(0.02f);
    EXPECT_EQ(Shown({"A_HL"}), "1");
    EXPECT_EQ(Item("A_HL").GetColor(), CPhotoFigure::HoverColor);
    photo->OnMouseDown();
    photo->ClearSelection(); // the mouse still over A
    photo->Update(0.02f);
    EXPECT_EQ(Shown({"A_HL"}), "0");
    // Still on the photo but over no figure, which is enough to count as leaving A.
    Mouse(20, 200);
    photo->Update(0.02f);
    Mouse(20, 20);
    photo->Update(0.02f);
    EXPECT_EQ(Shown({"A_HL"}), "1");
    EXPECT_EQ(Item("A_HL").GetColor(), CPhotoFigure::HoverColor);
}

// Disabling blocks new hovers and selections but does not undo a selection already made: E is
// disabled before the mouse reaches it, A after it was selected.
TEST_F(PhotoAreaTest, DisabledFiguresAreNeverHoveredOrSelected)
{
    auto photo = Make<CPhotoArea>("Photo", nullptr);
    CPhotoFigure& a = *photo->GetFigures()[0];
    CPhotoFigure& e = *photo->GetFigures()[4];
    e.Disable();
    EXPECT_EQ(Item("E").GetColor(), CPhotoFigure::DisabledColor);
    Mouse(310, 20);
    photo->Update(0.02f);
    photo->OnMouseDown();
    EXPECT_FALSE(e.IsHovered());
    EXPECT_FALSE(e.IsSelected());
    EXPECT_EQ(Shown({"E_HL"}), "0");

    Mouse(20, 20);
    photo->OnMouseDown();
    a.Disable(); // stays selected, green
    photo->Update(0.02f);
    EXPECT_TRUE(a.IsSelected());
    EXPECT_EQ(Shown({"A_HL"}), "1");
    EXPECT_EQ(Item("A_HL").GetColor(), CPhotoFigure::SelectedColor);
    // Drops the "selected A" of the first press, so that what follows shows the second press
    // alone. On an enabled figure that press would be reported again.
    told.Take();
    photo->OnMouseDown();
    EXPECT_TRUE(told.Take().empty());
}

// FigC has a highlight but no item, FigD an item but no highlight. Either gap is enough to keep a
// figure from being hovered or selected.
TEST_F(PhotoAreaTest, AFigureWithoutItsItemIsNeverPickedAndBothGapsAreLogged)
{
    auto photo = Make<CPhotoArea>("Photo", nullptr);
    EXPECT_TRUE(log.HasLine("Figure item 'NO_ITEM' is not found."));
    EXPECT_TRUE(log.HasLine("Highlight item 'NO_HL' is not found."));
    CPhotoFigure& c = *photo->GetFigures()[2];
    CPhotoFigure& d = *photo->GetFigures()[3];
    EXPECT_EQ(c.GetItem(), nullptr);
    EXPECT_NE(c.GetHighlightItem(), nullptr);
    // The first point is inside C's highlight, the second inside D's item, so each would hit if
    // the half that exists were enough.
    for (const auto& [x, y] : {std::pair{120, 120}, {210, 20}}) {
        Mouse(x, y);
        photo->Update(0.02f);
        photo->OnMouseDown();
    }
    EXPECT_FALSE(c.IsHovered() || c.IsSelected() || d.IsHovered() || d.IsSelected());
    EXPECT_EQ(Shown({"C_HL"}), "0");
    EXPECT_TRUE(told.Take().empty());
}

// Selects B, index 1, and disables E, index 4, then loads into an untouched photo. A is checked as
// well, to show that the flags return to the right figures.
TEST_F(PhotoAreaTest, SaveKeepsEveryFiguresFlags)
{
    auto photo = Make<CPhotoArea>("Photo", nullptr);
    auto again = Make<CPhotoArea>("Photo", nullptr);
    Mouse(80, 20);
    photo->OnMouseDown();
    photo->GetFigures()[4]->Disable();
    SaveInto(*photo, *again);
    EXPECT_TRUE(again->GetFigures()[1]->IsSelected());
    EXPECT_TRUE(again->GetFigures()[4]->IsDisabled());
    EXPECT_FALSE(again->GetFigures()[0]->IsSelected());
}

using MatchFiguresTest = PhotoControlsTest;

// The pairing is built from the room without the window, yet it must recognise the window's own
// figures. Left and right are not interchangeable.
TEST_F(MatchFiguresTest, OnlyTheGivenOrderOfACompletePairingMatches)
{
    auto window = Make<CCompareWindow>("Win");
    const CCompareFigure* f1 = window->GetFigures()[0].get();
    const CCompareFigure* f2 = window->GetFigures()[1].get();
    const CCompareFigure* ghost = window->GetFigures()[2].get();
    CMatchFigures pair(room, "Pair");
    EXPECT_TRUE(pair.IsMatch(f1, f2));
    EXPECT_FALSE(pair.IsMatch(f2, f1));
    EXPECT_FALSE(pair.IsMatch(f1, nullptr));
    EXPECT_EQ(pair.GetTextMsg(), "MSG_PAIR");

    // GHOSTFIG is no item, so the whole pairing is dropped: the left figure is null although F1
    // exists, and the text is empty too. Such a pairing must match nothing, not even the ghost
    // figure whose item is also null.
    CMatchFigures half(room, "HalfPair");
    EXPECT_EQ(half.GetLeftFigure(), nullptr);
    EXPECT_TRUE(half.GetTextMsg().empty());
    EXPECT_FALSE(half.IsMatch(f1, ghost));
    EXPECT_FALSE(half.IsMatch(f1, f2));
}

} // namespace
