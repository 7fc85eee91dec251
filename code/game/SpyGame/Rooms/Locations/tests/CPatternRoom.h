#pragma once
// The room class pattern, as every room class of the MiniGames and Locations
// folders follows it (a working example, played by the tests beside it):
// - one file pair per class: the creator, GetClassName and the registration
//   in the room class registry live in the .cpp, the registered name is the
//   text GetClassName returns;
// - AfterLoadInit runs its own part only under the base guard (state 2 with
//   the resources loaded): base first, then data reads only (ini sections,
//   items by name, sounds); a missing item is logged there and every rule
//   that needs it is skipped, frames go on;
// - Reset does nothing in states 0 to 2; base first, then random set-ups and
//   the room's own start values;
// - the save: an overriding Serialize writes SerializeBase<CRoomBase> first,
//   then its own fields raw in a fixed order (values used as an index or a
//   count checked on load, PuzzleRoom::SerializeIndex/SerializeCount); a class
//   that does not override it leaves the base data straight in its unit
//   (CPlainPatternRoom). The two layouts are never mixed;
// - clicks: an override acts on the left press of this frame
//   (PuzzleRoom::LeftPressed) over its own items, compared by name, and runs
//   the base operation for every input it does not handle;
// - other rooms' flag items are read by key through CItemFlags.
//
// This room: pulling the lever ("#M_LEVER") lights the next lamp ("LAMP1",
// "LAMP2" ... while they exist) when the flag item named by room.ini [Pattern]
// "Power" is visible (a missing flag reads as hidden: "MSG_NO_POWER"); the
// last lamp shows the flag item "OPEN". The inventory item "FUSE_INV" dropped
// on the lever lights every lamp at once.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/MiniGames/CItemFlags.h"

#include <memory>
#include <string>
#include <vector>

class aSound;

class CPatternRoom : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "PatternRoom"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    bool OnClick(float dt) override;
    bool OnClickWithItem(float dt) override;

    int32_t GetLit() const { return m_lit; }
    const std::vector<CSpyItem*>& GetLamps() const { return m_lamps; }

private:
    // The lamps up to count lit, the others dark; "OPEN" once all are lit.
    void Light(int32_t count);
    CSpyItem* Need(const std::string& name);

    std::vector<CSpyItem*> m_lamps;
    CSpyItem* m_lever = nullptr;
    CSpyItem* m_open = nullptr;
    std::string m_powerKey;
    aSound* m_pullSound = nullptr;
    CItemFlags m_flags;
    int32_t m_lit = 0; // lamps lit, 0..m_lamps.size()
};
