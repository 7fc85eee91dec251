#pragma once
#include "game/SpyGame/CSpyEventPerformer.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [AddThemeInJournal]: Adds a theme to the journal pages, or to the guide pages with IsGuide.
class EAddThemeInJournal : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "AddThemeInJournal"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    bool Execute(CSpyEventPerformer& performer, const std::string& scope) override
    {
        return performer.Perform(*this, scope);
    }
    void ReadFromIniFile(const aOptionsFile& file) override;

    std::string themeId;
    bool isGuide = false;
};

} // namespace SpyEvents
