#pragma once
// The second lighting panel: the first panel's columns in the same order,
// already set right, behind a lid whose screws open it onto "ANSWERS";
// with the lid off it is read ("PUZZLEWON").
#include "CLightingPanelBase.h"

class CLightingPanelInv3 : public CLightingPanelBase, public CScrewsManagerDelegate, public CWiresClampsManagerDelegate {
public:
    static std::string GetClassStaticName() { return "LightingPanelInv3"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    uint32_t Update(float dt, bool paused) override;
    void Cheat() override;
    bool OnClickWithItem(float dt) override;
    void RenderItems() override;
    void Entry(CSpyItem* entryItem) override;
    bool OnHint() override;

    void OnScrewRemoved(CScrewsManager* manager, CSpyItem* screw) override;
    void OnScrewTurnedWrongWay(CScrewsManager*, CSpyItem*) override { ShowMessage("ScrewWrongWay", true); }
    void OnAllClampsRight() override {}
    void OnWireTaken() override {}
    void OnWireConnected(int32_t clamp) override;
    void OnWireDisconnected(int32_t) override {}
    void OnRenderWires() override;
};
