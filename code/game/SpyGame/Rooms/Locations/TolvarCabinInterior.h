#pragma once
// Tolvar's cabin: the loose floor cover opens the lock box's close-up, and
// the hammer on it pulls the nail and takes the board off the lock box first.
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>

class CSpyItem;

class TolvarCabinInterior : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "TolvarCabinInterior"; }
    static std::unique_ptr<CRoomBase> Create();

    ~TolvarCabinInterior() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void AfterLoadInit(int32_t a, int32_t b) override;
    bool OnClickWithItem(float dt) override;
    bool OnClick(float dt) override;

private:
    CSpyItem* m_looseCover = nullptr; // not owned
};
