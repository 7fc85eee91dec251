#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include "umbr/sound/CLoopSoundTimer.h"

#include <memory>
#include <string>
#include <vector>

class aSound;
class CSpyItem;

// Concentric stone discs, each at a random angle, turned by dragging around
// their centre, or a twelfth of a turn towards upright by a click (a press let
// go where it was made); a disc let go near upright locks with a pulse. With every disc
// locked the discs and the centre piece light up one after another, then
// "PUZZLE_COMPLITE" shows. The rubbing sheets leave the inventory on entry.
class GravestoneRubbing : public CRoomBase {
public:
    enum PuzzleState : int32_t { Finished = 0, Playing = 1, LightingUp = 2 };

    static std::string GetClassStaticName() { return "GravestoneRubbing"; }
    static std::unique_ptr<CRoomBase> Create();

    GravestoneRubbing();
    ~GravestoneRubbing() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    uint32_t Update(float dt, bool paused) override;
    void Cheat() override;
    bool OnClick(float dt) override;
    void StopSounds() override;

    using CRoomBase::SetItemOnCursor;
    // The base form with the item hidden while carried.
    virtual void SetItemOnCursor(CSpyItem* item, CSpyItem* dragged, std::shared_ptr<aVec2> hotspot);

    int32_t GetPuzzleState() const { return m_puzzleState; }
    const std::vector<CSpyItem*>& GetDiscs() const { return m_discs; }
    const std::vector<CSpyItem*>& GetPulsingDiscs() const { return m_pulsing; }
    const std::vector<CSpyItem*>& GetFinaleQueue() const { return m_finale; }
    CSpyItem* GetDraggedDisc() const { return m_dragged; }
    CSpyItem* GetCentrePiece() const { return m_centre; }
    const CLoopSoundTimer& GetRotationTimer() const { return m_rotationTimer; }

private:
    void BuildPuzzle();
    void DragStep(float dt);
    void PulseStep(float dt);
    void LightUpStep(float dt);
    void TestCompletion();
    // A twelfth of a turn, the shorter way towards upright, onto the next twelfth.
    static void StepTowardsUpright(CSpyItem& disc);

    std::vector<CSpyItem*> m_discs;
    std::vector<CSpyItem*> m_pulsing;
    std::vector<CSpyItem*> m_finale;
    CSpyItem* m_dragged = nullptr;
    CSpyItem* m_centre = nullptr;
    int32_t m_lastX = 0;
    int32_t m_lastY = 0;
    int32_t m_pressX = 0;
    int32_t m_pressY = 0;
    bool m_click = false; // not saved: the press has not left its point
    float m_reserved = 0.f;
    float m_dimLevel = 0.6f;
    int32_t m_puzzleState = Playing;
    aSound* m_correctSound = nullptr;
    aSound* m_outSound = nullptr;
    aSound* m_rotatingSound = nullptr;
    aSound* m_lastSound = nullptr;
    CLoopSoundTimer m_rotationTimer;
};
