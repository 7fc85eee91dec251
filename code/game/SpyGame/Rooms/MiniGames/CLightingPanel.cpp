/*
 * Runs a puzzle in which a lid is unscrewed, then switches are set and wires are plugged into
 * clamps until every column of the panel is right. Reset builds the controls and draws a column
 * order, so it has to run before clicks, saving or drawing find anything to work with. Mouse input
 * goes through OnClick and OnClickWithItem to the switches and wires, and their callbacks redraw
 * highlights and town lamps, count changes and look for the win. Progress is read mostly from
 * which room items are visible: "LID", "LID_OPEN", "ANSWERS" and "PUZZLEWON" act as the puzzle's
 * state.
 */
#include "CLightingPanel.h"

#include "PuzzleRoom.h"
#include "RoomHelpers.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/sound/aSerializeSound.h"
#include "umbr/util/aRandom.h"

#include <functional>

namespace {

// Initialising this constant runs Register at program start, which ties the class name to Create
// so that the room can be built by name.
const bool registeredCLightingPanel = GetRoomClassRegistry().Register(CLightingPanel::GetClassStaticName(), &CLightingPanel::Create);

const char* const Manual = "LIGHTING_PANEL_MANUAL";
const char* const Screwdriver = "SCREWDRIVER_INV2";
// Indexed by column number and not by the place where the column is shown, so shuffling the panel
// does not change which lamp a column lights. It needs one name for each of the seven columns.
const char* const Lamps[] = {"TownSquare:LIGHT1", "TownSquare:LIGHT2",     "TownSquare:LIGHT3",    "TownSquare:LIGHT4",
                             "TownSquare:LIGHT5", "TownSquare:LIGHT_LEFT", "TownSquare:LIGHT_RIGHT"};

} // namespace

std::unique_ptr<CRoomBase> CLightingPanel::Create() { return std::make_unique<CLightingPanel>(); }

void CLightingPanel::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeBase<CRoomBase>(unit, *this);
    // Nothing here records whether a child was written, so a load needs the same controls to exist
    // as at the save, with the switches in the same number and order.
    if (m_screws)
        aSerialize::SerializeChild(unit, *m_screws);
    if (m_wires)
        aSerialize::SerializeChild(unit, *m_wires);
    for (auto& control : m_switches)
        aSerialize::SerializeChild(unit, *control);
    aSerialize::SerializeValue(unit, m_allClampsRight);
    aSerialize::SerializeValue(unit, m_changesLeft);
    // The list holds reference wrappers so that a load writes into the members themselves; a list
    // of plain pointers would receive the loaded values in copies.
    for (aSound*& sound : {std::ref(m_soundOpening), std::ref(m_soundChange), std::ref(m_soundSocket),
                           std::ref(m_soundSolve)})
        aSerialize::SerializeSound(unit, sound);
    SerializeColumnOrder(unit);
}

void CLightingPanel::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    ReadPanelItems();
    m_soundOpening = GetSound("panel_opening");
    m_soundChange = GetSound("panel_change");
    m_soundSocket = GetSound("panel_socket");
    m_soundSolve = GetSound("solve");
}

void CLightingPanel::Reset()
{
    if (m_state <= StateQueued)
        return;
    CRoomBase::Reset();
    GetRoomFlags()[2] = 0;
    // The same object is passed twice because it is the delegate of both the screws and the wires.
    // Switches and wires must exist before ShuffleColumns, which moves them, and before
    // UpdateTownSquareLights, which returns at once without wires.
    RebuildControls(this, this);
    m_changesLeft = ChangesWithoutManual;
    CreateTouchSwitches(this);
    m_allClampsRight = false;
    ShuffleColumns();
    UpdateTownSquareLights();
}

// Draws without repeats by taking entries out of a shrinking pool. With seven columns, a first
// random value of 9 gives 9 % 7 = 2, so column 2 comes first and the pool becomes 0, 1, 3, 4, 5,
// 6; another 9 gives 9 % 6 = 3, which picks column 4. The result is written into the shared order,
// so the other panel shows it too.
void CLightingPanel::ShuffleColumns()
{
    std::vector<uint32_t>& order = g_lightingPanelColumnOrder;
    order.clear();
    std::vector<uint32_t> pool(m_numberItems.size());
    for (size_t i = 0; i < pool.size(); ++i)
        pool[i] = uint32_t(i);
    while (!pool.empty()) {
        // The last one is taken without a draw.
        const size_t k = pool.size() == 1 ? 0 : size_t(a_rand()) % pool.size();
        order.push_back(pool[k]);
        pool.erase(pool.begin() + std::ptrdiff_t(k));
    }
    ApplyColumnOrder();
}

