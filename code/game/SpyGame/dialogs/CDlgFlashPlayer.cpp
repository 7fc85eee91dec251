/*
 * Plays a flash movie in a dialog window, with music of its own if a track is given. PlayFlash
 * loads the movie, reads its key frames, saves the current track and shows the window; OnRender
 * then draws the movie over the render widget. Skip clicks jump from key frame to key frame, and
 * Update closes the dialog when playback stops. Hide drops the player and starts the saved track
 * again, so OneTimeInit has to run before PlayFlash for there to be widgets to draw in.
 */
#include "game/SpyGame/dialogs/CDlgFlashPlayer.h"

#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/a_log.h"
#include "umbr/resources/CResManager.h"
#include "umbr/sound/aMusicManager.h"
#include "umbr/video/aFlashPlayer.h"

namespace {

constexpr int MovieWidth = 800;
constexpr int MovieHeight = 600;
constexpr const char* KeyFramesFile = "flash:key_frames.ini";

aMusicManager* Music()
{
    CResManager* hub = CResManager::getSingleton();
    return hub ? hub->GetMusicManager() : nullptr;
}

} // namespace

CDlgFlashPlayer::~CDlgFlashPlayer() { DisconnectAll(); }

void CDlgFlashPlayer::OneTimeInit()
{
    if (m_state != 0)
        return;
    GUI::Widget* root = GetRootWindow();
    m_window = root ? root->FindChild("FlashPlayer", true) : nullptr;
    if (!m_window) {
        a_log("CDlgFlashPlayer::OneTimeInit(). The layout \"FlashPlayer\" is missing");
        return;
    }
    m_skipButton = m_window->FindChild("skip", true);
    if (m_skipButton)
        SubscribeEvent(m_skipButton, "Click", &CDlgFlashPlayer::OnSkip);
    m_finishButton = m_window->FindChild("finish", true);
    if (m_finishButton)
        SubscribeEvent(m_finishButton, "Click", &CDialogBase::OnCloseEvent);
    m_renderArea = m_window->FindChild("FlashRender", true);
    if (m_renderArea) {
        m_renderArea->SetNotifyRender(true);
        SubscribeEvent(m_renderArea, "EndRender", &CDlgFlashPlayer::OnRender);
    }
    if (!m_skipButton || !m_finishButton || !m_renderArea)
        a_log("CDlgFlashPlayer::OneTimeInit(). The layout \"FlashPlayer\" lacks skip, finish or FlashRender");
    CDialogBase::OneTimeInit();
}

bool CDlgFlashPlayer::PlayFlash(const std::string& name, const std::string& music, const std::string& musicGroup)
{
    if (!m_player)
        m_player = std::make_shared<aFlashPlayer>();
    const std::string path = "flash:" + name;
    // Loading comes before the other changes, so a failed movie leaves the music, the key frames
    // and the window's visibility as they were.
    if (!m_player->Load(path, MovieWidth, MovieHeight)) {
        a_log("CDlgFlashPlayer::PlayFlash(). Error play flash '%s'!", path.c_str());
        return false;
    }

    // Cleared first, so a movie with no entry in the ini gets no key frames from the one before,
    // and its skip button is hidden.
    m_keyFrames.clear();
    if (file_exists(KeyFramesFile)) {
        aOptionsFile ini(KeyFramesFile);
        if (ini.HasSectionKey("KeyFrames", name))
            ini.GetSectionIntList(m_keyFrames, "KeyFrames", name);
    }
    if (m_skipButton)
        m_skipButton->SetVisible(!m_keyFrames.empty());

    if (aMusicManager* manager = Music()) {
        m_savedTrack = manager->GetCurrentTrack(m_savedTrackGroup);
        manager->Pause(true);
        if (!music.empty())
            manager->Play(music, musicGroup, true, true);
    }

    // Looping has to be off: Update takes the end of playback as the signal to close.
    m_player->SetLoop(false);
    m_player->Play();
    CDialogBase::Show();
    return true;
}

bool CDlgFlashPlayer::OnSkip(const GUI::EventArgs&)
{
    if (!m_player)
        return true;
    const int32_t current = m_player->GetCurrentFrame();
    const int32_t* target = nullptr;
    // Takes the first entry past the current frame, so the list must be ascending. With key frames
    // 100 and 250, a click at frame 120 goes to 250; a click at 250 finds none and closes the
    // dialog.
    for (const int32_t& frame : m_keyFrames)
        if (frame > current) {
            target = &frame;
            break;
        }
    if (!target) {
        Hide();
        return true;
    }
    if (*target < m_player->GetTotalFrames())
        m_player->GotoFrame(*target);
    else
        a_log("Error jump to non-existent frame %i in flash!", int(*target));
    return true;
}

CDlgFlashPlayer::Placement CDlgFlashPlayer::GetPlacement() const
{
    Placement placement;
    if (m_player)
        placement.source = aRect(0, 0, m_player->GetWidth(), m_player->GetHeight());
    if (m_window && m_renderArea) {
        const aRect windowArea = m_window->GetArea();
        const aRect renderArea = m_renderArea->GetArea();
        placement.position = aVec2(float(windowArea.x + renderArea.x), float(windowArea.y + renderArea.y));
        // The scale is relative to the size the movie was loaded with: a render area of 400 by 300
        // gives 0.5 on both axes.
        placement.scale = aVec2(float(renderArea.width) / float(MovieWidth), float(renderArea.height) / float(MovieHeight));
    }
    return placement;
}

bool CDlgFlashPlayer::OnRender(const GUI::EventArgs&)
{
    if (!m_player || !m_window || !m_renderArea)
        return true;
    const Placement placement = GetPlacement();
    m_player->Draw(placement.position.x, placement.position.y, &placement.source, aColor(0xFFFFFFFFu),
                   &placement.scale);
    return true;
}

void CDlgFlashPlayer::Update(float)
{
    if (IsVisible() && m_player && !m_player->IsPlaying())
        Hide();
}

void CDlgFlashPlayer::Hide()
{
    // A second call while hidden skips this block, so the saved track is not restarted. The next
    // PlayFlash creates a new player.
    if (IsVisible() && m_player) {
        m_player.reset();
        if (!m_savedTrack.empty())
            if (aMusicManager* manager = Music())
                manager->Play(m_savedTrack, m_savedTrackGroup, true, true);
    }
    CDialogBase::Hide();
}
