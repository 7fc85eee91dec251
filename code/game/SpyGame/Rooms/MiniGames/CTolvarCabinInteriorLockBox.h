#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/puzzles/CCodingDrumSet.h"

#include <memory>
#include <string>

class CSpyItem;

// The cabin's floor safe: a board nailed over coding drums. The hammer on the
// nail takes the board off (and the loose cover in the cabin with it); the
// door opens on a click when the drums spell the room's "TRUE_CODE".
class CTolvarCabinInteriorLockBox : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "TolvarCabinInteriorLockBox"; }
    static std::unique_ptr<CRoomBase> Create();

    CTolvarCabinInteriorLockBox();
    ~CTolvarCabinInteriorLockBox() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    uint32_t Update(float dt, bool paused) override;
    void Render() override;
    void Cheat() override;
    bool OnClickWithItem(float dt) override;
    bool OnClick(float dt) override;

    PUZZLE_HELPERS::CCodingDrumSet& GetDrums() { return m_drums; }
    bool IsBoardRemoved() const { return m_boardRemoved; }

private:
    void OpenDoor();

    PUZZLE_HELPERS::CCodingDrumSet m_drums;
    bool m_boardRemoved = false;
    // The drums were stepped by this frame's click handling.
    bool m_drumsStepped = false;
    CSpyItem* m_doorClosed = nullptr; // not owned
};
