/*
 * Plays the soundtrack list, one track at a time, and lets the player export the current one.
 * OneTimeInit builds a row with its own sound for each child of the track list; Update then polls
 * the mouse for every row to handle play, pause and seeking, and refreshes times and icons.
 * m_currentTrack is the index of the track started or resumed last, or -1 when it was paused or
 * has ended, and it links the rows to each other and to OnSave. Show silences the menu music and
 * remembers it, and Hide stops the rows and brings it back.
 */
#include "game/dialogs/CDialogSoundtracks.h"

#include "game/dialogs/CUserExport.h"
#include "game/shell/Profile.h"
#include "umbr/gfx/aImage.h"
#include "umbr/gui/StaticImage.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_string.h"
#include "umbr/resources/CResManager.h"
#include "umbr/sound/aMusicManager.h"
#include "umbr/sound/aSound.h"

#include <cstdio>

namespace {
// Presses this far above or below the progress bar still seek.
constexpr int ProgressSlack = 6;

GUI::Widget* FindInSoundtracks(GUI::Widget* parent, const char* name)
{
    return parent ? parent->FindChild(name, true) : nullptr;
}

void SetVisibleIn(GUI::Widget* widget, bool visible)
{
    if (widget)
        widget->SetVisible(visible);
}

void SetText(GUI::Widget* widget, const std::string& text)
{
    if (widget)
        widget->SetText(a_utf8ToWide(text));
}

bool Contains(GUI::Widget* widget, int x, int y)
{
    return widget && widget->GetRect().Contains(x, y);
}
} // namespace

// Defaulted in this file, where aSound is a complete type, so that a row can destroy the sound it
// owns. Rows can be moved but not copied.
SoundtrackEntry::SoundtrackEntry() = default;
SoundtrackEntry::SoundtrackEntry(SoundtrackEntry&&) noexcept = default;
SoundtrackEntry& SoundtrackEntry::operator=(SoundtrackEntry&&) noexcept = default;
SoundtrackEntry::~SoundtrackEntry() = default;

CDialogSoundtracks::CDialogSoundtracks() = default;

CDialogSoundtracks::~CDialogSoundtracks()
{
    DisconnectAll();
    for (SoundtrackEntry& row : m_rows)
        if (row.sound)
            row.sound->Stop();
}

// Minutes are padded with a space and seconds with a zero, and fractions are dropped: 125000 ms
// gives 2 minutes and 125 % 60 = 5 seconds, so " 2:05".
std::string CDialogSoundtracks::FormatTrackTime(uint32_t milliseconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%2d:%.2d", static_cast<int>(milliseconds / 60000),
                  static_cast<int>(milliseconds / 1000 % 60));
    return text;
}

void CDialogSoundtracks::OneTimeInit()
{
    if (m_state != 0)
        return;
    m_resManager = CResManager::getSingleton();
    m_window = FindInSoundtracks(GetRootWindow(), "DialogSoundtracks");
    GUI::Widget* panel = FindInSoundtracks(m_window, "Back");
    // The panel and the button inside it are both called "Back", so this search has to start from
    // the panel to reach the button.
    if (GUI::Widget* back = FindInSoundtracks(panel, "Back"))
        SubscribeEvent(back, "Click", &CDialogSoundtracks::OnCloseEvent);
    m_save = FindInSoundtracks(panel, "Save");
    if (m_save) {
        m_save->SetNotifyRender(true);
        // The save button's render event doubles as the moment to draw the progress bars of all
        // rows, so without this widget no bars appear.
        SubscribeEvent(m_save, "BeginRender", &CDialogSoundtracks::OnSaveBeginRender);
        SubscribeEvent(m_save, "Click", &CDialogSoundtracks::OnSave);
        m_save->SetEnabled(false);
    }
    m_currentTrack = -1;
    m_rows.clear();

    const aLocaleServer* locale = aLocaleServer::GetInstance();
    if (GUI::Widget* list = FindInSoundtracks(panel, "TrackList")) {
        int number = 1;
        for (GUI::Widget* child : list->GetChildren()) {
            SoundtrackEntry row;
            row.highlight = FindInSoundtracks(child, "TrackH");
            row.select = FindInSoundtracks(child, "Select");
            row.progress = FindInSoundtracks(child, "Progress");
            row.statePause = FindInSoundtracks(child, "StatePause");
            row.statePlay = FindInSoundtracks(child, "StatePlay");
            row.timeElapsed = FindInSoundtracks(child, "TimeElapsed");
            row.timeTotal = FindInSoundtracks(child, "TimeTotal");
            row.name = FindInSoundtracks(child, "Name");
            // Names are numbered from 1 in list order, so the first row takes "TrackName1".
            if (row.name && locale)
                row.name->SetText(locale->GetString("TrackName" + std::to_string(number), ""));
            // The text of the list entry in the layout holds the track's file name.
            const std::string file = a_toNarrow(child->GetText());
            row.sound = std::make_unique<aSound>();
            // A track that fails to load still gets its row, with an empty fileName, so the row
            // indices and name numbers stay in step with the list.
            if (!row.sound->Load(file, TrackGroup, true)) {
                a_log("CDialogSoundtracks: Error load soundtrack %s", file.c_str());
            } else {
                SetText(row.timeTotal, FormatTrackTime(row.sound->GetLength()));
                row.fileName = file;
            }
            ResetRow(row);
            m_rows.push_back(std::move(row));
            ++number;
        }
    }

    m_saveDialog = FindInSoundtracks(GetRootWindow(), "DialogSaveSoundtrack");
    GUI::Widget* information = FindInSoundtracks(m_saveDialog, "SaveSndInformation");
    m_saveDirectory = FindInSoundtracks(information, "SaveDirectory");
    m_saveIntro = FindInSoundtracks(information, "SaveIntro");
    SetVisibleIn(m_saveDialog, false);
    if (GUI::Widget* ok = FindInSoundtracks(information, "SaveSndButton"))
        SubscribeEvent(ok, "Click", &CDialogSoundtracks::OnSaveDialogOk);
    CDialogBase::OneTimeInit();
}

