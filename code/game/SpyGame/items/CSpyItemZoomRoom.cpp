/*
 * Reads the settings of an item that opens another room and places an optional arrow animation
 * over a second item. OneTimeInit only stores the names, and OnRoomEntry looks up the item and the
 * animation, since both may be missing.
 */
#include "game/SpyGame/items/CSpyItemZoomRoom.h"

#include "game/SpyGame/items/CSpyItemManager.h"
#include "game/SpyGame/items/SpyItemRegistry.h"

#include "umbr/gfx/aAnim.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/resources/CResManager.h"

namespace {
[[maybe_unused]] const bool registeredCSpyItemZoomRoom = CSpyItemZoomRoom::Register();
constexpr float ArrowFrameTime = 0.3f;
} // namespace

CSpyItemZoomRoom::~CSpyItemZoomRoom() = default;

std::unique_ptr<CSpyItem> CSpyItemZoomRoom::Create() { return std::make_unique<CSpyItemZoomRoom>(); }

bool CSpyItemZoomRoom::Register() { return GetSpyItemClassRegistry().Register(GetClassStaticName(), &Create); }

void CSpyItemZoomRoom::OneTimeInit(aOptionsFile& definitions)
{
    CSpyItem::OneTimeInit(definitions);
    m_useRoom = definitions.GetValue("UseRoom");
    m_showRoomName = definitions.GetBoolDef("ShowRoomName", false);
    m_arrowAnimName = definitions.GetValueDef("ArrowAnim", "");
    m_arrowItem = definitions.GetValueDef("ArrowPos", "");
    SetHoverHighlightSetting(true);
}

void CSpyItemZoomRoom::OnRoomEntry()
{
    // Cleared first, so that each early return leaves no arrow. The position is not cleared, so it
    // has meaning only while GetArrowAnim is not null.
    m_arrow = nullptr;
    CSpyItemManager* items = GetItemManager();
    if (m_arrowItem.empty() || !items || !items->HasItem(m_arrowItem))
        return;
    CResManager* resources = CResManager::getSingleton();
    aAnim* arrow = resources ? resources->FindAnimation(m_arrowAnimName) : nullptr;
    if (!arrow)
        return;
    m_arrow = arrow;
    m_arrow->setFrameTime(ArrowFrameTime);
    const aVec2 at = items->GetItem(m_arrowItem)->GetPosition();
    // Half the size is taken off to turn the centre into a top left corner: an item at (400, 300)
    // and a 64 by 40 arrow give (368, 280).
    m_arrowPos = aVec2(at.x - static_cast<float>(m_arrow->getWidth() / 2),
                       at.y - static_cast<float>(m_arrow->getHeight() / 2));
}
