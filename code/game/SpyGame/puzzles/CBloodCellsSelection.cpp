/*
 * Shows a picture made of tile items through a smaller view and lets the player drag it and click
 * cells on it. The settings give the view, then the tile grid, whose size centres the picture,
 * then the cells. Tiles and cells are placed from the picture's corner, and one shared offset
 * carries them into the view for both drawing and hit tests. A press starts a drag, a move shifts
 * the offset, and a release marks a cell only if the pointer never moved. The items belong to the
 * room; only pointers are kept here.
 */
#include "game/SpyGame/puzzles/CBloodCellsSelection.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemManager.h"
#include "game/SpyGame/items/objects/CSpyObjImage.h"

#include "umbr/gfx/aImage.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_string.h"

#include <algorithm>
#include <cmath>

namespace {

// Inclusive: a side of 256 is still read, 257 gives no grid.
constexpr int32_t MaxGridSide = 256;

} // namespace

CBloodCellsSelection::CBloodCellsSelection(CRoomBase* room, const std::string& section) : CPuzzleControl(room)
{
    ReadFromIniFile(section);
}

CBloodCellsSelection::~CBloodCellsSelection() = default;

void CBloodCellsSelection::ReadFromIniFile(const std::string& section)
{
    aOptionsFile* options = SelectSection(section);
    if (!options)
        return;
    std::vector<int32_t> area;
    options->GetIntList(area, "viewArea");
    // The key holds left, top, right and bottom: 100, 50, 500, 350 gives a view 400 wide and 300
    // high. It has to be set before ReadGrid, which centres the picture in it.
    if (area.size() == 4)
        m_view = aRect(area[0], area[1], area[2] - area[0], area[3] - area[1]);
    const std::string background = options->GetSectionValue(section, "background");
    const std::string cells = options->GetSectionValue(section, "bloodCells");
    ReadGrid(background);
    ReadCells(cells);
}

void CBloodCellsSelection::ReadGrid(const std::string& background)
{
    aOptionsFile& options = m_room->GetSettings();
    std::vector<int32_t> size;
    options.GetSectionIntList(size, background, "size");
    if (size.size() == 2) {
        m_rows = size[0];
        m_columns = size[1];
        // Every row is a key of its own: a mistyped size must not spin
        // through millions of missing keys.
        if (m_rows > MaxGridSide || m_columns > MaxGridSide) {
            a_log("CBloodCellsSelection: grid size %d %d is more than %d; no grid", m_rows, m_columns, MaxGridSide);
            m_rows = m_columns = 0;
        }
        // A grid without rows or columns has no tiles to read.
        if (m_rows <= 0 || m_columns <= 0)
            m_rows = m_columns = 0;
    }
    CSpyItemManager* items = m_room->GetItemManager();
    for (int32_t n = 1; n <= m_rows; ++n) {
        std::vector<std::string> names;
        options.GetSectionList(names, background, "row" + std::to_string(n));
        // A row of the wrong length or a missing tile drops the whole grid:
        // the drawing and the content size assume a full one.
        bool whole = int64_t(names.size()) == int64_t(m_columns);
        for (size_t i = 0; whole && i < names.size(); ++i) {
            CSpyItem* tile = items->HasItem(names[i]) ? FindItem(names[i]) : nullptr;
            if (!tile)
                whole = false;
            else
                m_tiles.push_back(tile);
        }
        if (!whole) {
            m_tiles.clear();
            m_rows = m_columns = 0;
            return;
        }
    }
    if (m_tiles.empty())
        return;
    // The first row alone gives the width and the first column the height, so the other tiles are
    // taken to match them.
    m_contentWidth = m_contentHeight = 0.f;
    for (int32_t c = 0; c < m_columns; ++c)
        m_contentWidth += m_tiles[size_t(c)]->GetWidthF();
    for (size_t i = 0; i < m_tiles.size(); i += size_t(m_columns))
        m_contentHeight += m_tiles[i]->GetHeightF();
    // The offsets count from the view's corner: a picture larger than the
    // view fills it from the start, centred.
    m_offsetX = (float(m_view.width) - m_contentWidth) * 0.5f;
    // A picture 1000 high in a view of 400 starts at -300, with the same excess above and below.
    m_offsetY = (float(m_view.height) - m_contentHeight) * 0.5f;
}

