#pragma once
#include "platform/gfx/Device.h"
#include "platform/gfx/FramePacer.h"
#include "platform/gfx/LinearStretch.h"

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace plat::gfx {

// Shows finished frames in an SDL window: the frame goes into a streaming
// texture that SDL's renderer copies into the window, scaled uniformly and
// centred (letterbox) when the window's size differs. Where the system's
// OpenGL is a software renderer the frame goes straight into the window's
// own surface instead, paced at the display's refresh when vsync is asked.
// Under video drivers without a display (offscreen, dummy) only the window's
// mode is handled.
class Presenter {
public:
    static std::unique_ptr<Presenter> Create(SDL_Window* window, bool vsync, std::string& error);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Window mode, size, position and vertical sync as the parameters say.
    bool Apply(const PresentParams& params);
    bool Present(const Texture& frame);
    // The window is minimised (a full-screen picture is then lost).
    bool IsMinimized() const;
    // Where the picture lies in window coordinates, for a frame of that size.
    Rect PictureRect(int frameWidth, int frameHeight) const;
    // True when frames go through the window's surface (no OpenGL).
    bool IsSoftware() const { return m_software; }

    // An OpenGL renderer string that names a software rasteriser.
    static bool IsSoftwareGl(const char* renderer);

private:
    Presenter(SDL_Window* window, SDL_Renderer* renderer);
    bool PresentSoftware(const Texture& frame);
    void Pace();

    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    SDL_Texture* m_texture = nullptr;
    int m_textureWidth = 0;
    int m_textureHeight = 0;
    bool m_vsync = false;
    bool m_software = false;
    FramePacer m_pacer;
    LinearStretch m_stretch;
};

} // namespace plat::gfx
