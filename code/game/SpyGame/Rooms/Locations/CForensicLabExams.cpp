// The forensic lab's exam steps: the click chains of the three exams, the
// return from the microscope, the selection tasks, the tube events and the
// put-back of a carried tool.
#include "game/SpyGame/Rooms/Locations/CForensicLab.h"

#include "game/SpyGame/Rooms/MiniGames/CBloodExamMicroscope.h"
#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/puzzles/CBloodCellsSelection.h"
#include "game/SpyGame/puzzles/CFiberSelection.h"
#include "game/SpyGame/puzzles/CTube.h"
#include "game/SpyGame/puzzles/CTubeManager.h"

#include "umbr/kernel/aInputServer.h"
#include "umbr/sound/aSound.h"

#include <functional>

namespace {

// Both exams open this one room, the fibre exam as well as the blood exam; the won flag passed to
// LookIntoMicroscope tells them apart.
constexpr const char* ExamMicroscope = "BloodExamMicroscope";
// Names of the labels as carried on the cursor; the item on the table has the same name with
// "_TABLE" added.
const char* const Labels[] = {"LABELA", "LABELB", "LABELC", "LABELD"};

// One rule of a click chain: the tool on the cursor applied to the focused item.
struct Rule {
    // Both names must match for the rule to apply. The effect runs inside the click that built the
    // rule, so its captures by reference stay valid.
    const char* carried;
    const char* focused;
    std::function<void()> effect;
};

// Runs the effect of the first rule that fits and reports whether there was one. Within each
// exam's list every pair of names occurs once, so the order of the rules does not matter now; a
// second rule with the same pair would never run.
bool RunFirst(const std::vector<Rule>& rules, const CSpyItem* carried, const CSpyItem* focused)
{
    for (const Rule& rule : rules)
        if (PuzzleRoom::IsNamed(carried, rule.carried) && PuzzleRoom::IsNamed(focused, rule.focused)) {
            rule.effect();
            return true;
        }
    return false;
}

} // namespace

// --- blood exam ------------------------------------------------------------------

bool CForensicLab::BloodExamClickWithItem()
{
    // Returning true leaves the input to the base. The tool chain works only while PREPARE_BLOOD
    // is shown; BackFromMicroscope hides it and so ends this stage.
    if (!PuzzleRoom::LeftPressed() || !IsItemShown("PREPARE_BLOOD"))
        return true;
    // The slide's progress is kept by which item is shown: SLIDE, then SLIDE_WITH_BLOOD, then
    // SLIP_AND_SLIDE, then SLIDE_ON_MICRO. Each effect that moves the chain on hides the old stage
    // and shows the next, which is what lets the next tool find its target.
    const std::vector<Rule> rules = {
        {"PIPETKA", "#M_TABLE",
         [&] {
             ReleaseItemOnCursor(true);
             PutBack("PIPETKA_TABLE");
         }},
        {"PIPETKA", "PETRI_DISH_BLOOD",
         [&] {
             ReleaseItemOnCursor(true);
             Carry("PIPETKA_BLOOD");
         }},
        // A filled pipette stays filled and in hand on its dish.
        {"PIPETKA_BLOOD", "PETRI_DISH_BLOOD", [&] { ShowMessage("BloodPipetteFilled", true); }},
        {"PIPETKA_BLOOD", "SLIDE",
         [&] {
             ShowItem("SLIDE", false);
             ShowItem("SLIDE_WITH_BLOOD", true);
             PuzzleRoom::PlaySound(m_soundDropper);
             ReleaseItemOnCursor(false);
             PutBack("PIPETKA_BLOOD_TABLE");
         }},
        {"SLIP", "SLIDE_WITH_BLOOD",
         [&] {
             if (CSpyItem* slip = FindItem("SLIP"))
                 PuzzleRoom::PutBack(*this, *slip, false);
             ReleaseItemOnCursor(true);
             ShowItem("SLIP", false);
             ShowItem("SLIDE_WITH_BLOOD", false);
             ShowItem("SLIP_AND_SLIDE", true);
             PuzzleRoom::PlaySound(m_soundPutSample);
         }},
        {"SLIP", "#M_TABLE", [&] { SampleBackOnTable("SLIP"); }},
        {"SLIP_AND_SLIDE", "#M_MICROSCOPE",
         [&] { SlideUnderMicroscope("SLIP_AND_SLIDE", "SLIDE_ON_MICRO"); }},
        {"SLIP_AND_SLIDE", "#M_TABLE", [&] { SampleBackOnTable("SLIP_AND_SLIDE"); }}};
    // Inverted, because RunFirst reports a handled click with true while the exam steps report it
    // with false. A pair without a rule goes to the base.
    return !RunFirst(rules, m_itemOnCursor, m_focusedItem);
}

