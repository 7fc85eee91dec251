/*
 * Runs a puzzle in which one figure is picked on each of two photos and the pair is then analysed.
 * Picks and button presses arrive as delegate calls; Analyse decides the outcome at once, and
 * Update moves the scan line until EndScan announces it. A right pair raises the matched count,
 * and the room is solved when that count reaches the number of match pairs. AfterLoadInit reads
 * links and pairs from the settings, while Reset builds the areas, windows and buttons afresh.
 */
#include "game/SpyGame/Rooms/MiniGames/CComparePhoto.h"

#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemManager.h"
#include "game/SpyGame/puzzles/CButton.h"
#include "game/SpyGame/puzzles/CCompareWindow.h"
#include "game/SpyGame/puzzles/CMatchFigures.h"
#include "game/SpyGame/puzzles/CPhotoArea.h"
#include "game/SpyGame/puzzles/PuzzleMouse.h"
#include "game/SpyGame/puzzles/PuzzleSave.h"

#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_string.h"
#include "umbr/resources/CResManager.h"

#include <limits>

namespace {

const bool registeredCComparePhoto = GetRoomClassRegistry().Register(CComparePhoto::GetClassStaticName(), &CComparePhoto::Create);

const char* const ScanLine = "SCANLINE";
const char* const LeftPhoto = "LEFT_PHOTO";
const char* const Matching = "MATCHING";
const char* const Shortcut = "APP4_SHORTCUT";
const char* const ShortcutHighlight = "APP4_SHORTCUT_HL";
const char* const DesktopItems[] = {"APP1_SHORTCUT", Shortcut, ShortcutHighlight, "APP_FRAME"};

} // namespace

std::unique_ptr<CRoomBase> CComparePhoto::Create() { return std::make_unique<CComparePhoto>(); }

CComparePhoto::CComparePhoto() { m_roomFlags[2] = 1; }

CComparePhoto::~CComparePhoto() = default;

// The order of the calls is the layout of the save, and the same calls both write and read it, so
// moving or adding one changes how existing saves are read.
void CComparePhoto::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    SerializeBase<CRoomBase>(unit, *this);
    PuzzleSave::SerializeControl(unit, m_leftArea);
    PuzzleSave::SerializeControl(unit, m_rightArea);
    PuzzleSave::SerializeControl(unit, m_leftWindow);
    PuzzleSave::SerializeControl(unit, m_rightWindow);
    for (CSpyItem** selected : {&m_selectedLeft, &m_selectedRight}) {
        // A pointer has no meaning in a save, so the item's name stands for it. No selection is
        // written as an empty name, and on load an empty or unknown name gives null.
        std::string name = *selected ? (*selected)->GetName() : std::string();
        SerializeString(unit, name);
        if (unit.mode == aSerializeUnit::MODE_LOAD)
            *selected = !name.empty() && m_items.HasItem(name) ? FindItem(name) : nullptr;
    }
    SerializeValue(unit, m_introShown);
    SerializeValue(unit, m_analysing);
    SerializeValue(unit, m_matchedCount);
    SerializeValue(unit, m_scanning);
    SerializeValue(unit, m_scanEnd.x);
    SerializeValue(unit, m_scanEnd.y);
    SerializeValue(unit, m_matchFound);
    SerializeString(unit, m_resultMessage);
    PuzzleSave::SerializeControl(unit, m_matchButton);
    PuzzleSave::SerializeControl(unit, m_matchOtherButton);
    SerializeValue(unit, m_solved);
}

void CComparePhoto::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    // Both containers are emptied first, so that a second call does not add the same pairs again
    // and raise the number needed to solve the room.
    m_figureLinks.clear();
    m_matchPairs.clear();
    aOptionsFile& options = GetSettings();
    if (options.SelectSection("FigureLinks")) {
        options.FirstKey();
        for (; !options.IsKeysEnd(); options.NextKey()) {
            const std::string key = options.GetKeyName(), value = options.GetKeyValue();
            // A link counts only if both of its items exist. emplace keeps the first link when a
            // key comes up twice.
            if (m_items.HasItem(key) && m_items.HasItem(value))
                m_figureLinks.emplace(FindItem(key), FindItem(value));
        }
    }
    if (options.SelectSection("MatchPairs")) {
        std::vector<std::string> sections;
        a_split(options.GetValue("pairs"), ", ", sections);
        for (const std::string& section : sections)
            m_matchPairs.push_back(std::make_unique<CMatchFigures>(this, section));
    }
    m_scanLine = m_items.HasItem(ScanLine) ? FindItem(ScanLine) : nullptr;
    // The data is expected to hold these; without one the steps that need it are skipped.
    for (const char* name : {ScanLine, LeftPhoto, Matching, DesktopItems[0], DesktopItems[1], DesktopItems[2],
                             DesktopItems[3]})
        if (!m_items.HasItem(name))
            a_log("CComparePhoto::AfterLoadInit. Item '%s' is not found.", name);
    m_selectSound = GetSound("compare_select");
    m_buttonSound = GetSound("compare_button_press");
    m_scanSound = GetSound("compare_scan");
    m_rightSound = GetSound("compare_result_right");
    m_wrongSound = GetSound("compare_result_wrong");
}

