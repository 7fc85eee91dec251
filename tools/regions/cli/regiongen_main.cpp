// regiongen <game folder> <region folder>: writes the sample game's GUI click
// masks below <game folder>/<region folder>.
#include "RegionGen.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: regiongen <game folder> <region folder>\n");
        return 2;
    }
    return regiongen::WriteSampleRegions(std::string(argv[1]) + "/" + argv[2]) ? 0 : 1;
}
