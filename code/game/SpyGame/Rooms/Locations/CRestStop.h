#pragma once
// The rest stop: the first visit gives the tweezers and the test kit and holds
// the inventory strip closed for two seconds before "SHOWENTRYDIALOG"; the
// ambulance drives out once the body is examined; the dumpster's lid squashes
// on a click until the board pries it open, then the "Dumpster" close-up
// opens while the searches allow; a glint until the tail pipe is solved.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/MiniGames/CItemFlags.h"

#include <memory>
#include <string>

class aParticleSystem;
class aSound;
class CItemsMover;

class CRestStop : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "RestStop"; }
    static std::unique_ptr<CRoomBase> Create();

    static constexpr float EntryDialogDelay = 2.f;
    static constexpr float LidZoomLow = 0.75f;
    static constexpr float DefaultLidZoomChangeSpeed = 0.2f;
    static constexpr float GlintX = 696.f, GlintY = 635.f;

    CRestStop();
    ~CRestStop() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    void Leave() override;
    uint32_t Update(float dt, bool paused) override;
    CSpyItem* GetEntryItem() override { return m_pressedItem; }
    void Render() override;
    bool OnClickWithItem(float dt) override;
    bool OnClick(float dt) override;
    // The dumpster's next step: the hammer, the cliff's board, the lid.
    bool OnHint() override;
    void RenderItems() override;
    void StopSounds() override;

    // Read-only views for tests.
    CItemsMover* GetAmbulanceMover() const { return m_ambulanceMover.get(); }
    bool IsLidZooming() const { return m_lidZooming; }
    float GetLidZoom() const { return m_lidZoom; }
    float GetLidZoomChangeSpeed() const { return m_lidZoomChangeSpeed; }
    float GetEntryDialogDelay() const { return m_entryDialogDelay; }
    bool IsAmbulanceMoving() const { return m_ambulanceMoving; }
    aSound* GetAmbulanceSound() const { return m_ambulanceSound; }
    aParticleSystem* GetGlint() const { return m_glint; }

private:
    bool Flag(const std::string& key) { return m_flags.IsVisible(m_roomsManager, key); }
    bool MessageVisible() const;
    // With the lab due and a message up, the click only closes the message.
    bool CloseMessageFirst(bool pressed);
    void StopAmbulance();

    aSound* m_dumpsterOpenSound = nullptr;
    aSound* m_dumpsterOpenFailSound = nullptr;
    aSound* m_ambulanceSound = nullptr;
    aParticleSystem* m_glint = nullptr;
    CSpyItem* m_pressedItem = nullptr;
    std::unique_ptr<CItemsMover> m_ambulanceMover;
    CSpyItem* m_lidItem = nullptr;
    bool m_lidZooming = false;
    float m_lidZoom = 1.f;
    float m_lidZoomChangeSpeed = DefaultLidZoomChangeSpeed;
    CSpyItem* m_lidOpenedItem = nullptr;
    float m_entryDialogDelay = EntryDialogDelay;
    bool m_ambulanceMoving = false;
    CItemFlags m_flags;
};
