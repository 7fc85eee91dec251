#pragma once
#include "umbr/kernel/aSerializeEntity.h"
#include "umbr/kernel/aSerializeUnit.h"

#include <deque>
#include <map>
#include <memory>
#include <string>

class CSpyEventBase;
class CInvestigationInterface;

// The events of one room or of the investigation, in the order of their
// "_events.ini": which one may run now, lookup by name and the fired flags of
// a saved game (by index).
class CSpyEventsManager : public aSerialize::aSerializeEntity {
public:
    using Events = std::deque<std::shared_ptr<CSpyEventBase>>;

    CSpyEventsManager();
    ~CSpyEventsManager();
    CSpyEventsManager(const CSpyEventsManager&) = delete;
    CSpyEventsManager& operator=(const CSpyEventsManager&) = delete;

    void SetInvestigation(CInvestigationInterface* investigation) { m_investigation = investigation; }
    CInvestigationInterface* GetInvestigation() const { return m_investigation; }

    // Appends the events of the file's sections; nothing without an owner.
    void AddEvents(const std::string& path);
    // The first event not fired whose conditions hold, now the current one;
    // null (the current one unchanged) when there is none.
    CSpyEventBase* GetNextEvent();
    CSpyEventBase* FindEvent(const std::string& name) const;
    CSpyEventBase* GetCurrentEvent() const { return m_current; }
    // Names the save block after the owner and clears every fired flag.
    void Reset(const std::string& ownerName);
    // Empties the event list and the name map.
    void Clear();
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    const Events& GetEvents() const { return m_events; }

private:
    CInvestigationInterface* m_investigation = nullptr;
    Events m_events;
    CSpyEventBase* m_current = nullptr;
    std::map<std::string, CSpyEventBase*> m_names;
};
