/*
 * Keeps music tracks in six parallel vectors, where one index names the sound, name, group, state,
 * volume and fade factor of one track. Play, Stop and Pause mostly just change a track's state and
 * factor; Update then moves the factor step by step and sets the heard volume to volume x factor.
 * The worker thread calls Update, or the owner does when there is no thread. Public methods call
 * each other with the critical section held, so that lock must be re-entrant.
 */
#include "umbr/sound/aMusicManager.h"

#include "umbr/kernel/aFile.h"
#include "umbr/kernel/a_log.h"
#include "umbr/sound/aFModEngine.h"
#include "umbr/sound/aSound.h"

#include <chrono>

aMusicManager::aMusicManager(bool withThread)
{
    if (!withThread)
        return;
    // Registering first also builds the engine before the manager: it goes after it.
    m_workerId = aSound::GetEngine().AddWorker([this] { StopThread(); });
    m_thread = std::thread([this] { ThreadProc(); });
}

// The order matters: the engine must forget the stop callback before the manager goes, and the
// worker must be joined before the lock is taken. Joining with the lock held would hang if the
// worker were waiting for it in Update.
aMusicManager::~aMusicManager()
{
    if (m_workerId >= 0)
        aSound::GetEngine().RemoveWorker(m_workerId);
    StopThread();
    std::lock_guard lock(*this);
    while (!m_tracks.empty())
        m_tracks.pop_back();
}

