#pragma once
#include "game/SpyGame/puzzles/CPuzzleControlBase.h"

#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <string>

// One element of an animated sequence: an item with a start speed, an
// acceleration and a lifetime during which it speeds up.
class CAnimItem : public CPuzzleControlBase {
public:
    CAnimItem(CRoomBase* room, const std::string& section);
    virtual ~CAnimItem();
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void ReadFromIniFile(const std::string& section);
    void Update(float dt);
    float GetSpeed() const { return m_moveSpeed; }
    void SetSpeed(float speed) { m_moveSpeed = speed; }
    bool IsFinished() const { return !(m_elapsed < m_time); }
    // Shown with its animations restarted / its animation stopped and hidden.
    void Show();
    void Hide();
    CSpyItem* GetItem() const { return m_item; }

    float GetAnimSpeed() const { return m_animSpeed; }
    float GetAcceleration() const { return m_acceleration; }
    float GetTime() const { return m_time; }
    float GetElapsed() const { return m_elapsed; }

private:
    CSpyItem* m_item = nullptr;
    float m_animSpeed = 1.f;
    float m_moveSpeed = 0.f;
    float m_acceleration = 0.f;
    float m_time = 0.f;
    float m_elapsed = 0.f;
};
