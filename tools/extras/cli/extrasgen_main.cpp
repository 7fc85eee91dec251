// extrasgen <game folder> <data folder>: writes the dossier pages, the
// wallpapers and the collector's pictures below <game folder>/<data folder>.
#include "ExtrasGen.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: extrasgen <game folder> <data folder>\n");
        return 2;
    }
    return extrasgen::WriteExtras(std::string(argv[1]) + "/" + argv[2]) ? 0 : 1;
}
