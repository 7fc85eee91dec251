/*
 * Shows the solved panel behind a screwed lid, so that removing the last screw is all there is to
 * do. Reset builds the controls, puts the columns in the shared order and sets everything to its
 * target; later input goes to the screws, and no call here picks up a wire or turns a switch. The
 * column order is the one thing taken from the other panel, and a load may bring a different one.
 */
#include "CLightingPanelInv3.h"

#include "game/SpyGame/Rooms/RoomClassRegistry.h"

#include "umbr/kernel/aSerializeChild.h"

namespace {

const bool registeredCLightingPanelInv3 =
    GetRoomClassRegistry().Register(CLightingPanelInv3::GetClassStaticName(), &CLightingPanelInv3::Create);

} // namespace

std::unique_ptr<CRoomBase> CLightingPanelInv3::Create() { return std::make_unique<CLightingPanelInv3>(); }

void CLightingPanelInv3::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    // Wires and switches are not saved, since Reset puts them at their targets anyway.
    aSerialize::SerializeBase<CRoomBase>(unit, *this);
    if (m_screws)
        aSerialize::SerializeChild(unit, *m_screws);
    SerializeColumnOrder(unit);
    // Reset may have arranged the columns by another order, so the loaded one has to be applied
    // again.
    if (unit.mode == aSerialize::aSerializeUnit::MODE_LOAD)
        ApplyColumnOrder();
}

void CLightingPanelInv3::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    ReadPanelItems();
}

void CLightingPanelInv3::Reset()
{
    if (m_state <= StateQueued)
        return;
    CRoomBase::Reset();
    // Stands in when no order has been drawn yet, and leaves every column at its own place.
    if (g_lightingPanelColumnOrder.empty())
        g_lightingPanelColumnOrder = {0, 1, 2, 3, 4, 5, 6};
    RebuildControls(this, this);
    // No delegate is given, because this room does not react to switches.
    CreateTouchSwitches(nullptr);
    if (!g_lightingPanelColumnOrder.empty())
        ApplyColumnOrder();
    // The switches go first: OnWireConnected lights a highlight through IsColumnLit, which also
    // needs both switches of the column at their targets.
    for (const auto& control : m_switches)
        control->SetTargetState();
    if (m_wires)
        m_wires->ConnectAllRight();
}

uint32_t CLightingPanelInv3::Update(float dt, bool paused)
{
    if (m_screws)
        m_screws->Update(dt, paused);
    return CRoomBase::Update(dt, paused);
}

void CLightingPanelInv3::Cheat()
{
    CRoomBase::Cheat();
    // Just the screws are taken off here; the lid and the answers are changed in OnScrewRemoved.
    if (m_screws)
        m_screws->RemoveAllScrews();
}

bool CLightingPanelInv3::OnClickWithItem(float dt)
{
    if (m_screws && m_screws->OnUseItem(m_itemOnCursor, m_focusedItem))
        return true;
    return CRoomBase::OnClickWithItem(dt);
}

void CLightingPanelInv3::RenderItems()
{
    CRoomBase::RenderItems();
    RenderPanel();
}

void CLightingPanelInv3::OnScrewRemoved(CScrewsManager*, CSpyItem*)
{
    if (!m_screws || !m_screws->GetScrews().empty())
        return;
    ReleaseItemOnCursor(false);
    // Nothing remains to be set once the lid is off, so the win is shown in the same step as the
    // opening.
    Show("LID", false);
    Show("LID_OPEN", true);
    Show("ANSWERS", true);
    Show("PUZZLEWON", true);
}

void CLightingPanelInv3::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    SayWhereAScrewdriverIs("mira_panel2_no_screwdriver");
}

bool CLightingPanelInv3::OnHint()
{
    const char* hint = "HINT_PANEL2_READ";
    if (Visible("LID"))
        hint = HoldsScrewdriver() ? "HINT_PANEL2_SCREWS" : "HINT_PANEL2_SCREWDRIVER";
    ShowMessage(hint, true);
    return false;
}

void CLightingPanelInv3::OnWireConnected(int32_t clamp) { UpdateClampHighlight(uint32_t(clamp)); }

void CLightingPanelInv3::OnRenderWires() { RenderHighlights(); }
