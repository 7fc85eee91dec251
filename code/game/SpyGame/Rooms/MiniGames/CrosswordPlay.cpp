// Crossword: selection, filling, checking and winning, the clue lists'
// scrolling and the drawing of squares, lists and panel.
#include "game/SpyGame/Rooms/MiniGames/Crossword.h"

#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/gui/StaticText.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/resources/CResManager.h"
#include "umbr/sound/aSound.h"

#include <algorithm>

namespace {

constexpr int Pressed = 2;
constexpr int Held = 3;
constexpr int KeyBackspace = 14;
constexpr int KeyDelete = 211;
// Between the grid's rim and the letter panel.
constexpr float PanelGap = 10.f;
constexpr float ButtonStep = 30.f;
constexpr float WheelStep = 20.f;

// Indexed by a square's state. Entry 0 is never used as a colour, because RenderItems draws a
// fixed square in the item's own colour.
constexpr uint32_t SquareColours[] = {0, 0x800000FF, 0xFF00FF00, 0xFFFFFF00};
// Indexed by a word's state: done, open, selected. DrawList lets CrossingColour override all
// three.
constexpr uint32_t ClueColours[] = {0xFF000000, 0xFF0000FF, 0xFF437737};
constexpr uint32_t CrossingColour = 0xFFFFFF00;



} // namespace

// --- selection -----------------------------------------------------------------

void Crossword::ResetSelection()
{
    // Only the indices are cleared. Squares and clue lines keep their marks, so DeselectWord and
    // HideInputPanel, which find those marks through these indices, have to run first.
    m_selectedWord = m_cursorLetter = m_crossingLine = -1;
    m_crossingLineAcross = true;
}

// Fixed squares are highlighted too; their savedState remembers that they are fixed. A square
// already in the word is skipped, otherwise a second call would save InWord over the real state
// and RestoreWord could not bring it back.
void Crossword::HighlightWord(int32_t word)
{
    for (OneLetter* letter : m_words[size_t(word)].letters)
        if (letter->state != InWord) {
            letter->savedState = letter->state;
            letter->state = InWord;
        }
}

void Crossword::RestoreWord(int32_t word)
{
    for (OneLetter* letter : m_words[size_t(word)].letters)
        letter->state = letter->savedState;
}

// The word goes back to Open so that CheckAllWords looks at it again. m_selectedWord itself stays
// set; callers either overwrite it or finish with ResetSelection.
void Crossword::DeselectWord()
{
    if (m_selectedWord < 0)
        return;
    RestoreWord(m_selectedWord);
    m_words[size_t(m_selectedWord)].state = Open;
}

// The old selection is undone first, since the new word may share a square with it or be the same
// word; highlighting then saves true states. A cursor of -1 means no square yet, and AdvanceCursor
// then starts at the first one. No square is marked as Cursor here.
void Crossword::SelectWord(int32_t word, int32_t cursor)
{
    DeselectWord();
    m_selectedWord = word;
    m_cursorLetter = cursor;
    m_words[size_t(word)].state = 2;
    HighlightWord(word);
}

// Null when no word is selected, when the cursor is still -1 or when it lies past the word's end.
// Callers use this as their test for a square that can be written.
Crossword::OneLetter* Crossword::CursorSquare()
{
    if (m_selectedWord < 0 || m_cursorLetter < 0)
        return nullptr;
    const OneWord& word = m_words[size_t(m_selectedWord)];
    return size_t(m_cursorLetter) < word.letters.size() ? word.letters[size_t(m_cursorLetter)] : nullptr;
}

// Looks for the next square that was open before highlighting, hence savedState and not state.
// With the cursor on 1 and square 2 fixed by a crossing word, it lands on 3. Squares already
// filled but not fixed are stopped at as well. The square being left keeps its Cursor state, so
// callers reset it beforehand; on false the cursor has not moved.
bool Crossword::AdvanceCursor()
{
    if (m_selectedWord < 0)
        return false;
    const OneWord& word = m_words[size_t(m_selectedWord)];
    for (size_t i = size_t(m_cursorLetter + 1); i < word.letters.size(); ++i) {
        if (word.letters[i]->savedState == Open) {
            word.letters[i]->state = Cursor;
            m_cursorLetter = int32_t(i);
            return true;
        }
    }
    return false;
}

