#pragma once
#include "game/SpyGame/puzzles/CPuzzleControl.h"
#include "game/SpyGame/puzzles/PuzzleDelegates.h"

#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class aImage;

// The direction from one point to another in radians in [0, 2 pi), counted
// from the positive x axis towards the top of the screen (y grows downwards).
float GetDirectionAngle(const aVec2& from, const aVec2& to);

// The screws of a lid, turned out with the screwdriver: hovering a screw with
// the screwdriver on the cursor (or the mouse close beside it) fades a rotate
// arrow in around it and takes the screw, circling the mouse counter-clockwise
// around its centre turns it (button held or not) and two full turns take it out. A screw taken by a
// press stays taken until the button is let go, one taken by hovering while
// the mouse stays near it. Circling clockwise turns it back, and a quarter
// turn that way is told to the delegate. A screw grows as it turns out, half
// as large again when it comes out, so the turning shows.
class CScrewsManager : public CPuzzleControl<CScrewsManagerDelegate> {
public:
    class ScrewData final {
    public:
        explicit ScrewData(CRoomBase* room) : room(room) {}
        virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

        CRoomBase* room;
        CSpyItem* item = nullptr;
        float turned = 0.f;
        float needed = 0.f;
        float lastAngle = 0.f;
        // 1 taken by a press, 2 by hovering.
        uint8_t grabbed = 0;
        float arrowAlpha = 0.f;
        uint8_t fadeIn = 0;
        uint8_t fadeOut = 0;
        // Not saved: the clockwise turn since the last counter-clockwise one.
        float wrongWay = 0.f;
        bool wrongWayTold = false;
    };

    // Two full turns.
    static constexpr float TurnsNeeded = 12.566371f;

    CScrewsManager(CRoomBase* room, const std::string& section);
    virtual ~CScrewsManager();
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void ReadFromIniFile(const std::string& section);
    // Arrow fading; nothing while paused.
    void Update(float dt, bool paused);
    void Render();
    // The taken screw drawn again, over what the cursor carries.
    void RenderTaken();
    // The mouse of this frame with that item on the cursor over that item;
    // true when the screws took it.
    bool OnUseItem(CSpyItem* cursorItem, CSpyItem* underMouse);
    // Every screw hidden and dropped, then one notice without an item.
    void RemoveAllScrews();
    void DeleteScrews();

    const std::vector<std::unique_ptr<ScrewData>>& GetScrews() const { return m_screws; }
    const std::string& GetScrewDriver() const { return m_screwDriver; }
    aSound* GetScrewSound() const { return m_screwSound; }

private:
    ScrewData* FindScrew(const CSpyItem* item) const;
    // The screw nearest the mouse within its take radius: a circle begun
    // beside a small screw still takes it.
    ScrewData* ScrewNear(const aVec2& mouse) const;
    static float TakeRadius(const CSpyItem& item);
    static aVec2 Centre(const CSpyItem& item);
    ScrewData* Taken() const;
    void LetGo(ScrewData& screw);
    // How far from its centre a hovered screw stays taken.
    static float HoldRadius(const CSpyItem& item);
    void Turn(ScrewData& screw, const aVec2& mouse);
    // True when the screw came out.
    bool CheckOut(ScrewData& screw);
    // The screw's size by how far it is turned out.
    static void ShowTurnedOut(ScrewData& screw);
    void FadeArrows(const CSpyItem* focused);
    // The arrow's picture, none when the arrow item shows no picture.
    aImage* ArrowImage() const;

    std::vector<std::unique_ptr<ScrewData>> m_screws;
    std::string m_screwDriver;
    aSound* m_screwSound = nullptr;
    CSpyItem* m_rotateArrowItem = nullptr;
    float m_timeFade = 0.f;
    aVec2 m_arrowOffset;
};
