#pragma once
#include "umbr/gfx/aGDI.h"
#include "umbr/gfx/aImage.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/resources/aCursorRecord.h"
#include "umbr/resources/base/aBaseManager.h"
#include "umbr/kernel/aColor.h"
#include "umbr/util/aCriticalSection.h"
#include "umbr/kernel/aSingleton.h"
#include "umbr/util/aVec2.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class aAdvAnimManager;
class aAnim;
class aCursorManager;
class aFileServer;
class aFont;
class aImageManager;
class aLocaleServer;
class aMusicManager;
class aParticleSystem;
class aParticlesManager;
class aSoundManager;
class CAnimManager;

// The resource hub: owns every list manager, the locale server, the music
// manager and the game's named animations, and runs the incremental load
// behind the loading screen. One load step works for a projected 100 ms on
// music, then images, then sounds; once all three are done, one more step
// loads particles, named and advanced animations and cursors at once and sets
// the done flag.
//
// The load step may run on the loading thread: it holds the hub's critical
// section, which also guards the weights, the options and the named
// animations; the done flag is atomic, and the managers guard their own queues
// and maps.
class CResManager : public aCriticalSection, public aSingleton<CResManager> {
public:
    using LoadHook = void (*)(std::string& file);
    static constexpr uint32_t StepBudgetMs = 100;

    CResManager();
    ~CResManager() override;
    CResManager(const CResManager&) = delete;
    CResManager& operator=(const CResManager&) = delete;

    // One step of the incremental load.
    void LoadStep();
    // Clears the done flag and takes the weights of the queued music, images and sounds.
    void ResetLoad();
    // ResetLoad, then every weighed queue (and the cursors') from its first task.
    void BeginLoad();
    void ClearAllTasks();
    bool IsLoadDone() const { return m_done.load(std::memory_order_acquire); }
    // The weights still to pop, in load order (inspection).
    aBaseManager::WeightList GetWeights();

    // A filled rectangle: the white picture scaled to the size, tinted, turned
    // by the angle about the centre (relative to the rectangle when turned).
    void DrawRect(const aVec2& position, uint32_t width, uint32_t height, aColor color, const aVec2* scale = nullptr,
                  float angle = 0.f, const aVec2* center = nullptr);
    std::u16string GetString(const std::string& id, const std::string& section);
    bool GetCursor(const std::string& name, const std::string& group, aCursorRecord& record);
    aParticleSystem* FindParticle(const std::string& name, const std::string& group);

    // Cursor names by key from the section "CURSORS" ("cursors:_cursors.ini").
    void LoadCursorsOptions(const std::string& path);
    // The key's value in that section, `def` when the key is absent.
    std::string GetCursorName(const std::string& key, const std::string& def = "default");

    // Looping animations of the "Arrows" images: one section per image,
    // "frames" cells stacked top to bottom.
    void LoadArrowOptions(const std::string& path);
    void CreateArrowAnims();
    aAnim* FindAnimation(const std::string& name);

    // Called with the file of every resource the managers load.
    void SetLoadHook(LoadHook hook) { m_loadHook.store(hook); }

    aImageManager* GetImageManager() const { return m_imageManager.get(); }
    aSoundManager* GetSoundManager() const { return m_soundManager.get(); }
    aLocaleServer* GetLocaleServer() const { return m_localeServer.get(); }
    aMusicManager* GetMusicManager() const { return m_musicManager.get(); }
    aParticlesManager* GetParticlesManager() const { return m_particlesManager.get(); }
    CAnimManager* GetAnimManager() const { return m_animManager.get(); }
    aAdvAnimManager* GetAdvAnimManager() const { return m_advAnimManager.get(); }
    aCursorManager* GetCursorManager() const { return m_cursorManager.get(); }
    aGDI& GetGDI() { return m_gdi; }
    const aImage& GetWhiteImage() const { return m_whiteImage; }
    aFileServer* GetFileServer() const { return m_fileServer; }
    void SetSystemFont(aFont* font) { m_systemFont = font; }
    aFont* GetSystemFont() const { return m_systemFont; }

private:
    static void ForwardLoad(std::string& file);

    std::unique_ptr<aImageManager> m_imageManager;
    std::unique_ptr<aSoundManager> m_soundManager;
    std::unique_ptr<aLocaleServer> m_localeServer;
    std::unique_ptr<aMusicManager> m_musicManager;
    std::unique_ptr<aParticlesManager> m_particlesManager;
    std::unique_ptr<CAnimManager> m_animManager;
    std::unique_ptr<aAdvAnimManager> m_advAnimManager;
    std::unique_ptr<aCursorManager> m_cursorManager;
    aFont* m_systemFont = nullptr;
    aGDI m_gdi;
    aFileServer* m_fileServer = nullptr;
    aImage m_whiteImage;
    std::atomic<bool> m_done{false};
    aBaseManager::WeightList m_weights;
    aOptionsFile m_cursorOptions;
    aOptionsFile m_arrowOptions;
    std::map<std::string, std::unique_ptr<aAnim>> m_namedAnimations;
    std::atomic<LoadHook> m_loadHook{nullptr};
    aLoadStepState m_step;
};
