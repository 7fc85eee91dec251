#pragma once
#include "game/SpyGame/puzzles/CodingDrum.h"

#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace PUZZLE_HELPERS {

// The drums of a combination lock, built from the sections "<prefix>_1",
// "<prefix>_2" ... of the room data; open when the drums, left to right,
// spell the correct code.
class CCodingDrumSet {
public:
    enum State : int32_t { Constructed = 0, Initialised = 1, Active = 2 };
    // Shuffles that still spell the code before the last one is kept.
    static constexpr int MaxShuffles = 100;

    CCodingDrumSet();
    virtual ~CCodingDrumSet();

    void OneTimeInit(CRoomBase* room, aOptionsFile& ini, const std::string& prefix, const std::string& drumItemName,
                     const std::string& regionItemName, const std::u16string& code, aSound* turnSound);
    void Shuffle();
    // True when a drum took a click in this frame.
    bool Update(const CSpyItem* underCursor, float dt);
    void Render() const;
    bool IsCodeCorrect() const;
    void SetToCorrectCode();
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    int32_t GetState() const { return m_state; }
    const std::u16string& GetCorrectCode() const { return m_correctCode; }
    std::vector<CodingDrum>& GetDrums() { return m_drums; }
    const std::vector<CodingDrum>& GetDrums() const { return m_drums; }

private:
    std::u16string m_correctCode;
    int32_t m_state = Constructed;
    uint8_t m_saveFlag = 1;
    std::vector<CodingDrum> m_drums;
};

} // namespace PUZZLE_HELPERS
