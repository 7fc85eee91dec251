/*
 * Plays a search form whose four text fields must match the room's localized texts, followed by
 * pages of items that lead to the solution. AfterLoadInit gathers the fields, sounds and pages;
 * Update then drives typing and the Enter key, but only on the form page. Both Enter and the
 * ENTER1 button end in Search, which opens the results page on a full match. From there OnClick
 * moves between pages through ShowPage, and Solve ends the puzzle. m_currentPage decides which
 * input counts, and m_searchRequested tells whether Enter may start the search.
 */
#include "game/SpyGame/Rooms/MiniGames/cArdelleLaptop.h"

#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_string.h"
#include "umbr/resources/CResManager.h"
#include "umbr/sound/aSound.h"

#include <algorithm>

namespace {

// The registered key is "ArdelleLaptop", without the leading c of the type name.
const bool registeredcArdelleLaptop = GetRoomClassRegistry().Register(cArdelleLaptop::GetClassStaticName(), &cArdelleLaptop::Create);

// The position here is the index in m_edits, and Search ties each index to its own texts: EDIT3 is
// checked against LINE4 and EDIT4 against LINE5.
const char* const FieldNames[] = {"EDIT1", "EDIT2", "EDIT3", "EDIT4"};

bool Contains(const std::vector<std::u16string>& list, const std::u16string& word)
{
    return std::find(list.begin(), list.end(), word) != list.end();
}

bool KeyPressed(int key) { return chp::cEditBox::KeyState(key) == aInputServer::Pressed; }

} // namespace

std::unique_ptr<CRoomBase> cArdelleLaptop::Create() { return std::make_unique<cArdelleLaptop>(); }

cArdelleLaptop::~cArdelleLaptop() = default;

void cArdelleLaptop::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    SerializeBase<CRoomBase>(unit, *this);
    SerializeValue(unit, m_searchRequested);
    SerializeValue(unit, m_currentPage);
    SerializeChild(unit, m_editBoxes);
    // A loaded page number is used as an index later, so one outside the list falls back to the
    // form. With five pages, 0 to 4 are kept and 5 becomes 0. While m_pages is empty, every number
    // falls back.
    if (unit.mode == aSerializeUnit::MODE_LOAD && (m_currentPage < 0 || size_t(m_currentPage) >= m_pages.size()))
        m_currentPage = FormPage;
}

void cArdelleLaptop::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    // Added in form order: Tab, Enter and the saved focus index follow it.
    for (size_t i = 0; i < m_edits.size(); ++i) {
        m_edits[i] = FindItem(FieldNames[i]);
        m_editBoxes.AddEditBox(m_edits[i], true);
    }
    m_editBoxes.SetKeySound(GetSound("pc_key_push"));
    m_editBoxes.SetEnterHandler([this] { OnEditEnter(); });
    m_enterButton = FindItem("ENTER1");
    m_clickSound = GetSound("pc_mouse_click");
    m_pages.clear();
    // Sections count from 1 and pages from 0, so PAGE1 is FormPage and PAGE4 is SolvedPage.
    // Reading stops at the first gap. A section without Items still adds an empty page, which
    // keeps the later numbers aligned with the enum.
    for (int n = 1; m_settings.SelectSection("PAGE" + std::to_string(n)); ++n) {
        std::vector<std::string> names;
        if (m_settings.HasKey("Items"))
            m_settings.GetList(names, "Items");
        std::vector<CSpyItem*>& page = m_pages.emplace_back();
        for (const std::string& name : names)
            page.push_back(FindItem(name));
    }
}

void cArdelleLaptop::Reset()
{
    CRoomBase::Reset();
    m_editBoxes.Reset();
    for (const char* name : FieldNames)
        m_editBoxes.ShowEditBox(name, true);
    m_editBoxes.SetFocus("EDIT1");
    GetRoomFlags()[2] = 1;
    ReadySearch(false);
    // Set directly rather than through ShowPage, so this line shows or hides no items.
    m_currentPage = FormPage;
}

