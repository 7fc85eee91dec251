// The journal frame: the codes of Show and the buttons, the tab and lock table,
// the journal room's drawing and the page rectangles.
#include "game/SpyGame/dialogs/tests/DialogsTestSupport.h"
#include "umbr/gui/StaticImage.h"
#include "umbr/gui/WidgetEventArgs.h"

using namespace dialogstest;

namespace {

// A panel with a button named like the journal's drawing window comes first.
const char* JournalLayout = R"(
widget Panel
{
    AreaRect    0 0 100 100
    widget journal
    {
        AreaRect    0 0 50 50
    }
}
window _Journal
{
    AreaRect    100 50 800 600
    Visible     0
    widget journal_close
    {
        AreaRect 760 0 40 40
    }
    widget page_left
    {
        AreaRect 40 60 340 480
    }
    widget page_right
    {
        AreaRect 420 60 340 480
    }
    widget page_next
    {
        AreaRect 700 550 40 40
    }
    widget page_prev
    {
        AreaRect 60 550 40 40
    }
    staticimage btn_journal_journal
    {
        AreaRect 0 100 40 80
    }
    staticimage btn_journal_guide
    {
        AreaRect 0 200 40 80
    }
}
widget journal
{
    AreaRect    0 0 1024 768
}
)";

// A journal room that counts its Render calls and reports pages as the test sets them.
class Room : public CJournalRoomView {
public:
    void Render() override { ++renders; }
    bool HasJournalPages() const override { return pages; }
    int renders = 0;
    bool pages = true;
};

class JournalTest : public DialogsTest {
protected:
    CDialogJournal& Journal() { return set->journal; }
    // Launches the event on the button itself, with the button as the event's widget; no pointer
    // position or overlap plays a part.
    void Press(GUI::Widget* button)
    {
        GUI::WidgetEventArgs args(button);
        button->LaunchEvent("Click", args);
    }
    // The cast is unchecked, so pass only widgets declared as staticimage, as the two tab buttons
    // are.
    uint32_t Colour(GUI::Widget* widget) { return static_cast<GUI::StaticImage*>(widget)->GetColor().ToARGB(); }
};

TEST_F(JournalTest, ShowLeavesFiveOverTwoAndClicksKeepThePreviousCode)
{
    Build(JournalLayout);
    EXPECT_EQ(Journal().GetState(), 1);
    EXPECT_FALSE(Journal().page_next->IsVisible(true));
    EXPECT_FALSE(Journal().page_prev->IsVisible(true));
    // The second Show starts from code 5 and must still end at 5 over 2, so the previous code is
    // not just the one left from before.
    for (int i = 0; i < 2; ++i) {
        Journal().Show();
        EXPECT_EQ(Journal().GetState(), 5);
        EXPECT_EQ(Journal().previousState, 2);
    }
    // Drawing does not reset the code.
    Draw();
    EXPECT_EQ(Journal().GetState(), 5);

    const struct {
        GUI::Widget* CDialogJournal::* button;
        int code;
    } buttons[] = {
        {&CDialogJournal::journal_close, 4},      {&CDialogJournal::page_next, 6},
        {&CDialogJournal::page_prev, 7},          {&CDialogJournal::btn_journal_journal, 8},
        {&CDialogJournal::btn_journal_guide, 9},
    };
    // Show puts the pair back to 5 over 2 for each row. For page_next the codes then run 6 over 5
    // and, after the guide click, 9 over 6.
    for (const auto& b : buttons) {
        Journal().Show();
        Press(Journal().*b.button);
        EXPECT_EQ(Journal().GetState(), b.code);
        EXPECT_EQ(Journal().previousState, 5);
        // A second click in the same frame keeps the first code as the previous state.
        Press(Journal().btn_journal_guide);
        // The last row clicks the guide button twice and expects 9 over 9: a repeated code is
        // still moved to the previous state.
        EXPECT_EQ(Journal().GetState(), 9);
        EXPECT_EQ(Journal().previousState, b.code);
    }
}

