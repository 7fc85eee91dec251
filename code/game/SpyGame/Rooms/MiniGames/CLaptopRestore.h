#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include "umbr/util/aRect.h"

#include <memory>
#include <string>
#include <vector>

class aSound;
class CInventoryInterface;
class CSpyItem;

// A laptop's torn-out keys carried back into the keyboard's holes: faint
// ghosts over holes a carried key fits, red keys in the wrong holes, then the
// power key, the screen fading in, two messages and the laptop taken.
class CLaptopRestore : public CRoomBase {
public:
    struct KeyRecord {
        CSpyItem* notebookKey = nullptr;
        CSpyItem* placedKey = nullptr;
        CSpyItem* bigKey = nullptr;
        CSpyItem* holder = nullptr;
        CSpyItem* locationKey = nullptr;     // null for the key from the inventory
        CSpyItem* locationHotspot = nullptr; // "#M_" + the loose key's name
        bool wrongShown = false;
    };
    struct AnimKey {
        virtual ~AnimKey() = default;
        virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);
        CSpyItem* key = nullptr;
        CSpyItem* holder = nullptr;
        int32_t reserved = 0;
        float direction = 1.f;
        float alpha = 0.f;
        float x = 0.f, y = 0.f;
    };
    enum Screen : int32_t { ScreenOff = 0, ScreenFading = 1, ScreenOn = 2 };
    static constexpr float MessageDelay = 15.f;
    static constexpr float GhostAlpha = 0.5f;
    static constexpr int DropSlack = 1, GhostSlack = 3;
    static constexpr uint32_t WrongColour = 0xFFFF0000, RightColour = 0xFFFFFFFF;

    static std::string GetClassStaticName() { return "LaptopRestore"; }
    static std::unique_ptr<CRoomBase> Create();

    CLaptopRestore() = default;
    ~CLaptopRestore() override;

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
    bool CanUseHint() override { return true; }
    void UpdateHintItems() override;
    bool OnClickWithItem(float dt) override;
    // A key lifted in the room goes back to its place in the picture.
    bool PutCarriedBack() override;
    bool OnClick(float dt) override;
    void ShowMessage(const std::string& textId, bool inRoomSection) override;
    void RenderItems() override;

    KeyRecord* FindKeyByNotebookKey(const CSpyItem* item);
    KeyRecord* FindKeyByHolder(const CSpyItem* item);
    CSpyItem* HolderAt(int x, int y) const;
    aRect CarriedKeyRect(const CSpyItem* key) const;
    bool AllLocationKeysCollected() const;
    bool AllLocationKeysPlaced() const;
    bool AllKeysPlaced();
    bool IsHolderCovered(const CSpyItem* holder, const CSpyItem* key) const;
    void AddGhost(CSpyItem* key, CSpyItem* holder);
    void RemoveGhost(const CSpyItem* key);
    void CloseNotebook(bool toInventory);

    const std::vector<KeyRecord>& GetKeys() const { return m_keys; }
    const std::vector<std::unique_ptr<AnimKey>>& GetGhosts() const { return m_ghosts; }
    bool IsFinished() const { return m_finished; }
    bool AreAllKeysPlaced() const { return m_allKeysPlaced; }
    int32_t GetScreenState() const { return m_screenState; }
    float GetMessageDelay() const { return m_messageDelay; }
    bool UsesBaseHints() const { return m_useBaseHints; }

private:
    CInventoryInterface* Inventory() const;
    bool Visible(const char* name);
    void Show(const char* name, bool show = true);
    void Withdraw();
    void CarryKey(CSpyItem* key);
    void ShowSystemCursor(bool show) const;
    void ReturnToScene(KeyRecord& record);
    void DropKey(CSpyItem* key, CSpyItem* holder);
    // Hides the message while it is still the word of that id.
    void EndWord(const std::string& textId);
    void UpdateGhosts(float dt);
    void UpdateScreen(float dt);
    // The mouse position in game pixels.
    static void Mouse(int& x, int& y);

    std::vector<KeyRecord> m_keys; // in the data's order
    bool m_finished = false;
    bool m_allKeysPlaced = false;
    int32_t m_screenState = ScreenOff;
    CSpyItem* m_blogItem = nullptr;
    CSpyItem* m_notebookHotspot = nullptr;
    std::string m_powerKeyName;
    float m_messageDelay = 0.f;
    std::vector<std::unique_ptr<AnimKey>> m_ghosts;
    bool m_useBaseHints = true;
    bool m_keyHintsStarted = false;
    std::string m_carriedKeyName;
    bool m_keyPressHeld = false; // a key taken up by a press whose button is still down
    std::string m_lastWord; // the id of the message the room showed last
    aSound* m_putKeySound = nullptr;
    aSound* m_takeKeySound = nullptr;
    aSound* m_turnOnSound = nullptr;
    aSound* m_solveSound = nullptr;
};
