#pragma once
#include "game/SpyGame/puzzles/CClamp.h"
#include "game/SpyGame/puzzles/CPuzzleControl.h"
#include "game/SpyGame/puzzles/CWire.h"
#include "game/SpyGame/puzzles/PuzzleDelegates.h"

#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The wiring puzzle: wires hang from bunches below a panel and are plugged
// into clamps, each clamp expecting one wire. A press on a bunch or on a
// clamp holding a wire takes a wire; its end is dragged inside the panel or
// the strip below it; a press on a clamp plugs it in (a wire already there
// comes onto the cursor in exchange), a press on the strip puts it back. A
// wire dragged from where its press took it and let go over another clamp is
// plugged in there too.
class CWiresClampsManager : public CPuzzleControl<CWiresClampsManagerDelegate> {
public:
    // Where a taken wire's end waits until the first drag.
    static constexpr float OffScreen = -500.f;

    CWiresClampsManager(CRoomBase* room, const std::string& section);
    virtual ~CWiresClampsManager();
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void ReadFromIniFile(const std::string& section);
    // A press with an empty hand on that item; true when a wire was taken.
    bool PickWire(CSpyItem* underMouse);
    // The carried end follows the mouse inside the two limiters.
    void DragWire();
    // A press while a wire is carried, its end brought to the pointer first;
    // false when the room handles it.
    bool PutWire();
    // A frame without a press: once the button that took the wire is let go
    // over a clamp other than the one it came from, the wire is plugged in
    // there; true when plugged.
    bool DropWire();
    bool IsIdle() const { return m_carried == nullptr; }
    void SetLocked(bool locked) { m_locked = locked ? 1 : 0; }
    bool IsClampRight(int32_t index) const;
    bool AreAllClampsRight() const;
    // Every clamp gets its target wire, each told, then all right once.
    void ConnectAllRight();
    // Clamp order[i] put at the initial place of clamp i.
    void ArrangeClamps(const std::vector<int32_t>& order);
    void Render();

    bool IsWireBunch(const CSpyItem* item) const;
    CWire* FindWireByBunch(const CSpyItem* item) const;
    CWire* FindWireByFromBunch(const CSpyItem* item) const;
    CWire* FindWire(const CSpyItem* item) const;
    bool IsClamp(const CSpyItem* item) const;
    CClamp* FindClamp(const CSpyItem* item) const;
    int32_t GetClampIndex(const CClamp* clamp) const;
    bool IsOverClamp(const aVec2& point) const;
    CClamp* FindClampAt(const aVec2& point) const;
    bool IsOverBottomLimiter(const aVec2& point) const;

    const std::vector<std::unique_ptr<CWire>>& GetWires() const { return m_wires; }
    const std::vector<std::unique_ptr<CClamp>>& GetClamps() const { return m_clamps; }
    CWire* GetCarried() const { return m_carried; }
    aVec2 GetEndPos() const { return m_endPos; }
    bool IsOverBottom() const { return m_overBottom != 0; }

private:
    // The wire into the clamp, taken out of any other clamp first so that a
    // wire is never plugged twice.
    void Plug(CClamp& clamp, CWire* wire);
    CClamp* ClampHolding(const CWire* wire) const;
    // Drawn at the carried end, its cursor hot spot on it.
    void DrawAtEnd(CSpyItem* item) const;
    void RenderLayers();

    std::vector<std::unique_ptr<CWire>> m_wires;
    std::vector<std::unique_ptr<CClamp>> m_clamps;
    std::vector<CSpyItem*> m_wireBunches;
    CWire* m_carried = nullptr;
    // The bunch or clamp the carried wire was taken from while its button is
    // held; null once let go or put. Not saved.
    CSpyItem* m_takenFrom = nullptr;
    CSpyItem* m_wireLimiter = nullptr;
    CSpyItem* m_wireLimiterBottom = nullptr;
    aVec2 m_endPos;
    uint8_t m_overBottom = 0;
    uint8_t m_locked = 0;
    std::vector<CSpyItem*> m_renderWireAfter;
    std::vector<CSpyItem*> m_renderWireBunchAfter;
};