// Checks two steps in turn: SelectTab sets the colours and a first enabling, then UpdateButtons
// sets the enabling again from the lock and the room.
TEST_F(JournalTest, TabsAndLockDecideColoursAndEnabling)
{
    Build(JournalLayout);
    Room room;
    // The first five columns are the input, the last two the enabling expected after
    // UpdateButtons. A lock disables both tabs. Without it the guide is enabled, and the journal
    // tab is disabled just in the rows whose room has no pages.
    const struct {
        bool journalTab, empty, locked, withRoom, pages;
        bool journalEnabled, guideEnabled;
    } cases[] = {
        {true, false, false, false, false, true, true},
        {false, false, false, false, false, true, true},
        {true, false, false, true, true, true, true},
        {true, true, false, true, false, false, true},
        {false, true, false, true, false, false, true},
        {true, false, true, true, true, false, false},
        {false, false, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.journalTab << c.empty << c.locked << c.withRoom << c.pages);
        room.pages = c.pages;
        // The last row passes null, so the journal is not left with a pointer to the local room
        // when the test ends.
        Journal().SetJournalRoom(c.withRoom ? &room : nullptr);
        Journal().SelectTab(c.journalTab, c.empty);
        // The selected tab is drawn in full white, the other in opaque grey at about half
        // brightness.
        EXPECT_EQ(Colour(Journal().btn_journal_journal), c.journalTab ? 0xFFFFFFFFu : 0xFF7F7F7Fu);
        EXPECT_EQ(Colour(Journal().btn_journal_guide), c.journalTab ? 0xFF7F7F7Fu : 0xFFFFFFFFu);
        // After SelectTab alone the selected tab's button is disabled, and the journal button also
        // when the journal is empty. In the first row it is off here and on again after
        // UpdateButtons.
        EXPECT_EQ(Journal().btn_journal_journal->IsEnabled(true), !c.journalTab && !c.empty);
        EXPECT_EQ(Journal().btn_journal_guide->IsEnabled(true), c.journalTab);
        Journal().buttonsLocked = c.locked;
        Journal().UpdateButtons();
        EXPECT_EQ(Journal().btn_journal_journal->IsEnabled(true), c.journalEnabled);
        EXPECT_EQ(Journal().btn_journal_guide->IsEnabled(true), c.guideEnabled);
        // The close and page buttons depend on the lock alone, not on the tab or the room.
        for (GUI::Widget* button : {Journal().journal_close, Journal().page_next, Journal().page_prev})
            EXPECT_EQ(button->IsEnabled(true), !c.locked);
    }
}

TEST_F(JournalTest, RoomDrawsOnlyWhileSetAndPagesAreScreenRects)
{
    Build(JournalLayout);
    Room room;
    // Two widgets are named "journal". The top-level one must become the drawing window, although
    // the panel's button comes first in the layout.
    GUI::Widget* window = gui->GetRoot()->FindChild("journal", false);
    GUI::Widget* button = Find("Panel")->FindChild("journal", false);
    Journal().SetJournalRoom(&room);
    EXPECT_TRUE(window->IsNotifyRender());
    Draw();
    EXPECT_EQ(room.renders, 1);
    EXPECT_FALSE(button->IsNotifyRender());
    // Without a room the window stops asking for render calls, so the next Draw leaves the count
    // at 1.
    Journal().SetJournalRoom(nullptr);
    EXPECT_FALSE(window->IsNotifyRender());
    Draw();
    EXPECT_EQ(room.renders, 1);

    // The window's corner (100, 50) is added to each page's own: (40, 60) gives (140, 110) and
    // (420, 60) gives (520, 110). The sizes stay the same.
    EXPECT_EQ(Journal().GetLeftPageRect(), aRect(140, 110, 340, 480));
    EXPECT_EQ(Journal().GetRightPageRect(), aRect(520, 110, 340, 480));
}

} // namespace
