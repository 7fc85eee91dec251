#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include "umbr/gfx/aCurve.h"
#include "umbr/util/aRect.h"

#include <memory>
#include <string>
#include <vector>

class aSound;
class CSpyItem;

// A car driving by itself along a route on a map larger than the screen: at
// each numbered point a panel offers the ways there; the right way leads to
// the next point, a wrong way down a side road and back. The view follows the
// car; after the last point the puzzle is won.
class CDirections : public CRoomBase {
public:
    // The drive in progress: a straight curve between two item centres.
    struct StructMatchDone {
        aCurve curve;
        float speed = 100.f;
        int32_t way = -1; // -1 start, 0 left, 1 straight, 2 right
        bool forward = true;
    };
    // One point of the route; way values: 0 none, 1 wrong, 2 right.
    struct Point {
        CSpyItem* item = nullptr;
        CSpyItem* left = nullptr;
        CSpyItem* straight = nullptr;
        CSpyItem* right = nullptr;
        int32_t leftValue = 0;
        int32_t rightValue = 0;
        int32_t straightValue = 0;
    };

    static std::string GetClassStaticName() { return "Directions"; }
    static std::unique_ptr<CRoomBase> Create();

    CDirections() = default;
    ~CDirections() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    void Leave() override;
    uint32_t Update(float dt, bool paused) override;
    void Cheat() override;
    bool CanUseMap() override { return false; }
    bool OnClick(float dt) override;

    void SetTraectory(int32_t way, bool forward);
    void ShowChoice(int32_t k);
    void HideChoice();
    void MoveRoomBy(float dx, float dy);
    void ScrollToPoint();
    void KeepInSafeArea(const CSpyItem& item);
    void OnPuzzleWon();

    // A view scroll by (x, y) from here on.
    void SetScroll(float x, float y);
    float GetScrollX() const { return m_scrollX; }
    float GetScrollY() const { return m_scrollY; }
    bool IsScrolling() const { return int(m_scrollX) != 0 || int(m_scrollY) != 0; }
    const aRect& GetSafeRect() const { return m_safeRect; }
    const std::vector<Point>& GetPoints() const { return m_points; }
    const std::vector<CSpyItem*>& GetDoneItems() const { return m_doneItems; }
    const std::vector<CSpyItem*>& GetHoldItems() const { return m_holdItems; }
    const StructMatchDone* GetDrive() const { return m_drive.get(); }
    int32_t GetCurrent() const { return m_current; }
    bool IsWon() const { return m_won; }
    bool IsArrived() const { return m_arrived; }
    bool IsReturning() const { return m_returning; }
    bool IsChoiceShown() const { return m_choiceShown; }
    float GetWalked() const { return m_walked; }
    float GetLength() const { return m_length; }
    float GetSavedAngle() const { return m_savedAngle; }
    float GetScrollSpeed() const { return m_scrollSpeed; }

private:
    // The step of a drive: the car follows the walk; at its end what comes next.
    void UpdateDrive(float dt);
    void UpdateScroll(float dt);
    void FinishDrive();
    void PlaceCar(float x, float y, float angle);
    // The hold items at their own places on screen, wherever the map lies.
    void PinHoldItems();
    static void StopSound(aSound* sound);
    static void PlayOnce(aSound* sound);

    bool m_carSetupPending = false;
    bool m_won = false;
    CSpyItem* m_car = nullptr;
    float m_carWidth = 0.f;
    float m_carHalfHeight = 0.f;
    CSpyItem* m_choose = nullptr;
    CSpyItem* m_direct = nullptr;
    CSpyItem* m_right = nullptr;
    CSpyItem* m_left = nullptr;
    CSpyItem* m_directText = nullptr;
    CSpyItem* m_rightText = nullptr;
    CSpyItem* m_leftText = nullptr;
    std::shared_ptr<StructMatchDone> m_drive;
    bool m_arrived = false;
    std::vector<Point> m_points;
    int32_t m_current = -1;
    bool m_choiceShown = false;
    bool m_rightWay = true;
    bool m_returning = false;
    int32_t m_chosenWay = 0;
    std::vector<CSpyItem*> m_doneItems;
    float m_walked = 0.f;
    float m_length = 0.f;
    float m_savedAngle = 0.f;
    // A drive back rebuilt by a load ends at the last angle of its walk: the
    // angle before the turn was not saved.
    bool m_keepAngleOnReturn = false;
    aSound* m_startsSound = nullptr;
    aSound* m_brakingSound = nullptr;
    aSound* m_workingSound = nullptr;
    aSound* m_popSound = nullptr;
    aSound* m_finishingSound = nullptr;
    aSound* m_turningBackSound = nullptr;
    aRect m_screenRect{0, 0, 1024, 768};
    float m_scrollX = 0.f;
    float m_scrollY = 0.f;
    float m_scrollLength = 0.f;
    float m_scrolledX = 0.f;
    float m_scrolledY = 0.f;
    float m_scrollSpeed = 150.f;
    aRect m_safeRect{0, 0, 1024, 768};
    std::vector<CSpyItem*> m_holdItems;
};
