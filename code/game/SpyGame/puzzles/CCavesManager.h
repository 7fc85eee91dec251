#pragma once
#include "game/SpyGame/puzzles/CCave.h"
#include "game/SpyGame/puzzles/CPuzzleControl.h"
#include "game/SpyGame/puzzles/PuzzleDelegates.h"

#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <memory>
#include <vector>

// A cave maze shown one cave at a time: the caves numbered from 1 (their
// count from "PuzzleData"), the current one, and the walk through exits.
// What may be shown and passed is asked of the room with the current cave.
class CCavesManager : public CCaveDelegate, public CPuzzleControl<CCavesManagerDelegate> {
public:
    explicit CCavesManager(CRoomBase* room);

    bool IsObjectAvailable(CSpyItem* item) override;
    bool IsPuzzleWon() override;
    virtual ~CCavesManager();
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void ReadFromIniFile();
    int32_t GetCurrentCave() const { return m_currentCave; }
    CCave* FindCave(int32_t number) const;
    // Hides every other cave, then shows that one; nothing for an unknown number.
    void ShowCave(int32_t number);
    // Stored even when no cave has the number.
    void SetCurrentCave(int32_t number);
    // The first cave becomes current; nothing is shown.
    void SelectFirstCave();
    // Moves to the exit's cave and shows it; false when the exit is not one
    // of the current cave or the room refuses.
    bool GoThroughExit(CSpyItem* exit);

    const std::vector<std::unique_ptr<CCave>>& GetCaves() const { return m_caves; }

private:
    std::vector<std::unique_ptr<CCave>> m_caves;
    int32_t m_currentCave = -1;
};
