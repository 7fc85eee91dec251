/*
 * Declares the event that carries a cursor name and a list of items to the performer.
 */
#pragma once
#include "game/SpyGame/CSpyEventPerformer.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [CursorOnItem]: Gives the items of Items the cursor Cursor.
class EChangeCursorOnItem : public CSpyEventBase {
public:
    // The string lacks the "Change" of the C++ class name, so neither name can be derived from the
    // other.
    static const char* GetClassStaticName() { return "CursorOnItem"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    bool Execute(CSpyEventPerformer& performer, const std::string& scope) override
    {
        return performer.Perform(*this, scope);
    }
    void ReadFromIniFile(const aOptionsFile& file) override;

    std::string cursor;
    List items;
};

} // namespace SpyEvents
