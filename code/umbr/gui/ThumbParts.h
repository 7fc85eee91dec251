#pragma once
#include "umbr/gui/ChildLink.h"

namespace GUI {

// The thumb and step buttons of a slider or scroll bar: the owner's descendants
// named <owner>_auto_thumb, <owner>_auto_incbtn and <owner>_auto_decbtn. The
// thumb's mouse events go to the owner's OnThumbMouseDown, OnThumbMouseUp and
// OnThumbMouseMove, the buttons' clicks to its StepForward and StepBackward.
class ThumbParts {
public:
    // Finds the parts (each may be missing) and subscribes them. With
    // drawOutside the parts are not clipped by their parent. False without a
    // thumb.
    template <class Owner>
    bool Wire(Owner& owner, bool drawOutside)
    {
        Find(owner, drawOutside);
        thumb.Subscribe("MouseDown", &Owner::OnThumbMouseDown, &owner);
        thumb.Subscribe("MouseUp", &Owner::OnThumbMouseUp, &owner);
        thumb.Subscribe("MouseMove", &Owner::OnThumbMouseMove, &owner);
        increment.Subscribe("Click", &Owner::StepForward, &owner);
        decrement.Subscribe("Click", &Owner::StepBackward, &owner);
        return static_cast<bool>(thumb);
    }

    ChildLink thumb;
    ChildLink increment;
    ChildLink decrement;

private:
    void Find(const Widget& owner, bool drawOutside);
};

} // namespace GUI
