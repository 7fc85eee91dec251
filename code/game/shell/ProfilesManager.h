#pragma once
#include "game/shell/Profile.h"
#include "umbr/kernel/aSerializeEntity.h"

#include <cstdint>
#include <string>
#include <vector>

namespace aSerialize {
class aSerializeUnit;
}

// The list of player profiles in "<app>_profiles.dat" of the user data folder,
// the current profile (g_profile unless another is given) and the operations
// of the profiles dialog: choose, create, delete. The dialog's widgets call
// these operations; the list keeps copies that Save synchronises with the
// current profile.
class ProfilesManager : public aSerialize::aSerializeEntity {
public:
    // Dialog modes: closed, the creation window for the first profile, the list.
    static constexpr int ModeClosed = 0;
    static constexpr int ModeFirstProfile = 1;
    static constexpr int ModeList = 2;

    ProfilesManager();
    explicit ProfilesManager(Profile& current);
    ProfilesManager(const ProfilesManager&) = delete;
    ProfilesManager& operator=(const ProfilesManager&) = delete;

    // "userappdata:<company>/<app>/<app>_profiles.dat".
    static std::string GetFileName();

    // Reads the file into the current profile and the list and logs the list.
    // A file that cannot be read is logged and moved aside to "<file>.bad", so
    // that the next save does not destroy it; what was read so far stays.
    void Load();
    // Synchronises the selected entry and the current profile, then writes the
    // file atomically; a failure is logged and the old file stays.
    void Save();
    void Serialize(aSerialize::aSerializeUnit& node, uint8_t version);

    // Opens the list, or the creation window when there is no profile; with
    // onlyWhenNone, only the latter. False while a dialog is open already.
    bool ShowDialog(bool onlyWhenNone);
    int GetDialogMode() const { return m_mode; }

    // Index of the profile of that name without regard to letter case, or -1.
    int FindByName(const std::string& name) const;

    // The creation window's OK button is enabled: the text holds a non-blank.
    static bool CanConfirmName(const std::u16string& text);
    // Enter in the name box of the open dialog: creates and selects the
    // profile named by the trimmed text. When the name exists that profile is
    // selected instead and false is returned (the dialog shows its warning);
    // false too while the dialog is closed.
    bool ConfirmNewProfile(const std::u16string& text);
    // Escape in the name box. Without any profile the current one is named
    // defaultName and becomes the first entry.
    void CancelNewProfile(const std::u16string& defaultName);
    // A row pressed.
    void SelectProfile(int index);
    // "close" or a double click on a row: the selected entry becomes current.
    void CloseList();
    // The only profile cannot be deleted.
    bool CanDeleteSelected() const;
    // Deletes the selected profile and its saved games; false when refused.
    bool DeleteSelected();
    // Brings the dialog's view up to date with the list, then saves.
    void RefreshList();

    const std::vector<Profile>& GetProfiles() const { return m_profiles; }
    int GetSelected() const { return m_selected; }
    Profile& GetCurrent() { return m_current; }

private:
    bool HasSelection() const;
    // Log, leftover saved games, the current profile in the first-profile mode.
    void FinishCreation();

    Profile& m_current;
    std::vector<Profile> m_profiles;
    int m_selected = -1;
    int m_mode = ModeClosed;
};
