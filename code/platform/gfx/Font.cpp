/*
 * Turns text into textured rectangles on a Device. Create opens the first usable TrueType file or
 * settles on the embedded bitmap glyphs, and from then on a null m_ttf is what sends Measure and
 * Render down the bitmap path. DrawText splits the text, measures each line, gets a white texture
 * per line from Render and lets the vertex colour tint it. The search override is shared by all
 * fonts and has a mutex, but a font's line cache has none, so one font must not be drawn with from
 * two threads at once.
 */
#include "platform/gfx/Font.h"

#include "platform/gfx/EmbeddedFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>

namespace plat::gfx {
namespace {

// Lines kept per font. Text that cycles through more distinct lines than this evicts each one
// before its next use, so every draw renders them all again.
constexpr size_t CacheSize = 32;

std::mutex g_pathsMutex;
// No value means the installed list below; a value holding an empty list means no files at all,
// which leads to the embedded font.
std::optional<std::vector<std::string>> g_searchOverride;

struct Candidate {
    const char* source;
    const char* regular;
    const char* bold;
};

const Candidate g_installed[] = {
    {"Liberation Sans", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
     "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"},
    {"Liberation Sans", "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
     "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"},
    {"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
     "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
};

// The result holds at least one line, even for empty text, and DrawText relies on that when it
// computes lines.size() - 1. "a\r\n\nb" gives "a", "" and "b"; a trailing newline adds an empty
// last line.
std::vector<std::string> SplitLines(std::string_view text, bool single)
{
    std::vector<std::string> lines;
    if (single) {
        std::string line(text);
        std::replace(line.begin(), line.end(), '\n', ' ');
        lines.push_back(line);
        return lines;
    }
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        std::string line(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// Next code point of UTF-8 text; malformed bytes read as '?'.
char32_t NextCodePoint(std::string_view s, size_t& i)
{
    // The caller must ensure i < s.size(); at least this one byte is consumed, so loops over the
    // text end.
    const uint8_t c = uint8_t(s[i++]);
    if (c < 0x80)
        return c;
    // The lead byte tells how many continuation bytes follow; a stray continuation byte (0x80 to
    // 0xBF) gives -1.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0)
        return U'?';
    // Keeps the lead byte's payload bits. For E2 82 AC, extra is 2 and cp goes 0x2, 0x82, 0x20AC.
    char32_t cp = c & (0x3F >> extra);
    while (extra-- > 0) {
        // The offending byte is not consumed, so it is read afresh as the start of the next code
        // point.
        if (i >= s.size() || (uint8_t(s[i]) & 0xC0) != 0x80)
            return U'?';
        cp = cp << 6 | (uint8_t(s[i++]) & 0x3F);
    }
    return cp;
}

// Counts with the same decoder Render uses, so the measured width agrees with the pen's advance
// even for malformed text.
size_t CodePointCount(std::string_view s)
{
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n)
        NextCodePoint(s, i);
    return n;
}

} // namespace

void Font::SetSearchPaths(const std::vector<std::string>* paths)
{
    std::lock_guard lock(g_pathsMutex);
    if (paths)
        g_searchOverride = *paths;
    else
        g_searchOverride.reset();
}

std::unique_ptr<Font> Font::Create(const FontDesc& desc, Result* error)
{
    std::unique_ptr<Font> font(new Font());
    font->m_desc = desc;
    const int pixels = std::max(1, desc.height < 0 ? -desc.height : desc.height);
    const bool bold = desc.weight >= 600;

    std::vector<std::pair<std::string, std::string>> files; // source, path
    {
        std::lock_guard lock(g_pathsMutex);
        if (g_searchOverride) {
            for (const std::string& p : *g_searchOverride)
                files.emplace_back("TrueType", p);
        } else {
            // For bold, the bold files of all families come before any regular file, which then
            // gets its weight from a style. A real DejaVu Sans bold thus wins over a thickened
            // Liberation Sans.
            for (const Candidate& c : g_installed)
                files.emplace_back(c.source, bold ? c.bold : c.regular);
            for (const Candidate& c : g_installed)
                files.emplace_back(c.source, c.regular);
        }
    }
    // TTF_Init is counted; the destructor's TTF_Quit balances it.
    if (!files.empty() && TTF_Init() != 0)
        files.clear();
    // True while this call owes a TTF_Quit. If a file opens, the destructor takes over that duty;
    // otherwise it is paid below before going embedded.
    bool ttfHeld = !files.empty();
    for (const auto& [source, path] : files) {
        TTF_Font* ttf = TTF_OpenFont(path.c_str(), pixels);
        if (!ttf)
            continue;
        if (desc.height > 0) {
            // A positive height is the whole cell: scale the size to fit it.
            const int cell = TTF_FontHeight(ttf);
            if (cell > 0 && cell != pixels) {
                // Scales by pixels / cell, rounded to nearest: asking for 20 and getting a
                // 23-pixel cell gives (400 + 11) / 23 = 17. The font is then reopened at that
                // size.
                const int size = std::max(1, (pixels * pixels + cell / 2) / cell);
                TTF_CloseFont(ttf);
                ttf = TTF_OpenFont(path.c_str(), size);
                if (!ttf)
                    continue;
            }
        }
        // Judged by the file's path, so it also covers files from the search override.
        if (bold && path.find("Bold") == std::string::npos)
            TTF_SetFontStyle(ttf, TTF_STYLE_BOLD);
        font->m_ttf = ttf;
        font->m_source = source;
        font->m_lineHeight = TTF_FontHeight(ttf);
        font->m_lineSkip = TTF_FontLineSkip(ttf);
        break;
    }
    if (!font->m_ttf) {
        if (ttfHeld) {
            TTF_Quit();
            ttfHeld = false;
        }
        font->m_source = "embedded";
        font->m_scale = std::max(1, (pixels + embedded::GlyphHeight / 2) / embedded::GlyphHeight);
        font->m_lineHeight = embedded::CellHeight * font->m_scale;
        font->m_lineSkip = font->m_lineHeight;
    }
    if (error)
        *error = Result::Ok;
    return font;
}

Font::~Font()
{
    // The font must be closed before the library is released. An embedded font holds no TTF_Init
    // count, so it has nothing to give back.
    if (m_ttf) {
        TTF_CloseFont(m_ttf);
        TTF_Quit();
    }
}

int Font::Measure(std::string_view line) const
{
    if (line.empty())
        return 0;
    if (m_ttf) {
        int w = 0, h = 0;
        // The copy into a std::string supplies the terminating null that SDL_ttf needs and a
        // string_view lacks.
        if (TTF_SizeUTF8(m_ttf, std::string(line).c_str(), &w, &h) != 0)
            return 0;
        return w;
    }
    return int(CodePointCount(line)) * embedded::CellWidth * m_scale;
}

// The text alone is the cache key, since size and style are fixed once the font is created and
// colour is applied at draw time.
TexturePtr Font::Render(std::string_view line)
{
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
        if (it->text == line) {
            // Moves the hit to the front, keeping the list ordered by last use. Splicing moves the
            // node itself, so `it` remains valid for the return.
            m_cache.splice(m_cache.begin(), m_cache, it);
            return it->texture;
        }
    TexturePtr texture;
    if (m_ttf) {
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(m_ttf, std::string(line).c_str(), white);
        if (!rendered)
            return nullptr;
        // ARGB8888 has the same 32-bit layout as A8R8G8B8, so rows can be copied as they are; row
        // by row, because the two pitches may differ.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!argb)
            return nullptr;
        texture = Texture::Create(argb->w, argb->h, Format::A8R8G8B8, Pool::Managed);
        LockedRect lr;
        if (texture && texture->Lock(lr, nullptr, false) == Result::Ok) {
            SDL_LockSurface(argb);
            for (int y = 0; y < argb->h; ++y)
                std::memcpy(lr.bits + size_t(y) * lr.pitch, static_cast<uint8_t*>(argb->pixels) + size_t(y) * argb->pitch,
                            size_t(argb->w) * 4);
            SDL_UnlockSurface(argb);
            (void)texture->Unlock();
        }
        SDL_FreeSurface(argb);
    } else {
        const int s = m_scale;
        // At least one pixel wide, as Measure gives 0 for an empty line.
        const int w = std::max(1, Measure(line)), h = m_lineHeight;
        texture = Texture::Create(w, h, Format::A8R8G8B8, Pool::Managed);
        LockedRect lr;
        if (texture && texture->Lock(lr, nullptr, false) == Result::Ok) {
            int pen = 0;
            for (size_t i = 0; i < line.size(); pen += embedded::CellWidth * s) {
                const uint8_t* rows = embedded::Glyph(NextCodePoint(line, i));
                for (int gy = 0; gy < embedded::GlyphHeight; ++gy)
                    for (int gx = 0; gx < embedded::GlyphWidth; ++gx) {
                        // Bit 4 is the leftmost dot, so the mask moves right with gx. Each set dot
                        // becomes an s by s square, one dot row down to leave the cell's top row
                        // blank.
                        if (!(rows[gy] & (0x10 >> gx)))
                            continue;
                        for (int dy = 0; dy < s; ++dy)
                            for (int dx = 0; dx < s; ++dx) {
                                const int x = pen + gx * s + dx, y = (gy + 1) * s + dy;
                                if (x < w && y < h)
                                    std::memcpy(lr.bits + size_t(y) * lr.pitch + size_t(x) * 4, "\xFF\xFF\xFF\xFF", 4);
                            }
                    }
            }
            (void)texture->Unlock();
        }
    }
    if (!texture)
        return nullptr;
    // Only successes are cached; a line that failed to render is tried again on the next draw.
    m_cache.push_front({std::string(line), texture});
    if (m_cache.size() > CacheSize)
        m_cache.pop_back();
    return texture;
}

int Font::DrawText(Device* device, std::string_view text, Rect& rect, uint32_t flags, uint32_t colour)
{
    const std::vector<std::string> lines = SplitLines(text, flags & SingleLine);
    int width = 0;
    std::vector<int> widths;
    for (const std::string& line : lines) {
        widths.push_back(Measure(line));
        width = std::max(width, widths.back());
    }
    // The last line counts with its full height, not its skip: three embedded lines at scale 1
    // give 9 * 2 + 9 = 27.
    const int height = m_lineSkip * int(lines.size() - 1) + m_lineHeight;
    // Comes before the device check, so text can be measured with a null device. The rectangle's
    // position stays as it was.
    if (flags & CalcRect) {
        rect.width = width;
        rect.height = height;
        return height;
    }
    if (!device)
        return 0;

    // Bottom wins over VCenter, as Right wins over Center below. Text taller than the rectangle
    // starts above it and loses its top to the clip.
    int top = rect.y;
    if (flags & Bottom)
        top = rect.Bottom() - height;
    else if (flags & VCenter)
        top = rect.y + (rect.height - height) / 2;
    // NoClip uses a rectangle from -MaxSize to 2 * MaxSize on both axes, so the same intersection
    // code serves both cases.
    const Rect clip = (flags & NoClip) ? Rect{-Texture::MaxSize, -Texture::MaxSize, 3 * Texture::MaxSize,
                                              3 * Texture::MaxSize}
                                       : rect;

    // A copy, not a reference: GetTexture returns the device's own member, which SetTexture
    // changes in the loop.
    const TexturePtr savedTexture = device->GetTexture();
    const ColorOp savedOp = device->GetColorOp();
    const Blend savedBlend = device->GetBlend();
    const Filter savedFilter = device->GetFilter();
    (void)device->SetColorOp(ColorOp::Modulate);
    (void)device->SetBlend(Blend::Normal);
    (void)device->SetFilter(Filter::Point);
    for (size_t i = 0; i < lines.size(); ++i) {
        // An empty line draws nothing but still takes its place, because top is derived from i.
        if (lines[i].empty())
            continue;
        TexturePtr t = Render(lines[i]);
        if (!t)
            continue;
        int left = rect.x;
        if (flags & Right)
            left = rect.Right() - widths[i];
        else if (flags & Center)
            left = rect.x + (rect.width - widths[i]) / 2;
        const Rect whole{left, top + int(i) * m_lineSkip, t->Width(), t->Height()};
        const Rect shown = whole.Intersect(clip);
        if (shown.Empty())
            continue;
        const float tw = float(t->Width()), th = float(t->Height());
        // The texture coordinates are cut along with the rectangle, so clipping crops and does not
        // squeeze. A 100-pixel line starting 10 pixels left of the clip gets u0 = 0.1.
        const float u0 = float(shown.x - whole.x) / tw, v0 = float(shown.y - whole.y) / th;
        const float u1 = float(shown.Right() - whole.x) / tw, v1 = float(shown.Bottom() - whole.y) / th;
        const float x0 = float(shown.x), y0 = float(shown.y), x1 = float(shown.Right()), y1 = float(shown.Bottom());
        // Strip order: top left, top right, bottom left, bottom right.
        const Vertex quad[4] = {{x0, y0, 0, 1, colour, u0, v0},
                                {x1, y0, 0, 1, colour, u1, v0},
                                {x0, y1, 0, 1, colour, u0, v1},
                                {x1, y1, 0, 1, colour, u1, v1}};
        device->SetTexture(t);
        (void)device->DrawPrimitiveUP(Primitive::TriangleStrip, 2, quad);
    }
    // The loop only ever continues, never returns, so the caller's state is put back even when
    // lines fail or are clipped away.
    device->SetTexture(savedTexture);
    (void)device->SetColorOp(savedOp);
    (void)device->SetBlend(savedBlend);
    (void)device->SetFilter(savedFilter);
    return height;
}

} // namespace plat::gfx
