/*
 * Gives the carved chest a second board, with its own winning block and a sound while a block is
 * dragged. WINPUZZLE, shown by OnWin, also serves as the solved mark that stops Entry from
 * offering the solve button again.
 */
#include "game/SpyGame/Rooms/MiniGames/CDonationBin2.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"

#include "umbr/sound/aSound.h"

namespace {

const bool registeredCDonationBin2 = GetRoomClassRegistry().Register(CDonationBin2::GetClassStaticName(), &CDonationBin2::Create);

} // namespace

std::unique_ptr<CRoomBase> CDonationBin2::Create() { return std::make_unique<CDonationBin2>(); }

void CDonationBin2::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    PuzzleRoom::OfferSolveButton(*this, !IsItemShown("WINPUZZLE"));
}

void CDonationBin2::Cheat()
{
    CRoomBase::Cheat();
    CInventoryInterface* inventory = Inventory();
    // Solves only with both tools in the bag or with DOOR already hidden; without an inventory the
    // door alone decides.
    if ((inventory && inventory->HasItem("PLIERS") && inventory->HasItem("DONATIONBIN_KEY")) ||
        !IsItemShown("DOOR"))
        OnPuzzleSolved();
}

void CDonationBin2::OnStepDirection(int32_t direction)
{
    if (direction == m_lastDirection)
        return;
    aSound* move = GetSound("donation_item_move");
    if (!move)
        return;
    // Both values count as standing still. Turning from one moving direction to another while the
    // sound plays meets neither branch, so it runs on without a restart.
    const bool still = direction == None || direction == NoBlocked;
    if (move->IsPlaying() && still)
        move->Stop();
    else if (!move->IsPlaying() && !still)
        move->Play(false, false);
}

void CDonationBin2::OnWin()
{
    Play(SoundSolve);
    ShowItem("OBJK", false);
    ShowItem("SHUTTLE", true);
    ShowItem("WINPUZZLE", true);
}
