#pragma once
// What the two lighting panels share: seven columns of a state switch, a
// watt switch (index c + 7) and a clamp that must hold its wire, behind a lid
// held by screws; number items that move with their columns and highlight
// items that stay at their places. The columns stand in the process-wide
// order g_lightingPanelColumnOrder (entry i: the column shown at place i),
// drawn by the first panel and shown alike by the second.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/MiniGames/CItemFlags.h"
#include "game/SpyGame/puzzles/CScrewsManager.h"
#include "game/SpyGame/puzzles/CTouchSwitchControl.h"
#include "game/SpyGame/puzzles/CWiresClampsManager.h"

#include <cstdint>
#include <memory>
#include <vector>

// The column order both panels show and save; empty until one is drawn.
extern std::vector<uint32_t> g_lightingPanelColumnOrder;

class CLightingPanelBase : public CRoomBase {
public:
    static constexpr uint32_t Columns = 7;

    CScrewsManager* GetScrews() const { return m_screws.get(); }
    CWiresClampsManager* GetWires() const { return m_wires.get(); }
    const std::vector<std::unique_ptr<CTouchSwitchControl>>& GetSwitches() const { return m_switches; }
    const std::vector<CSpyItem*>& GetNumberItems() const { return m_numberItems; }
    const std::vector<CSpyItem*>& GetHighlights() const { return m_highlights; }
    bool IsColumnLit(uint32_t column) const;

protected:
    // [Numbers] and [HighlightedClamps] items (the highlights' user data "0").
    void ReadPanelItems();
    // The screws and the wires built again from their sections.
    void RebuildControls(CScrewsManagerDelegate* screws, CWiresClampsManagerDelegate* wires);
    // "State%d" switches, then "Watt%d" switches, while the sections exist.
    void CreateTouchSwitches(CTouchSwitchControlDelegate* delegate);
    // Numbers, switches and clamps moved from their initial places by the order.
    void ApplyColumnOrder();
    // The highlight at the column's place shows whether the column is lit.
    void UpdateClampHighlight(uint32_t column);
    // The highlights whose user data is "1", drawn between the wires and the clamps.
    void RenderHighlights();
    // The opened panel (wires, clamps, switches) or the screws' arrows.
    void RenderPanel();
    // The shared order through the save; a loaded one that is not an order
    // of the number items' columns is logged and replaced by the identity.
    void SerializeColumnOrder(aSerialize::aSerializeUnit& unit);
    bool Visible(const char* name);
    void Show(const char* name, bool visible);
    bool Holds(const std::string& inventoryItem) const;
    // The lids' screwdriver in the inventory or on the cursor.
    bool HoldsScrewdriver() const;
    // On entry to a closed lid with no screwdriver at hand, that line, which
    // says where one is, stands for the entry line.
    void SayWhereAScrewdriverIs(const std::string& line);
    CTouchSwitchControl* FindSwitchAt(float x, float y) const;
    uint32_t GetSwitchIndex(const CTouchSwitchControl* control) const;

    std::unique_ptr<CScrewsManager> m_screws;
    std::unique_ptr<CWiresClampsManager> m_wires;
    std::vector<std::unique_ptr<CTouchSwitchControl>> m_switches;
    std::vector<CSpyItem*> m_numberItems;
    std::vector<CSpyItem*> m_highlights;
    CItemFlags m_flags;

private:
    void MoveTo(CSpyItem* moved, const CSpyItem* place);
    CSpyItem* SwitchItem(size_t index) const;
};
