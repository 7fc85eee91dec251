#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>
#include <vector>

class aSound;
class CSpyItem;

// The skeleton put together again: bones thrown about on the first visit after
// a reset, carried one group at a time and snapped onto a linked group when put
// down upright near their place; "PUZZLE_COMPLITE" once one group is left. The
// hint fades the whole skeleton ("BONES_ALL") in over the pieces.
class GoatRemains : public CRoomBase {
public:
    using Group = std::vector<CSpyItem*>;

    static std::string GetClassStaticName() { return "GoatRemains"; }
    static std::unique_ptr<CRoomBase> Create();

    GoatRemains();
    ~GoatRemains() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    void Leave() override;
    uint32_t Update(float dt, bool paused) override;
    void RenderItemOnCursor() override;
    void Cheat() override;
    bool OnHint() override;
    bool CanUseHint() override;
    bool OnClickWithItem(float dt) override;
    bool OnClick(float dt) override;
    void UpdateItemOnCursor(float dt) override;
    void RenderItems() override;
    bool PutCarriedBack() override;

    using CRoomBase::SetItemOnCursor;
    // With an item: carried hidden, keeping the point where it was grabbed.
    // Without: the carried group shown and the cursor cleared.
    virtual void SetItemOnCursor(CSpyItem* item, CSpyItem* dragged, std::shared_ptr<aVec2> hotspot);

    void Scatter();
    void PlaceAllPieces();
    void OnPuzzleSolved();

    bool IsWon() const { return m_won; }
    bool IsScatterPending() const { return m_scatterPending; }
    const std::string& GetPrefix() const { return m_prefix; }
    const std::vector<Group>& GetGroups() const { return m_groups; }
    const std::vector<CSpyItem*>& GetPieces() const { return m_pieces; }
    const std::vector<std::vector<std::string>>& GetLinks() const { return m_links; }
    const std::vector<std::vector<std::string>>& GetInitialLinks() const { return m_initialLinks; }
    const Group& GetDraggedGroup() const { return m_draggedGroup; }
    const Group& GetGlowGroup() const { return m_glowGroup; }
    float GetGlowTime() const { return m_glowTime; }
    bool IsHintRunning() const { return m_hintFadeIn || m_hintFadeOut || m_hintHold != 0.f; }

private:
    bool IsPiece(const CSpyItem* item) const;
    // Tries every other group; true when the carried piece joined one.
    bool TryJoin(CSpyItem* dropped);
    // After a put-down short of the win: a skeleton laid out nearly right
    // hears which group is out of place, or which lies in place unjoined.
    void SayNearMiss(const CSpyItem* dropped);
    // The carried group pushed back until enough of it shows.
    void KeepOnScreen(CSpyItem* dropped);

    bool m_scatterPending = false;
    bool m_won = false;
    std::string m_prefix;
    std::vector<Group> m_groups;
    std::vector<Group> m_initialGroups;
    std::vector<CSpyItem*> m_pieces;
    std::vector<std::vector<std::string>> m_links;
    std::vector<std::vector<std::string>> m_initialLinks;
    Group m_glowGroup;
    float m_glowTime = 0.f;
    aVec2 m_grabOffset{0.f, 0.f};
    aSound* m_takeSound = nullptr;
    aSound* m_putSound = nullptr;
    aSound* m_bindSound = nullptr;
    bool m_multiDrag = false;
    Group m_draggedGroup;
    std::vector<aVec2> m_takenAt; // where the carried group lay
    CSpyItem* m_bonesAll = nullptr;
    bool m_hintFadeIn = false;
    float m_hintHold = 0.f;
    bool m_hintFadeOut = false;
    float m_hintFade = 0.f;
};