// --- the letter panel ----------------------------------------------------------

void Crossword::ShowInputPanel()
{
    if (!CursorSquare() || !m_input)
        return;
    // The panel with its buttons lies clear of the whole grid, so no square is
    // covered, of the word being written or of one crossing it: under the
    // grid's rim at its left edge, or over the grid where the room ends first.
    const aVec2 panel = m_input->GetPosition();
    // The extent of the whole group relative to the panel item's own y. With a panel 100 high, a
    // piece starting 10 above it and a button 40 high starting at 90, top is -10 and bottom is
    // 130.
    float top = 0.f, bottom = m_input->GetHeightF();
    for (CSpyItem* item : {m_crossInput, m_solveWord, m_solveWordText}) {
        if (!item)
            continue;
        top = std::min(top, item->GetPosition().y - panel.y);
        bottom = std::max(bottom, item->GetPosition().y - panel.y + item->GetHeightF());
    }
    const aRect grid = GridBox();
    float x = float(grid.x);
    if (m_roomSize.x > 0.f)
        x = std::max(0.f, std::min(x, m_roomSize.x - m_input->GetWidthF()));
    // Subtracting top leaves the gap above the highest piece: with the rim ending at 500 and top
    // at -10, the panel goes to 520 and that piece to 510. If the group would pass the room's
    // bottom it goes over the grid instead, but never so high that its top piece leaves the room.
    float y = float(grid.Bottom()) + PanelGap - top;
    if (m_roomSize.y > 0.f && y + bottom > m_roomSize.y)
        y = std::max(-top, float(grid.y) - PanelGap - bottom);
    m_panelShown = true;
    for (CSpyItem* item : {m_crossInput, m_solveWord, m_solveWordText}) {
        if (!item)
            continue;
        item->SetVisible(true);
        const aVec2 at = item->GetPosition();
        // The offset from the panel's old position is kept, so the group moves as one piece.
        item->SetPosition(aVec2(x + at.x - panel.x, y + at.y - panel.y), false);
    }
    m_input->SetVisible(true);
    m_input->SetPosition(aVec2(x, y), false);
    const aVec2 at = m_input->GetPosition();
    // The panel letters follow the panel by their stored offsets. Drawing uses x and y while
    // OnClickInputLetter tests rect, so both must be moved together.
    for (InputLet& letter : m_inputLetters) {
        letter.x = at.x + letter.dx;
        letter.y = at.y + letter.dy;
        letter.rect.x = int16_t(int(letter.x));
        letter.rect.y = int16_t(int(letter.y));
    }
}

void Crossword::HideInputPanel()
{
    // Takes the crossing mark off the clue line while m_crossingLine still points to it. This is
    // why the function runs before ResetSelection; the selection itself is not touched.
    if (m_crossingLine >= 0) {
        std::vector<OneLine>& lines = m_crossingLineAcross ? m_acrossLines : m_downLines;
        if (size_t(m_crossingLine) < lines.size())
            lines[size_t(m_crossingLine)].crossing = false;
    }
    m_panelShown = false;
    for (CSpyItem* item : {m_input, m_crossInput, m_solveWord, m_solveWordText})
        if (item)
            item->SetVisible(false);
}

// --- click tests ---------------------------------------------------------------

bool Crossword::SwitchToCrossingWord(int x, int y)
{
    // A second click on the cursor square turns to the word crossing there. Only open words
    // against the preferred direction count, so a crossing word that is already done gives false
    // and the click goes on to OnClickLetter.
    OneLetter* square = CursorSquare();
    if (!square || !square->rect.Contains(x, y))
        return false;
    for (size_t j = 0; j < m_words.size(); ++j) {
        const OneWord& word = m_words[j];
        if (word.state != Open || word.across == m_preferAcross)
            continue;
        const auto it = std::find(word.letters.begin(), word.letters.end(), square);
        if (it == word.letters.end())
            continue;
        SelectWord(int32_t(j), int32_t(it - word.letters.begin()));
        m_preferAcross = !m_preferAcross;
        return true;
    }
    return false;
}

