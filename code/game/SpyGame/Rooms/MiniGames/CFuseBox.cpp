/*
 * Lets two fuses be put into two sockets in either order and switches the light on when both are
 * in. OnClickWithItem does the placing, OnClick answers a click on an empty socket with the text
 * SocketWord picks. Mind the names: FuseA and FuseB lie in the box, FUSE1 and FUSE2 are carried,
 * FUSE_1 and FUSE_2 are the sockets, and FUSE_1_NEW and FUSE_2_NEW are the fuses in place.
 */
#include "game/SpyGame/Rooms/MiniGames/CFuseBox.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"

#include <algorithm>

namespace {

const bool registeredCFuseBox = GetRoomClassRegistry().Register(CFuseBox::GetClassStaticName(), &CFuseBox::Create);

// A fuse waits in the bag.
bool FuseBoxFuseInBag(const CRoomBase& room)
{
    // No inventory counts as no fuse carried.
    const CInventoryInterface* inventory = PuzzleRoom::CurrentInventory(room);
    return inventory && (inventory->HasItem("FUSE1") || inventory->HasItem("FUSE2"));
}

} // namespace

std::unique_ptr<CRoomBase> CFuseBox::Create() { return std::make_unique<CFuseBox>(); }

void CFuseBox::Reset()
{
    CRoomBase::Reset();
    m_lightOn = false;
}

bool CFuseBox::OnClickWithItem(float dt)
{
    if (!m_focusedItem || !PuzzleRoom::LeftPressed())
        return CRoomBase::OnClickWithItem(dt);
    const bool fuse = PuzzleRoom::IsNamed(m_itemOnCursor, "FUSE1") || PuzzleRoom::IsNamed(m_itemOnCursor, "FUSE2");
    // With something other than a fuse on the cursor the condition fails at once and the base room
    // gets the click.
    for (int i = 1; i <= 2 && fuse; ++i) {
        const std::string socket = "FUSE_" + std::to_string(i);
        if (!m_focusedItem->IsName(socket))
            continue;
        // The fuse shows with its own number, in whichever socket it went.
        const bool fuse1 = PuzzleRoom::IsNamed(m_itemOnCursor, "FUSE1");
        // FUSE1 used on FUSE_2 moves FUSE_1_NEW to that socket's position. The fuse is identified
        // before the cursor is released, while the item is still there to ask.
        if (CSpyItem* placed = FindItem(fuse1 ? "FUSE_1_NEW" : "FUSE_2_NEW")) {
            placed->SetPosition(m_focusedItem->GetPosition(), true);
            placed->SetVisible(true);
        }
        ShowItem(socket, false);
        ReleaseItemOnCursor(true);
        PuzzleRoom::PlaySound(GetSound("sawmill_safety_use"));
        const CSpyItem* first = FindItem("FUSE_1_NEW");
        const CSpyItem* second = FindItem("FUSE_2_NEW");
        // After the first fuse only one of the two is visible and nothing happens; the second
        // completes the pair. m_lightOn keeps the message from coming twice.
        if (!m_lightOn && first && second && first->IsVisible() && second->IsVisible()) {
            m_lightOn = true;
            ShowItem("LIGHT_ON", true);
            ShowItem("ALL_DONE", true);
            ShowMessage("MSG_ALL_DONE", true);
        }
        return true;
    }
    return CRoomBase::OnClickWithItem(dt);
}

bool CFuseBox::OnClick(float dt)
{
    const bool socket = m_focusedItem && (m_focusedItem->IsName("FUSE_1") || m_focusedItem->IsName("FUSE_2"));
    if (!socket || !PuzzleRoom::LeftPressed())
        return CRoomBase::OnClick(dt);
    ShowMessage(SocketWord(), true);
    return false;
}

// Two fuses below give the plain word. With one below, the word depends on whether the other is
// carried, and with none below the carried word is given without a further check.
std::string CFuseBox::SocketWord()
{
    int below = 0;
    for (const char* fuse : {"FuseA", "FuseB"})
        below += IsItemShown(fuse) ? 1 : 0;
    // One on its way to the bag is as good as in it.
    const auto fuse = [](const CSpyItem* item) { return item && (item->IsName("FuseA") || item->IsName("FuseB")); };
    // Covers the time between the click and the arrival in the bag. With FuseA in flight and FuseB
    // still below, the answer is the word for both places, not the one for a single fuse.
    const bool flying = std::any_of(m_fly.begin(), m_fly.end(), [&](const FlyRecord& r) { return fuse(r.item); }) ||
                        (m_state == StatePicked && fuse(m_pickedItem));
    const bool carried = flying || FuseBoxFuseInBag(*this);
    if (below == 2)
        return "mira_fuse_socket";
    if (below == 1)
        return carried ? "mira_fuse_socket_both" : "mira_fuse_socket_one";
    return "mira_fuse_socket_carried";
}

void CFuseBox::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    // Base first, then the flag: saving and loading share this sequence, so changing it would
    // misread existing saves.
    aSerialize::SerializeBase<CRoomBase>(unit, *this);
    aSerialize::SerializeValue(unit, m_lightOn);
}
