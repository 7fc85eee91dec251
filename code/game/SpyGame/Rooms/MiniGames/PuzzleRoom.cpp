/*
 * Converts colour text and item bounds for puzzle rooms, switches the solve button and reads the
 * left mouse button.
 */
#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomDialogs.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/util/aParse.h"

namespace PuzzleRoom {

std::array<float, 4> ArgbToFloats(std::string_view text)
{
    // "80FF0000" gives about {0.502, 1, 0, 0}: alpha comes first, unlike the red-first order of
    // CColorMixer::Color.
    const uint32_t argb = a_scanHex(text);
    return {float((argb >> 24) & 0xFF) / 255.f, float((argb >> 16) & 0xFF) / 255.f,
            float((argb >> 8) & 0xFF) / 255.f, float(argb & 0xFF) / 255.f};
}

aRect ItemRect(const CSpyItem& item)
{
    const aVec2 at = item.GetPosition();
    return aRect(int(at.x), int(at.y), item.GetWidth(), item.GetHeight());
}

void OfferSolveButton(CRoomBase& room, bool offer)
{
    // The flag is written even when the room has no dialogs, so the two agree only where a panel
    // exists.
    room.GetRoomFlags()[2] = offer ? 1 : 0;
    if (CRoomDialogs* dialogs = room.GetDialogs())
        dialogs->ShowSolveButton(offer);
}

int LeftButton()
{
    auto* input = aInputServer::Get();
    return input ? input->GetMouseButtonState(aInputServer::Left) : 0;
}

} // namespace PuzzleRoom