bool Crossword::OnClickLetter(int x, int y)
{
    // The first pass tries the preferred direction, so a square shared by two open words goes to
    // that one. A hit in the second pass flips the preference to the direction actually chosen.
    for (int pass = 0; pass < 2; ++pass) {
        const bool across = pass == 0 ? m_preferAcross : !m_preferAcross;
        for (size_t j = 0; j < m_words.size(); ++j) {
            const OneWord& word = m_words[j];
            if (word.across != across)
                continue;
            for (size_t k = 0; k < word.letters.size(); ++k) {
                const OneLetter& square = *word.letters[k];
                // Squares of the selected word are in InWord or Cursor state, so their savedState
                // is asked instead. That lets a click on another square of the same word move the
                // cursor there. Fixed squares cannot be picked either way.
                const bool qualifies = (word.state == Open && square.state == Open) ||
                                       (word.state == 2 && square.savedState != Fixed);
                if (!qualifies || !square.rect.Contains(x, y))
                    continue;
                SelectWord(int32_t(j), int32_t(k));
                if (pass == 1)
                    m_preferAcross = !m_preferAcross;
                return true;
            }
        }
    }
    return false;
}

bool Crossword::OnClickClue(int x, int y)
{
    for (ScrollManager* list : {&m_acrossList, &m_downList}) {
        if (!list->textItem || !list->textItem->HitTest(x, y)) {
            if (list == &m_downList)
                return false;
            continue;
        }
        const std::vector<OneLine>& lines = LinesOf(*list);
        for (const OneLine& line : lines) {
            // Done words and the word already selected do not react to their clue.
            if (line.word < 0 || m_words[size_t(line.word)].state != Open)
                continue;
            // Line rects are relative to the list's view: a line at 40 in a view starting at 100
            // is hit from 140 on the screen.
            const aRect shown(line.rect.x + list->view.x, line.rect.y + list->view.y, line.rect.width,
                              line.rect.height);
            if (!shown.Contains(x, y))
                continue;
            // Starting from -1, AdvanceCursor puts the cursor on the word's first open square and
            // marks it. The panel is shown only if there is such a square.
            SelectWord(line.word, -1);
            AdvanceCursor();
            if (CursorSquare())
                ShowInputPanel();
            SyncClueLists();
            return true;
        }
    }
    return false;
}

bool Crossword::OnClickInputLetter(int x, int y)
{
    // Only the text is written. Changing the square's state and moving the cursor is left to
    // OnClick, and a click between the letters gives false.
    OneLetter* square = CursorSquare();
    if (!square)
        return false;
    for (const InputLet& letter : m_inputLetters) {
        if (letter.rect.Contains(x, y)) {
            square->shown = letter.text;
            return true;
        }
    }
    return false;
}

// --- checking and winning ------------------------------------------------------

bool Crossword::CheckWordSolved(int32_t word)
{
    // A word already fixed counts as solved without playing the sound again. Otherwise all squares
    // must match before any is changed. Its squares become fixed for crossing words as well:
    // HighlightWord later saves that state and AdvanceCursor steps over them.
    if (word < 0 || size_t(word) >= m_words.size())
        return false;
    OneWord& w = m_words[size_t(word)];
    if (w.state == Fixed)
        return true;
    for (const OneLetter* letter : w.letters)
        if (letter->shown != letter->solution)
            return false;
    for (OneLetter* letter : w.letters)
        letter->state = Fixed;
    w.state = Fixed;
    PuzzleRoom::PlaySound(m_wordCorrectSound);
    return true;
}

