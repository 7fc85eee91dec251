#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>

// A drop box opened with a card ("CN_OPEN"), its envelope slit with the opener
// ("CN_ENVELOPE"); the photo brought in front of the envelope on its first
// click ("LI_PHOTO"), described on the later ones.
class CDropBox : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "DropBox"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    bool OnClickWithItem(float dt) override;
    bool OnClick(float dt) override;
};
