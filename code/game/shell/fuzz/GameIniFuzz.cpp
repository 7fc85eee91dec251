// Fuzz target: the game's machine-wide settings file.
#include "umbr/kernel/fuzz/FuzzFiles.h"

#include "game/shell/CGameIni.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::Shared().Write(data, size, "Game.ini", "g.ini");
    CGameIni settings;
    settings.Load(path);
    settings.GetLanguage();
    return 0;
}
