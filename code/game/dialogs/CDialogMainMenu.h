#pragma once
#include "umbr/gui/CDialogBase.h"
#include "umbr/util/aVec2.h"

#include <memory>
#include <string>

class aAmbientSoundSystem;
class aParticlesGroup;
class aTheoraVideo;
class CImageVideoMask;

// The main menu: the layout window "MainMenu" with the game's buttons over a
// looping background video with a transparency mask, a particle effect and an
// ambient sound bed, and the collector's-edition panel "PanelCE". A click
// leaves its result code in the state for the frame state machine:
// 4 play, 5 options, 7 credits, 8 more games, 9 quit, 10 profiles,
// 11 epilogue, 12 soundtracks, 13 dossiers, 14 find all, 15 wallpapers.
class CDialogMainMenu : public CDialogBase {
public:
    // Video position and the width it is scaled to.
    static constexpr float VideoY = 306.f;
    static constexpr float VideoWidth = 1024.f;

    // State 3: the menu's resources are not queued yet.
    CDialogMainMenu();
    ~CDialogMainMenu() override;

    // State 3 only: queues the ambience's sounds and the menu particles; state 0.
    void QueueMenuResources();
    // State 0 only.
    void OneTimeInit() override;
    void Show() override;
    void Hide() override;
    // While visible: the video, the ambience and the particles.
    void Update(float dt);
    virtual void ShowButtons(bool show);
    // A hook for the profiles dialog opening (false) and closing (true) over the menu.
    virtual void SetMenuActive(bool active);
    // Windows-1251 name.
    void SetUserName(const std::string& name);
    // Removes the more-games button and closes the gap it leaves.
    void HideMoreGames();
    // "Wallpapers" and "Soundtracks".
    void EnableExtras(bool enabled);
    bool OnBackgroundEndRender(const GUI::EventArgs& args);

    // Sets the state word (the frame state machine puts 2 back after acting on 8).
    void SetState(int state) { m_state = state; }
    bool IsMoreGamesAvailable() const { return m_moreGames; }
    GUI::Widget* GetButton(const std::string& name) const;
    const aVec2& GetVideoScale() const { return m_videoScale; }
    aTheoraVideo& GetVideo() { return *m_video; }
    aParticlesGroup* GetParticles() const { return m_particles; }

private:
    static void SetVisible(GUI::Widget* widget, bool visible);
    static void MoveBy(GUI::Widget* widget, int dy);

    GUI::Widget* m_play = nullptr;
    GUI::Widget* m_options = nullptr;
    GUI::Widget* m_changeProfile = nullptr;
    GUI::Widget* m_credits = nullptr;
    GUI::Widget* m_moreGamesButton = nullptr;
    GUI::Widget* m_exit = nullptr;
    GUI::Widget* m_userName = nullptr;
    GUI::Widget* m_welcome = nullptr;
    GUI::Widget* m_gameLogo = nullptr;
    bool m_moreGames = false;
    GUI::Widget* m_dossier = nullptr;
    GUI::Widget* m_wallpapers = nullptr;
    GUI::Widget* m_soundtracks = nullptr;
    GUI::Widget* m_findAll = nullptr;
    GUI::Widget* m_epilogue = nullptr;
    GUI::Widget* m_panelCE = nullptr;
    std::unique_ptr<aTheoraVideo> m_video;
    aVec2 m_videoScale{1.f, 1.f};
    std::unique_ptr<aAmbientSoundSystem> m_ambience;
    aParticlesGroup* m_particles = nullptr;
    std::unique_ptr<CImageVideoMask> m_mask;
};
