// curvegen <game folder> <data folder>: writes the sample curve files below
// <game folder>/<data folder>.
#include "CurveGen.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: curvegen <game folder> <data folder>\n");
        return 2;
    }
    return curvegen::WriteCurves(std::string(argv[1]) + "/" + argv[2]) ? 0 : 1;
}