void CLightingPanel::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    SayWhereAScrewdriverIs("mira_panel_no_screwdriver");
    // Cleared on entry so that the remark about a wrong setting can be heard again on this visit.
    m_saidSetWrong = false;
    // Open and not yet lit: the line says where the setting is written.
    if (!m_returning && !Visible("LID") && !Visible("PUZZLEWON")) {
        m_entryWord = "mira_panel_open";
        ShowMessage(m_entryWord, true);
    }
    // The button needs a way through the lid and the manual, either held or already laid in. Cheat
    // asks for the first of these but not for the manual.
    if ((Holds(Screwdriver) || Visible("LID_OPEN")) && (Holds(Manual) || Visible("ANSWERS")) && !Visible("PUZZLEWON"))
        PuzzleRoom::OfferSolveButton(*this, true);
}

uint32_t CLightingPanel::Update(float dt, bool paused)
{
    if (m_screws)
        m_screws->Update(dt, paused);
    // Wires have no time step here; a pause just locks them, and the first call without a pause
    // unlocks them again.
    if (m_wires)
        m_wires->SetLocked(paused);
    return CRoomBase::Update(dt, paused);
}

void CLightingPanel::RenderItemOnCursor()
{
    // While the wires are busy with a carried wire, the room's own cursor drawing is left out.
    if (!m_wires || m_wires->IsIdle())
        CRoomBase::RenderItemOnCursor();
}

void CLightingPanel::RenderItems()
{
    CRoomBase::RenderItems();
    RenderPanel();
}

void CLightingPanel::Cheat()
{
    CRoomBase::Cheat();
    if (!Visible("PUZZLEWON") && (Holds(Screwdriver) || Visible("LID_OPEN")))
        SolvePuzzle();
}

bool CLightingPanel::OnHint()
{
    const bool manual = Holds(Manual) || (m_itemOnCursor && m_itemOnCursor->IsName(Manual));
    const char* hint = "HINT_PANEL_LIT";
    // The tests follow the order of play, and the first that holds decides the hint, so a shut lid
    // wins over everything behind it.
    if (Visible("LID"))
        hint = "HINT_PANEL_SCREWS";
    else if (Visible("PUZZLEWON"))
        hint = "HINT_PANEL_LIT";
    else if (Visible("ANSWERS"))
        hint = "HINT_PANEL_SET";
    else
        hint = manual ? "HINT_PANEL_LAY_MANUAL" : "HINT_PANEL_MANUAL";
    ShowMessage(hint, true);
    return false;
}

bool CLightingPanel::Blind()
{
    // The manual on the cursor is carried too.
    const bool carried = Holds(Manual) || (m_itemOnCursor && m_itemOnCursor->IsName(Manual));
    // The counter is not refilled when the manual turns up; carrying the manual or laying it in
    // lifts the block even at 0.
    return m_changesLeft == 0 && !carried && !Visible("ANSWERS");
}

bool CLightingPanel::OnClick(float dt)
{
    // The screwed lid says how it opens, and where a screwdriver is when none is held.
    if (Visible("LID") && PuzzleRoom::LeftPressed() && m_focusedItem &&
        (m_focusedItem->IsName("LID") || m_focusedItem->GetName().rfind("SCREW", 0) == 0)) {
        ShowMessage(Holds(Screwdriver) ? "LidScrewdriverHeld" : "LidNoScrewdriver", true);
        return true;
    }
    if (!Visible("LID") && !Visible("PUZZLEWON") && PuzzleRoom::LeftPressed()) {
        // A blind player gets the message, but the click still goes on to the base class below.
        if (Blind()) {
            ShowMessage("WithoutPaper", true);
        } else {
            ReadMouse();
            if (CTouchSwitchControl* control = FindSwitchAt(float(m_mouseX), float(m_mouseY))) {
                control->NextState();
                return true;
            }
            // This has to come before PickWire, or a wire that already sits on its own clamp could
            // be pulled out again.
            if (IsOnRightWire(m_focusedItem)) {
                ShowMessage("mira_panel_wire_right", true);
                return true;
            }
            if (m_wires && m_wires->PickWire(m_focusedItem))
                return true;
        }
    }
    return CRoomBase::OnClick(dt);
}

