/*
 * Turns a style's script properties into nine source rectangles and five fill choices, then draws
 * a frame of any size from them. The constructor registers the properties by name, and
 * MakeFromScript reads them once the script block has ended. Draw and the minimum sizes only read
 * the results, so they mean something only after MakeFromScript has run; until then the image is
 * null and Draw returns at once.
 */
#include "umbr/gui/Style.h"

#include "umbr/gfx/aImage.h"
#include "umbr/gui/DrawFunctions.h"
#include "umbr/gui/Parsers.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/a_log.h"

#include <algorithm>

namespace GUI {

Style::Style() { AddStyleProperties(); }

Style::~Style() = default;

void Style::AddStyleProperties()
{
    AddProperty("Image", &m_pImage);
    AddProperty("AutoSlice", &m_pAutoSlice);
    AddProperty("EdgeGlobal", &m_pEdgeGlobal);
    AddProperty("FillType", &m_pFillType);
    AddProperty("TopLeft", &m_pTopLeft);
    AddProperty("TopRight", &m_pTopRight);
    AddProperty("BottomLeft", &m_pBottomLeft);
    AddProperty("BottomRight", &m_pBottomRight);
    AddProperty("Left", &m_pLeft);
    AddProperty("Top", &m_pTop);
    AddProperty("Right", &m_pRight);
    AddProperty("Bottom", &m_pBottom);
    AddProperty("Interior", &m_pInterior);
    AddProperty("EdgeLeft", &m_pEdgeLeft);
    AddProperty("EdgeTop", &m_pEdgeTop);
    AddProperty("EdgeRight", &m_pEdgeRight);
    AddProperty("EdgeBottom", &m_pEdgeBottom);
}

// Fill types are settled before the rectangles, because the manual path below reads an edge or
// interior rectangle only when that part is drawn. A value that doesn't parse is logged and leaves
// the earlier type in place, which is FillNone on a first run.
void Style::MakeFromScript()
{
    if (Server* server = Server::Get())
        m_image = server->GetImage(m_pImage.value);

    // A set EdgeGlobal overrides the four single edge properties, which are then not even parsed,
    // also when its own value is invalid.
    if (m_pEdgeGlobal.isSet) {
        const int32_t type = ParseFillType(m_pEdgeGlobal.value);
        if (type == 0)
            a_log("Style::MakeFromScript - invalid EdgeType = '%s'", m_pEdgeGlobal.value.c_str());
        else
            std::fill(std::begin(m_edgeTypes), std::end(m_edgeTypes), type);
    } else {
        // The order must match the Edge enum, since the loop index is used directly as the index
        // into m_edgeTypes.
        const Property* edges[4] = {&m_pEdgeLeft, &m_pEdgeTop, &m_pEdgeRight, &m_pEdgeBottom};
        for (int i = 0; i < 4; ++i) {
            const int32_t type = ParseFillType(edges[i]->value);
            if (type == 0)
                a_log("Style::MakeFromScript - invalid %s = '%s'", "NAME", edges[i]->value.c_str());
            else
                m_edgeTypes[i] = type;
        }
    }

    const int32_t fill = ParseFillType(m_pFillType.value);
    if (fill == 0)
        a_log("Style::MakeFromScript - invalid FillType = '%s'", m_pFillType.value.c_str());
    else
        m_fillType = fill;

    // Without AutoSlice each rectangle comes from its own property. An edge or interior of type
    // FillNone keeps the rectangle it had.
    if (!m_pAutoSlice.isSet) {
        m_topLeft = m_pTopLeft.GetRect();
        m_topRight = m_pTopRight.GetRect();
        m_bottomLeft = m_pBottomLeft.GetRect();
        m_bottomRight = m_pBottomRight.GetRect();
        if (m_edgeTypes[EdgeLeft] != FillNone)
            m_left = m_pLeft.GetRect();
        if (m_edgeTypes[EdgeTop] != FillNone)
            m_top = m_pTop.GetRect();
        if (m_edgeTypes[EdgeRight] != FillNone)
            m_right = m_pRight.GetRect();
        if (m_edgeTypes[EdgeBottom] != FillNone)
            m_bottom = m_pBottom.GetRect();
        if (m_fillType != FillNone)
            m_interior = m_pInterior.GetRect();
        return;
    }

    aRect area;
    static const aCaselessLess less;
    // Neither string ordering before the other means they are equal, so this tests for "all",
    // which slices the whole image. With no image the area is empty.
    if (!less(m_pAutoSlice.value, "all") && !less("all", m_pAutoSlice.value))
        area = aRect(0, 0, m_image ? m_image->getWidth() : 0, m_image ? m_image->getHeight() : 0);
    else
        area = m_pAutoSlice.GetRect();
    // Integer division drops the remainder: a 100 by 64 area gives cells of 33 by 21, the right
    // column starts at 66 and ends at 99, and the last pixel column and row go unused. All nine
    // cells are set whatever the fill types are.
    const int x = area.x, y = area.y, cw = area.width / 3, ch = area.height / 3;
    m_topLeft = aRect(x, y, cw, ch);
    m_top = aRect(x + cw, y, cw, ch);
    m_topRight = aRect(x + 2 * cw, y, cw, ch);
    m_left = aRect(x, y + ch, cw, ch);
    m_interior = aRect(x + cw, y + ch, cw, ch);
    m_right = aRect(x + 2 * cw, y + ch, cw, ch);
    m_bottomLeft = aRect(x, y + 2 * ch, cw, ch);
    m_bottom = aRect(x + cw, y + 2 * ch, cw, ch);
    m_bottomRight = aRect(x + 2 * cw, y + 2 * ch, cw, ch);
}

void Style::Draw(const aRect& d, uint32_t color) const
{
    if (!m_image || (color >> 24) == 0)
        return;
    const int x = d.x, y = d.y, w = d.width, h = d.height;
    const aRect &TL = m_topLeft, &TR = m_topRight, &BL = m_bottomLeft, &BR = m_bottomRight;
    const aRect &L = m_left, &T = m_top, &R = m_right, &B = m_bottom, &I = m_interior;

    // Interior: only where it has room (a frame smaller than its edges has none).
    const int iw = w - R.width - L.width, ih = h - B.height - T.height;
    // The interior is inset by the edge rectangles, not the corners, and this holds even for an
    // edge that isn't drawn. With w = 100, edges 20 wide and a source 10 wide, iw is 60 and the
    // stretch scale 6. The source size check also prevents a division by zero.
    if (iw > 0 && ih > 0 && I.width > 0 && I.height > 0) {
        if (m_fillType == FillStretch)
            DrawImagePart(m_image, I, x + L.width, y + T.height, float(iw) / float(I.width),
                          float(ih) / float(I.height), color);
        else if (m_fillType == FillTile)
            DrawImageTiled(m_image, I, aRect(x + L.width, y + T.height, iw, ih), color);
    }

    // Fills the n pixels between two corners. Only the length along the edge is stretched or
    // tiled; the thickness stays that of the source. When the corners leave no room, n is zero or
    // less and nothing is drawn.
    auto edge = [&](int type, const aRect& source, int ex, int ey, int n, bool horizontal) {
        if (type == FillNone || n <= 0)
            return;
        if (type == FillStretch) {
            const int length = horizontal ? source.width : source.height;
            if (length <= 0)
                return;
            const float k = float(n) / float(length);
            DrawImagePart(m_image, source, ex, ey, horizontal ? k : 1.f, horizontal ? 1.f : k, color);
        } else {
            DrawImageTiled(m_image, source,
                           horizontal ? aRect(ex, ey, n, source.height) : aRect(ex, ey, source.width, n), color);
        }
    };
    edge(m_edgeTypes[EdgeTop], T, x + TL.width, y, w - TR.width - TL.width, true);
    edge(m_edgeTypes[EdgeBottom], B, x + BL.width, y + h - B.height, w - BR.width - BL.width, true);
    edge(m_edgeTypes[EdgeLeft], L, x, y + TL.height, h - BL.height - TL.height, false);
    edge(m_edgeTypes[EdgeRight], R, x + w - R.width, y + TR.height, h - BR.height - TR.height, false);

    // Corners keep their source size and are anchored to the destination's own corners, so they
    // overlap when the frame is below the minimum size: two 16 pixel corners in a width of 24
    // share 8 pixels.
    DrawImagePart(m_image, TL, x, y, 1.f, 1.f, color);
    DrawImagePart(m_image, TR, x + w - TR.width, y, 1.f, 1.f, color);
    DrawImagePart(m_image, BL, x, y + h - BL.height, 1.f, 1.f, color);
    DrawImagePart(m_image, BR, x + w - BR.width, y + h - BR.height, 1.f, 1.f, color);
}

// The wider of the two corner rows decides: 8 + 8 on top and 10 + 4 below give 16. Edge sizes are
// not counted.
int32_t Style::GetMinWidth() const
{
    return std::max(m_topLeft.width + m_topRight.width, m_bottomLeft.width + m_bottomRight.width);
}

int32_t Style::GetMinHeight() const
{
    return std::max(m_topLeft.height + m_bottomLeft.height, m_topRight.height + m_bottomRight.height);
}

} // namespace GUI
