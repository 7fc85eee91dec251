#pragma once
#include "umbr/gui/EventConnection.h"
#include "umbr/gui/EventArgs.h"

#include <cstdint>
#include <string>
#include <vector>

class CResManager;
namespace GUI {
class Widget;
}

// A comic over the game: numbered full-screen pages "<folder><scene>_p<n>.jpg"
// (n from 1) shown one at a time in the "Comics" window, fading out and in at
// every page switch, with prev/next (stepping by their "Tag"), skip and finish
// buttons that fade out after 2 s without input. A comic with music of its
// own hands the music that played before back when it ends.
class ScenePlayer {
public:
    static constexpr float ButtonIdleTime = 2.f;

    ScenePlayer() = default;
    ~ScenePlayer();
    ScenePlayer(const ScenePlayer&) = delete;
    ScenePlayer& operator=(const ScenePlayer&) = delete;

    void OneTimeInit();
    // Nothing starts (logged) when the scene has no page 1.
    void PlayScene(const std::string& folder, const std::string& scene, bool canSkip, const std::string& music,
                   const std::string& musicGroup);
    void Update(float dt);
    void Stop();
    std::string GetPagePath(int page) const;

    bool OnSkip(const GUI::EventArgs& args);
    bool OnPageButton(const GUI::EventArgs& args);
    // A click on the page itself turns to the next one (none on the last) and
    // counts as input for the buttons' fading.
    bool OnPageClick(const GUI::EventArgs& args);

    bool IsPlaying() const { return m_playing; }
    int GetPageCount() const { return m_pageCount; }
    int GetShownPage() const { return m_shownPage; }
    int GetTargetPage() const { return m_targetPage; }
    float GetIdleTime() const { return m_idleTime; }
    const std::string& GetSavedTrack() const { return m_savedTrack; }

private:
    void UpdateButtons();
    bool InputThisFrame();

    CResManager* m_resources = nullptr;
    GUI::Widget* m_window = nullptr;
    GUI::Widget* m_skipButton = nullptr;
    GUI::Widget* m_prevButton = nullptr;
    GUI::Widget* m_nextButton = nullptr;
    GUI::Widget* m_finishButton = nullptr;
    GUI::Widget* m_picture = nullptr;
    std::string m_savedTrack;
    std::string m_savedTrackGroup;
    std::string m_folder;
    std::string m_scene;
    std::string m_music;
    std::string m_musicGroup;
    bool m_playing = false;
    bool m_canSkip = false;
    int32_t m_pageCount = 0;
    int32_t m_shownPage = 0;
    int32_t m_targetPage = 0;
    float m_idleTime = 0.f;
    int m_mouseX = 0;
    int m_mouseY = 0;
    std::vector<GUI::EventConnectionPtr> m_connections;
};