bool CLightingPanel::OnClickWithItem(float dt)
{
    const bool pressed = PuzzleRoom::LeftPressed();
    // A press of the screwdriver on the shut lid is answered with how it turns.
    if (pressed && Visible("LID") && m_itemOnCursor && m_itemOnCursor->IsName(Screwdriver) && m_focusedItem &&
        (m_focusedItem->IsName("LID") || m_focusedItem->GetName().rfind("SCREW", 0) == 0))
        ShowMessage("ScrewdriverPressed", true);
    // Asked on every call, pressed or not, and before the tests for the manual and the wires, so
    // the screws get the first say about the item on the cursor.
    if (m_screws && m_screws->OnUseItem(m_itemOnCursor, m_focusedItem))
        return true;
    // Just the press is stopped here. A release passes on, so a wire that is already being dragged
    // can still be dropped after the changes have run out.
    if (Blind() && pressed) {
        ShowMessage("WithoutPaper", true);
        return CRoomBase::OnClickWithItem(dt);
    }
    if (pressed && m_focusedItem && m_focusedItem->IsName("LID_OPEN") && m_itemOnCursor &&
        m_itemOnCursor->IsName(Manual)) {
        // From here on "ANSWERS" stands for the manual: Blind turns false and ManualStep stops
        // counting, although the item has left the cursor.
        Show("ANSWERS", true);
        ReleaseItemOnCursor(true);
        ShowMessage("ManualLaidIn", true);
        return true;
    }
    if (m_wires && !m_wires->IsIdle() && (pressed || PuzzleRoom::LeftReleased())) {
        // A wire on its own clamp is not swapped for the one carried.
        m_wires->DragWire();
        const CClamp* clamp = m_wires->FindClampAt(m_wires->GetEndPos());
        if (clamp && clamp->IsRightWire()) {
            if (pressed)
                ShowMessage("mira_panel_wire_right", true);
            return true;
        }
    }
    // Two ways of plugging in are served: a press tries PutWire, while a call without a press
    // moves the wire along and then tries DropWire.
    if (m_wires) {
        if (pressed) {
            if (m_wires->PutWire())
                return true;
        } else {
            m_wires->DragWire();
            if (m_wires->DropWire())
                return true;
        }
    }
    return CRoomBase::OnClickWithItem(dt);
}

void CLightingPanel::PlaySound(aSound* sound) { PuzzleRoom::PlaySound(sound); }

bool CLightingPanel::IsOnRightWire(const CSpyItem* item) const
{
    if (!m_wires || !item)
        return false;
    // An item can be the clamp's own object or the bunch of a hanging wire. The null test on the
    // found wire keeps an unrelated item from matching by way of an empty pointer.
    const CWire* hanging = m_wires->FindWireByBunch(item);
    for (const auto& clamp : m_wires->GetClamps())
        if (clamp->IsRightWire() && (clamp->GetObject() == item || (hanging && clamp->GetWire() == hanging)))
            return true;
    return false;
}

void CLightingPanel::OnScrewRemoved(CScrewsManager*, CSpyItem*)
{
    // Called for each screw, but the lid opens when the last one is gone: with four screws, the
    // first three calls end here.
    if (!m_screws || !m_screws->GetScrews().empty())
        return;
    m_entryWordEnds = true; // the tool did its work, and goes back
    ReleaseItemOnCursor(false);
    // The two items change together, because a hidden "LID" frees the switches and wires while a
    // visible "LID_OPEN" takes the manual.
    Show("LID", false);
    Show("LID_OPEN", true);
    PlaySound(m_soundOpening);
    ShowMessage("mira_panel_open", true);
}

void CLightingPanel::OnSwitchStateChanged(CTouchSwitchControl* control, uint32_t)
{
    PlaySound(m_soundChange);
    UpdateTownSquareLights();
    // The win is looked for before SayIfSetWrong, which stays silent once "PUZZLEWON" is shown.
    CheckWin();
    ManualStep();
    // Switches 0 to 6 and 7 to 13 belong to the same seven columns, so switch 9 gives 9 % 7 = 2,
    // the column of switch 2.
    UpdateClampHighlight(GetSwitchIndex(control) % Columns);
    SayIfSetWrong();
}

