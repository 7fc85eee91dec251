/*
 * Plays the closing picture of an investigation as a small state machine. Init finds the sound and
 * sets the duration, Show starts the zoom, Update moves the phase on by the elapsed time, and Draw
 * takes scale and alpha from GetLook. After the fade or Stop the phase is idle, and Show can start
 * it again.
 */
#include "game/SpyGame/dialogs/CInvestigationEndNotice.h"

#include "game/shell/Profile.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aImage.h"
#include "umbr/kernel/aColor.h"
#include "umbr/kernel/a_log.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aFModEngine.h"
#include "umbr/sound/aMusicManager.h"
#include "umbr/sound/aSound.h"
#include "umbr/util/aVec2.h"

namespace {

uint32_t AlphaByte(float value)
{
    if (value >= 1.f)
        return 255;
    if (value <= 0.f)
        return 0;
    // Adding 0.5 rounds to the nearest byte: 0.5 gives 128.
    return uint32_t(value * 255.f + 0.5f);
}

} // namespace

void CInvestigationEndNotice::Init()
{
    if (m_phase != PhaseNone)
        return;
    m_resources = CResManager::getSingleton();
    m_sound = m_resources ? m_resources->GetSoundManager()->GetSound("investigation_completed", "") : nullptr;
    // Whole seconds: a length of 7900 gives 7.
    m_duration = m_sound ? float(m_sound->GetLength() / 1000) : DefaultDuration;
    m_phase = PhaseIdle;
}

void CInvestigationEndNotice::Show(bool endOfGame)
{
    if (m_phase == PhaseNone)
        return;
    if (m_resources && m_resources->GetMusicManager())
        m_resources->GetMusicManager()->Stop(false);
    // Has to come before Play, or it would silence the notice's own sound too.
    aSound::GetEngine().Stop();
    if (m_sound)
        m_sound->Play(false, false);
    const char* name = endOfGame ? "The_end" : "Investigation_complete";
    if (g_profile.findAllMode)
        name = "The_end_find_all";
    aImageManager* images = m_resources ? m_resources->GetImageManager() : nullptr;
    m_picture = images && images->HasImage(name, "") ? images->GetImage(name, "") : nullptr;
    if (!m_picture)
        a_log("CInvestigationEndNotice::Show(). Picture '%s' not found", name);
    m_phase = PhaseZoom;
    m_time = 0.f;
}

void CInvestigationEndNotice::Update(float dt)
{
    if (!IsShowing())
        return;
    m_time += dt;
    // The tests follow each other without else, so one long frame can pass several phases. With 7
    // s the changes come after 3.5, 7 and 8 s.
    if (m_phase == PhaseZoom && m_time > m_duration * 0.5f)
        m_phase = PhaseFull;
    if (m_phase == PhaseFull && m_time > m_duration)
        m_phase = PhaseFade;
    if (m_phase == PhaseFade && m_time > m_duration + 1.f)
        m_phase = PhaseIdle;
}

void CInvestigationEndNotice::Stop()
{
    if (IsShowing())
        m_phase = PhaseIdle;
}

void CInvestigationEndNotice::GetLook(float& scale, float& pictureAlpha, float& darkening) const
{
    const float target = g_profile.findAllMode ? TargetScaleFindAll : TargetScale;
    scale = target;
    pictureAlpha = 1.f;
    darkening = 1.f;
    if (m_phase == PhaseZoom) {
        // k runs from 0 to 1 over the zoom. At 1.75 s of 7 it is 0.5: scale 1.15, alpha 0.8,
        // darkening 0.5. A sound under one second gives duration 0, which the test keeps out of
        // the division.
        const float k = m_duration > 0.f ? m_time / (m_duration * 0.5f) : 1.f;
        scale = StartScale + (target - StartScale) * k;
        pictureAlpha = k * 0.4f + 0.6f;
        darkening = k;
    } else if (m_phase == PhaseFade) {
        pictureAlpha = 1.f - (m_time - m_duration);
    }
}

void CInvestigationEndNotice::Draw()
{
    if (!IsShowing())
        return;
    aGraphServer* graph = aGraphServer::get();
    if (!graph || !m_resources)
        return;
    float scale = 0.f, pictureAlpha = 0.f, darkening = 0.f;
    GetLook(scale, pictureAlpha, darkening);
    const int width = graph->GetGameWidth();
    const int height = graph->GetGameHeight();
    m_resources->DrawRect(aVec2(0.f, 0.f), uint32_t(width), uint32_t(height),
                          aColor(AlphaByte(darkening) << 24));
    if (!m_picture)
        return;
    const aVec2 scaling(scale, scale);
    const float x = (float(width) - float(m_picture->getWidth()) * scale) * 0.5f;
    const float y = (float(height) - float(m_picture->getHeight()) * scale) * 0.5f;
    // White in the low bytes leaves the picture's colours as they are; just the alpha varies.
    m_picture->draw(x, y, (AlphaByte(pictureAlpha) << 24) | 0xFFFFFFu, &scaling);
}
