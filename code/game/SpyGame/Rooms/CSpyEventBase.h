#pragma once
#include "umbr/kernel/aSerializeEntity.h"
#include "umbr/kernel/aSerializeUnit.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class aOptionsFile;
class CInvestigationInterface;
class CSpyEventPerformer;
class CSpyEventsManager;

// One event of an "_events.ini": the keys every kind shares, the conditions
// they make and the fired flag. Kinds (namespace SpyEvents) add their own
// keys and carry themselves out through a performer.
class CSpyEventBase : public aSerialize::aSerializeEntity {
public:
    using List = std::vector<std::string>;

    // How a kind uses a key: a present unused key is reported and switches its
    // condition off, a missing required key is reported.
    enum Usage : int32_t { Unused = 0, Optional = 1, Required = 2 };
    // The optional common keys, in the order of their usages.
    enum CommonKey : int32_t {
        KeyLocation,
        KeyNotInCloseUp,
        KeyAfterEvents,
        KeyBeforeEvents,
        KeyWinItemsList,
        KeyWaitCloseMessage,
        KeyItemsInInventory,
        KeyVisibilityItems,
        KeyPersonage,
        CommonKeyCount
    };
    static const char* const CommonKeyNames[CommonKeyCount];

    CSpyEventBase();
    virtual ~CSpyEventBase();
    CSpyEventBase(const CSpyEventBase&) = delete;
    CSpyEventBase& operator=(const CSpyEventBase&) = delete;

    static const char* GetClassStaticName() { return "EventBase"; }
    virtual std::string GetClassName() const { return GetClassStaticName(); }
    // The fired flag as one byte.
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);
    virtual void SetOwner(CInvestigationInterface* investigation, CSpyEventsManager* manager);
    // The section current in file; nothing without an owner investigation.
    virtual void ReadFromIniFile(const aOptionsFile& file);
    virtual bool CanExecute();
    // True when the event did something; the plain base does nothing.
    virtual bool Execute(CSpyEventPerformer& performer, const std::string& scope);

    void SetFired() { m_fired = true; }
    bool IsFired() const { return m_fired; }
    std::string GetName() const { return m_name; }
    void Reset() { m_fired = false; }

    int32_t ReadIntKey(const aOptionsFile& file, const std::string& key, int32_t usage, int32_t def);
    std::string ReadStringKey(const aOptionsFile& file, const std::string& key, int32_t usage, const std::string& def);
    void ReadListKey(const aOptionsFile& file, const std::string& key, int32_t usage, List& list);
    // The message of a present unused key (usage 0) or a missing required one (2).
    void ReportKeyUsage(const std::string& key, int32_t usage);

    // True when every entry holds (an empty list holds).
    bool CheckItemsInInventory(const List& list);
    bool CheckWinItemsList(const List& list);
    bool CheckVisibilityItems(const List& list);

    int32_t GetUsage(CommonKey key) const { return m_usage[key]; }
    void SetUsage(CommonKey key, int32_t usage) { m_usage[key] = usage; }
    CInvestigationInterface* GetOwner() const { return m_owner; }
    CSpyEventsManager* GetManager() const { return m_manager; }

    const std::string& GetLocation() const { return m_location; }
    bool GetNotInCloseUp() const { return m_notInCloseUp; }
    const List& GetAfterEvents() const { return m_afterEvents; }
    const List& GetBeforeEvents() const { return m_beforeEvents; }
    const List& GetWinItems() const { return m_winItems; }
    bool GetWaitCloseMessage() const { return m_waitCloseMessage; }
    const List& GetItemsInInventory() const { return m_itemsInInventory; }
    const List& GetVisibilityItems() const { return m_visibilityItems; }
    const std::string& GetPersonage() const { return m_personage; }

private:
    // Whether the section has the key, after the usage message it calls for.
    bool KeyPresent(const aOptionsFile& file, const std::string& key, int32_t usage);
    bool Uses(CommonKey key) const { return m_usage[key] != Unused; }
    // An "@Personage:room:WORD" entry (after any '!'); false when it names no
    // personage, so that the caller reads it as a plain item key.
    bool CheckPersonageEntry(const std::string& entry, bool& holds);
    // True when every entry of the events found by name is fired (or, for
    // before events, none is).
    bool CheckEventsFired(const List& names, bool fired) const;

    std::string m_name;
    bool m_fired = false;
    std::string m_location;
    bool m_notInCloseUp = false;
    List m_afterEvents;
    List m_beforeEvents;
    List m_winItems;
    bool m_waitCloseMessage = false;
    List m_itemsInInventory;
    List m_visibilityItems;
    std::string m_personage;
    std::array<int32_t, CommonKeyCount> m_usage;
    CInvestigationInterface* m_owner = nullptr;
    CSpyEventsManager* m_manager = nullptr;
};
