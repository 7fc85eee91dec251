// Crossword: reading the grid, words and panel letters, the layout, reset and
// the save block. Play, scrolling and drawing are in CrosswordPlay.cpp.
#include "game/SpyGame/Rooms/MiniGames/Crossword.h"

#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/gui/Server.h"
#include "umbr/gui/StaticText.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"
#include "umbr/resources/CResManager.h"

#include <string>

namespace {

const bool registeredCrossword = GetRoomClassRegistry().Register(Crossword::GetClassStaticName(), &Crossword::Create);

void SerializeRect(aSerialize::aSerializeUnit& unit, aRect& rect)
{
    // The order of the four fields is the save layout.
    aSerialize::SerializeValue(unit, rect.x);
    aSerialize::SerializeValue(unit, rect.y);
    aSerialize::SerializeValue(unit, rect.width);
    aSerialize::SerializeValue(unit, rect.height);
}

// A vector's count and one unnamed child block per element. On load the
// stored count must be the one built from the room data: words point into
// the letters, so the vectors are never resized.
template <typename T>
void SerializeRecords(aSerialize::aSerializeUnit& unit, std::vector<T>& records)
{
    uint32_t count = uint32_t(records.size());
    // Writes the count when saving and reads over the local copy when loading. A stored 40 against
    // 42 built records throws before any record is read.
    unit.SerializeSize(count);
    if (unit.mode == aSerialize::aSerializeUnit::MODE_LOAD && count != records.size())
        throw aSerialize::aSerializeException(aSerialize::EXC_SIZE_TYPE);
    for (T& record : records)
        aSerialize::SerializeChild(unit, record);
}

std::u16string Decimal(int32_t n)
{
    // The digits and the minus sign are plain ASCII, so widening each char is exact: 12 becomes
    // u"12".
    const std::string text = std::to_string(n);
    return std::u16string(text.begin(), text.end());
}


} // namespace

// --- records -------------------------------------------------------------------

void Crossword::OneLetter::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    // The grid place, solution, number and editable mark are not stored; AfterLoadInit() builds
    // them from the room data.
    SerializeValue(unit, x);
    SerializeValue(unit, y);
    SerializeRect(unit, rect);
    SerializeWString(unit, shown);
    SerializeValue(unit, state);
    SerializeValue(unit, savedState);
}

void Crossword::OneWord::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    // The pointers to the squares are not stored; ReadWord() sets them.
    aSerialize::SerializeValue(unit, state);
}

void Crossword::OneLine::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    // The clue text and the word index stay out of the save, as they come from the room data.
    SerializeValue(unit, crossing);
    SerializeValue(unit, x);
    SerializeValue(unit, y);
    SerializeRect(unit, rect);
}

void Crossword::InputLet::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    SerializeRect(unit, rect);
    SerializeValue(unit, x);
    SerializeValue(unit, y);
    SerializeValue(unit, dx);
    SerializeValue(unit, dy);
}

void Crossword::ScrollManager::Serialize(aSerialize::aSerializeUnit& unit, uint8_t) { SerializeRect(unit, view); }

// --- life ----------------------------------------------------------------------

std::unique_ptr<CRoomBase> Crossword::Create() { return std::make_unique<Crossword>(); }

Crossword::Crossword()
{
    m_roomFlags[2] = 1;
    m_roomFlags[3] = 0;
}

Crossword::~Crossword() = default;

