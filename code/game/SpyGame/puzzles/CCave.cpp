/*
 * Reads one cave's exits and items from the room's settings and switches their visibility
 * together. The delegate can veto a change for a single item, in either direction. The exit map
 * also answers which cave an exit leads to.
 */
#include "game/SpyGame/puzzles/CCave.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/a_log.h"

#include <cstdlib>

CCave::CCave(CRoomBase* room, int32_t number) : CPuzzleControl(room), m_number(number) { ReadFromIniFile(); }

void CCave::ReadFromIniFile()
{
    if (!m_room)
        return;
    aOptionsFile options = m_room->GetSettings();
    const std::string key = "cave" + std::to_string(m_number);
    if (options.SelectSection("CaveLinks")) {
        if (!options.HasKey(key))
            a_log("Warning! Cave #%d doesn't have exits.", m_number);
        std::vector<std::string> links;
        options.GetList(links, key);
        for (const std::string& link : links) {
            const size_t underscore = link.find('_');
            if (underscore == std::string::npos)
                continue;
            // A link has the form target_exit: "3_2" makes the item EXIT2 lead to cave 3. Text
            // that is no number gives target 0, which is dropped below because 0 means no exit. If
            // two links name the same exit, the later one wins.
            const int32_t target = std::atoi(link.substr(0, underscore).c_str());
            const int32_t exit = std::atoi(link.substr(underscore + 1).c_str());
            CSpyItem* item = FindItem("EXIT" + std::to_string(exit));
            if (target != 0 && item)
                m_exits[item] = target;
        }
    }
    if (options.SelectSection("CaveItems")) {
        std::vector<std::string> names;
        options.GetList(names, key);
        for (const std::string& name : names)
            m_items.push_back(FindItem(name));
    }
}

void CCave::SetExitsVisible(bool visible)
{
    for (const auto& [item, target] : m_exits) {
        // An unavailable item is skipped for hiding as well as for showing, so it keeps the
        // visibility it had.
        if (m_delegate && !m_delegate->IsObjectAvailable(item))
            continue;
        item->SetVisible(visible);
    }
}

void CCave::SetItemsVisible(bool visible)
{
    for (CSpyItem* item : m_items) {
        // Names that matched no item stay in the list as null and are passed over here.
        if (!item || (m_delegate && !m_delegate->IsObjectAvailable(item)))
            continue;
        // Once the maze is won the saw stays as it is.
        if (item->IsName("ELECTRIC_SAW") && Ask([](CCaveDelegate& d) { return d.IsPuzzleWon(); }))
            continue;
        item->SetVisible(visible);
    }
}

void CCave::SetVisible(bool visible)
{
    SetItemsVisible(visible);
    SetExitsVisible(visible);
}

int32_t CCave::GetExitTarget(CSpyItem* item) const
{
    if (!item)
        return 0;
    const auto found = m_exits.find(item);
    return found == m_exits.end() ? 0 : found->second;
}
