// A blood picture of 2 x 2 tiles (50 x 40 each: red, green / blue, white)
// seen through the view 200,100 - 260,160; a white 10 x 10 cell CELL1 at 5,5
// of the picture and CELL2 at 90,70 (outside the view once the picture's
// corner sits on the view's).
#include "ControlRoom.h"

#include "game/SpyGame/puzzles/CBloodCellsSelection.h"

#include "umbr/gfx/aGraphServer.h"

using namespace puzzletest;

namespace {

const std::vector<Box> Boxes = {{"TILE_A", 0, 0, 50, 40, false, 0xFFFF0000}, {"TILE_B", 0, 0, 50, 40, false, 0xFF00FF00},
                                {"TILE_C", 0, 0, 50, 40, false, 0xFF0000FF}, {"TILE_D", 0, 0, 50, 40, false, 0xFFFFFFFF},
                                {"CELL1", 0, 0, 10, 10, false, 0xFFFFFFFF},  {"CELL2", 0, 0, 10, 10, false, 0xFFFFFFFF}};
const std::string Cells = "[Cell1]\nitem = CELL1\npos = 5 5\n[Cell2]\nitem = CELL2\npos = 90, 70\n"
                          "[CellBad]\nitem = CELL2\npos = 1\n[CellGhost]\nitem = GHOST\npos = 1 1\n";
const std::string Ini =
    "[Blood]\nviewArea = 200 100 260 160\nbackground = Grid\nbloodCells = Cell1, Cell2 CellBad CellGhost Nowhere\n"
    "[Grid]\nsize = 2 2\nrow1 = TILE_A, TILE_B\nrow2 = TILE_C, TILE_D\n"
    "[Short]\nviewArea = 200 100 260 160\nbackground = ShortGrid\nbloodCells = Cell1\n"
    "[ShortGrid]\nsize = 2 2\nrow1 = TILE_A, TILE_B\nrow2 = TILE_C\n"
    "[Holes]\nviewArea = 200 100 260 160\nbackground = HoleGrid\nbloodCells = Cell1\n"
    "[HoleGrid]\nsize = 2 2\nrow1 = TILE_A, TILE_B\nrow2 = TILE_C, GHOST\n"
    "[Flat]\nviewArea = 200 100 260\nbackground = Grid\nbloodCells = Cell1\n" +
    Cells;

struct Heard : CBloodCellsSelectionDelegate {
    int cells = 0;
    void OnCellSelected() override { ++cells; }
};

class BloodCellsSelectionTest : public ControlRoomTest {
protected:
    std::unique_ptr<CBloodCellsSelection> Make(const std::string& section)
    {
        if (!room)
            OpenRoom(Ini, Boxes);
        auto cells = std::make_unique<CBloodCellsSelection>(room, section);
        cells->SetDelegate(&heard);
        cells->SetActive(true);
        return cells;
    }
    // A press, moves through the points, and the release at the last.
    void Drag(CBloodCellsSelection& cells, std::vector<std::pair<int, int>> points)
    {
        cells.OnMouseDownAt(points.front().first, points.front().second);
        for (const auto& [x, y] : points)
            cells.OnMouseMoveAt(x, y);
        cells.OnMouseUpAt(points.back().first, points.back().second);
    }
    void Click(CBloodCellsSelection& cells, int x, int y) { Drag(cells, {{x, y}}); }
    // The picture's corner on the view's corner.
    void ToCorner(CBloodCellsSelection& cells) { Drag(cells, {{210, 110}, {900, 600}}); }
    void Draw(CBloodCellsSelection& cells)
    {
        graph->setClearColor(0xFF000000);
        ASSERT_TRUE(graph->beginScene());
        cells.Render();
        graph->endScene();
    }

    Heard heard;
};

} // namespace