void Crossword::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    // The rest runs for a fresh load. It empties and refills the vectors, which would break the
    // pointers that words hold into m_letters if only part of it were repeated.
    if (!LoadedNow())
        return;

    m_solveWord = FindItem("SOLVE_WORD");
    m_solveWordText = FindItem("SOLVE_WORD_TEXT");
    m_square = FindItem("SQUARE");
    m_number = FindItem("NUMBER");
    m_input = FindItem("INPUT");
    m_crossInput = FindItem("CROSS_INPUT");
    m_squareInput = FindItem("SQUARE_INPUT");

    m_letters.clear();
    m_words.clear();
    m_acrossLines.clear();
    m_downLines.clear();
    m_inputLetters.clear();
    int32_t width = 0;
    if (!m_settings.SelectSection("Map")) {
        a_log("Crossword::AfterLoadInit not found Section Map");
    } else {
        // Rows are keys "0", "1" and so on; the first missing key ends the map.
        for (int32_t r = 0; m_settings.HasKey(std::to_string(r)); ++r) {
            const std::string row = m_settings.GetValue(std::to_string(r));
            // The first row sets the width for the whole grid. Later rows must not be longer, or
            // two squares would share an index.
            if (r == 0)
                width = int32_t(row.size());
            for (int32_t c = 0; c < int32_t(row.size()); ++c) {
                // These three characters make a square; anything else leaves a gap in the grid.
                if (row[c] != '+' && row[c] != '-' && row[c] != '|')
                    continue;
                OneLetter letter;
                // With a width of 15, row 2 and column 3 give 33.
                letter.index = c + r * width;
                letter.row = r;
                letter.column = c;
                m_letters.push_back(letter);
            }
        }
    }

    ReadList(m_acrossList, "_H", "HorizTasks");
    ReadList(m_downList, "_V", "VerticTasks");

    // Starts after the last square was added, because words keep pointers into m_letters and a
    // later push_back could move its elements. The first number with neither an "a" nor a "d"
    // section ends the list.
    for (int32_t n = 1;; ++n) {
        const bool across = m_settings.SelectSection("word" + std::to_string(n) + "a");
        // Must follow SelectSection() directly, since ReadWord() reads its keys from the section
        // selected last.
        if (across)
            ReadWord(n, true, width);
        const bool down = m_settings.SelectSection("word" + std::to_string(n) + "d");
        if (down)
            ReadWord(n, false, width);
        if (!across && !down)
            break;
    }

    if (aLocaleServer* locale = m_hub ? m_hub->GetLocaleServer() : nullptr) {
        // Letters are numbered from LET1 without gaps; the first missing string ends the panel.
        for (int k = 1;; ++k) {
            const std::string id = "LET" + std::to_string(k);
            if (!locale->FindString(id, m_name))
                break;
            InputLet letter;
            letter.text = locale->GetString(id, m_name);
            m_inputLetters.push_back(letter);
        }
    }

    m_cursorSetSound = GetSound("cross_cursor_set");
    m_letterSetSound = GetSound("cross_letter_set");
    m_wordCorrectSound = GetSound("cross_word_correct");
    m_scrollSound = GetSound("cross_scroll");
    m_solveSound = GetSound("solve");
}

// Turns the selected section into a word, its clue line and the solutions of its squares. An
// answer that runs off the map is logged, and the word is still added with the squares found so
// far.
void Crossword::ReadWord(int32_t n, bool across, int32_t width)
{
    OneWord word;
    word.across = across;
    // A word marked isBlock is given to the player: its letters are shown from the start and
    // cannot be edited.
    word.editable = m_settings.GetIntDef("isBlock", 0) != 0 ? 0 : 1;
    const aVec2 start = m_settings.GetPoint("start", aVec2(0.f, 0.f));
    // The start point holds the row in x and the column in y. With a width of 15, (2, 3) gives 33;
    // the next square is 34 across or 48 down.
    int32_t index = int32_t(start.x * float(width) + start.y);
    const std::string suffix = across ? "A" : "D";
    const std::u16string answer = m_hub ? m_hub->GetString("WORD" + std::to_string(n) + suffix, m_name) : u"";
    for (size_t k = 0; k < answer.size(); ++k) {
        OneLetter* square = FindLetter(index);
        if (!square) {
            if (across)
                a_log("Crossword::AfterLoadInit word%da is not right text or map", n);
            else
                a_log("Crossword::AfterLoadInit word%dd not right text or map", n);
            break;
        }
        const std::u16string character(1, answer[k]);
        // Crossing words should agree on the square they share. A conflict is logged, and the word
        // read later wins.
        if (!square->solution.empty() && square->solution != character)
            a_log("Crossword::AfterLoadInit word%da is not right text letter %d", n, int(k + 1));
        square->solution = character;
        if (k == 0)
            square->number = Decimal(n);
        // One given word is enough to fix a square, even where an editable word crosses it;
        // nothing here makes it editable again.
        if (word.editable == 0) {
            square->editable = 0;
            square->shown = character;
        }
        word.letters.push_back(square);
        index += across ? 1 : width;
    }
    m_words.push_back(std::move(word));
    OneLine line;
    line.text = m_hub ? m_hub->GetString("TEXT" + std::to_string(n) + suffix, m_name) : u"";
    // Kept as an index because m_words is still growing and its elements may move.
    line.word = int32_t(m_words.size() - 1);
    (across ? m_acrossLines : m_downLines).push_back(line);
}

