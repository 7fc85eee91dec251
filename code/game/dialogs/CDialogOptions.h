#pragma once
#include "umbr/gui/CDialogBase.h"

#include <functional>
#include <utility>

class aSound;
class CResManager;
namespace GUI {
class Checkbox;
class Slider;
} // namespace GUI

// The options dialog of the main menu: effects, ambience, music and voice
// volumes and the full-screen, wide-screen, tips and vertical-sync switches of
// the current profile. The volumes are heard while dragging; apply (result 4)
// stores everything in the profile and applies it, cancel (result 3) puts the
// heard volumes back.
class CDialogOptions : public CDialogBase {
public:
    CDialogOptions();
    ~CDialogOptions() override;

    void OneTimeInit() override;
    // The profile's values into the widgets, then shown.
    void Show() override;
    // The current profile's volumes and display options take effect.
    void ApplySettings();
    // "fullscreen" can be used only when the application may switch.
    void RefreshFullscreenEnabled();
    // Called after apply stored the options in the profile (the owner writes
    // the profiles file, so that a crash soon after does not lose them).
    void SetOnApplied(std::function<void()> onApplied) { m_onApplied = std::move(onApplied); }

    bool OnApply(const GUI::EventArgs& args);
    bool OnCancel(const GUI::EventArgs& args);
    bool OnFullscreenClick(const GUI::EventArgs& args);
    bool OnMusicVolume(const GUI::EventArgs& args);
    bool OnSoundVolume(const GUI::EventArgs& args);
    bool OnSoundVolumeReleased(const GUI::EventArgs& args);
    bool OnAmbientVolume(const GUI::EventArgs& args);

private:
    static void SetSfxVolume(float volume);
    static float Position(const GUI::Slider* slider);
    static bool Checked(const GUI::Checkbox* box);

    CResManager* m_resManager = nullptr;
    aSound* m_testSound = nullptr;
    GUI::Slider* m_soundVolume = nullptr;
    GUI::Slider* m_ambientVolume = nullptr;
    GUI::Slider* m_musicVolume = nullptr;
    GUI::Slider* m_voiceVolume = nullptr;
    GUI::Checkbox* m_fullscreen = nullptr;
    GUI::Checkbox* m_widescreen = nullptr;
    GUI::Checkbox* m_showTips = nullptr;
    GUI::Checkbox* m_vsync = nullptr;
    std::function<void()> m_onApplied;
};
