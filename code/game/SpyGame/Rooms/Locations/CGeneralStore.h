#pragma once
// The general store: magic stars on its hidden-object scene until that is
// done, the carved chest disabled once its puzzle is won, the newspaper and
// photo insets that close on their pick without going to the inventory, the
// photo's texts and its inset opened by a click on it once the newspaper was
// read, the coat moved aside, and the way out held after the scene until the
// newspaper has been read.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/MiniGames/CItemFlags.h"

#include <memory>
#include <string>

class aSound;

class CGeneralStore : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "GeneralStore"; }
    static std::unique_ptr<CRoomBase> Create();

    CGeneralStore();
    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Entry(CSpyItem* entryItem) override;
    void FinishPickItem() override;
    bool OnClick(float dt) override;

    aSound* GetHatMoveSound() const { return m_soundHatMove; }

private:

    aSound* m_soundHatMove = nullptr;
    CItemFlags m_flags;
};