void aMusicManager::StopThread()
{
    {
        // The flag is set under the wake mutex so that the worker cannot miss the notification
        // between testing the flag and going to sleep.
        std::lock_guard wake(m_wakeMutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void aMusicManager::ThreadProc()
{
    // The application's pause reaches the engine's global pause, which Update reads.
    std::unique_lock wake(m_wakeMutex);
    while (!m_stop) {
        m_wake.wait_for(wake, std::chrono::milliseconds(ThreadPeriodMs), [this] { return m_stop.load(); });
        if (m_stop)
            break;
        // The wake mutex is released during Update, so StopThread can set the flag without waiting
        // for a whole step.
        wake.unlock();
        // The step is a fixed 0.02 s whatever time really passed, so a full fade takes about 50
        // rounds, roughly a second, and longer if rounds run late.
        Update(ThreadStep);
        wake.lock();
    }
}

void aMusicManager::AddFileToTask(const std::string& folder, const std::string& line, const std::string& group)
{
    std::lock_guard lock(*this);
    aBaseManager::AddFileToTask(folder, line, group, "");
}

void aMusicManager::LoadFile(const std::string& folder, const std::string& line, const std::string& group)
{
    std::lock_guard lock(*this);
    LoadTrack(folder + line, group);
    std::string file = line;
    // The callback runs even when the track failed to load, and with the lock held.
    CallLoadCallback(file);
}

bool aMusicManager::LoadTrack(const std::string& path, const std::string& group)
{
    std::lock_guard lock(*this);
    auto sound = std::make_unique<aSound>();
    sound->Load(path, "~Music~", true);
    // Both settings are only stored here, since nothing plays yet; aSound::Play puts them on the
    // channel.
    sound->SetVolume(m_defaultVolume);
    sound->SetPriority(255); // effects win when channels run out
    if (!sound->IsLoaded()) {
        a_log("aMusicManager. Music with name \"%s\" is invalid!", path.c_str());
        return false;
    }
    std::string name = file_getName(path);
    // Only the last extension is cut: "theme.v2.ogg" is known as "theme.v2". A name without a dot
    // stays whole, because rfind then gives npos.
    name = name.substr(0, name.rfind('.'));
    // All six vectors grow together, and UnloadFile must shrink them together, or the indexes stop
    // matching. Duplicates are not refused; FindTrack returns the first.
    m_tracks.push_back(std::move(sound));
    m_names.push_back(name);
    m_groups.push_back(group);
    m_states.push_back(Stopped);
    m_volumes.push_back(1.0f);
    m_fades.push_back(0.0f);
    return true;
}

bool aMusicManager::UnloadFile(const std::string& name, const std::string& group)
{
    std::lock_guard lock(*this);
    int16_t i = FindTrack(name, group);
    if (i < 0)
        return false;
    // The current index must keep naming the same track: the current one is
    // stopped and forgotten, an earlier one moves the index down.
    if (i == m_current)
        m_current = -1;
    else if (m_current > i)
        --m_current;
    auto at = static_cast<size_t>(i);
    if (m_tracks[at])
        m_tracks[at]->Stop();
    m_tracks.erase(m_tracks.begin() + i);
    m_names.erase(m_names.begin() + i);
    m_groups.erase(m_groups.begin() + i);
    m_states.erase(m_states.begin() + i);
    m_volumes.erase(m_volumes.begin() + i);
    m_fades.erase(m_fades.begin() + i);
    return true;
}

std::string aMusicManager::GetFileFromLine(const std::string& line)
{
    std::lock_guard lock(*this);
    return file_getName(line);
}

// The index is good only while the lock is held, since UnloadFile shifts later tracks down.
// Returns -1 when nothing matches.
int16_t aMusicManager::FindTrack(const std::string& name, const std::string& group)
{
    std::lock_guard lock(*this);
    for (size_t i = 0; i < m_names.size(); ++i)
        if (m_groups[i] == group && m_names[i] == name)
            return static_cast<int16_t>(i);
    return -1;
}

bool aMusicManager::HasTrack(const std::string& name, const std::string& group)
{
    std::lock_guard lock(*this);
    return FindTrack(name, group) >= 0;
}

// Changes only what is heard; m_volumes keeps the track's full volume, which fades multiply. The
// caller holds the lock and passes a valid index.
void aMusicManager::ApplyVolume(size_t index, float volume)
{
    if (m_tracks[index])
        m_tracks[index]->SetVolume(volume);
}

// Starts, resumes or turns round a track and makes it the current one. It does not stop the
// previous current track; ChangeTrack does that first.
bool aMusicManager::Play(const std::string& name, const std::string& group, bool fade, bool loop)
{
    std::lock_guard lock(*this);
    int16_t found = FindTrack(name, group);
    if (found < 0)
        return false;
    auto i = static_cast<size_t>(found);
    int32_t state = m_states[i];
    if (state == Playing || state == FadingIn)
        return true;
    if (!fade) {
        // Brings a track back to full volume, for example one that a fade-out had left at factor
        // 0.4.
        ApplyVolume(i, m_volumes[i]);
    } else if (state != FadingOutToStop && state != FadingOutToPause) {
        // A fade-out in progress turns round from its present factor.
        m_fades[i] = 0.0f;
        ApplyVolume(i, m_volumes[i] * 0.0f);
    }
    // The volume is already set, so a faded start begins silent. A track still fading out has a
    // running channel and needs neither call.
    if (m_tracks[i]) {
        if (state == Stopped)
            m_tracks[i]->Play(loop, false);
        else if (state == Paused)
            m_tracks[i]->SetPause(false);
    }
    m_states[i] = fade ? FadingIn : Playing;
    m_current = found;
    return true;
}

bool aMusicManager::Stop(bool fade)
{
    std::lock_guard lock(*this);
    if (m_current < 0)
        return false;
    auto i = static_cast<size_t>(m_current);
    int32_t state = m_states[i];
    if (state == FadingOutToStop && fade)
        return true;
    // A paused track is silent, so it skips the fade and is stopped at once below.
    if (fade && state != FadingOutToStop && state != Paused) {
        if (state == Playing)
            m_fades[i] = 1.0f; // from a fade-in the fade-out starts at the present factor
        m_states[i] = FadingOutToStop;
        // The track is given up while it still sounds, so another can become current; Update goes
        // through all tracks and finishes this fade.
        m_current = -1;
        return true;
    }
    m_states[i] = Stopped;
    if (m_tracks[i])
        m_tracks[i]->Stop();
    m_current = -1;
    return true;
}

// Unlike Stop, this keeps the track current, so a later Stop still finds it.
bool aMusicManager::Pause(bool fade)
{
    std::lock_guard lock(*this);
    if (m_current < 0)
        return false;
    auto i = static_cast<size_t>(m_current);
    int32_t state = m_states[i];
    if (state == FadingOutToStop)
        return false;
    if (state == Paused)
        return true;
    if (state == FadingOutToPause && fade)
        return true;
    if (fade && state != FadingOutToPause) {
        if (state == Playing)
            m_fades[i] = 1.0f;
        m_states[i] = FadingOutToPause;
        return true;
    }
    // Reached without a fade, also to cut short a fade-out to pause.
    m_states[i] = Paused;
    if (m_tracks[i])
        m_tracks[i]->SetPause(true);
    return true;
}

// Asking for the current track again changes nothing, not even its volume. With both fades on, the
// old and new tracks overlap. An unknown name still stops the old track and leaves none current.
void aMusicManager::ChangeTrack(const std::string& name, float volume, bool fadeOut, bool fadeIn,
                                const std::string& group)
{
    std::lock_guard lock(*this);
    if (m_current >= 0 && m_groups[static_cast<size_t>(m_current)] == group &&
        m_names[static_cast<size_t>(m_current)] == name)
        return;
    if (m_current >= 0)
        Stop(fadeOut);
    // Set before Play, which takes its starting volume from m_volumes.
    SetTrackVolume(name, volume, group);
    Play(name, group, fadeIn, true);
}

bool aMusicManager::SetTrackVolume(const std::string& name, float volume, const std::string& group)
{
    std::lock_guard lock(*this);
    int16_t found = FindTrack(name, group);
    if (found < 0)
        return false;
    auto i = static_cast<size_t>(found);
    // During a fade the next step applies volume x factor; only a lower volume is applied at once.
    if (m_states[i] == FadingIn || m_states[i] == FadingOutToStop) {
        // Raising the volume from 0.5 to 1.0 at factor 0.2 would jump to 1.0 until the next step
        // brought it back to about 0.2.
        if (volume < m_volumes[i])
            ApplyVolume(i, volume);
    } else {
        ApplyVolume(i, volume);
    }
    m_volumes[i] = volume;
    return true;
}

// Overwrites the volume of every loaded track, including those set by SetTrackVolume.
void aMusicManager::SetVolume(float volume)
{
    std::lock_guard lock(*this);
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        if (m_states[i] == FadingIn || m_states[i] == FadingOutToStop) {
            if (volume < m_volumes[i])
                ApplyVolume(i, volume);
        } else {
            ApplyVolume(i, volume);
        }
        m_volumes[i] = volume;
    }
}

// A track fading out to a stop is no longer reported, though it can still be heard.
std::string aMusicManager::GetCurrentTrack(std::string& group)
{
    std::lock_guard lock(*this);
    if (m_current < 0) {
        group.clear();
        return {};
    }
    group = m_groups[static_cast<size_t>(m_current)];
    return m_names[static_cast<size_t>(m_current)];
}

void aMusicManager::Update(float dt)
{
    std::lock_guard lock(*this);
    // Factors stand still during a global pause, so fades go on afterwards from where they were.
    if (aSound::GetEngine().GetGlobalPause() || m_tracks.empty())
        return;
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        aSound* track = m_tracks[i].get();
        if (!track)
            continue;
        switch (m_states[i]) {
        case FadingOutToStop:
            m_fades[i] -= dt;
            if (m_fades[i] <= 0.0f) {
                // Clamped so that the last volume is exactly 0; a later Play sets the volume anew
                // from m_volumes.
                m_fades[i] = 0.0f;
                m_states[i] = Stopped;
                track->Stop();
            }
            track->SetVolume(m_volumes[i] * m_fades[i]);
            break;
        case FadingOutToPause:
            m_fades[i] -= dt;
            if (m_fades[i] <= 0.0f) {
                m_fades[i] = 0.0f;
                m_states[i] = Paused;
                track->SetPause(true);
            }
            track->SetVolume(m_volumes[i] * m_fades[i]);
            break;
        case Playing:
            // A track without loop that ended is stopped (and stays the current one).
            if (!track->IsPlaying() && !track->GetPause())
                m_states[i] = Stopped;
            break;
        case FadingIn:
            m_fades[i] += dt;
            if (m_fades[i] >= 1.0f) {
                m_fades[i] = 1.0f;
                m_states[i] = Playing;
            }
            track->SetVolume(m_volumes[i] * m_fades[i]);
            break;
        default:
            break;
        }
    }
}
