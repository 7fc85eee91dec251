#pragma once
// The town square: nine restore tasks on the game panel's restore list,
// ticked as the player carries scene objects to their places (table, banner,
// signs, vest, leaves, bouquets) and uses inventory items on the scene (hose,
// hammer, apples); with all nine ticked it shows ALL_DONE, the flag the
// Hall's plate reads. Once the barrel's apple is taken the wire trembles and its
// paper falls; a glint marks the paper, or the lighting panel's place while
// its manual is held.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/MiniGames/CItemFlags.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>


class CTownSquare : public CRoomBase {
public:
    // How far beside its dents a dropped table still goes onto them.
    static constexpr int TablePlaceMargin = 40;
    // What a vase shows when it takes a carried item.
    struct VaseEntry {
        CSpyItem* item = nullptr;
        float x = 0.f, y = 0.f;
    };
    struct VaseSlot {
        CSpyItem* vase = nullptr;
        bool filled = false;
        std::map<CSpyItem*, std::unique_ptr<VaseEntry>> accepted;
    };
    // The sounds in their saved order.
    enum Sound {
        TableTake,
        TableTakeOff,
        FlowerTake,
        FlowerPut,
        GarbageTake,
        GarbageStrew,
        StickUnhook,
        HoseTurn,
        HoseMove,
        HoseWater,
        ApplesInBarrel,
        HammerOnBox,
        Ring,
        SoundCount
    };
    static const char* const SoundNames[SoundCount];

    static std::string GetClassStaticName() { return "TownSquare"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    bool PutCarriedBack() override;
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    void Leave() override;
    uint32_t Update(float dt, bool paused) override;
    void Render() override;
    void FinishPickItem() override;
    bool OnClickWithItem(float dt) override;
    bool OnClick(float dt) override;
    // The first task still open on the restore list says how it is done.
    bool OnHint() override;

    // Read-only views for tests.
    const std::vector<std::unique_ptr<VaseSlot>>& GetVases() const { return m_vases; }
    const std::vector<std::string>& GetRestoreTaskIds() const { return m_restoreTaskIds; }
    const std::string& GetRestoreTaskTextId() const { return m_restoreTaskTextId; }
    bool IsStrewLeavesShown() const { return m_strewLeavesShown; }
    bool IsGlintOn() const { return m_glintOn; }
    float GetShakeElapsed() const { return m_shakeElapsed; }
    bool IsAppleTaskDone() const { return m_appleTaskDone; }
    aSound* GetRoomSound(Sound which) const { return m_sounds[which]; }
    aParticleSystem* GetGlint() const { return m_glint; }

private:
    // Ticks a restore task; with all nine ticked the room shows ALL_DONE.
    void TickTask(int index);
    bool Flag(const std::string& key) { return m_flags.IsVisible(m_roomsManager, key); }
    // Shows or hides an item of that name; false when the room has none.
    bool Show(const std::string& name, bool visible);
    void Play(Sound which) const;
    void Restart(Sound which) const;
    void StopRing() const;
    // The item rides on the cursor, hidden in the scene.
    void TakeToCursor(CSpyItem* item);
    // The last step's line ends; the next one's words, if any, come up.
    void Say(const char* textId);
    // A click's line on a place that only shows what it holds; nullptr elsewhere.
    const char* PlaceSays(const std::string& name);
    void Release() { ReleaseItemOnCursor(true); }
    // The item at its first place, shown.
    void PutBack(CSpyItem* item);
    bool MouseIn(const std::string& area);
    // The mouse within that margin around the item's box.
    bool MouseNear(const std::string& area, int margin);

    bool PlaceInVase(CSpyItem* carried, CSpyItem* focused);
    bool AllLeavesStrewn();
    void ShakeStep(float dt);
    void UpdateGlint();
    bool PutDown(const std::string& carried, const std::string& focused);
    bool PutBouquet(const std::string& restName, const std::string& backArea, CSpyItem* carried);
    void ReadVases();

    std::array<aSound*, SoundCount> m_sounds{};
    bool m_strewLeavesShown = false;
    std::vector<std::unique_ptr<VaseSlot>> m_vases;
    CSpyItem* m_wireItem = nullptr;
    CSpyItem* m_paperOnWireItem = nullptr;
    float m_shakeStepInterval = 0.01f;
    float m_shakeStepTimer = 0.f;
    float m_shakeDuration = 3.f;
    float m_shakeElapsed = 0.f;
    std::vector<std::string> m_restoreTaskIds;
    std::string m_restoreTaskTextId;
    int32_t m_restoreTaskTextIndex = 0;
    aParticleSystem* m_glint = nullptr;
    bool m_glintOn = false;
    bool m_appleTaskDone = false;
    CItemFlags m_flags;
};
