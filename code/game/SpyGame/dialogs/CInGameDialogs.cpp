/*
 * Runs the in-game dialogs as one set and passes calls from the inventory and the rooms to the
 * member that does the work. OneTimeInit has to come first. Each frame Update settles who gets the
 * mouse, runs the GUI and then steps the members in a fixed order, because some need what an
 * earlier step has just found out: a press on the panel is handed to the talk, a shown tip covers
 * the message. Render draws the GUI and then the end notice above it. The show and hide
 * permissions of the inventory strip are flags kept in the panel.
 */
#include "game/SpyGame/dialogs/CInGameDialogs.h"

#include "game/shell/Profile.h"
#include "umbr/gfx/aFont.h"
#include "umbr/gui/Server.h"
#include "umbr/gui/Widget.h"
#include "umbr/kernel/aInputServer.h"

#include <cmath>

void CInGameDialogs::Trace(const char* call)
{
    // Calling an empty std::function throws, so nothing is called while no hook is set.
    if (trace)
        trace(call);
}

// Each member is set up here, with its trace line ahead of the call, so a run that stops shows the
// member it stopped in. A member added to the set needs its call here, and one in HideAllDialogs
// if it is to close with the rest.
void CInGameDialogs::OneTimeInit()
{
    Trace("panel.OneTimeInit");
    panel.OneTimeInit();
    Trace("message.OneTimeInit");
    message.OneTimeInit();
    // The resource manager has to exist by now, as Init takes the notice's sound and duration from
    // it and a second Init returns without looking again.
    Trace("endNotice.Init");
    endNotice.Init();
    Trace("itemIdent.OneTimeInit");
    itemIdent.OneTimeInit();
    Trace("pickItem.OneTimeInit");
    pickItem.OneTimeInit();
    Trace("pickEvidence.OneTimeInit");
    pickEvidence.OneTimeInit();
    Trace("invCard.OneTimeInit");
    invCard.OneTimeInit();
    Trace("hint.OneTimeInit");
    hint.OneTimeInit();
    Trace("eventForItem.OneTimeInit");
    eventForItem.OneTimeInit();
    Trace("inGameMenu.OneTimeInit");
    inGameMenu.OneTimeInit();
    Trace("confirmSaveExit.OneTimeInit");
    confirmSaveExit.OneTimeInit();
    Trace("scenePlayer.OneTimeInit");
    scenePlayer.OneTimeInit();
    Trace("searchFinish.OneTimeInit");
    searchFinish.OneTimeInit();
    Trace("locFinish.OneTimeInit");
    locFinish.OneTimeInit();
    Trace("solveConfirm.OneTimeInit");
    solveConfirm.OneTimeInit();
    Trace("tipManager.Init");
    tipManager.Init("gamedata:tips.ini");
    Trace("helpPers.OneTimeInit");
    helpPers.OneTimeInit();
    Trace("speakPersonages.OneTimeInit");
    speakPersonages.OneTimeInit();
    Trace("phoneRing.OneTimeInit");
    phoneRing.OneTimeInit();
    Trace("yesNo.OneTimeInit");
    yesNo.OneTimeInit();
    Trace("flashPlayer.OneTimeInit");
    flashPlayer.OneTimeInit();
    Trace("journal.OneTimeInit");
    journal.OneTimeInit();
    Trace("map.OneTimeInitMap");
    map.OneTimeInitMap(false);
    // One class serves both map dialogs; the flag is the sole difference in how the two are set
    // up.
    Trace("mapCE.OneTimeInitMap");
    mapCE.OneTimeInitMap(true);
    Trace("intro.OneTimeInit");
    intro.OneTimeInit();
}

