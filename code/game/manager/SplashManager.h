#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class aGraphServer;
class aImage;
class aSound;
class aTheoraVideo;

// The splash screens at start-up: pictures or videos from the script
// "home:SplashScr/settings.ini", each faded in from a background colour, shown
// for a while and faded out to another, with an optional sound; some may be
// skipped with a mouse button, Space or Escape.
class SplashManager {
public:
    struct Item {
        std::string file;  // picture or video: the script's folder + "image"; "" when empty
        std::string sound; // the script's folder + "sound"; "" when none
        bool video = false;
        bool centered = false;
        uint32_t fadeInColor = 0;
        uint32_t fadeOutColor = 0;
        float fadeInTime = 0.f;
        float fadeOutTime = 0.f;
        int skip = 0; // 0 no, 1 ends this item, 2 ends the sequence after this item
        float showTime = 0.f;
    };

    // Reads every section named exactly "splash" of the script, in file order.
    explicit SplashManager(const std::string& scriptPath);
    virtual ~SplashManager();
    SplashManager(const SplashManager&) = delete;
    SplashManager& operator=(const SplashManager&) = delete;

    // The volume of the item sounds, applied at once to a playing sound.
    void SetVolume(float volume);
    // true: starts the first item (false when there is none); false: stops.
    bool Start(bool start);
    // False once the sequence has ended.
    bool Update(float dt);
    void Draw();

    // -1 when nothing plays (the sequence is over).
    int GetCurrentItem() const { return m_current; }
    const std::vector<Item>& GetItems() const { return m_items; }
    // The alpha of the current item, 0..1.
    float GetAlpha() const { return m_alpha; }

private:
    void StartItem(int index);
    void Release();
    bool SkipPressed() const;
    void SetClearColor(uint32_t argb);

    aGraphServer* m_graph = nullptr;
    int m_current = -1;
    int m_started = 0; // the item whose times run
    Item m_work;
    std::unique_ptr<aImage> m_picture;
    std::unique_ptr<aTheoraVideo> m_video;
    std::unique_ptr<aSound> m_sound;
    float m_alpha = 0.f;
    float m_volume = 1.f;
    std::vector<Item> m_items;
};
