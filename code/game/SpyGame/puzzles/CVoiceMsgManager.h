#pragma once
#include "game/SpyGame/puzzles/CPuzzleControlBase.h"

#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// The recorded voice messages of a room, each a room sound under a name, at
// most one playing at a time; paused with the game and saved playing.
class CVoiceMsgManager : public CPuzzleControlBase {
public:
    struct Message {
        CRoomBase* room = nullptr;
        std::string name;
        aSound* sound = nullptr; // the room's; none when it has no such sound
    };

    // Every key of the section names a message, its value the sound's id.
    CVoiceMsgManager(CRoomBase* room, const std::string& section);
    virtual ~CVoiceMsgManager();
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void ReadFromIniFile(const std::string& section);
    Message* Find(const std::string& name) const;
    // The message played once, any other stopped first; one that plays
    // already goes on.
    void Play(const std::string& name);
    void StopPlaying();
    void StopAll();
    void SetPaused(bool paused);

    const std::map<std::string, std::unique_ptr<Message>>& GetMessages() const { return m_messages; }

private:
    std::map<std::string, std::unique_ptr<Message>> m_messages;
};
