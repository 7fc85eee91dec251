// A press on a cell of the cell view is answered by the cell drawn under it,
// however many frames the button is held still before the release. The view
// 20,20 - 120,120 shows a 150 x 100 picture of four 75 x 50 tiles, which
// starts 5 left of the view's corner and 20 below it; CELL1 (10 x 10) lies at
// 30,30 of the picture.
#include "ControlRoom.h"

#include "game/SpyGame/puzzles/CBloodCellsSelection.h"

using namespace puzzletest;

namespace {

const std::vector<Box> Boxes = {{"TILE_A", 0, 0, 75, 50, false, 0xFFFF0000}, {"TILE_B", 0, 0, 75, 50, false, 0xFF00FF00},
                                {"TILE_C", 0, 0, 75, 50, false, 0xFF0000FF}, {"TILE_D", 0, 0, 75, 50, false, 0xFFFFFFFF},
                                {"CELL1", 0, 0, 10, 10, false, 0xFFFFFFFF}};
const std::string Ini = "[Blood]\nviewArea = 20 20 120 120\nbackground = Grid\nbloodCells = Cell1\n"
                        "[Grid]\nsize = 2 2\nrow1 = TILE_A, TILE_B\nrow2 = TILE_C, TILE_D\n"
                        "[Cell1]\nitem = CELL1\npos = 30 30\n";

struct Heard : CBloodCellsSelectionDelegate {
    int cells = 0;
    void OnCellSelected() override { ++cells; }
};

class BloodCellsClickLands : public ControlRoomTest {};

} // namespace

TEST_F(BloodCellsClickLands, APressHeldStillMarksTheCellDrawnUnderIt)
{
    struct Case {
        const char* what;
        bool dragged; // the picture first dragged to the view's corner
        int held;     // frames the button stays down, the pointer still
    };
    const Case cases[] = {
        {"as the view opens, released at once", false, 0},
        {"as the view opens, held a frame", false, 1},
        {"as the view opens, held a while", false, 8},
        {"after a drag, held a while", true, 8},
    };
    OpenRoom(Ini, Boxes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Heard told;
        CBloodCellsSelection cells(room, "Blood"); // the cell unmarked again
        cells.SetDelegate(&told);
        cells.SetActive(true);
        if (c.dragged) {
            cells.OnMouseDownAt(60, 60);
            for (const auto& [x, y] : {std::pair{60, 60}, {90, 50}, {200, 200}})
                cells.OnMouseMoveAt(x, y);
            cells.OnMouseUpAt(200, 200);
        }
        const float offsetX = cells.GetOffsetX(), offsetY = cells.GetOffsetY();
        // The middle of the cell where the view draws it.
        const int x = 20 + int(offsetX) + 35, y = 20 + int(offsetY) + 35;
        cells.OnMouseDownAt(x, y);
        for (int i = 0; i < c.held; ++i)
            cells.OnMouseMoveAt(x, y);
        EXPECT_EQ(cells.GetOffsetX(), offsetX);
        EXPECT_EQ(cells.GetOffsetY(), offsetY);
        cells.OnMouseUpAt(x, y);
        EXPECT_EQ(told.cells, 1);
        EXPECT_EQ(Item("CELL1").GetUserData(), "1");
    }
}
