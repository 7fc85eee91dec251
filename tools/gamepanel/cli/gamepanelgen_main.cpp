// gamepanelgen GAME_FOLDER GAMEDATA: writes the game panel's pictures.
#include "GamePanelGen.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: gamepanelgen GAME_FOLDER GAMEDATA\n");
        return 2;
    }
    const std::filesystem::path gameData = std::filesystem::path(argv[1]) / argv[2];
    return gamepanelgen::WriteGamePanelImages(gameData.string()) ? 0 : 1;
}