bool CForensicLab::BloodExamClick()
{
    if (PuzzleRoom::LeftPressed() && IsItemShown("PREPARE_BLOOD")) {
        const CSpyItem* focused = m_focusedItem;
        if (PuzzleRoom::IsNamed(focused, "PIPETKA_TABLE") || PuzzleRoom::IsNamed(focused, "PIPETKA_BLOOD_TABLE")) {
            // The name is copied here because it is needed twice: to hide the table item and to
            // derive the carried tool's name.
            const std::string table = focused->GetName();
            ShowItem(table, false);
            // Cuts the six characters of "_TABLE": PIPETKA_BLOOD_TABLE has 19, so the first 13
            // remain and PIPETKA_BLOOD is carried. A table item without that ending would give a
            // wrong name.
            Carry(table.substr(0, table.size() - 6));
            return false;
        }
        if (PuzzleRoom::IsNamed(focused, "SLIP") || PuzzleRoom::IsNamed(focused, "SLIP_AND_SLIDE")) {
            TakeSample(focused->GetName());
            return false;
        }
        if (PuzzleRoom::IsNamed(focused, "#M_MICROSCOPE") && IsItemShown("SLIDE_ON_MICRO"))
            LookIntoMicroscope("BLOOD_PUZZLEWON");
    }
    // The cell view follows the mouse on every frame.
    if (m_cellsSelection) {
        // A press or release is passed on instead of a move for that call. There is no check of
        // PREPARE_BLOOD here; StartCellSelection is what switches the view on and OnCellSelected
        // what switches it off.
        switch (PuzzleRoom::LeftButton()) {
        case aInputServer::Pressed:
            m_cellsSelection->OnMouseDown();
            break;
        case aInputServer::Released:
            m_cellsSelection->OnMouseUp();
            break;
        default:
            m_cellsSelection->OnMouseMove();
        }
    }
    return true;
}

void CForensicLab::StartCellSelection()
{
    ShowItem("SELECT_CELLS_TEXT", true);
    if (m_cellsSelection)
        m_cellsSelection->SetActive(true);
}

// The reverse of TakeSample for samples that have no separate table item: the cursor is emptied
// first, then the same item is shown at its place.
void CForensicLab::SampleBackOnTable(const std::string& name)
{
    ReleaseItemOnCursor(true);
    PutBack(name);
    PuzzleRoom::PlaySound(m_soundPutSample);
}

void CForensicLab::SlideUnderMicroscope(const std::string& covered, const std::string& onMicroscope)
{
    // The cursor is emptied before anything else, since the last step may go straight on to the
    // selection stage. The item named by onMicroscope doubles as the flag the click handlers check
    // before a press on the microscope does anything.
    ReleaseItemOnCursor(true);
    ShowItem(covered, false);
    ShowItem(onMicroscope, true);
    SetCursor("#M_MICROSCOPE", "glass");
    PuzzleRoom::PlaySound(m_soundPutSample);
    // The Study's microscope may have sent this slide's image already.
    const char* won = IsBloodExamRunning() ? "BLOOD_PUZZLEWON" : "FIBER_PUZZLEWON";
    // With the image already won the exam goes on at once; otherwise only the message appears and
    // the player has to click the microscope.
    if (MicroscopeShows(won))
        LookIntoMicroscope(won);
    else
        ShowMessage("SlideUnderMicroscope", true);
}

