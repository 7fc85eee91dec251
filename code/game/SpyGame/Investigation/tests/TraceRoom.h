#pragma once
// A room that writes down its entries and leaves and paints its view in the
// colour of its "room.ini" [Room] Paint (hex RGB) at its alpha; and an
// investigation that counts its room changes.
#include "game/SpyGame/Investigation/CInvestigation.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"

#include "umbr/resources/CResManager.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace investtest {

// "enter:Name" and "leave:Name" in order, for every trace room.
inline std::vector<std::string> roomTrace;
// The trace rooms asked to clear the personage's room, in order.
inline std::vector<std::string> clearTrace;
// Hint requests outside hidden-object scenes; with ownHints set the rooms
// answer them themselves.
inline int hintRequests = 0;
inline bool ownHints = false;

class TraceRoom : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "TraceRoom"; }
    static std::unique_ptr<CRoomBase> Create() { return std::make_unique<TraceRoom>(); }
    std::string GetClassName() const override { return GetClassStaticName(); }

    void Entry(CSpyItem* item) override
    {
        roomTrace.push_back("enter:" + GetName());
        CRoomBase::Entry(item);
        if (!m_entryWord.empty())
            roomTrace.push_back("word:" + m_entryWord);
    }
    void Leave() override
    {
        roomTrace.push_back("leave:" + GetName());
        CRoomBase::Leave();
    }
    bool OnHint() override
    {
        ++hintRequests;
        return !ownHints;
    }
    void ClearPersonageRoom(bool keep) override
    {
        clearTrace.push_back(GetName());
        CRoomBase::ClearPersonageRoom(keep);
    }
    // The room reports an item found in find-all mode.
    void MarkFound() { m_pickedInFindAll = true; }
    void HoldOnCursor(CSpyItem* item) { m_itemOnCursor = item; }
    // The mouse rests on the room's back item.
    void FocusBack(CSpyItem* item) { m_backItem = m_focusedItem = item; }
    // The mouse rests on one of the room's items.
    void Focus(CSpyItem* item) { m_focusedItem = item; }
    void Render() override
    {
        const std::string paint = GetSettings().GetSectionValue("Room", "Paint");
        const uint32_t rgb = paint.empty() ? 0xFFFFFFu : uint32_t(std::strtoul(paint.c_str(), nullptr, 16));
        const uint32_t alpha = uint32_t(GetAlpha() * 255.f + 0.5f);
        if (CResManager* hub = CResManager::getSingleton())
            hub->DrawRect(GetPosition(), GetScaledWidth(), GetScaledHeight(), aColor((alpha << 24) | rgb));
    }
};

inline const bool traceRoomRegistered =
    GetRoomClassRegistry().Register(TraceRoom::GetClassStaticName(), &TraceRoom::Create);

class CountingInvestigation : public CInvestigation {
public:
    int roomChanges = 0;
    void OnRoomChanged() override
    {
        ++roomChanges;
        CInvestigation::OnRoomChanged();
    }
};

} // namespace investtest
