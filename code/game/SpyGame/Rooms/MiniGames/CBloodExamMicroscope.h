#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/puzzles/PuzzleDelegates.h"

#include <memory>
#include <string>

class aSound;
class CBloodMicroscope;
class CDiscreteSelector;
class CRadioButtons;

// Set when an exam was solved on the player's request; the forensic lab
// reads and clears it. Not saved.
extern bool microscopeSolvedOnRequest;

// The microscope scene of the blood and fibre exams: focus and brightness on
// two sliders, lens and filter on two rows of radio buttons. One second
// after every setting meets the sample's targets the sliders lock and the
// image uploads; its end raises the running exam's win flag. The flag items
// "BLOOD_EXAM" and "FIBER_EXAM" choose the exam.
class CBloodExamMicroscope : public CRoomBase,
                             public CDiscreteSelectorDelegate,
                             public CBloodMicroscopeDelegate,
                             public CRadioButtonsDelegate {
public:
    static constexpr float UploadDelay = 1.f;

    static std::string GetClassStaticName() { return "BloodExamMicroscope"; }
    static std::unique_ptr<CRoomBase> Create();

    CBloodExamMicroscope();
    ~CBloodExamMicroscope() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    void Leave() override;
    uint32_t Update(float dt, bool paused) override;
    void Render() override;
    void Cheat() override;
    bool OnClick(float dt) override;

    // The controls of the running exam rebuilt with its starting settings;
    // none without an exam.
    void CreateControls();
    bool IsBloodExam();
    bool IsFiberExam();

    void OnSelectorChanged(CDiscreteSelector* selector, uint16_t point) override;
    void OnMicroscopeChanged(CBloodMicroscope* microscope, bool allTargetsReached) override;
    void OnUploadStarted() override;
    void OnUploadFinished() override;
    void OnRadioButtonSelected(CRadioButtons* group, int32_t index) override;

    CDiscreteSelector* GetFocusSelector() const { return m_focusSelector.get(); }
    CDiscreteSelector* GetBrightnessSelector() const { return m_brightnessSelector.get(); }
    CBloodMicroscope* GetMicroscope() const { return m_microscope.get(); }
    CRadioButtons* GetLensButtons() const { return m_lensButtons.get(); }
    CRadioButtons* GetFilterButtons() const { return m_filterButtons.get(); }
    float GetUploadDelay() const { return m_uploadDelay; }

private:
    void DeleteControls();
    void ShowOwnResult();

    aSound* m_imageLoadingSound = nullptr;
    aSound* m_solveSound = nullptr;
    std::unique_ptr<CDiscreteSelector> m_focusSelector;
    std::unique_ptr<CDiscreteSelector> m_brightnessSelector;
    std::unique_ptr<CBloodMicroscope> m_microscope;
    std::unique_ptr<CRadioButtons> m_lensButtons;
    std::unique_ptr<CRadioButtons> m_filterButtons;
    float m_uploadDelay = 0.f;
};
