#pragma once
#include "game/SpyGame/dialogs/CJournalRoomView.h"
#include "umbr/gui/CDialogBase.h"
#include "umbr/util/aRect.h"

#include <cstdint>

// The frame of the journal: close, page-turn and tab buttons, the two page
// rectangles and the "journal" window in which the journal room draws itself.
// Button clicks write their codes (4 close, 6 next, 7 previous, 8 journal tab,
// 9 guide tab; Show writes 5) after saving the state in previousState; the
// journal room acts on a code and writes previousState back.
class CDialogJournal : public CDialogBase {
public:
    ~CDialogJournal() override;
    void OneTimeInit() override;
    void Show() override;

    // The room drawn after the "journal" window, or null (its drawing stops).
    void SetJournalRoom(CJournalRoomView* room);
    aRect GetLeftPageRect() const;
    aRect GetRightPageRect() const;
    // Colours and enabling of the tab buttons for the active tab.
    void SelectTab(bool journalTabActive, bool journalEmpty);
    // Enabling of every button from buttonsLocked and the room's pages.
    void UpdateButtons();
    // A code acted on: the state it replaced comes back.
    void Acknowledge() { m_state = previousState; }

    GUI::Widget* journal_close = nullptr;
    GUI::Widget* page_left = nullptr;
    GUI::Widget* page_right = nullptr;
    GUI::Widget* page_next = nullptr;
    GUI::Widget* page_prev = nullptr;
    GUI::Widget* btn_journal_journal = nullptr;
    GUI::Widget* btn_journal_guide = nullptr;
    int32_t previousState = 0;
    bool buttonsLocked = false;

private:
    bool RenderJournalRoom(const GUI::EventArgs& args);
    bool Write(int code);
    bool OnClose(const GUI::EventArgs&) { return Write(4); }
    bool OnNext(const GUI::EventArgs&) { return Write(6); }
    bool OnPrev(const GUI::EventArgs&) { return Write(7); }
    bool OnJournalTab(const GUI::EventArgs&) { return Write(8); }
    bool OnGuideTab(const GUI::EventArgs&) { return Write(9); }

    CJournalRoomView* m_journalRoom = nullptr;
};
