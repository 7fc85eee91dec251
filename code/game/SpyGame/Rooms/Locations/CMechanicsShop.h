#pragma once
// The mechanic's shop: a guard dog keeps the player from the pliers. It
// growls at the first visit, sits and wags its tail while the stick is carried
// over the scene, and leaves in two frames when the stick is thrown at it;
// then the pliers can be taken ("LOCATION_UNLOCKED"). The paint machine moves
// aside once its puzzle is won; magic stars and the hole patch follow other
// rooms' flags.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/Locations/DogLeaving.h"
#include "game/SpyGame/Rooms/Locations/DogTailSwing.h"
#include "game/SpyGame/Rooms/MiniGames/CItemFlags.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class aSound;

class CMechanicsShop : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "MechanicsShop"; }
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
    // The shop's next step: the dog, the pliers, the paint machine, the patch.
    bool OnHint() override;

    enum Sound { Bark, StickThrow, MachineMove, Dog, Growl, SoundCount };
    aSound* GetRoomSound(Sound which) const { return m_sounds[which]; }
    bool IsDogLeaving() const { return m_dogLeaving; }
    bool IsTailWagging() const { return m_tailWagging; }
    std::size_t GetTailFrame() const { return m_tail.Frame(); }
    std::size_t GetLeaveFrame() const { return m_leave.Frame(); }
    float GetTailFrameTime() const { return m_tailFrameTime; }
    const std::vector<CSpyItem*>& GetTailFrames() const { return m_tailFrames; }

private:
    void StartTail();
    void StopTail();
    void StepTail(float dt);
    void StepLeaving(float dt);
    // The shown frames: only the current one of each list.
    void ShowTailFrame();
    void ShowLeaveFrame();

    std::array<aSound*, SoundCount> m_sounds{};
    bool m_dogLeaving = false;
    std::vector<CSpyItem*> m_leaveFrames;
    DogLeaving m_leave{0};
    bool m_tailWagging = false;
    std::vector<CSpyItem*> m_tailFrames;
    DogTailSwing m_tail{0};
    float m_tailFrameTime = 0.2f;
    float m_tailTimer = 0.f;
    CItemFlags m_flags;
};
