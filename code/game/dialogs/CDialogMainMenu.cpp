/*
 * Runs the main menu screen: it finds the layout's widgets, turns their clicks into result codes
 * and keeps a video, particles and ambience going behind them. The state word enforces the
 * start-up order: QueueMenuResources takes it from 3 to 0, and OneTimeInit does nothing in any
 * other state than 0. Show and Hide start and halt the sound and video, Update advances them while
 * the menu is visible, and the picture itself is drawn from the background widget's render event.
 * Widget pointers may be null when the layout lacks them, so they are checked before use.
 */
#include "game/dialogs/CDialogMainMenu.h"

#include "game/dialogs/CImageVideoMask.h"
#include "game/shell/CGameIni.h"
#include "umbr/gfx/aImage.h"
#include "umbr/gui/Widget.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/a_string.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/resources/aParticlesGroup.h"
#include "umbr/resources/aParticlesManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aAmbientSoundSystem.h"
#include "umbr/sound/aSound.h"
#include "umbr/video/aTheoraVideo.h"

namespace {
constexpr const char* ParticlesGroup = "MainMenuParticles";
constexpr const char* ParticlesList = "particles:MainMenu/_particles.list";
constexpr const char* AmbienceFile = "sounds:main_menu_ambient.ini";
constexpr const char* AmbienceSounds = "ambients:_sounds.list";
constexpr const char* VideoFile = "gamedata:Video/MainMenu.ogv";

GUI::Widget* FindInMenu(GUI::Widget* parent, const char* name)
{
    // Passing a null parent through lets lookups be chained: without "PanelCE", each of the five
    // extras inside it simply comes out null.
    return parent ? parent->FindChild(name, true) : nullptr;
}
} // namespace

CDialogMainMenu::CDialogMainMenu()
    : m_video(std::make_unique<aTheoraVideo>()), m_ambience(std::make_unique<aAmbientSoundSystem>())
{
    m_state = 3;
}

CDialogMainMenu::~CDialogMainMenu()
{
    // Subscriptions go first: nothing may call back into a half-destroyed menu.
    DisconnectAll();
    m_video->Stop();
    m_ambience->Stop();
}

void CDialogMainMenu::QueueMenuResources()
{
    if (m_state != 3)
        return;
    CResManager* hub = CResManager::getSingleton();
    CGameIni* settings = CGameIni::getSingleton();
    // With ambience turned off in the settings, or its file absent, no sounds are queued, and the
    // rest of the menu is prepared as usual.
    if (hub && settings && settings->Ambient && file_exists(AmbienceFile))
        m_ambience->CreateResLoadingLists(AmbienceFile, AmbienceSounds, hub->GetSoundManager());
    if (hub)
        hub->GetParticlesManager()->AddListToTask(ParticlesList, ParticlesGroup, "");
    // Set even when there is no resource manager, so that OneTimeInit can still bind the widgets.
    m_state = 0;
}

void CDialogMainMenu::OneTimeInit()
{
    if (m_state != 0)
        return;
    CResManager* hub = CResManager::getSingleton();
    // The group belongs to the particles manager; the dialog only borrows the pointer and must not
    // delete it.
    m_particles = hub ? hub->GetParticlesManager()->FindGroup(ParticlesGroup, false) : nullptr;
    if (m_particles) {
        m_particles->Reset();
        m_particles->FireAt(aVec2(0.f, 0.f));
    }

    m_window = FindInMenu(GetRootWindow(), "MainMenu");
    GUI::Widget* background = FindInMenu(m_window, "Background");
    // Render events are requested for both widgets because the window's BeginRender and the
    // background's EndRender are subscribed to below.
    if (m_window)
        m_window->SetNotifyRender(true);
    if (background)
        background->SetNotifyRender(true);
    m_play = FindInMenu(m_window, "Play");
    m_options = FindInMenu(m_window, "Options");
    m_credits = FindInMenu(m_window, "Credits");
    m_moreGamesButton = FindInMenu(m_window, "MoreGames");
    m_exit = FindInMenu(m_window, "Exit");
    m_changeProfile = FindInMenu(m_window, "ChangeProfile");
    m_userName = FindInMenu(m_window, "UserName");
    m_welcome = FindInMenu(m_window, "Welcome");
    m_gameLogo = FindInMenu(m_window, "GameLogo");
    m_panelCE = FindInMenu(m_window, "PanelCE");
    m_epilogue = FindInMenu(m_panelCE, "Epilogue");
    m_soundtracks = FindInMenu(m_panelCE, "Soundtracks");
    m_dossier = FindInMenu(m_panelCE, "Dossier");
    m_findAll = FindInMenu(m_panelCE, "Findallmode");
    m_wallpapers = FindInMenu(m_panelCE, "Wallpapers");

    if (background)
        SubscribeEvent(background, "EndRender", &CDialogMainMenu::OnBackgroundEndRender);
    const std::pair<GUI::Widget*, int> results[] = {
        {m_play, 4},      {m_options, 5},      {m_credits, 7},      {m_moreGamesButton, 8},
        {m_exit, 9},      {m_changeProfile, 10}, {m_epilogue, 11},  {m_soundtracks, 12},
        {m_dossier, 13},  {m_findAll, 14},     {m_wallpapers, 15},
    };
    // This result comes from drawing the window, not from a click; 2 is also the state put back
    // after code 8 has been handled.
    if (m_window)
        SubscribeResult(m_window, "BeginRender", 2);
    for (const auto& [widget, code] : results) {
        if (widget)
            SubscribeResult(widget, "Click", code);
    }

    aImage* mask = hub ? hub->GetImageManager()->GetImage("menu_mask", "Menu") : nullptr;
    bool started = false;
    if (mask) {
        // The video gets a bare pointer to the mask while the dialog keeps ownership, so the mask
        // has to live as long as playback does; the destructor stops the video before the members
        // are destroyed.
        m_mask = std::make_unique<CImageVideoMask>(*mask);
        started = m_video->Play(VideoFile, true, false, nullptr, nullptr, nullptr, m_mask.get(), false, false);
    }
    if (started && m_video->GetWidth() > 0) {
        // One factor for both axes keeps the proportions: a video 512 wide gets 1024 / 512 = 2 and
        // is drawn twice as high too. The width check before this prevents a division by zero.
        const float scale = VideoWidth / float(m_video->GetWidth());
        m_videoScale = aVec2(scale, scale);
        // Started but held until Show, so the video does not run while the menu is still hidden.
        m_video->Pause(true);
    } else {
        m_video->Stop();
        m_videoScale = aVec2(1.f, 1.f);
    }

    m_ambience->CreateSounds();
    m_moreGames = true;
    CDialogBase::OneTimeInit();
}

