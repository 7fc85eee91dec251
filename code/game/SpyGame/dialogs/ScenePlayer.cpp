/*
 * Runs a comic as a small state machine: the click handlers only move m_targetPage, and Update
 * fades the shown page out, swaps the image at alpha 0 and fades the new one in. OneTimeInit has
 * to find the window first, or PlayScene starts nothing. Stop ends playback from the skip and
 * finish buttons, or from Update when the target falls below 0. m_idleTime ties the two fades
 * together: it counts quiet time on a full page and holds -1 during a page switch.
 */
#include "game/SpyGame/dialogs/ScenePlayer.h"

#include "game/shell/Profile.h"
#include "umbr/gfx/aImage.h"
#include "umbr/gui/StaticImage.h"
#include "umbr/gui/Widget.h"
#include "umbr/gui/WidgetEventArgs.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/a_log.h"
#include "umbr/resources/CResManager.h"
#include "umbr/sound/aMusicManager.h"
#include "umbr/gui/CDialogBase.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr uint32_t FormatR5G6B5 = 23;

} // namespace

// The handlers are bound to this object, so they are disconnected before it goes away, in case the
// widgets live longer.
ScenePlayer::~ScenePlayer()
{
    for (GUI::EventConnectionPtr& connection : m_connections)
        if (connection)
            connection->Disconnect();
}

void ScenePlayer::OneTimeInit()
{
    m_resources = CResManager::getSingleton();
    GUI::Widget* root = CDialogBase::GetRootWindow();
    m_window = root ? root->FindChild("Comics", true) : nullptr;
    if (!m_window) {
        a_log("ScenePlayer::OneTimeInit(). The layout \"Comics\" is missing");
        return;
    }
    m_window->SetVisible(false);
    m_skipButton = m_window->FindChild("skip", true);
    m_prevButton = m_window->FindChild("prev", true);
    m_nextButton = m_window->FindChild("next", true);
    m_finishButton = m_window->FindChild("finish", true);
    m_picture = m_window->FindChild("picture", true);
    for (GUI::Widget* button : {m_skipButton, m_finishButton})
        if (button)
            m_connections.push_back(button->SubscribeEvent("Click", &ScenePlayer::OnSkip, this));
    // Both buttons share one handler; the widget's tag gives the direction.
    for (GUI::Widget* button : {m_prevButton, m_nextButton})
        if (button)
            m_connections.push_back(button->SubscribeEvent("Click", &ScenePlayer::OnPageButton, this));
    if (m_picture)
        m_connections.push_back(m_picture->SubscribeEvent("Click", &ScenePlayer::OnPageClick, this));
    if (!m_skipButton || !m_prevButton || !m_nextButton || !m_finishButton || !m_picture)
        a_log("ScenePlayer::OneTimeInit(). The layout \"Comics\" lacks skip, prev, next, finish or picture");
    m_playing = false;
}

// `page` counts from 0 but the files count from 1: page 0 of scene "intro" is "intro_p1.jpg" in
// the folder.
std::string ScenePlayer::GetPagePath(int page) const
{
    char number[16];
    std::snprintf(number, sizeof number, "%i", page + 1);
    return m_folder + m_scene + "_p" + number + ".jpg";
}

void ScenePlayer::PlayScene(const std::string& folder, const std::string& scene, bool canSkip,
                            const std::string& music, const std::string& musicGroup)
{
    m_folder = folder;
    m_scene = scene;
    m_music = music;
    m_musicGroup = musicGroup;
    m_pageCount = 0;
    // Counting ends at the first gap: with files 1, 2 and 4 the scene has 2 pages.
    while (file_exists(GetPagePath(m_pageCount)))
        ++m_pageCount;
    if (m_pageCount == 0) {
        a_log("ScenePlayer::PlayScene - scene '%s' has 0 pages!", scene.c_str());
        return;
    }
    if (!m_window)
        return;
    m_playing = true;
    m_window->SetVisible(true);
    m_window->BringToFront();
    m_canSkip = canSkip;
    // -1 differs from target 0, so Update takes its switch branch and loads the first page. The
    // alpha of 0 leaves nothing to fade out.
    m_shownPage = -1;
    m_targetPage = 0;
    if (m_picture)
        m_picture->SetAlpha(0.f);
    UpdateButtons();
    // The buttons show from the first page, whatever the last scene left.
    m_idleTime = 0.f;
    for (GUI::Widget* button : {m_skipButton, m_prevButton, m_nextButton, m_finishButton})
        if (button)
            button->SetAlpha(1.f);
    // Takes the current pointer as the starting point, so an old position does not count as
    // movement in the first Update.
    if (aInputServer* input = aInputServer::Get())
        input->GetMousePos(m_mouseX, m_mouseY);

    if (!m_music.empty()) {
        aMusicManager* manager = m_resources ? m_resources->GetMusicManager() : nullptr;
        if (manager) {
            // The playing track and its group are read before Play replaces them; Stop needs both
            // to go back.
            m_savedTrack = manager->GetCurrentTrack(m_savedTrackGroup);
            manager->Pause(true);
            manager->Play(m_music, m_musicGroup, true, true);
        }
    }
}

