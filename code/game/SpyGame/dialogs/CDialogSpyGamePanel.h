#pragma once
#include "game/SpyGame/dialogs/CMissingDialogPiece.h"

class CSpyObject;
namespace GUI {
class Widget;
}

// The game panel, waiting for its piece: every operation logs once that it is
// missing and does nothing. `photo` (the personage photo widget) stays null
// until the panel finds it in its layout.
class CDialogSpyGamePanel {
public:
    void OneTimeInit();
    void Update(float dt, CSpyObject* cursorItem, bool autoSlide);
    void Hide();

    GUI::Widget* photo = nullptr;

private:
    CMissingDialogPiece m_missing{"CDialogSpyGamePanel"};
};
