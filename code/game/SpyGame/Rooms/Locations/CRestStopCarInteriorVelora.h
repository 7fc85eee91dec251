#pragma once
// The car at the rest stop with the body, the engine still running: the key
// pulled stops it, the car keys open the glove compartment with the lipstick,
// the briefcase opens on its contents, the coffee is spilled, the laptop
// wakes, and the lipstick on the glass brings "MESSAGE". Then "LastMessage",
// three seconds of fade to black, three of black, the radio silent and
// "LOCATIONFINISHED" (at once when the car is left with HELP on the glass and
// the cup tipped). Several texts are spoken as voice messages.
#include "CCarInterior.h"

#include "game/SpyGame/puzzles/CVoiceMsgManager.h"

#include <memory>
#include <vector>

class CRestStopCarInteriorVelora : public CCarInterior {
public:
    static std::string GetClassStaticName() { return "RestStopCarInteriorVelora"; }
    static std::unique_ptr<CRoomBase> Create();

    // Seconds of black after the fade before the location is finished.
    static constexpr float BlackTime = 3.f;

    CRestStopCarInteriorVelora();
    ~CRestStopCarInteriorVelora() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    void Leave() override;
    uint32_t Update(float dt, bool paused) override;
    void Render() override;
    void FinishPickItem() override;
    void Cheat() override;
    bool OnClickWithItem(float dt) override;
    bool OnClick(float dt) override;
    bool OnClickAtFocusedItem() override;
    // The next step of the car, or that it has told all it holds.
    bool OnHint() override;
    virtual void PlayVoiceMessage(const std::string& textId);

    CVoiceMsgManager* GetVoiceMessages() const { return m_voiceMessages.get(); }
    const std::vector<CSpyItem*>& GetCaseContent() const { return m_caseContent; }
    bool IsClosing() const { return m_closing; }
    float GetFadeAlpha() const { return m_fadeAlpha; }
    float GetClosingTimer() const { return m_closingTimer; }

private:
    void ShowPending(const std::string& textId) override;
    void ShowVoicedMessage(const std::string& textId);
    void PressControl();
    // The exhaust's puffs go with the engine.
    void StopExhaust();
    void ExamineItem();
    void OperateDevice();
    void StepAshtray(float dt);
    void StepFades(float dt);
    void SetPaused(bool paused);

    std::unique_ptr<CVoiceMsgManager> m_voiceMessages;
    bool m_coffeeAppearing = false;
    bool m_laptopScreenAppearing = false;
    bool m_messageAppearing = false;
    bool m_messageShown = false;
    bool m_closing = false;
    bool m_lastMessageShown = false;
    float m_closingTimer = 0.f;
    std::vector<CSpyItem*> m_caseContent;
    float m_fadeAlpha = 0.f;
};
