#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <cstddef>
#include <memory>
#include <string>

// The study's desk close-up. Its box, opened with the attic's key, ends the
// case. While a Hall place is undone, the first put of the key in a visit of
// the study has Mira say so with the count of undone places and the key goes
// back to the strip ("BOX_WARNED" shown, hidden again as the study is entered
// anew); the next put turns it. With every place done it turns at once.
class CDesk : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "Desk"; }
    static std::unique_ptr<CRoomBase> Create();
    // The room whose plates count the places; the flag of a warning given in
    // this visit of the study.
    static constexpr const char* HallRoom = "Hall";
    static constexpr const char* WarnedFlag = "Desk:BOX_WARNED";

    std::string GetClassName() const override { return GetClassStaticName(); }
    bool OnClickWithItem(float dt) override;

    // The Hall's shown plates whose place is not done yet; none without a Hall.
    size_t UndonePlaces();

private:
    std::u16string EndsCaseWord(size_t undone) const;
};