void CComparePhoto::Reset()
{
    CRoomBase::Reset();
    aSound* hover = GetSound("compare_hover");
    // The old controls are destroyed before the new ones are built; assigning straight from
    // make_unique would construct the new control while the old one still existed.
    m_leftArea.reset();
    m_rightArea.reset();
    m_leftWindow.reset();
    m_rightWindow.reset();
    m_matchButton.reset();
    m_matchOtherButton.reset();
    m_leftArea = std::make_unique<CPhotoArea>(this, "LeftPhoto", hover);
    m_rightArea = std::make_unique<CPhotoArea>(this, "RightPhoto", hover);
    m_leftArea->SetDelegate(this);
    m_rightArea->SetDelegate(this);
    m_leftWindow = std::make_unique<CCompareWindow>(this, "LeftCompareWindow");
    m_rightWindow = std::make_unique<CCompareWindow>(this, "RightCompareWindow");
    m_matchButton = std::make_unique<CButton>(this, "MatchButton");
    m_matchOtherButton = std::make_unique<CButton>(this, "MatchOtherButton");
    m_matchButton->SetDelegate(this);
    m_matchOtherButton->SetDelegate(this);
    m_analysing = false;
    // The new areas have nothing selected: neither has the room.
    m_selectedLeft = m_selectedRight = nullptr;
    m_matchFound = false;
    m_resultMessage.clear();
    // Without its shortcut the program cannot be opened: the room starts in it.
    m_introShown = m_items.HasItem(Shortcut);
    m_matchedCount = 0;
    // Both buttons start disabled: the first waits for a figure on each photo, the second for the
    // end of a scan.
    m_matchButton->Disable();
    m_matchOtherButton->Disable();
    m_solved = false;
    m_scanning = false;
    m_roomFlags[2] = 1;
}

void CComparePhoto::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    // Until PHOTO is opened the desktop shows: the line is about the desktop.
    if (m_introShown && !m_solved)
        ShowMessage("mira_compare_desktop", true);
}

// The photos are updated only while figures can be picked, that is, outside the desktop and
// outside an analysis. Once the room is solved neither they nor a scan move on, but the base room
// is still updated.
uint32_t CComparePhoto::Update(float dt, bool paused)
{
    if (IsActive() && !paused && !m_solved) {
        if (!m_introShown && !m_analysing)
            for (CPhotoArea* area : {m_leftArea.get(), m_rightArea.get()})
                if (area)
                    area->Update(dt);
        if (m_scanning)
            ScanStep(dt);
    }
    return CRoomBase::Update(dt, paused);
}

// Sets the same count, item and flag that EndScan sets after the last pair, without needing any
// figures to be picked.
void CComparePhoto::Solve()
{
    m_matchedCount = int32_t(m_matchPairs.size());
    ShowItem(Matching, true);
    m_solved = true;
    PuzzleRoom::OfferSolveButton(*this, false);
}

void CComparePhoto::Cheat() { Solve(); }

// Handles a press, a release and plain mouse movement, so it must also be called on frames without
// a click. Except in the solved room, the base room gets the call afterwards in every case.
bool CComparePhoto::OnClick(float dt)
{
    if (m_solved)
        return false;
    int x = 0, y = 0;
    PuzzleMouse::Position(x, y);
    if (PuzzleRoom::LeftPressed()) {
        if (m_introShown) {
            CSpyItem* shortcut = FindItem(Shortcut);
            if (shortcut && shortcut->HitTest(x, y)) {
                // The desktop items go away together and the flag falls with them; from here on
                // the photos and buttons take the mouse. Only Reset or a loaded save can bring the
                // desktop back.
                for (const char* name : DesktopItems)
                    ShowItem(name, false);
                m_introShown = false;
                ShowMessage("mira_compare_first", true);
            }
        } else {
            // The photos ignore presses during an analysis, so the selection stays as it was
            // analysed. The buttons still get them, because the one for another comparison is what
            // ends the analysis.
            if (!m_analysing)
                for (CPhotoArea* area : {m_leftArea.get(), m_rightArea.get()})
                    if (area)
                        area->OnMouseDown();
            for (CButton* button : {m_matchButton.get(), m_matchOtherButton.get()})
                if (button)
                    button->OnMouseDown();
        }
    } else if (PuzzleRoom::LeftReleased()) {
        if (!m_introShown)
            for (CButton* button : {m_matchButton.get(), m_matchOtherButton.get()})
                if (button)
                    button->OnMouseUp();
    } else if (m_introShown) {
        CSpyItem* shortcut = FindItem(Shortcut);
        // The test is made against the shortcut, not the highlight, so the highlight's own
        // visibility has no part in it.
        if (CSpyItem* highlight = FindItem(ShortcutHighlight))
            highlight->SetVisible(shortcut && shortcut->HitTest(x, y));
    } else {
        for (CButton* button : {m_matchButton.get(), m_matchOtherButton.get()})
            if (button)
                button->OnMouseMove(dt);
    }
    return CRoomBase::OnClick(dt);
}

