#pragma once
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/Rooms/CPersonagesManagerInterface.h"
#include "game/SpyGame/Rooms/TaskInfo.h"

#include "umbr/kernel/aSerializeEntity.h"
#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class aOptionsFile;
class CInventoryPanel;
class CRoomsManager;

// The personages of the investigation: made from its settings, filled from
// their AI files, the ones the player may switch to and the one played; the
// rooms' hidden-object task pools all personages draw from; the NPCs met.
class CPersonagesManager : public aSerialize::aSerializeEntity, public CPersonagesManagerInterface {
public:
    // A room's hidden-object tasks by difficulty class.
    using ISpyPool = std::map<int32_t, std::vector<TaskInfo>>;
    using Names = std::vector<std::string>;

    CPersonagesManager();
    ~CPersonagesManager() override;
    CPersonagesManager(const CPersonagesManager&) = delete;
    CPersonagesManager& operator=(const CPersonagesManager&) = delete;

    // [Personages] PersonagesList and StartPersonages; each inventory is drawn
    // in the in-game dialog set's panel. False, after the
    // assertion's log line, when either list is empty: the investigation
    // cannot be made.
    bool CreatePersonages(const aOptionsFile& settings, CInventoryPanel* dialogs, CRoomsManager* rooms);
    void LoadAiForAllPersonages(const std::string& folder, const std::string& room);
    // Every room of folder + "_rooms.list", then the investigation's own file.
    void LoadPersonagesAi(const std::string& folder, const std::string& investigationName);
    void SetFindAllItemsCount(const std::string& room, int32_t count);

    CPersonage* GetPersonage(const std::string& name) const override;
    void SelectPersonage(const std::string& name);
    bool AddActivePersonage(const std::string& name);
    bool RemoveActivePersonage(const std::string& name);

    bool IsNpcKnown(const std::string& name) const;
    void AddKnownNpc(const std::string& name);

    // The room's pool, or null when it has none.
    ISpyPool* GetISpyPool(const std::string& room);
    bool HasISpyPoolTasks(const std::string& room) const override;
    void BuildISpyPool(const std::string& room);
    void RebuildISpyPools(bool all);

    void Reset(bool keepPools);
    void Clear();
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    CRoomsManager* GetRoomsManager() const { return m_rooms; }
    CPersonage* GetCurrentPersonage() const override { return m_current; }
    const std::vector<std::shared_ptr<CPersonage>>& GetPersonages() const { return m_personages; }
    std::vector<CPersonageInterface*> ListPersonages() const override;
    const Names& GetActivePersonages() const { return m_active; }
    const Names& GetStartPersonages() const { return m_startNames; }
    const Names& GetKnownNpcs() const { return m_known; }
    const std::map<std::string, ISpyPool>& GetISpyPools() const { return m_pools; }

private:
    CRoomsManager* m_rooms = nullptr;
    std::map<std::string, ISpyPool> m_pools;
    Names m_known;
    Names m_knownSnapshot;
    std::vector<std::shared_ptr<CPersonage>> m_personages;
    Names m_names;
    Names m_startNames;
    Names m_active;
    CPersonage* m_current = nullptr;
};
