/*
 * Moves option values between the global profile, the dialog's widgets and the running engine.
 * Show copies the profile into the widgets, and dragging the music, effects or ambience slider
 * changes the engine at once but leaves the profile alone. The profile therefore still holds the
 * old values when OnCancel needs them, while OnApply overwrites it from the widgets and calls
 * ApplySettings to push it out. ApplySettings reads only the profile, so it does not depend on the
 * dialog having been initialised.
 */
#include "game/dialogs/CDialogOptions.h"

#include "game/shell/Profile.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gui/Checkbox.h"
#include "umbr/gui/Slider.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aAmbientSoundSystem.h"
#include "umbr/sound/aChannelsGroup.h"
#include "umbr/sound/aMusicManager.h"
#include "umbr/sound/aSound.h"

namespace {
constexpr const char* SfxGroup = "~SFX~";
constexpr const char* VoicesGroup = "DialogVoices";

template <class T>
T* FindAs(GUI::Widget* parent, const char* name)
{
    // Gives null both for an absent widget and for one of another type, so a layout mistake
    // disables that option instead of causing a bad cast.
    return parent ? dynamic_cast<T*>(parent->FindChild(name, true)) : nullptr;
}

void SetMusicVolume(CResManager* hub, float volume)
{
    if (hub && hub->GetMusicManager())
        hub->GetMusicManager()->SetVolume(volume);
}
} // namespace

CDialogOptions::CDialogOptions() = default;

CDialogOptions::~CDialogOptions() { DisconnectAll(); }

void CDialogOptions::OneTimeInit()
{
    if (m_state != 0)
        return;
    m_resManager = CResManager::getSingleton();
    m_testSound = m_resManager ? m_resManager->GetSoundManager()->GetSound("test_volume", "") : nullptr;

    m_window = GetRootWindow() ? GetRootWindow()->FindChild("OptionsMenu", true) : nullptr;
    if (m_window) {
        m_window->SetNotifyRender(true);
        SubscribeResult(m_window, "BeginRender", 2);
    }
    m_soundVolume = FindAs<GUI::Slider>(m_window, "sound_vol");
    m_ambientVolume = FindAs<GUI::Slider>(m_window, "ambient_vol");
    m_musicVolume = FindAs<GUI::Slider>(m_window, "music_vol");
    m_voiceVolume = FindAs<GUI::Slider>(m_window, "voice_vol");
    m_fullscreen = FindAs<GUI::Checkbox>(m_window, "fullscreen");
    m_widescreen = FindAs<GUI::Checkbox>(m_window, "widescreen");
    m_showTips = FindAs<GUI::Checkbox>(m_window, "show_tips");
    m_vsync = FindAs<GUI::Checkbox>(m_window, "vsync");

    // Skips absent widgets, so each subscription below can be written without its own check.
    auto subscribe = [this](GUI::Widget* widget, const char* event, bool (CDialogOptions::*handler)(const GUI::EventArgs&)) {
        if (widget)
            SubscribeEvent(widget, event, handler);
    };
    subscribe(m_window ? m_window->FindChild("btn_apply", true) : nullptr, "Click", &CDialogOptions::OnApply);
    // The voice slider has no handler here: its volume changes only through ApplySettings, which
    // is why OnCancel has nothing to put back for it.
    subscribe(m_musicVolume, "PositionChanged", &CDialogOptions::OnMusicVolume);
    subscribe(m_soundVolume, "PositionChanged", &CDialogOptions::OnSoundVolume);
    subscribe(m_soundVolume, "ThumbTrackFinished", &CDialogOptions::OnSoundVolumeReleased);
    subscribe(m_ambientVolume, "PositionChanged", &CDialogOptions::OnAmbientVolume);
    subscribe(m_window ? m_window->FindChild("btn_cancel", true) : nullptr, "Click", &CDialogOptions::OnCancel);
    subscribe(m_fullscreen, "Click", &CDialogOptions::OnFullscreenClick);
    CDialogBase::OneTimeInit();
}

void CDialogOptions::Show()
{
    const Profile& profile = g_profile;
    if (m_soundVolume)
        m_soundVolume->SetPosition(profile.soundVolume);
    if (m_musicVolume)
        m_musicVolume->SetPosition(profile.musicVolume);
    if (m_ambientVolume)
        m_ambientVolume->SetPosition(profile.ambientVolume);
    if (m_voiceVolume)
        m_voiceVolume->SetPosition(profile.voiceVolume);
    if (m_fullscreen)
        m_fullscreen->SetChecked(profile.fullScreen);
    if (m_widescreen) {
        // Wide screen is offered only together with full screen. A profile with wideScreen set but
        // fullScreen off shows the box disabled and unchecked, and applying then stores false.
        m_widescreen->SetEnabled(profile.fullScreen);
        m_widescreen->SetChecked(m_widescreen->IsEnabled(false) && profile.wideScreen);
    }
    if (m_showTips)
        m_showTips->SetChecked(profile.showTips);
    if (m_vsync)
        m_vsync->SetChecked(profile.vsync);
    CDialogBase::Show();
    RefreshFullscreenEnabled();
}

