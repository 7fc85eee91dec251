#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>

class aParticleSystem;

// A car's tail pipe with fabric caught in it, a glint sparkling while it is
// there: the tweezers pull it out, the test kit samples it ("FABRIC_SAMPLE"
// flies into the inventory); won with the sample and the quarter.
class CTailPipe : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "TailPipe"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Entry(CSpyItem* entryItem) override;
    uint32_t Update(float dt, bool paused) override;
    void Render() override;
    void FinishPickItem() override;
    void Cheat() override;
    bool OnClickWithItem(float dt) override;

    aParticleSystem* GetGlint() const { return m_glint; }

private:
    bool Glinting();

    aParticleSystem* m_glint = nullptr; // the resource manager's
};
