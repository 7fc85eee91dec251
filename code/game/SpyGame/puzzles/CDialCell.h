#pragma once
#include "game/SpyGame/puzzles/CPuzzleControlBase.h"

#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>

// One decimal digit wheel shown in a text item: a click on the item turns it
// on by one, from 9 back to 0. The cell tells no one; its dial reads it.
class CDialCell : public CPuzzleControlBase {
public:
    CDialCell(CRoomBase* room, CSpyItem* textItem);
    virtual ~CDialCell();
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void UpdateText();
    void OnClick(float x, float y);
    void SetDigit(int32_t digit);
    int32_t GetDigit() const { return m_digit; }
    CSpyItem* GetTextItem() const { return m_textItem; }

private:
    CSpyItem* m_textItem;
    int32_t m_digit = 0;
};
