#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include "umbr/gfx/aImage.h"
#include "umbr/util/aVec2.h"
#include "umbr/video/aSubtitles.h"
#include "umbr/video/aTheoraVideo.h"

#include "platform/input/Cursor.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class aFont;
class aSound;
class CDialogIntro;
class CInGameDialogs;

// The scripted introduction of an investigation: the steps of its
// "room_ext.ini" ([INTROBLOCK1], [INTROBLOCK2] ...) played one after another
// (Theora videos with a sound track and subtitles, text cards, still
// pictures) over an optional music track, with the intro dialog's skip and
// next buttons fading in on activity. The end shows the item "WININTRO";
// the investigation's events take over from there.
class CIntro : public CRoomBase {
public:
    enum Kind : int32_t { KindNone = 0, KindVideo = 1, KindText = 2, KindImage = 3 };
    enum Buttons : int32_t { ButtonsShown = 0, ButtonsFadingIn = 1, ButtonsFadingOut = 2, ButtonsHidden = 3 };

    // One step, read from one ini section.
    struct IntroStep {
        int32_t kind = KindNone;
        std::string textId; // video, text or image name
        std::string subId;  // subtitle file of a video step
        float fontSize = 1.f;
        float showTime = 0.f;
        float fadeIn = 0.f;
        float fadeOut = 0.f;
        float musicPos = 0.f; // ms
        float pauseNext = 0.f;
        bool nextForVideo = false;
        bool showNextButton = true;
        int32_t fadePhase = 0; // 0 fading in, 1 shown, 2 fading out
        float phaseTime = 0.f;
        float elapsed = 0.f;
        float alpha = 0.f;
        float alphaSpeed = 0.f;
    };

    ~CIntro() override;

    static std::string GetClassStaticName() { return "Intro"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    void Leave() override;
    uint32_t Update(float dt, bool paused) override;
    void Render() override;

    const std::vector<IntroStep>& GetSteps() const { return m_steps; }
    // The running step, or null once the intro has ended.
    const IntroStep* GetCurrentStep() const;
    bool IsFinished() const { return m_current >= m_steps.size(); }
    aVec2 GetVideoScale() const { return m_videoScale; }
    aVec2 GetVideoPos() const { return m_videoPos; }
    aVec2 GetImagePos() const { return m_imagePos; }
    const aImage& GetImage() const { return m_image; }
    const aTheoraVideo& GetVideo() const { return m_video; }
    const aSubtitles& GetSubtitles() const { return m_subtitles; }
    aSound* GetStepSound() const { return m_stepSound.get(); }
    int32_t GetButtonsState() const { return m_buttonsState; }
    float GetButtonsAlpha() const { return m_buttonsAlpha; }

private:
    CInGameDialogs* Dialogs() const;
    CDialogIntro* IntroDialog() const;
    void ReadSteps();
    void StartStep(bool setMusicPos);
    void StartVideo(const std::string& name);
    void StartImage(const std::string& name);
    // The step sound of a video or picture: "video:" + name + ".ogg" when it exists.
    void StartStepSound(const std::string& name);
    void NextStep(bool setMusicPos);
    void Finish();
    void UpdateVideo(IntroStep& step, float dt);
    void UpdateCard(IntroStep& step, float dt);
    void UpdateDialog();
    // The film moved on to that time of its own (Next with NextForVideo).
    void AdvanceVideoTo(float seconds);
    void UpdateButtons(float dt);
    bool IsActivity();

    std::vector<IntroStep> m_steps;
    size_t m_current = 0; // m_steps.size(): finished
    aTheoraVideo m_video;
    aVec2 m_videoScale{1.f, 1.f};
    aVec2 m_videoPos{0.f, 0.f};
    CSpyItem* m_filmTextItem = nullptr;
    std::u16string m_filmText;
    CSpyItem* m_subtitlesItem = nullptr;
    aSubtitles m_subtitles;
    aImage m_image;
    aVec2 m_imagePos{0.f, 0.f};
    aFont* m_font = nullptr;
    aSound* m_music = nullptr;
    std::unique_ptr<aSound> m_stepSound;
    int32_t m_buttonsState = ButtonsHidden;
    float m_buttonsWait = 2.f;
    float m_buttonsFade = 0.f;
    float m_buttonsAlpha = 0.f;
    uint32_t m_lastSoundPos = 0;
    plat::cursor::Handle m_savedCursor;
    int m_mouseX = -1, m_mouseY = -1; // the mouse at the last frame, for its movement
};
