#pragma once
#include <cstdint>
#include <string>

// What the application shell asks of the graphics server. The graphics server
// implements it and registers itself with aApplication::SetGraphServer.
class aGraphServerInterface {
public:
    virtual ~aGraphServerInterface() = default;

    // Refresh rate of the current display mode (0 when unknown).
    virtual uint16_t GetRefreshRate() const = 0;
    virtual bool IsFullscreen() const = 0;
    virtual bool IsVSync() const = 0;
    virtual void setFullscreen(bool fullscreen) = 0;
    virtual void saveScreenshot(const std::string& folder, const std::string& name) = 0;
    // The game screen in pixels.
    virtual int GetGameWidth() const = 0;
    virtual int GetGameHeight() const = 0;
    // The game's own cursor: whether it is shown, and making it the system cursor.
    virtual bool IsCursorShown() const = 0;
    virtual void ApplyCursor() = 0;
};
