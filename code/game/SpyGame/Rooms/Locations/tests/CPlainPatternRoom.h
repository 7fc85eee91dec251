#pragma once
// A room class that keeps no state of its own, so it does not override
// Serialize: its save block is the base data straight in the room's unit.
// Its Reset and AfterLoadInit follow the pattern's guards (CPatternRoom.h).
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>

class CPlainPatternRoom : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "PlainPatternRoom"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;

    bool IsRead() const { return m_read; }
    int GetResets() const { return m_resets; }

private:
    bool m_read = false;
    int m_resets = 0;
};
