#pragma once
#include "game/shell/Profile.h"
#include "umbr/gui/EventArgs.h"
#include "umbr/gui/EventConnection.h"
#include "umbr/gui/Widget.h"
#include "umbr/kernel/aSerializeEntity.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace aSerialize {
class aSerializeUnit;
}

// The list of player profiles in "<app>_profiles.dat" of the user data folder,
// the current profile (g_profile unless another is given) and the profiles
// dialog: choose, create, delete. The list keeps copies that Save synchronises
// with the current profile.
//
// The dialog's widgets come from the GUI layouts (OneTimeInit): the fade
// "FadeProfileList" holding the list window "profiles_list" (rows, marker
// "selection", buttons "new_profile", "del_profile", "close"), the creation
// window "create_new_profile" (edit box "name", warning "profile_exist",
// "btn_ok", "btn_cancel") and the question "confirm_profile_delete" ("name",
// "btn_yes", "btn_no"). Without them the operations below work alone.
class ProfilesManager : public aSerialize::aSerializeEntity {
public:
    // Dialog modes: closed, the creation window for the first profile, the list.
    static constexpr int ModeClosed = 0;
    static constexpr int ModeFirstProfile = 1;
    static constexpr int ModeList = 2;

    ProfilesManager();
    explicit ProfilesManager(Profile& current);
    ~ProfilesManager();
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

    // Finds the dialog's widgets below the GUI root and subscribes the
    // handlers. The rows are the children of "profiles_list" whose Tag is not
    // 0; they are tagged 0, 1, 2, ... in child order. Missing widgets are
    // left out. Once per GUI tree: a second call on the same tree does nothing.
    void OneTimeInit(GUI::Widget* root);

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
    // Brings the dialog's rows, marker and buttons up to date with the list,
    // then saves.
    void RefreshList();

    const std::vector<Profile>& GetProfiles() const { return m_profiles; }
    int GetSelected() const { return m_selected; }
    Profile& GetCurrent() { return m_current; }
    // The list window's rows found by OneTimeInit.
    size_t GetRowCount() const { return m_rows.size(); }

private:
    // A dialog widget, null once the GUI tree that held it is gone.
    class WidgetRef {
    public:
        WidgetRef() = default;
        explicit WidgetRef(GUI::Widget* widget);
        GUI::Widget* get() const { return m_guard && m_guard->Alive() ? m_widget : nullptr; }

    private:
        GUI::Widget* m_widget = nullptr;
        std::optional<GUI::Widget::Guard> m_guard;
    };

    bool HasSelection() const;
    // Log, leftover saved games, the current profile in the first-profile mode.
    void FinishCreation();

    void Subscribe(GUI::Widget* widget, const char* event, bool (ProfilesManager::*handler)(const GUI::EventArgs&));
    void DisconnectAll();
    // The creation window raised and shown, the name box emptied and focused.
    void OpenCreation();
    // The marker beside the selected row, hidden without one.
    void PlaceMarker();
    // Enter and Escape in the name box.
    void ConfirmName();
    void CancelName();
    // The localised default player name.
    static std::u16string DefaultName();

    bool OnNewProfile(const GUI::EventArgs& args);
    bool OnDeleteProfile(const GUI::EventArgs& args);
    bool OnClose(const GUI::EventArgs& args);
    bool OnRowDown(const GUI::EventArgs& args);
    bool OnNameChanged(const GUI::EventArgs& args);
    bool OnNameKey(const GUI::EventArgs& args);
    bool OnOk(const GUI::EventArgs& args);
    bool OnCancel(const GUI::EventArgs& args);
    bool OnQuestionButton(const GUI::EventArgs& args);

    // The dialog widgets found by name.
    WidgetRef m_fade;
    WidgetRef m_list;
    WidgetRef m_create;
    WidgetRef m_confirmDelete;
    WidgetRef m_selection;
    WidgetRef m_name;
    WidgetRef m_exists;
    WidgetRef m_ok;
    WidgetRef m_newProfile;
    WidgetRef m_deleteProfile;
    WidgetRef m_deleteName;

    Profile& m_current;
    std::vector<Profile> m_profiles;
    std::vector<WidgetRef> m_rows;
    int m_selected = -1;
    int m_mode = ModeClosed;
    std::vector<GUI::EventConnectionPtr> m_connections;
};
