// Writes the sample video and the intro's film into the game folder: videogen <game folder> <sub-folder>
#include "IntroFilm.h"
#include "VideoGen.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: videogen <game folder> <sub-folder>\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / argv[2];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    videogen::VideoParams sample; // 250 frames at 25 per second, 96x64
    if (!videogen::WriteSample(folder.string(), "Sample", sample) ||
        !videogen::WriteIntro(folder.string())) {
        std::fprintf(stderr, "videogen: cannot write into %s\n", folder.string().c_str());
        return 1;
    }
    return 0;
}
