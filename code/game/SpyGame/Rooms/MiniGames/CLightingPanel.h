#pragma once
// The lighting panel: a lid held by screws, then seven columns in a random
// order, each lit when its state and watt switches stand at their targets and
// its clamp holds its wire; lit columns light their clamp's highlight and a
// lamp of the town square. Without the manual (carried, or used to show
// "ANSWERS") only three changes are allowed. The win shows "PUZZLEWON" and
// "FinalMsg". Opened, and set wrong, Mira says where the setting is written
// and how the switches turn.
#include "CLightingPanelBase.h"

class CLightingPanel : public CLightingPanelBase,
                       public CScrewsManagerDelegate,
                       public CTouchSwitchControlDelegate,
                       public CWiresClampsManagerDelegate {
public:
    static std::string GetClassStaticName() { return "LightingPanel"; }
    static std::unique_ptr<CRoomBase> Create();
    static constexpr int32_t ChangesWithoutManual = 3;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    uint32_t Update(float dt, bool paused) override;
    void RenderItemOnCursor() override;
    void Cheat() override;
    bool OnClickWithItem(float dt) override;
    bool OnClick(float dt) override;
    void RenderItems() override;
    // The next step: the screws, the manual, the settings, or that it is lit.
    bool OnHint() override;

    void OnScrewRemoved(CScrewsManager* manager, CSpyItem* screw) override;
    void OnScrewTurnedWrongWay(CScrewsManager*, CSpyItem*) override { ShowMessage("ScrewWrongWay", true); }
    void OnSwitchStateChanged(CTouchSwitchControl* control, uint32_t state) override;
    void OnAllClampsRight() override;
    void OnWireTaken() override;
    void OnWireConnected(int32_t clamp) override;
    void OnWireDisconnected(int32_t clamp) override;
    void OnRenderWires() override;

    // A new column order drawn (the last column without a draw) and applied.
    void ShuffleColumns();
    bool AreAllClampsRight() const { return m_allClampsRight; }
    int32_t GetChangesLeft() const { return m_changesLeft; }

private:
    void UpdateTownSquareLights();
    void CheckWin();
    void SolvePuzzle();
    void ManualStep();
    // Every clamp holds a wire and every state switch is on, yet the square is not lit.
    bool SetWrong() const;
    // Says so once as the panel comes to be set wrong.
    void SayIfSetWrong();
    // No changes left, no manual carried and no "ANSWERS" shown.
    bool Blind();
    void PlaySound(aSound* sound);
    // The clamp holding its own wire, or the bunch of a wire plugged there.
    bool IsOnRightWire(const CSpyItem* item) const;

    bool m_allClampsRight = false;
    int32_t m_changesLeft = ChangesWithoutManual;
    bool m_saidSetWrong = false; // not saved
    aSound* m_soundOpening = nullptr;
    aSound* m_soundChange = nullptr;
    aSound* m_soundSocket = nullptr;
    aSound* m_soundSolve = nullptr;
};
