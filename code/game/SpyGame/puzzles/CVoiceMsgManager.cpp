/*
 * Turns an options section into a table of named sounds and plays them one at a time. The
 * constructor fills the map, which owns the Message records, while the sounds are only pointed to.
 * A message whose sound was not found stays in the map with a null sound, so the loops test for
 * it.
 */
#include "game/SpyGame/puzzles/CVoiceMsgManager.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/sound/aSerializeSound.h"
#include "umbr/sound/aSound.h"

CVoiceMsgManager::CVoiceMsgManager(CRoomBase* room, const std::string& section) : CPuzzleControlBase(room)
{
    ReadFromIniFile(section);
}

CVoiceMsgManager::~CVoiceMsgManager() = default;

void CVoiceMsgManager::ReadFromIniFile(const std::string& section)
{
    aOptionsFile* options = SelectSection(section);
    if (!options)
        return;
    for (options->FirstKey(); !options->IsKeysEnd(); options->NextKey()) {
        const std::string name = options->GetKeyName();
        // The first entry of a name wins, so reading a further section only adds names.
        if (m_messages.count(name))
            continue;
        auto message = std::make_unique<Message>();
        message->room = m_room;
        message->name = name;
        message->sound = FindSound(options->GetKeyValue());
        m_messages.emplace(name, std::move(message));
    }
}

CVoiceMsgManager::Message* CVoiceMsgManager::Find(const std::string& name) const
{
    auto found = m_messages.find(name);
    return found == m_messages.end() ? nullptr : found->second.get();
}

void CVoiceMsgManager::Play(const std::string& name)
{
    Message* message = Find(name);
    if (!message || !message->sound || message->sound->IsPlaying())
        return;
    // Comes after the IsPlaying test, or the asked message would be cut off and restarted.
    StopPlaying();
    message->sound->Play(false, false);
}

void CVoiceMsgManager::StopPlaying()
{
    for (auto& [name, message] : m_messages)
        if (message->sound && message->sound->IsPlaying())
            message->sound->Stop();
}

void CVoiceMsgManager::StopAll()
{
    for (auto& [name, message] : m_messages)
        if (message->sound)
            message->sound->Stop();
}

void CVoiceMsgManager::SetPaused(bool paused)
{
    for (auto& [name, message] : m_messages)
        if (message->sound)
            message->sound->SetPause(paused);
}

void CVoiceMsgManager::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    // No names are written, so loading needs the same messages in the same map order.
    for (auto& [name, message] : m_messages)
        aSerialize::SerializeSound(unit, message->sound);
}