// The message's pass-through state is settled before the GUI runs, so the GUI works with this
// frame's mouse position. The members' own steps follow the GUI.
void CInGameDialogs::Update(float dt, CSpyItem* cursorItem, bool autoSlide)
{
    // The word's box reaches over the open inventory strip's top: there the
    // strip takes the mouse, and a press closes the word as well (on the
    // strip's title it only closes the word: the strip stays open). A tip's
    // balloon over the strip takes its presses alone.
    if (aInputServer* input = aInputServer::Get()) {
        int x = 0, y = 0;
        input->GetMousePos(x, y);
        const bool overStrip =
            message.IsVisible() && panel.IsPointOverInventory(x, y) && !tipManager.IsOnBalloon(x, y);
        // Set in both directions on each frame with an input server: once the mouse leaves the
        // strip, or a balloon covers it, the box takes the mouse again.
        message.LetMouseThrough(overStrip);
        if (overStrip && input->GetMouseButtonState(aInputServer::Left) == aInputServer::Pressed) {
            // The press counts for both sides: the message is told of it here, and the panel's two
            // flags are set before panel.Update runs in this same frame.
            message.PassPress();
            panel.pressClosedWord = panel.pressThroughWord = true;
        }
    }
    Trace("GUI.Update");
    if (GUI::Server* gui = GUI::Server::Find())
        gui->Update(dt);
    // The photo takes clicks only while a message text is kept and its box is closed.
    if (!g_profile.findAllMode && panel.GetPhoto())
        panel.GetPhoto()->SetStatic(message.GetLastText().empty() || message.IsVisible());
    Trace("panel.Update");
    // Has to run before the talk is stepped, because the grey journal button is read right after
    // this call and the answer goes into speakPersonages.pressTaken.
    panel.Update(dt, cursorItem, autoSlide);
    // The greyed journal button pressed during a talk answers that press (it
    // says why it does not open); the talk keeps its line.
    speakPersonages.pressTaken = speakPersonages.IsVisible() && !panel.interactive && panel.IsGreyCardsPressed();
    // pressTaken is written afresh each frame and so falls back to false by itself; cardsRefused
    // is raised here and not cleared in this method.
    if (speakPersonages.pressTaken)
        panel.cardsRefused = true;
    Trace("message.Update");
    // A tip over the play hides Mira's word: the word waits for it to close.
    message.SetCovered(tipManager.IsTipShown());
    // The tip manager is stepped further down, so a tip that opens or closes there reaches the
    // message one frame later.
    message.Update(dt);
    Trace("hint.Update");
    hint.Update(dt);
    Trace("endNotice.Update");
    endNotice.Update(dt);
    Trace("scenePlayer.Update");
    scenePlayer.Update(dt);
    Trace("tipManager.Update");
    tipManager.Update(dt);
    Trace("speakPersonages.Update");
    speakPersonages.Update(dt);
    Trace("phoneRing.Update");
    phoneRing.Update(dt);
    Trace("flashPlayer.Update");
    flashPlayer.Update(dt);
}

// With drawMessage false the message window is hidden just for the GUI pass and then put back, so
// the caller finds it as it was. A message that was already hidden stays hidden either way.
void CInGameDialogs::Render(bool drawMessage)
{
    GUI::Widget* window = message.GetWindow();
    const bool messageShown = window && window->IsVisible(true);
    if (messageShown && !drawMessage)
        message.SetWindowVisible(false);
    if (GUI::Server* gui = GUI::Server::Find())
        gui->Render();
    // Comes after the GUI so that the darkening lies over the dialogs; a notice that is not
    // showing returns at once.
    endNotice.Draw();
    if (window)
        message.SetWindowVisible(messageShown);
}

// The calls are made whether or not a dialog is open, so each Hide here has to cope with a closed
// dialog. The intro is left out and needs its own call to close.
void CInGameDialogs::HideAllDialogs()
{
    Trace("message.Hide");
    message.Hide();
    // Ends the picture at once, without its fade; the notice's sound is not stopped by this.
    Trace("endNotice.Stop");
    endNotice.Stop();
    Trace("itemIdent.Hide");
    itemIdent.Hide();
    Trace("pickItem.Hide");
    pickItem.Hide();
    Trace("pickEvidence.Hide");
    pickEvidence.Hide();
    Trace("invCard.Hide");
    invCard.Hide();
    Trace("hint.Hide");
    hint.Hide();
    Trace("eventForItem.Hide");
    eventForItem.Hide();
    Trace("inGameMenu.Hide");
    inGameMenu.Hide();
    Trace("confirmSaveExit.Hide");
    confirmSaveExit.Hide();
    Trace("scenePlayer.Stop");
    scenePlayer.Stop();
    Trace("searchFinish.Hide");
    searchFinish.Hide();
    Trace("locFinish.Hide");
    locFinish.Hide();
    Trace("solveConfirm.Hide");
    solveConfirm.Hide();
    Trace("tipManager.HideTip");
    tipManager.HideTip();
    Trace("helpPers.Hide");
    helpPers.Hide();
    Trace("speakPersonages.Hide");
    speakPersonages.Hide();
    Trace("phoneRing.Hide");
    phoneRing.Hide();
    Trace("yesNo.Hide");
    yesNo.Hide();
    // Hiding the movie dialog also brings back the music that played before the movie.
    Trace("flashPlayer.Hide");
    flashPlayer.Hide();
    Trace("journal.Hide");
    journal.Hide();
    Trace("map.Hide");
    map.Hide();
    Trace("mapCE.Hide");
    mapCE.Hide();
}

