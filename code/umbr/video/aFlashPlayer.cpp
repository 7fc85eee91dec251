/*
 * Shows a Flash movie as a sprite. Load finds a disk path for the movie, opens it in the control
 * and calls SetSize, which makes the pixel buffer and the texture. Draw then asks the control for
 * its current frame and, when the number has changed, renders it into m_bitmap, copies that to the
 * texture and draws the texture through the graphics server's sprite. Setting m_lastFrame to -1
 * forces a new rendering, and m_pauseCount holds the nested pauses that PauseAll counts.
 */
#include "umbr/video/aFlashPlayer.h"

#include "platform/gfx/Display.h"
#include "platform/gfx/Sprite.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aImageDecoder.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/a_log.h"

#include <algorithm>
#include <cstring>
#include <set>

using plat::gfx::Format;

static_assert(plat::flash::SwfMovie::MaxStageSide == aImageDecoder::MaxSide,
              "a movie's stage is at most the largest picture");

namespace {

// Every live player, for PauseAll.
std::set<aFlashPlayer*>& Players()
{
    // Holds raw pointers without owning them: the constructor inserts and the destructor erases,
    // so PauseAll meets only living players.
    static std::set<aFlashPlayer*> players;
    return players;
}

bool Is16BitFormat(Format f) { return f == Format::R5G6B5 || f == Format::X1R5G5B5 || f == Format::A1R5G5B5; }

} // namespace

aFlashPlayer::aFlashPlayer()
{
    // The first player to find the hook empty installs PauseAll there; a hook already set is left
    // alone. A missing application or graphics server is only logged, and construction goes on.
    aApplication* app = aApplication::Get();
    if (!app)
        a_log("aFlashPlayer. Error, aApplication object not created!");
    else if (!app->GetHooks().flashPauseAll)
        app->GetHooks().flashPauseAll = &aFlashPlayer::PauseAll;
    if (!aGraphServer::get())
        a_log("aFlashPlayer. Error, aGraphServer object not created!");

    m_control = plat::flash::FlashControl::Create();
    if (!m_control)
        a_log("aFlashPlayer. Error, Flash control not created!");
    // Registered even without a control, which is why PauseAll tests m_control for each player.
    Players().insert(this);
}

aFlashPlayer::~aFlashPlayer() { Players().erase(this); }

bool aFlashPlayer::Load(const std::string& path, int width, int height)
{
    if (!m_control)
        return false;
    m_lastFrame = -1;
    std::string diskPath;
    // The control loads from a path on disk, so a movie that is not there as a file is first
    // extracted to a temporary one. With no file server the path stays empty and the load fails
    // below.
    if (file_existsOnDisk(path)) {
        diskPath = aFileServer::translate(path).path;
    } else if (aFileServer* files = aFileServer::get()) {
        diskPath = files->extractToTemp(path, false);
    }
    if (diskPath.empty()) {
        a_log("aFlashPlayer::Load. Cannot open '%s'", path.c_str());
        return false;
    }
    const plat::flash::MovieStatus status = m_control->LoadMovie(diskPath);
    // The frame count decides whether the load worked; the status only supplies the text for the
    // log.
    if (m_control->TotalFrames() == 0) {
        a_log("aFlashPlayer::Load. Cannot play '%s': %s", path.c_str(), plat::flash::MovieStatusText(status));
        return false;
    }
    m_control->GotoFrame(0);
    SetSize(width, height);
    return true;
}

void aFlashPlayer::SetSize(int width, int height)
{
    if (!m_control)
        return;
    m_width = width;
    m_height = height;
    // The buffers are about to be remade, so the frame must be rendered again even if its number
    // stays the same.
    m_lastFrame = -1;
    m_control->SetObjectRects(width, height);
    CreateBuffers();
}

void aFlashPlayer::CreateBuffers()
{
    m_bitmap.clear();
    m_bitmap.shrink_to_fit();

    // 32 bits when the game runs in a 32-bit mode, never on a 16-bit desktop.
    aGraphServer* graph = aGraphServer::get();
    m_bits32 = graph ? graph->isHiColor() : true;
    plat::gfx::display::Mode desktop;
    if (plat::gfx::display::DesktopMode(desktop) && Is16BitFormat(desktop.format))
        m_bits32 = false;

    // Tested before the multiplication below, where a negative side would turn into a huge size_t.
    // A bad size leaves m_bitmap empty, and Draw then skips rendering.
    const bool sizeOk =
        m_width > 0 && m_height > 0 && m_width <= plat::gfx::Texture::MaxSize && m_height <= plat::gfx::Texture::MaxSize;
    if (sizeOk)
        m_bitmap.assign(size_t(m_width) * size_t(m_height), 0u);
    else
        a_log("Flashplayer:Failed create bitmap buffer %ix%i", m_width, m_height);

    // A texture larger on both sides is kept: 256x256 still serves a 200x100 movie. Only the
    // movie's part of it is then filled, and Draw's default source area has that same size.
    if (m_texture && m_width < m_textureWidth && m_height < m_textureHeight)
        return;
    m_texture.reset();
    m_textureWidth = m_textureHeight = 0;
    m_texture = plat::gfx::Texture::Create(m_width, m_height, m_bits32 ? Format::A8R8G8B8 : Format::X1R5G5B5,
                                           plat::gfx::Pool::Managed);
    if (!m_texture) {
        a_log("Flashplayer:Failed create empty texture %ix%i", m_width, m_height);
        return;
    }
    // The sizes are read back from the texture itself, because the reuse test above compares
    // against what it really holds.
    m_textureWidth = m_texture->Width();
    m_textureHeight = m_texture->Height();
}

