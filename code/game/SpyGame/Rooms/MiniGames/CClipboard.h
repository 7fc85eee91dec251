#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>

// A locked clipboard, opened with its key ("CN_OPEN").
class CClipboard : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "Clipboard"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    bool OnClickWithItem(float dt) override;
};
