/*
 * Turns each plate row into one PNG output, appended in order after whatever the caller's list
 * already holds.
 */
#include "SawMillPlates.h"

namespace roomgen::sawmill {

void AddPlates(std::vector<Output> &files, const std::string &folder,
               const std::vector<Plated> &plates) {
  for (const Plated &plate : plates) {
    // One short side is enough: 80 x 28 counts as small, exactly 50 x 30 does not.
    const bool small = plate.w < 50 || plate.h < 30;
    files.push_back(
        {folder + "Images/" + plate.name + ".png",
         Png(small
                 ? SmallPlatePicture(plate.w, plate.h, plate.fill, plate.label)
                 : PlatePicture(plate.w, plate.h, plate.fill, plate.label))});
  }
}

} // namespace roomgen::sawmill
