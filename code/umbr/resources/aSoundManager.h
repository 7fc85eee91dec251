#pragma once
#include "umbr/kernel/aFileServer.h"
#include "umbr/resources/base/aBaseManager.h"
#include "umbr/sound/aAmbientSoundSystem.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class aSound;

// Sounds of "_sounds.list": one line is the file and optional parameters
// between braces ("click.ogg {Volume = 0.5, StreamPlay = 1}"). Registered
// under the file up to its last dot, plus ":" and the group; lookups ignore
// letter case. A queued line plays in the channel group named by its task's
// extra text.
class aSoundManager : public aBaseManager, public aAmbientSoundSystem::SoundManager {
public:
    // The parameters of a line and their defaults.
    struct Params {
        float volume = 1.0f;
        bool stream = false;
        uint8_t priority = 128;
        std::string soundGroup;
    };

    aSoundManager();
    ~aSoundManager() override;

    // The registered sound, or null after a log line.
    aSound* GetSound(const std::string& name, const std::string& group) override;
    bool HasSound(const std::string& name, const std::string& group) override;

    void LoadFile(const std::string& folder, const std::string& line, const std::string& group) override;
    bool UnloadFile(const std::string& line, const std::string& group) override;
    std::string GetFileFromLine(const std::string& line) override;
    void AddFileToTask(const std::string& folder, const std::string& line, const std::string& group,
                       const std::string& extra) override;
    bool HasTaskPath(const std::string& path) override;

    // Reads the braces of a line; unknown keys are logged with the line.
    static Params ReadParams(const std::string& line);
    size_t GetSoundCount();

private:
    std::mutex m_mapMutex; // the loading thread registers while the main thread looks up
    std::map<std::string, std::unique_ptr<aSound>, aCaselessLess> m_sounds;
};
