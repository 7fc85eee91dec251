/*
 * Shows a text box in two passes: Draw paints the background, either a picture or a coloured
 * rectangle, and PostDraw paints the text above it. Init only reads the settings and finds the
 * pictures; Reset hands them to the text block and looks the text up. The block then holds the
 * size used for measuring, while m_currentTextColor holds the unfaded text colour. Later changes
 * go through SetText, SetFont and SetFontSize, which update the block directly and last until the
 * next Reset.
 */
#include "game/SpyGame/items/objects/CSpyObjText.h"

#include "game/SpyGame/items/objects/SpyObjectRegistry.h"

#include "umbr/gfx/aImage.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_string.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aImageManager.h"

namespace {

[[maybe_unused]] const bool registeredCSpyObjText = CSpyObjText::Register();

// Limits a value to the 16-bit range the text block is given: -3 becomes 0 and 70000 becomes
// 65535.
uint16_t ToSide(int32_t value) { return value < 0 ? 0 : value > 65535 ? 65535 : static_cast<uint16_t>(value); }

} // namespace

CSpyObjText::CSpyObjText() : m_block(u"", 0, 0) {}
CSpyObjText::~CSpyObjText() = default;

std::unique_ptr<CSpyObject> CSpyObjText::Create() { return std::make_unique<CSpyObjText>(); }

bool CSpyObjText::Register() { return GetSpyObjectClassRegistry().Register(GetClassStaticName(), &Create); }

void CSpyObjText::Init(const std::string& name, const std::string& group, aOptionsFile& options,
                       const std::string& folder)
{
    // Calls the base object's Init and not the picture class's, which is why the picture and its
    // icon are fetched below.
    CSpyObject::Init(name, group, options, folder);
    m_image = nullptr;
    m_iconImage = nullptr;
    const std::string image = options.GetValueDef("Image", "");
    if (!image.empty()) {
        CResManager* resources = CResManager::getSingleton();
        aImageManager* images = resources ? resources->GetImageManager() : nullptr;
        if (images && images->HasImage(image, group))
            m_image = images->GetImage(image, group);
        // The icon goes by the picture's name plus a suffix, so "note" looks for "note_icon". A
        // missing one leaves the pointer null, and the icon code then falls back or draws nothing.
        if (images && images->HasImage(image + "_icon", group))
            m_iconImage = images->GetImage(image + "_icon", group);
    }
    ReadRectInImage(options);
    // A background picture overrides the Width and Height read from the data, so the text is laid
    // out in the picture's full size.
    if (m_image) {
        m_width = static_cast<uint32_t>(m_image->getWidth());
        m_height = static_cast<uint32_t>(m_image->getHeight());
    }
    m_horzBorders = options.GetIntDef("HorzBorders", 0);
    m_vertBorders = options.GetIntDef("VertBorders", 0);
    m_fontName = options.GetValueDef("Font", "");
    m_fontSize = options.GetFloatDef("FontSize", 1.f);
    m_lineSpacing = options.GetFloatDef("LineSpacing", 0.f);
    m_charSpacing = options.GetFloatDef("CharSpacing", 0.f);
    m_horzFormat = aTextBlock::parseHorzFormat(options.GetValueDef("HorzFormat", "left"));
    m_vertFormat = aTextBlock::parseVertFormat(options.GetValueDef("VertFormat", "top"));
    m_wordWrap = options.GetBoolDef("WordWrap", true);
    m_forceIntXY = options.GetBoolDef("ForceIntXY", true);
    m_stringId = options.GetValueDef("StringID", "");
    m_textColor = options.GetHexDef("TextColor", 0xFFFFFFFF);
    // The object's group doubles as the locale section searched first in Reset.
    m_textSection = group;
}

void CSpyObjText::Reset()
{
    CSpyObject::Reset();
    aFont* font = nullptr;
    if (!m_fontName.empty()) {
        if (GUI::Server* gui = GUI::Server::Get())
            font = gui->GetFont(m_fontName);
    }
    // Style, size and borders are set before SetText, so that its fit check measures the text
    // against the final layout.
    aTextStyle& style = m_block.getStyle();
    style.setFont(font);
    style.setSize(m_fontSize);
    style.setHorzFormat(m_horzFormat);
    style.setVertFormat(m_vertFormat);
    style.setForceIntXY(m_forceIntXY);
    style.setWordWrap(m_wordWrap);
    style.setLineSpacing(m_lineSpacing);
    style.setCharSpacing(m_charSpacing);
    m_currentTextColor = m_textColor;
    m_block.setSize(ToSide(static_cast<int32_t>(m_width)), ToSide(static_cast<int32_t>(m_height)));
    m_block.setBorders(ToSide(m_horzBorders), ToSide(m_vertBorders));

    std::u16string text;
    if (!m_stringId.empty()) {
        if (aLocaleServer* locale = aLocaleServer::GetInstance()) {
            // The room's section wins over the empty section name. If neither has the string, the
            // id itself is shown behind an @, as in "@NOTE_1", which makes the gap visible on
            // screen. With no id or no locale server the text is empty.
            const std::u16string* found = locale->FindString(m_stringId, m_textSection);
            if (!found)
                found = locale->FindString(m_stringId, "");
            text = found ? *found : u"@" + a_utf8ToWide(m_stringId);
        }
    }
    SetText(text, true);
    SetTextColor(m_currentTextColor);
}

