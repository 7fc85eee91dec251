/*
 * Builds the numbered caves of the maze, keeps the number of the current one and walks from cave
 * to cave through exits. It is the delegate of its caves and passes their questions on to its own
 * delegate, adding the current cave number. That number must therefore be set before visibility is
 * changed.
 */
#include "game/SpyGame/puzzles/CCavesManager.h"

#include "game/SpyGame/Rooms/CRoomBase.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"

namespace {

constexpr int32_t MaxCaves = 256;

} // namespace

CCavesManager::CCavesManager(CRoomBase* room) : CPuzzleControl(room) { ReadFromIniFile(); }

CCavesManager::~CCavesManager() = default;

void CCavesManager::ReadFromIniFile()
{
    if (!m_room)
        return;
    aOptionsFile options = m_room->GetSettings();
    if (!options.SelectSection("PuzzleData"))
        return;
    int32_t count = options.GetInt("cavesCount");
    // Each cave keeps a copy of the room's options: a mistyped count must not
    // exhaust the memory.
    if (count > MaxCaves) {
        a_log("CCavesManager: cavesCount %d is more than %d; %d used", count, MaxCaves, MaxCaves);
        count = MaxCaves;
    }
    // Numbers start at 1, since 0 is the exit target that means none. A count of zero or less
    // creates no caves.
    for (int32_t n = 1; n <= count; ++n) {
        m_caves.push_back(std::make_unique<CCave>(m_room, n));
        m_caves.back()->SetDelegate(this);
    }
}

CCave* CCavesManager::FindCave(int32_t number) const
{
    for (const auto& cave : m_caves)
        if (cave->GetNumber() == number)
            return cave.get();
    return nullptr;
}

void CCavesManager::ShowCave(int32_t number)
{
    CCave* shown = FindCave(number);
    if (!shown)
        return;
    // Hiding comes first so that an item listed in both the old and the new cave ends up visible.
    for (const auto& cave : m_caves)
        if (cave.get() != shown)
            cave->SetVisible(false);
    shown->SetVisible(true);
}

void CCavesManager::SetCurrentCave(int32_t number)
{
    m_currentCave = number;
    ShowCave(number);
}

void CCavesManager::SelectFirstCave()
{
    if (!m_caves.empty())
        m_currentCave = m_caves.front()->GetNumber();
}

bool CCavesManager::GoThroughExit(CSpyItem* exit)
{
    // Before a cave is selected the current number is -1, which matches no cave, so the walk is
    // refused.
    CCave* current = exit ? FindCave(m_currentCave) : nullptr;
    if (!current)
        return false;
    const int32_t target = current->GetExitTarget(exit);
    if (target == 0)
        return false;
    if (m_delegate && !m_delegate->CanGoThroughExit(m_currentCave, exit))
        return false;
    // The number changes before ShowCave because the caves ask IsObjectAvailable during it, and
    // the room must be asked about the cave being entered.
    m_currentCave = target;
    ShowCave(target);
    return true;
}

bool CCavesManager::IsObjectAvailable(CSpyItem* item)
{
    return Ask([&](CCavesManagerDelegate& d) { return d.IsObjectAvailable(m_currentCave, item); });
}

bool CCavesManager::IsPuzzleWon()
{
    return Ask([](CCavesManagerDelegate& d) { return d.IsPuzzleWon(); });
}

void CCavesManager::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeValue(unit, m_currentCave);
}
