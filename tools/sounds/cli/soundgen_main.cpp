// soundgen <GameData folder>: writes the sample game's sounds and music playlist.
#include "SoundGen.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <GameData folder>\n");
        return 2;
    }
    return soundgen::WriteSampleSounds(argv[1]) ? 0 : 1;
}