// The microscope opens to be set; once set (here or in the Study, which
// shares it) its image is in the lab and the exam's view comes up.
void CForensicLab::LookIntoMicroscope(const std::string& won)
{
    // Opening the room does not advance the exam. That takes a resume call made once the won flag
    // is visible.
    if (!MicroscopeShows(won)) {
        OpenZoomRoom(ExamMicroscope);
        return;
    }
    // Only the blood exam gets its message here, because ResumeFiberExam shows its own when the
    // selection opens.
    if (IsBloodExamRunning()) {
        ResumeBloodExam();
        ShowMessage("ImageAlreadySent", true);
    } else if (IsFiberExamRunning()) {
        ResumeFiberExam();
    }
}

// The sample on the table and the one in hand share a name, so nothing has to be derived as it is
// for the pipettes.
void CForensicLab::TakeSample(const std::string& name)
{
    ShowItem(name, false);
    Carry(name);
    PuzzleRoom::PlaySound(m_soundTakeSample);
}

// Returns true once per exam: the call that gets through hides the prepare item, and later calls
// stop at the check for it. The resume methods can therefore be called repeatedly without opening
// the selection again.
bool CForensicLab::BackFromMicroscope(const std::string& won, const std::string& prepare, const std::string& pipette)
{
    if (!MicroscopeShows(won))
        return false;
    // Here the whole exam is finished, not just the microscope part. False keeps the caller from
    // opening a selection task for an exam that is already over.
    if (microscopeSolvedOnRequest) {
        FinishCurrentExam();
        return false;
    }
    if (!IsItemShown(prepare))
        return false;
    // Undoes the "glass" cursor set by SlideUnderMicroscope.
    SetCursor("#M_MICROSCOPE", "default");
    SetCursor(pipette, "default");
    ShowItem(prepare, false);
    return true;
}

// Once the prepare item is hidden, BloodExamClick skips its tool branches and only feeds the cell
// view, so the selection has to be started here.
void CForensicLab::ResumeBloodExam()
{
    if (!BackFromMicroscope("BLOOD_PUZZLEWON", "PREPARE_BLOOD", "PIPETKA_TABLE"))
        return;
    StartCellSelection();
    ShowItem("SELECT_BLOODCELLS", true);
}

void CForensicLab::OnCellSelected()
{
    // Counts down from CellsToMark. With 20, the first 19 calls only play the sound and the 20th
    // reaches 0 and closes the exam. The test is for exactly 0, so a further call would give -1
    // and not finish the exam twice.
    --m_cellsToMark;
    PuzzleRoom::RestartSound(m_soundMarkCell);
    if (m_cellsToMark != 0)
        return;
    ShowItem("SELECT_BLOODCELLS", false);
    ShowItem("BLOOD_EXAM", false);
    ShowItem("BLOOD_CELLS_MESSAGE", true);
    ShowItem("BLOOD_EXAM_FINISHED", true);
    PuzzleRoom::PlaySound(m_soundSolve);
    if (m_cellsSelection)
        m_cellsSelection->SetActive(false);
    PuzzleRoom::OfferSolveButton(*this, false);
}

// --- fibre exam ------------------------------------------------------------------

