#pragma once
#include "game/SpyGame/puzzles/CPuzzleControl.h"
#include "game/SpyGame/puzzles/PuzzleDelegates.h"

#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <string>
#include <vector>

// A group of push buttons of which at most one is pressed: each a normal and
// a pressed picture (room items). A press on a button that is up presses it,
// releases the others, clicks and reports the index.
class CRadioButtons : public CPuzzleControl<CRadioButtonsDelegate> {
public:
    struct Button {
        CSpyItem* normalItem = nullptr;
        CSpyItem* pressedItem = nullptr;
        uint8_t pressed = 0;
    };

    CRadioButtons(CRoomBase* room, const std::string& section);
    virtual ~CRadioButtons();
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void ReadFromIniFile(const std::string& section);
    // Presses the button of that index and releases the others (an index
    // outside the list releases all); reported in every case.
    void Select(int32_t index);
    // The first pressed button, or -1.
    int32_t GetSelected() const;
    void OnMouseDown(float x, float y);
    void Clear();

    const std::vector<Button>& GetButtons() const { return m_buttons; }

private:
    aSound* m_clickSound = nullptr;
    std::vector<Button> m_buttons;
};
