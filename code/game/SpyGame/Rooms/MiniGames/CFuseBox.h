#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>

// A fuse box with two empty sockets; either fuse fits either socket, where
// it shows as itself ("FUSE_1_NEW" or "FUSE_2_NEW" moved onto the socket). With
// both in the light comes on, once ("LIGHT_ON", "ALL_DONE" and a message).
// The fuses go into the bag when clicked. An empty socket's word names where
// the fuses left for it are: below in the box, in the bag (from the strip), or both.
class CFuseBox : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "FuseBox"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void Reset() override;
    bool OnClickWithItem(float dt) override;
    bool OnClick(float dt) override;
    // The text id an empty socket answers a click with.
    std::string SocketWord();

    bool IsLightOn() const { return m_lightOn; }

private:
    bool m_lightOn = false;
};
