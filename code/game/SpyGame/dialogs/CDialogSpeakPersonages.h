#pragma once
#include "umbr/gui/CDialogBase.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class aSound;
class CPersonagesManager;
class CSpeakPersonages;

// A conversation between the player's personage and a non-player character
// over the darkened scene: two portraits, a speech balloon per line, the NPC's
// name in the game panel, up to six topic buttons on a panel that slides up out
// of the game panel, a skip button and the recorded voice of each line. The
// conversation data decides what comes next and calls back to place the
// balloons; music and ambience are lowered to half while it runs.
//
// Phases: 0 the topics panel slides in (0.2 s), 1 the portraits fade in
// (0.5 s), 2 talking, 3 the portraits fade out (0.5 s), 4 the panel slides
// out (0.2 s), then the dialog hides. No result codes: the state is 0 to 2.
class CDialogSpeakPersonages : public CDialogBase {
public:
    static constexpr int TopicButtons = 6;

    CDialogSpeakPersonages() = default;
    ~CDialogSpeakPersonages() override;

    void OneTimeInit() override;
    void Show() override;
    void Hide() override;

    // Starts the named conversation of `speakData`; false (nothing done) before OneTimeInit.
    bool StartPersonagesDialog(CPersonagesManager* personagesManager, CSpeakPersonages* speakData,
                               const std::string& dialogId, const std::string& playerName,
                               const std::string& textSection, const std::string& roomName);
    // One frame; true only in the frame in which the dialog closes itself.
    bool Update(float dt);

    // Called back by the conversation data: sizes a balloon to the text and
    // hangs it under its arrow at the anchor (screen pixels). The player's
    // balloon is right-aligned on the anchor; the NPC's too when `rightAligned`.
    void ShowPersBalloon(const std::u16string& text, int32_t x, int32_t y);
    void ShowNpcBalloon(const std::u16string& text, int32_t x, int32_t y, bool rightAligned);
    bool IsNpcKnown(const std::string& name);
    void AddKnownNpc(const std::string& name);

    // Topic button name -> topic id, filled by the conversation data.
    std::map<std::string, std::string>& GetTopicMap() { return m_topicMap; }
    const std::string& GetTextSection() const { return m_textSection; }
    const std::string& GetPlayerName() const { return m_playerName; }
    const std::string& GetRoomName() const { return m_roomName; }

    // The widgets the conversation data shows, hides and fills.
    GUI::Widget* GetPlayerPortrait() const { return m_playerPortrait; }
    GUI::Widget* GetPlayerBalloon() const { return m_playerBalloon; }
    GUI::Widget* GetPlayerArrow() const { return m_playerArrow; }
    GUI::Widget* GetPlayerText() const { return m_playerText; }
    GUI::Widget* GetNpcPortrait() const { return m_npcPortrait; }
    GUI::Widget* GetNpcBalloon() const { return m_npcBalloon; }
    GUI::Widget* GetNpcArrowLeftSide() const { return m_npcArrowLeftSide; }
    GUI::Widget* GetNpcArrowLeft() const { return m_npcArrowLeft; }
    GUI::Widget* GetCurrentNpcArrow() const { return m_currentNpcArrow; }
    GUI::Widget* GetNpcText() const { return m_npcText; }
    GUI::Widget* GetPersName() const { return m_persName; }
    GUI::Widget* GetPersAbout() const { return m_persAbout; }
    GUI::Widget* GetTopicsPanel() const { return m_topicsPanel; }
    GUI::Widget* GetTopicsTitle() const { return m_topicsTitle; }
    GUI::Widget* GetTopicButton(int index) const { return m_topicButtons[index]; }
    GUI::Widget* GetSkipButton() const { return m_skipButton; }

