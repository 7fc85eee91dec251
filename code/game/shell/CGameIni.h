#pragma once
#include "umbr/kernel/aSingleton.h"

#include <string>

// The machine-wide settings of "home:Game.ini", read once at start-up and
// never written. Users read the fields directly.
class CGameIni : public aSingleton<CGameIni> {
public:
    CGameIni();
    ~CGameIni() override;

    // Reads the sections Graphics, Other, Sound and Setup; a missing section
    // keeps the current values, except Setup, which falls back to the reader's
    // defaults.
    void Load(const std::string& path);

    std::string GetLanguage() const { return Language; }

    bool VSync = true;
    bool HiColor = true;
    bool ShowFPS = false;
    bool FullScr = true;
    bool WideScr = false;
    bool EnableCheatKeys = false;
    bool SplashScrEnabled = true;
    bool FastStart = false;
    bool DisableSaves = false;
    bool Ambient = true;
    bool Music = true;
    int ScrWidth = 1024;
    int ScrHeight = 768;
    std::string Language = "English";
    float MessageMinTime = 3.0f;
    float MessageSpeed = 0.25f;
    float VelocityItemInv = 1.0f;
    float SpeakPause = 1.0f;
    float SpeakAdd = 0.0f;
};