void CDialogOptions::RefreshFullscreenEnabled()
{
    if (m_state == 0 || !m_fullscreen)
        return;
    aApplication* app = aApplication::Get();
    // Without an application object the box is disabled as well.
    m_fullscreen->SetEnabled(app && app->CanToggleFullscreen());
}

// A missing slider reads as 0, just as a missing checkbox reads as unchecked.
float CDialogOptions::Position(const GUI::Slider* slider) { return slider ? slider->GetPosition() : 0.f; }

bool CDialogOptions::Checked(const GUI::Checkbox* box) { return box && box->IsChecked(); }

void CDialogOptions::SetSfxVolume(float volume)
{
    // The group is looked up by name on every call, and nothing happens while it does not exist.
    if (aChannelsGroup* group = aSound::FindChannelsGroup(SfxGroup))
        group->SetVolume(volume);
}

bool CDialogOptions::OnMusicVolume(const GUI::EventArgs&)
{
    SetMusicVolume(m_resManager, Position(m_musicVolume));
    return true;
}

bool CDialogOptions::OnSoundVolume(const GUI::EventArgs&)
{
    SetSfxVolume(Position(m_soundVolume));
    return true;
}

// The sample plays when the thumb is let go and not on every PositionChanged, so one drag gives
// one sound to judge the level by.
bool CDialogOptions::OnSoundVolumeReleased(const GUI::EventArgs&)
{
    if (m_testSound)
        m_testSound->Play(false, false);
    return true;
}

bool CDialogOptions::OnAmbientVolume(const GUI::EventArgs&)
{
    aAmbientSoundSystem::SetVolume(Position(m_ambientVolume));
    return true;
}

bool CDialogOptions::OnFullscreenClick(const GUI::EventArgs&)
{
    if (!m_widescreen)
        return true;
    // Follows the full-screen box as it stands after the click; turning it off also clears wide
    // screen, so the two cannot be applied in a combination Show would refuse to display.
    m_widescreen->SetEnabled(Checked(m_fullscreen));
    if (!m_widescreen->IsEnabled(false))
        m_widescreen->SetChecked(false);
    return true;
}

bool CDialogOptions::OnApply(const GUI::EventArgs&)
{
    Profile& profile = g_profile;
    profile.soundVolume = Position(m_soundVolume);
    profile.musicVolume = Position(m_musicVolume);
    profile.ambientVolume = Position(m_ambientVolume);
    profile.voiceVolume = Position(m_voiceVolume);
    profile.fullScreen = Checked(m_fullscreen);
    profile.wideScreen = Checked(m_widescreen);
    profile.showTips = Checked(m_showTips);
    profile.vsync = Checked(m_vsync);
    // Has to come after the assignments above, because it takes its values from the profile and
    // not from the widgets.
    ApplySettings();
    // Set before the callback, so whoever is called already finds the result in place.
    m_state = 4;
    if (m_onApplied)
        m_onApplied();
    return true;
}

bool CDialogOptions::OnCancel(const GUI::EventArgs&)
{
    const Profile& profile = g_profile;
    // A slider that still matches the profile needs no restoring. If the profile holds 0.5 and the
    // slider was dragged to 0.8, the music goes back to 0.5; the slider itself keeps 0.8 until the
    // next Show reloads it.
    if (Position(m_musicVolume) != profile.musicVolume)
        SetMusicVolume(m_resManager, profile.musicVolume);
    if (Position(m_ambientVolume) != profile.ambientVolume)
        aAmbientSoundSystem::SetVolume(profile.ambientVolume);
    if (Position(m_soundVolume) != profile.soundVolume)
        SetSfxVolume(profile.soundVolume);
    m_state = 3;
    return true;
}

void CDialogOptions::ApplySettings()
{
    const Profile& profile = g_profile;
    if (aChannelsGroup* voices = aSound::FindChannelsGroup(VoicesGroup))
        voices->SetVolume(profile.voiceVolume);
    SetSfxVolume(profile.soundVolume);
    // m_resManager is filled in by OneTimeInit, so the singleton stands in when settings are
    // applied before the dialog has been set up.
    SetMusicVolume(m_resManager ? m_resManager : CResManager::getSingleton(), profile.musicVolume);
    aAmbientSoundSystem::SetVolume(profile.ambientVolume);
    aGraphServer* graph = aGraphServer::get();
    // The volumes are already in effect at this point; without a graphics server only the display
    // options are left out.
    if (!graph)
        return;
    // Each display option is compared first, so applying unchanged settings does not trigger a
    // needless mode switch.
    if (graph->IsVSync() != profile.vsync)
        graph->setVSync(profile.vsync);
    if (graph->IsFullscreen() != profile.fullScreen)
        graph->setFullscreen(profile.fullScreen);
    if (graph->isWideScreen() != profile.wideScreen)
        graph->setWideScreen(profile.wideScreen);
}
