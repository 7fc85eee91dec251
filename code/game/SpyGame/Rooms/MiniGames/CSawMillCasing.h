#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/MiniGames/CItemFlags.h"

#include <memory>
#include <string>

class aSound;
class CInventoryInterface;
namespace chp {
class cBlockPictureRenderer2;
}

// The saw mill's casing close-up: with the lid open when the room was
// entered, each press with the luminol on the cursor sprays one dab that
// reveals the hidden blood traces; more than "winpercent" of them revealed
// finishes it and uses the luminol up.
class CSawMillCasing : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "SawMillCasing"; }
    static std::unique_ptr<CRoomBase> Create();

    // What the saw mill still wants once the saw's traces are (or are not) found, read from
    // the yard's flags and what is carried.
    enum class MillStep { Traces, ClothesOnLine, ClothesCarried, ClothesInBucket, Done };
    static MillStep NextMillStep(bool tracesFound, CRoomsManager* rooms, CItemFlags& flags,
                                 const CInventoryInterface* inventory);
    // The hint key that names a step (the mill's hall and the casing say the same).
    static const char* MillHintKey(MillStep step);

    CSawMillCasing();
    ~CSawMillCasing() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    bool OnClick(float dt) override;
    bool OnClickWithItem(float dt) override;
    void RenderItems() override;
    bool OnHint() override;

    bool IsFinished() const { return m_finished; }
    bool IsLidOpen() const { return m_lidOpen; }
    float GetWinPercent() const { return m_winPercent; }
    chp::cBlockPictureRenderer2* GetRenderer() const { return m_renderer.get(); }

private:
    // LID_OPEN is shown.
    bool LidShown();
    void Finish();
    // The bloody clothes from the mill are on Mira, not yet in the yard's bucket.

    std::unique_ptr<chp::cBlockPictureRenderer2> m_renderer;
    CSpyItem* m_blood = nullptr;
    aSound* m_useSound = nullptr;
    std::string m_paintCursorName;
    float m_winPercent = 0.f;
    CItemFlags m_flags;
    bool m_finished = false;
    bool m_lidOpen = false;
};
