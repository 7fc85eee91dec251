/*
 * Runs a microscope exam in one of two setups, blood or fibre, chosen by which exam items are
 * shown. CreateControls builds the selectors, button groups and microscope for that exam and makes
 * the room their delegate. OnClick passes the mouse to the controls, and their callbacks hand the
 * new settings to the microscope. Once it reports all targets reached, a delay runs down in Update
 * and the upload starts; its end shows the exam's won item. With neither exam on, the control
 * pointers stay null.
 */
#include "game/SpyGame/Rooms/MiniGames/CBloodExamMicroscope.h"

#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/puzzles/CBloodMicroscope.h"
#include "game/SpyGame/puzzles/CDiscreteSelector.h"
#include "game/SpyGame/puzzles/CRadioButtons.h"
#include "game/SpyGame/puzzles/PuzzleSave.h"

#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/sound/aSerializeSound.h"

// Reset clears this and Cheat raises it. It stands outside the unnamed namespace, so it has
// external linkage.
bool microscopeSolvedOnRequest = false;

namespace {

const bool registeredCBloodExamMicroscope =
    GetRoomClassRegistry().Register(CBloodExamMicroscope::GetClassStaticName(), &CBloodExamMicroscope::Create);

constexpr int32_t Released = 1;
// OnClick compares the left button's state with these two; any other state is treated as a mouse
// move.
constexpr int32_t Pressed = 2;

// Each exam's sections and starting settings.
struct Exam {
    const char* focus;
    const char* brightness;
    const char* lens;
    const char* filters;
    const char* microscope;
    // Selector points and button indexes that CreateControls applies once the controls exist.
    // Blood, for example, starts with both selectors at point 1, lens button 0 and filter button
    // 3.
    int32_t brightnessPoint, focusPoint, lensButton, filterButton;
};
constexpr Exam Blood{"BloodFocus", "BloodBrightness", "Blood_Lens", "Blood_Filters", "Blood_Microscope", 1, 1, 0, 3};
constexpr Exam Fiber{"FiberFocus", "FiberBrightness", "Fiber_Lens", "Fiber_Filters", "Fiber_Microscope", 0, 0, 1, 5};

} // namespace

std::unique_ptr<CRoomBase> CBloodExamMicroscope::Create() { return std::make_unique<CBloodExamMicroscope>(); }

CBloodExamMicroscope::CBloodExamMicroscope() = default;

CBloodExamMicroscope::~CBloodExamMicroscope() = default;

void CBloodExamMicroscope::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    SerializeBase<CRoomBase>(unit, *this);
    // The controls must match the exam flags the base part just restored.
    if (unit.mode == aSerializeUnit::MODE_LOAD)
        CreateControls();
    // The saved state is read over freshly built controls, so on loading it replaces their
    // starting settings. Saving and loading share this order of calls, which therefore fixes the
    // layout of the data.
    PuzzleSave::SerializeControl(unit, m_focusSelector);
    PuzzleSave::SerializeControl(unit, m_brightnessSelector);
    PuzzleSave::SerializeControl(unit, m_microscope);
    PuzzleSave::SerializeControl(unit, m_lensButtons);
    PuzzleSave::SerializeControl(unit, m_filterButtons);
    // Saved so that a start still pending goes on counting down after loading.
    SerializeValue(unit, m_uploadDelay);
    SerializeSound(unit, m_imageLoadingSound);
}

void CBloodExamMicroscope::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    m_imageLoadingSound = GetSound("microscope_image_loading");
    m_solveSound = GetSound("solve");
}

void CBloodExamMicroscope::Reset()
{
    CRoomBase::Reset();
    m_uploadDelay = 0.f;
    microscopeSolvedOnRequest = false;
    // Comes after the base reset because the choice of exam depends on which items are shown.
    CreateControls();
    m_roomFlags[2] = 1;
}

