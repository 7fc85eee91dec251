#pragma once
#include "game/SpyGame/puzzles/CPuzzleControl.h"
#include "game/SpyGame/puzzles/PuzzleDelegates.h"

#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <string>

// One test tube of the rack: its picture, its contents (hidden while empty),
// the label on it and the label that belongs on it. Presses on the tube go to
// its manager.
class CTube : public CPuzzleControl<CTubeDelegate> {
public:
    CTube(CRoomBase* room, const std::string& section);
    virtual ~CTube();
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void ReadFromIniFile(const std::string& section);
    aVec2 GetPosition() const;
    // Tube, contents and label moved together so that the tube stands there.
    void MoveTo(const aVec2& point);
    void ShowChemical();
    bool HasChemical() const;
    // The label hung centred on the tube, 30 pixels below its top; none only
    // clears the field.
    void AttachLabel(CSpyItem* label);
    bool HasRightLabel() const { return m_label && m_label == m_rightLabel; }
    // A press at the mouse position with the carried item (or none).
    void OnClick(CSpyItem* carried);
    void OnClickAt(int x, int y, CSpyItem* carried);

    CSpyItem* GetTubeItem() const { return m_tubeItem; }
    CSpyItem* GetChemicalItem() const { return m_chemicalItem; }
    CSpyItem* GetLabel() const { return m_label; }
    CSpyItem* GetRightLabel() const { return m_rightLabel; }
    int32_t GetPlace() const { return m_place; }
    void SetPlace(int32_t place) { m_place = place; }

private:
    CSpyItem* m_tubeItem = nullptr;
    CSpyItem* m_chemicalItem = nullptr;
    CSpyItem* m_label = nullptr;
    CSpyItem* m_rightLabel = nullptr;
    int32_t m_place = -1;
    aSound* m_fillSound = nullptr;
};
