#pragma once
#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>

class CRoomBase;
class CSpyItem;

// A colour shown as three vertical gauges (the items "RED_INDICATOR",
// "GREEN_INDICATOR", "BLUE_INDICATOR", each a full gauge picture) whose levels
// glide towards the target colour at half a gauge a second.
class CColorIndicator final {
public:
    struct Color {
        float red = 0.f, green = 0.f, blue = 0.f, alpha = 1.f;
        bool operator==(const Color&) const = default;
    };

    CColorIndicator(CRoomBase* room, int unused);
    CColorIndicator(const CColorIndicator&) = delete;
    CColorIndicator& operator=(const CColorIndicator&) = delete;
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void FindIndicators();
    void Update(float dt);
    void Render();
    // The gauge's lowest rows, as many as the level fills, where they stand.
    void DrawIndicator(CSpyItem* indicator, float level);

    void SetTargetColor(float red, float green, float blue, float alpha);
    // The gauges stand at the target at once, without gliding.
    void Settle() { m_shownColor = m_targetColor; }
    Color GetTargetColor() const { return m_targetColor; }
    Color GetShownColor() const { return m_shownColor; }
    void SetVisible(bool visible) { m_visible = visible ? 1 : 0; }
    bool IsVisible() const { return m_visible != 0; }

private:
    CRoomBase* m_room;
    CSpyItem* m_redIndicator = nullptr;
    CSpyItem* m_greenIndicator = nullptr;
    CSpyItem* m_blueIndicator = nullptr;
    Color m_targetColor;
    Color m_shownColor;
    uint8_t m_visible = 1;
};
