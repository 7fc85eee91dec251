#pragma once
#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>

class CRoomBase;
class CSpyItem;

// One tile of the lock field: the item that draws it (none for the empty
// cell), the switch parts it fits (its kind) and its top-left corner.
class CLockTile {
public:
    CLockTile(CRoomBase* room, CSpyItem* item, int32_t kind);
    virtual ~CLockTile();
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void Render();
    // Inside the item's box at the tile's corner; never for the empty cell.
    bool HitTest(float px, float py) const;

    CSpyItem* GetItem() const { return m_item; }
    int32_t GetKind() const { return m_kind; }
    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    void SetPosition(float x, float y)
    {
        m_x = x;
        m_y = y;
    }

private:
    CRoomBase* m_room;
    CSpyItem* m_item;
    int32_t m_kind;
    float m_x = 0.f;
    float m_y = 0.f;
};
