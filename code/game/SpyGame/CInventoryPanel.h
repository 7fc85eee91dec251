#pragma once
#include "umbr/util/aRect.h"

namespace GUI {
class Widget;
}

// What the inventory asks of the game panel it is drawn in, handed on by the
// in-game dialog set: the strip's area, sliding it open, the scroll arrows,
// the panel's result word and the item tooltip widgets.
class CInventoryPanel {
public:
    virtual ~CInventoryPanel() = default;

    // Screen position and size of the panel's "area_inventory".
    virtual aRect GetInventoryRect() const = 0;
    virtual void ShowInventoryPanel() = 0;
    virtual void EnableScrollArrows(bool back, bool forward) = 0;
    // 7 or 8 in the frame of a click on the scroll-back or scroll-forward arrow.
    virtual int GetPanelState() = 0;
    // The process-wide tooltip window "help_for_item" and its text widget.
    virtual GUI::Widget* GetItemTooltip() const = 0;
    virtual GUI::Widget* GetItemTooltipText() const = 0;
};
