#pragma once
#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <memory>
#include <string>

class aFont;
class aOptionsFile;
class aSound;
class CRoomBase;
class CSpyItem;
class CSpyItemManager;

namespace PUZZLE_HELPERS {

// One drum of a code lock: its symbols roll through a small window, one step
// forward on a left click and back on a right click; a click during a roll
// ends it and rolls on from there.
class CodingDrum {
public:
    enum State : int32_t { NotInitialised = 0, Initialised = 1, Idle = 2, RollingForward = 3, RollingBack = 4 };
    static constexpr float RollSpeed = 5.f; // a roll takes 0.2 s

    CodingDrum();
    ~CodingDrum();
    CodingDrum(CodingDrum&&) noexcept;
    CodingDrum& operator=(CodingDrum&&) noexcept;

    // Reads the ini's current section; only once.
    void Init(CRoomBase& room, aOptionsFile& ini, const std::string& drumItemName, const std::string& regionItemName,
              char16_t code, aSound* sound);
    // Placed in the row and given a random symbol.
    void Randomise();
    // True when the drum took a click in this frame.
    bool Update(const CSpyItem* underCursor, float dt);
    void Render() const;
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    bool IsRolling() const { return state == RollingForward || state == RollingBack; }
    // The symbol shown when idle, else 0.
    char16_t ShownSymbol() const;

    // The template item itself the first time (with templateFirst), then its
    // copies "<name>_1", "<name>_2" ...; the count is kept by the template.
    static CSpyItem* CloneItemNumbered(CSpyItemManager& manager, const std::string& name, uint32_t& index,
                                       bool templateFirst);

    CSpyItem* regionItem = nullptr; // not owned
    CSpyItem* drumItem = nullptr;   // not owned
    uint32_t cloneIndex = 0;
    std::u16string symbols;
    char16_t codeSymbol = 0;
    std::unique_ptr<aFont> font;
    float fontSize = 1.f;
    aSound* turnSound = nullptr; // not owned
    int32_t state = NotInitialised;
    uint32_t symbolIndex = 0;
    float turnOffset = 0.f;
    uint8_t enabled = 1;

private:
    void EndRoll();
    CRoomBase* m_room = nullptr; // not owned
};

} // namespace PUZZLE_HELPERS
