/*
 * Runs the lab's three exams in turn: blood, fibre, coffee. Which one is running or finished is
 * read from the visibility of marker items such as "BLOOD_EXAM", so showing and hiding items is
 * what moves the room on. Clicks go through ExamStep to the running exam, while Update opens the
 * next one and shows the words between them once the last message has been read. FinishCurrentExam
 * sets the same markers to skip an exam. Reset builds the cell records and the puzzle controls
 * that Serialize later walks.
 */
#include "game/SpyGame/Rooms/Locations/CForensicLab.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/CRoomDialogs.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/MiniGames/CBloodExamMicroscope.h"
#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/puzzles/CBloodCellsSelection.h"
#include "game/SpyGame/puzzles/CFiberSelection.h"
#include "game/SpyGame/puzzles/CTubeManager.h"
#include "game/SpyGame/puzzles/PuzzleSave.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/resources/CResManager.h"
#include "umbr/sound/aSerializeSound.h"

#include <utility>

namespace {

// Registers the class while this constant is initialised at start-up; nothing reads the value, but
// the constant must stay.
const bool registeredCForensicLab = GetRoomClassRegistry().Register(CForensicLab::GetClassStaticName(), &CForensicLab::Create);

// Serves both as the room's name and as the prefix of full item names, as in
// "BloodExamMicroscope:FIBER_EXAM".
constexpr const char* Microscope = "BloodExamMicroscope";

} // namespace

std::unique_ptr<CRoomBase> CForensicLab::Create() { return std::make_unique<CForensicLab>(); }

CForensicLab::CForensicLab()
{
    // The fibre exam's words on a step out of order end once it is taken.
    const std::pair<const char*, const char*> steps[] = {
        {"FiberFirst", "SLIDE"}, {"WaterOnSlide", "SLIDE_WITH_FIBER"}, {"WaterOnFiber", "SLIDE_WITH_WETFIBER"}};
    for (const auto& step : steps) {
        // A copy for the lambda to keep by value, since it is called long after the loop's data is
        // gone.
        const std::string before = step.second;
        NameStep(step.first, [this, before] { return !IsItemShown(before); });
    }
}

CForensicLab::~CForensicLab() = default;

void CForensicLab::PoisonedBloodCell::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    // Only the mark is saved; Reset pairs the record with its item.
    aSerialize::SerializeValue(unit, marked);
}

// --- flags and small helpers ---------------------------------------------------

void CForensicLab::PutBack(const std::string& name)
{
    if (CSpyItem* item = FindItem(name)) {
        PuzzleRoom::PutBack(*this, *item, false);
        item->SetVisible(true);
    }
}

void CForensicLab::Carry(const std::string& name)
{
    if (CSpyItem* item = FindItem(name))
        SetItemOnCursor(item, nullptr, nullptr, false);
}

// The exams go on once the shown word has had its time to be read: its box
// stays until its long countdown or a click, but nothing waits on it.
bool CForensicLab::MessageOpen() { return m_ui && m_ui->IsMessageUnread(); }

void CForensicLab::CloseMessage()
{
    // Asks for a visible box, not an unread one as MessageOpen does, so a message already read but
    // still standing is closed too.
    if (m_ui && m_ui->IsMessageVisible())
        m_ui->HideMessage();
}

void CForensicLab::SetCursor(const std::string& item, const std::string& cursor)
{
    if (CSpyItem* found = FindItem(item))
        found->SetCursorName(cursor);
}

bool CForensicLab::MicroscopeShows(const std::string& name)
{
    // Without a rooms manager, or with no such item, the answer is simply false.
    CSpyItem* item = m_roomsManager ? m_roomsManager->GetItemByFullName(std::string(Microscope) + ":" + name) : nullptr;
    return item && item->IsVisible();
}