void CSpyObjText::SetText(const std::u16string& text, bool warnIfNotFit)
{
    m_block.setText(text);
    m_block.setParent(nullptr);
    // Text that is too long is only logged; it is still set and drawn.
    if (warnIfNotFit && !m_block.isFit())
        a_log("%s. Warning, specified text does not fit in the object '%s' region!", "CSpyObjText::SetText",
              m_name.c_str());
}

void CSpyObjText::Draw()
{
    // A colour of exactly 0 means no background at all, picture included. The text is unaffected,
    // since PostDraw does not look at this colour.
    if (GetColor() == 0)
        return;
    if (m_image) {
        CSpyObjImage::Draw();
        return;
    }
    CResManager* resources = CResManager::getSingleton();
    if (!resources)
        return;
    // The box size is rounded to whole pixels, 120.6 to 121, and is unscaled because the scale is
    // passed to DrawRect separately.
    const uint32_t width = static_cast<uint32_t>(m_block.getBoxWidth() + 0.5f);
    const uint32_t height = static_cast<uint32_t>(m_block.getBoxHeight() + 0.5f);
    resources->DrawRect(GetPosition(), width, height, aColor(ApplyAlpha(GetColor())), &m_scale, m_angle, &m_pivot);
}

void CSpyObjText::PostDraw()
{
    aTextStyle& style = m_block.getStyle();
    // The faded colour is in the style only for this draw call. At alpha 0.5 a text colour of
    // 0xFF000000 is drawn as 0x7F000000, and the full colour is put back afterwards.
    style.setColor(ApplyAlpha(m_currentTextColor));
    m_block.draw(GetPosition(), &m_scale, m_angle, &m_pivot);
    style.setColor(m_currentTextColor);
}

bool CSpyObjText::HitTest(int x, int y)
{
    if (m_image)
        return CSpyObjImage::HitTest(x, y);
    return CSpyObject::HitTest(x, y);
}

float CSpyObjText::GetWidth() const
{
    // The icon's size ignores the object's scale, matching DrawIconImage, which draws it without
    // one.
    if (IsIconMode() && m_iconImage)
        return static_cast<float>(m_iconImage->getWidth());
    return m_block.getBoxWidth() * m_scale.x;
}

float CSpyObjText::GetHeight() const
{
    if (IsIconMode() && m_iconImage)
        return static_cast<float>(m_iconImage->getHeight());
    return m_block.getBoxHeight() * m_scale.y;
}

void CSpyObjText::DrawIconImage()
{
    if (m_iconImage)
        m_iconImage->draw(GetPosition(), nullptr, 0xFFFFFFFF, nullptr, 0.f, nullptr, 0);
}

aFont* CSpyObjText::GetFont() const { return m_block.getStyle().getFont(); }

void CSpyObjText::SetFont(aFont* font)
{
    m_block.getStyle().setFont(font);
    m_block.setParent(nullptr);
}

float CSpyObjText::GetFontSize() const { return m_block.getStyle().getSize(); }

void CSpyObjText::SetFontSize(float size)
{
    m_block.getStyle().setSize(size);
    m_block.setParent(nullptr);
}

// Gives the values as Init read them; a negative border is still negative here, though Reset
// passes 0 to the block.
void CSpyObjText::GetBorders(uint32_t& horzFormat, uint32_t& vertFormat, int32_t& horzBorders,
                             int32_t& vertBorders) const
{
    horzFormat = m_horzFormat;
    vertFormat = m_vertFormat;
    horzBorders = m_horzBorders;
    vertBorders = m_vertBorders;
}

void CSpyObjText::Serialize(aSerialize::aSerializeUnit& unit, uint8_t /*version*/)
{
    SerializeBasePart(unit);
    // Locals serve both directions: on saving they carry the current values out, on loading they
    // are overwritten and then applied through the setters. The order, colour before text, is part
    // of the saved format. The loaded text replaces what Reset looked up.
    uint32_t colour = m_currentTextColor;
    std::u16string text = m_block.getText();
    aSerialize::SerializeValue(unit, colour);
    aSerialize::SerializeWString(unit, text);
    if (unit.mode == aSerialize::aSerializeUnit::MODE_LOAD) {
        SetText(text, true);
        SetTextColor(colour);
    }
}
