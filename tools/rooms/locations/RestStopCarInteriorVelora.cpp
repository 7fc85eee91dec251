// The car at the rest stop with the body, "RestStopCarInteriorVelora" (data
// folder _Locations/Rooms/RestStopCarInteriorVelora/), opened from the Hall's
// door "REST CAR VELORA". Pictures and sounds come from CarInterior.cpp.
//
// Click targets (room pixels, 1024 x 630), besides those of the car without
// the body (RestStopCarInteriorNoemie.cpp) at the same places:
//   window glass (#M_GLASS)   300,  30  420 x 150   fogged, "FOGGED GLASS" at its foot
//                                                   (lipstick: HELP fades in)
//   seat belt                 150, 120   40 x 220
//   key in the ignition       300, 300   50 x  40   (then KEYS there, picked)
//   lipstick (glove open)     820, 370   50 x  24
//   briefcase                 160, 470  160 x  90   contents DOC 170, 500 and
//                                                   PHOTO 245, 500, 60 x 40
//   cell phone                340, 480   40 x  60
//   coffee cup                600, 430   40 x  50   tipped: gone, it lies in the spilled
//                                                   COFFEE 560, 500 (120 x 40)
//   laptop                    720, 500  140 x  70   screen 730, 440  120 x 55
// Voice messages: "Engine_Off" and "LastMessage".
#include "CarInterior.h"

namespace roomgen {

namespace {

std::vector<Output> VeloraFiles() { return CarInteriorFiles("RestStopCarInteriorVelora", true); }

const bool registered = RegisterRoom("RestStopCarInteriorVelora", &VeloraFiles);

} // namespace

} // namespace roomgen
