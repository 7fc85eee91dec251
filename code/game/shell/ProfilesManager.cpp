#include "game/shell/ProfilesManager.h"

#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeFile.h"
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_string.h"

#include <filesystem>
#include <system_error>

namespace {
// Names are Windows-1251 bytes; the log is UTF-8.
std::string LogText(const std::string& name) { return a_toNarrow(a_cp1251ToWide(name), A_CP_UTF8); }

std::string TrimBlanks(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::u16string Folded(const std::string& name) { return a_toLowerW(a_cp1251ToWide(name)); }

// Keeps a file that could not be read out of the way of the next save.
void MoveAside(const std::string& path)
{
    const std::string disk = aFileServer::translate(path).path;
    const std::string bad = disk + ".bad";
    std::error_code ec;
    std::filesystem::rename(disk, bad, ec);
    if (ec)
        a_log("Cannot move the damaged profiles file to %s: %s", bad.c_str(), ec.message().c_str());
    else
        a_log("Damaged profiles file moved to %s", bad.c_str());
}
} // namespace

ProfilesManager::ProfilesManager() : ProfilesManager(g_profile) {}

ProfilesManager::ProfilesManager(Profile& current) : aSerializeEntity("<profiles>", 0), m_current(current) {}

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
            m_selected = FindByName(m_current.name);
        } catch (const aSerialize::aSerializeException& e) {
            a_log("Error loading profiles: %s", e.GetDescription().c_str());
            file.Abort();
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
        if (m_profiles.empty())
            m_mode = ModeFirstProfile;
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
        m_profiles[m_selected] = m_current;
        m_mode = ModeList;
        RefreshList();
    }
    return m_mode != ModeClosed;
}

int ProfilesManager::FindByName(const std::string& name) const
{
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
    m_current.name = a_wideToCp1251(defaultName);
    m_profiles.push_back(m_current);
    m_selected = int(m_profiles.size()) - 1;
    FinishCreation();
}

void ProfilesManager::FinishCreation()
{
    const Profile& created = m_profiles[m_selected];
    a_log("Created new profile \"%s\"", LogText(created.name).c_str());
    created.DeleteSaveFiles();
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
    if (m_selected == int(m_profiles.size()))
        --m_selected;
    a_log("Profile \"%s\" deleted", LogText(name).c_str());
    RefreshList();
    return true;
}

void ProfilesManager::RefreshList()
{
    // The list window's rows, marker and buttons are drawn from the list and
    // the selection by the dialog; the file follows every change.
    Save();
}

bool ProfilesManager::HasSelection() const { return m_selected >= 0 && m_selected < int(m_profiles.size()); }
