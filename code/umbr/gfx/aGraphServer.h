#pragma once
#include "platform/gfx/Device.h"
#include "platform/gfx/Display.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Sprite.h"
#include "platform/input/Cursor.h"
#include "umbr/kernel/aGraphServerInterface.h"
#include "umbr/util/aRect.h"
#include "umbr/util/aTimer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class aDeviceObject;
namespace plat {
class Window;
}

// A font description as the engine gives it: a negative height is the
// character height in pixels, weight 700 is bold.
using aLogFont = plat::gfx::FontDesc;

// The graphics server: the game window, the drawing device, the frame cycle,
// window / full screen / wide-screen presentation and the mapping between game
// pixels and the window, the render states, named fonts, the cursor and
// screenshots.
//
// Game pixels: the game always draws in 0..game width, 0..game height. A
// window shows that picture at the game size or uniformly scaled down; full
// screen is a desktop-size window showing the picture as the chosen display
// mode would; in wide-screen full screen the game draws into a texture of the
// game size that endScene stretches to the desktop height, centred.
class aGraphServer : public aGraphServerInterface {
public:
    // Error codes thrown by the constructor.
    static constexpr uint32_t ErrorNoDirect3D = 0x8A760001;
    static constexpr uint32_t ErrorNoDevice = 0x8A760003;
    static constexpr uint32_t ErrorDriverInternal = 0x88760827;

    // Builds the window and the device; throws an error code (uint32_t) on
    // failure. Without an application the device runs headless (no window).
    aGraphServer(int width, int height, bool fullscreen, bool wideScreen, bool hiColor,
                 const std::string& windowTitle, int iconId, bool vsync, bool multithreaded);
    ~aGraphServer() override;
    aGraphServer(const aGraphServer&) = delete;
    aGraphServer& operator=(const aGraphServer&) = delete;

    // The one graphics server, or null.
    static aGraphServer* get();

    // Frame cycle; drawing of other classes is valid only between them.
    bool beginScene();
    void endScene();

    void setFullscreen(bool fullscreen) override;
    void setWideScreen(bool wideScreen);
    void setVSync(bool vsync);
    bool resetDevice();

    // Render states.
    // Bits 0xF00: colour operation 0 modulate, 0x100 add, 0x200 texture - colour,
    // 0x300 colour - texture, 0x400 colour only; bits 0xF: blend 0 normal,
    // 1 additive, 2 multiply. Other values leave that part as it is; only the
    // parts that change reach the device; the mode is stored either way.
    void setBlendMode(uint32_t mode);
    uint32_t getBlendMode() const { return m_blendMode; }
    void setLinearFilter(bool on);
    bool getLinearFilter() const { return m_linearFilter; }
    void setViewport(const aRect& viewport);
    const aRect& getViewport() const { return m_viewport; }
    // Four factors 0..1 for everything drawn (kept as 0..255).
    void setColor(float alpha, float red, float green, float blue);
    int getColorA() const { return m_colorA; }
    int getColorR() const { return m_colorR; }
    int getColorG() const { return m_colorG; }
    int getColorB() const { return m_colorB; }

    // Cursor.
    void setCursor(const plat::cursor::Handle& cursor, bool apply);
    const plat::cursor::Handle& getCursor() const { return m_cursor; }
    void showCursor(bool show);
    bool IsCursorShown() const override { return m_cursorShown; }
    void ApplyCursor() override;

    // Named fonts: the server creates the font into the owner's variable and
    // makes it again after every device reset. The owner deletes it by name
    // before the variable goes away.
    void createFont(const std::string& name, const aLogFont& logFont, std::unique_ptr<plat::gfx::Font>& fontVariable);
    void deleteFont(const std::string& name);
    plat::gfx::Font* getSystemFont() const { return m_systemFont.get(); }

    // "%s/%s%03d.bmp": the first free number in the folder.
    void saveScreenshot(const std::string& folder, const std::string& prefix) override;
    int getVideoMemoryMB() const { return 0; }

    // Render-target objects told about device resets (process-wide list).
    static void addDeviceObject(aDeviceObject* object);
    static void removeDeviceObject(aDeviceObject* object);

    // Game pixels and the window. Client coordinates are those of the picture:
    // the window's own (windowed) or those of the emulated display mode.
    void clientToGame(int clientX, int clientY, int& gameX, int& gameY) const;
    void gameToClient(int gameX, int gameY, int& clientX, int& clientY) const;
    // Window pixels (what SDL reports) to client coordinates and back.
    void windowToClient(int windowX, int windowY, int& clientX, int& clientY) const;
    void clientToWindow(int clientX, int clientY, int& windowX, int& windowY) const;
    // Where a mouse press counts: the wide-screen size in wide-screen full screen, else the game size.
    aRect getGameArea() const;