void CComparePhoto::RenderItems()
{
    CRoomBase::RenderItems();
    if (m_introShown)
        return;
    // Drawn after the base room's items, and not at all while the desktop is up.
    for (CButton* button : {m_matchButton.get(), m_matchOtherButton.get()})
        if (button)
            button->Render();
}

// The area tells which side was picked. The match button is enabled by whichever pick completes
// the pair, so either photo may come first.
void CComparePhoto::OnFigureSelected(CPhotoArea* area, CSpyItem* figure)
{
    if (area == m_leftArea.get())
        m_selectedLeft = figure;
    else if (area == m_rightArea.get())
        m_selectedRight = figure;
    if (m_selectedLeft && m_selectedRight && m_leftWindow && m_rightWindow && m_matchButton)
        m_matchButton->Enable();
    PuzzleRoom::PlaySound(m_selectSound);
}

void CComparePhoto::OnFigureDeselected(CPhotoArea* area, CSpyItem*)
{
    if (area == m_leftArea.get())
        m_selectedLeft = nullptr;
    else if (area == m_rightArea.get())
        m_selectedRight = nullptr;
}

void CComparePhoto::OnButtonClicked(CButton* button)
{
    if (button == m_matchOtherButton.get())
        NewComparison();
    else if (button == m_matchButton.get())
        Analyse();
    PuzzleRoom::PlaySound(m_buttonSound);
}

// Leads back to picking: the windows and selections are emptied, both buttons wait again, and
// clearing m_analysing lets Update and OnClick reach the photos once more.
void CComparePhoto::NewComparison()
{
    for (CCompareWindow* window : {m_leftWindow.get(), m_rightWindow.get()})
        if (window) {
            window->Hide();
            window->ClearMatched();
        }
    for (CPhotoArea* area : {m_leftArea.get(), m_rightArea.get()})
        if (area)
            area->ClearSelection();
    // The room holds its own copy of the selection, which has to be emptied along with the areas'
    // or the next single pick would already enable the match button.
    m_selectedLeft = m_selectedRight = nullptr;
    for (CButton* button : {m_matchButton.get(), m_matchOtherButton.get()})
        if (button)
            button->Disable();
    m_analysing = false;
    SetHintText("SelectFigures");
    SetResultText("");
}

// A null figure and a figure without a link both give null, so callers need just one test.
CSpyItem* CComparePhoto::LinkOf(CSpyItem* figure) const
{
    const auto found = figure ? m_figureLinks.find(figure) : m_figureLinks.end();
    return found == m_figureLinks.end() ? nullptr : found->second;
}

void CComparePhoto::Analyse()
{
    if (!m_leftWindow || !m_rightWindow)
        return;
    CSpyItem* left = LinkOf(m_selectedLeft);
    CSpyItem* right = LinkOf(m_selectedRight);
    // The windows are filled together or not at all. The buttons are disabled here so that no new
    // comparison can start under the moving scan line; EndScan decides which one comes back.
    if (left && right) {
        m_leftWindow->ShowFigure(left);
        m_rightWindow->ShowFigure(right);
        for (CButton* button : {m_matchButton.get(), m_matchOtherButton.get()})
            if (button)
                button->Disable();
    }
    m_analysing = true;
    m_matchFound = false;
    // The outcome is settled before the scan begins, and the scan only reveals it. The first pair
    // in the list that fits supplies the message, which EndScan shows later.
    for (const auto& pair : m_matchPairs)
        if (pair->IsMatch(m_leftWindow->GetShownFigure(), m_rightWindow->GetShownFigure())) {
            m_matchFound = true;
            m_resultMessage = pair->GetTextMsg();
            break;
        }
    StartScan();
    SetHintText("AnalizingFigures");
}

