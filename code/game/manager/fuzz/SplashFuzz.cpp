// Fuzz target: the splash script ("settings.ini"), played to its end or for a
// bounded number of frames. Beside it lie a picture "p.png" and a video
// "v.ogv" for the script to name.
#include "umbr/gfx/fuzz/GfxFuzz.h"

#include "ImageGen.h"
#include "VideoGen.h"
#include "game/manager/SplashManager.h"

namespace {

void WriteMedia()
{
    const std::vector<uint8_t> png = imagegen::EncodePng(imagegen::Badge(24, 16));
    fuzz::Shared().WriteFile("p.png", std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    videogen::VideoParams params;
    params.frames = 6;
    params.width = 16;
    params.height = 16;
    params.quality = 8;
    const std::vector<uint8_t> video = videogen::EncodeVideo(params);
    fuzz::Shared().WriteFile("v.ogv", std::string_view(reinterpret_cast<const char*>(video.data()), video.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Graphics& graphics = fuzz::SharedGraphics();
    static const bool media = (WriteMedia(), true);
    (void)media;
    const std::string path = fuzz::Shared().Write(data, size, "settings.ini", "other.ini");
    aGraphServer& graph = graphics.Graph();
    SplashManager splash(path);
    splash.SetVolume(0.5f);
    if (!splash.Start(true))
        return 0;
    for (int frame = 0; frame < 40; ++frame) {
        const bool running = splash.Update(frame % 9 == 8 ? 2.f : 0.1f);
        const float alpha = splash.GetAlpha();
        if (!(alpha >= 0.f && alpha <= 1.f))
            __builtin_trap();
        if (frame % 6 == 0 && graph.beginScene()) {
            splash.Draw();
            graph.endScene();
        }
        if (!running)
            break;
    }
    splash.Start(false);
    return 0;
}
