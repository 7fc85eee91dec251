#pragma once
#include "game/SpyGame/puzzles/CPuzzleControlBase.h"

#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <string>
#include <vector>

// A group of items moving together in one direction, speeding up to a top
// speed; each is dropped and hidden once wholly outside the room, and the
// mover stops when none is left.
class CItemsMover : public CPuzzleControlBase {
public:
    CItemsMover(CRoomBase* room, const std::string& section);
    virtual ~CItemsMover();
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void ReadFromIniFile(const std::string& section);
    void Start() { m_moving = true; }
    void Update(float dt);
    void Clear();

    bool IsMoving() const { return m_moving; }
    float GetSpeed() const { return m_speed; }
    const std::vector<CSpyItem*>& GetItems() const { return m_items; }

private:
    std::vector<CSpyItem*> m_items;
    aVec2 m_direction{0.f, 0.f};
    float m_maxSpeed = 0.f;
    float m_speed = 0.f;
    float m_acceleration = 0.f;
    bool m_moving = false;
};
