/*
 * Keeps the player profiles in memory and on disk, and runs the dialog that picks, adds and
 * deletes them. GUI events enter through the On... handlers, which call operations such as
 * ConfirmNewProfile or DeleteSelected; those change m_profiles and m_selected, and RefreshList
 * then updates the rows and calls Save. The current profile is a separate copy outside the list,
 * and m_mode decides which copy wins in Save: the selected entry while a dialog is open, the
 * current profile once it is closed. Widgets are reached through WidgetRef, which gives null when
 * they are gone, so the operations also run without a GUI.
 */
#include "game/shell/ProfilesManager.h"

#include "umbr/gui/KeybEventArgs.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeFile.h"
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_string.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {
// Names are Windows-1251 bytes; the log is UTF-8.
std::string LogText(const std::string& name) { return a_toNarrow(a_cp1251ToWide(name), A_CP_UTF8); }

std::string TrimBlanks(const std::string& text)
{
    // Only the space counts as blank. In "  Max " the first letter is at 2 and the last at 4, so 4
    // - 2 + 1 = 3 characters are taken. A text of blanks alone must leave early, since substr
    // throws when it starts at npos.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::u16string Folded(const std::string& name) { return a_toLowerW(a_cp1251ToWide(name)); }

// Keeps a file that could not be read out of the way of the next save.
void MoveAside(const std::string& path)
{
    // std::filesystem knows nothing of prefixes such as "userappdata:", so the path is turned into
    // a disk path first.
    const std::string disk = aFileServer::translate(path).path;
    const std::string bad = disk + ".bad";
    std::error_code ec;
    // The error_code overload reports a failed rename instead of throwing. An earlier ".bad" file
    // is replaced, so just the latest one is kept.
    std::filesystem::rename(disk, bad, ec);
    if (ec)
        a_log("Cannot move the damaged profiles file to %s: %s", bad.c_str(), ec.message().c_str());
    else
        a_log("Damaged profiles file moved to %s", bad.c_str());
}

// Both are compared with KeybEventArgs::key in OnNameKey and must stay in that numbering.
constexpr int32_t KeyEscape = 1;
constexpr int32_t KeyEnter = 28;

GUI::Widget* FindBelow(GUI::Widget* parent, const char* name)
{
    return parent ? parent->FindChild(name, true) : nullptr;
}

// In the given window first, then anywhere below the root.
GUI::Widget* FindIn(GUI::Widget* window, GUI::Widget* root, const char* name)
{
    GUI::Widget* found = FindBelow(window, name);
    return found ? found : FindBelow(root, name);
}

void SetShown(GUI::Widget* widget, bool visible)
{
    if (widget)
        widget->SetVisible(visible);
}

void Raise(GUI::Widget* widget)
{
    if (widget) {
        widget->BringToFront();
        widget->SetVisible(true);
    }
}
} // namespace

ProfilesManager::WidgetRef::WidgetRef(GUI::Widget* widget) : m_widget(widget)
{
    if (widget)
        m_guard.emplace(widget);
}

ProfilesManager::ProfilesManager() : ProfilesManager(g_profile) {}

// The profile is held by reference: it must outlive the manager, and Load, Save and the dialog
// write into it directly.
ProfilesManager::ProfilesManager(Profile& current) : aSerializeEntity("<profiles>", 0), m_current(current) {}

// The handlers were subscribed with this object as their target, so no connection may outlast it.
ProfilesManager::~ProfilesManager() { DisconnectAll(); }

std::string ProfilesManager::GetFileName()
{
    const std::string& app = Profile::GetAppName();
    return "userappdata:" + Profile::GetCompany() + "/" + app + "/" + app + "_profiles.dat";
}

void ProfilesManager::Load()
{
    const std::string path = GetFileName();
    if (file_exists(path)) {
        m_profiles.clear();
        m_selected = -1;
        aSerialize::aSerializeFile file;
        try {
            file.OpenLoad(path);
            aSerialize::SerializeEntity(file, *this);
            file.Close();
            // The file holds no index. The selection is found again from the name of the current
            // profile, which Serialize has just read; no match leaves -1.
            m_selected = FindByName(m_current.name);
        } catch (const aSerialize::aSerializeException& e) {
            a_log("Error loading profiles: %s", e.GetDescription().c_str());
            file.Abort();
            // Entries read before the error stay in the list but unselected, so Save copies
            // nothing between them and the current profile until one is selected.
            m_selected = -1;
            MoveAside(path);
        }
    }

    a_logString("Profiles list");
    for (size_t i = 0; i < m_profiles.size(); ++i)
        a_log("%c %s", int(i) == m_selected ? '*' : ' ', LogText(m_profiles[i].name).c_str());
}

void ProfilesManager::Save()
{
    // With an open dialog the choice lies in the list, so the entry overwrites the current
    // profile; with a closed one the current profile overwrites its entry. If entry B is selected
    // while A is current, list mode leaves both as B and closed mode leaves both as A. Without a
    // selection the two stay apart.
    if (HasSelection()) {
        if (m_mode == ModeFirstProfile || m_mode == ModeList)
            m_current = m_profiles[m_selected];
        else
            m_profiles[m_selected] = m_current;
    }

    aSerialize::aSerializeFile file;
    try {
        file.OpenSave(GetFileName(), false);
        aSerialize::SerializeEntity(file, *this);
        file.Close();
    } catch (const aSerialize::aSerializeException& e) {
        a_log("Error saving profiles: %s", e.GetDescription().c_str());
        file.Abort();
    }
}

// Loading and saving take the same steps in the same order: current profile, count, entries.
// Changing that order breaks files already written.
void ProfilesManager::Serialize(aSerialize::aSerializeUnit& node, uint8_t /*version*/)
{
    aSerialize::SerializeChild(node, m_current);
    uint32_t count = static_cast<uint32_t>(m_profiles.size());
    node.SerializeSize(count);
    if (node.mode == aSerialize::aSerializeUnit::MODE_LOAD) {
        // One child block per entry: a damaged count runs out of blocks
        // before anything is allocated for it, keeping the entries read.
        m_profiles.clear();
        for (uint32_t i = 0; i < count; ++i) {
            Profile entry;
            aSerialize::SerializeChild(node, entry);
            m_profiles.push_back(std::move(entry));
        }
    } else {
        for (Profile& entry : m_profiles)
            aSerialize::SerializeChild(node, entry);
    }
}

bool ProfilesManager::ShowDialog(bool onlyWhenNone)
{
    if (m_mode != ModeClosed)
        return false;
    if (onlyWhenNone || m_profiles.empty()) {
        if (m_profiles.empty()) {
            OpenCreation();
            m_mode = ModeFirstProfile;
        }
    } else {
        // A current profile that matches no entry (a list read only in part)
        // is selected, or added, before the list shows: the entry taken over
        // below must be its own.
        if (!HasSelection()) {
            m_selected = FindByName(m_current.name);
            if (m_selected < 0) {
                m_profiles.push_back(m_current);
                m_selected = int(m_profiles.size()) - 1;
            }
        }
        // RefreshList saves at once, and in ModeList that save copies this entry over the current
        // profile. Without this line, changes made to the current profile since it was last copied
        // into the list would be lost.
        m_profiles[m_selected] = m_current;
        Raise(m_fade.get());
        SetShown(m_list.get(), true);
        m_mode = ModeList;
        RefreshList();
    }
    return m_mode != ModeClosed;
}

int ProfilesManager::FindByName(const std::string& name) const
{
    // Both sides are folded the same way and the first match wins. "Anna" and "ANNA" count as one
    // name, so ConfirmNewProfile refuses the second.
    const std::u16string key = Folded(name);
    for (size_t i = 0; i < m_profiles.size(); ++i) {
        if (Folded(m_profiles[i].name) == key)
            return int(i);
    }
    return -1;
}

bool ProfilesManager::CanConfirmName(const std::u16string& text)
{
    return text.find_first_not_of(u' ') != std::u16string::npos;
}

bool ProfilesManager::ConfirmNewProfile(const std::u16string& text)
{
    // Only the open dialog creates: with it closed, the save below would copy
    // the current profile over the new entry.
    if (m_mode == ModeClosed || !CanConfirmName(text))
        return false;
    // Trimmed before the search, so that " Max" cannot be added beside "Max".
    const std::string name = TrimBlanks(a_wideToCp1251(text));
    const int existing = FindByName(name);
    if (existing >= 0) {
        m_selected = existing;
        return false;
    }
    m_profiles.emplace_back(name, m_current);
    m_selected = int(m_profiles.size()) - 1;
    FinishCreation();
    return true;
}

void ProfilesManager::CancelNewProfile(const std::u16string& defaultName)
{
    if (m_mode != ModeFirstProfile) {
        RefreshList();
        return;
    }
    // The current profile is renamed, not replaced, so the rest of its contents goes into the
    // first entry.
    m_current.name = a_wideToCp1251(defaultName);
    m_profiles.push_back(m_current);
    m_selected = int(m_profiles.size()) - 1;
    FinishCreation();
}

void ProfilesManager::FinishCreation()
{
    // This reference points into m_profiles, so nothing may be added to or removed from the list
    // while it is in use.
    const Profile& created = m_profiles[m_selected];
    a_log("Created new profile \"%s\"", LogText(created.name).c_str());
    created.DeleteSaveFiles();
    // In list mode Save itself makes the selected entry current. Here the mode closes, which
    // reverses the copy, so the current profile must take over the new entry first, or the save in
    // RefreshList would write the old profile over it.
    if (m_mode == ModeFirstProfile) {
        m_current = created;
        m_mode = ModeClosed;
    }
    RefreshList();
}

void ProfilesManager::SelectProfile(int index)
{
    if (index >= 0 && index < int(m_profiles.size()))
        m_selected = index;
}

void ProfilesManager::CloseList()
{
    // Once the mode is closed Save copies the other way, so the choice has to reach the current
    // profile now.
    if (HasSelection())
        m_current = m_profiles[m_selected];
    m_mode = ModeClosed;
}

bool ProfilesManager::CanDeleteSelected() const { return HasSelection() && m_profiles.size() > 1; }

bool ProfilesManager::DeleteSelected()
{
    if (!CanDeleteSelected())
        return false;
    const std::string name = m_profiles[m_selected].name;
    m_profiles[m_selected].DeleteSaveFiles();
    m_profiles.erase(m_profiles.begin() + m_selected);
    // After the erase the same index names the next entry. When the last entry was deleted it
    // steps back: with three entries and 2 selected, two remain and 1 is selected.
    // CanDeleteSelected guarantees a remaining entry, so the index cannot drop to -1.
    if (m_selected == int(m_profiles.size()))
        --m_selected;
    a_log("Profile \"%s\" deleted", LogText(name).c_str());
    RefreshList();
    return true;
}

void ProfilesManager::RefreshList()
{
    // With 5 rows and 3 profiles, rows 0 to 2 get names and rows 3 and 4 are hidden; with 7
    // profiles the last 2 have no row.
    const size_t shown = std::min(m_rows.size(), m_profiles.size());
    for (size_t i = 0; i < m_rows.size(); ++i) {
        GUI::Widget* row = m_rows[i].get();
        if (!row)
            continue;
        if (i < shown)
            row->SetText(m_profiles[i].GetDisplayName());
        row->SetVisible(i < shown);
    }
    PlaceMarker();
    if (GUI::Widget* button = m_newProfile.get())
        button->SetEnabled(m_profiles.size() < m_rows.size());
    if (GUI::Widget* button = m_deleteProfile.get())
        button->SetEnabled(m_profiles.size() > 1);
    Save();
}

void ProfilesManager::PlaceMarker()
{
    GUI::Widget* marker = m_selection.get();
    if (!marker)
        return;
    GUI::Widget* row = nullptr;
    if (HasSelection() && size_t(m_selected) < m_rows.size())
        row = m_rows[size_t(m_selected)].get();
    if (row)
        marker->SetPosition(marker->GetArea().x, row->GetArea().y);
    marker->SetVisible(row != nullptr);
}

void ProfilesManager::OneTimeInit(GUI::Widget* root)
{
    if (!root)
        return;
    if (GUI::Widget* list = m_list.get()) {
        // Climbs from the known list window to the root of its tree. Scanning the same tree again
        // would lose a row: the first one now has Tag 0, which marks a child that is no row.
        GUI::Widget* top = list;
        while (top->GetParent())
            top = top->GetParent();
        if (top == root)
            return; // wired to this tree already: the rows carry their indexes now
    }
    // For a new tree, or when no list window is known, the old connections go first, so that one
    // event cannot reach a handler twice.
    DisconnectAll();
    GUI::Widget* fade = FindBelow(root, "FadeProfileList");
    GUI::Widget* list = FindBelow(root, "profiles_list");
    GUI::Widget* create = FindBelow(root, "create_new_profile");
    GUI::Widget* question = FindBelow(root, "confirm_profile_delete");
    m_fade = WidgetRef(fade);
    m_list = WidgetRef(list);
    m_create = WidgetRef(create);
    m_confirmDelete = WidgetRef(question);
    // These are looked up in their own window first, because "name" occurs in the creation window
    // and in the delete question.
    m_selection = WidgetRef(FindIn(list, root, "selection"));
    m_name = WidgetRef(FindIn(create, root, "name"));
    m_exists = WidgetRef(FindIn(create, root, "profile_exist"));
    m_ok = WidgetRef(FindBelow(create, "btn_ok"));
    m_newProfile = WidgetRef(FindBelow(list, "new_profile"));
    m_deleteProfile = WidgetRef(FindBelow(list, "del_profile"));
    m_deleteName = WidgetRef(FindBelow(question, "name"));

    m_rows.clear();
    if (list) {
        for (GUI::Widget* child : list->GetChildren()) {
            // The layout's Tag only marks a row and is replaced by the row's index, which
            // OnRowDown later passes to SelectProfile. Children tagged 0, 5, 5 leave the first
            // alone and turn the others into rows 0 and 1.
            if (child->GetTag() != 0) {
                child->SetTag(int32_t(m_rows.size()));
                m_rows.emplace_back(child);
            }
        }
    }

    Subscribe(m_newProfile.get(), "Click", &ProfilesManager::OnNewProfile);
    Subscribe(m_deleteProfile.get(), "Click", &ProfilesManager::OnDeleteProfile);
    GUI::Widget* close = FindBelow(list, "close");
    Subscribe(close ? close : FindBelow(fade, "close"), "Click", &ProfilesManager::OnClose);
    for (const WidgetRef& row : m_rows) {
        Subscribe(row.get(), "MouseDown", &ProfilesManager::OnRowDown);
        // OnClose takes no index from the event; it uses the selection, which the MouseDown
        // handler sets.
        Subscribe(row.get(), "DoubleClick", &ProfilesManager::OnClose);
    }
    Subscribe(m_name.get(), "TextChanged", &ProfilesManager::OnNameChanged);
    Subscribe(m_name.get(), "KeyDown", &ProfilesManager::OnNameKey);
    Subscribe(m_ok.get(), "Click", &ProfilesManager::OnOk);
    Subscribe(FindBelow(create, "btn_cancel"), "Click", &ProfilesManager::OnCancel);
    Subscribe(FindBelow(question, "btn_yes"), "Click", &ProfilesManager::OnQuestionButton);
    Subscribe(FindBelow(question, "btn_no"), "Click", &ProfilesManager::OnQuestionButton);
}

void ProfilesManager::Subscribe(GUI::Widget* widget, const char* event,
                                bool (ProfilesManager::*handler)(const GUI::EventArgs&))
{
    if (widget)
        m_connections.push_back(widget->SubscribeEvent(event, handler, this));
}

void ProfilesManager::DisconnectAll()
{
    for (const GUI::EventConnectionPtr& connection : m_connections)
        connection->Disconnect();
    m_connections.clear();
}

void ProfilesManager::OpenCreation()
{
    // Serves both modes and leaves m_mode alone; the mode later tells CancelName whether a default
    // profile has to be made.
    Raise(m_create.get());
    if (GUI::Widget* name = m_name.get()) {
        name->SetText(u"");
        if (GUI::Server* gui = GUI::Server::Find())
            gui->SetFocus(name);
    }
}

void ProfilesManager::ConfirmName()
{
    GUI::Widget* name = m_name.get();
    if (!name)
        return;
    GUI::Widget* ok = m_ok.get();
    const std::u16string text = name->GetText();
    // Enter obeys the OK button, which OnNameChanged enables by the text; without a button the
    // text is tested directly.
    if (ok ? !ok->IsEnabled(false) : !CanConfirmName(text))
        return;
    if (ConfirmNewProfile(text)) {
        SetShown(m_create.get(), false);
        return;
    }
    // Refused with the dialog open and a name given: the name exists, and that
    // profile is selected now.
    if (m_mode != ModeClosed && CanConfirmName(text)) {
        SetShown(m_exists.get(), true);
        PlaceMarker();
    }
}

void ProfilesManager::CancelName()
{
    // The default name is looked up only where it is used: in list mode CancelNewProfile ignores
    // its argument.
    CancelNewProfile(m_mode == ModeFirstProfile ? DefaultName() : std::u16string());
    SetShown(m_create.get(), false);
}

std::u16string ProfilesManager::DefaultName()
{
    std::u16string name;
    if (aLocaleServer* locale = aLocaleServer::GetInstance())
        name = locale->GetString("default_player", "");
    // Without the text the profile keeps a usable name.
    if (!CanConfirmName(name))
        name = Profile().GetDisplayName();
    return name;
}

bool ProfilesManager::OnNewProfile(const GUI::EventArgs&)
{
    OpenCreation();
    return true;
}

bool ProfilesManager::OnDeleteProfile(const GUI::EventArgs&)
{
    if (GUI::Widget* name = m_deleteName.get(); name && HasSelection())
        name->SetText(m_profiles[size_t(m_selected)].GetDisplayName());
    Raise(m_confirmDelete.get());
    return true;
}

bool ProfilesManager::OnClose(const GUI::EventArgs&)
{
    SetShown(m_fade.get(), false);
    CloseList();
    return true;
}

bool ProfilesManager::OnRowDown(const GUI::EventArgs& args)
{
    const auto* widgetArgs = dynamic_cast<const GUI::WidgetEventArgs*>(&args);
    if (!widgetArgs || !widgetArgs->widget)
        return false;
    SelectProfile(widgetArgs->widget->GetTag());
    PlaceMarker();
    return true;
}

bool ProfilesManager::OnNameChanged(const GUI::EventArgs&)
{
    if (GUI::Widget* name = m_name.get())
        if (GUI::Widget* ok = m_ok.get())
            ok->SetEnabled(CanConfirmName(name->GetText()));
    SetShown(m_exists.get(), false);
    return true;
}

bool ProfilesManager::OnNameKey(const GUI::EventArgs& args)
{
    const auto* keyArgs = dynamic_cast<const GUI::KeybEventArgs*>(&args);
    if (!keyArgs)
        return false;
    if (keyArgs->key == KeyEnter)
        ConfirmName();
    else if (keyArgs->key == KeyEscape)
        CancelName();
    else
        return false;
    return true;
}

bool ProfilesManager::OnOk(const GUI::EventArgs&)
{
    ConfirmName();
    return true;
}

bool ProfilesManager::OnCancel(const GUI::EventArgs&)
{
    CancelName();
    return true;
}

bool ProfilesManager::OnQuestionButton(const GUI::EventArgs& args)
{
    const auto* widgetArgs = dynamic_cast<const GUI::WidgetEventArgs*>(&args);
    if (!widgetArgs || !widgetArgs->widget)
        return false;
    // The answer is the button's Tag: not 0 deletes.
    if (widgetArgs->widget->GetTag() != 0)
        DeleteSelected();
    SetShown(m_confirmDelete.get(), false);
    return true;
}

// Rules out both -1 and an index past the end, so callers may index m_profiles right after it.
bool ProfilesManager::HasSelection() const { return m_selected >= 0 && m_selected < int(m_profiles.size()); }