void CInGameDialogs::HideAll()
{
    Trace("panel.Hide");
    panel.Hide();
    HideAllDialogs();
}

void CInGameDialogs::ShowMessage(const std::string& textId, const std::string& section, bool longTimeout)
{
    if (longTimeout)
        message.ShowTextByIdTimed(textId, section, 30.f);
    else
        message.ShowTextById(textId, section);
}

void CInGameDialogs::ShowMessageText(const std::u16string& text, bool longTimeout)
{
    if (longTimeout)
        message.ShowTextTimed(text, 30.f);
    else
        message.ShowText(text);
}

void CInGameDialogs::ShowMessageHeld(const std::string& textId, const std::string& section)
{
    message.ShowTextByIdHeld(textId, section);
}

// ---- the panel's services for the inventory --------------------------------

aRect CInGameDialogs::GetInventoryRect() const { return panel.GetInventoryRect(); }
void CInGameDialogs::ShowInventoryPanel() { panel.ShowInventoryPanel(); }
void CInGameDialogs::EnableScrollArrows(bool back, bool forward) { panel.EnableScrollArrows(back, forward); }
int CInGameDialogs::GetPanelState() { return panel.GetState(); }
// Static members of the panel class, so there is one pair of tooltip widgets however many panels
// exist.
GUI::Widget* CInGameDialogs::GetItemTooltip() const { return CDialogSpyGamePanel::HelpForItem; }
GUI::Widget* CInGameDialogs::GetItemTooltipText() const { return CDialogSpyGamePanel::HelpForItemText; }

void CInGameDialogs::SetCurrentRoom(CRoomBase* room) { panel.room = room; }
bool CInGameDialogs::IsPointOverMessage(int x, int y) { return message.HitTest(x, y); }
bool CInGameDialogs::IsPointOverPanel(int x, int y) const { return panel.IsPointOverPanel(x, y); }
void CInGameDialogs::ShowIspyPanel(bool show) { panel.ShowIspyPanel(show); }
void CInGameDialogs::ResetIspyPanel() { panel.ResetIspyPanel(); }
void CInGameDialogs::SetIspyList(std::vector<TaskInfo>* tasks, const std::string& section, bool keepSlots)
{
    panel.SetIspyList(tasks, section, keepSlots);
}
void CInGameDialogs::SetPanelInteractive(bool active) { panel.interactive = active; }
// Reads the same flag that SetInventoryAutoHide and AllowInventoryHide write, so the last call of
// either one counts.
bool CInGameDialogs::IsInventoryAutoHide() const { return panel.inventorySlide.canHide; }
void CInGameDialogs::SetInventoryAutoHide(bool hide) { panel.inventorySlide.canHide = hide; }
// The button is looked up by name on each call; without a window or a button of that name nothing
// happens.
void CInGameDialogs::ShowSolveButton(bool show)
{
    GUI::Widget* window = panel.GetWindow();
    if (GUI::Widget* button = window ? window->FindChild("solve_button", true) : nullptr)
        button->SetVisible(show);
}
bool CInGameDialogs::IsMessageVisible() { return message.IsVisible(); }
// A text waiting behind a held one has not been read either: what waits on the
// words goes on once the player has seen them all.
bool CInGameDialogs::IsMessageUnread()
{
    // A closed box is not unread, an open one is until it has been read, and a read one still
    // counts as unread while another text waits behind it.
    return message.IsVisible() && (!message.IsRead() || !message.GetWaitingText().empty());
}

void CInGameDialogs::HideMessage() { message.Hide(); }

