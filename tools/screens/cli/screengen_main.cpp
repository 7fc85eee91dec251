// screengen <game folder> <data folder>: writes the loading screen's pictures
// and the sample comics page below <game folder>/<data folder>.
#include "ScreenGen.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: screengen <game folder> <data folder>\n");
        return 2;
    }
    return screengen::WriteLoadingScreen(std::string(argv[1]) + "/" + argv[2]) ? 0 : 1;
}
