#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/MiniGames/CItemFlags.h"

#include <memory>
#include <string>

// The saw mill's hall with its two scripted moments: the hose nozzle washes
// the blood off the saw (the blood fading out, the water in, the casing
// close-up switched clean), and an entry with the clean trousers held swaps
// the clothes for the bloody ones behind a black fade.
class CSawMillInteriorCE : public CRoomBase {
public:
    static constexpr float DefaultTime = 2.f;

    static std::string GetClassStaticName() { return "SawMillInteriorCE"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    void Leave() override;
    uint32_t Update(float dt, bool paused) override;
    bool OnClickWithItem(float dt) override;
    bool OnClick(float dt) override;
    void RenderItems() override;
    bool PutCarriedBack() override;
    bool OnHint() override;

    bool IsWashing() const { return m_washing; }
    bool IsWashed() const { return m_washed; }
    bool IsFadingOut() const { return m_fadingOut; }
    bool IsFadingIn() const { return m_fadingIn; }
    float GetTimer() const { return m_timer; }
    float GetCleanTime() const { return m_cleanTime; }
    float GetFadeTime() const { return m_fadeTime; }

private:
    void FinishWashing();
    void SetWashAlphas();
    void CleanCasing();
    void SwapClothes();
    // The game panel's permission to show the inventory panel.
    void AllowInventoryPanel(bool allowed) const;

    bool m_washing = false;
    bool m_washed = false;
    float m_cleanTime = DefaultTime;
    float m_timer = 0.f;
    CSpyItem* m_blood = nullptr;
    CSpyItem* m_bloodLidOpen = nullptr;
    CSpyItem* m_water = nullptr;
    CSpyItem* m_waterSaw = nullptr;
    CSpyItem* m_nozzle = nullptr;
    bool m_fadingOut = false;
    bool m_fadingIn = false;
    float m_fadeTime = DefaultTime;
    CItemFlags m_flags;
};
