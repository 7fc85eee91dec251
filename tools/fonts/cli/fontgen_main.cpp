// fontgen <game folder> <fonts folder> <regular face> <bold face>: writes the
// sample game's bitmap fonts below <game folder>/<fonts folder>.
#include "FontGen.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: fontgen <game folder> <fonts folder> <regular.ttf> <bold.ttf>\n");
        return 2;
    }
    return fontgen::WriteSampleFonts(std::string(argv[1]) + "/" + argv[2], argv[3], argv[4]) ? 0 : 1;
}