// Colour and flag change together, so the green button tells that Enter will search. Without a
// button the flag still works.
void cArdelleLaptop::ReadySearch(bool ready)
{
    if (m_enterButton)
        m_enterButton->SetColor(ready ? ReadyColour : m_enterButton->GetInitialColor(), false);
    m_searchRequested = ready;
}

uint32_t cArdelleLaptop::Update(float dt, bool paused)
{
    if (IsActive() && !paused && m_currentPage == FormPage) {
        const int code = m_editBoxes.Update(GetFocusedItem(), dt);
        // Once the search is ready no field has focus, so Tab re-enters the form here, at the
        // first field or, with Shift, at the last. This is tested before the code below is
        // applied, so a press that readies the search through code 1 is not undone in the same
        // frame.
        if (m_searchRequested && KeyPressed(chp::cEditBox::KeyTab)) {
            m_editBoxes.SetFocus(chp::cEditBox::IsShiftDown() ? "EDIT4" : "EDIT1");
            ReadySearch(false);
        }
        if (code == 2) {
            ReadySearch(false);
        } else if (code == 1) {
            m_editBoxes.KillFocus();
            ReadySearch(true);
        }
        // Tested last, so a search readied earlier in this call can start on an Enter press still
        // reported now. A failed search leaves the flag set, and Enter can try again.
        if (m_searchRequested &&
            (KeyPressed(chp::cEditBox::KeyEnter) || KeyPressed(chp::cEditBox::KeyPadEnter)))
            Search();
    }
    return CRoomBase::Update(dt, paused);
}

// Enter steps through the fields; when FocusNext finds nowhere to go, the search is readied
// instead of run.
bool cArdelleLaptop::OnEditEnter()
{
    if (m_editBoxes.FocusNext())
        return true;
    m_editBoxes.KillFocus();
    ReadySearch(true);
    return true;
}

void cArdelleLaptop::ShowPage(int32_t page)
{
    if (page < 0 || size_t(page) >= m_pages.size())
        return;
    // The old page is hidden before the new one is shown, so an item listed on both ends up
    // visible. Names that were not found are null entries, hence the checks.
    if (m_currentPage >= 0 && size_t(m_currentPage) < m_pages.size())
        for (CSpyItem* item : m_pages[size_t(m_currentPage)])
            if (item)
                item->SetVisible(false);
    m_currentPage = page;
    for (CSpyItem* item : m_pages[size_t(page)])
        if (item)
            item->SetVisible(true);
}

void cArdelleLaptop::ShowResult()
{
    ShowPage(ResultsPage);
    ShowMessage("MSG_RESULT", true);
}

// Reached from the ENTER3 click and from Cheat, so it must not rely on the page that was open
// before.
void cArdelleLaptop::Solve()
{
    ShowPage(SolvedPage);
    ShowMessage("MSG_TESSAVAN", true);
    if (CSpyItem* complete = FindItem("PUZZLE_COMPLITE"))
        complete->SetVisible(true);
    PuzzleRoom::OfferSolveButton(*this, false);
}

void cArdelleLaptop::Cheat() { Solve(); }

bool cArdelleLaptop::OnHint()
{
    static const char* const Help[] = {"HELP_ENTER_SEARCH", "HELP_CLICK_RECORDS", "HELP_CLICK_TESSAVAN"};
    // The page number is the index into Help, so the three texts must follow the order of pages 0
    // to 2. Pages 3 and 4 have no text and return true without a message.
    if (m_currentPage < FormPage || m_currentPage > ListPage)
        return true;
    ShowMessage(Help[m_currentPage], true);
    return false;
}

bool cArdelleLaptop::OnClick(float dt)
{
    // The base handles the click first and its answer is returned whatever the buttons below do.
    // They act on release of the left button, and no longer once the solved page is open.
    const bool handled = CRoomBase::OnClick(dt);
    CSpyItem* focused = GetFocusedItem();
    if (m_currentPage == SolvedPage || !focused || PuzzleRoom::LeftButton() != aInputServer::Released)
        return handled;
    if (focused == m_enterButton) {
        // The button searches at once, whether or not m_searchRequested is set.
        Search();
    } else if (focused->IsName("ENTER2")) {
        ShowPage(ListPage);
        ShowMessage("MSG_LIST", true);
    } else if (focused->IsName("ENTER3")) {
        Solve();
    } else if (focused->IsName("ENTER4")) {
        ShowPage(SecondRecordPage);
    } else if (focused->IsName("OKBTN")) {
        ShowPage(ListPage);
    }
    return handled;
}