void CBloodCellsSelection::KeepViewFilled()
{
    // This comes before the clamps because std::clamp would hand a NaN back unchanged.
    for (float* offset : {&m_offsetX, &m_offsetY})
        if (!std::isfinite(*offset))
            *offset = 0.f;
    // Only a picture larger than the view along an axis is held to it there.
    if (m_contentWidth >= float(m_view.width))
        m_offsetX = std::clamp(m_offsetX, float(m_view.width) - m_contentWidth, 0.f);
    // The condition also keeps the lower limit at or below 0, as std::clamp requires. A picture of
    // 1000 in a view of 400 is held between -600 and 0.
    if (m_contentHeight >= float(m_view.height))
        m_offsetY = std::clamp(m_offsetY, float(m_view.height) - m_contentHeight, 0.f);
}

void CBloodCellsSelection::ReadCells(const std::string& list)
{
    std::vector<std::string> sections;
    a_split(list, ", ", sections);
    aOptionsFile& options = m_room->GetSettings();
    CSpyItemManager* items = m_room->GetItemManager();
    // A cell needs a section of its own, a known item and a pos of two numbers. One that lacks any
    // of these is skipped and the rest still load.
    for (const std::string& name : sections) {
        if (name.empty() || !options.SelectSection(name))
            continue;
        const std::string itemName = options.GetValue("item");
        CSpyItem* cell = items->HasItem(itemName) ? FindItem(itemName) : nullptr;
        if (!cell)
            continue;
        std::vector<int32_t> pos;
        options.GetIntList(pos, "pos");
        if (pos.size() != 2)
            continue;
        // This position counts from the picture's corner and stays fixed while the picture is
        // dragged; FindCellAt and Render add the offset.
        cell->SetPosition(static_cast<int16_t>(pos[0]), static_cast<int16_t>(pos[1]), false);
        // "0" means not yet marked; OnMouseUpAt looks for exactly this text.
        cell->SetUserData("0");
        m_cells.push_back(cell);
    }
}

void CBloodCellsSelection::OnMouseDown()
{
    const aVec2 at = MousePos();
    OnMouseDownAt(int(at.x), int(at.y));
}

void CBloodCellsSelection::OnMouseMove()
{
    // A release the room did not pass on (let go over the panel or a word)
    // still ends the drag: the picture does not follow a pointer let go.
    const aInputServer* input = aInputServer::Get();
    if (m_dragging && input && !input->IsMouseButtonDown(aInputServer::Left)) {
        // m_moved has to be cleared along with the drag: a press does not reset it, and a leftover
        // true would keep the next click from marking a cell.
        m_dragging = m_moved = false;
        return;
    }
    const aVec2 at = MousePos();
    OnMouseMoveAt(int(at.x), int(at.y));
}

void CBloodCellsSelection::OnMouseUp()
{
    const aVec2 at = MousePos();
    OnMouseUpAt(int(at.x), int(at.y));
}

void CBloodCellsSelection::OnMouseDownAt(int x, int y)
{
    if (!m_active || !m_view.Contains(x, y))
        return;
    m_dragging = true;
    m_lastX = x;
    m_lastY = y;
}

void CBloodCellsSelection::OnMouseMoveAt(int x, int y)
{
    // A pointer held still leaves the picture where it is drawn, so the
    // release marks the cell the press was aimed at.
    if (!m_active || !m_dragging || (x == m_lastX && y == m_lastY))
        return;
    // One change of position is enough to make this a drag: the release then marks nothing, even
    // if the pointer has come back.
    m_moved = true;
    m_offsetX += float(x - m_lastX);
    m_offsetY += float(y - m_lastY);
    // A picture 1000 wide in a view of 400, dragged by -50 from an offset of -580, reaches -630
    // and is put back to -600.
    if (m_offsetX > 0.f)
        m_offsetX = 0.f;
    else if (float(m_view.x) + m_offsetX + m_contentWidth < float(m_view.Right()))
        m_offsetX = float(m_view.width) - m_contentWidth;
    if (m_offsetY > 0.f)
        m_offsetY = 0.f;
    else if (float(m_view.y) + m_offsetY + m_contentHeight < float(m_view.Bottom()))
        m_offsetY = float(m_view.height) - m_contentHeight;
    // The last point follows the pointer even while the offset is held at an edge, so turning back
    // moves the picture at once.
    m_lastX = x;
    m_lastY = y;
}

