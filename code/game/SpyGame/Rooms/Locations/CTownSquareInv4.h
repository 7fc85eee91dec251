#pragma once
// The town square in the fourth chapter: a tree trembling in random bursts,
// and the closing sequence before the final dialog. While the data shows
// "PRE_FINAL_DLG_END" the screen fades to black, the saw is heard in the dark,
// the screen fades back and "FINAL_DLG" is shown; meanwhile the hint, cards,
// menu and map buttons are off, clicks in the scene do nothing and the words
// up when it starts close. Until the sequence has run, the entry and a click
// on the square say that a click on Tobin starts it.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/MiniGames/CItemFlags.h"

#include <cstdint>
#include <memory>
#include <string>

class aSound;

class CTownSquareInv4 : public CRoomBase {
public:
    enum FadeState : uint16_t { FadingIn = 0, Dark = 1, FadingOut = 2, Done = 3 };

    static std::string GetClassStaticName() { return "TownSquareInv4"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    uint32_t Update(float dt, bool paused) override;
    void Render() override;
    bool CanUseHint() override;
    // The step that ends the square, Tobin's last talk, or that it is done.
    bool OnHint() override;
    bool CanUseCards() override { return !m_sequenceRunning; }
    bool CanUseMenu() override { return !m_sequenceRunning; }
    bool CanUseMap() override;
    bool OnClick(float dt) override;

    // Read-only views for tests.
    float GetTreeAngle() const { return m_treeAngle; }
    float GetTreePhaseLength() const { return m_treePhaseLength; }
    bool IsTreeCalm() const { return m_treeCalm; }
    float GetFadeAlpha() const { return m_fadeAlpha; }
    float GetDarkTimer() const { return m_darkTimer; }
    float GetDarkDuration() const { return m_darkDuration; }
    uint16_t GetFadeState() const { return m_fadeState; }
    bool IsSequenceRunning() const { return m_sequenceRunning; }
    aSound* GetSawSound() const { return m_sawSound; }

private:
    bool PreFinalShown() const;
    // Tobin has his talk once the case's evidence is in (its flag shown);
    // a room without that flag has it from the start.
    bool EvidenceIn();
    const char* BusyLine();
    bool FinalShown();
    void TreeStep(float dt);
    void SequenceStep(float dt);

    CSpyItem* m_treeItem = nullptr;
    float m_treeAngle = 0.f;
    float m_treeAmplitude = 0.01f;
    float m_treeDirection = -1.f;
    float m_treePhaseTimer = 0.f;
    float m_treePhaseLength = 0.7f;
    bool m_treeCalm = true;
    CSpyItem* m_preFinalItem = nullptr;
    aSound* m_sawSound = nullptr;
    float m_fadeAlpha = 0.f;
    float m_fadeSpeed = 1.f;
    float m_darkTimer = 0.f;
    float m_darkDuration = 0.7f;
    uint16_t m_fadeState = FadingIn;
    bool m_sequenceRunning = false;
    CItemFlags m_flags;
};
