// ingamegen <game folder> <data folder>: writes the in-game interface's
// pictures below <game folder>/<data folder>.
#include "IngameGen.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: ingamegen <game folder> <data folder>\n");
        return 2;
    }
    return ingamegen::WriteInGamePictures(std::string(argv[1]) + "/" + argv[2]) ? 0 : 1;
}
