/*
 * Declares an item that holds the name of a target room and a flag about showing that name. Both
 * are set in OneTimeInit, so the getters give an empty name and false before it has run.
 */
#pragma once
#include "game/SpyGame/items/CSpyItem.h"

// An exit to another room ("Door"); always highlighted while hovered.
class CSpyItemDoor : public CSpyItem {
public:
    ~CSpyItemDoor() override;

    static std::string GetClassStaticName() { return "Door"; }
    static std::unique_ptr<CSpyItem> Create();
    static bool Register();

    std::string GetClassName() const override { return GetClassStaticName(); }
    void OneTimeInit(aOptionsFile& definitions) override;

    const std::string& GetUseRoom() const { return m_useRoom; }
    bool GetShowRoomName() const { return m_showRoomName; }

private:
    std::string m_useRoom;
    bool m_showRoomName = false;
};
