#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>
#include <vector>

class aParticlesGroup;

// The saw mill's yard where the bloody clothes are burnt: the three pieces go
// into the bucket one by one, the gas can is emptied over all three, and the
// matches light a fire that burns for the rest of the game.
class CSawMillExteriorCE : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "SawMillExteriorCE"; }
    static std::unique_ptr<CRoomBase> Create();

    CSawMillExteriorCE();
    ~CSawMillExteriorCE() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    uint32_t Update(float dt, bool paused) override;
    bool OnClickWithItem(float dt) override;
    void RenderItems() override;
    // The next step of the burning: the clothes, the mill, the bucket, the gas, the matches.
    bool OnHint() override;

    int32_t GetClothesPut() const { return m_clothesPut; }
    bool IsGasPoured() const { return m_gasPoured; }
    bool IsFireBurning() const { return m_fireBurning; }
    aParticlesGroup* GetFire() const { return m_fire.get(); }

private:
    void Light();

    CSpyItem* m_bucket = nullptr;
    std::vector<std::string> m_clothesNames;
    int32_t m_clothesPut = 0;
    bool m_gasPoured = false;
    std::unique_ptr<aParticlesGroup> m_fire;
    bool m_fireBurning = false;
};
