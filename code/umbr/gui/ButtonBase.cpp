/*
 * Turns a button's text properties into layout and colour settings, then draws the text from the
 * state the mouse handlers keep. The constructor registers the property members, and
 * EndFillProperties copies those that were set into the working members. On drawing, DrawSelf
 * passes the widget's absolute area to DrawText, which asks GetTextColor for the colour. The
 * pushed flag links input to drawing: it selects the pushed colour and shifts the text.
 */
#include "umbr/gui/ButtonBase.h"

#include "umbr/gfx/aFont.h"
#include "umbr/gui/Parsers.h"

#include <algorithm>

namespace GUI {

ButtonBase::ButtonBase(const std::string& name) : Widget(name)
{
    // Opaque white in all four states, so a button given no colour property still has visible
    // text.
    SetTextColors(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
    AddProperty("TextHorzAlign", &m_pTextHorzAlign);
    AddProperty("TextVertAlign", &m_pTextVertAlign);
    AddProperty("TextPushOffset", &m_pTextPushOffset);
    AddProperty("TextExtent", &m_pTextExtent);
    AddProperty("TextColor", &m_pTextColor);
    AddProperty("TextNormalColor", &m_pTextNormalColor);
    AddProperty("TextDisabledColor", &m_pTextDisabledColor);
    AddProperty("TextHoverColor", &m_pTextHoverColor);
    AddProperty("TextPushedColor", &m_pTextPushedColor);
    AddProperty("LineSpacing", &m_pLineSpacing);
    AddProperty("ForceIntXY", &m_pForceIntXY);
}

// The header declares this destructor pure to keep the class abstract, but derived destructors
// still call it, so it needs a body.
ButtonBase::~ButtonBase() = default;

void ButtonBase::SetTextColors(uint32_t normal, uint32_t hover, uint32_t pushed, uint32_t disabled)
{
    SetTextNormalColor(normal);
    SetTextHoverColor(hover);
    SetTextPushedColor(pushed);
    SetTextDisabledColor(disabled);
}

void ButtonBase::EndFillProperties()
{
    Widget::EndFillProperties();
    // TextColor holds four colours in the order normal, hover, pushed, disabled. It is applied
    // before the single-colour properties so that one of those can override its own state; the
    // other order would lose it.
    if (m_pTextColor.isSet) {
        uint32_t colors[4];
        m_pTextColor.GetColor4(colors);
        SetTextColors(colors[0], colors[1], colors[2], colors[3]);
    }
    if (m_pTextNormalColor.isSet)
        SetTextNormalColor(m_pTextNormalColor.GetColor());
    if (m_pTextDisabledColor.isSet)
        SetTextDisabledColor(m_pTextDisabledColor.GetColor());
    if (m_pTextHoverColor.isSet)
        SetTextHoverColor(m_pTextHoverColor.GetColor());
    if (m_pTextPushedColor.isSet)
        SetTextPushedColor(m_pTextPushedColor.GetColor());
    if (m_pTextExtent.isSet)
        m_pTextExtent.GetPoint(m_extent.x, m_extent.y);
    if (m_pTextPushOffset.isSet)
        m_pTextPushOffset.GetPoint(m_pushOffset.x, m_pushOffset.y);
    if (m_pTextHorzAlign.isSet)
        m_textHorzAlign = ParseHorizontalAlign(m_pTextHorzAlign.value);
    if (m_pTextVertAlign.isSet)
        m_textVertAlign = ParseVerticalAlign(m_pTextVertAlign.value);
    if (m_pLineSpacing.isSet)
        m_lineSpacing = m_pLineSpacing.GetFloat();
    // Draw flag 16 is also the member's initial value, so leaving the property out acts like
    // setting it to true.
    if (m_pForceIntXY.isSet)
        m_drawFlags = m_pForceIntXY.GetBool() ? 16u : 0u;
}

const char* ButtonBase::GetTypeName() const { return "ButtonBase"; }

bool ButtonBase::IsType(std::string_view type) const { return type == "ButtonBase"; }

uint32_t ButtonBase::GetTextColor() const
{
    // The order of the tests is the priority: a disabled button shows its disabled colour even
    // while the pushed flag is set.
    if (!IsEnabled(false))
        return m_disabledColor.ToARGB();
    if (m_pushed)
        return m_pushedColor.ToARGB();
    // Linear blend per channel, alpha included: a fade of 0 gives the normal colour and 1 the
    // hover colour. A channel going from 1.0 to 0.5 at a fade of 0.5 comes out as 0.75.
    const float f = GetHoverFade();
    WidgetColor c;
    c.red = m_normalColor.red + f * (m_hoverColor.red - m_normalColor.red);
    c.green = m_normalColor.green + f * (m_hoverColor.green - m_normalColor.green);
    c.blue = m_normalColor.blue + f * (m_hoverColor.blue - m_normalColor.blue);
    c.alpha = m_normalColor.alpha + f * (m_hoverColor.alpha - m_normalColor.alpha);
    return c.ToARGB();
}

void ButtonBase::DrawSelf() { DrawText(GetAbsoluteX(), GetAbsoluteY(), GetWidth(), GetHeight()); }

void ButtonBase::DrawText(int32_t x, int32_t y, int32_t width, int32_t height) const
{
    const std::u16string& text = GetText();
    aFont* font = GetFont(false);
    if (text.empty() || !font)
        return;
    font->setSize(GetFontSize(false));
    font->setRotation(0.f);

    // Lines end at line feeds only; a carriage return is drawn like any character.
    std::vector<std::u16string> lines;
    // A trailing line feed yields an empty last line, so "a\n" counts as two lines and takes up
    // the height of two.
    size_t start = 0;
    for (;;) {
        const size_t lf = text.find(u'\n', start);
        lines.push_back(text.substr(start, lf == std::u16string::npos ? std::u16string::npos : lf - start));
        if (lf == std::u16string::npos)
            break;
        start = lf + 1;
    }
    // The spacing is added to each line, the last one too. Three lines of 20 with a spacing of 4
    // make a block of 72, which in a height of 100 starts 14 below the top when centred.
    const float lineHeight = font->getLineHeight() * font->getScale() + m_lineSpacing;
    const float block = float(lines.size()) * lineHeight;

    // The extent is an inset from the top or bottom edge and is ignored when centring. Any value
    // other than top or middle aligns to the bottom.
    float top;
    if (m_textVertAlign == AlignTop)
        top = float(y) + m_extent.y;
    else if (m_textVertAlign == AlignMiddle)
        top = float(y) + (float(height) - block) * 0.5f;
    else
        top = float(y) + float(height) - m_extent.y - block;

    uint32_t colour = GetTextColor();
    // The widget's alpha scales the colour's own: 0.5 times 255 is 127.5, cut to 127. The lower
    // clamp comes before the cast because converting a negative float to unsigned is undefined.
    const uint32_t alphaByte = std::min(255u, uint32_t(std::max(0.f, GetAlpha(true) * float(colour >> 24))));
    colour = (colour & 0x00FFFFFFu) | (alphaByte & 0xFFu) << 24;
    font->setColor(colour);

    for (size_t i = 0; i < lines.size(); ++i) {
        const float w = font->getTextSize(lines[i]).x;
        float lx;
        if (m_textHorzAlign == AlignLeft)
            lx = float(x) + m_extent.x;
        else if (m_textHorzAlign == AlignCenter)
            lx = float(x) + (float(width) - w) * 0.5f;
        else
            lx = float(x) + float(width) - m_extent.x - w;
        float ly = top + float(i) * lineHeight;
        // Added after alignment, so all lines move together.
        if (m_pushed) {
            lx += m_pushOffset.x;
            ly += m_pushOffset.y;
        }
        font->draw(lx, ly, lines[i], m_drawFlags);
    }
}

void ButtonBase::OnMouseDown(MouseEventArgs& args)
{
    // A press of another button clears the flag. It is updated before the base handler runs, so
    // that handler already sees the new state.
    m_pushed = args.button == MouseEventArgs::Left;
    Widget::OnMouseDown(args);
}

void ButtonBase::OnMouseUp(MouseEventArgs& args)
{
    m_pushed = false;
    Widget::OnMouseUp(args);
}

} // namespace GUI