void cArdelleLaptop::RenderItems()
{
    CRoomBase::RenderItems();
    m_editBoxes.Render();
}

// Null when there is no hub, no locale server or no such text; the numbered loops below use that
// null as their end.
const std::u16string* cArdelleLaptop::Text(const std::string& id) const
{
    const aLocaleServer* locale = m_hub ? m_hub->GetLocaleServer() : nullptr;
    return locale ? locale->FindString(id, m_name) : nullptr;
}

std::vector<std::u16string> cArdelleLaptop::Words(const CSpyItem* field) const
{
    std::vector<std::u16string> words;
    if (field)
        a_splitW(field->GetText(), u", ", words);
    // Only the typed words are lowered. The room's texts are compared as they stand, so they must
    // be in lower case to match.
    for (std::u16string& word : words)
        word = a_toLowerW(word);
    return words;
}

// Compares as sets: each expected word must be typed and nothing else may be. If the texts are "a"
// and "b", the words b, a, a pass, a alone fails in the loop, and a, b, c fails in the last check.
bool cArdelleLaptop::FirstFieldMatches() const
{
    const std::vector<std::u16string> typed = Words(m_edits[0]);
    std::vector<std::u16string> expected;
    for (int n = 1; const std::u16string* text = Text("LINE1_" + std::to_string(n)); ++n) {
        expected.push_back(*text);
        if (!Contains(typed, *text))
            return false;
    }
    return std::all_of(typed.begin(), typed.end(), [&](const std::u16string& w) { return Contains(expected, w); });
}

bool cArdelleLaptop::SecondFieldMatches() const
{
    const std::vector<std::u16string> typed = Words(m_edits[1]);
    std::vector<std::u16string> expected;
    for (int n = 1;; ++n) {
        if (const std::u16string* text = Text("LINE2_" + std::to_string(n))) {
            expected.push_back(*text);
            if (!Contains(typed, *text))
                return false;
            continue;
        }
        // Only number 2 may be missing without ending the list. With LINE2_1 and LINE2_3 but no
        // LINE2_2, one of the LINE2_2_m words must be typed, then the loop goes on to 3 and stops
        // at 4.
        if (n != 2)
            break;
        // One text: its second word may be any of the alternatives.
        bool any = false;
        for (int m = 1; const std::u16string* text = Text("LINE2_2_" + std::to_string(m)); ++m) {
            expected.push_back(*text);
            // The loop goes on after a hit, because each alternative must reach expected;
            // otherwise a second one typed alongside would fail the final check.
            any = any || Contains(typed, *text);
        }
        if (!any)
            return false;
    }
    return std::all_of(typed.begin(), typed.end(), [&](const std::u16string& w) { return Contains(expected, w); });
}

// Compares the field as one string, so spaces, commas and word order count here. A missing text
// expects an empty field, and a null field fails.
bool cArdelleLaptop::WholeFieldMatches(const CSpyItem* field, const std::string& id) const
{
    const std::u16string* expected = Text(id);
    return field && a_toLowerW(field->GetText()) == (expected ? *expected : std::u16string());
}

bool cArdelleLaptop::Search()
{
    if (m_clickSound)
        m_clickSound->Play(false, false);
    // The checks stop at the first mismatch and share one message, so the player is not told which
    // field is wrong.
    if (!FirstFieldMatches() || !SecondFieldMatches() || !WholeFieldMatches(m_edits[2], "LINE4") ||
        !WholeFieldMatches(m_edits[3], "LINE5")) {
        ShowMessage("MSG_NO_RECORDS", true);
        return false;
    }
    ShowResult();
    return true;
}
