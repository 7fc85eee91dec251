// overlaysgen <game folder> <data folder>: writes the story overlays' sample
// movie, comic pages and phone-call portraits below <game folder>/<data folder>.
#include "OverlaysGen.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: overlaysgen <game folder> <data folder>\n");
        return 2;
    }
    return overlaysgen::WriteOverlays(std::string(argv[1]) + "/" + argv[2]) ? 0 : 1;
}
