#include "platform/input/Cursor.h"

#include "platform/core/Clock.h"
#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace plat::cursor {

uint32_t Premultiplied(uint32_t argb)
{
    const uint32_t alpha = argb >> 24;
    uint32_t out = alpha << 24;
    for (int shift : {16, 8, 0})
        out |= (((argb >> shift & 0xFF) * alpha + 127) / 255) << shift;
    return out;
}

class Cursor {
public:
    Cursor() = default; // the system arrow
    explicit Cursor(CursorImage image) : m_image(std::move(image)), m_sdl(m_image->frames.size())
    {
    }
    ~Cursor()
    {
        for (SDL_Cursor* c : m_sdl)
            if (c)
                SDL_FreeCursor(c);
        if (m_arrow)
            SDL_FreeCursor(m_arrow);
    }
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    const CursorImage* Image() const { return m_image ? &*m_image : nullptr; }

    // The SDL cursor of a frame, made on first use; null where SDL makes none.
    SDL_Cursor* Sdl(size_t frame)
    {
        if (!m_image) {
            if (!m_arrowTried) {
                m_arrowTried = true;
                m_arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
            }
            return m_arrow ? m_arrow : SDL_GetDefaultCursor();
        }
        if (frame >= m_sdl.size())
            return nullptr;
        if (!m_sdl[frame] && !m_tried[frame]) {
            m_tried[frame] = true;
            CursorFrame& f = m_image->frames[frame];
            // SDL hands the pixels on as they are; the X server reads them with
            // the colour already multiplied by the alpha.
            std::vector<uint32_t> pixels(f.pixels.size());
            for (size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = Premultiplied(f.pixels[i]);
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
                pixels.data(), f.width, f.height, 32, f.width * 4, SDL_PIXELFORMAT_ARGB8888);
            if (surface) {
                int hx = std::clamp(f.hotX, 0, f.width - 1);
                int hy = std::clamp(f.hotY, 0, f.height - 1);
                m_sdl[frame] = SDL_CreateColorCursor(surface, hx, hy);
                SDL_FreeSurface(surface);
            }
        }
        return m_sdl[frame];
    }

private:
    std::optional<CursorImage> m_image;
    std::vector<SDL_Cursor*> m_sdl;
    std::vector<bool> m_tried = std::vector<bool>(m_sdl.size(), false);
    SDL_Cursor* m_arrow = nullptr;
    bool m_arrowTried = false;
};

namespace {

struct Shown {
    Handle current;
    int counter = 0;
    uint32_t startTick = 0;
    int frame = -1; // frame shown, -1 = hidden
    // What SDL is to show from the next Flush.
    SDL_Cursor* sdl = nullptr;
    bool sdlVisible = false;
    bool pending = false;
};

Shown& S()
{
    static Shown shown;
    return shown;
}

bool Visible()
{
    const Shown& s = S();
    return s.current && s.counter >= 0 && !input::IsMouseExclusive();
}

// Frame of the current cursor for the time since it was set.
int FrameNow()
{
    const Shown& s = S();
    const CursorImage* image = s.current->Image();
    if (!image)
        return 0;
    if (!image->IsAnimated())
        return image->stepFrames.empty() ? 0 : static_cast<int>(image->stepFrames[0]);
    uint64_t total = 0;
    for (uint32_t j : image->stepJiffies)
        total += j;
    if (total == 0)
        return static_cast<int>(image->stepFrames[0]);
    uint64_t elapsedMs = static_cast<uint32_t>(clock::Ticks() - s.startTick);
    uint64_t t = (elapsedMs * 60 / 1000) % total;
    for (size_t i = 0; i < image->stepFrames.size(); ++i) {
        if (t < image->stepJiffies[i])
            return static_cast<int>(image->stepFrames[i]);
        t -= image->stepJiffies[i];
    }
    return static_cast<int>(image->stepFrames.back());
}

void Apply(bool force)
{
    Shown& s = S();
    if (!Visible()) {
        s.frame = -1;
        s.sdl = nullptr;
        s.sdlVisible = false;
        s.pending = true;
        return;
    }
    int frame = FrameNow();
    if (frame == s.frame && !force)
        return;
    s.frame = frame;
    s.sdl = s.current->Sdl(static_cast<size_t>(frame));
    s.sdlVisible = true;
    s.pending = true;
}

// Hands SDL the cursor chosen since the last call. A frame may choose several
// (the default, then the one of the item under the pointer); handed over one
// by one they would make the pointer flicker.
void Flush()
{
    Shown& s = S();
    if (!s.pending)
        return;
    s.pending = false;
    if (s.sdlVisible && s.sdl && s.sdl != SDL_GetCursor())
        SDL_SetCursor(s.sdl);
    const int visible = s.sdlVisible ? SDL_ENABLE : SDL_DISABLE;
    if (SDL_ShowCursor(SDL_QUERY) != visible)
        SDL_ShowCursor(visible);
}

} // namespace

Handle CreateFromBytes(std::span<const uint8_t> bytes, std::string* error)
{
    std::optional<CursorImage> image = CursorImage::FromBytes(bytes, error);
    if (!image)
        return nullptr;
    return Create(std::move(*image));
}

Handle Create(CursorImage image)
{
    if (image.frames.empty())
        return nullptr;
    return std::make_shared<Cursor>(std::move(image));
}

Handle SystemArrow()
{
    static Handle arrow = std::make_shared<Cursor>();
    return arrow;
}

bool GetHotSpot(const Handle& cursor, int& x, int& y)
{
    x = y = 0;
    if (!cursor)
        return false;
    if (const CursorImage* image = cursor->Image()) {
        x = image->hotX;
        y = image->hotY;
    }
    return true;
}

const CursorImage* GetImage(const Handle& cursor) { return cursor ? cursor->Image() : nullptr; }

Handle SetCursor(Handle cursor)
{
    Shown& s = S();
    Handle previous = s.current;
    if (cursor != s.current) {
        s.current = std::move(cursor);
        s.startTick = clock::Ticks();
    }
    // Shown again even when unchanged: SDL may have been told otherwise meanwhile.
    Apply(true);
    return previous;
}

Handle GetCursor() { return S().current; }

int ShowCursor(bool show)
{
    Shown& s = S();
    s.counter += show ? 1 : -1;
    Apply(false);
    return s.counter;
}

bool IsShown() { return Visible(); }
int ShownFrame() { return S().frame; }

void Refresh() { Apply(true); }

void Tick()
{
    if (Visible())
        Apply(false);
    Flush();
}

void Reset()
{
    S().current.reset();
    S().counter = 0;
    Apply(true);
    Flush();
}

} // namespace plat::cursor
