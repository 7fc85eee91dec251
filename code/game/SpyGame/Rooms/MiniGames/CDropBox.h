#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>

// A drop box opened with a card ("CN_OPEN"), its envelope slit with the opener
// ("CN_ENVELOPE"); once slit, a click on the photo, the envelope or its slit
// brings the photo in front of the envelope ("LI_PHOTO"); a later click on the
// photo describes it. Before that each click says what is still shut.
class CDropBox : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "DropBox"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    bool OnClickWithItem(float dt) override;
    bool OnClick(float dt) override;

private:
    bool Shown(const std::string& name);
};
