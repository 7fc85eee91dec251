#pragma once
#include "umbr/util/aRect.h"

class CSpyItem;

// The personage's inventory as the game panel drives it. Not built yet: each
// operation logs once that the piece is missing and does nothing.
class CInventory {
public:
    CInventory() = default;
    virtual ~CInventory() = default;
    CInventory(const CInventory&) = delete;
    CInventory& operator=(const CInventory&) = delete;

    virtual void Render();
    virtual void SetRect(const aRect& rect);
    virtual CSpyItem* UpdateTooltip(int x, int y);
    virtual void ResetScroll();

private:
    void LogMissing(const char* operation);
    bool m_logged = false;
};