void CDialogSoundtracks::Show()
{
    CDialogBase::Show();
    aMusicManager* music = m_resManager ? m_resManager->GetMusicManager() : nullptr;
    if (!music)
        return;
    // Read before the stop below, while the menu track is still the current one.
    m_menuTrack = music->GetCurrentTrack(m_menuTrackGroup);
    music->Stop(true);
}

void CDialogSoundtracks::Hide()
{
    CDialogBase::Hide();
    aMusicManager* music = m_resManager ? m_resManager->GetMusicManager() : nullptr;
    // An empty name means there was no menu track to return to. Clearing both names afterwards
    // keeps a second Hide from starting the music again.
    if (!m_menuTrack.empty() && music)
        music->Play(m_menuTrack, m_menuTrackGroup, false, true);
    m_menuTrack.clear();
    m_menuTrackGroup.clear();
    for (SoundtrackEntry& row : m_rows) {
        if (row.sound && row.sound->IsPlaying())
            row.sound->Stop();
        ResetRow(row);
    }
    m_currentTrack = -1;
}

void CDialogSoundtracks::ResetRow(SoundtrackEntry& row)
{
    SetVisibleIn(row.highlight, false);
    SetVisibleIn(row.select, true);
    // Nothing shows this widget again: it only supplies the picture and the rectangle, and
    // DrawProgress paints the played part itself.
    SetVisibleIn(row.progress, false);
    SetText(row.timeElapsed, FormatTrackTime(0));
    ShowPlayIcon(row);
}

void CDialogSoundtracks::ShowPlayIcon(SoundtrackEntry& row)
{
    SetVisibleIn(row.statePause, false);
    SetVisibleIn(row.statePlay, true);
}

// A paused track still counts as playing for IsPlaying, so the pause flag has to be checked too.
bool CDialogSoundtracks::PlaysUnpaused(SoundtrackEntry& row)
{
    return row.sound && row.sound->IsPlaying() && !row.sound->GetPause();
}

void CDialogSoundtracks::Update(float)
{
    if (!IsVisible())
        return;
    bool playing = false;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        UpdateRow(m_rows[i], static_cast<int>(i));
        playing = playing || PlaysUnpaused(m_rows[i]);
    }
    // Saving is possible only while a track is audible; pausing it or letting it end disables the
    // button at the next update.
    if (m_save)
        m_save->SetEnabled(playing);
}