void CComparePhoto::StartScan()
{
    m_scanning = true;
    CSpyItem* photo = m_items.HasItem(LeftPhoto) ? FindItem(LeftPhoto) : nullptr;
    if (m_scanLine) {
        // ScanStep moves the line on from wherever it stands, so it has to be put back before each
        // scan; otherwise a second scan would begin where the first one ended.
        PuzzleRoom::PutBack(*this, *m_scanLine, false);
        m_scanLine->SetVisible(true);
    }
    if (photo && m_scanLine) {
        m_scanEnd = photo->GetPosition();
        m_scanEnd.y += photo->GetHeightF() - m_scanLine->GetHeightF();
    }
    PuzzleRoom::PlaySound(m_scanSound);
}

void CComparePhoto::ScanStep(float dt)
{
    // Without the line or the photo that measures it there is nothing to
    // sweep: the scan ends at once and a match shows every detail.
    if (!m_scanLine || !m_items.HasItem(LeftPhoto)) {
        if (m_matchFound)
            for (CCompareWindow* window : {m_leftWindow.get(), m_rightWindow.get()})
                if (CCompareFigure* figure = window ? window->GetShownFigure() : nullptr)
                    figure->RevealUpTo(aVec2(0.f, std::numeric_limits<float>::max()));
        EndScan();
        return;
    }
    const aVec2 at = m_scanLine->GetPosition();
    float y = at.y + ScanSpeed * dt;
    const bool done = y >= m_scanEnd.y;
    if (done)
        y = m_scanEnd.y;
    m_scanLine->SetPosition(aVec2(at.x, y), false);
    // The details follow the line only for a right pair; after a wrong one the line sweeps but
    // reveals nothing.
    if (m_matchFound)
        for (CCompareWindow* window : {m_leftWindow.get(), m_rightWindow.get()})
            if (CCompareFigure* figure = window ? window->GetShownFigure() : nullptr)
                figure->RevealUpTo(aVec2(at.x, y));
    if (done)
        EndScan();
}

void CComparePhoto::EndScan()
{
    m_scanning = false;
    if (m_scanLine)
        m_scanLine->SetVisible(false);
    // The analysis is over: its hint gives way to the result.
    SetHintText("");
    // After a wrong pair the figures stay in the windows and m_analysing stays set, so the photos
    // remain closed until the other button calls NewComparison.
    if (!m_matchFound) {
        if (m_matchOtherButton)
            m_matchOtherButton->Enable();
        PuzzleRoom::PlaySound(m_wrongSound);
        SetResultText("NotMatch");
        return;
    }
    SetResultText("Match");
    ShowMessage(m_resultMessage, true);
    ++m_matchedCount;
    // After the last pair the other button is left disabled, as there is nothing more to compare.
    if (m_matchedCount == int32_t(m_matchPairs.size())) {
        ShowItem(Matching, true);
        m_solved = true;
        PuzzleRoom::OfferSolveButton(*this, false);
    } else if (m_matchOtherButton) {
        m_matchOtherButton->Enable();
    }
    // The count does not record which pairs were found. Disabling both figures is what keeps the
    // same pair from being picked and counted again.
    for (auto [area, selected] : {std::pair{m_leftArea.get(), m_selectedLeft}, std::pair{m_rightArea.get(), m_selectedRight}})
        if (CPhotoFigure* figure = area ? area->FindFigure(selected) : nullptr)
            figure->Disable();
    for (CCompareWindow* window : {m_leftWindow.get(), m_rightWindow.get()})
        if (window)
            window->SetMatched();
    if (m_matchButton)
        m_matchButton->Disable();
    PuzzleRoom::PlaySound(m_rightSound);
}

// A missing item is skipped. An empty id, a missing locale server or an unknown text all set an
// empty string, which is how callers clear the line.
void CComparePhoto::SetTextOf(const std::string& name, const std::string& textId)
{
    CSpyItem* item = m_items.HasItem(name) ? FindItem(name) : nullptr;
    if (!item)
        return;
    const std::u16string* text = nullptr;
    if (m_hub && m_hub->GetLocaleServer() && !textId.empty())
        text = m_hub->GetLocaleServer()->FindString(textId, GetName());
    item->SetText(text ? *text : std::u16string(), true);
}

void CComparePhoto::SetHintText(const std::string& textId) { SetTextOf("HINT", textId); }

void CComparePhoto::SetResultText(const std::string& textId) { SetTextOf("COMPARE_RESULT", textId); }
