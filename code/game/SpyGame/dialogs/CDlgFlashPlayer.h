#pragma once
#include "umbr/gui/CDialogBase.h"
#include "umbr/util/aRect.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class aFlashPlayer;

// A story movie in the "FlashPlayer" window: drawn over its "FlashRender"
// child, "skip" jumps to the next key frame of "flash:key_frames.ini" (or
// closes past the last), "finish" closes. The music playing before the movie
// is paused for the movie's own track and played again when the dialog hides;
// the dialog hides itself when the movie stops.
class CDlgFlashPlayer : public CDialogBase {
public:
    CDlgFlashPlayer() = default;
    ~CDlgFlashPlayer() override;

    void OneTimeInit() override;
    void Hide() override;

    // "flash:" + name at 800 x 600; false (logged, nothing changed) when it
    // cannot be loaded. `music` of `musicGroup` plays for the movie.
    bool PlayFlash(const std::string& name, const std::string& music, const std::string& musicGroup);
    void Update(float dt);

    bool OnSkip(const GUI::EventArgs& args);
    bool OnRender(const GUI::EventArgs& args);

    // Where OnRender draws the movie: the render area's screen position, the
    // whole movie picture, scaled from 800 x 600 to the render area.
    struct Placement {
        aVec2 position;
        aRect source;
        aVec2 scale{1.f, 1.f};
    };
    Placement GetPlacement() const;

    aFlashPlayer* GetPlayer() const { return m_player.get(); }
    const std::vector<int32_t>& GetKeyFrames() const { return m_keyFrames; }
    GUI::Widget* GetSkipButton() const { return m_skipButton; }
    GUI::Widget* GetFinishButton() const { return m_finishButton; }
    GUI::Widget* GetRenderArea() const { return m_renderArea; }
    const std::string& GetSavedTrack() const { return m_savedTrack; }
    const std::string& GetSavedTrackGroup() const { return m_savedTrackGroup; }

private:
    GUI::Widget* m_renderArea = nullptr;
    GUI::Widget* m_skipButton = nullptr;
    GUI::Widget* m_finishButton = nullptr;
    std::shared_ptr<aFlashPlayer> m_player;
    std::vector<int32_t> m_keyFrames;
    std::string m_savedTrack;
    std::string m_savedTrackGroup;
};
