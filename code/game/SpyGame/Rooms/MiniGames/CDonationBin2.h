#pragma once
#include "game/SpyGame/Rooms/MiniGames/CCarvedChest.h"

// The second carved chest, its board read from the investigation's
// room_ext.ini: the seventh block at column 2, row 0 shows "SHUTTLE" and
// "WINPUZZLE"; a move sound follows the drag's direction.
class CDonationBin2 : public CCarvedChest {
public:
    static std::string GetClassStaticName() { return "DonationBin2"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Entry(CSpyItem* entryItem) override;
    void Cheat() override;

protected:
    aOptionsFile& ChestOptions() override { return m_extSettings; }
    size_t WinningIndex() const override { return 6; }
    void OnStepDirection(int32_t direction) override;
    void OnWin() override;
};