// Finds the five items of one clue list by their shared suffix, such as TEXT_H and SCROLL_H, and
// creates the text widget that measures its lines.
void Crossword::ReadList(ScrollManager& list, const char* suffix, const char* widgetName)
{
    const std::string s = suffix;
    list.textItem = FindItem("TEXT" + s);
    list.thumb = FindItem("SCROLL_BAR" + s);
    list.track = FindItem("SCROLL" + s);
    list.downButton = FindItem("SCR_DOWN" + s);
    list.upButton = FindItem("SCR_UP" + s);
    const aRect area = PuzzleRoom::GetRect(list.textItem);
    // The view is 20 narrower and 40 lower than the text item; LayOutList() sets its corner later.
    list.view = aRect(area.x, area.y, int(area.width) - 20, int(area.height) - 40);
    list.content = aRect();
    list.ratio = 1.f;
    list.text = std::make_shared<GUI::StaticText>(widgetName);
    list.text->Initialize();
    // Changes just the height; SizeListText() gives the width once the list is laid out or loaded.
    list.text->SetSize(list.text->GetWidth(), 256);
    list.text->SetTextNormalColor(0xFF000000);
    if (GUI::Server* gui = GUI::Server::Find())
        list.text->SetFont(gui->GetFont("sys_b"));
    list.text->SetFontSize(1.f);
    list.text->SetForceIntXY(true);
}

// The pointer holds as long as m_letters is not resized.
Crossword::OneLetter* Crossword::FindLetter(int32_t index)
{
    for (OneLetter& letter : m_letters)
        if (letter.index == index)
            return &letter;
    return nullptr;
}

void Crossword::Reset()
{
    CRoomBase::Reset();
    for (CSpyItem* item : {m_square, m_number, m_squareInput, m_input, m_crossInput, m_solveWord, m_solveWordText})
        if (item)
            item->SetVisible(false);
    // Leaves the positions to the next Entry(), which works them out from the SQUARE item.
    m_layoutPending = true;
    m_won = false;
    m_panelShown = false;
    m_preferAcross = true;
    m_draggingAcross = m_draggingDown = false;
    for (ScrollManager* list : {&m_acrossList, &m_downList})
        if (list->text && list->textItem)
            list->text->SetPosition(int(list->textItem->GetPosition().x) + 20, list->text->GetArea().y);
    // -1 stands for no selection, and Serialize() falls back to the same value.
    m_selectedWord = m_cursorLetter = m_crossingLine = -1;
    m_crossingLineAcross = true;
    for (OneLetter& letter : m_letters) {
        // Editable squares are emptied, while given ones keep the letter that ReadWord() put
        // there.
        letter.state = letter.editable;
        if (letter.editable)
            letter.shown.clear();
    }
    for (OneWord& word : m_words)
        word.state = word.editable;
    // Raised in this order, so the solve word's text ends in front of its background and both in
    // front of the input panel.
    for (CSpyItem* item : {m_input, m_crossInput, m_solveWord, m_solveWordText})
        if (item)
            m_items.BringToFront(item, true);
    for (ScrollManager* list : {&m_acrossList, &m_downList})
        list->dragX = list->dragY = -1;
    m_roomFlags[2] = 1;
}

void Crossword::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    // Runs on the first entry after a reset. The flag is saved with the positions, so a loaded
    // game does not lay them out again.
    if (m_layoutPending) {
        if (m_square) {
            const aVec2 at = m_square->GetPosition();
            const float w = m_square->GetWidthF(), h = m_square->GetHeightF();
            for (OneLetter& letter : m_letters) {
                // With SQUARE at x 100 and 30 wide, column 3 lands at 190.
                letter.x = at.x + float(letter.column) * w;
                letter.y = at.y + float(letter.row) * h;
                letter.rect = aRect(int(letter.x), int(letter.y), m_square->GetWidth(), m_square->GetHeight());
            }
        }
        CalculateInputBook();
        m_layoutPending = false;
        LayOutList(m_acrossList, m_acrossLines);
        LayOutList(m_downList, m_downLines);
    }
    // Follows the layout, so that both calls see the new lines.
    for (ScrollManager* list : {&m_acrossList, &m_downList}) {
        UpdateContentRect(*list);
        UpdateScrollThumb(*list);
    }
}

void Crossword::Leave() { CRoomBase::Leave(); }

