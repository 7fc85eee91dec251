#pragma once
#include "game/SpyGame/puzzles/CPhotoFigure.h"
#include "game/SpyGame/puzzles/CPuzzleControl.h"
#include "game/SpyGame/puzzles/PuzzleDelegates.h"

#include "umbr/kernel/aSerializeUnit.h"

#include <memory>
#include <string>
#include <vector>

// A photo on which the player picks one of its figures. A press on a figure
// selects it, takes the selection from the others and tells the delegate.
class CPhotoArea final : public CPuzzleControl<CPhotoAreaDelegate> {
public:
    CPhotoArea(CRoomBase* room, const std::string& section, aSound* hoverSound);
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void ReadFromIniFile(const std::string& section, aSound* hoverSound);
    void Update(float dt);
    void OnMouseDown();
    // Every selection cleared; the delegate is not told.
    void ClearSelection();
    CPhotoFigure* FindFigure(CSpyItem* item) const;

    CSpyItem* GetPhotoItem() const { return m_photo; }
    const std::vector<std::unique_ptr<CPhotoFigure>>& GetFigures() const { return m_figures; }

private:
    CSpyItem* m_photo = nullptr;
    std::vector<std::unique_ptr<CPhotoFigure>> m_figures;
};
