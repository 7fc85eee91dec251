#pragma once
#include "umbr/gui/PropertySet.h"
#include "umbr/util/aRect.h"

#include <cstdint>

class aImage;

namespace GUI {

// A named frame cut from one image into four corners, four edges and an
// interior (a nine-slice frame). Edges and the interior are left out,
// stretched or tiled; corners are drawn unscaled.
class Style : public PropertySet {
public:
    enum FillType : int32_t { FillNone = 1, FillStretch = 2, FillTile = 3 };
    enum Edge { EdgeLeft = 0, EdgeTop = 1, EdgeRight = 2, EdgeBottom = 3 };

    Style();
    ~Style() override;

    // Runs at the end of the style's script block.
    void EndFillProperties() override { MakeFromScript(); }
    void MakeFromScript();
    // The frame into the destination with the colour (alpha byte 0 draws nothing).
    void Draw(const aRect& destination, uint32_t color) const;
    int32_t GetMinWidth() const;
    int32_t GetMinHeight() const;

    aImage* GetImage() const { return m_image; }
    int32_t GetFillType() const { return m_fillType; }
    int32_t GetEdgeType(Edge edge) const { return m_edgeTypes[edge]; }
    const aRect& GetTopLeft() const { return m_topLeft; }
    const aRect& GetTopRight() const { return m_topRight; }
    const aRect& GetBottomLeft() const { return m_bottomLeft; }
    const aRect& GetBottomRight() const { return m_bottomRight; }
    const aRect& GetLeft() const { return m_left; }
    const aRect& GetTop() const { return m_top; }
    const aRect& GetRight() const { return m_right; }
    const aRect& GetBottom() const { return m_bottom; }
    const aRect& GetInterior() const { return m_interior; }

protected:
    void AddStyleProperties();

private:
    aImage* m_image = nullptr;
    aRect m_topLeft, m_topRight, m_bottomLeft, m_bottomRight, m_left, m_top, m_right, m_bottom, m_interior;
    int32_t m_fillType = FillNone;
    int32_t m_edgeTypes[4] = {FillNone, FillNone, FillNone, FillNone};

    Property m_pImage, m_pAutoSlice, m_pEdgeGlobal, m_pFillType, m_pTopLeft, m_pTopRight, m_pBottomLeft,
        m_pBottomRight, m_pLeft, m_pTop, m_pRight, m_pBottom, m_pInterior, m_pEdgeLeft, m_pEdgeTop, m_pEdgeRight,
        m_pEdgeBottom;
};

} // namespace GUI
