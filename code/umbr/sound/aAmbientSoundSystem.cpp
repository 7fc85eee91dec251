/*
 * Turns the sections of an ini file into entries that play by themselves on random timers. The
 * calls follow the state: CreateResLoadingLists queues the files, the manager loads them,
 * CreateSounds copies the loaded sounds, Play arms the timers and Update runs them each frame. A
 * call made in the wrong state returns without effect. Stop leads back to Ready, and Clear from
 * there to Empty. All systems share one use count per file, which UnloadUnusedSounds reads to find
 * the files it may drop from the manager.
 */
#include "umbr/sound/aAmbientSoundSystem.h"

#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aStringList.h"
#include "umbr/kernel/a_log.h"
#include "umbr/sound/aSound.h"
#include "umbr/util/aRandom.h"

#include <cstdio>

namespace {
// Entry sounds made per file, shared by the systems of all scenes.
std::map<std::string, int>& UseCounts()
{
    // Built on first use. The key is the file part of the list line, and a count that falls to
    // zero stays in the map until UnloadUnusedSounds takes it out.
    static std::map<std::string, int> counts;
    return counts;
}

// "min/max" pieces or single numbers, cut at commas and spaces.
aAmbientSoundSystem::RangeList ReadRanges(const aOptionsFile& ini, const std::string& key, float def)
{
    // A missing key leaves the ranges empty, which makes RandomInRanges return the default.
    aAmbientSoundSystem::RangeList list;
    list.def = def;
    if (!ini.HasKey(key))
        return list;
    std::vector<std::string> pieces;
    ini.GetList(pieces, key);
    for (const std::string& piece : pieces) {
        float min = 0.0f, max = 0.0f;
        // "0.2/0.8" reads two numbers and gives that range; "0.5" reads one and becomes 0.5 to
        // 0.5, a fixed value. A piece that is no number gives 0 to 0.
        int n = std::sscanf(piece.c_str(), "%f/%f", &min, &max);
        if (n < 2)
            max = min;
        list.ranges.emplace_back(min, max);
    }
    return list;
}
} // namespace

// Clear stops the sounds and lowers their use counts. A system that has only made its lists holds
// no counted sound, so its entries can simply be dropped.
aAmbientSoundSystem::~aAmbientSoundSystem()
{
    Clear();
    m_entries.clear();
}

// The first random number picks the range and the second the place in it. For 2/6 a second number
// of 0 gives 2 and 32767 gives 6. The range list must be non-empty past the first check, since its
// size is the divisor.
float aAmbientSoundSystem::RandomInRanges(const RangeList& list)
{
    if (list.ranges.empty())
        return list.def;
    const auto& range = list.ranges[static_cast<size_t>(a_randLook()) % list.ranges.size()];
    return range.first + static_cast<float>(a_randLook()) * (range.second - range.first) / 32767.0f;
}

int aAmbientSoundSystem::GetUseCount(const std::string& file)
{
    // Uses find rather than the index operator, which would add a zero count that
    // UnloadUnusedSounds takes for an unused file.
    auto it = UseCounts().find(file);
    return it == UseCounts().end() ? 0 : it->second;
}

void aAmbientSoundSystem::CreateResLoadingLists(const std::string& iniPath, const std::string& soundsListPath,
                                                SoundManager* manager)
{
    // Entries are made once; a further call does nothing until Clear has brought the system back
    // to Empty.
    if (m_state != Empty)
        return;
    m_manager = manager;
    const std::string folder = file_getDir(soundsListPath);
    aOptionsFile ini(iniPath);
    aStringList list(soundsListPath);
    for (ini.FirstSection(); !ini.IsSectionsEnd(); ini.NextSection()) {
        const std::string name = ini.GetSectionName();
        // The first line whose text before its first "." is the name and that has a space after that ".".
        std::string line;
        bool found = false;
        for (list.First(); !list.IsEnd() && !found; list.Next()) {
            const std::string& candidate = list.GetCurrent();
            size_t dot = candidate.find('.');
            // The dot must stand right after the name, so section "door" does not match a line
            // starting with "door2.".
            if (dot == std::string::npos || candidate.compare(0, dot, name) != 0 || dot != name.size())
                continue;
            size_t space = candidate.find(' ', dot);
            if (space == std::string::npos)
                continue;
            line = candidate;
            found = true;
        }
        if (!found) {
            a_log("aAmbientSoundSystem::CreateResLoadingLists(). Sound '%s' not exist!", name.c_str());
            continue;
        }
        Entry entry;
        entry.name = name;
        // Cuts at the first space after the first dot, so "door.v2.wav {Volume=0.5}" gives
        // "door.v2.wav". The match above made sure that both are there.
        entry.file = line.substr(0, line.find(' ', line.find('.')));
        // Queued only when the sound is neither loaded nor already waiting, as another scene may
        // have asked for it. Folder and file are joined as they are, so the folder must end with
        // its separator.
        if (m_manager && !m_manager->HasSound(name, GroupName) && !m_manager->HasTaskPath(folder + entry.file))
            m_manager->AddFileToTask(folder, line, GroupName, GroupName);
        entry.volume = ReadRanges(ini, "volume", 1.0f);
        entry.pan = ReadRanges(ini, "pan", 0.0f);
        entry.pause = ReadRanges(ini, "pause", 0.0f);
        entry.delay = ReadRanges(ini, "delay", 0.0f);
        if (ini.HasKey("loop"))
            entry.loop = ini.GetInt("loop") != 0;
        if (entry.loop) {
            // Without a "playtime" key the negative default makes the loop run until Stop.
            entry.playTime = ReadRanges(ini, "playtime", -1.0f);
            entry.fade = ini.GetFloatDef("fade", 0.1f);
        }
        m_entries.push_back(std::move(entry));
    }
    m_state = ListsMade;
}

