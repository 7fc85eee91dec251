#pragma once
// The main texts and the start-up lists of the staged game, queued on the hub
// as the game queues them before its menu.
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aMusicManager.h"

namespace testkit::game {

inline void QueueStartupLists(CResManager& hub)
{
    hub.GetLocaleServer()->LoadFile("language:Text/Main.txt", "");
    hub.GetImageManager()->AddListToTask("images:_images.list", "", "");
    hub.GetImageManager()->AddListToTask("images:Menu/_images.list", "Menu", "");
    hub.GetImageManager()->AddListToTask("images:GamePanel/_images.list", "GamePanel", "");
    hub.GetImageManager()->AddListToTask("images:InGame/_images.list", "", "");
    hub.GetSoundManager()->AddListToTask("sounds:_sounds.list", "", "");
    hub.GetMusicManager()->AddListToTask("music:playlist.txt", "", "");
}

} // namespace testkit::game
