// The car at the rest stop without the body, "RestStopCarInteriorNoemie"
// (data folder _Locations/Rooms/RestStopCarInteriorNoemie/), opened from the
// Hall's door "REST CAR NOEMIE". Pictures and sounds come from CarInterior.cpp.
//
// Click targets (room pixels, 1024 x 630):
//   BACK (steps out)         900, 430  100 x  40
//   vents LEFT, LEFT_CENTER,  60 / 360 / 600 / 900, 240  70 x 30 (up, then down)
//     RIGHT_CENTER, RIGHT
//   radio (#M_RADIO)          440, 280  110 x  50   lamp RADIO_ON at 560, 295
//   ashtray                   460, 360   90 x  30
//   gear shift                490, 420   40 x  70
//   glove compartment         700, 330  180 x  80
//   window buttons             30, 440   90 x  30
//   door lock knob             40, 390   40 x  30
//   open briefcase            160, 470  160 x  90
//   book                      440, 510   90 x  40   clear of Mira's words
//   letter                    240, 400   70 x  40   its inset 4, 40  140 x 180 (top left,
//                                                   clear of every target; a click closes it)
//   the goal (drawn)          200, 208   under the windscreen; the done plate
//                                        (LOCATIONFINISHED2 / LOCATIONFINISHED) 196, 201  720 x 28 covers it
//   spilled coffee            560, 500  120 x  40   (test kit: coffee sample)
//   exhaust puffs             960, 44 / 94  50 x 40   #P_PRESET01, #P_PRESET02: the engine's
//                                                   fumes in the car with the body, drawn
//                                                   only (no label, no target)
#include "CarInterior.h"

namespace roomgen {

namespace {

std::vector<Output> NoemieFiles() { return CarInteriorFiles("RestStopCarInteriorNoemie", false); }

const bool registered = RegisterRoom("RestStopCarInteriorNoemie", &NoemieFiles);

} // namespace

} // namespace roomgen