void aAmbientSoundSystem::CreateSounds()
{
    if (m_state != ListsMade)
        return;
    for (Entry& entry : m_entries) {
        aSound* source = m_manager ? m_manager->GetSound(entry.name, GroupName) : nullptr;
        if (!source)
            continue; // stays silent; the manager has reported the name
        // A copy of its own lets each entry set volume and pan and stop without touching the
        // manager's sound. The count goes up with the copy and down again in Clear.
        entry.sound = std::make_unique<aSound>(*source);
        ++UseCounts()[entry.file];
    }
    m_state = Ready;
}

void aAmbientSoundSystem::Play()
{
    if (m_state != Ready)
        return;
    for (Entry& entry : m_entries) {
        if (entry.sound)
            entry.sound->Stop();
        entry.playing = false;
        // The field limit serves three waits in turn: the first delay, a loop's play time and the
        // pause. The timer restarts whenever limit takes on a new wait.
        entry.limit = RandomInRanges(entry.delay);
        entry.timer = 0.0f;
    }
    m_state = Running;
}

void aAmbientSoundSystem::Update(float dt)
{
    if (m_state != Running)
        return;
    for (Entry& entry : m_entries) {
        entry.timer += dt;
        aSound* sound = entry.sound.get();
        if (!sound)
            continue;
        // Volume and pan are drawn anew for each start, and playVolume keeps the drawn volume as
        // the level that the fades scale.
        if (!entry.playing && entry.timer >= entry.limit) {
            entry.playing = true;
            entry.playVolume = RandomInRanges(entry.volume);
            sound->SetVolume(entry.playVolume);
            sound->SetPan(RandomInRanges(entry.pan));
            if (entry.loop) {
                sound->Play(true, false);
                entry.limit = RandomInRanges(entry.playTime);
                // The restart makes the fade below begin at zero in this same update, so a loop
                // with a fade starts silent.
                entry.timer = 0.0f;
            } else {
                sound->Play(false, false);
            }
        }
        // With P = 2 and F = 0.5 the volume rises until 0.5 s, holds until 2.5 s and falls until 3
        // s, when the sound stops; at 2.75 s it is at (2 + 1 - 2.75) / 0.5 = half. With F = 0
        // neither fade branch is reached, so nothing is divided by zero.
        if (entry.playing && entry.loop) {
            // F of fade-in, P at full volume, F of fade-out; a negative P loops for ever.
            const float p = entry.limit, f = entry.fade, t = entry.timer;
            if (p >= 0.0f && t >= p + 2.0f * f)
                sound->Stop();
            else if (t < f)
                sound->SetVolume(entry.playVolume * t / f);
            else if (p < 0.0f)
                sound->SetVolume(entry.playVolume);
            else if (t >= p + f)
                sound->SetVolume(entry.playVolume * (p + 2.0f * f - t) / f);
            else
                sound->SetVolume(entry.playVolume);
        }
        // Catches both a one-shot sound that ran out and a loop stopped just above. The drawn
        // pause then becomes the next wait.
        if (entry.playing && !sound->IsPlaying()) {
            entry.playing = false;
            entry.limit = RandomInRanges(entry.pause);
            entry.timer = 0.0f;
        }
    }
}

void aAmbientSoundSystem::Stop()
{
    if (m_state != Running)
        return;
    for (Entry& entry : m_entries) {
        if (entry.sound)
            entry.sound->Stop();
        entry.playing = false;
    }
    m_state = Ready;
}

void aAmbientSoundSystem::Clear()
{
    // A running system must stop first: Stop sets the state to Ready, which the next check
    // requires.
    if (m_state == Running)
        Stop();
    if (m_state != Ready)
        return;
    for (Entry& entry : m_entries) {
        if (!entry.sound)
            continue;
        entry.sound.reset();
        // The count may reach zero here, but the file stays loaded until UnloadUnusedSounds is
        // called, so a following scene can still use it.
        --UseCounts()[entry.file];
    }
    m_entries.clear();
    m_state = Empty;
}

void aAmbientSoundSystem::SetVolume(float volume)
{
    // Set on the shared channel group, so it has no effect while that group does not exist.
    if (aChannelsGroup* group = aSound::FindChannelsGroup(GroupName))
        group->SetVolume(volume);
}

// Handles files whose count has fallen to zero. Erasing invalidates the iterator, so the scan
// starts again after each one and ends with a pass that finds none. Without a manager the counts
// are still dropped.
void aAmbientSoundSystem::UnloadUnusedSounds(SoundManager* manager)
{
    auto& counts = UseCounts();
    for (bool again = true; again;) {
        again = false;
        for (auto it = counts.begin(); it != counts.end(); ++it) {
            if (it->second != 0)
                continue;
            if (manager)
                manager->UnloadFile(it->first, GroupName);
            counts.erase(it);
            again = true;
            break;
        }
    }
}