bool CForensicLab::IsBloodExamRunning() { return IsItemShown("BLOOD_EXAM"); }
bool CForensicLab::IsBloodExamFinished() { return IsItemShown("BLOOD_EXAM_FINISHED"); }
bool CForensicLab::IsFiberExamRunning() { return IsItemShown("FIBER_EXAM"); }
// A microscope solved on request counts as finished even before "FIBER_EXAM_FINISHED" is shown, so
// this can hold while IsFiberExamRunning does too.
bool CForensicLab::IsFiberExamFinished() { return IsItemShown("FIBER_EXAM_FINISHED") || microscopeSolvedOnRequest; }
bool CForensicLab::IsCoffeeExamRunning() { return IsItemShown("COFFEE_EXAM"); }
bool CForensicLab::IsCoffeeExamFinished() { return IsItemShown("COFFEE_EXAM_FINISHED"); }

// --- room life -----------------------------------------------------------------

void CForensicLab::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    const std::pair<aSound**, const char*> sounds[] = {
        {&m_soundTakeSample, "lab_microscope_take_sample"}, {&m_soundPutSample, "lab_microscope_put_sample"},
        {&m_soundDropper, "lab_microscope_dropper_on"},     {&m_soundMarkCell, "lab_microscope_mark_dead_particles"},
        {&m_soundLabelTake, "lab_mark_take"},               {&m_soundLabelStick, "lab_mark_stick"},
        {&m_soundPrint, "print"},                           {&m_soundSolve, "solve"}};
    for (const auto& [sound, id] : sounds)
        *sound = GetSound(id);
}

void CForensicLab::ClearPoisonedCells() { m_poisonedCells.clear(); }

void CForensicLab::Reset()
{
    if (m_state <= StateQueued)
        return;
    CRoomBase::Reset();
    GetRoomFlags()[2] = 1;
    ClearPoisonedCells();
    // One record per numbered cell, starting at BLOOD_CELL1. Serialize goes through the records by
    // position, so their order and number must come out the same each time.
    for (CSpyItem* cell : PuzzleRoom::NumberedItems(*this, "BLOOD_CELL%d", 1)) {
        cell->SetColor(CellColor, false);
        m_poisonedCells.push_back(std::make_unique<PoisonedBloodCell>());
        m_poisonedCells.back()->item = cell;
    }
    // The old control is destroyed before its successor is built. A plain assignment would build
    // the new one first, and for a moment two controls of the same name would exist for this room.
    m_cellsSelection.reset();
    m_cellsSelection = std::make_unique<CBloodCellsSelection>(this, "CellsSelection");
    m_cellsSelection->SetDelegate(this);
    m_fiberSelection.reset();
    m_fiberSelection = std::make_unique<CFiberSelection>(this, "FiberSelection");
    m_fiberSelection->SetDelegate(this);
    m_tubeManager.reset();
    m_tubeManager = std::make_unique<CTubeManager>(this, "Tubes");
    m_tubeManager->SetDelegate(this);
    m_fiberFinalShown = m_explanationShown = false;
    // A new game in the same process reuses the room: the count starts again.
    m_cellsToMark = CellsToMark;
}

void CForensicLab::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    if (m_personage) {
        // The base Entry has run by now, and a count of 1 is taken as the first visit, which must
        // not start with a solve left over.
        if (m_personage->GetRoomEnterCount(m_name) == 1)
            microscopeSolvedOnRequest = false;
        CInventoryInterface& inventory = m_personage->GetInventory();
        // Both answers are taken before the loop below empties the bag, as the choice of word and
        // the "SWAB_IN" marker still need them.
        const bool fabric = inventory.HasItem("FABRIC_SAMPLE");
        const bool swab = inventory.HasItem("COTTON_SWAB_INV");
        for (const char* item : {"FABRIC_SAMPLE", "COTTON_SWAB_INV"})
            if (inventory.HasItem(item))
                inventory.DelItem(item);
        // The samples leave the bag with a word on what was handed over, which
        // stays until it is clicked away.
        const char* word = fabric && swab ? "SamplesHandedOver" : fabric ? "FabricHandedOver" : "SwabHandedOver";
        // With neither sample the choice above falls through to "SwabHandedOver", and this test
        // blanks it. As m_ui is tested here too, a word that is not empty means m_ui can be used
        // in the next line.
        m_handoverWord = (fabric || swab) && m_ui ? word : "";
        if (!m_handoverWord.empty())
            m_ui->ShowMessageHeld(word, m_name);
        // The swab has left the bag, so this marker is what CoffeeExamDue and OnHint go by from
        // now on.
        if (swab)
            ShowItem("SWAB_IN", true);
    }
    m_sampleWantedShown = false;
    if (IsBloodExamRunning())
        ResumeBloodExam();
    else if (IsFiberExamRunning())
        ResumeFiberExam();
    ShowItem("VISITED", true);
}