void CDialogSoundtracks::UpdateRow(SoundtrackEntry& row, int index)
{
    aInputServer* input = aInputServer::Get();
    const bool saveDialogOpen = m_saveDialog && m_saveDialog->IsVisible(true);
    const bool pressed = input && input->GetMouseButtonState(aInputServer::Left) == aInputServer::Pressed;
    // The mouse is polled directly rather than through widget events, so clicks meant for the save
    // window on top would otherwise reach the rows beneath it.
    if (pressed && row.sound && !saveDialogOpen) {
        int x = 0;
        int y = 0;
        input->GetMousePos(x, y);
        // The play icon's rectangle serves as the button for both actions. It is tested even while
        // the icon is hidden, which is how a click on the pause icon is caught.
        if (Contains(row.statePlay, x, y)) {
            if (PlaysUnpaused(row)) {
                SetVisibleIn(row.select, true);
                ShowPlayIcon(row);
                row.sound->SetPause(true);
                // A paused track is no longer current, so the next row to start does not try to
                // pause it again. It keeps its position and can be resumed.
                m_currentTrack = -1;
                SetVisibleIn(row.highlight, false);
            } else {
                row.sound->SetVolume(g_profile.musicVolume);
                SetVisibleIn(row.select, false);
                SetVisibleIn(row.statePause, true);
                SetVisibleIn(row.statePlay, false);
                // A paused track continues where it was; one that never started or has ended
                // begins from the start.
                if (row.sound->IsPlaying() && row.sound->GetPause())
                    row.sound->SetPause(false);
                else
                    row.sound->Play(false, false);
                SetVisibleIn(row.highlight, true);
                if (m_currentTrack >= 0 && m_currentTrack != index) {
                    // Only rows with a sound can become current, so this one needs no null check.
                    // It is paused, not stopped, and keeps its place.
                    SoundtrackEntry& other = m_rows[static_cast<size_t>(m_currentTrack)];
                    other.sound->SetPause(true);
                    ShowPlayIcon(other);
                    SetVisibleIn(other.highlight, false);
                    SetVisibleIn(other.select, true);
                }
                m_currentTrack = index;
            }
        } else if (PlaysUnpaused(row) && row.progress) {
            aRect area = row.progress->GetRect();
            // Makes a thin bar easier to hit: one 10 pixels high at y 100 accepts presses over 22
            // pixels from y 94.
            area.Set(area.x, area.y - ProgressSlack, area.width, area.height + 2 * ProgressSlack);
            if (area.Contains(x, y) && area.width > 0) {
                const uint64_t length = row.sound->GetLength();
                // Maps the click linearly onto the track: 50 pixels into a 200 pixel bar of a
                // 180000 ms track seeks to 180000 * 50 / 200 = 45000 ms. Multiplying first keeps
                // the precision, and 64 bits keep the product from overflowing.
                row.sound->SetPosition(static_cast<uint32_t>(length * static_cast<uint64_t>(x - area.x) / area.width));
            }
        }
    }
    if (row.sound && row.sound->IsPlaying()) {
        SetText(row.timeElapsed, FormatTrackTime(row.sound->GetPosition()));
    } else {
        // Reached by a track that ended by itself as well as by rows never started; only the
        // former can still be current.
        if (m_currentTrack == index)
            m_currentTrack = -1;
        ResetRow(row);
    }
}

// Draws the left part of the bar's picture in proportion to the time played: at 45000 of 180000 ms
// a 200 pixel bar shows 50 pixels. Paused tracks keep their bar, and a zero length is turned away
// before the division.
void CDialogSoundtracks::DrawProgress(SoundtrackEntry& row)
{
    if (!row.sound || !row.sound->IsPlaying())
        return;
    auto* picture = dynamic_cast<GUI::StaticImage*>(row.progress);
    const aImage* image = picture ? picture->GetImage() : nullptr;
    const uint32_t length = row.sound->GetLength();
    if (!image || length == 0)
        return;
    const aRect rect = row.progress->GetRect();
    const aRect source(0, 0, static_cast<int>(uint64_t(rect.width) * row.sound->GetPosition() / length), rect.height);
    image->draw(static_cast<float>(rect.x), static_cast<float>(rect.y), &source, 0xFFFFFFFF);
}

bool CDialogSoundtracks::OnSaveBeginRender(const GUI::EventArgs&)
{
    for (SoundtrackEntry& row : m_rows)
        DrawProgress(row);
    return true;
}

bool CDialogSoundtracks::OnSave(const GUI::EventArgs&)
{
    std::string source;
    if (m_currentTrack >= 0 && m_currentTrack < static_cast<int>(m_rows.size()))
        source = m_rows[static_cast<size_t>(m_currentTrack)].fileName;
    // The exported file keeps only the last part of the path, whichever slash is used:
    // "music/theme.ogg" becomes "theme.ogg". A name without slashes is used whole.
    const size_t slash = source.find_last_of("/\\");
    CUserExport::Save({m_saveDialog, m_saveIntro, m_saveDirectory}, source, "usermusic:",
                      slash == std::string::npos ? source : source.substr(slash + 1),
                      {"SaveText", "SaveTextExist", "SaveTextError"});
    return true;
}

bool CDialogSoundtracks::OnSaveDialogOk(const GUI::EventArgs&)
{
    SetVisibleIn(m_saveDialog, false);
    return true;
}
