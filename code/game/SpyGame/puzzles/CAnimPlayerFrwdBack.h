#pragma once
#include "game/SpyGame/puzzles/CPuzzleControlBase.h"

#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <string>

// One item's animation played backwards and forwards in turn, with a random
// pause between two plays. Building one reseeds the shared random generator
// from the calendar.
class CAnimPlayerFrwdBack : public CPuzzleControlBase {
public:
    CAnimPlayerFrwdBack(CRoomBase* room, const std::string& section);
    virtual ~CAnimPlayerFrwdBack();
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void ReadFromIniFile(const std::string& section);
    void Start();
    void Update(float dt);

    CSpyItem* GetItem() const { return m_item; }
    bool IsForward() const { return m_forward; }
    bool IsActive() const { return m_active; }
    float GetPause() const { return m_pause; }
    float GetMinTime() const { return m_minTime; }
    float GetMaxTime() const { return m_maxTime; }

private:
    float RandomPause() const;

    CSpyItem* m_item = nullptr;
    float m_minTime = 0.f;
    float m_maxTime = 0.f;
    bool m_forward = true;
    bool m_active = false;
    float m_pause = 0.f;
};
