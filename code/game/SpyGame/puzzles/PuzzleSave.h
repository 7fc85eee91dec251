#pragma once
#include "umbr/kernel/aSerializeChild.h"

#include <memory>

namespace PuzzleSave {

// A control the owner holds, as an unnamed child block of the owner's block:
// a version byte 0, then the control's own Serialize. Absent controls are
// skipped, so the owner must have rebuilt the same controls before a load.
template <typename Control>
void SerializeControl(aSerialize::aSerializeUnit& unit, const std::unique_ptr<Control>& control)
{
    if (control)
        aSerialize::SerializeChild(unit, *control);
}

} // namespace PuzzleSave