uint32_t CForensicLab::Update(float dt, bool paused)
{
    // True only in the gap between the blood and fibre exams; showing "FIBER_EXAM" below ends it.
    const bool fiberDue = IsBloodExamFinished() && !IsFiberExamRunning() && !IsFiberExamFinished();
    // The handover word, held since the way in, has done its work once the
    // blood exam is over: the fibre exam does not wait behind it.
    if (fiberDue && !m_handoverWord.empty() && m_ui && m_hub &&
        m_ui->CloseMessageShowing(m_hub->GetString(m_handoverWord, m_name)))
        m_ui->HideMessage(); // at once: a press on the bag now is the exam's
    // Forgotten even if its box had already gone. Otherwise StartCoffeeExam would find the word
    // still set and hide whatever message stood there by then.
    if (fiberDue)
        m_handoverWord.clear();
    // Taken after the hiding above, so a handover box closed in this call no longer holds up the
    // fibre exam. The chain below runs at most one branch a call, which spaces the messages out.
    const bool quiet = !MessageOpen();
    if (quiet && fiberDue) {
        ShowMessage("BloodExamFinal", true);
        ShowItem("FIBER_EXAM", true);
        ShowItem("PREPARE_FIBER", true);
        PuzzleRoom::OfferSolveButton(*this, true);
        // The microscope room has a "FIBER_EXAM" marker of its own, set here so that both rooms
        // agree on the exam. Its controls are then created if the room really is of the microscope
        // class.
        if (CRoomBase* microscope = m_roomsManager ? m_roomsManager->GetRoom(Microscope) : nullptr) {
            if (CSpyItem* flag = microscope->FindItem("FIBER_EXAM"))
                flag->SetVisible(true);
            if (auto* exam = dynamic_cast<CBloodExamMicroscope*>(microscope))
                exam->CreateControls();
        }
    } else if (quiet && m_fiberFinalShown && CoffeeExamDue()) {
        // Stands before the branch for the missing sample: with the swab here, the exam starts as
        // soon as the fibre's last words are read, and the request for a sample is not made.
        StartCoffeeExam();
    } else if (quiet && IsFiberExamFinished() && !IsCoffeeExamRunning() && !IsCoffeeExamFinished()) {
        // Takes two quiet calls: the first gives the closing words, and a later one, if the swab
        // is still missing, asks for it.
        if (!m_fiberFinalShown) {
            ShowMessage("FiberExamFinal", true);
            m_fiberFinalShown = true;
        } else if (!m_sampleWantedShown) {
            // The coffee waits for the swab from the car: said once a visit.
            if (m_fiberSelection)
                m_fiberSelection->Hide();
            ShowMessage("CoffeeExam_NeedSample", true);
            m_sampleWantedShown = true;
        }
    } else if (IsCoffeeExamRunning()) {
        // The coffee exam's messages come one at a time: the explanation, then the alarm together
        // with the solve button, then the final "Explanation" once the labels are arranged. Two of
        // the steps are remembered by marker items, the last by m_explanationShown.
        if (!IsItemShown("EXPLAINMSG_SHOWN") && quiet) {
            ShowMessage("CoffeeExam_Explain", true);
            ShowItem("EXPLAINMSG_SHOWN", true);
        } else if (!IsItemShown("ALARMMSG_SHOWN") && quiet) {
            ShowMessage("CoffeeExam_Alarm", true);
            ShowItem("ALARMMSG_SHOWN", true);
            PuzzleRoom::OfferSolveButton(*this, true);
        } else if (IsItemShown("COFFEE_LABELS_ARRANGED") && quiet && !m_explanationShown) {
            m_explanationShown = true;
            ShowMessage("Explanation", true);
        } else if (m_explanationShown && quiet) {
            // The exam ends only after the final words are read. "LOCATIONFINISHED" follows in a
            // later quiet call, through the last branch.
            ShowItem("COFFEE_EXAM", false);
            ShowItem("COFFEE_EXAM_FINISHED", true);
        }
    } else if (quiet && IsCoffeeExamFinished() && !IsItemShown("LOCATIONFINISHED")) {
        ShowItem("LOCATIONFINISHED", true);
    }
    return CRoomBase::Update(dt, paused);
}