void CBloodExamMicroscope::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    ShowOwnResult();
    // An exam whose image is sent already has nothing left to solve.
    const char* won = IsBloodExam() ? "BLOOD_PUZZLEWON" : IsFiberExam() ? "FIBER_PUZZLEWON" : nullptr;
    PuzzleRoom::OfferSolveButton(*this, !(won && IsItemShown(won)));
}

void CBloodExamMicroscope::Leave()
{
    CRoomBase::Leave();
    PuzzleRoom::OfferSolveButton(*this, false);
}

uint32_t CBloodExamMicroscope::Update(float dt, bool paused)
{
    // The countdown and the microscope stand still while the room is paused or inactive; the base
    // update runs regardless.
    if (!paused && IsActive()) {
        if (m_uploadDelay > 0.f) {
            // Zero means that no start is pending. A delay of 0.5 with a dt of 0.25 runs out on
            // the second frame, and setting it to exactly 0 keeps the upload from being started
            // again on the third.
            m_uploadDelay -= dt;
            if (m_uploadDelay <= 0.f) {
                m_uploadDelay = 0.f;
                // The selectors are locked only when the delay has run out, so until then a change
                // can still break a target and cancel the start.
                if (m_brightnessSelector)
                    m_brightnessSelector->SetLocked(true);
                if (m_focusSelector)
                    m_focusSelector->SetLocked(true);
                if (m_microscope)
                    m_microscope->StartUpload();
            }
        }
        if (m_microscope)
            m_microscope->Update(dt);
    }
    return CRoomBase::Update(dt, paused);
}

void CBloodExamMicroscope::Render()
{
    // The room is drawn first so that the microscope's picture lies on top of it.
    CRoomBase::Render();
    if (m_microscope)
        m_microscope->Render();
}

void CBloodExamMicroscope::Cheat()
{
    CRoomBase::Cheat();
    PuzzleRoom::OfferSolveButton(*this, false);
    PlayRoomSound(m_solveSound);
    // Set before the finish is run. The upload itself is skipped: OnUploadFinished is called
    // directly and shows the same result as a real one.
    microscopeSolvedOnRequest = true;
    OnUploadFinished();
}

// Selectors follow a whole drag, so they get the press, the moves and the release, while the
// button groups react to the press alone. The controls don't use up the click: the base class
// handles it afterwards in each case.
bool CBloodExamMicroscope::OnClick(float dt)
{
    if (auto* input = aInputServer::Get()) {
        int mx = 0, my = 0;
        input->GetMousePos(mx, my);
        const float x = float(mx), y = float(my);
        const int32_t button = input->GetMouseButtonState(aInputServer::Left);
        if (button == Pressed) {
            for (CDiscreteSelector* selector : {m_focusSelector.get(), m_brightnessSelector.get()})
                if (selector)
                    selector->OnMouseDown(x, y);
            for (CRadioButtons* group : {m_lensButtons.get(), m_filterButtons.get()})
                if (group)
                    group->OnMouseDown(x, y);
        } else if (button == Released) {
            for (CDiscreteSelector* selector : {m_focusSelector.get(), m_brightnessSelector.get()})
                if (selector)
                    selector->OnMouseUp(x, y);
        } else {
            for (CDiscreteSelector* selector : {m_focusSelector.get(), m_brightnessSelector.get()})
                if (selector)
                    selector->OnMouseMove(x, y);
        }
    }
    return CRoomBase::OnClick(dt);
}

// "BLOOD_EXAM" is shown during both exams, so "FIBER_EXAM" tells them apart. If only "FIBER_EXAM"
// is shown, neither exam is on.
bool CBloodExamMicroscope::IsBloodExam() { return IsItemShown("BLOOD_EXAM") && !IsItemShown("FIBER_EXAM"); }

bool CBloodExamMicroscope::IsFiberExam() { return IsItemShown("BLOOD_EXAM") && IsItemShown("FIBER_EXAM"); }

void CBloodExamMicroscope::DeleteControls()
{
    // Must come before the resets, since afterwards there is no microscope left to hide its
    // lenses.
    if (m_microscope)
        m_microscope->HideLenses();
    m_focusSelector.reset();
    m_brightnessSelector.reset();
    m_microscope.reset();
    m_lensButtons.reset();
    m_filterButtons.reset();
}

