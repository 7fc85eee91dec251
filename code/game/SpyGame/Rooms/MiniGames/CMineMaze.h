#pragma once
#include "game/SpyGame/Rooms/MiniGames/CMineMazeBase.h"

#include <memory>
#include <string>

// The dark mine walked cave by cave: lit with the flashlight from the
// inventory, the rope laid on the board so the rope way crosses the puddle of
// cave 5, won when the saw is picked in the target cave.
class CMineMaze : public CMineMazeBase {
public:
    static std::string GetClassStaticName() { return "MineMaze"; }
    static std::unique_ptr<CRoomBase> Create();

    CMineMaze();
    ~CMineMaze() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    void Leave() override;
    uint32_t Update(float dt, bool paused) override;
    void FinishPickItem() override;
    bool OnClickWithItem(float dt) override;
    bool OnClick(float dt) override;
    void RenderItems() override;
    bool OnHint() override;

    bool CanGoThroughExit(int32_t cave, CSpyItem* exit) override;
    bool IsObjectAvailable(int32_t cave, CSpyItem* item) override;
    bool IsPuzzleWon() override;

    // The saw is held and the player stands in the target cave.
    bool IsPuzzleSolved();
    int32_t GetTargetCave() const { return m_targetCave; }
    bool IsRopePlaced() const { return m_ropePlaced; }

private:
    // The cave of the puddle, where the rope is laid.
    static constexpr int32_t RopeCave = 5;

    int32_t m_targetCave = 0;
    bool m_ropePlaced = false;
};