void CInGameDialogs::PassPressThroughMessage() { message.PassPress(); }
bool CInGameDialogs::IsMessageJustGoneByItself() { return message.IsJustGoneByItself(); }
bool CInGameDialogs::IsMessageJustClickedAwayAt(int x, int y) { return message.IsJustClickedAwayAt(x, y); }

bool CInGameDialogs::CloseMessage() { return message.Close(); }

// Closes the box if it still shows this text, so a caller does not close a message that has
// replaced its own. The tests run left to right: with a hidden box or another text Close is not
// reached and the result is false.
bool CInGameDialogs::CloseMessageShowing(const std::u16string& text)
{
    return message.IsVisible() && message.GetLastText() == text && message.Close();
}

void CInGameDialogs::HideInventoryPanel(bool atOnce) { panel.HideInventoryPanel(atOnce); }

void CInGameDialogs::AllowInventoryShow(bool allowed) { panel.inventorySlide.canShow = allowed; }

void CInGameDialogs::AllowInventoryHide(bool allowed) { panel.inventorySlide.canHide = allowed; }

void CInGameDialogs::EnableMapAndCards(bool enabled)
{
    // Either button may be absent from the layout; the other one is still set.
    for (GUI::Widget* button : {panel.GetMapButton(), panel.GetCardsButton()})
        if (button)
            button->SetEnabled(enabled);
}

void CInGameDialogs::ShowRestorePanel(bool show) { panel.ShowRestorePanel(show); }

void CInGameDialogs::SetRestoreTasks(const std::vector<std::string>& ids) { panel.SetRestoreTasks(ids); }

void CInGameDialogs::SetRestoreTaskText(int index, const std::string& id) { panel.SetRestoreTaskText(index, id); }

void CInGameDialogs::SetRestoreTaskDone(int index) { panel.SetRestoreTaskDone(index); }
bool CInGameDialogs::IsRestoreTaskDone(int index) const { return panel.IsRestoreTaskDone(index); }

bool CInGameDialogs::IsPointOverSlidingPanels(int x, int y) const
{
    return panel.IsPointOverSidePanel(x, y, 0) || panel.IsPointOverSidePanel(x, y, 1) ||
           panel.IsPointOverIspyPanel(x, y) || panel.IsPointOverInventory(x, y);
}
void CInGameDialogs::SetItemsPanelAlpha(float alpha)
{
    if (CDialogSpyGamePanel::PanelItems)
        CDialogSpyGamePanel::PanelItems->SetAlpha(alpha);
}

void CInGameDialogs::ShowItemsPanelDesc(bool show)
{
    if (CDialogSpyGamePanel::PanelItemsDesc)
        CDialogSpyGamePanel::PanelItemsDesc->SetVisible(show);
}

// Fits the caption box to its text: the text is measured, the box gets 16 pixels more on each
// side, and both are centred again. A measured width of 100 gives a box 132 wide, placed 66 left
// of ItemDescriptionCenterX, with the text at x 16. Missing widgets are skipped.
void CInGameDialogs::ShowItemCaption(const std::u16string& caption)
{
    GUI::Widget* text = CDialogSpyGamePanel::ItemDescriptionText;
    GUI::Widget* box = CDialogSpyGamePanel::ItemDescription;
    if (text) {
        text->SetText(caption);
        // Stays 0 without a font, which leaves a text of width 0 and a box of 32.
        float measured = 0.f;
        if (aFont* font = text->GetFont(false)) {
            // The size goes in before measuring; otherwise the width would be that of whatever
            // size the font was last set to.
            font->setSize(text->GetFontSize(false));
            measured = font->getTextSize(caption).x;
        }
        // Rounded to the nearest pixel, 100.6 to 101, as widget sizes are whole numbers.
        const int width = int(std::lround(measured));
        text->SetSize(width, text->GetHeight());
        if (box) {
            box->SetSize(width + 32, box->GetHeight());
            // The centre comes from the panel class and not from the box's present place, so the
            // halving of odd widths does not add up from caption to caption.
            box->SetPosition(CDialogSpyGamePanel::ItemDescriptionCenterX - (width + 32) / 2, box->GetArea().y);
            text->SetPosition((box->GetWidth() - width) / 2, text->GetArea().y);
        }
    }
    // Comes last, so the box does not appear with the old caption or size.
    ShowItemsPanelDesc(true);
}