TEST_F(BloodCellsSelectionTest, GridSizeIsBounded)
{
    Make("Blood");
    const struct {
        const char* size;
        size_t tiles;
        const char* logged; // the one line, or none
    } rows[] = {{"100000000 0", 0, "CBloodCellsSelection: grid size 100000000 0 is more than 256; no grid"},
                {"2 100000000", 0, "CBloodCellsSelection: grid size 2 100000000 is more than 256; no grid"},
                {"256 0", 0, nullptr},
                {"0 0", 0, nullptr},
                {"-3 2", 0, nullptr},
                {"2 -1", 0, nullptr},
                {"2 2", 4, nullptr}};
    for (const auto& r : rows) {
        room->GetSettings().SetSectionValue("Grid", "size", r.size);
        log.Clear();
        auto cells = Make("Blood");
        EXPECT_EQ(cells->GetTiles().size(), r.tiles) << r.size;
        EXPECT_EQ(log.CountFragments("grid size"), r.logged ? 1u : 0u) << r.size;
        if (r.logged) {
            EXPECT_TRUE(log.HasLine(r.logged)) << r.size;
        }
        EXPECT_FALSE(log.HasFragment("row3")) << r.size; // no row past the size is looked for
        Draw(*cells);
    }
}

TEST_F(BloodCellsSelectionTest, ReadsTheGridCentredInTheViewAndTheGoodCells)
{
    auto cells = Make("Blood");
    EXPECT_EQ(cells->GetTiles().size(), 4u);
    EXPECT_EQ(cells->GetContentWidth(), 100.f);
    EXPECT_EQ(cells->GetContentHeight(), 80.f);
    EXPECT_EQ(cells->GetViewArea(), aRect(200, 100, 60, 60));
    EXPECT_EQ(cells->GetOffsetX(), -20.f); // (60 - 100) / 2, from the view's corner
    EXPECT_EQ(cells->GetOffsetY(), -10.f);
    // The picture fills the view from the start: no corner of it is empty.
    Draw(*cells);
    for (const auto& [x, y] : {std::pair{200, 100}, std::pair{259, 100}, std::pair{200, 159}, std::pair{259, 159}})
        EXPECT_NE(Pixel(x, y), 0x000000u) << x << "," << y;
    ASSERT_EQ(cells->GetCells().size(), 2u);
    EXPECT_EQ(Item("CELL2").GetPosition().x, 90.f);
    EXPECT_EQ(Item("CELL2").GetUserData(), "0");
}

TEST_F(BloodCellsSelectionTest, AShortRowOrAMissingTileDropsTheWholeGrid)
{
    for (const char* section : {"Short", "Holes"}) {
        SCOPED_TRACE(section);
        auto cells = Make(section);
        EXPECT_TRUE(cells->GetTiles().empty());
        EXPECT_EQ(cells->GetContentWidth(), 0.f);
        EXPECT_EQ(cells->GetOffsetX(), 0.f);
        EXPECT_EQ(cells->GetCells().size(), 1u);
        Draw(*cells); // nothing read past the tiles
        EXPECT_EQ(Pixel(230, 130), 0x000000u);
    }
}

TEST_F(BloodCellsSelectionTest, AClickWithoutMovementMarksACellOnce)
{
    auto cells = Make("Blood");
    ToCorner(*cells);
    Click(*cells, 207, 107);
    EXPECT_EQ(heard.cells, 1);
    EXPECT_EQ(Item("CELL1").GetUserData(), "1");
    EXPECT_EQ(Item("CELL1").GetColor(), 0xFFACACACu);
    EXPECT_EQ(Item("CELL1").GetPosition().x, 5.f); // back on its place in the picture
    Click(*cells, 207, 107);
    Click(*cells, 250, 150); // beside every cell
    EXPECT_EQ(heard.cells, 1);
    // Outside the view, still marked at its place.
    Click(*cells, 292, 172);
    EXPECT_EQ(heard.cells, 2);
    EXPECT_EQ(Item("CELL2").GetUserData(), "1");
}

