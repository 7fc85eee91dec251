#pragma once
// The study: its hint names the next step towards the desk's box, the case's
// end: the key the caretaker names (up in the attic), then the box.
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>

class CStudy : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "Study"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    bool OnHint() override;
};
