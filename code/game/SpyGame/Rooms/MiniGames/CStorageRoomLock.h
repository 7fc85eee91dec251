#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CSpyItem;

// A keypad lock typed like a phone: a symbol key cycles its symbols on the
// current display cell, however slowly pressed; the cursor moves on only with
// another symbol key or the right key. Special keys clear, move, erase and
// submit. An accepted text shows "OpenText" on the
// display and "FINISHED".
class CStorageRoomLock : public CRoomBase {
public:
    struct Key {
        std::vector<std::u16string> symbols;
        int32_t symbolIndex = 0;
        CSpyItem* item = nullptr;

        // The symbol the press types; the next press types the one after it.
        std::u16string NextSymbol();
    };

    static constexpr float LightTime = 1.f;

    static std::string GetClassStaticName() { return "StorageRoomLock"; }
    static std::unique_ptr<CRoomBase> Create();

    CStorageRoomLock();
    ~CStorageRoomLock() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    uint32_t Update(float dt, bool paused) override;
    void Cheat() override;
    bool OnClick(float dt) override;

    // The texts of the one-character cells, in order; empty cells are skipped.
    std::u16string GetEnteredText() const;
    bool IsTextCorrect() const;
    int32_t GetCursor() const { return m_cursor; }
    float GetSymbolTimer() const { return m_symbolTimer; }
    float GetLightTimer() const { return m_lightTimer; }
    float GetTimeSwitchSymbol() const { return m_timeSwitchSymbol; }
    const std::vector<CSpyItem*>& GetLeds() const { return m_leds; }
    const Key* GetCurrentKey() const { return m_currentKey; }

private:
    void SetLedText(const std::u16string& text);
    void ShowText(const std::u16string& text);
    void UpdateMarker();
    void CursorRight();
    void CursorLeft();
    void Open(bool withSound);
    std::u16string RoomText(const std::string& id) const;
    bool IsFinished();

    std::map<CSpyItem*, std::unique_ptr<Key>> m_keys;
    std::vector<CSpyItem*> m_leds;
    int32_t m_cursor = 0;
    Key* m_currentKey = nullptr;
    CSpyItem* m_keyEnter = nullptr;
    CSpyItem* m_keyClear = nullptr;
    CSpyItem* m_keyLeft = nullptr;
    CSpyItem* m_keyRight = nullptr;
    CSpyItem* m_keyBackspace = nullptr;
    std::vector<std::u16string> m_targetTexts;
    float m_timeSwitchSymbol = 0.5f;
    float m_symbolTimer = 0.f;
    float m_lightTimer = 0.f;
};
