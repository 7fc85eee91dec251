#pragma once
#include "game/SpyGame/CInvItem.h"
#include "game/SpyGame/Rooms/CInventoryInterface.h"

#include "umbr/kernel/aSerializeEntity.h"
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/util/aRect.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class aFont;
class aSound;
class CInventoryPanel;
class CPersonage;
class CRoomsManager;
class CSpyItem;

// A personage's row of item slots in the game panel's inventory strip: items
// enter through their inventory counterparts, members of a group share the
// group's slot, the player drags items out to the scene and back, and the
// strip scrolls by whole slots. Draws itself into the panel's area with a
// tooltip naming the item under the mouse.
//
// Index: set-up; content; dragging; layout and drawing; save block.
class CInventory : public aSerialize::aSerializeEntity, public CInventoryInterface {
public:
    static constexpr int SlotPitch = 92;
    static constexpr int SlotWidth = 80;

    // A rejected drop at a slot; ages out, nothing draws it.
    struct Mark {
        float x = 0.f, y = 0.f, life = 0.f;
    };
    // Where the inventory tip points.
    struct Point {
        int32_t x = -1, y = -1;
    };

    explicit CInventory(CPersonage& owner);
    virtual ~CInventory() = default;
    CInventory(const CInventory&) = delete;
    CInventory& operator=(const CInventory&) = delete;

    // Set by every addition to any inventory; read and cleared by the click handling.
    static bool& Changed();
    // Published with the inventory tip trigger for the tip events.
    static Point& TipAnchor();

    // The in-game dialog set hands on the panel's services.
    void Init(const std::string& personageName, CInventoryPanel* dialogs, CRoomsManager* rooms);
    void Clear();

    void AddItem(CSpyItem* item) override;
    CSpyItem* PutItem(const std::string& text) override;
    CSpyItem* DelItem(const std::string& name) override;
    void BreakItem(const std::string& name) override;
    bool HasItem(const std::string& name) const override;
    int32_t SlotOf(const std::string& name) const override;
    void AddItemAt(CSpyItem* item, int32_t slot) override;
    CSpyItem* FindItem(const std::string& name) const override;
    std::vector<CSpyItem*> GetItems() const override;

    CSpyItem* TakeFromSlot(int x, int y);
    // The item taken again from the slot that shows it (as a press on it
    // would, without its sound); null when no slot shows it alone.
    CSpyItem* TakeAgain(CSpyItem* item);
    CSpyItem* DropItem(int x, int y, CSpyItem* item);
    void ReleaseCursorItem(bool usedUp) override;

    virtual void SetRect(const aRect& rect);
    void UpdateLayout();
    virtual void ResetScroll();
    aVec2 GetNextSlotPos() override;
    void ShowScrollArrows(bool show) override;
    virtual CSpyItem* UpdateTooltip(int x, int y);
    virtual void Render();
    void Update(float dt);

    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    // Read-only views.
    CPersonage& GetOwner() const { return m_owner; }
    const std::deque<CInvItem>& GetSlots() const { return m_slots; }
    const std::deque<Mark>& GetMarks() const { return m_marks; }
    const aRect& GetArea() const { return m_area; }
    int32_t GetSlotsPerPage() const { return m_slotsPerPage; }
    int32_t GetFirstSlotX() const { return m_firstSlotX; }
    uint32_t GetScroll() const { return m_scroll; }
    int32_t GetFirstVisible() const { return m_firstVisible; }
    int32_t GetEndVisible() const { return m_endVisible; }
    int32_t GetTakenSlot() const { return m_takenSlot; }
    CSpyItem* GetTakenItem() const { return m_takenItem; }
    bool IsHover() const { return m_hover; }
    int32_t GetHoveredSlot() const { return m_hoveredSlot; }
    float GetTooltipAlpha() const { return m_tooltipAlpha; }
    int32_t GetAddedCount() const { return m_added; }

private:
    // Index of the visible slot whose picture holds the point, or -1.
    int32_t SlotAt(int x, int y) const;
    void DropSlot(size_t index);
    // Back so far that one free place shows after the last slot.
    void SettleScroll();
    void AddMark(int32_t slot);
    void SetArrows(bool back, bool forward);
    static void Play(aSound* sound);

    CPersonage& m_owner;
    CInventoryPanel* m_dialogs = nullptr;
    CRoomsManager* m_rooms = nullptr;
    aRect m_area;
    int32_t m_slotsPerPage = 0;
    int32_t m_firstSlotX = 0;
    aSound* m_putSound = nullptr;
    aSound* m_takeSound = nullptr;
    aFont* m_countFont = nullptr;
    std::deque<Mark> m_marks;
    int32_t m_firstVisible = 0;
    int32_t m_endVisible = 0;
    uint32_t m_scroll = 0;
    bool m_hover = false;
    int32_t m_hoveredSlot = -1;
    float m_tooltipAlpha = 0.f;
    bool m_tooltip = false;
    std::deque<CInvItem> m_slots;
    int32_t m_takenSlot = -1;
    CSpyItem* m_takenItem = nullptr;
    int32_t m_added = 0;
};
