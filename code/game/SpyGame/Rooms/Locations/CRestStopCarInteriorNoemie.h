#pragma once
// The car at the rest stop without the body: examinations with a comment
// sound and a text shown in the next frame, the radio, the ashtray, the glove
// compartment, four air vents, the gear shift, the letter inset, and the test
// kit on the spilled coffee that brings the cotton swab and, once it has
// arrived, "LOCATIONFINISHED2".
#include "CCarInterior.h"

#include <memory>

class CRestStopCarInteriorNoemie : public CCarInterior {
public:
    static std::string GetClassStaticName() { return "RestStopCarInteriorNoemie"; }
    static std::unique_ptr<CRoomBase> Create();

    CRestStopCarInteriorNoemie();

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    void Leave() override;
    uint32_t Update(float dt, bool paused) override;
    void FinishPickItem() override;
    void Cheat() override;
    bool OnClickWithItem(float dt) override;
    bool OnClick(float dt) override;
    bool OnClickAtFocusedItem() override;
    // The next step to the coffee sample, or that it is taken.
    bool OnHint() override;

    bool HasCottonSwab() const;

private:
    void ExamineItem();
    void OperateDevice();
    void StepAshtray(float dt);
};
