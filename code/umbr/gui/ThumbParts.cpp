/*
 * Looks up the three parts by name below the owner and, when they may draw outside it, lifts
 * parent clipping from those that exist.
 */
#include "umbr/gui/ThumbParts.h"

namespace GUI {

void ThumbParts::Find(const Widget& owner, bool drawOutside)
{
    const std::string& name = owner.GetName();
    thumb.Set(owner.FindChild(name + "_auto_thumb", true));
    increment.Set(owner.FindChild(name + "_auto_incbtn", true));
    decrement.Set(owner.FindChild(name + "_auto_decbtn", true));
    if (!drawOutside)
        return;
    for (ChildLink* part : {&thumb, &increment, &decrement})
        if (Widget* widget = part->Get())
            widget->SetClipByParent(false);
}

} // namespace GUI
