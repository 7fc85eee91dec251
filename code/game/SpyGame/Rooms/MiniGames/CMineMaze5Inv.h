#pragma once
#include "game/SpyGame/Rooms/MiniGames/CMineMazeBase.h"

#include <memory>
#include <string>

// The second dark mine: hooks and then a ladder hung in the hole of cave 11
// (once the roll-up is known) open the way down; the camp exit of cave 17
// leads out for good, every later entry going straight back. Hints follow
// the progress.
class CMineMaze5Inv : public CMineMazeBase {
public:
    static std::string GetClassStaticName() { return "MineMaze5Inv"; }
    static std::unique_ptr<CRoomBase> Create();

    CMineMaze5Inv();
    ~CMineMaze5Inv() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    void Leave() override;
    uint32_t Update(float dt, bool paused) override;
    bool OnHint() override;
    bool CanUseHint() override;
    bool OnClickWithItem(float dt) override;
    bool OnClick(float dt) override;
    void RenderItems() override;

    bool CanGoThroughExit(int32_t cave, CSpyItem* exit) override;
    bool IsObjectAvailable(int32_t cave, CSpyItem* item) override;
    bool IsPuzzleWon() override { return false; }

    // The hint text for the progress, empty for the standard hint.
    std::string HintText();
    bool AreHooksPlaced() const { return m_hooksPlaced; }
    bool IsLadderPlaced() const { return m_ladderPlaced; }
    bool HasExitedToCamp() const { return m_exitedToCamp; }
    bool HasRollUp() const { return m_hasRollUp; }

private:
    // A press with the hooks or the ladder on the hole, or on the hole alone.
    void UseOnHole();

    bool m_hooksPlaced = false;
    bool m_ladderPlaced = false;
    bool m_exitedToCamp = false;
    bool m_hasRollUp = false;
};
