#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include "umbr/util/aVec2.h"

#include <memory>
#include <string>
#include <vector>

class aSound;
class CSpyItem;

// The DNA comparison: slides dealt to slots at random and randomly mirrored,
// flipped by the slot buttons, dragged and dropped; the matching pair dropped
// one on the other with equal mirroring wins ("WINPUZZLE" shown). Hints grey
// out the other slides one by one, then judge the pair's orientation.
class CDNATest : public CRoomBase {
public:
    class cSlotCard {
    public:
        explicit cSlotCard(CDNATest* owner) : room(owner) {}
        virtual ~cSlotCard() = default;
        virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

        CDNATest* room = nullptr;
        CSpyItem* card = nullptr;
        CSpyItem* buttonV = nullptr;
        CSpyItem* buttonH = nullptr;
        float scaleX = 1.f;
        float scaleY = 1.f;
        int32_t flipV = 0; // 0 or 1
        int32_t flipH = 0; // 0 or 2
        bool flippingV = false;
        bool flippedHalfV = false;
        bool flippingH = false;
        bool flippedHalfH = false;
        bool blocked = false;
    };

    static std::string GetClassStaticName() { return "DNATest"; }
    static std::unique_ptr<CRoomBase> Create();

    CDNATest() = default;
    ~CDNATest() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    bool PutCarriedBack() override;
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    uint32_t Update(float dt, bool paused) override;
    void SetPosition(const aVec2& point, const aRect* rect) override;
    void Cheat() override;
    bool OnHint() override;
    bool OnClick(float dt) override;

    void DealCards();
    bool CheckMatch();
    void ShowSlotButtons(bool show);

    const std::vector<CSpyItem*>& GetDnaCards() const { return m_dnaCards; }
    const std::vector<CSpyItem*>& GetWinCards() const { return m_winCards; }
    std::vector<cSlotCard>& GetSlots() { return m_slots; }
    CSpyItem* GetHeldCard() const { return m_heldCard; }
    bool IsHolding() const { return m_holding; }
    float GetFlipSpeedV() const { return m_flipSpeedV; }
    float GetFlipSpeedH() const { return m_flipSpeedH; }

private:
    bool IsWon();
    bool IsWinCard(const CSpyItem* item) const;
    // The held slide back where it was taken, shown, with the slot buttons.
    void PutBack();
    void AnimateSlot(cSlotCard& slot, float dt);

    std::vector<CSpyItem*> m_dnaCards;
    std::vector<CSpyItem*> m_winCards;
    std::vector<cSlotCard> m_slots;
    CSpyItem* m_heldCard = nullptr;
    aVec2 m_heldOrigin{0.f, 0.f};
    bool m_holding = false;
    float m_flipSpeedV = 1.f;
    float m_flipSpeedH = 1.f;
    aSound* m_matchWrongSound = nullptr;
    aSound* m_matchRightSound = nullptr;
    aSound* m_flipSound = nullptr;
    aSound* m_getSound = nullptr;
    aSound* m_putSound = nullptr;
};
