// soundgen <game folder> <data folder>: writes the sample game's sounds and music
// playlist below <game folder>/<data folder>.
#include "SoundGen.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: soundgen <game folder> <data folder>\n");
        return 2;
    }
    return soundgen::WriteSampleSounds(std::string(argv[1]) + "/" + argv[2]) ? 0 : 1;
}
