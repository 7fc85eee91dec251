// creditsgen <game folder> <data folder>: writes the credits' pictures below
// <game folder>/<data folder>.
#include "CreditsGen.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: creditsgen <game folder> <data folder>\n");
        return 2;
    }
    return creditsgen::WriteCreditsPictures(std::string(argv[1]) + "/" + argv[2]) ? 0 : 1;
}
