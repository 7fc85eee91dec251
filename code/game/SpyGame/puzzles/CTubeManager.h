#pragma once
#include "game/SpyGame/puzzles/CPuzzleControl.h"
#include "game/SpyGame/puzzles/CTube.h"
#include "game/SpyGame/puzzles/PuzzleDelegates.h"

#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The test-tube rack: every tube is filled with the pipette, then labelled
// from the table. Labels go from the table or a tube onto the cursor, onto a
// tube (the one there comes back or changes places) and back onto the table
// ("#M_TABLE", where the label's "<name>_TABLE" copy lies).
class CTubeManager : public CTubeDelegate, public CPuzzleControl<CTubeManagerDelegate> {
public:
    CTubeManager(CRoomBase* room, const std::string& section);
    void OnTubeClicked(CTube* tube, CSpyItem* carried) override;
    void OnItemAppliedToTube(CTube* tube, CSpyItem* carried) override;
    virtual ~CTubeManager();
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void ReadFromIniFile(const std::string& section);
    // A press with the carried item (or none) on the clicked item (or none):
    // true when the rack took it.
    bool OnClick(CSpyItem* carried, CSpyItem* clicked);
    bool AreAllTubesColored() const;
    bool AreAllLabelsRight() const;
    int32_t GetTubePlace(const CSpyItem* item) const;
    bool IsLabel(const CSpyItem* item) const;
    CTube* FindTubeWithLabel(const CSpyItem* item) const;

    const std::vector<std::unique_ptr<CTube>>& GetTubes() const { return m_tubes; }
    const std::vector<CSpyItem*>& GetLabels() const { return m_labels; }
    CSpyItem* GetPipette() const { return m_pipette; }

private:
    // The copy of a label lying on the table, or none.
    CSpyItem* TableCopy(const CSpyItem* label) const;

    std::vector<std::unique_ptr<CTube>> m_tubes;
    std::vector<CSpyItem*> m_labels;
    CSpyItem* m_pipette = nullptr;
    CSpyItem* m_heldLabel = nullptr;
    uint8_t m_handled = 0;
};
