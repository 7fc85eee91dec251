#pragma once
#include <string>
#include <vector>

class CRoomBase;
struct TaskInfo;

// What a room asks of the in-game interface, handed on by the in-game dialog
// set: the message box, the game panel's hit test, its sliding panels and
// hidden-object list, its active flag, the inventory strip's automatic hiding
// and the items panel with the caption of an item flying to the inventory.
class CRoomDialogs {
public:
    virtual ~CRoomDialogs() = default;

    virtual void SetCurrentRoom(CRoomBase* room) = 0;
    // The localised text in the message box; 30 s when longTimeout.
    virtual void ShowMessage(const std::string& textId, const std::string& section, bool longTimeout) = 0;
    virtual void ShowMessageText(const std::u16string& text, bool longTimeout) = 0;
    // The localised text held in the message box until the player clicks it away.
    virtual void ShowMessageHeld(const std::string& textId, const std::string& section)
    {
        ShowMessage(textId, section, true);
    }
    virtual bool IsPointOverMessage(int x, int y) = 0;
    virtual bool IsPointOverPanel(int x, int y) const = 0;
    virtual void ShowInventoryPanel() = 0;
    virtual void ShowIspyPanel(bool show) = 0;
    virtual void ResetIspyPanel() = 0;
    virtual void SetIspyList(std::vector<TaskInfo>* tasks, const std::string& section, bool keepSlots) = 0;
    // The panel's hint recharge and inventory sliding run only while it is active.
    virtual void SetPanelInteractive(bool active) = 0;
    virtual bool IsInventoryAutoHide() const = 0;
    virtual void SetInventoryAutoHide(bool hide) = 0;
    // "panel_items" alpha; "panel_items_desc" shown or hidden.
    virtual void SetItemsPanelAlpha(float alpha) = 0;
    virtual void ShowItemsPanelDesc(bool show) = 0;
    // The caption in "item_description_text", its box "item_description" sized
    // to it and centred where the panel placed it; the description shown.
    virtual void ShowItemCaption(const std::u16string& caption) = 0;
    // The panel's "solve_button" shown or hidden.
    virtual void ShowSolveButton(bool /*show*/) {}
    // The message box is on screen.
    virtual bool IsMessageVisible() { return false; }
    // The message box is on screen and not yet shown as long as its words take to read.
    virtual bool IsMessageUnread() { return IsMessageVisible(); }
    // The message box is fading out or went less than half a second ago, its
    // countdown over: a press now was meant to close it.
    virtual bool IsMessageJustGoneByItself() { return false; }
    // The message box was clicked away a moment ago from that point.
    virtual bool IsMessageJustClickedAwayAt(int /*x*/, int /*y*/) { return false; }
    // The message box closed.
    virtual void HideMessage() {}
    // A press on the message box went on to the room's thing below it.
    virtual void PassPressThroughMessage() {}
    // The message box starts fading out; true when it was visible.
    virtual bool CloseMessage() { return false; }
    // The same, only while the box shows that text.
    virtual bool CloseMessageShowing(const std::u16string& /*text*/) { return false; }
    // The inventory strip slides away (atOnce: without sliding).
    virtual void HideInventoryPanel(bool /*atOnce*/) {}
    // Whether the inventory strip may slide in, and out.
    virtual void AllowInventoryShow(bool /*allowed*/) {}
    virtual void AllowInventoryHide(bool /*allowed*/) {}
    // The panel's map and cards buttons enabled or disabled.
    virtual void EnableMapAndCards(bool /*enabled*/) {}
    // The point lies over a side panel, the hidden-object list or the inventory strip.
    virtual bool IsPointOverSlidingPanels(int /*x*/, int /*y*/) const { return false; }
    // The restore list of the panel: shown or hidden, its task texts by id, the
    // text of one task, one task struck through, whether it is.
    virtual void ShowRestorePanel(bool /*show*/) {}
    virtual void SetRestoreTasks(const std::vector<std::string>& /*ids*/) {}
    virtual void SetRestoreTaskText(int /*index*/, const std::string& /*id*/) {}
    virtual void SetRestoreTaskDone(int /*index*/) {}
    virtual bool IsRestoreTaskDone(int /*index*/) const { return false; }
};
