#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>

class aSound;

// The open boot of a car: it closes with its sound when the player leaves;
// done (ALL_DONE) once the jack is looked at.
class CTrunkOpened : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "TrunkOpened"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Leave() override;
    bool OnClick(float dt) override;

    aSound* GetCloseSound() const { return m_closeSound; }

private:
    aSound* m_closeSound = nullptr;
};