bool CForensicLab::FiberExamClickWithItem()
{
    if (!PuzzleRoom::LeftPressed() || !IsItemShown("PREPARE_FIBER"))
        return true;
    // The stages run SLIDE, SLIDE_WITH_FIBER, SLIDE_WITH_WETFIBER, SLIP_AND_SLIDE_FIBER,
    // SLIDE_ON_MICRO_FIBER. The water pipette is picked up already filled, so its dish only
    // answers with a message. A new stage needs a rule for each tool that may be tried on it, or
    // the general refusal below answers.
    const std::vector<Rule> rules = {
        {"FIBER", "FIBER_IN_BAG", [&] { ReleaseItemOnCursor(true); }},
        {"FIBER", "SLIDE",
         [&] {
             ReleaseItemOnCursor(true);
             ShowItem("SLIDE", false);
             ShowItem("SLIDE_WITH_FIBER", true);
         }},
        {"PIPETKA_WATER", "PETRI_DISH_WATER", [&] { ShowMessage("WaterPipetteFilled", true); }},
        {"PIPETKA_WATER", "SLIDE_WITH_FIBER",
         [&] {
             // The drop given, the pipette goes back to its table place.
             ShowItem("SLIDE_WITH_FIBER", false);
             ShowItem("SLIDE_WITH_WETFIBER", true);
             PuzzleRoom::PlaySound(m_soundDropper);
             ReleaseItemOnCursor(false);
             PutBack("PIPETKA_WATER_TABLE");
         }},
        {"SLIP", "SLIDE_WITH_FIBER", [&] { ShowStepLine("WaterOnSlide"); }},
        // Steps out of order: the tool stays in hand and the lab says what comes first.
        {"FIBER", "SLIDE_WITH_FIBER", [&] { ShowMessage("FiberOnSlide", true); }},
        {"FIBER", "SLIDE_WITH_WETFIBER", [&] { ShowMessage("FiberOnSlide", true); }},
        {"FIBER", "#M_TABLE", [&] { ReleaseItemOnCursor(true); }},
        {"PIPETKA_WATER", "SLIDE", [&] { ShowStepLine("FiberFirst"); }},
        {"PIPETKA_WATER", "SLIDE_WITH_WETFIBER", [&] { ShowStepLine("WaterOnFiber"); }},
        {"PIPETKA_WATER", "#M_TABLE",
         [&] {
             ReleaseItemOnCursor(true);
             PutBack("PIPETKA_WATER_TABLE");
         }},
        {"SLIP", "SLIDE", [&] { ShowStepLine("FiberFirst"); }},
        {"SLIP", "SLIDE_WITH_WETFIBER",
         [&] {
             ReleaseItemOnCursor(true);
             ShowItem("SLIP", false);
             ShowItem("SLIDE_WITH_WETFIBER", false);
             ShowItem("SLIP_AND_SLIDE_FIBER", true);
             PuzzleRoom::PlaySound(m_soundPutSample);
         }},
        {"SLIP", "#M_TABLE", [&] { SampleBackOnTable("SLIP"); }},
        {"SLIP_AND_SLIDE_FIBER", "#M_MICROSCOPE",
         [&] { SlideUnderMicroscope("SLIP_AND_SLIDE_FIBER", "SLIDE_ON_MICRO_FIBER"); }},
        {"SLIP_AND_SLIDE_FIBER", "#M_TABLE", [&] { SampleBackOnTable("SLIP_AND_SLIDE_FIBER"); }}};
    // The rules must be tried before the refusal, which would otherwise swallow the valid moves of
    // the same four tools.
    if (RunFirst(rules, m_itemOnCursor, m_focusedItem))
        return false;
    // Any other lab item refuses a fibre-exam tool with a word.
    static const char* const tools[] = {"FIBER", "PIPETKA_WATER", "SLIP", "SLIP_AND_SLIDE_FIBER"};
    for (const char* tool : tools)
        if (m_focusedItem && PuzzleRoom::IsNamed(m_itemOnCursor, tool)) {
            ShowMessage("ToolNotThere", true);
            return false;
        }
    // Reached with nothing under the cursor, or with a carried item that is not one of the exam's
    // tools.
    return true;
}

bool CForensicLab::FiberExamClick()
{
    if (!PuzzleRoom::LeftPressed())
        return true;
    const CSpyItem* focused = m_focusedItem;
    // With preparation over, presses go to the fibre selection while it is shown; true still lets
    // the base see them.
    if (!IsItemShown("PREPARE_FIBER")) {
        if (IsItemShown("FIBER_SELECTION") && m_fiberSelection)
            m_fiberSelection->OnClick();
        return true;
    }
    // The bag stays visible while the fibre is in hand, unlike the pipette's table item, so
    // dropping the fibre on the bag or table only has to empty the cursor.
    if (PuzzleRoom::IsNamed(focused, "FIBER_IN_BAG")) {
        Carry("FIBER");
        return false;
    }
    if (PuzzleRoom::IsNamed(focused, "PIPETKA_WATER_TABLE")) {
        ShowItem("PIPETKA_WATER_TABLE", false);
        Carry("PIPETKA_WATER");
        return false;
    }
    if (PuzzleRoom::IsNamed(focused, "SLIP") || PuzzleRoom::IsNamed(focused, "SLIP_AND_SLIDE_FIBER")) {
        TakeSample(focused->GetName());
        return false;
    }
    if (PuzzleRoom::IsNamed(focused, "#M_MICROSCOPE") && IsItemShown("SLIDE_ON_MICRO_FIBER"))
        LookIntoMicroscope("FIBER_PUZZLEWON");
    return true;
}