void aFlashPlayer::Play()
{
    if (!m_control)
        return;
    m_control->Play();
    // With the count at zero, a later resume from PauseAll passes this player by until it is
    // paused again.
    m_pauseCount = 0;
}

bool aFlashPlayer::IsPlaying() { return m_control && m_control->IsPlaying(); }

void aFlashPlayer::SetLoop(bool loop)
{
    if (m_control)
        m_control->SetLoop(loop);
}

void aFlashPlayer::GotoFrame(int frame)
{
    if (!m_control)
        return;
    m_control->GotoFrame(frame);
    m_control->Play();
}

int32_t aFlashPlayer::GetCurrentFrame() { return m_control ? m_control->CurrentFrame() : -1; }

int32_t aFlashPlayer::GetTotalFrames() const { return m_control ? m_control->TotalFrames() : 0; }

void aFlashPlayer::CopyToTexture()
{
    if (!m_texture)
        return;
    plat::gfx::LockedRect locked;
    if (m_texture->Lock(locked, nullptr, false) != plat::gfx::Result::Ok)
        return;
    // The texture can be larger than the movie when it was kept from an earlier size, so only the
    // common area is copied. Rows advance by m_width in the bitmap but by the pitch in the
    // texture.
    const int w = std::min(m_width, m_texture->Width());
    const int h = std::min(m_height, m_texture->Height());
    const Format format = m_texture->GetFormat();
    const size_t bytes = plat::gfx::format::BytesPerPixel(format);
    const bool wide = format == Format::A8R8G8B8;
    for (int y = 0; y < h; ++y) {
        const uint32_t* from = m_bitmap.data() + size_t(y) * size_t(m_width);
        uint8_t* to = locked.bits + ptrdiff_t(y) * locked.pitch;
        // The bitmap is already 32-bit ARGB, so whole rows can be copied; the 16-bit format needs
        // each pixel encoded.
        if (wide) {
            std::memcpy(to, from, size_t(w) * 4);
        } else {
            for (int x = 0; x < w; ++x)
                plat::gfx::format::Encode(format, from[x], to + size_t(x) * bytes);
        }
    }
    (void)m_texture->Unlock();
}

void aFlashPlayer::Draw(float x, float y, const aRect* sourceRect, aColor colour, const aVec2* scale, float rotation,
                        const aVec2* centre)
{
    if (!m_control)
        return;
    const int32_t frame = m_control->CurrentFrame();
    // Several draws of the same movie frame share one rendering.
    if (frame != m_lastFrame) {
        m_lastFrame = frame;
        if (!m_bitmap.empty()) {
            // Zero is transparent black, so pixels the control leaves untouched do not show the
            // frame before.
            std::fill(m_bitmap.begin(), m_bitmap.end(), 0u);
            m_control->Render(m_bitmap.data(), m_width, m_height, m_width);
            ++m_renderCount;
            CopyToTexture();
        }
    }

    aGraphServer* graph = aGraphServer::get();
    plat::gfx::Sprite* sprite = graph ? graph->getSprite() : nullptr;
    if (!m_texture || !sprite || !sprite->IsOpen())
        return;
    // The graph pointer is set here, since the sprite was obtained through it. Each channel is the
    // product of both colours over 255: 255 leaves the other value as it is, and 128 with 128
    // gives 64.
    const uint32_t tint = (uint32_t(colour.A() * graph->getColorA() / 255) << 24) |
                          (uint32_t(colour.R() * graph->getColorR() / 255) << 16) |
                          (uint32_t(colour.G() * graph->getColorG() / 255) << 8) |
                          uint32_t(colour.B() * graph->getColorB() / 255);
    const aVec2 s = scale ? *scale : aVec2(1.f, 1.f);
    const aRect area = sourceRect ? *sourceRect : aRect(0, 0, m_width, m_height);
    const plat::gfx::Rect source{area.x, area.y, int(area.width), int(area.height)};
    // The centre is in scaled pixels: an area 100 wide at scale 2 turns about x = 100 by default,
    // and a given centre is multiplied by the scale too.
    const plat::gfx::Vec2 turn = centre ? plat::gfx::Vec2{s.x * centre->x, s.y * centre->y}
                                        : plat::gfx::Vec2{float(area.width) * s.x / 2, float(area.height) * s.y / 2};
    (void)sprite->Draw(m_texture, &source, {s.x, s.y}, turn, rotation, {x, y}, tint);
}

void aFlashPlayer::PauseAll(bool pause)
{
    for (aFlashPlayer* player : Players()) {
        if (pause) {
            // Only the step from 0 to 1 stops the movie; further pauses just raise the count.
            if (player->m_pauseCount++ == 0 && player->m_control)
                player->m_control->StopPlay();
        } else if (player->m_pauseCount > 0) {
            // Only the step back to 0 plays again, so two pauses need two resumes. A resume at
            // count 0 never gets here, which keeps the count from going negative.
            if (--player->m_pauseCount == 0 && player->m_control)
                player->m_control->Play();
        }
    }
}