// The loop does not stop at the first unsolved word, because one letter can complete several words
// and each must turn fixed. A selected word is neither open nor checked and would not hold back
// the win, so the selection has to be undone or fixed before this call.
void Crossword::CheckAllWords()
{
    bool solved = true;
    for (size_t j = 0; j < m_words.size(); ++j)
        if (m_words[j].state == Open && !CheckWordSolved(int32_t(j)))
            solved = false;
    if (solved)
        OnPuzzleWon();
}

void Crossword::OnPuzzleWon()
{
    // With a solve sound the item is left to Update, which shows it once the sound has stopped;
    // without one it appears at once.
    if (m_solveSound)
        PuzzleRoom::PlaySound(m_solveSound);
    else if (CSpyItem* win = FindItem("WINPUZZLE"))
        win->SetVisible(true);
    m_won = true;
    PuzzleRoom::OfferSolveButton(*this, false);
}

// A word written to its last square that does not hold gets Mira's word, so
// that a wrong answer is not taken for a press that went nowhere.
void Crossword::SayIfWrittenWrong(int32_t word)
{
    // Runs after CloseAfterClick, so a correct word is already fixed by now and drops out here.
    if (m_won || word < 0 || size_t(word) >= m_words.size() || m_words[size_t(word)].state == Fixed)
        return;
    // The last square can be reached with gaps before it: a click on the third square starts
    // writing there and leaves the first two blank. Such a word is unfinished, not wrong.
    for (const OneLetter* letter : m_words[size_t(word)].letters)
        if (letter->shown.empty())
            return;
    ShowMessageAnySection("mira_crossword_wrong");
}

void Crossword::CloseAfterClick()
{
    // The panel is hidden before the selection is cleared because hiding still needs
    // m_crossingLine.
    CheckAllWords();
    HideInputPanel();
    ResetSelection();
}

void Crossword::Cheat()
{
    CRoomBase::Cheat();
    // The selection goes first, so the squares it marked keep no stale state.
    DeselectWord();
    for (OneLetter& letter : m_letters) {
        letter.shown = letter.solution;
        letter.state = Fixed;
    }
    for (OneWord& word : m_words)
        word.state = Fixed;
    HideInputPanel();
    ResetSelection();
    // Using the cheat after a win must not run the winning steps a second time.
    if (!m_won)
        OnPuzzleWon();
}

aRect Crossword::GridBox() const
{
    if (m_letters.empty())
        return {};
    // The union of all square rects, widened by a quarter of a square on each side: squares 40
    // wide give a rim of 10, and the box grows by 20 in width and height.
    aRect box = m_letters.front().rect;
    for (const OneLetter& letter : m_letters)
        box = box.Union(letter.rect);
    // The grid's dark rim around its squares.
    const int rim = m_letters.front().rect.width / 4;
    return aRect(box.x - rim, box.y - rim, box.width + 2 * rim, box.height + 2 * rim);
}

bool Crossword::InGrid(int x, int y) const { return !m_letters.empty() && GridBox().Contains(x, y); }

// The way back leads back once the crossword is won, or while no word is being written.
bool Crossword::LeadsBack(const CSpyItem* item, int x, int y) const
{
    return CRoomBase::LeadsBack(item, x, y) && !InGrid(x, y) && (m_won || (!m_panelShown && m_selectedWord < 0));
}