void CForensicLab::ResumeFiberExam()
{
    if (!BackFromMicroscope("FIBER_PUZZLEWON", "PREPARE_FIBER", "PIPETKA_WATER_TABLE"))
        return;
    ShowItem("FIBER_SELECTION", true);
    if (m_fiberSelection)
        m_fiberSelection->Show();
    ShowMessage("NeedMatchFiber", true);
}

void CForensicLab::OnFiberPrint(CFiberSelection*)
{
    if (!m_fiberSelection)
        return;
    // A wrong fibre changes no state: the selection stays open and the player can pick another and
    // print again.
    if (!m_fiberSelection->IsTargetSelected()) {
        ShowMessage("NonCottonSample", true);
        return;
    }
    ShowItem("FIBER_EXAM", false);
    ShowItem("FIBER_SELECTION", false);
    ShowItem("FIBER_EXAM_FINISHED", true);
    PuzzleRoom::OfferSolveButton(*this, false);
    ShowMessage("CottonSample", true);
    PuzzleRoom::PlaySound(m_soundSolve);
    PuzzleRoom::PlaySound(m_soundPrint);
}

// --- coffee exam -----------------------------------------------------------------

bool CForensicLab::CoffeeExamClickWithItem()
{
    if (!PuzzleRoom::LeftPressed())
        return true;
    CSpyItem* carried = m_itemOnCursor;
    // The pipette is handled completely in this branch and never reaches the label step below.
    if (PuzzleRoom::IsNamed(carried, "PIPETKA_COFFEE")) {
        if (PuzzleRoom::IsNamed(m_focusedItem, "PETRI_DISH_COFFEE")) {
            ShowMessage("CoffeePipetteFilled", true);
            return false;
        }
        if (m_tubeManager && !m_tubeManager->AreAllTubesColored() && m_tubeManager->OnClick(carried, m_focusedItem)) {
            EndWordOf("CoffeeExam_NeedDropCoffee"); // a tube has its coffee now
            // Asked again because the click just handled may have filled the last tube. Only then
            // does the pipette go back to the table and do the table labels get the hand cursor.
            if (m_tubeManager->AreAllTubesColored()) {
                ShowMessage("CoffeeExam_CoffeeDropped", true);
                ReleaseItemOnCursor(false);
                ShowItem("PIPETKA_COFFEE_TABLE", true);
                for (const char* label : Labels)
                    SetCursor(std::string(label) + "_TABLE", "custom_hand");
            }
            return false;
        }
        return true;
    }
    // Other carried items reach the tube manager only after all tubes have coffee, so no label can
    // be placed through here earlier.
    if (m_tubeManager && m_tubeManager->AreAllTubesColored() && m_tubeManager->OnClick(carried, m_focusedItem))
        return false;
    return true;
}

