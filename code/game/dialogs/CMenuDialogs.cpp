/*
 * Passes each call on to the dialogs one after another, with the GUI server stepped and drawn
 * through the same object.
 */
#include "game/dialogs/CMenuDialogs.h"

#include "umbr/gui/Server.h"

CMenuDialogs::CMenuDialogs() = default;

CMenuDialogs::~CMenuDialogs() = default;

void CMenuDialogs::OneTimeInit()
{
    mainMenu.OneTimeInit();
    options.OneTimeInit();
    soundtracks.OneTimeInit();
    wallpapers.OneTimeInit();
    dossiers.OneTimeInit();
    findAll.OneTimeInit();
    moreGames.OneTimeInit();
}

void CMenuDialogs::HideAll()
{
    mainMenu.Hide();
    options.Hide();
    soundtracks.Hide();
    wallpapers.Hide();
    dossiers.Hide();
    findAll.Hide();
    moreGames.Hide();
}

void CMenuDialogs::Update(float dt)
{
    if (GUI::Server* gui = GUI::Server::Find())
        gui->Update(dt);
    // The options, the find-all question and the more-games note have no step here; the GUI
    // server's update is all they get.
    mainMenu.Update(dt);
    soundtracks.Update(dt);
    wallpapers.Update(dt);
    dossiers.Update(dt);
}

void CMenuDialogs::Render()
{
    if (GUI::Server* gui = GUI::Server::Find())
        gui->Render();
}
