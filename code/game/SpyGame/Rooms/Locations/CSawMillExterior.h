#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/MiniGames/CItemFlags.h"

#include <memory>
#include <string>

// The saw mill's yard with help texts: the log block and the hand saw used on
// it tell what the player still lacks, by the fuse box and the cemetery. With
// the fuse box's power back the saw cuts the logs (LOGS_CUT); the hint names
// the next step.
class CSawMillExterior : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "SawMillExterior"; }
    static std::unique_ptr<CRoomBase> Create();

    CSawMillExterior();
    std::string GetClassName() const override { return GetClassStaticName(); }
    bool OnClickWithItem(float dt) override;
    bool OnClick(float dt) override;
    bool OnHint() override;

private:
    CItemFlags m_flags;
};