void CBloodExamMicroscope::ShowOwnResult()
{
    // The blood exam's plate stays its flag, but the fibre exam shows only its own.
    if (CSpyItem* blood = FindItem("BLOOD_PUZZLEWON"))
        blood->SetAlpha(IsFiberExam() ? 0.f : 1.f, false);
}

void CBloodExamMicroscope::CreateControls()
{
    ShowOwnResult();
    DeleteControls();
    const Exam* exam = IsBloodExam() ? &Blood : IsFiberExam() ? &Fiber : nullptr;
    if (!exam)
        return;
    m_focusSelector = std::make_unique<CDiscreteSelector>(this, exam->focus);
    m_brightnessSelector = std::make_unique<CDiscreteSelector>(this, exam->brightness);
    m_lensButtons = std::make_unique<CRadioButtons>(this, exam->lens);
    m_filterButtons = std::make_unique<CRadioButtons>(this, exam->filters);
    m_microscope = std::make_unique<CBloodMicroscope>(this, exam->microscope);
    // The delegates are set, and the microscope made, before the starting settings are applied, so
    // a change reported while applying them finds both in place.
    m_focusSelector->SetDelegate(this);
    m_brightnessSelector->SetDelegate(this);
    m_lensButtons->SetDelegate(this);
    m_filterButtons->SetDelegate(this);
    m_microscope->SetDelegate(this);
    m_brightnessSelector->SetPosition(exam->brightnessPoint);
    m_focusSelector->SetPosition(exam->focusPoint);
    m_lensButtons->Select(exam->lensButton);
    m_filterButtons->Select(exam->filterButton);
}

void CBloodExamMicroscope::OnSelectorChanged(CDiscreteSelector* selector, uint16_t point)
{
    if (!m_microscope)
        return;
    // Focus takes the point as it is, while brightness is turned into a whole percentage: point 3
    // of 4 gives 75, and 1 of 3 gives 33. A selector without points is skipped, which avoids a
    // division by zero.
    if (selector == m_focusSelector.get())
        m_microscope->SetFocus(static_cast<uint8_t>(point));
    else if (selector == m_brightnessSelector.get() && selector->GetPointsCount())
        m_microscope->SetBrightness(static_cast<uint8_t>(point * 100 / selector->GetPointsCount()));
}

void CBloodExamMicroscope::OnRadioButtonSelected(CRadioButtons* group, int32_t index)
{
    if (!m_microscope)
        return;
    if (group == m_lensButtons.get())
        m_microscope->SetLens(index);
    else if (group == m_filterButtons.get())
        m_microscope->SetFilter(index);
}

void CBloodExamMicroscope::OnMicroscopeChanged(CBloodMicroscope*, bool allTargetsReached)
{
    // A change that breaks a target cancels a pending start.
    m_uploadDelay = allTargetsReached ? UploadDelay : 0.f;
}

void CBloodExamMicroscope::OnUploadStarted()
{
    PlayRoomSound(m_solveSound);
    PlayRoomSound(m_imageLoadingSound);
    // From here the upload runs to its end by itself, so the offer to solve is withdrawn.
    PuzzleRoom::OfferSolveButton(*this, false);
}

void CBloodExamMicroscope::OnUploadFinished()
{
    // Reached from the microscope and from Cheat. The item shown here is the one Entry checks
    // before it offers the solve button again; with neither exam on, nothing is shown or said.
    const char* won = IsBloodExam() ? "BLOOD_PUZZLEWON" : IsFiberExam() ? "FIBER_PUZZLEWON" : nullptr;
    if (CSpyItem* item = won ? FindItem(won) : nullptr)
        item->SetVisible(true);
    // Mira's line on the card's settings gives way to the result.
    if (won)
        ShowMessage(IsBloodExam() ? "BloodAnalysed" : "FiberAnalysed", true);
}
