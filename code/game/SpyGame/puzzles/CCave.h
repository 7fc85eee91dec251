#pragma once
#include "game/SpyGame/puzzles/CPuzzleControl.h"
#include "game/SpyGame/puzzles/PuzzleDelegates.h"

#include <cstdint>
#include <map>
#include <vector>

// One cave of a cave maze: its exit items, each leading to another cave, and
// the items lying in it. Whether an item may be shown is asked of the delegate
// (the caves manager).
class CCave : public CPuzzleControl<CCaveDelegate> {
public:
    CCave(CRoomBase* room, int32_t number);

    // "CaveLinks" and "CaveItems", key "cave<number>", read through a copy of
    // the room's options file so the room's current section stays put.
    void ReadFromIniFile();
    void SetItemsVisible(bool visible);
    void SetExitsVisible(bool visible);
    void SetVisible(bool visible);
    // The cave the exit leads to; 0 for none or an item that is no exit here.
    int32_t GetExitTarget(CSpyItem* item) const;

    int32_t GetNumber() const { return m_number; }
    const std::map<CSpyItem*, int32_t>& GetExits() const { return m_exits; }
    const std::vector<CSpyItem*>& GetItems() const { return m_items; }

private:
    int32_t m_number;
    std::map<CSpyItem*, int32_t> m_exits;
    std::vector<CSpyItem*> m_items; // null for names that are no item of the room
};
