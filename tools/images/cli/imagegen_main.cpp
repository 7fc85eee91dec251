// imagegen <game folder> <data folder>: writes the sample game's pictures below
// <game folder>/<data folder>.
#include "ImageGen.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: imagegen <game folder> <data folder>\n");
        return 2;
    }
    return imagegen::WriteSampleImages(std::string(argv[1]) + "/" + argv[2]) ? 0 : 1;
}
