#include "game/SpyGame/Rooms/MiniGames/CDropBox.h"

#include "game/SpyGame/Rooms/MiniGames/CloseUpLock.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/resources/CResManager.h"

namespace {

const bool registeredCDropBox = GetRoomClassRegistry().Register(CDropBox::GetClassStaticName(), &CDropBox::Create);

} // namespace

std::unique_ptr<CRoomBase> CDropBox::Create() { return std::make_unique<CDropBox>(); }

bool CDropBox::OnClickWithItem(float dt)
{
    if (CloseUpLock::Open(*this, {"#M_KEY_CARD"}, "CARD", "CN_OPEN") ||
        CloseUpLock::Open(*this, {"#M_ENVELOPE", "ENVELOPE"}, "OTPARIVATEL", "CN_ENVELOPE"))
        return true;
    return CRoomBase::OnClickWithItem(dt);
}

bool CDropBox::OnClick(float dt)
{
    if (PuzzleRoom::LeftPressed() && m_focusedItem && m_focusedItem->GetName() == "PHOTO") {
        CSpyItem* taken = FindItem("LI_PHOTO");
        if (taken && !taken->IsVisible()) {
            // The photo comes out in front of the envelope.
            m_items.SwapDrawOrder(m_focusedItem, FindItem("ENVELOPE"));
            m_items.SwapDrawOrder(m_focusedItem, FindItem("#S_ENVELOPE"));
            taken->SetVisible(true);
            return true;
        }
        if (taken && m_hub)
            ShowMessageText(m_hub->GetString("ABOUT_PHOTO", m_name));
    }
    return CRoomBase::OnClick(dt);
}
