#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>

// A notice board: its map explained on a click, "FINISHED" once left.
class CInfoBoard : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "InfoBoard"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void Leave() override;
    bool OnClick(float dt) override;
};
