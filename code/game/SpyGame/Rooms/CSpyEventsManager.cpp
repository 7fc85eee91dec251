/*
 * Loads events from ini files, hands out the next one able to run and archives their progress.
 * AddEvents makes an event for each section through the registry, gives it its owner, lets it read
 * its keys and appends it, so file order becomes both running priority and the order in saves.
 * Named events are also indexed for FindEvent, which the events use to test one another. The event
 * list owns the objects, while the name index and the current event are plain pointers into it and
 * must be dropped with it.
 */
#include "game/SpyGame/Rooms/CSpyEventsManager.h"

#include "game/SpyGame/Rooms/CInvestigationInterface.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"
#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/a_log.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"

#include <vector>

namespace {

// Events that wait (AfterEvents) on one another round a loop can never fire: one
// log line per loop that holds an event from `first` on (the file just read).
void ReportWaitLoops(const CSpyEventsManager& manager, size_t first, const std::string& path)
{
    const CSpyEventsManager::Events& events = manager.GetEvents();
    std::map<const CSpyEventBase*, size_t> index;
    for (size_t i = 0; i < events.size(); ++i)
        index[events[i].get()] = i;
    // reach[i][j]: event i waits, directly or through others, on event j.
    const size_t n = events.size();
    std::vector<std::vector<bool>> reach(n, std::vector<bool>(n, false));
    for (size_t i = 0; i < n; ++i) {
        // Event i is not marked at the start, so reach[i][i] turns true only when a chain leads
        // back to it. If A and B wait on each other, the walk from A marks B, then A, then finds
        // nothing new and stops.
        std::vector<size_t> stack{i};
        while (!stack.empty()) {
            const size_t at = stack.back();
            stack.pop_back();
            if (events[at]->GetUsage(CSpyEventBase::KeyAfterEvents) == CSpyEventBase::Unused)
                continue; // the kind does not wait on other events
            for (const std::string& name : events[at]->GetAfterEvents()) {
                const CSpyEventBase* waited = manager.FindEvent(name);
                const auto found = waited ? index.find(waited) : index.end();
                if (found != index.end() && !reach[i][found->second]) {
                    reach[i][found->second] = true;
                    stack.push_back(found->second);
                }
            }
        }
    }
    std::vector<bool> told(n, false);
    // Starting at the new events avoids repeating loops made only of older ones, yet a loop
    // joining old and new events is still found.
    for (size_t i = first; i < n; ++i) {
        if (told[i] || !reach[i][i])
            continue;
        std::string names;
        for (size_t j = 0; j < n; ++j) {
            // Reaching each other both ways means sharing a loop. An event C that merely waits on
            // looping A and B is not named, since neither leads back to C.
            if (reach[i][j] && reach[j][i]) {
                told[j] = true;
                names += (names.empty() ? "'" : ", '") + events[j]->GetName() + "'";
            }
        }
        const std::string line = "CSpyEventsManager::AddEvents(). " + path + ": events " + names +
                                 " wait on each other (AfterEvents) and never fire";
        a_logString(line.c_str());
    }
}

} // namespace

CSpyEventsManager::CSpyEventsManager() = default;

CSpyEventsManager::~CSpyEventsManager() = default;

void CSpyEventsManager::AddEvents(const std::string& path)
{
    if (!m_investigation)
        return;
    aOptionsFile file(path);
    // Events are appended to those of earlier files; this marks where the new ones begin.
    const size_t first = m_events.size();
    for (file.FirstSection(); !file.IsSectionsEnd(); file.NextSection()) {
        const std::string section = file.GetSectionName();
        std::shared_ptr<CSpyEventBase> event = SpyEvents::GetEventRegistry().Create(section);
        if (!event) {
            a_log("CSpyEventsManager::AddEvents(). Investigation '%s', not find class for event '%s'",
                  m_investigation->GetName().c_str(), section.c_str());
            continue;
        }
        // The owner must be set first, because ReadFromIniFile returns without reading when there
        // is none.
        event->SetOwner(m_investigation, this);
        event->ReadFromIniFile(file);
        const std::string name = event->GetName();
        if (!name.empty()) {
            // A repeated name keeps pointing at the first event. The later one is still added to
            // the list and can run, but FindEvent does not return it.
            if (FindEvent(name))
                a_log("CSpyEventsManager::AddEvents(). Warning, event with name '%s' already exist!", name.c_str());
            else
                m_names[name] = event.get();
        }
        m_events.push_back(std::move(event));
    }
    // Checked after the last section, so that waits on events defined further down the file can be
    // resolved.
    ReportWaitLoops(*this, first, path);
}

CSpyEventBase* CSpyEventsManager::GetNextEvent()
{
    // The earliest unfired event that can run wins. Nothing here marks it fired, so it can be
    // returned again until SetFired is called. When none qualifies, m_current keeps its former
    // value.
    for (const auto& event : m_events)
        if (!event->IsFired() && event->CanExecute()) {
            m_current = event.get();
            return m_current;
        }
    return nullptr;
}

CSpyEventBase* CSpyEventsManager::FindEvent(const std::string& name) const
{
    auto it = m_names.find(name);
    return it == m_names.end() ? nullptr : it->second;
}

void CSpyEventsManager::Reset(const std::string& ownerName)
{
    entityName = "CSpyEventsManager : " + ownerName;
    for (const auto& event : m_events)
        event->Reset();
    m_current = nullptr;
}

void CSpyEventsManager::Clear()
{
    // The index holds plain pointers to the events, so it is emptied before they are released.
    m_names.clear();
    m_events.clear();
    m_current = nullptr;
}

void CSpyEventsManager::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    const bool loading = unit.mode == aSerialize::aSerializeUnit::MODE_LOAD;
    const uint32_t current = static_cast<uint32_t>(m_events.size());
    uint32_t stored = current;
    aSerialize::SerializeValue(unit, stored);
    if (loading) {
        if (stored != current)
            a_log("%s. Warning, saved events is difference!", "CSpyEventsManager::Serialize");
        // Each stored event takes one block.
        if (stored > unit.GetUnnamedCount())
            throw aSerialize::aSerializeException(aSerialize::EXC_NO_MORE_CHILDREN);
    }
    for (uint32_t i = 0; i < stored; ++i) {
        // Events are matched by position, not by name. With 5 stored and 3 present, the last two
        // blocks are read into a throwaway event; with 3 stored and 5 present, the last two events
        // keep their flags.
        if (i < current) {
            aSerialize::SerializeEntity(unit, *m_events[i]);
        } else {
            CSpyEventBase dropped;
            aSerialize::SerializeEntity(unit, dropped);
        }
    }
    // The current event is saved as its position, with -1 for none.
    int32_t index = -1;
    for (size_t i = 0; i < m_events.size(); ++i)
        if (m_events[i].get() == m_current)
            index = static_cast<int32_t>(i);
    aSerialize::SerializeValue(unit, index);
    // A position beyond the present list, such as 4 among 3 events, loads as no current event.
    if (loading)
        m_current = index >= 0 && static_cast<uint32_t>(index) < current ? m_events[index].get() : nullptr;
}
