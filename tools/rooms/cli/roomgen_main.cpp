// roomgen <game folder> <data folder>: writes the sample rooms' pictures,
// masks, sprite sheets and video below <game folder>/<data folder>.
#include "RoomGen.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: roomgen <game folder> <data folder>\n");
        return 2;
    }
    return roomgen::WriteRooms(std::string(argv[1]) + "/" + argv[2]) ? 0 : 1;
}
