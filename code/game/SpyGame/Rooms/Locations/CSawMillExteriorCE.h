#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>
#include <vector>

class aParticlesGroup;

// The saw mill's yard where the bloody clothes are burnt: the three pieces go
// into the bucket one by one, the gas can is emptied over all three, and the
// matches light a fire that burns for the rest of the game. Mira's line on
// entering, and once the clothes are taken, names the next step.
class CSawMillExteriorCE : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "SawMillExteriorCE"; }
    static std::unique_ptr<CRoomBase> Create();

    // What the yard still wants, in order.
    enum class Step { Clothes, Mill, Bucket, Gas, Matches, Done };
    // Mira's line naming that step ("" for none) and the hint for it.
    static const char* StepLine(Step step);
    static const char* StepHint(Step step);

    CSawMillExteriorCE();
    ~CSawMillExteriorCE() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    uint32_t Update(float dt, bool paused) override;
    bool OnClickWithItem(float dt) override;
    void RenderItems() override;
    // The next step of the burning: the clothes, the mill, the bucket, the gas, the matches.
    bool OnHint() override;

    int32_t GetClothesPut() const { return m_clothesPut; }
    bool IsGasPoured() const { return m_gasPoured; }
    bool IsFireBurning() const { return m_fireBurning; }
    aParticlesGroup* GetFire() const { return m_fire.get(); }
    Step NextStep();

private:
    void Light();

    CSpyItem* m_bucket = nullptr;
    std::vector<std::string> m_clothesNames;
    int32_t m_clothesPut = 0;
    bool m_gasPoured = false;
    std::unique_ptr<aParticlesGroup> m_fire;
    bool m_fireBurning = false;
    Step m_lastStep = Step::Done; // the step when last looked at in the room, not saved
};
