#pragma once
#include "umbr/kernel/aSerializeEntity.h"

#include <cstdint>

namespace aSerialize {
class aSerializeUnit;
}
class CInGameDialogs;
class CInvestigation;

// Decides when a first-time tip goes up: watches the trigger flags of the
// current profile that other parts raise, offers each matching tip once per
// profile (the room-transition tip once per program run) and marks it shown
// even when the tips option is off, which uses it up. Its own state, saved
// with the investigation, is the time counted toward the hint-button tip.
class TipEvents : public aSerialize::aSerializeEntity {
public:
    // Playing time after the inventory tip before the hint button is pointed out.
    static constexpr float HintButtonDelay = 5.f;

    TipEvents();

    void Init(CInGameDialogs* dialogs, CInvestigation* investigation);
    void Reset();
    // True when a tip was put on screen by this call.
    bool Update(float dt);
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    bool IsActive() const { return m_active; }
    bool GetSavedFlag() const { return m_savedFlag; }
    float GetHintButtonTime() const { return m_hintButtonTime; }

private:
    // When the trigger holds and the tip is not used up, marks it used and,
    // with the tips option on, asks the tip manager: true, its answer in `answer`.
    bool Offer(bool trigger, bool& shown, const char* name, int32_t x, int32_t y, int32_t quarter, bool& answer);

    bool m_active = false;
    CInGameDialogs* m_dialogs = nullptr;
    CInvestigation* m_investigation = nullptr;
    bool m_savedFlag = false;
    float m_hintButtonTime = 0.f;
};
