// Fuzz target: a font description file ("f.ini": formats, texture, glyph
// rectangles and spacing, kerning pairs) measured and drawn. The picture
// "font.png" lies beside it for the texture key to name.
#include "GfxFuzz.h"

#include "ImageGen.h"
#include "umbr/gfx/aFont.h"
#include "umbr/gfx/aFontDataLoaderINI.h"

#include <fstream>

namespace {

void WritePicture()
{
    const std::vector<uint8_t> png = imagegen::EncodePng(imagegen::Shapes(64, 32));
    std::ofstream(fuzz::Shared().Path("font.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Graphics& graphics = fuzz::SharedGraphics();
    static const bool picture = (WritePicture(), true);
    (void)picture;
    const std::string path = fuzz::Shared().Write(data, size, "f.ini", "g.ini");

    aFontDataLoaderINI loader(path);
    for (uint16_t code : {0, 32, 65, 0x41, 0x430, 0xFFFF})
        loader.GetCharInfo(code);

    aFont font(path);
    const std::u16string texts[] = {u"Hello, world", u"_A_B", u"\u0416\u0436 \u00e9", u"", u"\n\t  "};
    for (float scale : {1.f, 0.5f, -12.f}) {
        font.setSize(scale);
        for (const auto& text : texts)
            font.getTextSize(text);
    }
    font.getCharRect('A');
    aGraphServer& graph = graphics.Graph();
    if (graph.beginScene()) {
        font.setRotation(0.3f);
        for (const auto& text : texts)
            font.draw(10.f, 20.f, text);
        graph.endScene();
    }
    return 0;
}
