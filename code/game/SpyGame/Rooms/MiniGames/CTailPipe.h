#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>

class aParticleSystem;

// A car's tail pipe with fabric caught in it, a glint sparkling while it is
// there: the tweezers pull it out, the test kit samples it ("FABRIC_SAMPLE"
// flies into the inventory); won with the sample and the quarter. Clicks on
// the fabric and other tools on it name the tool that works.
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
    bool OnClick(float dt) override;
    // The next step: the tweezers, the test kit, the quarter, or done.
    bool OnHint() override;

    aParticleSystem* GetGlint() const { return m_glint; }

private:
    bool Glinting();
    // PUZZLEWON shown, with the done word.
    void Win();

    aParticleSystem* m_glint = nullptr; // the resource manager's
};
