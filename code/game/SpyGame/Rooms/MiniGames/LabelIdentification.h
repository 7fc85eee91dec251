#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class aSound;
class CSpyItem;

// Three vessels of 10, 7 and 3 units, the first full: a vessel carried on the
// cursor and dropped on another pours into it until the carried one is empty
// or the other full. A pour that leaves 5 units stops the pouring; the tablet
// dropped into a 5-unit vessel darkens it, and that vessel poured on the tray
// solves the puzzle. Each fill level of a vessel is an item of its own.
class LabelIdentification : public CRoomBase {
public:
    static constexpr int VesselCount = 3;

    static std::string GetClassStaticName() { return "LabelIdentification"; }
    static std::unique_ptr<CRoomBase> Create();

    LabelIdentification();
    ~LabelIdentification() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    bool PutCarriedBack() override;
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    void RenderItemOnCursor() override;
    void Cheat() override;
    bool OnClickWithItem(float dt) override;
    bool OnClick(float dt) override;
    // The next step: five units, the tablet, the tray, or done.
    bool OnHint() override;

    // The item onto the cursor, hidden in the scene; none puts the carried
    // item back into the scene.
    virtual void PutOnCursor(CSpyItem* item, CSpyItem* dragged, std::shared_ptr<aVec2> hotspot);

    void ReturnVessel();
    void UpdateVessels();
    void Solve();

    bool IsNotEntered() const { return m_notEntered; }
    bool IsSolved() const { return m_solved; }
    bool IsFiveDone() const { return m_fiveDone; }
    // False when an item the puzzle needs is missing: clicks go to the base.
    bool IsPlayable() const { return m_playable; }
    const std::vector<int32_t>& GetAmounts() const { return m_amounts; }
    const std::vector<CSpyItem*>& GetVessels() const { return m_vessels; }
    const std::vector<CSpyItem*>& GetLevels(int vessel) const { return m_levels[size_t(vessel)]; }
    int32_t GetSelectedVessel() const { return m_selected; }

private:
    // The vessel whose current item is that item; -1 for none.
    int32_t VesselOf(const CSpyItem* item) const;
    CSpyItem* Shadow(int32_t vessel) const;
    CSpyItem* Mark(int32_t vessel) const;
    // The level lists in level order, the dark level 5 last.
    void BuildLevels();
    // The dark level 5 exchanged into index 5 of the vessel's list.
    void Darken(int32_t vessel);
    void Pour(int32_t from, int32_t into);
    void DropTablet(int32_t vessel);

    bool m_notEntered = true;
    bool m_solved = false;
    bool m_fiveDone = false;
    bool m_playable = false;
    std::vector<CSpyItem*> m_vessels;
    std::array<std::vector<CSpyItem*>, VesselCount> m_levels;
    std::vector<CSpyItem*> m_shadows;
    std::vector<CSpyItem*> m_marks;
    std::vector<int32_t> m_amounts{10, 0, 0};
    std::vector<int32_t> m_capacities{10, 7, 3};
    CSpyItem* m_tablet = nullptr;
    CSpyItem* m_tray = nullptr;
    CSpyItem* m_trayDark = nullptr;
    int32_t m_selected = -1;
    aSound* m_pourSound = nullptr;
    aSound* m_takeSound = nullptr;
    aSound* m_putSound = nullptr;
    aSound* m_pillSound = nullptr;
};
