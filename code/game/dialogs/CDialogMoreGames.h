#pragma once
#include "umbr/gui/CDialogBase.h"

// The note over the main menu that the more-games link could not be opened
// (no program on this computer opens web pages); "MoreGamesOk" closes it.
class CDialogMoreGames : public CDialogBase {
public:
    ~CDialogMoreGames() override;
    void OneTimeInit() override;
};
