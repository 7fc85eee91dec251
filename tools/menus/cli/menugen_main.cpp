// menugen <game folder> <regular ttf> <bold ttf>: writes the splash screens, the
// pause picture and the main menu's pictures, video and chime.
#include "MenuGen.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: menugen <game folder> <regular ttf> <bold ttf>\n");
        return 2;
    }
    return menugen::WriteMenuData(argv[1], menugen::Fonts{argv[2], argv[3]}) ? 0 : 1;
}
