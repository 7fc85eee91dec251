#pragma once
#include "umbr/gui/EventArgs.h"
#include "umbr/gui/EventConnection.h"
#include "umbr/gui/Widget.h"
#include "umbr/util/aRect.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Base of every dialog. A dialog does not build widgets: its window is a hidden
// child of the GUI root made by the layouts, found by name in the derived
// OneTimeInit. The state word doubles as the dialog's result: 0 not
// initialised, 1 hidden, 2 shown, 3 and above a code written by a widget event
// that the owner polls with GetState.
//
// Pattern of a derived OneTimeInit: return unless the state is 0; find the
// window under GetRootWindow(); set its NotifyRender flag and
// SubscribeResult(window, "BeginRender", 2), so that a result code falls back
// to 2 when the window is drawn again; subscribe the buttons; look up the
// other widgets; then call CDialogBase::OneTimeInit.
class CDialogBase {
public:
    // Takes the GUI server's root window (see GetRootWindow).
    CDialogBase();
    // Removes every subscription the dialog made; the window stays.
    virtual ~CDialogBase();
    CDialogBase(const CDialogBase&) = delete;
    CDialogBase& operator=(const CDialogBase&) = delete;

    // State 0 only: state 1, then Hide.
    virtual void OneTimeInit();
    // Not in state 0: window shown and raised, the hovered widget cleared, state 2.
    virtual void Show();
    // The window's own visible flag (ancestors not considered).
    virtual bool IsVisible();
    // Not in state 0: window hidden, state 1.
    virtual void Hide();
    virtual int GetState();
    // The window's area rectangle.
    virtual aRect GetRect();

    // The default per-frame step: IsVisible.
    bool Update(float dt);
    // The named event of the widget writes `code` into the state. Refused (false)
    // when the widget's name already carries a result code.
    bool SubscribeResult(GUI::Widget* widget, const std::string& eventName, int code);
    // A member handler of the dialog for the named event of the widget; any
    // number per widget.
    template <class T>
    void SubscribeEvent(GUI::Widget* widget, const std::string& eventName, bool (T::*handler)(const GUI::EventArgs&))
    {
        if (WidgetRecord* record = RecordFor(widget))
            record->connections.push_back(widget->SubscribeEvent(eventName, handler, static_cast<T*>(this)));
    }
    // The handler SubscribeResult binds: the state takes the result code of the
    // raising widget's name; false when that name has no record.
    bool OnResultEvent(const GUI::EventArgs& args);
    // Hides the dialog (the actual dialog's Hide).
    bool OnCloseEvent(const GUI::EventArgs& args);
    // Shows or hides the window, the state unchanged.
    void SetWindowVisible(bool visible);
    // Draws the window alone, outside the GUI server's drawing of the tree.
    void RenderWindow();
    // Ends every subscription and sets the result codes back to -1; the records stay.
    void DisconnectAll();

    // The GUI root every dialog looks its window up from: the root of the GUI
    // server that existed when the last dialog was made (null without a server).
    static GUI::Widget* GetRootWindow() { return s_rootWindow; }
    GUI::Widget* GetWindow() const { return m_window; }

protected:
    struct WidgetRecord {
        int32_t resultCode = -1;
        GUI::Widget* widget = nullptr;
        std::vector<GUI::EventConnectionPtr> connections;
    };

    // The record of the widget's name, made when missing; null for no widget.
    WidgetRecord* RecordFor(GUI::Widget* widget);
    const std::map<std::string, WidgetRecord>& GetWidgetRecords() const { return m_widgets; }

    GUI::Widget* m_window = nullptr;
    int32_t m_state = 0;

private:
    static inline GUI::Widget* s_rootWindow = nullptr;
    std::map<std::string, WidgetRecord> m_widgets;
};
