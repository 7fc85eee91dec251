/*
 * Builds the drums of a combination lock from numbered sections, mixes them, and compares the
 * symbols they show with the correct code. The state gives the order of calls: OneTimeInit first,
 * then Shuffle, and only after that do Update and Render do anything. A loaded save is checked
 * against the drums already built, so the set must be initialised before loading.
 */
#include "game/SpyGame/puzzles/CCodingDrumSet.h"

#include "game/SpyGame/Rooms/CRoomBase.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_string.h"

namespace PUZZLE_HELPERS {

namespace {
const char* const InitName = "PUZZLE_HELPERS::CCodingDrumSet::OneTimeInit";
}

CCodingDrumSet::CCodingDrumSet() = default;
CCodingDrumSet::~CCodingDrumSet() = default;

void CCodingDrumSet::OneTimeInit(CRoomBase* room, aOptionsFile& ini, const std::string& prefix,
                                 const std::string& drumItemName, const std::string& regionItemName,
                                 const std::u16string& code, aSound* turnSound)
{
    if (m_state != Constructed || !room)
        return;
    m_correctCode = code;
    // The first missing number ends the search, so a gap in the sections hides every drum after
    // it.
    for (uint32_t n = 1;; ++n) {
        const std::string section = a_format("%s_%u", prefix.c_str(), n);
        if (!ini.SelectSection(section))
            break;
        // Drums beyond the end of the code get symbol 0, which also skips the check that the
        // symbol is on the drum.
        const char16_t symbol = n - 1 < code.size() ? code[n - 1] : char16_t(0);
        CodingDrum& drum = m_drums.emplace_back();
        drum.Init(*room, ini, drumItemName, regionItemName, symbol, turnSound);
        if (symbol != 0 && drum.symbols.find(symbol) == std::u16string::npos)
            a_log("%s. Error. symbol \"%s\" from correct code does not exist in \"%s\"!", InitName,
                  a_toNarrow(std::u16string(1, symbol)).c_str(), section.c_str());
    }
    // A wrong length is only logged and the set still becomes Initialised.
    if (m_drums.size() != code.size())
        a_log("%s. Error, length of the code \"%s\" does not correspond to the number of code drums!", InitName,
              a_toNarrow(code).c_str());
    m_state = Initialised;
}

void CCodingDrumSet::Shuffle()
{
    if (m_state == Constructed)
        return;
    // A set that can only spell the code would shuffle forever: the last try stays.
    int tries = 0;
    do {
        // All drums are mixed at least once, and again only while they happen to spell the code.
        // The counter rises only on such a failed try.
        for (CodingDrum& drum : m_drums)
            drum.Randomise();
    } while (IsCodeCorrect() && ++tries < MaxShuffles);
    if (tries >= MaxShuffles)
        a_log("PUZZLE_HELPERS::CCodingDrumSet::Shuffle. The drums spell the code after %d shuffles.", MaxShuffles);
    m_state = Active;
}

bool CCodingDrumSet::Update(const CSpyItem* underCursor, float dt)
{
    if (m_state != Active)
        return false;
    bool clicked = false;
    // The drum's Update stands left of the || so that it runs for every drum; the other way round,
    // the drums after a clicked one would miss their frame.
    for (CodingDrum& drum : m_drums)
        clicked = drum.Update(underCursor, dt) || clicked;
    return clicked;
}

void CCodingDrumSet::Render() const
{
    if (m_state != Active)
        return;
    for (const CodingDrum& drum : m_drums)
        drum.Render();
}

bool CCodingDrumSet::IsCodeCorrect() const
{
    std::u16string shown;
    for (const CodingDrum& drum : m_drums)
        shown.push_back(drum.ShownSymbol());
    return shown == m_correctCode;
}

void CCodingDrumSet::SetToCorrectCode()
{
    for (size_t i = 0; i < m_drums.size() && i < m_correctCode.size(); ++i) {
        CodingDrum& drum = m_drums[i];
        // Only drums in the states from Idle to RollingBack are set; others are left as they are.
        if (drum.state < CodingDrum::Idle || drum.state > CodingDrum::RollingBack)
            continue;
        const size_t at = drum.symbols.find(m_correctCode[i]);
        if (at == std::u16string::npos)
            continue;
        drum.symbolIndex = uint32_t(at);
        // Clearing the offset and going to Idle drops a turn in progress, so the drum rests on the
        // new symbol.
        drum.turnOffset = 0.f;
        drum.state = CodingDrum::Idle;
    }
}

void CCodingDrumSet::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    SerializeValue(unit, m_state);
    SerializeValue(unit, m_saveFlag);
    uint32_t count = uint32_t(m_drums.size());
    // The drum count stands twice in the saved data and both are compared on loading. Both steps
    // are part of the layout: leaving one out would shift all that follows. A different count
    // throws before any drum is read, though the two values above are already replaced.
    unit.SerializeSize(count);
    if (unit.mode == aSerializeUnit::MODE_LOAD && count != m_drums.size())
        throw aSerializeException(EXC_SIZE_TYPE);
    unit.SerializeSize(count);
    if (unit.mode == aSerializeUnit::MODE_LOAD && count != m_drums.size())
        throw aSerializeException(EXC_SIZE_TYPE);
    for (CodingDrum& drum : m_drums)
        SerializeChild(unit, drum);
}

} // namespace PUZZLE_HELPERS
