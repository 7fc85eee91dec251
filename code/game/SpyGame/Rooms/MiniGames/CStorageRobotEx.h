#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

class aSound;

// The console of an automated storage: four arrow dials make an address code
// (section, row, shelf, bin, one byte each), ENTER sends the arm to the
// screen's edge and back with the box of that address. Box contents, insets
// and an ordered task list come from room_ext.ini; the solve button fetches
// the current task's box. The arm works once the data shows "HAND".
class CStorageRobotEx : public CRoomBase {
public:
    static constexpr float DefaultVelocity = 200.f;
    static constexpr float ScreenRight = 1024.f;
    enum : int32_t { Broken = 0, Ready = 1, Travelling = 2 };

    // One address digit shown in a text item, stepped by two arrow items.
    struct Dial {
        CSpyItem* text = nullptr;
        CSpyItem* minus = nullptr;
        CSpyItem* plus = nullptr;
        int32_t value = 0;
        // The arrow clicked steps the digit (wrapping) with the sound.
        void Click(const CSpyItem* clicked, aSound* sound);
        void Show() const;
        void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);
    };
    // One task: its item and the address of its box.
    struct Solve {
        std::string item;
        int32_t code = 0;
        void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);
    };

    static std::string GetClassStaticName() { return "StorageRobotEx"; }
    static std::unique_ptr<CRoomBase> Create();
    // Section, row, shelf and bin from the high byte down.
    static int32_t Code(int32_t section, int32_t row, int32_t shelf, int32_t bin);

    CStorageRobotEx();
    ~CStorageRobotEx() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    uint32_t Update(float dt, bool paused) override;
    void SetPosition(const aVec2& point, const aRect* rect) override;
    void FinishPickItem() override;
    void Cheat() override;
    bool OnClickWithItem(float dt) override;
    bool OnClick(float dt) override;
    bool LeadsBack(const CSpyItem* item, int x, int y) const override;
    bool OnHint() override;

    void UpdateSolveButton();
    // The code the dials show.
    int32_t DialCode() const;

    int32_t GetRobotState() const { return m_robotState; }
    int32_t GetCurrentCode() const { return m_currentCode; }
    const Dial& GetDial(int index) const { return m_dials[size_t(index)]; }
    const std::map<int32_t, std::string>& GetBoxItems() const { return m_boxItems; }
    const std::list<Solve>& GetSolves() const { return m_solves; }
    const std::map<std::string, std::string>& GetInsets() const { return m_insets; }
    CSpyItem* GetTakenItem() const { return m_takenItem; }
    aVec2 GetHandPosition() const { return m_handPos; }
    aVec2 GetHandStart() const { return m_handStart; }
    aVec2 GetVelocity() const { return m_velocity; }

private:
    bool InstallPart(const std::string& applied, const std::string& part);
    // The box at the current code opened: its item out, unlocked when it can
    // be; true when it came out unlocked.
    bool OpenBox();
    void MoveArm(float dt);
    void PlaceBox();
    static bool Shown(const CSpyItem* item);
    void Show(CSpyItem* item, bool visible);

    int32_t m_robotState = Broken;
    std::array<Dial, 4> m_dials;
    int32_t m_currentCode = -1;
    std::map<int32_t, std::string> m_boxItems;
    std::list<Solve> m_solves;
    std::map<std::string, std::string> m_insets;
    CSpyItem* m_hand = nullptr;
    CSpyItem* m_box = nullptr;
    CSpyItem* m_boxOpen = nullptr;
    CSpyItem* m_boxOpenFront = nullptr;
    CSpyItem* m_takenItem = nullptr;
    aVec2 m_handPos{0.f, 0.f};
    aVec2 m_handStart{0.f, 0.f};
    aVec2 m_velocity{DefaultVelocity, 0.f};
    float m_configuredVelocity = DefaultVelocity;
    aVec2 m_boxOffset{0.f, 0.f};
    aSound* m_soundAddDetail = nullptr;
    aSound* m_soundBroken = nullptr;
    aSound* m_soundKeys = nullptr;
    aSound* m_soundMove = nullptr;
    aSound* m_soundMoveBack = nullptr;
    aSound* m_soundOpenBox = nullptr;
};
