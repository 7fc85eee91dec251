#include "game/SpyGame/Rooms/Locations/CLighthouseDoor.h"

#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

namespace {

const bool registered =
    GetRoomClassRegistry().Register(CLighthouseDoor::GetClassStaticName(), &CLighthouseDoor::Create);

} // namespace

std::unique_ptr<CRoomBase> CLighthouseDoor::Create() { return std::make_unique<CLighthouseDoor>(); }

bool CLighthouseDoor::Visible(const std::string& name)
{
    const CSpyItem* item = FindItem(name);
    return item && item->IsVisible();
}

bool CLighthouseDoor::OnClickWithItem(float dt)
{
    if (!PuzzleRoom::LeftPressed() || !m_focusedItem)
        return CRoomBase::OnClickWithItem(dt);
    const CSpyItem* carried = m_itemOnCursor;
    if (m_focusedItem->IsName("#M_DOOR") && PuzzleRoom::IsNamed(carried, "FLYER")) {
        if (Visible("CLICK_ON_DOOR") && Visible("CLICK_ON_WINDOW")) {
            PuzzleRoom::ShowItem(*this, "FLYER_IN", true);
            ReleaseItemOnCursor(true);
            return true;
        }
    } else if (m_focusedItem->IsName("#M_KEYAREA")) {
        if (PuzzleRoom::IsNamed(carried, "SCREWDRIVER_CR")) {
            if (Visible("FLYER_IN")) {
                PuzzleRoom::ShowItem(*this, "#M_WINDOW", false);
                ShowMessage("KEY_FALL", true);
                PuzzleRoom::ShowItem(*this, "KEY_FALL", true);
                ReleaseItemOnCursor(true);
                return true;
            }
            ShowMessage("NOT_FLYER", true);
        } else if (PuzzleRoom::IsNamed(carried, "LIGHTHOUSE_KEY")) {
            ShowMessage("OPEN_DOOR", true);
            PuzzleRoom::ShowItem(*this, "#M_DOOR", false);
            PuzzleRoom::ShowItem(*this, "#M_KEYAREA", false);
            PuzzleRoom::ShowItem(*this, "#M_LIGHTHOUSE_HO", true);
            ReleaseItemOnCursor(true);
            return true;
        } else if (PuzzleRoom::IsNamed(carried, "TOOLBOX_KEY")) {
            ShowMessage("BAD_USE", true);
            PuzzleRoom::ShowItem(*this, "CLICK_ON_KEYAREA", true);
        }
    }
    return CRoomBase::OnClickWithItem(dt);
}

bool CLighthouseDoor::OnClick(float dt)
{
    if (PuzzleRoom::LeftPressed() && m_focusedItem && m_focusedItem->IsName("FLYER_IN") && Visible("KEY_FALL")) {
        m_focusedItem->SetVisible(false);
        PuzzleRoom::ShowItem(*this, "FLYER_OUT", true);
        PuzzleRoom::ShowItem(*this, "LIGHTHOUSE_KEY_I", true);
        return true;
    }
    return CRoomBase::OnClick(dt);
}
