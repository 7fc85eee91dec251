#pragma once
#include "umbr/gui/CDialogBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class aSound;
class CResManager;

// One track row of the soundtracks dialog.
struct SoundtrackEntry {
    SoundtrackEntry();
    SoundtrackEntry(SoundtrackEntry&&) noexcept;
    SoundtrackEntry& operator=(SoundtrackEntry&&) noexcept;
    ~SoundtrackEntry();

    std::string fileName; // empty when the sound failed to load
    GUI::Widget* highlight = nullptr; // "TrackH"
    GUI::Widget* select = nullptr;
    GUI::Widget* progress = nullptr; // hidden; its picture is drawn clipped
    GUI::Widget* statePause = nullptr;
    GUI::Widget* statePlay = nullptr; // the play button
    GUI::Widget* timeElapsed = nullptr;
    GUI::Widget* timeTotal = nullptr;
    GUI::Widget* name = nullptr;
    std::unique_ptr<aSound> sound; // a stream in the group "TrackPlayer"
};

// The collector's music player of the main menu: one row per track with a
// play/pause button, a progress bar clicked to seek, the elapsed and total
// time, and "Save", which copies the playing track into the user's music
// folder. At most one track plays unpaused; the menu music is silenced while
// the dialog is open.
class CDialogSoundtracks : public CDialogBase {
public:
    static constexpr const char* TrackGroup = "TrackPlayer";

    CDialogSoundtracks();
    ~CDialogSoundtracks() override;

    // Loads every track of the layout.
    void OneTimeInit() override;
    // Remembers the menu music and fades it out.
    void Show() override;
    // Stops every track and plays the menu music again.
    void Hide() override;
    // Presses on the rows and the "Save" button's state; only while shown.
    void Update(float dt);

    bool OnSave(const GUI::EventArgs& args);
    bool OnSaveBeginRender(const GUI::EventArgs& args);
    bool OnSaveDialogOk(const GUI::EventArgs& args);

    // Minutes and seconds, "%2d:%.2d".
    static std::string FormatTrackTime(uint32_t milliseconds);

    const std::vector<SoundtrackEntry>& GetRows() const { return m_rows; }
    int GetCurrentTrack() const { return m_currentTrack; }
    GUI::Widget* GetSaveDialog() const { return m_saveDialog; }

private:
    void ResetRow(SoundtrackEntry& row);
    static void ShowPlayIcon(SoundtrackEntry& row);
    void UpdateRow(SoundtrackEntry& row, int index);
    static void DrawProgress(SoundtrackEntry& row);
    static bool PlaysUnpaused(SoundtrackEntry& row);

    GUI::Widget* m_save = nullptr;
    GUI::Widget* m_saveDialog = nullptr;
    GUI::Widget* m_saveIntro = nullptr;
    GUI::Widget* m_saveDirectory = nullptr;
    CResManager* m_resManager = nullptr;
    std::string m_menuTrack;
    std::string m_menuTrackGroup;
    int m_currentTrack = -1;
    std::vector<SoundtrackEntry> m_rows;
};