    // Accessors.
    int GetGameWidth() const override { return m_gameWidth; }
    int GetGameHeight() const override { return m_gameHeight; }
    uint16_t getWindowClientWidth() const { return m_windowClientWidth; }
    uint16_t getWindowClientHeight() const { return m_windowClientHeight; }
    int16_t getWideOffsetX() const { return m_wideOffsetX; }
    int16_t getWideOffsetY() const { return m_wideOffsetY; }
    float getWideScale() const { return m_wideScale; }
    uint16_t getWideWidth() const { return m_wideWidth; }
    uint16_t getWideHeight() const { return m_wideHeight; }
    bool IsFullscreen() const override { return m_fullscreen; }
    bool isWideScreen() const { return m_wideScreen; }
    bool isWideSupported() const { return m_wideSupported; }
    bool isPortraitDesktop() const { return m_portraitDesktop; }
    bool IsVSync() const override { return m_vsync; }
    uint16_t GetRefreshRate() const override { return uint16_t(m_refreshRate); }
    uint32_t getRefreshRate() const { return m_refreshRate; }
    bool isSceneOpen() const { return m_sceneOpen; }
    // The display mode's colour depth: textures use their 32-bit format when true.
    bool is32BitMode() const;
    // The HiColor setting: the game prefers 32-bit display modes.
    bool isHiColor() const { return m_hiColor; }
    plat::gfx::Device* getDevice() const { return m_device.get(); }
    plat::gfx::Sprite* getSprite() const { return m_sprite.get(); }
    plat::Window* getWindow() const { return m_window.get(); }
    float getFps() const { return m_fps; }

    // Frame-rate text: position and whether it is drawn.
    void setFpsPosition(int16_t x, int16_t y)
    {
        m_fpsX = x;
        m_fpsY = y;
    }
    void setShowFps(bool show) { m_showFps = show; }
    void setClearColor(uint32_t argb) { m_clearColor = argb; }

private:
    struct FontEntry {
        aLogFont logFont;
        std::unique_ptr<plat::gfx::Font>* variable;
    };

    // The constructor's steps.
    void openDisplay(int width, int height); // the display, its report and the desktop mode
    void collectModes(int width, int height, bool wideScreen);
    void createDevice();

    void logAdapter();
    void logCaps();
    void chooseModes(int width, int height, int& mode16, int& mode32);
    void logMode(const char* label, const plat::gfx::display::Mode& mode);
    void probeWideScreen();
    aRect windowRect() const;
    void createWindow(const std::string& title, int iconId);
    void buildPresentParams();
    bool createDeviceObjects();
    void releaseDeviceObjects();
    void applyBlendMode(uint32_t mode, bool force);
    void applyLinearFilter(bool on, bool force);
    void readRefreshRate();
    void updateFps();
    [[noreturn]] void fail(uint32_t code);

    int16_t m_fpsX = 0, m_fpsY = 0;
    bool m_showFps = false;
    bool m_sceneOpen = false;
    std::unique_ptr<plat::Window> m_window;
    std::unique_ptr<plat::gfx::Device> m_device;
    plat::gfx::PresentParams m_presentParams;
    plat::gfx::display::Mode m_desktopMode;
    std::vector<plat::gfx::display::Mode> m_modes;
    uint32_t m_blendMode = 0;
    std::unique_ptr<plat::gfx::Sprite> m_sprite;
    std::unique_ptr<plat::gfx::Font> m_systemFont;
    uint32_t m_clearColor = 0xFF000000;
    uint32_t m_refreshRate = 0;
    plat::cursor::Handle m_cursor;
    plat::cursor::Handle m_previousCursor;
    std::map<std::string, FontEntry> m_fonts;
    aRect m_viewport;
    uint16_t m_clientWidth = 0, m_clientHeight = 0;
    uint16_t m_gameWidth = 0, m_gameHeight = 0;
    uint16_t m_windowClientWidth = 0, m_windowClientHeight = 0;
    int16_t m_wideOffsetX = 0, m_wideOffsetY = 0;
    float m_wideScale = 1.f;
    bool m_fullscreen = false;
    bool m_hiColor = false;
    bool m_vsync = false;
    bool m_linearFilter = true;
    int m_mode16 = -1, m_mode32 = -1;
    int m_colorA = 255, m_colorR = 255, m_colorG = 255, m_colorB = 255;
    aTimer m_fpsTimer{false};
    float m_fps = 0.f;
    float m_fpsSum = 0.f;
    uint32_t m_fpsSamples = 0;
    bool m_fpsStarted = false;
    float m_fpsLastTime = 0.f;
    float m_fpsSampleTime = 0.f;
    float m_fpsAccumulated = 0.f;
    uint32_t m_fpsFrames = 0;
    bool m_cursorShown = false;
    bool m_portraitDesktop = false;
    int m_wideMode16 = -1, m_wideMode32 = -1;
    bool m_wideScreen = false;
    bool m_wideSupported = false;
    uint16_t m_wideWidth = 0, m_wideHeight = 0;
    plat::gfx::TexturePtr m_wideTexture;
    bool m_wideTargetSet = false; // the wide-screen texture is the target until endScene
};
