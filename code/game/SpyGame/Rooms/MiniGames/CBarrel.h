#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class aSound;
class CSpyItem;

// A water barrel with floating apples ("APPLE1", "APPLE2" ...): each apple
// clicked is taken out and fades with its decal while the water items sink a
// pixel; after the third the rest are disabled and fade out with their decals,
// and "APPLE_TAKEN" shows. The emptied barrel stays open: a press on its water
// or where its apples floated gets Mira's word that it is empty.
class CBarrel : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "Barrel"; }
    static std::unique_ptr<CRoomBase> Create();

    static constexpr int32_t ApplesToTake = 3;

    CBarrel();
    ~CBarrel() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Leave() override;
    uint32_t Update(float dt, bool paused) override;
    bool OnClick(float dt) override;

    const std::vector<CSpyItem*>& GetApples() const { return m_apples; }
    const std::vector<CSpyItem*>& GetWaterItems() const { return m_waterItems; }
    const std::vector<CSpyItem*>& GetFadingItems() const { return m_fadingItems; }
    int32_t GetApplesTaken() const { return m_applesTaken; }

private:
    void TakeApple(CSpyItem& apple);
    // The point lies on the water or on an apple's place.
    bool InBarrel(int x, int y) const;
    // The apple and its decal join the fading items.
    void FadeOut(CSpyItem& apple);
    void FadeStep(float dt);
    // The names of the items, and the items of the names the room has.
    static std::vector<std::string> Names(const std::vector<CSpyItem*>& items);
    std::vector<CSpyItem*> Items(const std::vector<std::string>& names);

    std::vector<CSpyItem*> m_apples;
    std::vector<CSpyItem*> m_waterItems;
    std::vector<CSpyItem*> m_fadingItems;
    int32_t m_applesTaken = 0;
    aSound* m_waterSound = nullptr;
    aSound* m_ringSound = nullptr;
    aSound* m_solveSound = nullptr;
};
