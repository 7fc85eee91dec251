/*
 * Turns sound list lines into loaded aSound objects and keeps them in a map. LoadFile splits a
 * line into file and brace parameters, loads the sound and registers it if that worked. Loading,
 * unloading and lookup build their keys through SoundManagerKey, so a change to it reaches all of
 * them. The mutex covers the map alone; a sound handed out still belongs to the map and lives
 * until it is unloaded or the manager is destroyed.
 */
#include "umbr/resources/aSoundManager.h"

#include "umbr/kernel/a_log.h"
#include "umbr/sound/aSound.h"

#include <cstdlib>

namespace {

// "click" in group "ui" gives "click:ui"; an empty group adds no colon, leaving "click".
std::string SoundManagerKey(const std::string& name, const std::string& group)
{
    return group.empty() ? name : name + ":" + group;
}

// Only the last extension is cut: "step.01.ogg" gives "step.01".
std::string SoundNamePart(const std::string& file)
{
    size_t dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return "";
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

} // namespace

aSoundManager::aSoundManager() = default;

aSoundManager::~aSoundManager()
{
    std::lock_guard lock(m_mapMutex);
    m_sounds.clear();
}

std::string aSoundManager::GetFileFromLine(const std::string& line)
{
    // The file ends at the first blank after the first dot, so blanks before the dot belong to the
    // name: "door open.ogg {Volume = 0.5}" gives "door open.ogg". A line without such a blank is
    // logged and gives empty text.
    size_t dot = line.find('.');
    size_t blank = dot == std::string::npos ? std::string::npos : line.find(' ', dot);
    if (blank == std::string::npos) {
        a_log("aSoundManager: Error in line: %s", line.c_str());
        return "";
    }
    return line.substr(0, blank);
}

aSoundManager::Params aSoundManager::ReadParams(const std::string& line)
{
    Params params;
    size_t open = line.find('{');
    size_t close = open == std::string::npos ? std::string::npos : line.find('}', open);
    // Without a closed pair of braces the defaults hold, and nothing is logged.
    if (close == std::string::npos)
        return params;
    const std::string inside = line.substr(open + 1, close - open - 1);
    size_t start = 0;
    while (start <= inside.size()) {
        size_t comma = inside.find(',', start);
        std::string piece = inside.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // After the last piece, start passes the end and stops the loop. For "Volume = 0.5,
        // StreamPlay = 1" (28 characters) it goes from 0 to 13 and then to 29.
        start = comma == std::string::npos ? inside.size() + 1 : comma + 1;
        size_t equals = piece.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = Trim(piece.substr(0, equals));
        const std::string value = Trim(piece.substr(equals + 1));
        // Keys are compared with exact case, unlike sound names. Priority is cut to 8 bits, so its
        // range is 0 to 255.
        if (key == "Volume")
            params.volume = static_cast<float>(std::atof(value.c_str()));
        else if (key == "StreamPlay")
            params.stream = std::atoi(value.c_str()) != 0;
        else if (key == "Priority")
            params.priority = static_cast<uint8_t>(std::strtoul(value.c_str(), nullptr, 10));
        else if (key == "SoundGroup")
            params.soundGroup = value;
        else
            a_log("aSoundManager. Error in line: %s", line.c_str());
    }
    return params;
}

void aSoundManager::LoadFile(const std::string& folder, const std::string& line, const std::string& group)
{
    std::string file = GetFileFromLine(line);
    const std::string key = SoundManagerKey(SoundNamePart(file), group);
    const Params params = ReadParams(line);
    {
        // The lock is let go before the file is loaded, so lookups from other threads do not wait
        // for it. The emplace below tests the key again, as another thread may have registered it
        // in between.
        std::lock_guard lock(m_mapMutex);
        if (m_sounds.count(key)) {
            a_log("aSoundManager. Sound with name \"%s\" already loaded!", file.c_str());
            return;
        }
    }
    auto sound = std::make_unique<aSound>();
    // GetLoadingExtra gives the queued task's extra text when LoadTask started this call.
    if (sound->Load(folder + file, GetLoadingExtra(), params.stream)) {
        sound->SetVolume(params.volume);
        sound->SetPriority(params.priority);
        sound->SetGroup(params.soundGroup);
        std::lock_guard lock(m_mapMutex);
        if (!m_sounds.emplace(key, std::move(sound)).second)
            a_log("aSoundManager. Sound with name \"%s\" already loaded!", file.c_str());
    }
    // Reached after a failed load too, but not for a name found registered at the start.
    CallLoadCallback(file);
}

bool aSoundManager::UnloadFile(const std::string& line, const std::string& group)
{
    // The key is built as LoadFile builds it: the file part (up to the first
    // blank after the first dot, or the whole text), then up to its last dot.
    size_t dot = line.find('.');
    size_t blank = dot == std::string::npos ? std::string::npos : line.find(' ', dot);
    const std::string file = blank == std::string::npos ? line : line.substr(0, blank);
    // Declared outside the locked block, so the sound is destroyed after the mutex is released.
    std::unique_ptr<aSound> removed;
    {
        std::lock_guard lock(m_mapMutex);
        auto it = m_sounds.find(SoundManagerKey(SoundNamePart(file), group));
        if (it == m_sounds.end())
            return false;
        removed = std::move(it->second);
        m_sounds.erase(it);
    }
    return true;
}

aSound* aSoundManager::GetSound(const std::string& name, const std::string& group)
{
    const std::string key = SoundManagerKey(name, group);
    {
        std::lock_guard lock(m_mapMutex);
        auto it = m_sounds.find(key);
        if (it != m_sounds.end())
            return it->second.get();
    }
    a_log("aSoundManager. Cannot find sound \"%s\"", key.c_str());
    return nullptr;
}

bool aSoundManager::HasSound(const std::string& name, const std::string& group)
{
    std::lock_guard lock(m_mapMutex);
    return m_sounds.count(SoundManagerKey(name, group)) != 0;
}

void aSoundManager::AddFileToTask(const std::string& folder, const std::string& line, const std::string& group,
                                  const std::string& extra)
{
    aBaseManager::AddFileToTask(folder, line, group, extra);
}

bool aSoundManager::HasTaskPath(const std::string& path) { return aBaseManager::HasTaskPath(path); }

size_t aSoundManager::GetSoundCount()
{
    std::lock_guard lock(m_mapMutex);
    return m_sounds.size();
}
