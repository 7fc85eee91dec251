#pragma once
#include "game/SpyGame/Rooms/MiniGames/CCarvedChest.h"

// The locked carved chest: the key on "LOCK" opens it, the pliers cut "OBJE"
// in two, and the fourth block at column 2, row 0 leaves through the slot and
// gives "HOSE".
class CDonationBin : public CCarvedChest {
public:
    static std::string GetClassStaticName() { return "DonationBin"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Entry(CSpyItem* entryItem) override;
    uint32_t Update(float dt, bool paused) override;
    void Cheat() override;
    bool OnHint() override;
    bool OnClick(float dt) override;
    bool OnClickWithItem(float dt) override;
    void FinishPickItem() override;
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;

    // The fourth block replaced by its two halves "OBJG" and "OBJH", two
    // cells each in the bar's row.
    void SplitBlock();
    // The key and the pliers held, or the pliers with the chest open, or the
    // chest open and "OBJE" cut.
    bool MaySkip();
    // Block "OBJD" lies in the cell under the brass slot.
    bool IsDUnderTheSlot() const;

protected:
    aOptionsFile& ChestOptions() override { return m_settings; }
    size_t WinningIndex() const override { return 3; }
    void OnWin() override;
};
