#pragma once
#include "umbr/gfx/aCurvesEditor.h"

#include <cstdint>
#include <memory>

class aSound;

// The penalty for clicking about at random: the player's pointer motion is
// swallowed and the cursor drifts along one of the trajectory files
// "gamedata:Curves/trajectory_%u.data" (numbered from 0 without gaps), with a
// sound when it is taken and one when it is given back. The investigation
// owns one and drives it every frame of its penalty state.
class CCursorFreeze {
public:
    enum State : int32_t { Idle = 0, Freezing = 1, Unfreezing = 2 };
    static constexpr float SlowDown = 200.f;

    CCursorFreeze();
    ~CCursorFreeze();
    CCursorFreeze(const CCursorFreeze&) = delete;
    CCursorFreeze& operator=(const CCursorFreeze&) = delete;

    // Once per investigation: the sounds, the mouse's speed factor and, the
    // first time, the trajectories.
    void Init();
    // Starts the penalty when it is enabled.
    void Freeze();
    // Ends the penalty (at once, or through the unfreeze ramp) and enables it.
    void Unfreeze(bool immediate);
    // Every frame of the penalty state; `enabled` is false while paused.
    void Update(float dt, bool enabled);
    bool IsFrozen() const { return m_frozen && m_enabled; }
    // Hooks of the mouse object; they do nothing.
    void UpdateMouse(float) {}
    void Render() {}

    // The ramps of the speed factor, 0 (instant) after Init.
    void SetRampTimes(float freeze, float unfreeze)
    {
        m_freezeRampTime = freeze;
        m_unfreezeRampTime = unfreeze;
    }
    State GetState() const { return m_state; }
    bool IsEnabled() const { return m_enabled; }
    const aCurvesEditor& GetCurves() const { return *m_curves; }
    aSound* GetFreezeSound() const { return m_freezeSound; }
    aSound* GetUnfreezeSound() const { return m_unfreezeSound; }

private:
    void LoadTrajectories();
    static void Play(aSound* sound);

    State m_state = Idle;
    float m_rampTimer = 0.f;
    float m_slowDown = SlowDown;
    float m_freezeRampTime = 0.f;
    float m_unfreezeRampTime = 0.f;
    bool m_frozen = false;
    bool m_enabled = true;
    aSound* m_freezeSound = nullptr;
    aSound* m_unfreezeSound = nullptr;
    std::unique_ptr<aCurvesEditor> m_curves;
};
