#pragma once
#include "umbr/gfx/aCurve.h"
#include "umbr/kernel/aSingleton.h"

// Takes the mouse away from the player for a while: a move filter swallows
// the player's pointer motion over the game, and a scripted move carries the
// game's cursor along a curve at a fixed speed. The game in progress holds
// the one instance.
class cMouse : public aSingleton<cMouse> {
public:
    // Pixels a second of a scripted move.
    static constexpr float MoveSpeed = 900.f;
    // Quarter turns tried to fit a curve into the game screen.
    static constexpr int MaxTurns = 5;
    static constexpr float ScreenWidth = 1024.f;
    static constexpr float ScreenHeight = 768.f;

    cMouse();
    ~cMouse() override;
    cMouse(const cMouse&) = delete;
    cMouse& operator=(const cMouse&) = delete;

    // On installs the filter when none is installed; off removes it.
    void EnableHook(bool on);
    // Stored for callers; neither the filter nor the move reads it.
    void SetSpeedFactor(float factor) { m_speedFactor = factor; }
    float GetSpeedFactor() const { return m_speedFactor; }

    // Starts a scripted move along a copy of the curve, shifted to start at
    // the game's mouse and turned until it fits the screen.
    void MoveAlongCurve(const aCurve& curve);
    // Steps the move; whether it still runs. Its end removes the filter.
    bool Update(float dt);

    bool IsHooked() const { return m_hooked; }
    bool IsMoving() const { return m_moving; }
    const aCurve& GetCurve() const { return m_curve; }
    void GetHookedPos(float& x, float& y) const
    {
        x = m_hookedX;
        y = m_hookedY;
    }
    void GetWalkPos(float& x, float& y) const
    {
        x = m_walkX;
        y = m_walkY;
    }

private:
    void InstallHook();
    void RemoveHook();
    // One pointer motion at a screen point; true swallows it.
    bool OnMove(int x, int y);
    // The game owns the pointer: active, not paused, and full screen or the
    // pointer inside the client area.
    static bool GameHasPointer();

    bool m_hookWanted = false;
    float m_speedFactor = 0.01f;
    bool m_hooked = false;
    float m_hookedX = 0.f;
    float m_hookedY = 0.f;
    float m_walkX = 0.f;
    float m_walkY = 0.f;
    bool m_moving = false;
    float m_moveSpeed = 0.f;
    aCurve m_curve;
};
