#pragma once
#include "game/SpyGame/puzzles/CPuzzleControlBase.h"

#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <string>

// A figure on a photo: a clickable item and a highlight drawn over it, red
// while hovered (with a sound), green while selected. Disabled for good once
// found (faded out).
class CPhotoFigure final : public CPuzzleControlBase {
public:
    static constexpr uint32_t HoverColor = 0xFFFF0000;
    static constexpr uint32_t SelectedColor = 0xFF00FF00;
    static constexpr uint32_t DisabledColor = 0x20FFFFFF;

    CPhotoFigure(CRoomBase* room, const std::string& section, aSound* hoverSound);
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void ReadFromIniFile(const std::string& section);
    void Update(float dt);
    void SetSelected(bool selected);
    bool IsMouseOver() const;
    void Disable();

    CSpyItem* GetItem() const { return m_item; }
    CSpyItem* GetHighlightItem() const { return m_highlight; }
    bool IsHovered() const { return m_hovered; }
    bool IsSelected() const { return m_selected; }
    bool IsDisabled() const { return m_disabled; }

private:
    CSpyItem* m_item = nullptr;
    CSpyItem* m_highlight = nullptr;
    uint8_t m_hovered = 0;
    uint8_t m_selected = 0;
    uint8_t m_disabled = 0;
    aSound* m_hoverSound = nullptr;
};
