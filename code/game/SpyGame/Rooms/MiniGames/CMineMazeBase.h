#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/puzzles/CCavesManager.h"
#include "game/SpyGame/puzzles/CHiderFlash.h"
#include "game/SpyGame/puzzles/PuzzleDelegates.h"

#include <memory>
#include <string>

class aSound;
class CInventoryInterface;
class CSpyItem;

// What both dark mines share: the caves shown one at a time, the darkness
// with the flashlight's hole following the mouse, the flashlight taken from
// the inventory in the mine and given back outside, and the walk through
// exits with the way back shown only in cave 1.
class CMineMazeBase : public CRoomBase, public CCavesManagerDelegate {
public:
    ~CMineMazeBase() override;

    CCavesManager* GetCaves() const { return m_caves.get(); }
    CHiderFlash* GetHider() const { return m_hider.get(); }
    bool IsFlashOn() const { return m_flashOn; }
    int32_t GetCurrentCave() const { return m_caves ? m_caves->GetCurrentCave() : -1; }

protected:
    // The light item and the step sound (after the base's loading).
    void ReadMazeItems();
    // New caves (cave 1 current and shown) and a new darkness.
    void BuildMaze();
    // Once the flashlight was brought in: taken out of the inventory and lit.
    bool TakeFlashlight();
    // Given back to the inventory once it was brought in.
    void GiveFlashlightBack();
    // Cave 1 on an entry through the mine's entrance, then the current cave shown.
    void ShowCaveOnEntry(CSpyItem* entryItem);
    // The focused item walked through as an exit of the current cave.
    bool WalkThroughFocused(bool withSteps);
    bool WalkThrough(CSpyItem* exit, bool withSteps);
    void FollowMouse();
    void RenderDarkness();
    void SerializeControls(aSerialize::aSerializeUnit& unit);

    bool HasItem(const std::string& name);
    CInventoryInterface* GetInventory() const;
    void Say(const std::string& textId) { ShowMessage(textId, true); }
    void CloseMessageOnPress();

    std::unique_ptr<CCavesManager> m_caves;
    std::unique_ptr<CHiderFlash> m_hider;
    CSpyItem* m_flashItem = nullptr;
    aSound* m_soundCaveSteps = nullptr;
    uint8_t m_reservedFlag = 0;
    bool m_flashOn = false;
};
