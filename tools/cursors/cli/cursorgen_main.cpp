// cursorgen <game folder> <cursor folder>: writes the sample game's mouse
// cursors below <game folder>/<cursor folder>.
#include "CursorGen.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: cursorgen <game folder> <cursor folder>\n");
        return 2;
    }
    return cursorgen::WriteSampleCursors(std::string(argv[1]) + "/" + argv[2]) ? 0 : 1;
}