bool CForensicLab::CoffeeExamClick()
{
    if (!PuzzleRoom::LeftPressed())
        return true;
    if (PuzzleRoom::IsNamed(m_focusedItem, "PIPETKA_COFFEE_TABLE")) {
        // The visibility of EXPLAINMSG_SHOWN is the memory that the explanation was given, so
        // taking the pipette again stays silent.
        if (!IsItemShown("EXPLAINMSG_SHOWN")) {
            ShowMessage("CoffeeExam_Explain", true);
            ShowItem("EXPLAINMSG_SHOWN", true);
        }
        ShowItem("PIPETKA_COFFEE_TABLE", false);
        Carry("PIPETKA_COFFEE");
        return false;
    }
    if (!m_tubeManager || m_tubeManager->AreAllLabelsRight())
        return true;
    // A null carried item stands for the empty hand.
    if (m_tubeManager->OnClick(nullptr, m_focusedItem)) {
        // The first empty-handed click the manager accepts brings the alarm and, with it, the
        // solve button; later ones are just handled.
        if (!IsItemShown("ALARMMSG_SHOWN")) {
            ShowMessage("CoffeeExam_Alarm", true);
            ShowItem("ALARMMSG_SHOWN", true);
            PuzzleRoom::OfferSolveButton(*this, true);
        }
        return false;
    }
    // Comes up on a press the manager did not take while some tube still lacks coffee.
    // CoffeeExamClickWithItem ends this line as soon as a tube is filled.
    if (!m_tubeManager->AreAllTubesColored())
        ShowMessage("CoffeeExam_NeedDropCoffee", true);
    return true;
}

// The flag item records the event for the room; the click handlers here ask the manager itself
// instead.
void CForensicLab::OnAllTubesColored(CTubeManager*) { ShowItem("ALLTUBESCOLORED", true); }

void CForensicLab::OnAllLabelsRight(CTubeManager*)
{
    PuzzleRoom::OfferSolveButton(*this, false);
    PuzzleRoom::PlaySound(m_soundSolve);
    ShowMessage("CoffeeExam_Finished", true);
    ShowItem("COFFEE_LABELS_ARRANGED", true);
    // Its plate shows at once, as the other exams' do, and the lab is done
    // (a player may leave at once); the explanation follows.
    ShowItem("COFFEE_EXAM_FINISHED", true);
    ShowItem("LOCATIONFINISHED", true);
}

void CForensicLab::OnLabelPicked(CTubeManager*) { PuzzleRoom::PlaySound(m_soundLabelTake); }

void CForensicLab::OnLabelAttached(CTubeManager*, CTube*) { PuzzleRoom::RestartSound(m_soundLabelStick); }

// --- putting back ----------------------------------------------------------------

bool CForensicLab::PutCarriedBack()
{
    CSpyItem* carried = m_itemOnCursor;
    if (!carried)
        return false;
    // A label taken off a tube goes back onto it.
    if (CTube* tube = m_tubeManager ? m_tubeManager->FindTubeWithLabel(carried) : nullptr) {
        // This has to come before the table lookup: LABELA to LABELD are listed there too, and a
        // label taken off a tube would end up on the table instead.
        SetItemOnCursor(nullptr, nullptr, nullptr, false);
        tube->AttachLabel(carried);
        return true;
    }
    const std::string name = carried->GetName();
    // Each tool: whether it lies on the table itself (put back) or has a table item.
    static const std::pair<const char*, const char*> tools[] = {
        {"PIPETKA", "PIPETKA_TABLE"},
        {"PIPETKA_BLOOD", "PIPETKA_BLOOD_TABLE"},
        {"SLIP", nullptr},
        {"SLIP_AND_SLIDE", nullptr},
        {"FIBER", "FIBER_IN_BAG"},
        {"PIPETKA_WATER", "PIPETKA_WATER_TABLE"},
        {"SLIP_AND_SLIDE_FIBER", nullptr},
        {"PIPETKA_COFFEE", "PIPETKA_COFFEE_TABLE"},
        {"LABELA", "LABELA_TABLE"},
        {"LABELB", "LABELB_TABLE"},
        {"LABELC", "LABELC_TABLE"},
        {"LABELD", "LABELD_TABLE"}};
    // Whole names are compared, so PIPETKA does not match PIPETKA_BLOOD. That one is hidden and
    // PIPETKA_BLOOD_TABLE shown, while SLIP, having no table item, is hidden and then shown again
    // by PutBack.
    for (const auto& [tool, table] : tools) {
        if (name != tool)
            continue;
        SetItemOnCursor(nullptr, nullptr, nullptr, false);
        ShowItem(name, false);
        if (table)
            ShowItem(table, true);
        else
            PutBack(name);
        return true;
    }
    // An item that is not in the list stays on the cursor, and the caller learns that nothing was
    // put back.
    return false;
}
