#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>

class aSound;
class CInventoryInterface;
class CLockField;
class CSpyItem;

// A locked window: the pin pressed on the keyhole or the shutter opens a
// sliding-tile lock, won when every switch is locked ("UNLOCKED" and
// "PUZZLEWON" shown), and told when every switch is gold over tiles that are
// not right; pressed elsewhere it stays in hand with a word on where it goes.
// Every reset builds a new random field.
class CWindowLock : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "WindowLock"; }
    static std::unique_ptr<CRoomBase> Create();

    CWindowLock();
    ~CWindowLock() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    void Cheat() override;
    bool OnHint() override;
    bool CanUseHint() override { return !m_solved; }
    bool OnClickWithItem(float dt) override;
    bool OnClick(float dt) override;
    void RenderItems() override;

    CLockField* GetLockField() const { return m_lockField.get(); }
    bool IsPinInserted() const { return m_pinInserted; }
    bool IsSolved() const { return m_solved; }
    int32_t GetHintIndex() const { return m_hintIndex; }

private:
    void OnSolved();
    CInventoryInterface* Inventory() const;

    std::unique_ptr<CLockField> m_lockField;
    bool m_pinInserted = false;
    bool m_solved = false;
    aSound* m_soundSolve = nullptr;
    aSound* m_soundUnlockWithHairpin = nullptr;
    aSound* m_soundDetailMove = nullptr;
    aSound* m_soundDetailLock = nullptr;
    aSound* m_soundDetailUnlock = nullptr;
    int32_t m_hintIndex = 1;
};