// Places the panel letters in rows of five, with a margin of 10. With cells of 40 by 40, letter 7
// is in column 2 of row 1, at (90, 50).
void Crossword::CalculateInputBook()
{
    if (!m_squareInput)
        return;
    const float w = m_squareInput->GetWidthF(), h = m_squareInput->GetHeightF();
    const size_t count = m_inputLetters.size();
    for (size_t i = 0; i < count; ++i) {
        InputLet& letter = m_inputLetters[i];
        const size_t column = i % 5, row = i / 5;
        letter.dx = w * float(column) + 10.f;
        letter.dy = h * float(row) + 10.f;
        letter.rect = aRect(int(letter.dx), int(letter.dy), m_squareInput->GetWidth(), m_squareInput->GetHeight());
        // One check for each row, at its last letter. It compares the top of the row with the
        // panel's height and just logs a misfit.
        const bool rowEnd = column == 4 || i + 1 == count;
        if (rowEnd && m_input && m_input->GetHeightF() < letter.dy)
            a_log("Crossword::CalculateInputBook. The text does not intermeddle height");
    }
}

void Crossword::SizeListText(ScrollManager& list)
{
    if (!list.text || !list.textItem)
        return;
    const int thumb = list.thumb ? list.thumb->GetWidth() : 0;
    // Leaves room for the thumb and a margin of 20: an item 300 wide with a thumb of 16 gives 264.
    list.text->SetSize(int(list.textItem->GetWidth()) - thumb - 20, list.text->GetHeight());
}

void Crossword::LayOutList(ScrollManager& list, std::vector<OneLine>& lines)
{
    if (list.textItem) {
        const aVec2 at = list.textItem->GetInitialPosition();
        list.view.x = int16_t(int(at.x + m_origin.x + 20.f));
        list.view.y = int16_t(int(at.y + m_origin.y + 20.f));
    }
    // Must come before the loop, since the width decides how the text wraps and so the heights
    // measured there.
    SizeListText(list);
    float y = 0.f;
    for (OneLine& line : lines) {
        float h = 0.f;
        if (list.text) {
            // One widget measures every line in turn, so it is left holding the last text.
            list.text->SetText(line.text);
            h = list.text->GetTextHeight();
        }
        line.x = 0.f;
        // Lines stack from 0 in the list's own coordinates: heights of 32 and 16 put the second at
        // 32 and a third at 48.
        line.y = y;
        const int width = list.textItem ? int(list.textItem->GetWidth()) - 20 : 0;
        line.rect = aRect(0, int(y), width, int(h));
        y += h;
    }
}

// --- saving --------------------------------------------------------------------

void Crossword::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    SerializeBase<CRoomBase>(unit, *this);
    // The vectors must be built before a load, as the records are read into existing elements.
    SerializeRecords(unit, m_letters);
    SerializeRecords(unit, m_words);
    SerializeValue(unit, m_panelShown);
    SerializeValue(unit, m_selectedWord);
    SerializeValue(unit, m_crossingLine);
    SerializeValue(unit, m_crossingLineAcross);
    SerializeValue(unit, m_cursorLetter);
    SerializeValue(unit, m_preferAcross);
    SerializeValue(unit, m_layoutPending);
    SerializeValue(unit, m_won);
    SerializeRecords(unit, m_acrossLines);
    SerializeRecords(unit, m_downLines);
    SerializeChild(unit, m_acrossList);
    SerializeChild(unit, m_downList);
    SerializeRecords(unit, m_inputLetters);
    if (unit.mode != aSerializeUnit::MODE_LOAD)
        return;
    // Indices from the file must name real records before anything uses them.
    if (m_selectedWord >= int32_t(m_words.size()) || m_selectedWord < -1)
        m_selectedWord = -1;
    // Relies on the selected word being checked first. The test for a negative index comes before
    // m_words is indexed, so no selection means no cursor either.
    if (m_selectedWord < 0 || m_cursorLetter >= int32_t(m_words[size_t(m_selectedWord)].letters.size()) ||
        m_cursorLetter < -1)
        m_cursorLetter = -1;
    // The flag says which clue list the index belongs to, and so which size limits it.
    const size_t crossingCount = m_crossingLineAcross ? m_acrossLines.size() : m_downLines.size();
    if (m_crossingLine >= int32_t(crossingCount) || m_crossingLine < -1)
        m_crossingLine = -1;
    // The widget widths are not in the save, so they are set again from the items.
    SizeListText(m_acrossList);
    SizeListText(m_downList);
    SyncClueLists();
    if (m_panelShown) {
        // The panel needs a square to write to; if the cursor was dropped above, a saved open
        // panel is closed.
        if (CursorSquare())
            ShowInputPanel();
        else
            HideInputPanel();
    }
}