    uint32_t GetPhase() const { return m_phase; }
    float GetPortraitAlpha() const { return m_portraitAlpha; }
    float GetAdvanceTimer() const { return m_advanceTimer; }
    float GetPhraseTime() const { return m_phraseTime; }
    float GetPhraseLimit() const { return m_phraseLimit; }
    aSound* GetVoice() const { return m_voice.get(); }
    const aVec2& GetPanelPos() const { return m_panelPos; }
    const aVec2& GetPanelShown() const { return m_panelShown; }
    const aVec2& GetPanelHidden() const { return m_panelHidden; }
    float GetMusicVolume() const { return m_music.volume; }
    float GetAmbientVolume() const { return m_ambient.volume; }

    // Set by the dialog set for a frame whose press another control answers:
    // it does not carry the talk on.
    bool pressTaken = false;

    // Widget handlers.
    bool OnTopicClick(const GUI::EventArgs& args);
    bool OnSkipClick(const GUI::EventArgs& args);
    bool DrawDimmer(const GUI::EventArgs& args);

private:
    // A volume going down to half the player's volume in a second, or back up to it.
    struct VolumeFade {
        float volume = 0.f;
        float rate = 0.f; // per second
        float floor = 0.f;
        bool fading = false;

        void Start(float full);
        void Back();
        // One step towards the floor or the full volume; false when not fading.
        bool Step(float dt, float full);
    };

    bool NextPhrase(bool start);
    // Loads and plays the current line's voice; a voiced line gets its time
    // limit, but for the NPC's answer to the player's question (`asked`),
    // which stays until a click.
    void StartPhraseVoice(bool asked);
    bool IsAdvanceClick();
    bool IsPhraseTimedOut();
    bool CloseBalloonsIfSkipped();
    void ComputePanelPositions();
    void MovePanel(const aVec2& pos);
    void SetPortraitsAlpha();
    void StartVolumesBack();
    void StepVolumes(float dt);
    void UnloadVoice();
    // The widest line of the text in the widget's font, up to maxWidth; then the
    // text widget is sized to it.
    void LayOutText(GUI::Widget* text, int32_t maxWidth, const std::u16string& value);

    std::string m_textSection;
    std::string m_roomName;
    std::string m_playerName;

    GUI::Widget* m_playerPortrait = nullptr;
    GUI::Widget* m_playerBalloon = nullptr;
    GUI::Widget* m_playerArrow = nullptr;
    GUI::Widget* m_playerText = nullptr;
    GUI::Widget* m_npcPortrait = nullptr;
    GUI::Widget* m_npcBalloon = nullptr;
    GUI::Widget* m_npcArrowLeftSide = nullptr;
    GUI::Widget* m_npcArrowLeft = nullptr;
    GUI::Widget* m_currentNpcArrow = nullptr;
    GUI::Widget* m_npcText = nullptr;
    GUI::Widget* m_persName = nullptr;
    GUI::Widget* m_persAbout = nullptr;
    GUI::Widget* m_topicsPanel = nullptr;
    GUI::Widget* m_topicsTitle = nullptr;
    GUI::Widget* m_topicButtons[TopicButtons] = {};
    GUI::Widget* m_skipButton = nullptr;

    uint16_t m_perTextMaxWidth = 0;
    uint16_t m_npcTextMaxWidth = 0;
    uint32_t m_phase = 0;
    aVec2 m_panelShown;
    aVec2 m_panelHidden;
    aVec2 m_panelPos;
    aVec2 m_panelVelocity;
    float m_portraitAlpha = 0.f;
    float m_advanceTimer = 0.f;
    float m_speakPause = 0.f;
    std::unique_ptr<aSound> m_voice;
    float m_phraseTime = 0.f;
    // After a line goes by itself, clicks wait a reaction's time.
    static constexpr float LateClickSeconds = 0.5f;
    float m_lateClickGuard = 0.f;
    float m_phraseLimit = -1.f;
    bool m_skipRequested = false;
    std::string m_musicGroup;
    std::string m_musicTrack;
    VolumeFade m_music;
    std::map<std::string, std::string> m_topicMap;
    VolumeFade m_ambient;
    CPersonagesManager* m_personagesManager = nullptr;
    CSpeakPersonages* m_speakData = nullptr;
};