bool Crossword::OnClick(float)
{
    if (!m_pressed)
        return false;
    // A way back other than the page leads back to the Desk unless a word is
    // being written; the grid itself, its black squares too, never does. A
    // press just after Mira's word went, where it lay, was aimed at the word.
    const bool onPage =
        CRoomBase::LeadsBack(m_focusedItem, m_mouseX, m_mouseY) && !InGrid(m_mouseX, m_mouseY) && !LateForMessage();
    const bool idle = !m_panelShown && m_selectedWord < 0;
    // After the win the grid, clues and panel no longer react to clicks; only a way back does.
    if (m_won) {
        if (onPage)
            m_state = StateBack;
        return onPage;
    }
    const int x = m_mouseX, y = m_mouseY;
    // The panel is tested before everything else, so a click on it never reaches a clue or a way
    // back beneath it.
    if (m_panelShown && m_input && m_input->HitTest(x, y)) {
        int32_t written = -1; // the word whose last square was just written
        if (OnClickInputLetter(x, y)) {
            // AdvanceCursor marks only the new square, so the old one must lose its cursor state
            // first.
            if (OneLetter* square = CursorSquare())
                square->state = InWord;
            const bool moved = AdvanceCursor();
            PuzzleRoom::PlaySound(m_letterSetSound);
            // While the word still has an open square ahead, nothing is checked and the panel
            // stays up.
            if (moved)
                return true;
            // Kept aside because CloseAfterClick clears m_selectedWord before the message is
            // decided.
            written = m_selectedWord;
            DeselectWord();
        } else if (m_solveWord && PuzzleRoom::GetRect(m_solveWord).Contains(x, y) && m_selectedWord >= 0) {
            // The word is fixed directly and not deselected: DeselectWord would bring back the
            // saved square states and open the word again. CloseAfterClick then checks the
            // crossing words these letters may have completed.
            OneWord& word = m_words[size_t(m_selectedWord)];
            for (OneLetter* letter : word.letters) {
                letter->state = Fixed;
                letter->shown = letter->solution;
            }
            word.state = Fixed;
            PuzzleRoom::PlaySound(m_wordCorrectSound);
        } else {
            DeselectWord();
        }
        CloseAfterClick();
        SayIfWrittenWrong(written);
        return true;
    }
    // The crossing test comes first, since OnClickLetter would find the selected word again and
    // never turn on a repeated click.
    if (SwitchToCrossingWord(x, y) || OnClickLetter(x, y)) {
        // Selecting has just set the whole word to InWord, so the cursor square is marked
        // afterwards. SyncClueLists also needs the new cursor to find the crossing clue.
        if (OneLetter* square = CursorSquare())
            square->state = Cursor;
        ShowInputPanel();
        SyncClueLists();
        PuzzleRoom::PlaySound(m_cursorSetSound);
        return true;
    }
    if (OnClickClue(x, y))
        return true;
    if (onPage && idle) {
        m_state = StateBack;
        return true;
    }
    // A click that hit nothing gives up the word being written, but letters already entered stay.
    // Deselecting first lets the check include that word.
    DeselectWord();
    CheckAllWords();
    HideInputPanel();
    ResetSelection();
    return false;
}

// --- the frame step ------------------------------------------------------------

CSpyItem* Crossword::FocusedUnderMouse()
{
    ReadMouse();
    return FindItemUnderCursor();
}

uint32_t Crossword::Update(float dt, bool paused)
{
    // While paused or inactive, neither scrolling nor the erase keys are handled here.
    if (paused || !IsActive())
        return CRoomBase::Update(dt, paused);
    aInputServer* input = aInputServer::Get();
    CSpyItem* focused = FocusedUnderMouse();
    const int button = input ? input->GetMouseButtonState(aInputServer::Left) : 0;

    if (button == Pressed && focused) {
        for (ScrollManager* list : {&m_acrossList, &m_downList}) {
            if (focused == list->downButton || focused == list->upButton) {
                ScrollListStep(*list, focused == list->downButton ? ButtonStep : -ButtonStep);
                return m_state;
            }
            if (focused == list->thumb) {
                // The first call only notes where the mouse is; the thumb moves from the next
                // frame on.
                DragScrollThumb(*list);
                (list == &m_acrossList ? m_draggingAcross : m_draggingDown) = true;
                return m_state;
            }
        }
    }
    // A drag goes on while the button is down, even if the mouse has left the thumb. These frames
    // return before the wheel, the erase keys and the base class step. On release the anchor goes
    // back to -1 so the next drag starts afresh.
    for (ScrollManager* list : {&m_acrossList, &m_downList}) {
        bool& dragging = list == &m_acrossList ? m_draggingAcross : m_draggingDown;
        if (!dragging)
            continue;
        if (button == Pressed || button == Held) {
            DragScrollThumb(*list);
            return m_state;
        }
        list->dragX = list->dragY = -1;
        dragging = false;
    }
    if (focused && focused == m_acrossList.textItem)
        WheelScroll(m_acrossList);
    else if (focused && focused == m_downList.textItem)
        WheelScroll(m_downList);

    const bool erase = input && (input->GetKeyState(KeyBackspace) == Pressed || input->GetKeyState(KeyDelete) == Pressed);
    // The cursor square is emptied and the cursor moves on to the next open one, just as after
    // writing. At the word's end the word is deselected and the panel closed, without a check or a
    // message.
    if (erase && !m_won) {
        if (OneLetter* square = CursorSquare()) {
            square->shown.clear();
            square->state = InWord;
            if (!AdvanceCursor()) {
                DeselectWord();
                HideInputPanel();
                ResetSelection();
            }
        }
    }
    // Asked every frame after the win, so the item appears as soon as the solve sound ends.
    if (m_won && m_solveSound && !m_solveSound->IsPlaying())
        if (CSpyItem* win = FindItem("WINPUZZLE"))
            win->SetVisible(true);
    return CRoomBase::Update(dt, paused);
}

