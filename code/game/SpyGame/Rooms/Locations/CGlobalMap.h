#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>

class CDialogMap;

// The global map screen: feeds the investigation's locations to the map
// dialog of the current mode ("Map", or "MapCE" in the find-all game), fills
// in the find-all numbers when entered and turns a location click (dialog
// state 3) into a go (4) or, during the store tutorial of "4.Investigation",
// a refusal with a message (back to 2).
class CGlobalMap : public CRoomBase {
public:
    CGlobalMap();

    static std::string GetClassStaticName() { return "GlobalMap"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    // The base block, mapEnabled, the dialog's table, the completed entrances
    // (empty outside the find-all game).
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    uint32_t Update(float dt, bool paused) override;
    bool CanUseCards() override { return false; }
    bool CanUseMap() override { return true; }
    bool IsPlayableRoom() override { return false; }

    // The current mode's dialog answers: false for a location without a
    // button or the entrance "NULL" (hidden and forgotten).
    bool AddLocation(const std::string& location, const std::string& entrance);
    // The investigation renames the room on its reset.
    void SetInvestigationName(const std::string& name) { m_investigationName = name; }

    // The panel's map button may be used; written by the investigation.
    bool mapEnabled = true;
    // The store tutorial is over: set once per process, never saved.
    static inline bool storeTutorialDone = false;

private:
    // The dialog of the current mode, or none without the in-game dialogs.
    CDialogMap* Dialog() const;
    void FillFindAllNumbers(CDialogMap& dialog);
    // False when the store tutorial refuses the click to that entrance.
    bool AcceptClick(const std::string& entrance);
};
