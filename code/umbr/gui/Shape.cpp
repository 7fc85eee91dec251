/*
 * Draws a widget as a filled rectangle or ellipse with a border kept inside its bounds. Script
 * values first land in the property members registered by the constructor; EndFillProperties
 * converts those that were set into the fields DrawSelf reads, so a later change to a property
 * member has no effect until it runs again. The shapes share one drawing object.
 */
#include "umbr/gui/Shape.h"

#include "umbr/gfx/aGDI.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/a_string.h"

#include <memory>

namespace GUI {

namespace {

// The one batcher of all shapes: made on the first draw (again when the
// graphics server was replaced), destroyed at program exit.
aGDI& Batcher()
{
    struct Shared {
        std::unique_ptr<aGDI> gdi;
        const aGraphServer* server = nullptr;
    };
    static Shared shared;
    // Compared by address, so a different graphics server gets a new batcher.
    if (!shared.gdi || shared.server != aGraphServer::get()) {
        shared.gdi = std::make_unique<aGDI>();
        shared.server = aGraphServer::get();
    }
    return *shared.gdi;
}

} // namespace

Shape::Shape(const std::string& name) : Widget(name)
{
    AddProperty("ShapeStyle", &m_pShapeStyle);
    AddProperty("PenWidth", &m_pPenWidth);
    AddProperty("PenColor", &m_pPenColor);
    AddProperty("FillColor", &m_pFillColor);
}

Shape::~Shape() = default;

void Shape::EndFillProperties()
{
    Widget::EndFillProperties();
    // Unset properties keep the present values. Any style other than "ellipse", in whatever case,
    // means a rectangle.
    if (m_pShapeStyle.isSet)
        m_style = a_toLower(m_pShapeStyle.value) == "ellipse" ? Ellipse : Rectangle;
    if (m_pPenWidth.isSet)
        m_penWidth = m_pPenWidth.GetFloat();
    if (m_pPenColor.isSet)
        SetPenColor(m_pPenColor.GetColor());
    if (m_pFillColor.isSet)
        SetFillColor(m_pFillColor.GetColor());
}

const char* Shape::GetTypeName() const { return "Shape"; }

bool Shape::IsType(std::string_view type) const { return type == "Shape"; }

void Shape::DrawSelf()
{
    aGDI& gdi = Batcher();
    const float x = float(GetAbsoluteX()), y = float(GetAbsoluteY());
    const float w = float(GetWidth()), h = float(GetHeight());
    const float cx = x + w * 0.5f, cy = y + h * 0.5f, rx = w * 0.5f, ry = h * 0.5f;
    const float p = m_penWidth;

    const uint32_t fill = m_fillColor.ToARGB();
    // The top byte is alpha: 0x00FFFFFF is fully transparent and skips the fill.
    if (fill >> 24) {
        gdi.color = fill;
        // The fill is inset by the pen width: a 100 by 40 rectangle with pen 2 is filled 96 by 36.
        if (m_style == Ellipse)
            gdi.drawEllipse(cx, cy, rx - p, ry - p, true);
        else
            gdi.drawRect(x + p, y + p, w - 2.f * p, h - 2.f * p, true);
    }
    gdi.color = m_penColor.ToARGB();
    if (m_style == Ellipse) {
        gdi.drawRing(cx, cy, rx - p, ry - p, cx, cy, rx, ry);
    } else {
        // The left, top, right and bottom borders are filled bars of pen width.
        gdi.drawRect(x, y, p, h, true);
        gdi.drawRect(x, y, w, p, true);
        gdi.drawRect(x + w - p, y, p, h, true);
        gdi.drawRect(x, y + h - p, w, p, true);
    }
}

} // namespace GUI
