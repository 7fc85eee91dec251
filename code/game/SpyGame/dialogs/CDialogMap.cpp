/*
 * Keeps the map's list of locations, each with its entrance room, in step with the widgets that
 * show them. AddLocation fills the list and connects the buttons, and a click looks the location
 * up again to publish its entrance with code 3. The counters and completed marks are addressed by
 * entrance, so FindByEntrance first translates back to the location's name.
 */
#include "game/SpyGame/dialogs/CDialogMap.h"

#include "umbr/gui/Server.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_string.h"

namespace {

void SetVisible(GUI::Widget* widget, bool visible)
{
    if (widget)
        widget->SetVisible(visible);
}

} // namespace

CDialogMap::~CDialogMap() { DisconnectAll(); }

void CDialogMap::OneTimeInitMap(bool findAll)
{
    if (m_state != 0)
        return;
    GUI::Widget* root = GetRootWindow();
    m_window = root ? root->FindChild(findAll ? "MapCE" : "Map", false) : nullptr;
    if (m_window) {
        // No handler on the window itself: a code stays until the owner hides the dialog.
        m_window->SetNotifyRender(true);
        m_locationsWidget = m_window->FindChild("Locations", true);
        m_locationInfoWidget = m_window->FindChild("LocationInfo", true);
    }
    CDialogBase::OneTimeInit();
}

void CDialogMap::Show()
{
    CDialogBase::Show();
    // The window goes behind its siblings, so other dialogs stay above the map.
    if (m_window && m_state != 0)
        m_window->SendToBack();
}

GUI::Widget* CDialogMap::Under(GUI::Widget* parent, const std::string& name) const
{
    return parent ? parent->FindChild(name, true) : nullptr;
}

bool CDialogMap::AddLocation(const std::string& location, const std::string& entrance)
{
    // Widget names are built from the location: "Park" has the button "Park" and the widgets
    // "ParkInfo", "ParkNumber", "ParkNumberText" and "ParkCompleted". The information picture is
    // hidden first and comes back only when the location proves usable.
    GUI::Widget* info = Under(m_locationInfoWidget, location + "Info");
    SetVisible(info, false);
    SetVisible(Under(m_locationsWidget, location + "Number"), true);
    SetVisible(Under(m_locationsWidget, location + "NumberText"), true);
    SetVisible(Under(m_locationsWidget, location + "Completed"), false);
    GUI::Widget* button = Under(m_locationsWidget, location);
    if (!button)
        return false;
    // The text "NULL" stands for no entrance; an earlier entry for the location is dropped as
    // well.
    if (entrance == "NULL") {
        button->SetVisible(false);
        m_locations.erase(location);
        return false;
    }
    SetVisible(info, true);
    button->SetVisible(true);
    button->SetEnabled(true);
    SubscribeEvent(button, "Click", &CDialogMap::OnLocationClick);
    // An existing entry gets the new entrance.
    m_locations[location] = entrance;
    return true;
}

void CDialogMap::ClearLocations()
{
    m_locations.clear();
    for (GUI::Widget* parent : {m_locationsWidget, m_locationInfoWidget})
        if (parent)
            for (GUI::Widget* child : parent->GetChildren())
                child->SetVisible(false);
    m_completed.clear();
    // The loop above hid this counter with the other children, so it is shown again last.
    SetVisible(Under(m_locationsWidget, "AllObjectNotFound"), true);
}

void CDialogMap::SetLocations(const std::map<std::string, std::string>& locations)
{
    const std::map<std::string, std::string> copy = locations; // the argument may be our own map
    ClearLocations();
    for (const auto& [location, entrance] : copy)
        AddLocation(location, entrance);
}

void CDialogMap::GetLocations(std::map<std::string, std::string>& out) const
{
    out.clear();
    out.insert(m_locations.begin(), m_locations.end());
}

// The result points at a key inside m_locations and is valid only until that entry is erased or
// the map is cleared.
const std::string* CDialogMap::FindByEntrance(const std::string& entrance) const
{
    for (const auto& [location, target] : m_locations)
        if (target == entrance)
            return &location;
    return nullptr;
}

void CDialogMap::SetLocationCompleted(const std::string& entrance)
{
    const std::string* location = FindByEntrance(entrance);
    if (!location)
        return;
    if (GUI::Widget* button = Under(m_locationsWidget, *location))
        button->SetEnabled(false);
    SetVisible(Under(m_locationsWidget, *location + "Number"), false);
    SetVisible(Under(m_locationsWidget, *location + "NumberText"), false);
    SetVisible(Under(m_locationsWidget, *location + "Completed"), true);
    // The list holds entrances, not location names. An unknown entrance has already returned and
    // is not recorded.
    m_completed.push_back(entrance);
}

void CDialogMap::SetLocationNumber(const std::string& entrance, int32_t count)
{
    const std::string* location = FindByEntrance(entrance);
    if (!location)
        return;
    if (GUI::Widget* text = Under(m_locationsWidget, *location + "NumberText")) {
        const std::string digits = std::to_string(count);
        // Digits and a minus sign are ASCII, so widening them one by one gives valid UTF-16.
        text->SetText(std::u16string(digits.begin(), digits.end()));
    }
}

void CDialogMap::SetFindAllCount(int32_t count)
{
    GUI::Widget* text = Under(m_locationsWidget, "AllObjectNotFound");
    if (!text)
        return;
    aLocaleServer* locale = aLocaleServer::GetInstance();
    const std::u16string format = locale ? locale->GetString("map_find_all", "") : std::u16string();
    // A translation is not trusted as a format: only the one count it is for.
    if (a_isFormatFor(format, "d")) {
        text->SetTextFormatted(format.c_str(), int(count));
        return;
    }
    // A missing translation is passed over without a log entry; a present but unsuitable one is
    // logged and then shown as plain text, with no count put in.
    if (!format.empty())
        a_log("CDialogMap::SetFindAllCount(). Text 'map_find_all' is not a format of one count: '%s'",
              a_toNarrow(format, A_CP_UTF8).c_str());
    text->SetText(format);
}

bool CDialogMap::OnLocationClick(const GUI::EventArgs&)
{
    // Cleared first, so a click that matches no location leaves no earlier entrance behind.
    m_selectedEntrance.clear();
    GUI::Server* server = GUI::Server::Find();
    GUI::Widget* hovered = server ? server->GetHovered() : nullptr;
    if (!hovered)
        return false;
    // All location buttons share this handler, so the widget under the mouse tells which was
    // clicked. Its name has to equal a key of m_locations.
    auto found = m_locations.find(hovered->GetName());
    if (found == m_locations.end())
        return false;
    m_selectedEntrance = found->second;
    m_state = 3;
    return true;
}