// --- clue lists ----------------------------------------------------------------

std::vector<Crossword::OneLine>& Crossword::LinesOf(const ScrollManager& list)
{
    // The list is recognised by its address, so pass the member itself; a copy of the across list
    // would get the down lines.
    return &list == &m_acrossList ? m_acrossLines : m_downLines;
}

// Brings the selected word's clue into view in its own list, then marks and scrolls to the clue of
// the word crossing at the cursor in the other list. Called after each new selection, once the
// cursor is set.
void Crossword::SyncClueLists()
{
    if (m_selectedWord < 0)
        return;
    if (m_crossingLine >= 0) {
        std::vector<OneLine>& lines = m_crossingLineAcross ? m_acrossLines : m_downLines;
        if (size_t(m_crossingLine) < lines.size())
            lines[size_t(m_crossingLine)].crossing = false;
    }
    UpdateContentRect(m_acrossList);
    UpdateContentRect(m_downList);
    const bool across = m_words[size_t(m_selectedWord)].across;
    ScrollManager& own = across ? m_acrossList : m_downList;
    ScrollManager& other = across ? m_downList : m_acrossList;
    if (own.content.height >= own.view.height) {
        for (const OneLine& line : LinesOf(own))
            if (line.word == m_selectedWord) {
                // Moves the line to the top of the view: a line at 90 asks for -90. ScrollLines
                // shortens the step if the list would end before the view does.
                ScrollLines(-line.y, own);
                break;
            }
    }
    m_crossingLineAcross = !across;
    m_crossingLine = -1;
    if (const OneLetter* square = CursorSquare()) {
        for (size_t j = 0; j < m_words.size(); ++j) {
            const OneWord& word = m_words[j];
            if (word.across == across || std::find(word.letters.begin(), word.letters.end(), square) == word.letters.end())
                continue;
            std::vector<OneLine>& lines = LinesOf(other);
            for (size_t i = 0; i < lines.size(); ++i) {
                if (lines[i].word != int32_t(j))
                    continue;
                lines[i].crossing = true;
                m_crossingLine = int32_t(i);
                ScrollLines(-lines[i].y, other);
                break;
            }
            break;
        }
    }
    // The lines may have moved, and the thumbs are placed from the content rects, so these are
    // measured again first.
    UpdateContentRect(m_acrossList);
    UpdateContentRect(m_downList);
    UpdateScrollThumb(m_acrossList);
    UpdateScrollThumb(m_downList);
}

// The result is relative to the view, like the line rects: its y turns negative as the list is
// scrolled, and UpdateScrollThumb reads the scroll position from it. It is stale after any
// ScrollLines call.
void Crossword::UpdateContentRect(ScrollManager& list)
{
    const std::vector<OneLine>& lines = LinesOf(list);
    list.content = lines.empty() ? aRect() : lines.front().rect;
    for (const OneLine& line : lines)
        list.content = list.content.Union(line.rect);
}

