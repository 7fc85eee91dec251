#pragma once
#include "game/SpyGame/puzzles/CPuzzleControl.h"
#include "game/SpyGame/puzzles/PuzzleDelegates.h"

#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <string>

// A paint valve: shown closed until pressed, then open for "timeOpened"
// seconds and closed again by itself; every state change is told.
class CValve final : public CPuzzleControl<CValveDelegate> {
public:
    enum State : int32_t { Closed = 0, Opening = 1, Opened = 2, Closing = 3 };
    struct Color {
        float red = 0.f, green = 0.f, blue = 0.f, alpha = 0.f;
    };

    CValve(CRoomBase* room, const std::string& section);
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void ReadFromIniFile(const std::string& section);
    // Only a closed valve opens.
    void Open();
    void Update(float dt);

    CSpyItem* GetOpenedItem() const { return m_openedItem; }
    CSpyItem* GetClosedItem() const { return m_closedItem; }
    CSpyItem* GetMaskItem() const { return m_maskItem; }
    int32_t GetState() const { return m_state; }
    Color GetColor() const { return m_color; }
    float GetTimeOpened() const { return m_timeOpened; }

    // An "AARRGGBB" number as four channels in 0..1.
    static Color ColorOf(uint32_t argb);

private:
    void SetState(int32_t state);

    CSpyItem* m_openedItem = nullptr;
    CSpyItem* m_closedItem = nullptr;
    CSpyItem* m_maskItem = nullptr;
    int32_t m_state = Closed;
    float m_timeOpenClose = 0.f;
    float m_timeOpened = 0.f;
    float m_timer = 0.f;
    Color m_color;
};