bool ScenePlayer::OnPageButton(const GUI::EventArgs& args)
{
    const auto* widgetArgs = dynamic_cast<const GUI::WidgetEventArgs*>(&args);
    // Clicks during a fade are ignored. The exact comparison with 1 works because Update caps the
    // fade-in at 1. With page 2 shown, a tag of 1 targets page 3.
    if (m_picture && m_picture->GetAlpha(true) == 1.f && widgetArgs && widgetArgs->widget)
        m_targetPage = m_shownPage + widgetArgs->widget->GetTag();
    return true;
}

bool ScenePlayer::OnPageClick(const GUI::EventArgs&)
{
    // A click is input even where no poll of the mouse saw it: faded buttons come back.
    if (m_idleTime != -1.f)
        m_idleTime = 0.f;
    if (m_picture && m_picture->GetAlpha(true) == 1.f && m_shownPage == m_targetPage &&
        m_targetPage < m_pageCount - 1)
        m_targetPage = m_shownPage + 1;
    return true;
}

bool ScenePlayer::OnSkip(const GUI::EventArgs&)
{
    Stop();
    return true;
}

// The m_playing check makes a second call harmless: the music is not switched back twice.
void ScenePlayer::Stop()
{
    if (!m_playing)
        return;
    m_playing = false;
    if (m_window)
        m_window->SetVisible(false);
    if (!m_music.empty()) {
        aMusicManager* manager = m_resources ? m_resources->GetMusicManager() : nullptr;
        if (manager)
            manager->ChangeTrack(m_savedTrack, g_profile.musicVolume, true, true, m_savedTrackGroup);
    }
}

// Goes by the target page, so m_targetPage, m_pageCount and m_canSkip must be set first. With 3
// pages, target 2 shows finish and prev; a single page shows finish alone.
void ScenePlayer::UpdateButtons()
{
    const int32_t last = m_pageCount - 1;
    if (m_finishButton)
        m_finishButton->SetVisible(m_targetPage == last);
    if (m_skipButton)
        m_skipButton->SetVisible(m_canSkip && m_targetPage != last);
    if (m_prevButton)
        m_prevButton->SetVisible(m_targetPage > 0);
    if (m_nextButton)
        m_nextButton->SetVisible(m_targetPage < last);
}

// Movement is measured against the last call, so call it once per frame: a second call would miss
// the movement.
bool ScenePlayer::InputThisFrame()
{
    aInputServer* input = aInputServer::Get();
    if (!input)
        return false;
    int x = 0;
    int y = 0;
    input->GetMousePos(x, y);
    const bool moved = x != m_mouseX || y != m_mouseY;
    m_mouseX = x;
    m_mouseY = y;
    return moved || input->IsAnyMouseButtonPressed() || input->IsAnyKeyPressed();
}

void ScenePlayer::Update(float dt)
{
    if (!m_playing || !m_picture)
        return;
    // Polled before the branches so the stored pointer stays current during a fade-out too, where
    // the result is not used.
    const bool input = InputThisFrame();
    float a = m_picture->GetAlpha(true);
    if (m_shownPage == m_targetPage) {
        const float t = m_picture->GetFadeInTime();
        // A fade time of 0 shows the page at once and avoids the division. With 0.5 s, a frame of
        // 0.1 s adds 0.2.
        a = t <= 0.f ? 1.f : std::min(a + dt / t, 1.f);
        m_picture->SetAlpha(a);
        if (a < 1.f || input)
            m_idleTime = 0.f;
        else
            m_idleTime += dt;
    } else {
        const float t = m_picture->GetFadeOutTime();
        // At alpha 0.1 a step of 0.2 would go below 0, so the page is switched in this frame
        // instead.
        if (t > 0.f && a - dt / t >= 0.f) {
            m_picture->SetAlpha(a - dt / t);
            m_idleTime = -1.f;
        } else {
            m_picture->SetAlpha(0.f);
            m_shownPage = m_targetPage;
            if (m_targetPage < 0) {
                Stop();
            } else {
                UpdateButtons();
                const aImage page(GetPagePath(m_shownPage), FormatR5G6B5, FormatR5G6B5);
                if (auto* image = dynamic_cast<GUI::StaticImage*>(m_picture))
                    image->SetImage(&page);
            }
            m_idleTime = -1.f;
        }
    }
    // During a page switch the step of 1 brings the buttons back in full at once. Otherwise they
    // change by 2 per second, so a full fade takes half a second.
    float step = 1.f;
    if (m_idleTime != -1.f)
        step = m_idleTime >= ButtonIdleTime ? -2.f * dt : 2.f * dt;
    for (GUI::Widget* button : {m_skipButton, m_prevButton, m_nextButton, m_finishButton})
        if (button)
            button->SetAlpha(std::clamp(button->GetAlpha(true) + step, 0.f, 1.f));
}
