#pragma once
#include "game/SpyGame/puzzles/CPuzzleControl.h"
#include "game/SpyGame/puzzles/PuzzleDelegates.h"

#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <string>

// A push button over an area item: a texture item holds its four looks
// stacked one above the other (normal, pressed, hover, disabled). A press and
// a release over the area is a click.
class CButton : public CPuzzleControl<CButtonDelegate> {
public:
    enum State : int32_t { Normal = 0, Pressed = 1, Hover = 2, Disabled = 3 };

    CButton(CRoomBase* room, const std::string& section);
    virtual ~CButton();
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void ReadFromIniFile(const std::string& section);
    void Enable() { m_state = Normal; }
    void Disable() { m_state = Disabled; }
    // Whether the mouse is over the area.
    bool OnMouseMove(float dt);
    void OnMouseDown();
    void OnMouseUp();
    void Render();

    int32_t GetState() const { return m_state; }
    bool IsShown() const { return m_shown; }
    CSpyItem* GetArea() const { return m_area; }
    CSpyItem* GetTexture() const { return m_texture; }

private:
    bool MouseOverArea() const;

    CSpyItem* m_area = nullptr;
    CSpyItem* m_texture = nullptr;
    int32_t m_state = Normal;
    bool m_shown = true;
};