void CLightingPanel::OnAllClampsRight()
{
    // The flag is kept because the clamps may be right long before the switches are. CheckWin runs
    // from here and from OnSwitchStateChanged, so either half may be finished last.
    m_allClampsRight = true;
    CheckWin();
}

void CLightingPanel::OnWireTaken() { m_allClampsRight = false; }

void CLightingPanel::OnWireConnected(int32_t clamp)
{
    // Plugging in counts as a change and pulling out does not, so moving a wire without the manual
    // costs one change: 3 left becomes 2.
    ManualStep();
    UpdateClampHighlight(uint32_t(clamp));
    UpdateTownSquareLights();
    PlaySound(m_soundSocket);
    SayIfSetWrong();
}

void CLightingPanel::OnWireDisconnected(int32_t clamp)
{
    UpdateClampHighlight(uint32_t(clamp));
    UpdateTownSquareLights();
}

void CLightingPanel::OnRenderWires() { RenderHighlights(); }

void CLightingPanel::UpdateTownSquareLights()
{
    if (!m_wires)
        return;
    // All columns are gone through, since a wire moved between clamps can change more than one. A
    // lamp that is not found is passed over.
    for (uint32_t c = 0; c < Columns; ++c)
        if (CSpyItem* lamp = m_flags.Find(m_roomsManager, Lamps[c]))
            lamp->SetVisible(IsColumnLit(c));
}

void CLightingPanel::ManualStep()
{
    if (Holds(Manual) || Visible("ANSWERS"))
        return;
    // Without the manual the count goes 3, 2, 1, 0, and the message comes with the third change,
    // from which point Blind holds.
    if (m_changesLeft != 0)
        --m_changesLeft;
    if (m_changesLeft == 0)
        ShowMessage("WithoutPaper", true);
}

bool CLightingPanel::SetWrong() const
{
    // The size test protects the indexing of the first seven switches below.
    if (!m_wires || m_wires->GetClamps().empty() || m_switches.size() < Columns)
        return false;
    for (const auto& clamp : m_wires->GetClamps())
        if (!clamp->GetWire())
            return false;
    for (uint32_t c = 0; c < Columns; ++c)
        if (!m_switches[c]->IsInTargetState())
            return false;
    // The state switches have passed by now, so a switch found off its target here is a watt
    // switch. If none is found, wires on the wrong clamps are what is left to be wrong.
    for (const auto& control : m_switches)
        if (!control->IsInTargetState())
            return true;
    return !m_wires->AreAllClampsRight();
}

void CLightingPanel::SayIfSetWrong()
{
    // The remark is made on the step from not wrong to wrong. Further changes that leave it wrong
    // are silent, and putting it right arms the remark again.
    const bool wrong = !Blind() && !Visible("PUZZLEWON") && SetWrong();
    if (wrong && !m_saidSetWrong)
        ShowMessage("mira_panel_set_wrong", true);
    m_saidSetWrong = wrong;
}

void CLightingPanel::CheckWin()
{
    for (const auto& control : m_switches)
        if (!control->IsInTargetState())
            return;
    // This relies on the flag kept by OnAllClampsRight and OnWireTaken and does not ask the clamps
    // again.
    if (!m_allClampsRight)
        return;
    if (m_personage && Holds(Manual))
        if (CSpyItem* manual = m_personage->GetInventory().DelItem(Manual))
            manual->SetVisible(false);
    PlaySound(m_soundSolve);
    Show("PUZZLEWON", true);
    ShowMessage("FinalMsg", true);
    PuzzleRoom::OfferSolveButton(*this, false);
}

// Sets every control to its solution and then shows the win outright, so the result does not
// depend on the controls reporting back to CheckWin. A held manual is shown as laid in before it
// leaves the inventory.
void CLightingPanel::SolvePuzzle()
{
    if (m_screws)
        m_screws->RemoveAllScrews();
    for (const auto& control : m_switches)
        control->SetTargetState();
    if (m_wires)
        m_wires->ConnectAllRight();
    ShowMessage("FinalMsg", true);
    if (m_personage && Holds(Manual)) {
        Show("ANSWERS", true);
        if (CSpyItem* manual = m_personage->GetInventory().DelItem(Manual))
            manual->SetVisible(false);
    }
    PlaySound(m_soundSolve);
    Show("PUZZLEWON", true);
    GetRoomFlags()[2] = 0;
}
