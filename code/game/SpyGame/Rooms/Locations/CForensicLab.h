#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/puzzles/PuzzleDelegates.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class aSound;
class CBloodCellsSelection;
class CFiberSelection;
class CTubeManager;

// The forensic laboratory: the blood, fibre and coffee exams one after the
// other. Each exam is a chain of tools taken from the table and put on scene
// items; the blood and fibre exams pass through the microscope room and end
// with marking dead cells or printing the matching fibre, the coffee exam
// fills the test tubes and labels them. The exams' state is the visibility
// of the room's own flag items.
class CForensicLab : public CRoomBase,
                     public CFiberSelectionDelegate,
                     public CTubeManagerDelegate,
                     public CBloodCellsSelectionDelegate {
public:
    static constexpr int32_t CellsToMark = 20;
    static constexpr uint32_t CellColor = 0xFF603913;

    // One blood-cell item of the room and a flag nothing changes yet.
    struct PoisonedBloodCell {
        CSpyItem* item = nullptr;
        bool marked = false;
        virtual ~PoisonedBloodCell() = default;
        virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);
    };

    static std::string GetClassStaticName() { return "ForensicLab"; }
    static std::unique_ptr<CRoomBase> Create();

    CForensicLab();
    ~CForensicLab() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    uint32_t Update(float dt, bool paused) override;
    void Cheat() override;
    bool OnClickWithItem(float dt) override;
    bool OnClick(float dt) override;
    void RenderItems() override;
    // A line for the next open step of the running exam.
    bool OnHint() override;

    // The running exam finished at once (the solve button, or a microscope
    // solved on request).
    void FinishCurrentExam();

    bool IsBloodExamRunning();
    bool IsBloodExamFinished();
    bool IsFiberExamRunning();
    bool IsFiberExamFinished();
    bool IsCoffeeExamRunning();
    bool IsCoffeeExamFinished();
    // The fibre exam is done and the swab is here, its exam not yet started.
    bool CoffeeExamDue();
    void StartCoffeeExam();

    // The exam steps: true when the input is left to the base.
    bool BloodExamClickWithItem();
    bool BloodExamClick();
    bool FiberExamClickWithItem();
    bool FiberExamClick();
    bool CoffeeExamClickWithItem();
    bool CoffeeExamClick();
    void ResumeBloodExam();
    void ResumeFiberExam();
    void StartCellSelection();
    void ClearPoisonedCells();
    // A lab tool on the cursor back at its table place, a label back on its tube.
    bool PutCarriedBack() override;

    void OnFiberPrint(CFiberSelection* selection) override;
    void OnAllTubesColored(CTubeManager* manager) override;
    void OnAllLabelsRight(CTubeManager* manager) override;
    void OnLabelPicked(CTubeManager* manager) override;
    void OnLabelAttached(CTubeManager* manager, CTube* tube) override;
    void OnCellSelected() override;

    CBloodCellsSelection* GetCellsSelection() const { return m_cellsSelection.get(); }
    CFiberSelection* GetFiberSelection() const { return m_fiberSelection.get(); }
    CTubeManager* GetTubeManager() const { return m_tubeManager.get(); }
    const std::vector<std::unique_ptr<PoisonedBloodCell>>& GetPoisonedCells() const { return m_poisonedCells; }
    int32_t GetCellsToMark() const { return m_cellsToMark; }
    bool IsFiberFinalShown() const { return m_fiberFinalShown; }
    bool IsExplanationShown() const { return m_explanationShown; }

private:
    // The item at its table place again, shown.
    void PutBack(const std::string& name);
    // The room's item onto the cursor (none drawn big, no hot spot).
    void Carry(const std::string& name);
    bool MessageOpen();
    void CloseMessage();
    void SetCursor(const std::string& item, const std::string& cursor);
    // A flag of the microscope room ("BloodExamMicroscope:<name>").
    bool MicroscopeShows(const std::string& name);
    // A sample on the table taken onto the cursor, or put back there.
    void TakeSample(const std::string& name);
    void SampleBackOnTable(const std::string& name);
    // The covered slide on the cursor laid under the microscope.
    void SlideUnderMicroscope(const std::string& covered, const std::string& onMicroscope);
    void LookIntoMicroscope(const std::string& won);
    // Back from the microscope with that exam's puzzle won: finished at once
    // when it was solved on request; true when the sample was still being
    // prepared, which ends now (the microscope's cursors back to the arrow).
    bool BackFromMicroscope(const std::string& won, const std::string& prepare, const std::string& pipette);
    // The running exam's step, or true (the base's) without one.
    bool ExamStep(bool (CForensicLab::*blood)(), bool (CForensicLab::*fiber)(), bool (CForensicLab::*coffee)());

    aSound* m_soundTakeSample = nullptr;
    aSound* m_soundPutSample = nullptr;
    aSound* m_soundDropper = nullptr;
    aSound* m_soundMarkCell = nullptr;
    aSound* m_soundLabelTake = nullptr;
    aSound* m_soundLabelStick = nullptr;
    aSound* m_soundPrint = nullptr;
    aSound* m_soundSolve = nullptr;
    std::unique_ptr<CBloodCellsSelection> m_cellsSelection;
    std::vector<std::unique_ptr<PoisonedBloodCell>> m_poisonedCells;
    int32_t m_cellsToMark = CellsToMark;
    std::unique_ptr<CFiberSelection> m_fiberSelection;
    bool m_fiberFinalShown = false;
    bool m_explanationShown = false;
    bool m_sampleWantedShown = false;
    std::string m_handoverWord; // the samples' handover word held this visit, if any
    std::unique_ptr<CTubeManager> m_tubeManager;
};