void Crossword::ScrollLines(float delta, ScrollManager& list)
{
    std::vector<OneLine>& lines = LinesOf(list);
    if (lines.empty())
        return;
    // A positive delta moves the lines down towards the list's start, a negative one up towards
    // its end. With the first line at -20, a step of 30 is cut to 20.
    if (delta > 0.f) {
        const float first = lines.front().y;
        if (first >= 0.f)
            return;
        if (first + delta >= 0.f)
            delta = -first;
    } else if (delta < 0.f) {
        // The last line's lower edge is the end of the list. At 300 in a view 200 high, a step of
        // -150 is cut to -100 so that no empty space opens below; a list that fits does not move.
        const float bottom = float(lines.back().rect.height) + lines.back().y;
        const float view = float(list.view.height);
        if (view >= bottom)
            return;
        if (view >= bottom + delta)
            delta = view - bottom;
    }
    for (OneLine& line : lines) {
        // The float keeps fractions over many small steps; the rect gets the whole pixels for hit
        // tests and measuring.
        line.y += delta;
        line.rect.y = int16_t(int(line.y));
    }
    if (delta != 0.f)
        PuzzleRoom::PlaySound(m_scrollSound);
}

void Crossword::ScrollListStep(ScrollManager& list, float delta)
{
    ScrollLines(delta, list);
    UpdateContentRect(list);
    UpdateScrollThumb(list);
}

void Crossword::UpdateScrollThumb(ScrollManager& list)
{
    if (!list.thumb || !list.track)
        return;
    // The ratio says how far the list moves for each pixel of the thumb. With 300 of overflow and
    // 100 of travel it is 3, and content at -150 puts the thumb 50 below the track's top. The
    // division by overflow is reached only when the content is taller than the view.
    const float overflow = float(list.content.height) - float(list.view.height);
    const float travel = list.track->GetHeightF() - list.thumb->GetHeightF();
    list.ratio = travel != 0.f ? overflow / travel : 0.f;
    if (list.view.height < list.content.height) {
        if (!list.thumb->IsVisible())
            for (CSpyItem* item : {list.thumb, list.downButton, list.upButton})
                if (item)
                    item->SetVisible(true);
        const float y = list.track->GetPosition().y - travel * float(list.content.y) / overflow;
        list.thumb->SetPosition(aVec2(list.thumb->GetPosition().x, y), true);
    } else {
        PuzzleRoom::PutBack(*this, *list.thumb, true);
        for (CSpyItem* item : {list.thumb, list.downButton, list.upButton})
            if (item)
                item->SetVisible(false);
    }
}

void Crossword::DragScrollThumb(ScrollManager& list)
{
    int mx = 0, my = 0;
    if (aInputServer* input = aInputServer::Get())
        input->GetMousePos(mx, my);
    // An anchor of -1, -1 means no drag is under way, so this call only sets it. Each later call
    // moves by the distance since the last one.
    if (list.dragX == -1 && list.dragY == -1) {
        list.dragX = mx;
        list.dragY = my;
        return;
    }
    if (!list.thumb || !list.track)
        return;
    const int dy = my - list.dragY;
    const aRect thumb = PuzzleRoom::GetRect(list.thumb);
    const aRect track = PuzzleRoom::GetRect(list.track);
    int newY = thumb.y + dy;
    // Keeps the thumb within its track, whichever way it is pulled.
    if (dy > 0)
        newY = std::min(newY, track.Bottom() - int(thumb.height));
    else
        newY = std::max(newY, int(track.y));
    if (track.y < my && my < track.Bottom()) {
        // The thumb going down moves the lines up: 10 pixels down at a ratio of 3 scrolls by -30.
        ScrollLines(float(thumb.y - newY) * list.ratio, list);
        list.thumb->SetPosition(aVec2(list.thumb->GetPosition().x, float(newY)), true);
        UpdateContentRect(list);
        list.dragX = mx;
        list.dragY = my;
    } else {
        // Off the track's height the anchor is dropped. When the mouse returns, the first call
        // sets it anew, so the list does not jump by the distance covered outside.
        list.dragX = list.dragY = -1;
    }
}