void CDialogMainMenu::Show()
{
    m_ambience->Play();
    m_video->Pause(false);
    CDialogBase::Show();
}

void CDialogMainMenu::Hide()
{
    m_ambience->Stop();
    // Paused rather than stopped, so the next Show carries on from the same place without opening
    // the file again.
    m_video->Pause(true);
    CDialogBase::Hide();
}

void CDialogMainMenu::Update(float dt)
{
    if (!IsVisible())
        return;
    m_video->Update(dt);
    m_ambience->Update(dt);
    if (m_particles)
        m_particles->Update(dt);
}

void CDialogMainMenu::SetVisible(GUI::Widget* widget, bool visible)
{
    if (widget)
        widget->SetVisible(visible);
}

void CDialogMainMenu::ShowButtons(bool show)
{
    SetVisible(m_play, show);
    SetVisible(m_options, show);
    SetVisible(m_changeProfile, show);
    SetVisible(m_credits, show);
    // A button removed by HideMoreGames stays hidden when the others come back.
    SetVisible(m_moreGamesButton, show && m_moreGames);
    SetVisible(m_exit, show);
    SetVisible(m_userName, show);
    SetVisible(m_gameLogo, show);
    SetVisible(m_welcome, show);
    SetVisible(m_panelCE, show);
    SetMenuActive(show);
}

// Empty here, but ShowButtons passes its flag through this virtual call, so an override also hears
// about buttons being hidden and shown.
void CDialogMainMenu::SetMenuActive(bool) {}

void CDialogMainMenu::SetUserName(const std::string& name)
{
    if (m_userName)
        m_userName->SetText(a_cp1251ToWide(name));
}

void CDialogMainMenu::MoveBy(GUI::Widget* widget, int dy)
{
    if (widget)
        widget->SetPosition(widget->GetArea().x, widget->GetArea().y + dy);
}

// Spreads the gap over both sides: the four buttons above move down by half the distance from
// credits to more games, and exit moves up by the same amount. With credits at 400, more games at
// 460 and exit at 520, d is 30, giving 430 and 490, still 60 apart. Call it after OneTimeInit,
// which sets m_moreGames to true, and only once, as every call shifts the buttons again.
void CDialogMainMenu::HideMoreGames()
{
    if (m_moreGamesButton && m_credits) {
        const int d = (int(m_moreGamesButton->GetArea().y) - int(m_credits->GetArea().y)) / 2;
        for (GUI::Widget* widget : {m_play, m_options, m_changeProfile, m_credits})
            MoveBy(widget, d);
        MoveBy(m_exit, -d);
    }
    SetVisible(m_moreGamesButton, false);
    m_moreGames = false;
}

void CDialogMainMenu::EnableExtras(bool enabled)
{
    if (m_wallpapers)
        m_wallpapers->SetEnabled(enabled);
    if (m_soundtracks)
        m_soundtracks->SetEnabled(enabled);
}

// Drawing at the end of the background's own rendering puts the video on top of the background
// picture, and the particles on top of the video.
bool CDialogMainMenu::OnBackgroundEndRender(const GUI::EventArgs&)
{
    if (m_video->IsPlaying())
        m_video->Draw(0.f, VideoY, aColor(0xFFFFFFFF), nullptr, &m_videoScale, 0.f, nullptr);
    if (m_particles)
        m_particles->Render();
    return true;
}

GUI::Widget* CDialogMainMenu::GetButton(const std::string& name) const { return FindInMenu(m_window, name.c_str()); }
