/*
 * Runs a dialog's life through one state word and the event subscriptions made for its widgets.
 * OneTimeInit moves the state from 0 to 1, after which Show and Hide take effect and switch it
 * between 2 and 1. Result events overwrite the same word through OnResultEvent, which finds the
 * code in a map keyed by widget name.
 */
#include "umbr/gui/CDialogBase.h"

#include "umbr/gui/Server.h"
#include "umbr/gui/WidgetEventArgs.h"
#include "umbr/kernel/a_log.h"

CDialogBase::CDialogBase()
{
    // Every dialog lives in the tree of the current GUI server; a server made
    // again (tests, a restarted GUI) must not leave dialogs on the old root.
    GUI::Server* server = GUI::Server::Find();
    if (!server)
        server = GUI::Server::Get(); // logs the missing server
    // The root is static and shared, so making a dialog replaces it for all dialogs.
    s_rootWindow = server ? server->GetRoot() : nullptr;
}

CDialogBase::~CDialogBase()
{
    // The handlers are bound to this object, so they must be disconnected before it goes away.
    DisconnectAll();
}

void CDialogBase::OneTimeInit()
{
    if (m_state != 0)
        return;
    // A missing window is only logged and the state still advances, which is why the other methods
    // test m_window.
    if (!m_window)
        a_log("CDialogBase::OneTimeInit - dialog window not found");
    // Must be set before Hide, which does nothing in state 0.
    m_state = 1;
    Hide();
}

void CDialogBase::Show()
{
    if (m_state == 0)
        return;
    if (m_window) {
        m_window->SetVisible(true);
        m_window->BringToFront();
    }
    if (GUI::Server* server = GUI::Server::Find())
        server->SetMouseOverWidget(nullptr);
    m_state = 2;
}

bool CDialogBase::IsVisible()
{
    return m_window && m_window->IsVisible(true);
}

void CDialogBase::Hide()
{
    if (m_state == 0)
        return;
    if (m_window)
        m_window->SetVisible(false);
    m_state = 1;
}

int CDialogBase::GetState()
{
    return m_state;
}

aRect CDialogBase::GetRect()
{
    return m_window ? m_window->GetArea() : aRect();
}

bool CDialogBase::Update(float)
{
    return IsVisible();
}

CDialogBase::WidgetRecord* CDialogBase::RecordFor(GUI::Widget* widget)
{
    if (!widget) {
        a_log("CDialogBase - no widget to subscribe to");
        return nullptr;
    }
    // Widgets with the same name share one record, which keeps the latest widget pointer. Map
    // entries do not move, so the returned pointer survives later insertions.
    WidgetRecord& record = m_widgets[widget->GetName()];
    record.widget = widget;
    return &record;
}

bool CDialogBase::SubscribeResult(GUI::Widget* widget, const std::string& eventName, int code)
{
    if (!widget) {
        a_log("CDialogBase - no widget to subscribe to");
        return false;
    }
    // Checked before RecordFor so that a refusal leaves the record untouched. A record holding
    // only plain subscriptions still has -1 and can take a code.
    auto it = m_widgets.find(widget->GetName());
    if (it != m_widgets.end() && it->second.resultCode != -1)
        return false;
    WidgetRecord* record = RecordFor(widget);
    record->connections.push_back(widget->SubscribeEvent(eventName, &CDialogBase::OnResultEvent, this));
    record->resultCode = code;
    return true;
}

bool CDialogBase::OnResultEvent(const GUI::EventArgs& args)
{
    const auto* widgetArgs = dynamic_cast<const GUI::WidgetEventArgs*>(&args);
    if (!widgetArgs || !widgetArgs->widget)
        return false;
    auto it = m_widgets.find(widgetArgs->widget->GetName());
    if (it == m_widgets.end())
        return false;
    // Only the state changes: a widget subscribed with code 3 makes GetState return 3 while the
    // window stays visible.
    m_state = it->second.resultCode;
    return true;
}

bool CDialogBase::OnCloseEvent(const GUI::EventArgs&)
{
    Hide();
    return true;
}

void CDialogBase::SetWindowVisible(bool visible)
{
    if (m_window)
        m_window->SetVisible(visible);
}

void CDialogBase::RenderWindow()
{
    if (m_window)
        m_window->Render();
}

void CDialogBase::DisconnectAll()
{
    for (auto& [name, record] : m_widgets) {
        for (GUI::EventConnectionPtr& connection : record.connections)
            if (connection)
                connection->Disconnect();
        record.connections.clear();
        // Back to -1 so that SubscribeResult accepts this name again.
        record.resultCode = -1;
    }
}