void Crossword::WheelScroll(ScrollManager& list)
{
    UpdateContentRect(list);
    aInputServer* input = aInputServer::Get();
    // A wheel value of 120 scrolls by 20, and smaller values scroll by their share of it.
    const float delta = input ? float(input->GetWheel()) / 120.f * WheelStep : 0.f;
    if (delta == 0.f)
        return;
    ScrollLines(delta, list);
    UpdateContentRect(list);
    UpdateScrollThumb(list);
}

// --- drawing -------------------------------------------------------------------

void Crossword::DrawList(ScrollManager& list, std::vector<OneLine>& lines)
{
    aGraphServer* graph = aGraphServer::get();
    if (!list.text)
        return;
    // The viewport is left changed here; RenderItems puts the previous one back after both lists.
    if (graph)
        graph->setViewport(list.view);
    const int viewTop = list.view.y, viewBottom = list.view.Bottom();
    for (const OneLine& line : lines) {
        const int top = int(float(list.view.y) + line.y);
        // Only whole lines are drawn. One whose top lies above the view is dropped here, one
        // reaching past the bottom after its text is set, because its height is known only then.
        if (top < viewTop || top > viewBottom)
            continue;
        uint32_t colour = ClueColours[0];
        if (line.word >= 0 && size_t(line.word) < m_words.size())
            colour = ClueColours[std::clamp(m_words[size_t(line.word)].state, 0, 2)];
        if (line.crossing)
            colour = CrossingColour;
        // One text widget serves all lines, so colour, text and position are set anew for each.
        list.text->SetTextNormalColor(colour);
        list.text->SetText(line.text);
        if (float(top) + list.text->GetTextHeight() > float(viewBottom))
            continue;
        list.text->SetPosition(list.text->GetArea().x, top);
        list.text->Update(0.f);
        list.text->Render();
    }
}

void Crossword::RenderItems()
{
    CRoomBase::RenderItems();
    // One square item and one number item are moved and drawn again for every letter, with the
    // number over its square. Both are shown only for this loop, and the square's own colour is
    // put back at the end.
    if (m_square && m_number) {
        m_square->SetVisible(true);
        m_number->SetVisible(true);
        const uint32_t kept = m_square->GetColor();
        for (const OneLetter& letter : m_letters) {
            const int32_t state = std::clamp(letter.state, 0, 3);
            m_square->SetColor(state == Fixed ? kept : SquareColours[state], false);
            m_square->SetPosition(aVec2(letter.x, letter.y), false);
            m_square->SetText(letter.shown, true);
            m_square->Draw();
            if (!letter.number.empty()) {
                m_number->SetPosition(aVec2(letter.x, letter.y), false);
                m_number->SetText(letter.number, true);
                m_number->Draw();
            }
        }
        m_square->SetColor(kept, false);
        m_square->SetVisible(false);
        m_number->SetVisible(false);
    }
    aGraphServer* graph = aGraphServer::get();
    const aRect previous = graph ? graph->getViewport() : aRect();
    DrawList(m_acrossList, m_acrossLines);
    DrawList(m_downList, m_downLines);
    if (graph)
        graph->setViewport(previous);
    // The panel is drawn last, over the squares and lists, and after the viewport has been
    // restored so that a list's view does not clip it.
    if (m_panelShown) {
        for (CSpyItem* item : {m_input, m_crossInput, m_solveWord, m_solveWordText})
            if (item)
                item->Draw();
        if (m_hub)
            m_hub->GetGDI().color = 0xFF000000;
        if (m_squareInput) {
            m_squareInput->SetVisible(true);
            for (const InputLet& letter : m_inputLetters) {
                m_squareInput->SetPosition(aVec2(letter.x, letter.y), false);
                m_squareInput->SetText(letter.text, true);
                m_squareInput->Draw();
            }
        }
    }
    if (m_squareInput)
        m_squareInput->SetVisible(false);
}
