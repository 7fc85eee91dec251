#pragma once
#include "game/SpyGame/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [PersonagesDialog]: Starts a conversation.
class EPersonagesDialog : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "PersonagesDialog"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    void ReadFromIniFile(const aOptionsFile& file) override;

    List personages;
    std::string textIdPrefix;
};

} // namespace SpyEvents
