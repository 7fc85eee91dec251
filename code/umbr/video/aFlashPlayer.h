#pragma once
#include "platform/flash/FlashControl.h"
#include "platform/gfx/Texture.h"
#include "umbr/kernel/aColor.h"
#include "umbr/util/aRect.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Plays a Flash movie inside the game picture: the Flash control draws each
// new frame of the movie into an off-screen picture, which is copied into a
// texture and drawn with the graphics server's sprite batch like an image.
// All players pause and resume together with the application; pauses nest.
// Without a control every operation does nothing and Load fails.
class aFlashPlayer {
public:
    aFlashPlayer();
    ~aFlashPlayer();
    aFlashPlayer(const aFlashPlayer&) = delete;
    aFlashPlayer& operator=(const aFlashPlayer&) = delete;

    // Opens the movie (a disk file, or a temporary copy of an archived one) and
    // sizes the buffers; false when it cannot be read or has no frames.
    bool Load(const std::string& path, int width, int height);
    void SetSize(int width, int height);
    // Plays and forgets any pause.
    void Play();
    bool IsPlaying();
    void SetLoop(bool loop);
    // Jumps and plays.
    void GotoFrame(int frame);
    // -1 without a control or movie.
    int32_t GetCurrentFrame();
    int32_t GetTotalFrames() const;
    // The picture at (x, y): the source area of the movie (the whole movie
    // without one), tinted by the colour and the graphics server's colour,
    // scaled, and turned by `rotation` about the centre (scaled with the
    // picture; the middle of the source area without one).
    void Draw(float x, float y, const aRect* sourceRect, aColor colour, const aVec2* scale = nullptr,
              float rotation = 0.f, const aVec2* centre = nullptr);

    // Pauses (true) or resumes (false) every player.
    static void PauseAll(bool pause);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    bool HasControl() const { return m_control != nullptr; }
    int32_t GetPauseCount() const { return m_pauseCount; }
    bool Is32Bit() const { return m_bits32; }
    const plat::gfx::TexturePtr& GetTexture() const { return m_texture; }
    // Frames the control has drawn into the picture so far.
    uint32_t GetRenderCount() const { return m_renderCount; }

private:
    void CreateBuffers();
    void CopyToTexture();

    std::unique_ptr<plat::flash::FlashControl> m_control;
    std::vector<uint32_t> m_bitmap; // ARGB, movie size, top row first
    bool m_bits32 = true;
    plat::gfx::TexturePtr m_texture;
    int m_width = 0;
    int m_height = 0;
    int m_textureWidth = 0;
    int m_textureHeight = 0;
    int32_t m_pauseCount = 0;
    // The movie frame now in the texture (-1: none); each player keeps its own.
    int32_t m_lastFrame = -1;
    uint32_t m_renderCount = 0;
};
