#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSpyItem;

// A label fixed at four points ("1" to "4"): the tweezers cut the fixings
// (back to the inventory after the last), then the test kit takes the label ("LABEL_DONE",
// "ALL_DONE"). Each pin out is told, and the words on the label follow
// the pins left; once free, the label and the tools say the test kit takes it.
class TolvarCabinLabel : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "TolvarCabinLabel"; }
    static std::unique_ptr<CRoomBase> Create();

    TolvarCabinLabel();
    ~TolvarCabinLabel() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    bool OnClickWithItem(float dt) override;
    bool OnClick(float dt) override;

    bool IsLabelFree() const { return m_labelFree; }

private:
    bool IsCorner(const CSpyItem* item) const;
    // The fixings still on the wall.
    int32_t PinsLeft() const;

    std::vector<CSpyItem*> m_corners; // not owned
    bool m_labelFree = false;
    CSpyItem* m_label = nullptr; // not owned
};
