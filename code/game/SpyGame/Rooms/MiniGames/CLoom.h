#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The embroidery loom: equipped with its shuttle, diagram and spools from the
// inventory, then the shuttle is taken, loaded with a spool's yarn and the
// fabric's areas (named by the colour of a mask picture under the mouse) are
// embroidered until they carry exactly the pattern of room_ext.ini [WIN].
class CLoom : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "Loom"; }
    static std::unique_ptr<CRoomBase> Create();

    CLoom();
    ~CLoom() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void Reset() override;
    uint32_t Update(float dt, bool paused) override;
    // Parts carried in from the Hall: the first line says they are at hand.
    void Entry(CSpyItem* entryItem) override;
    void Cheat() override;
    bool OnClickWithItem(float dt) override;
    // The shuttle taken up goes back to its place.
    bool PutCarriedBack() override;
    bool OnClick(float dt) override;
    // The next step: the parts from the Hall (or the strip), the embroidery, or done.
    bool OnHint() override;

    // The carried item is the item's inventory counterpart: the item shown, the carried one used up.
    bool TryPlacePart(CSpyItem* item);
    void ClearEmbroidery();

    const std::map<uint32_t, std::string>& GetAreas() const { return m_areas; }
    const std::map<std::string, int32_t>& GetYarns() const { return m_yarns; }
    const std::map<std::string, std::string>& GetEmbroidery() const { return m_embroidery; }
    const std::map<std::string, std::string>& GetPattern() const { return m_pattern; }
    const std::vector<CSpyItem*>& GetShuttleItems() const { return m_shuttleItems; }
    CSpyItem* GetTakenShuttle() const { return m_takenShuttle; }
    int32_t GetCurrentYarn() const { return m_currentYarn; }
    bool IsSolveOffered() const { return m_solveOffered; }

private:
    static bool Shown(const CSpyItem* item);
    static bool Hidden(const CSpyItem* item);
    CSpyItem* Optional(const std::string& name);
    // The shuttle, the diagram and the spools, as found.
    std::vector<CSpyItem*> Parts();
    bool Equipped();
    // Every part not yet on the loom is in the inventory: none is left in the Hall.
    bool PartsCarried();
    void PutShuttleBack();
    // True when the click was consumed.
    bool Embroider();
    void Finish();

    CSpyItem* m_areaMask = nullptr;
    CSpyItem* m_areaRect = nullptr;
    CSpyItem* m_shuttle = nullptr;
    CSpyItem* m_diagram = nullptr;
    CSpyItem* m_startPzl = nullptr;
    CSpyItem* m_solvePzl = nullptr;
    CSpyItem* m_winPzl = nullptr;
    bool m_solveOffered = false;
    CSpyItem* m_takenShuttle = nullptr;
    int32_t m_currentYarn = -1;
    std::map<uint32_t, std::string> m_areas;
    std::map<std::string, int32_t> m_yarns;
    std::vector<CSpyItem*> m_shuttleItems;
    std::map<std::string, std::string> m_embroidery;
    std::map<std::string, std::string> m_pattern;
};
