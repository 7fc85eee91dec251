#pragma once
#include "umbr/gui/CDialogBase.h"
#include "umbr/video/aSubtitles.h"

#include <cstdint>
#include <memory>
#include <string>

class aImage;
class aSound;
class CResManager;

// The loading screen, built from "gui:LoadingScreen.agui": the texts of the
// kind of load, the main picture, and an optional comics page that fades in
// over the main picture with its voice recording, subtitles and music. The
// dialog state: 3 running, 4 voice still playing after the load, 5 skipped,
// 6 finished.
class CDialogLoadScreen : public CDialogBase {
public:
    CDialogLoadScreen();
    ~CDialogLoadScreen() override;

    // Loads the layout, finds the widgets, subscribes the skip and next
    // buttons, then the base OneTimeInit.
    void OneTimeInit() override;

    // The screen for a kind of load: -1 none of the texts, 1 the intro, 0 and
    // 11 the find-all game, 10 the epilogue, other types the investigation
    // number type - 1. Shows the root in front, the default cursor; state 3.
    void Setup(int32_t type, bool logo);
    // Files of page N: "images:LoadingScreen/N.xpg", "images:LoadingScreen/N.srt",
    // "comics:N.ogg", and the music track N; each optional.
    void ShowComicsPage(const std::string& name, float holdTime, float fadeInTime);
    // The volume the page's voice plays at; the game hands in the player's
    // setting before each load.
    void SetVoiceVolume(float volume) { m_voiceVolume = volume; }
    float GetVoiceVolume() const { return m_voiceVolume; }
    // Starts the page's voice and music.
    void StartPage();
    // One frame: texts at the screen alpha, page fading, the voice and its
    // subtitles, the skip button after the load. True once the load is done
    // and the page finished or was skipped.
    using CDialogBase::Update;
    bool Update(float dt, float screenAlpha, bool done);
    // Voice, page picture and subtitles go.
    void ReleasePage();
    // Music, voice, page, subtitles and widgets stopped and hidden.
    void StopAll();
    void SetMainPicture(bool visible);

    bool OnSkip(const GUI::EventArgs& args);
    bool OnNext(const GUI::EventArgs& args);

    float GetLoadingTextAlpha() const { return m_loadingTextAlpha; }
    const aImage* GetPageImage() const { return m_pageImage.get(); }
    aSound* GetVoice() const { return m_voice.get(); }
    const aSubtitles& GetSubtitles() const { return m_subtitles; }
    bool HasPageMusic() const { return m_pageMusic; }

private:
    bool VoicePlaying() const;
    // The lines that name the kind of load.
    void SetLinesAlpha(float alpha);

    CResManager* m_hub = nullptr;
    GUI::Widget* m_invNumber = nullptr;
    GUI::Widget* m_invText = nullptr;
    GUI::Widget* m_introText = nullptr;
    GUI::Widget* m_findAllText = nullptr;
    GUI::Widget* m_epilogueText = nullptr;
    GUI::Widget* m_skipButton = nullptr;
    GUI::Widget* m_nextButton = nullptr;
    GUI::Widget* m_loadingText = nullptr;
    GUI::Widget* m_logo = nullptr;
    float m_loadingTextAlpha = 1.f;
    GUI::Widget* m_pageWidget = nullptr;
    GUI::Widget* m_mainPicture = nullptr;
    std::unique_ptr<aImage> m_pageImage;
    float m_holdTime = 0.f;
    float m_fadeInTime = 0.f;
    float m_pageTime = -1.f; // -1: no fading
    float m_fadeRate = 0.f;
    float m_pageAlpha = 1.f;
    bool m_holdPhase = false;
    std::unique_ptr<aSound> m_voice;
    float m_voiceVolume = 1.f;
    uint32_t m_lastVoicePosition = 0;
    GUI::Widget* m_subtitlesWidget = nullptr;
    aSubtitles m_subtitles;
    std::string m_pageName;
    bool m_pageMusic = false;
    bool m_doneSeen = false;
};
