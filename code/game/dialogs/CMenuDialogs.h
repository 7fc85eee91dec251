#pragma once
#include "game/dialogs/CDialogDossiers.h"
#include "game/dialogs/CDialogFindAllYesNo.h"
#include "game/dialogs/CDialogMainMenu.h"
#include "game/dialogs/CDialogMoreGames.h"
#include "game/dialogs/CDialogOptions.h"
#include "game/dialogs/CDialogSoundtracks.h"
#include "game/dialogs/CDialogWallpapers.h"

// Every dialog of the main menu, in this order: the main menu, the options,
// the soundtracks, the wallpapers, the dossiers, the find-all question and the
// note that the more-games link could not be opened.
// The frame state machine drives the GUI through it and polls the dialogs'
// result codes.
class CMenuDialogs {
public:
    // Needs the GUI server (the dialogs take its root).
    CMenuDialogs();
    ~CMenuDialogs();
    CMenuDialogs(const CMenuDialogs&) = delete;
    CMenuDialogs& operator=(const CMenuDialogs&) = delete;

    void OneTimeInit();
    void HideAll();
    // The GUI's input and widgets first (clicks set the result codes here),
    // then the dialogs' own steps.
    void Update(float dt);
    void Render();

    CDialogMainMenu mainMenu;
    CDialogOptions options;
    CDialogSoundtracks soundtracks;
    CDialogWallpapers wallpapers;
    CDialogDossiers dossiers;
    CDialogFindAllYesNo findAll;
    CDialogMoreGames moreGames;
};
