/*
 * Copies the settings file into the public fields, one section at a time. A field can get its
 * value from the file, from the fallback given here or from its initialiser in the class,
 * depending on whether the key and its section exist.
 */
#include "game/shell/CGameIni.h"

#include "umbr/kernel/aOptionsFile.h"

CGameIni::CGameIni() = default;

CGameIni::~CGameIni() = default;

void CGameIni::Load(const std::string& path)
{
    aOptionsFile ini(path);

    if (ini.SelectSection("Graphics")) {
        HiColor = ini.GetBoolDef("HiColor", true);
        VSync = ini.GetBoolDef("VSync", true);
        ShowFPS = ini.GetBoolDef("ShowFPS", false);
        FullScr = ini.GetBoolDef("FullScr", true);
        // The fallback differs from the field's initialiser: a Graphics section without this key
        // gives true, while a file without the section leaves the field at false.
        WideScr = ini.GetBoolDef("WideScr", true);
        ScrWidth = ini.GetIntDef("ScrWidth", 1024);
        ScrHeight = ini.GetIntDef("ScrHeight", 768);
    }

    if (ini.SelectSection("Other")) {
        Language = ini.GetValueDef("Language", "English");
        SplashScrEnabled = ini.GetBoolDef("SplashScrEnabled", true);
        FastStart = ini.GetBoolDef("FastStart", false);
        EnableCheatKeys = ini.GetBoolDef("EnableCheatKeys", false);
        DisableSaves = ini.GetBoolDef("DisableSaves", false);
    }

    if (ini.SelectSection("Sound")) {
        Ambient = ini.GetBoolDef("Ambient", true);
        Music = ini.GetBoolDef("Music", true);
    }

    // Without the section every key reads as absent: the reader's defaults.
    const bool setup = ini.SelectSection("Setup");
    // Looks up a key only if Setup was selected, otherwise returns def.
    auto setupFloat = [&](const char* key, float def) { return setup ? ini.GetFloatDef(key, def) : def; };
    MessageMinTime = setupFloat("MessageMinTime", 3.0f);
    MessageSpeed = setupFloat("MessageSpeed", 0.3f);
    VelocityItemInv = setupFloat("VelocityItemInv", 0.5f);
    SpeakPause = setupFloat("SpeakPause", 0.1f);
    SpeakAdd = setupFloat("SpeakAdd", 0.7f);
}
