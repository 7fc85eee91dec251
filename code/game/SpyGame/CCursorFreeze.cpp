/*
 * Runs the penalty as a small state machine over the mouse singleton's hook and speed factor.
 * Freeze hooks the mouse and starts a random curve, Update advances the move and the speed ramps,
 * and the penalty ends when the move is over or Unfreeze is called. m_frozen and m_state are
 * separate: the Freezing ramp can finish and return to Idle while m_frozen stays true and the move
 * goes on. Init comes first, as it fetches the sounds and loads the curves that Freeze picks from.
 */
#include "game/SpyGame/CCursorFreeze.h"

#include "game/shell/cMouse.h"
#include "umbr/kernel/aFile.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aSound.h"
#include "umbr/util/aRandom.h"

#include <cstdio>

CCursorFreeze::CCursorFreeze() : m_curves(std::make_unique<aCurvesEditor>()) {}

CCursorFreeze::~CCursorFreeze() = default;

void CCursorFreeze::Init()
{
    m_slowDown = SlowDown;
    m_freezeRampTime = 0.f;
    m_unfreezeRampTime = 0.f;
    // Without a resource manager or sound manager both sounds stay null, and Play skips them.
    CResManager* hub = CResManager::getSingleton();
    aSoundManager* sounds = hub ? hub->GetSoundManager() : nullptr;
    m_freezeSound = sounds ? sounds->GetSound("cursor_freeze", "") : nullptr;
    m_unfreezeSound = sounds ? sounds->GetSound("cursor_unfreeze", "") : nullptr;
    if (cMouse* mouse = cMouse::getSingleton())
        mouse->SetSpeedFactor(1.f / m_slowDown);
    m_frozen = false;
    m_state = Idle;
    // Loads only while there are no curves, so a repeated Init does not append the series again.
    if (m_curves->GetCurvesCount() == 0)
        LoadTrajectories();
}

void CCursorFreeze::LoadTrajectories()
{
    // The first gap ends the search: with files 0, 1 and 3 present, only 0 and 1 are loaded.
    for (unsigned n = 0;; ++n) {
        char path[64];
        std::snprintf(path, sizeof path, "gamedata:Curves/trajectory_%u.data", n);
        if (!file_exists(path))
            break;
        // A file that does not read ends the series as a missing one would.
        if (!m_curves->LoadCurve(path))
            break;
    }
    m_curves->SetPosition({0, 0});
}

void CCursorFreeze::Play(aSound* sound)
{
    if (sound)
        sound->Play(false, false);
}

void CCursorFreeze::Freeze()
{
    if (!m_enabled)
        return;
    m_frozen = true;
    cMouse* mouse = cMouse::getSingleton();
    if (mouse) {
        mouse->EnableHook(true);
        // Full speed is where the freeze ramp in Update starts from.
        mouse->SetSpeedFactor(1.f);
        // With no trajectory there is no move: the next Update ends the freeze.
        if (const size_t count = m_curves->GetCurvesCount())
            mouse->MoveAlongCurve(*m_curves->GetCurve(size_t(a_rand()) % count));
    }
    m_state = Freezing;
    Play(m_freezeSound);
}

void CCursorFreeze::Unfreeze(bool immediate)
{
    cMouse* mouse = cMouse::getSingleton();
    // Clearing m_frozen here also keeps the block at the end from starting a ramp or playing the
    // sound.
    if (immediate) {
        if (mouse)
            mouse->EnableHook(false);
        m_rampTimer = 0.f;
        m_frozen = false;
        m_state = Idle;
    }
    m_enabled = true;
    if (m_frozen) {
        m_frozen = false;
        m_state = Unfreezing;
        Play(m_unfreezeSound);
    }
}

void CCursorFreeze::Update(float dt, bool enabled)
{
    cMouse* mouse = cMouse::getSingleton();
    // A change of `enabled` uses up the whole call. While disabled, the move and the ramp timer
    // stand still and keep their values, so they carry on from there once enabled again.
    if (enabled != m_enabled) {
        m_enabled = enabled;
        if (mouse)
            mouse->SetSpeedFactor(enabled ? 1.f / m_slowDown : 1.f);
        return;
    }
    if (!m_enabled)
        return;
    const float slow = 1.f / m_slowDown;
    // The end of the move is handled before the ramps, so the same call already takes the first
    // Unfreezing step; with a ramp time of 0 it is back in Idle at once.
    if (m_frozen) {
        if (!mouse || !mouse->Update(dt)) {
            // The move is over; the mouse has let the pointer go (a freeze
            // without a move lets it go here).
            if (mouse)
                mouse->EnableHook(false);
            m_frozen = false;
            m_state = Unfreezing;
            Play(m_unfreezeSound);
        }
    }
    if (m_state == Freezing) {
        m_rampTimer += dt;
        // The strict comparison also keeps a ramp time of 0 away from the division. With slow =
        // 0.005, a ramp of 2 s and the timer at 1 s, the factor is 1 - 0.995 * 0.5 = 0.5025.
        if (m_rampTimer < m_freezeRampTime) {
            if (mouse)
                mouse->SetSpeedFactor(1.f - (1.f - slow) * m_rampTimer / m_freezeRampTime);
        } else {
            if (mouse)
                mouse->SetSpeedFactor(slow);
            m_rampTimer = 0.f;
            m_state = Idle;
        }
    } else if (m_state == Unfreezing) {
        m_rampTimer += dt;
        // The same line upwards from slow: a quarter of the way through, the factor is 0.005 +
        // 0.995 * 0.25 = 0.25375.
        if (m_rampTimer < m_unfreezeRampTime) {
            if (mouse)
                mouse->SetSpeedFactor(slow + (1.f - slow) * m_rampTimer / m_unfreezeRampTime);
        } else {
            if (mouse)
                mouse->EnableHook(false);
            m_rampTimer = 0.f;
            m_state = Idle;
        }
    }
}
