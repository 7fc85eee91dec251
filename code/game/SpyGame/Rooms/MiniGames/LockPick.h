#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include "umbr/util/aVec2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class aAdvAnim;

// The inside of a pin lock: a click on a pin slides the pick under it, the
// pick turns and lets go, and the pin and the pins linked to it in
// [CONNECTION] toggle their caught state. All five caught opens the lock.
class LockPick : public CRoomBase {
public:
    static constexpr int PinCount = 5;
    static constexpr float SlideSpeed = 500.f;         // pixels per second
    static constexpr float TurnSpeed = 0.34906584f;    // pi / 9 per second
    static constexpr float TurnLimit = 0.17453294f;    // pi / 18

    static std::string GetClassStaticName() { return "LockPick"; }
    static std::unique_ptr<CRoomBase> Create();

    LockPick();
    ~LockPick() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    uint32_t Update(float dt, bool paused) override;
    void Cheat() override;
    bool OnClick(float dt) override;
    bool LeadsBack(const CSpyItem* item, int x, int y) const override;
    void RenderItems() override;
    // The lock's body round its pins and the pick's stops: a click there on
    // the backdrop stays in the room.
    bool IsOnLock(int x, int y) const;

    void ResetPins();
    void StartPickMove();
    void UpdatePick(float dt);
    void CatchPins();
    void CheckSolved();
    void Solve();

    // The animation a pin's main object plays; none without one.
    aAdvAnim* PinAnimation(int32_t index) const;

    bool IsSolved() const { return m_solved; }
    const std::vector<CSpyItem*>& GetPins() const { return m_pins; }
    const std::vector<CSpyItem*>& GetStops() const { return m_stops; }
    const std::vector<bool>& GetCaught() const { return m_caught; }
    const std::vector<std::vector<int32_t>>& GetLinks() const { return m_links; }
    bool IsMoving() const { return m_moving; }
    bool IsAdvancing() const { return m_advancing; }
    int32_t GetSelectedPin() const { return m_selectedPin; }
    bool IsMoveRight() const { return m_moveRight; }
    aVec2 GetTarget() const { return m_target; }

private:
    // An index of the caught flags (a 0-based pin number).
    bool IsPinIndex(int32_t index) const;
    CSpyItem* Pin(int32_t index) const;
    // The pin's play direction and speed factor set, its animations restarted.
    void PlayPin(int32_t index, bool reverse, float speed);
    // The selected pin's link list, or none.
    const std::vector<int32_t>* SelectedLinks() const;

    bool m_solved = false;
    std::vector<CSpyItem*> m_pins;
    std::vector<CSpyItem*> m_stops;
    std::vector<bool> m_caught;
    std::vector<std::vector<int32_t>> m_links;
    CSpyItem* m_resetItem = nullptr;
    CSpyItem* m_pickItem = nullptr;
    bool m_moving = false;
    bool m_advancing = false;
    int32_t m_selectedPin = -1;
    // A pin pressed while the pick still moves: its stroke comes next.
    int32_t m_nextPin = -1;
    bool m_moveRight = false;
    aVec2 m_target;
};
