#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/puzzles/PuzzleDelegates.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class aSurface;
class CDialControl;

// The storage facility's fetching robot: repaired with four parts from the
// inventory, then sent with four address dials (section, row, shelf, bin) to
// the storage address of the task its flag item names. It rides out, waits
// and comes back with a box, drawn through a surface so that it is seen only
// inside "ROBOT_AREA". Once a fetch is made, the entry line and the hint
// name what is still to fetch.
class CStorageRobot : public CRoomBase, public CDialControlDelegate {
public:
    static constexpr float DefaultSpeed = 30.f;
    static constexpr float DefaultWait = 0.5f;
    static constexpr float TravelLimit = 796.f;

    static std::string GetClassStaticName() { return "StorageRobot"; }
    static std::unique_ptr<CRoomBase> Create();

    CStorageRobot();
    ~CStorageRobot() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    uint32_t Update(float dt, bool paused) override;
    void FinishPickItem() override;
    bool OnClickWithItem(float dt) override;
    bool OnClick(float dt) override;
    bool LeadsBack(const CSpyItem* item, int x, int y) const override;
    void RenderItems() override;
    bool OnHint() override;

    // The room reads the dials when ENTER is pressed.
    void OnDialValueChanged(CDialControl* dial, int32_t value) override;

    bool IsRepairDone();
    // The broken robot's word, naming the parts still off the bench.
    std::u16string BrokenWord();
    void MakeRepaired();
    bool IsRobotNeeded();
    bool IsAddressRight();
    void StartFetch();
    bool IsBusy() const { return m_movingOut || m_movingBack || m_waitTimer != 0.f; }
    // The entry line naming what is still to fetch once a fetch is made, or
    // null (nothing fetched yet, or nothing left).
    const char* StillToFetchLine();
    // The hint naming the thing the robot is sent for now and its address.
    const char* FetchHint();
    // The box brought holds the current task's find, or comes from a wrong
    // address: opening it is the next step. A box whose find is taken is not.
    bool IsBoxToOpen();

    CDialControl* GetDial(int index) const { return m_dials[size_t(index)].get(); }
    int32_t GetChainDistance() const { return m_chainDistance; }
    bool IsRepaired() const { return m_repaired; }
    float GetRobotOffset() const { return m_robotOffset; }
    float GetRobotSpeed() const { return m_robotSpeed; }
    float GetRobotWaitTime() const { return m_robotWaitTime; }
    float GetWaitTimer() const { return m_waitTimer; }
    bool IsMovingOut() const { return m_movingOut; }
    bool IsMovingBack() const { return m_movingBack; }
    bool IsAddressRightForTrip() const { return m_addressRight; }
    CSpyItem* GetRobotItem() const { return m_robotItem; }
    aSurface* GetRobotSurface() const { return m_robotSurface.get(); }

private:
    void MoveRobot(float dt);
    // The carried chain near its place: the chain halves swing towards it.
    void SwingChain();
    // The shaft done before the roll-up is taken: the roll-up is not wanted.
    bool IsPlanUnwanted();

    // Section, row, shelf and bin.
    std::array<std::unique_ptr<CDialControl>, 4> m_dials;
    int32_t m_chainDistance = 0;
    bool m_repaired = false;
    std::unique_ptr<aSurface> m_robotSurface;
    float m_robotOffset = 0.f;
    float m_robotSpeed = DefaultSpeed;
    bool m_movingOut = false;
    bool m_movingBack = false;
    float m_robotWaitTime = DefaultWait;
    float m_waitTimer = 0.f;
    float m_travelLimit = TravelLimit;
    CSpyItem* m_robotItem = nullptr;
    bool m_addressRight = false;
};
