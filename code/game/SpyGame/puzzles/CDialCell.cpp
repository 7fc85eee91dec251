/*
 * Keeps one digit, steps it on when its text item is hit, and rewrites the text after a click or
 * SetDigit.
 */
#include "game/SpyGame/puzzles/CDialCell.h"

#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aSerializeValues.h"

CDialCell::CDialCell(CRoomBase* room, CSpyItem* textItem) : CPuzzleControlBase(room), m_textItem(textItem) {}

CDialCell::~CDialCell() = default;

void CDialCell::UpdateText()
{
    if (!m_textItem)
        return;
    // Decimal digits are ASCII, so widening each char gives valid UTF-16.
    const std::string digits = std::to_string(m_digit);
    m_textItem->SetText(std::u16string(digits.begin(), digits.end()), true);
}

void CDialCell::OnClick(float x, float y)
{
    if (!m_textItem || !m_textItem->HitTest(int(x), int(y)))
        return;
    // Any digit of 9 or more goes to 0.
    m_digit = m_digit >= 9 ? 0 : m_digit + 1;
    UpdateText();
}

void CDialCell::SetDigit(int32_t digit)
{
    m_digit = static_cast<uint8_t>(digit);
    UpdateText();
}

void CDialCell::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeValue(unit, m_digit);
}
