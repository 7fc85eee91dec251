// Fuzz target: the subtitle reader (with "#" lines looked up in a text table
// made from the rest of the input) and its clock.
#include "umbr/kernel/fuzz/FuzzFiles.h"

#include "umbr/kernel/aLocaleServer.h"
#include "umbr/video/aSubtitles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::Shared().Write(data, size, "s.srt", "t.txt");
    aLocaleServer locale;
    locale.LoadFile("fuzz:t.txt", "");
    aSubtitles subtitles(path);
    const size_t count = subtitles.GetEntries().size();
    for (float t : {0.f, 0.5f, 1.f, 60.f, -1.f, 3600.f}) {
        subtitles.SetTime(t);
        subtitles.GetText();
    }
    subtitles.SetTime(0.f);
    for (float step : {0.25f, 1.f, -0.5f, 7.f, -30.f, 0.f, 1000.f, -2000.f}) {
        subtitles.Update(step);
        if (const auto* lines = subtitles.GetText(); lines && subtitles.GetCurrent() >= count)
            __builtin_trap();
    }
    subtitles.SetTime(0.f);
    for (size_t i = 0; i <= count && subtitles.HasNext(); ++i) {
        subtitles.Next();
        if (subtitles.GetCurrent() >= count)
            __builtin_trap();
    }
    return 0;
}