TEST_F(BloodCellsSelectionTest, ADragThatEndsOnACellDoesNotMarkIt)
{
    auto cells = Make("Blood");
    ToCorner(*cells);
    Drag(*cells, {{240, 140}, {239, 140}, {206, 106}});
    EXPECT_EQ(heard.cells, 0);
    EXPECT_EQ(Item("CELL1").GetUserData(), "0");
    EXPECT_FALSE(cells->IsDragging());
}

TEST_F(BloodCellsSelectionTest, TheOffsetStopsAtTheEdges)
{
    auto cells = Make("Blood");
    struct Case {
        std::vector<std::pair<int, int>> path;
        float x, y;
    };
    const Case cases[] = {{{{210, 110}, {900, 600}}, 0.f, 0.f},
                          {{{250, 150}, {240, 145}}, -10.f, -5.f},
                          {{{250, 150}, {0, 0}}, -40.f, -20.f}, // right and bottom edges on the view's
                          {{{270, 150}, {280, 150}}, -40.f, -20.f}, // a press outside the view drags nothing
                          {{{259, 159}, {270, 165}}, -29.f, -14.f}};
    for (const Case& c : cases) {
        Drag(*cells, c.path);
        EXPECT_EQ(cells->GetOffsetX(), c.x);
        EXPECT_EQ(cells->GetOffsetY(), c.y);
    }
}

TEST_F(BloodCellsSelectionTest, AViewAreaOfThreeValuesTakesNoPressAndInactiveIgnoresAll)
{
    auto flat = Make("Flat");
    EXPECT_EQ(flat->GetViewArea(), aRect());
    flat->OnMouseDownAt(0, 0);
    EXPECT_FALSE(flat->IsDragging());

    auto cells = Make("Blood");
    cells->SetActive(false);
    cells->OnMouseDownAt(210, 110);
    EXPECT_FALSE(cells->IsDragging());
    Draw(*cells);
    EXPECT_EQ(Pixel(230, 130), 0x000000u);
}

TEST_F(BloodCellsSelectionTest, DrawsTilesAndCellsClippedToTheViewWithTheOverlap)
{
    auto cells = Make("Blood");
    ToCorner(*cells);
    Click(*cells, 292, 172); // CELL2 marked, outside the view
    Draw(*cells);
    const std::pair<std::pair<int, int>, uint32_t> cases[] = {
        {{208, 108}, 0xFFFFFFu},                            // CELL1 over the red tile
        {{220, 110}, 0xFF0000u}, {{248, 110}, 0xFF0000u}, // red up to x 248
        {{249, 110}, 0x00FF00u}, {{259, 110}, 0x00FF00u}, // green from 249 (one pixel over)
        {{248, 139}, 0x0000FFu}, {{249, 139}, 0xFFFFFFu}, // the lower row from y 139
        {{259, 159}, 0xFFFFFFu},
        {{260, 110}, 0x000000u}, {{199, 110}, 0x000000u}, // outside the view
        {{210, 160}, 0x000000u}, {{210, 99}, 0x000000u},  {{295, 175}, 0x000000u}};
    for (const auto& [at, colour] : cases)
        EXPECT_EQ(Pixel(at.first, at.second), colour) << at.first << "," << at.second;

    Click(*cells, 207, 107);
    room->SetAlpha(0.5f);
    Draw(*cells);
    EXPECT_EQ(Pixel(208, 108), 0x965656u); // grey 0xAC at half alpha over the half-drawn red
    EXPECT_EQ(Pixel(220, 110), 0x800000u);
}

TEST_F(BloodCellsSelectionTest, SavesActiveAndTheOffset)
{
    auto cells = Make("Blood");
    ToCorner(*cells);
    auto again = Make("Blood");
    again->SetActive(false);
    SaveInto(*cells, *again);
    EXPECT_TRUE(again->IsActive());
    EXPECT_EQ(again->GetOffsetX(), 0.f);
    EXPECT_EQ(again->GetOffsetY(), 0.f);
}
