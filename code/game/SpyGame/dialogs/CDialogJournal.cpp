/*
 * Connects the journal's window to the room that draws its pages. Clicks pass through Write, which
 * saves the current state and puts a code in its place; the room acts on the code and calls
 * Acknowledge to bring the saved state back. The room itself is drawn from the "journal" window's
 * EndRender event. OneTimeInit clears the room pointer, so SetJournalRoom belongs after it.
 */
#include "game/SpyGame/dialogs/CDialogJournal.h"

#include "umbr/gui/ButtonBase.h"
#include "umbr/gui/StaticImage.h"
#include "umbr/gui/StaticText.h"

namespace {

constexpr uint32_t White = 0xFFFFFFFF;
constexpr uint32_t Grey = 0xFF7F7F7F;

// The colour of a button's picture, or of its text for a text button.
void SetColour(GUI::Widget* widget, uint32_t argb)
{
    // The first matching type decides, and a null or other widget is left alone.
    if (auto* image = dynamic_cast<GUI::StaticImage*>(widget))
        image->SetColor(argb);
    else if (auto* button = dynamic_cast<GUI::ButtonBase*>(widget))
        button->SetTextNormalColor(argb);
    else if (auto* text = dynamic_cast<GUI::StaticText*>(widget))
        text->SetTextNormalColor(argb);
}

void SetButton(GUI::Widget* widget, bool visible, bool enabled)
{
    if (!widget)
        return;
    widget->SetVisible(visible);
    widget->SetEnabled(enabled);
}

aRect ScreenRect(GUI::Widget* widget)
{
    if (!widget)
        return aRect();
    return aRect(widget->GetAbsoluteX(), widget->GetAbsoluteY(), widget->GetWidth(), widget->GetHeight());
}

} // namespace

CDialogJournal::~CDialogJournal() { DisconnectAll(); }

void CDialogJournal::OneTimeInit()
{
    if (m_state != 0)
        return;
    GUI::Widget* root = GetRootWindow();
    m_window = root ? root->FindChild("_Journal", false) : nullptr;
    if (m_window) {
        // No "BeginRender" subscription: a code stays until the journal room restores the state.
        m_window->SetNotifyRender(true);
        // EndRender comes after the window's own drawing, so the room's pages lie on top of it.
        if (GUI::Widget* journal = root->FindChild("journal", false))
            SubscribeEvent(journal, "EndRender", &CDialogJournal::RenderJournalRoom);
        journal_close = m_window->FindChild("journal_close", true);
        page_left = m_window->FindChild("page_left", true);
        page_right = m_window->FindChild("page_right", true);
        page_next = m_window->FindChild("page_next", true);
        page_prev = m_window->FindChild("page_prev", true);
        btn_journal_journal = m_window->FindChild("btn_journal_journal", true);
        btn_journal_guide = m_window->FindChild("btn_journal_guide", true);
        SubscribeEvent(journal_close, "Click", &CDialogJournal::OnClose);
        SubscribeEvent(page_next, "Click", &CDialogJournal::OnNext);
        SubscribeEvent(page_prev, "Click", &CDialogJournal::OnPrev);
        SubscribeEvent(btn_journal_journal, "Click", &CDialogJournal::OnJournalTab);
        SubscribeEvent(btn_journal_guide, "Click", &CDialogJournal::OnGuideTab);
        // Both page-turn buttons start hidden, and the journal tab starts as the active, white
        // one.
        if (page_next)
            page_next->SetVisible(false);
        if (page_prev)
            page_prev->SetVisible(false);
        if (btn_journal_journal) {
            btn_journal_journal->SetVisible(true);
            SetColour(btn_journal_journal, White);
        }
        if (btn_journal_guide) {
            btn_journal_guide->SetVisible(true);
            SetColour(btn_journal_guide, Grey);
        }
    }
    m_journalRoom = nullptr;
    CDialogBase::OneTimeInit();
}

void CDialogJournal::Show()
{
    CDialogBase::Show();
    // State 0 means the setup has not run, so no code is written.
    if (m_state == 0)
        return;
    previousState = m_state;
    m_state = 5;
}

// With state 2, a click on next saves 2 and writes 6, and Acknowledge puts 2 back. Only one state
// is saved, so a code needs its Acknowledge before the next is written.
bool CDialogJournal::Write(int code)
{
    previousState = m_state;
    m_state = code;
    return true;
}

bool CDialogJournal::RenderJournalRoom(const GUI::EventArgs&)
{
    if (m_journalRoom)
        m_journalRoom->Render();
    return true;
}

// The room is borrowed, not owned: pass null before destroying it, or the next draw would call a
// dead object. Render notification is switched along with it, so EndRender is asked for only while
// there is a room.
void CDialogJournal::SetJournalRoom(CJournalRoomView* room)
{
    m_journalRoom = room;
    GUI::Widget* root = GetRootWindow();
    if (GUI::Widget* journal = root ? root->FindChild("journal", false) : nullptr)
        journal->SetNotifyRender(room != nullptr);
}

aRect CDialogJournal::GetLeftPageRect() const { return ScreenRect(page_left); }
aRect CDialogJournal::GetRightPageRect() const { return ScreenRect(page_right); }

// The active tab is white and disabled, the other grey and enabled. An empty journal keeps its tab
// disabled even while the guide is active.
void CDialogJournal::SelectTab(bool journalTabActive, bool journalEmpty)
{
    if (btn_journal_journal) {
        SetColour(btn_journal_journal, journalTabActive ? White : Grey);
        SetButton(btn_journal_journal, true, !journalTabActive && !journalEmpty);
    }
    if (btn_journal_guide) {
        SetColour(btn_journal_guide, journalTabActive ? Grey : White);
        SetButton(btn_journal_guide, true, journalTabActive);
    }
}

// This and SelectTab both set whether the tabs are enabled, so the later call wins.
void CDialogJournal::UpdateButtons()
{
    const bool free = !buttonsLocked;
    for (GUI::Widget* button : {journal_close, page_next, page_prev, btn_journal_guide})
        if (button)
            button->SetEnabled(free);
    if (btn_journal_journal)
        btn_journal_journal->SetEnabled(free && (!m_journalRoom || m_journalRoom->HasJournalPages()));
}
