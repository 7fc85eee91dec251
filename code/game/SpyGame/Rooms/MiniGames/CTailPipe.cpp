/*
 * Moves a piece of fabric through a chain of item visibility: TWEEZERS swap FABRIC for
 * FABRIC_EXTRACTED, and TEST_KIT then hides that and picks FABRIC_SAMPLE. The class has no
 * progress variable of its own; the items shown are the state, and the glint, the hints and the
 * clicks all read it back. The win needs both the sample and QUARTER1, taken in either order, so
 * it is tested in two places: FinishPickItem() for a quarter taken last, OnClickWithItem() for a
 * sample taken last.
 */
#include "game/SpyGame/Rooms/MiniGames/CTailPipe.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/gfx/aParticleSystem.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/resources/CResManager.h"

namespace {

// The constant exists for its initialiser, which enters the factory in the registry under the
// class name during static initialisation.
const bool registeredCTailPipe = GetRoomClassRegistry().Register(CTailPipe::GetClassStaticName(), &CTailPipe::Create);

const aVec2 TailPipeGlintPoint(575.f, 337.f);

} // namespace

std::unique_ptr<CRoomBase> CTailPipe::Create() { return std::make_unique<CTailPipe>(); }

void CTailPipe::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeBase<CRoomBase>(unit, *this);
}

void CTailPipe::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    // Without a hub the pointer is null, and Glinting() then switches off the firing, stepping and
    // drawing together.
    m_glint = m_hub ? m_hub->FindParticle("Glint", "") : nullptr;
}

bool CTailPipe::Glinting()
{
    // Looked up on each call, so the glint ends as soon as the tweezers hide FABRIC, with no
    // separate stop.
    const CSpyItem* fabric = FindItem("FABRIC");
    return m_glint && fabric && fabric->IsVisible();
}

void CTailPipe::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    if (Glinting())
        m_glint->FireAt(TailPipeGlintPoint);
}

uint32_t CTailPipe::Update(float dt, bool paused)
{
    if (Glinting())
        m_glint->Update(dt);
    return CRoomBase::Update(dt, paused);
}

void CTailPipe::Render()
{
    CRoomBase::Render();
    if (Glinting())
        m_glint->Render();
}

void CTailPipe::FinishPickItem()
{
    CInventoryInterface* inventory = PuzzleRoom::CurrentInventory(*this);
    // Decided before the base call, so the test does not depend on what that call leaves in
    // GetPickedItem(). A quarter picked before the sample fails HasItem(), and requiring PUZZLEWON
    // to be hidden keeps the done message from coming twice.
    const bool won = PuzzleRoom::IsNamed(GetPickedItem(), "QUARTER1") && inventory &&
                     inventory->HasItem("FABRIC_SAMPLE") && !IsItemShown("PUZZLEWON");
    if (won)
        ShowItem("PUZZLEWON", true);
    CRoomBase::FinishPickItem();
    if (won)
        ShowMessage("mira_tailpipe_done", true);
}

void CTailPipe::Cheat()
{
    CRoomBase::Cheat();
    // A room already won returns here, before the inventory is touched.
    CSpyItem* won = FindItem("PUZZLEWON");
    if (won && won->IsVisible())
        return;
    if (CInventoryInterface* inventory = PuzzleRoom::CurrentInventory(*this)) {
        if (!inventory->HasItem("FABRIC_SAMPLE"))
            inventory->PutItem("FABRIC_SAMPLE");
    }
    // Hides both stages with their "#M_" items, whichever of them the player had reached.
    for (const char* name : {"FABRIC", "#M_FABRIC", "FABRIC_EXTRACTED", "#M_FABRIC_EXTRACTED"})
        ShowItem(name, false);
    ShowItem("PUZZLEWON", true);
}

void CTailPipe::Win()
{
    ShowItem("PUZZLEWON", true);
    ShowMessage("mira_tailpipe_done", true);
}

bool CTailPipe::OnHint()
{
    // The quarter is the default: it stands when the room is not won and neither stage of the
    // fabric is shown.
    const char* key = "HINT_PIPE_QUARTER";
    if (IsItemShown("PUZZLEWON"))
        key = "HINT_PIPE_DONE";
    else if (IsItemShown("FABRIC"))
        key = "HINT_PIPE_TWEEZERS";
    else if (IsItemShown("FABRIC_EXTRACTED"))
        key = "HINT_PIPE_KIT";
    ShowMessage(key, true);
    return false;
}

bool CTailPipe::OnClick(float dt)
{
    if (PuzzleRoom::LeftPressed() && !m_itemOnCursor) {
        if (PuzzleRoom::IsNamed(m_focusedItem, "#M_FABRIC")) {
            ShowMessage("mira_fabric_stuck", true);
            return true;
        }
        if (PuzzleRoom::IsNamed(m_focusedItem, "#M_FABRIC_EXTRACTED")) {
            ShowMessage("mira_fabric_out", true);
            return true;
        }
    }
    return CRoomBase::OnClick(dt);
}

bool CTailPipe::OnClickWithItem(float dt)
{
    if (!PuzzleRoom::LeftPressed())
        return CRoomBase::OnClickWithItem(dt);
    if (PuzzleRoom::IsNamed(m_itemOnCursor, "TWEEZERS") && PuzzleRoom::IsNamed(m_focusedItem, "#M_FABRIC")) {
        m_entryWordEnds = true; // the tool did its work, and goes back
        ReleaseItemOnCursor(false);
        ShowItem("FABRIC", false);
        ShowItem("#M_FABRIC", false);
        ShowItem("FABRIC_EXTRACTED", true);
        ShowItem("#M_FABRIC_EXTRACTED", true);
        return true;
    }
    if (PuzzleRoom::IsNamed(m_itemOnCursor, "TEST_KIT") &&
        PuzzleRoom::IsNamed(m_focusedItem, "#M_FABRIC_EXTRACTED")) {
        m_entryWordEnds = true; // the tool did its work, and goes back
        ReleaseItemOnCursor(false);
        ShowItem("FABRIC_EXTRACTED", false);
        ShowItem("#M_FABRIC_EXTRACTED", false);
        // The sample's pick starts from the mouse position, or from (0, 0) without an input
        // server.
        int x = 0, y = 0;
        if (auto* input = aInputServer::Get())
            input->GetMousePos(x, y);
        CSpyItem* sample = m_roomsManager ? m_roomsManager->GetItem("Inventory", "FABRIC_SAMPLE") : nullptr;
        PickItem(sample, true, float(x), float(y));
        CSpyItem* quarter = FindItem("QUARTER1");
        // A missing or hidden quarter counts as taken. If it is still visible, the win waits for
        // FinishPickItem() when the quarter is picked.
        if (!quarter || !quarter->IsVisible())
            Win();
        return true;
    }
    // Another tool on the fabric: the one that works is named, the tool kept.
    if (m_itemOnCursor && !PuzzleRoom::IsNamed(m_itemOnCursor, "TWEEZERS") &&
        PuzzleRoom::IsNamed(m_focusedItem, "#M_FABRIC")) {
        ShowMessage("mira_fabric_needs_tweezers", true);
        return true;
    }
    // The tweezers used again on the fabric they pulled out also end here, and get the word about
    // the kit.
    if (m_itemOnCursor && !PuzzleRoom::IsNamed(m_itemOnCursor, "TEST_KIT") &&
        PuzzleRoom::IsNamed(m_focusedItem, "#M_FABRIC_EXTRACTED")) {
        ShowMessage("mira_fabric_needs_kit", true);
        return true;
    }
    return CRoomBase::OnClickWithItem(dt);
}