void CBloodCellsSelection::OnMouseUpAt(int x, int y)
{
    if (!m_active)
        return;
    if (!m_moved) {
        CSpyItem* cell = FindCellAt(float(x), float(y));
        if (cell && cell->GetUserData() == "0") {
            cell->SetColor(MarkedColor, false);
            // Set before the delegate is told, so a delegate that looks through the cells finds
            // this one already marked.
            cell->SetUserData("1");
            Tell([](CBloodCellsSelectionDelegate& d) { d.OnCellSelected(); });
        }
    }
    m_dragging = m_moved = false;
}

CSpyItem* CBloodCellsSelection::FindCellAt(float x, float y) const
{
    for (CSpyItem* cell : m_cells) {
        const aVec2 p = cell->GetPosition();
        // The cell is moved to its place on the screen just for the hit test and put back before
        // any return. With the view at 100, an offset of -50 and a cell at 200, the test is made
        // at 250. Where cells overlap, the first in the list wins.
        cell->SetPosition(aVec2(float(m_view.x) + m_offsetX + p.x, float(m_view.y) + m_offsetY + p.y), false);
        const bool hit = cell->HitTest(int(x), int(y));
        cell->SetPosition(p, false);
        if (hit)
            return cell;
    }
    return nullptr;
}

// Works in coordinates counted from the view's corner and adds that corner only in the draw call.
// An item whose main object is not a CSpyObjImage with an image is not drawn.
void CBloodCellsSelection::DrawClipped(CSpyItem* item, int x, int y, uint32_t colour) const
{
    const aRect place(int16_t(x), int16_t(y), item->GetWidth(), item->GetHeight());
    const aRect view(0, 0, m_view.width, m_view.height);
    if (!place.Intersects(view))
        return;
    const auto* object = dynamic_cast<const CSpyObjImage*>(item->GetMainObject());
    aRect inImage;
    aImage* image = object ? object->GetImage(&inImage) : nullptr;
    if (!image)
        return;
    const aRect part = place.Intersect(view);
    // What the view cuts off at the left or top is skipped in the source as well: an item 64 wide
    // at -10 is drawn 54 wide, starting 10 pixels into its area of the image.
    const aRect source(inImage.x + part.x - place.x, inImage.y + part.y - place.y, part.width, part.height);
    image->draw(float(part.x + m_view.x), float(part.y + m_view.y), &source, colour);
}

void CBloodCellsSelection::Render()
{
    if (!m_active)
        return;
    const float alpha = RoomAlpha();
    const uint32_t white = uint32_t(ColorByte(alpha)) << 24 | 0xFFFFFFu;
    int ay = 0;
    for (int32_t r = 0; r < m_rows; ++r) {
        int ax = 0;
        int height = 0;
        for (int32_t c = 0; c < m_columns; ++c) {
            const size_t index = size_t(r) * size_t(m_columns) + size_t(c);
            if (index >= m_tiles.size())
                return;
            CSpyItem* tile = m_tiles[index];
            DrawClipped(tile, int(int16_t(m_offsetX + float(ax))), int(int16_t(m_offsetY + float(ay))), white);
            // Neighbouring tiles overlap by one pixel.
            ax += int(tile->GetWidth()) - 1;
            // The last tile of a row decides how far down the next row starts.
            height = int(tile->GetHeight());
        }
        ay += height - 1;
    }
    for (CSpyItem* cell : m_cells) {
        const aVec2 p = cell->GetPosition();
        const uint32_t own = cell->GetColor();
        // The room's alpha scales only the cell's own alpha; the colour bits stay, so a marked
        // cell keeps its grey while the room fades.
        const uint32_t tint = uint32_t(ColorByte(float(own >> 24) / 255.f * alpha)) << 24 | (own & 0xFFFFFFu);
        DrawClipped(cell, int(int16_t(m_offsetX + p.x)), int(int16_t(m_offsetY + p.y)), tint);
    }
}

void CBloodCellsSelection::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    // Only the state of the view is written, not the cells' marks. The sizes that KeepViewFilled
    // needs come from the settings read at construction.
    SerializeValue(unit, m_active);
    SerializeValue(unit, m_offsetX);
    SerializeValue(unit, m_offsetY);
    // Older saves kept the picture shifted by the view's corner.
    if (unit.mode == aSerializeUnit::MODE_LOAD)
        KeepViewFilled();
}
