#pragma once
// The study: its hint names the next step towards the desk's box, the case's
// end: the key the caretaker names (up in the attic), then the box. Each
// visit (an entry, not the way back from a close-up) lets the desk's box warn
// once more before the key turns.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/MiniGames/CItemFlags.h"

#include <memory>
#include <string>

class CStudy : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "Study"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Entry(CSpyItem* entryItem) override;
    bool OnHint() override;

private:
    CItemFlags m_flags;
};
