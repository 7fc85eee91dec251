#pragma once
#include "platform/gfx/Device.h"

#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace plat::gfx {

// What a font is asked for: a negative height is the character height in
// pixels, a positive one the cell height; weight 700 is bold.
struct FontDesc {
    int height = -15;
    int weight = 400;
    int charset = 1;
    std::string face = "Arial";
};

// TrueType text drawn through the device. Any face is served by Liberation Sans
// (metric-compatible with Arial), else DejaVu Sans, else a small embedded
// bitmap font. Lines of text are rendered once into textures and kept (the last
// few are cached), so text that stays the same costs one textured rectangle.
class Font {
public:
    enum Flags : uint32_t {
        Top = 0x0,
        Left = 0x0,
        Center = 0x1,
        Right = 0x2,
        VCenter = 0x4,
        Bottom = 0x8,
        SingleLine = 0x20,
        NoClip = 0x100,
        CalcRect = 0x400,
    };

    static std::unique_ptr<Font> Create(const FontDesc& desc, Result* error = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Draws UTF-8 text (lines split at '\n' unless SingleLine) inside `rect`,
    // aligned by the flags and clipped to it unless NoClip; returns the text's
    // height. With CalcRect nothing is drawn: rect's width and height become the
    // text's size. The device's colour operation, blend, filter and texture are
    // put back afterwards.
    int DrawText(Device* device, std::string_view text, Rect& rect, uint32_t flags, uint32_t colour);

    const FontDesc& Desc() const { return m_desc; }
    // "Liberation Sans", "DejaVu Sans" or "embedded".
    const std::string& Source() const { return m_source; }
    int LineHeight() const { return m_lineHeight; }
    int LineSkip() const { return m_lineSkip; }

    // Test hook: the TrueType files tried in place of the installed ones
    // (an empty list leaves only the embedded font); nullptr restores them.
    static void SetSearchPaths(const std::vector<std::string>* paths);

private:
    Font() = default;
    int Measure(std::string_view line) const;
    TexturePtr Render(std::string_view line);

    struct Cached {
        std::string text;
        TexturePtr texture;
    };

    FontDesc m_desc;
    std::string m_source;
    TTF_Font* m_ttf = nullptr;
    int m_scale = 1; // embedded font: pixels per glyph dot
    int m_lineHeight = 0;
    int m_lineSkip = 0;
    std::list<Cached> m_cache;
};

} // namespace plat::gfx
