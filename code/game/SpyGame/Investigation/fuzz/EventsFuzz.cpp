// Fuzz target: the events files. The input up to the first 0x01 byte is the
// investigation's "_events.ini", the rest the hall's own events file; both are
// read into the running case (every event kind registered), run as the
// investigation runs them after a click, and played for a few frames.
#include "CaseWorld.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CSpyEventsManager.h"

#include <string>
#include <string_view>

namespace {

struct Events {
    fuzz::CaseWorld world;
    Events() { world.LoadAndCreate(); }

    void Run(std::string_view input)
    {
        const size_t cut = input.find('\x01');
        const std::string_view main = input.substr(0, cut);
        const std::string_view hall = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);
        world.WriteData("_Investigations/Case/_events.ini", main);
        world.WriteData("_Investigations/Case/Hall/_events.ini", hall);
        CInvestigation& inv = world.Inv();
        inv.Reset(false);
        inv.GetEvents().Clear();
        inv.GetEvents().AddEvents(fuzz::CaseWorld::Base + "Case/_events.ini");
        if (CRoomBase* room = world.Rooms().GetRoom("Hall")) {
            room->GetEventsManager().Clear();
            room->GetEventsManager().AddEvents(fuzz::CaseWorld::Base + "Case/Hall/_events.ini");
        }
        inv.Entry();
        for (int i = 0; i < 3; ++i) {
            inv.ProcessEvents();
            world.Frames(1, 0.05f);
        }
        inv.Leave();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Events& events = *new Events;
    events.Run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
