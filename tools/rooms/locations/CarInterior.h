#pragma once
// The two rest-stop car interiors share their drawing: the same dashboard and
// the same labelled plates at the same places, each room writing the plates
// it has, and a handful of tones written under the many sound ids.
#include "RoomGen.h"

#include <string>

namespace roomgen {

// The files of "_Locations/Rooms/<room>/": pictures and sounds; the car with
// the body has the engine, keys, briefcase, laptop and glass plates too.
std::vector<Output> CarInteriorFiles(const std::string& room, bool withBody);
// The inventory pictures the cars use (test kit, fabric sample, cotton swab,
// car keys, lipstick, notebook), below "_Locations/Global/Inventory/".
std::vector<Output> CarInventoryFiles();

} // namespace roomgen