void CForensicLab::FinishCurrentExam()
{
    // The request flag is dropped because the marker items set below now say the same by
    // themselves.
    microscopeSolvedOnRequest = false;
    if (IsBloodExamRunning()) {
        CloseMessage();
        PuzzleRoom::OfferSolveButton(*this, false);
        ShowItem("BLOOD_EXAM", false);
        ShowItem("BLOOD_EXAM_FINISHED", true);
        if (m_cellsSelection)
            m_cellsSelection->SetActive(false);
    } else if (IsFiberExamRunning()) {
        PuzzleRoom::OfferSolveButton(*this, false);
        // Counts the closing words as given, so Update goes straight on to the coffee exam or to
        // the request for its sample.
        m_fiberFinalShown = true;
        ShowItem("FIBER_EXAM", false);
        ShowItem("FIBER_EXAM_FINISHED", true);
        CloseMessage();
    } else if (IsCoffeeExamRunning()) {
        CloseMessage();
        PuzzleRoom::OfferSolveButton(*this, false);
        PuzzleRoom::PlaySound(m_soundSolve);
        ShowItem("COFFEE_EXAM", false);
        ShowItem("COFFEE_EXAM_FINISHED", true);
        // Shown at once here, as the final "Explanation" that normally comes before it is skipped.
        ShowItem("LOCATIONFINISHED", true);
    }
}

void CForensicLab::Cheat()
{
    CRoomBase::Cheat();
    FinishCurrentExam();
}

// Calls the handler of the first running exam, in story order. True means the click is still free
// for CRoomBase, which is also the answer when no exam runs; false means the exam has used it, and
// the callers then report it as handled.
bool CForensicLab::ExamStep(bool (CForensicLab::*blood)(), bool (CForensicLab::*fiber)(),
                            bool (CForensicLab::*coffee)())
{
    if (IsBloodExamRunning())
        return (this->*blood)();
    if (IsFiberExamRunning())
        return (this->*fiber)();
    if (IsCoffeeExamRunning())
        return (this->*coffee)();
    return true;
}

bool CForensicLab::CoffeeExamDue()
{
    // Does not ask whether the fibre's closing words were shown. Update checks that itself, while
    // OnClick leaves it out so that a press can start the exam early.
    return IsFiberExamFinished() && IsItemShown("SWAB_IN") && !IsCoffeeExamRunning() &&
           !IsCoffeeExamFinished();
}

void CForensicLab::StartCoffeeExam()
{
    if (m_fiberSelection)
        m_fiberSelection->Hide();
    // The handover word has done its work: the exam's own words follow at
    // once, not behind it.
    if (!std::exchange(m_handoverWord, {}).empty() && m_ui && m_ui->IsMessageVisible())
        m_ui->HideMessage();
    // Comes after the hiding above, which would otherwise take these words away.
    ShowMessage("CoffeeExam_FirstEntry", true);
    // From here CoffeeExamDue is false, so the exam cannot be started a second time.
    ShowItem("COFFEE_EXAM", true);
}

bool CForensicLab::OnClickWithItem(float dt)
{
    const bool toBase = ExamStep(&CForensicLab::BloodExamClickWithItem, &CForensicLab::FiberExamClickWithItem,
                                 &CForensicLab::CoffeeExamClickWithItem);
    return toBase ? CRoomBase::OnClickWithItem(dt) : true;
}

bool CForensicLab::OnClick(float dt)
{
    // With the swab here, a press before the words that start the coffee exam
    // are read starts it: the press is its first move.
    if (m_pressed && CoffeeExamDue())
        StartCoffeeExam();
    // Asked after the possible start, so the press that opened the coffee exam can also reach
    // CoffeeExamClick.
    const bool toBase =
        ExamStep(&CForensicLab::BloodExamClick, &CForensicLab::FiberExamClick, &CForensicLab::CoffeeExamClick);
    return toBase ? CRoomBase::OnClick(dt) : true;
}

