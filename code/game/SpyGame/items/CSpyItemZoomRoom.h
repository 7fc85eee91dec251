#pragma once
#include "game/SpyGame/items/CSpyItem.h"

class aAnim;

// An exit that opens a close-up room ("ZoomRoom"), with an optional pointing
// arrow centred on another item; always highlighted while hovered.
class CSpyItemZoomRoom : public CSpyItem {
public:
    ~CSpyItemZoomRoom() override;

    static std::string GetClassStaticName() { return "ZoomRoom"; }
    static std::unique_ptr<CSpyItem> Create();
    static bool Register();

    std::string GetClassName() const override { return GetClassStaticName(); }
    void OneTimeInit(aOptionsFile& definitions) override;
    // Finds the arrow again and centres it on the arrow item as it is now.
    void OnRoomEntry() override;

    const std::string& GetUseRoom() const { return m_useRoom; }
    bool GetShowRoomName() const { return m_showRoomName; }
    aAnim* GetArrowAnim() const { return m_arrow; }
    aVec2 GetArrowPos() const { return m_arrowPos; }

private:
    std::string m_useRoom;
    std::string m_arrowAnimName;
    std::string m_arrowItem;
    bool m_showRoomName = false;
    aAnim* m_arrow = nullptr;
    aVec2 m_arrowPos;
};
