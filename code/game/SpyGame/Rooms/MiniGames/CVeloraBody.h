#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>

// The close-up of Velora's body: its message closed by a click on it, and by
// a click outside the view or on "#M_DUMMY_BACK", which also steps back;
// "SHOW_DIALOG" once no message is up, "FINISHED" once left after it.
class CVeloraBody : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "VeloraBody"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Leave() override;
    uint32_t Update(float dt, bool paused) override;
    void Cheat() override;

private:
    // Starts the message box's fade-out; false without one on screen.
    bool CloseMessage();
};