bool CForensicLab::OnHint()
{
    // The first shown item of a step names its line; a chain ends with the
    // exam's later part, when none of its preparation items is shown.
    struct Step {
        const char* shown;
        const char* text;
    };
    // The order decides when several items are shown. With "SLIDE" hidden and "SLIDE_WITH_BLOOD"
    // shown, the hint is HINT_BLOOD_SLIP.
    static const Step blood[] = {{"SLIDE", "HINT_BLOOD_DROP"},
                                 {"SLIDE_WITH_BLOOD", "HINT_BLOOD_SLIP"},
                                 {"SLIP_AND_SLIDE", "HINT_TO_MICROSCOPE"},
                                 {"SLIDE_ON_MICRO", "HINT_MICROSCOPE"}};
    static const Step fiber[] = {{"SLIDE", "HINT_FIBER_BAG"},
                                 {"SLIDE_WITH_FIBER", "HINT_FIBER_WATER"},
                                 {"SLIDE_WITH_WETFIBER", "HINT_FIBER_SLIP"},
                                 {"SLIP_AND_SLIDE_FIBER", "HINT_TO_MICROSCOPE"},
                                 {"SLIDE_ON_MICRO_FIBER", "HINT_MICROSCOPE"}};
    // Generic because the two chains are arrays of different length, four steps and five.
    const auto first = [this](const auto& steps, const char* otherwise) {
        for (const Step& step : steps)
            if (IsItemShown(step.shown))
                return step.text;
        return otherwise;
    };
    // Stays when no exam runs and all three are finished. A running exam is looked at first, then
    // the earliest unfinished one: blood done but fibre not begun gives HINT_FIBER_BAG.
    const char* text = "HINT_LAB_DONE";
    if (IsBloodExamRunning())
        text = IsItemShown("PREPARE_BLOOD") ? first(blood, "HINT_MICROSCOPE") : "HINT_BLOOD_CELLS";
    else if (IsFiberExamRunning())
        text = IsItemShown("PREPARE_FIBER") ? first(fiber, "HINT_MICROSCOPE") : "NeedMatchFiber";
    else if (IsCoffeeExamRunning() && !IsCoffeeExamFinished())
        text = "HINT_COFFEE";
    else if (!IsBloodExamFinished())
        text = "mira_lab_first";
    else if (!IsFiberExamFinished())
        text = "HINT_FIBER_BAG";
    else if (!IsCoffeeExamFinished()) // between two exams: the next one, never done
        text = IsItemShown("SWAB_IN") ? "HINT_COFFEE" : "HINT_COFFEE_SAMPLE";
    ShowMessage(text, true);
    return false;
}

void CForensicLab::RenderItems()
{
    // The items are drawn first, so the cell selection lies over them. The control is null until
    // Reset has built it.
    CRoomBase::RenderItems();
    if (m_cellsSelection)
        m_cellsSelection->Render();
}

// --- save --------------------------------------------------------------------------

void CForensicLab::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    // The order of the calls is the layout of the save: a value moved or put in between would make
    // existing saves read wrongly from that point on.
    SerializeBase<CRoomBase>(unit, *this);
    // No count: the room's data must give the same cells as when it was saved.
    for (auto& cell : m_poisonedCells)
        SerializeChild(unit, *cell);
    SerializeValue(unit, m_fiberFinalShown);
    SerializeValue(unit, m_explanationShown);
    SerializeValue(unit, m_cellsToMark);
    // The sounds are stored by position, so this order is fixed as well.
    for (aSound** sound : {&m_soundTakeSample, &m_soundPutSample, &m_soundDropper, &m_soundMarkCell,
                           &m_soundLabelTake, &m_soundLabelStick, &m_soundPrint, &m_soundSolve})
        SerializeSound(unit, *sound);
    PuzzleSave::SerializeControl(unit, m_cellsSelection);
    PuzzleSave::SerializeControl(unit, m_fiberSelection);
    PuzzleSave::SerializeControl(unit, m_tubeManager);
}
