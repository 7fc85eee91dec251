/*
 * Declares the event that keeps a comic's name and music; it does not override Execute, so the
 * base class version applies.
 */
#pragma once
#include "game/SpyGame/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [EventForComics]: Plays a comic.
class EEventForComics : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "EventForComics"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    void ReadFromIniFile(const aOptionsFile& file) override;

    std::string comicsName;
    std::string comicsMusic;
};

} // namespace SpyEvents
