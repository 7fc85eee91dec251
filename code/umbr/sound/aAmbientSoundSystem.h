#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class aSound;

// The background ambience of a scene from its "ambient.ini": each sound starts
// after a random delay, plays once or loops for a random time with fades,
// rests for a random pause and starts again, each time with a random volume
// and pan. Sounds come from the sound list manager's group "~Ambients~" and
// play in the top-level channel group "~Ambients~". Main thread only.
class aAmbientSoundSystem {
public:
    // What the system needs of the sound list manager.
    class SoundManager {
    public:
        virtual ~SoundManager() = default;
        virtual bool HasSound(const std::string& name, const std::string& group) = 0;
        // The registered sound, or null (the manager reports the missing name).
        virtual aSound* GetSound(const std::string& name, const std::string& group) = 0;
        virtual bool HasTaskPath(const std::string& path) = 0;
        virtual void AddFileToTask(const std::string& folder, const std::string& line, const std::string& group,
                                   const std::string& extra) = 0;
        virtual bool UnloadFile(const std::string& line, const std::string& group) = 0;
    };

    enum State : int32_t { Empty = 0, ListsMade = 1, Ready = 2, Running = 3 };

    // A default value and (min, max) ranges: a value is drawn from one range picked at random.
    struct RangeList {
        float def = 0.0f;
        std::vector<std::pair<float, float>> ranges;
    };

    static constexpr const char* GroupName = "~Ambients~";

    aAmbientSoundSystem() = default;
    virtual ~aAmbientSoundSystem();
    aAmbientSoundSystem(const aAmbientSoundSystem&) = delete;
    aAmbientSoundSystem& operator=(const aAmbientSoundSystem&) = delete;

    // Reads "ambient.ini" and queues the sounds it names from the scene's sounds list.
    void CreateResLoadingLists(const std::string& iniPath, const std::string& soundsListPath, SoundManager* manager);
    // After loading: each entry gets its own copy of its sound.
    void CreateSounds();
    void Play();
    void Update(float dt);
    void Stop();
    void Clear();

    State GetState() const { return m_state; }

    // Scales every ambience sound of every scene.
    static void SetVolume(float volume);
    // Unloads from the manager the ambience files no scene uses any more.
    static void UnloadUnusedSounds(SoundManager* manager);
    // One value of the list: r mod count picks a range, then min + r' x (max - min) / 32767.
    static float RandomInRanges(const RangeList& list);
    // How many entry sounds are made from the file, over all systems (0 when none).
    static int GetUseCount(const std::string& file);

private:
    struct Entry {
        std::string name;
        std::string file;
        std::unique_ptr<aSound> sound;
        bool loop = false;
        RangeList playTime;
        RangeList volume;
        RangeList pan;
        RangeList pause;
        RangeList delay;
        float fade = 0.1f;
        bool playing = false;
        float limit = 0.0f;
        float timer = 0.0f;
        float playVolume = 0.0f;
    };

    State m_state = Empty;
    SoundManager* m_manager = nullptr;
    std::vector<Entry> m_entries;
};
