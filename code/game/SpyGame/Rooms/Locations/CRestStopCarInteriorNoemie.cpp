/*
 * Plays a car interior where things can be examined and operated, and where the test kit takes a
 * sample of the spilled coffee. A click passes through OnClick, which may redirect it to the open
 * letter, and OnClickAtFocusedItem, which first speaks about the item and then works it. Presses
 * on the ashtray only set flags, and Update carries out the fade. The sample ends with
 * LOCATIONFINISHED2, shown by whichever of OnClickWithItem and FinishPickItem finds the swab in
 * the bag.
 */
#include "CRestStopCarInteriorNoemie.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/sound/aSound.h"

namespace {

const bool registeredCRestStopCarInteriorNoemie = GetRoomClassRegistry().Register(CRestStopCarInteriorNoemie::GetClassStaticName(),
                                                        &CRestStopCarInteriorNoemie::Create);

// Alpha per second: a full fade takes a third of a second.
constexpr float AshtrayFadeSpeed = 3.f;

} // namespace

std::unique_ptr<CRoomBase> CRestStopCarInteriorNoemie::Create()
{
    return std::make_unique<CRestStopCarInteriorNoemie>();
}

// The base class gets the sound names, and the code below asks for sounds by these same strings,
// so a name changed here must be changed there too.
CRestStopCarInteriorNoemie::CRestStopCarInteriorNoemie()
    : CCarInterior({"smokedcar_door_locked", "smokedcar_rolldown_buttons", "smokedcar_radio", "smokedcar_radio_on",
                    "smokedcar_radio_off", "smokedcar_ashtray", "smokedcar_briefcase", "smokedcar_cell_phone",
                    "smokedcar_letter", "smokedcar_glove_compartment", "smokedcar_lipstick_on_glass",
                    "smokedcar_book", "smokedcar_gear_shift", "smokedcar_spill_coffee", "smokedcar_vent"})
{
}

// The base call goes to CRoomBase directly, so the car's own state is written here. The order of
// the flags in the list is part of the save layout: add or move one and older saves are read
// differently.
void CRestStopCarInteriorNoemie::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeBase<CRoomBase>(unit, *this);
    aSerialize::SerializeString(unit, m_pendingMessage);
    for (bool* flag : {&m_radioOn, &m_ashtrayOpening, &m_ashtrayClosing, &m_caseContentAppearing,
                       &m_letterMessagePending, &m_gloveOpening, &m_gloveClosing})
        aSerialize::SerializeValue(unit, *flag);
    SerializeSounds(unit);
}

void CRestStopCarInteriorNoemie::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    // Sounds are read only on a real load. The item list that follows names the things this room's
    // logic relies on.
    ReadSounds();
    CheckItems("CRestStopCarInteriorNoemie",
               {"#M_RADIO", "RADIO_ON", "ASHTRAY_CLOSED", "ASHTRAY_OPENED", "GLOVE_COMPARTMENT",
                "GLOVE_COMPARTMENT_OPENED", "GEAR_SHIFT", "LETTER", "LETTER_AND_PHOTO_INSET", "SLOSHED_COFFE",
                "COFFESAMPLE_TAKEN", "LOCATIONFINISHED2"});
}

// Clears the pending comment along with the flags, so no line or half-done movement from an
// earlier game goes on. StartRadio comes last, after m_radioOn has been set to off.
void CRestStopCarInteriorNoemie::Reset()
{
    if (m_state <= StateQueued)
        return;
    CRoomBase::Reset();
    m_radioOn = false;
    m_pendingMessage.clear();
    m_commentSound = nullptr;
    m_ashtrayOpening = m_ashtrayClosing = m_caseContentAppearing = m_letterMessagePending = false;
    m_gloveOpening = m_gloveClosing = false;
    StartRadio();
}

void CRestStopCarInteriorNoemie::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    // Leave mutes the radio without clearing m_radioOn, so a radio left playing is heard again
    // here.
    if (m_radioOn)
        SetRadioVolume(1.f);
    // The first visit overrides the step above: the radio is set to off, its presets are hidden
    // and the volume goes to 0.
    if (m_personage && m_personage->GetRoomEnterCount(m_name) == 1) {
        UpdateHintItems();
        Show("#P_PRESET01", false);
        Show("#P_PRESET02", false);
        m_radioOn = false;
        SetRadioVolume(0.f);
    }
}

void CRestStopCarInteriorNoemie::Leave()
{
    CRoomBase::Leave();
    if (m_radioOn)
        SetRadioVolume(0.f);
}

void CRestStopCarInteriorNoemie::StepAshtray(float dt)
{
    CSpyItem* shut = FindItem("ASHTRAY_CLOSED");
    if (!shut)
        return;
    if (m_ashtrayOpening) {
        float a = shut->GetAlpha() - AshtrayFadeSpeed * dt;
        if (a <= 0.f) {
            a = 0.f;
            m_ashtrayOpening = false;
            // A fully faded lid is also hidden. OperateDevice has to show it again before the
            // closing fade can be seen.
            shut->SetVisible(false);
        }
        shut->SetAlpha(a, false);
    } else if (m_ashtrayClosing) {
        float a = shut->GetAlpha() + AshtrayFadeSpeed * dt;
        if (a >= 1.f) {
            a = 1.f;
            m_ashtrayClosing = false;
        }
        shut->SetAlpha(a, false);
    }
}

// The comment, ashtray, glove compartment and radio are stepped before the base update, so the
// base works with their new state.
uint32_t CRestStopCarInteriorNoemie::Update(float dt, bool paused)
{
    StepComment();
    StepAshtray(dt);
    StepGlove(dt);
    StepRadio(dt);
    return CRoomBase::Update(dt, paused);
}

// Speaks about the item found under the cursor, while OperateDevice works on m_focusedItem. An
// empty spot says nothing.
void CRestStopCarInteriorNoemie::ExamineItem()
{
    CSpyItem* item = FindItemUnderCursor();
    if (!item)
        return;
    if (Is(item, "ROLLDOWN_BUTTONS")) {
        Comment("smokedcar_rolldown_buttons", "RollDown_WithoutVelora");
    } else if (Is(item, "DOOR_LOCK_KNOB")) {
        Comment("smokedcar_door_locked", "DoorLock_WithoutVelora");
    } else if (Is(item, "BRIEFCASE_OPEN")) {
        // The briefcase has no comment while NOTEBOOK_ONCURSOR is held; the coffee likewise falls
        // silent once the swab is held.
        if (!Holds("NOTEBOOK_ONCURSOR")) {
            Comment("smokedcar_briefcase", "Briefcase_WithoutVelora");
        }
    } else if (Is(item, "BOOK")) {
        Comment("smokedcar_book", "Book_WithoutVelora");
    } else if (Is(item, "LETTER")) {
        PuzzleRoom::PlaySound(Sound("smokedcar_letter"));
        // The letter stays where it lies, to be read again.
        Show("LETTER_AND_PHOTO_INSET", true);
        SayAbout("Letter_WithoutVelora");
    } else if (Is(item, "SLOSHED_COFFE")) {
        if (!Holds("COTTON_SWAB_INV"))
            SayAbout("CoffeeSpill_WithoutVelora");
    }
}

void CRestStopCarInteriorNoemie::OperateDevice()
{
    CSpyItem* focused = m_focusedItem;
    // Devices common to the car interiors get the first chance, and a press they take goes no
    // further.
    if (OperateShared(focused))
        return;
    // Presses during a fade are ignored, so opening and closing cannot both be set.
    const bool ashtrayIdle = !m_ashtrayOpening && !m_ashtrayClosing;
    if (Is(focused, "ASHTRAY_CLOSED")) {
        if (ashtrayIdle) {
            m_ashtrayOpening = true;
            PuzzleRoom::RestartSound(Sound("smokedcar_ashtray"));
        }
    } else if (Is(focused, "ASHTRAY_OPENED")) {
        if (ashtrayIdle) {
            m_ashtrayClosing = true;
            PuzzleRoom::RestartSound(Sound("smokedcar_ashtray"));
            // The alpha is set to 0 before the lid is shown; the other way round, it could appear
            // solid before fading in.
            SetAlphaOf("ASHTRAY_CLOSED", 0.f);
            Show("ASHTRAY_CLOSED", true);
        }
    } else if (Is(focused, "GLOVE_COMPARTMENT")) {
        OpenGlove();
    } else if (Is(focused, "GLOVE_COMPARTMENT_OPENED")) {
        ShutGlove();
    }
}

bool CRestStopCarInteriorNoemie::OnClick(float dt)
{
    // The open letter takes a press anywhere and closes: the car beneath waits.
    if (CSpyItem* inset = PuzzleRoom::InsetTakingPress(*this, m_focusedItem, {"LETTER_AND_PHOTO_INSET"}))
        m_focusedItem = inset;
    return CRoomBase::OnClick(dt);
}

bool CRestStopCarInteriorNoemie::OnClickAtFocusedItem()
{
    // Each click answers for its own thing: the word on the last one ends.
    EndWordAbout();
    ExamineItem();
    OperateDevice();
    return CRoomBase::OnClickAtFocusedItem();
}

// Turns the kit into a swab: the kit is released, the swab is picked from the "Inventory" room,
// and the spill is marked as used. The checks for a held swab and for COFFESAMPLE_TAKEN keep the
// sample from being taken twice, even after the swab has left the bag.
bool CRestStopCarInteriorNoemie::OnClickWithItem(float dt)
{
    if (!PuzzleRoom::LeftPressed() || !m_focusedItem || !m_itemOnCursor || !Is(m_itemOnCursor, "TEST_KIT") ||
        !Is(m_focusedItem, "SLOSHED_COFFE") || Holds("COTTON_SWAB_INV") || Visible("COFFESAMPLE_TAKEN"))
        return CRoomBase::OnClickWithItem(dt);
    m_entryWordEnds = true; // the tool did its work, and goes back
    ReleaseItemOnCursor(false);
    // Refreshes the mouse position, which the swab's pick uses as its starting point.
    ReadMouse();
    CSpyItem* swab = m_roomsManager ? m_roomsManager->GetItem("Inventory", "COTTON_SWAB_INV") : nullptr;
    if (swab)
        PickItem(swab, true, float(m_mouseX), float(m_mouseY));
    Show("COFFESAMPLE_TAKEN", true);
    SetCursor("SLOSHED_COFFE", "default");
    // The car's first line ends: the balloon tells the sample and the kit.
    ShowMessage("SampleTaken_KitKept", true);
    // If the swab is not in the bag yet, FinishPickItem makes the same check when a pick ends.
    if (HasCottonSwab())
        Show("LOCATIONFINISHED2", true);
    return true;
}

void CRestStopCarInteriorNoemie::FinishPickItem()
{
    // Taken before the base call, which finishes the pick and may change both the state and
    // m_pickedItem.
    CSpyItem* picked = m_state == StatePicked ? m_pickedItem : nullptr;
    CRoomBase::FinishPickItem();
    // When the finished pick belonged to an inset, closing it is all there is to do.
    if (CloseInset(picked))
        return;
    if (m_personage && HasCottonSwab())
        Show("LOCATIONFINISHED2", true);
}

void CRestStopCarInteriorNoemie::Cheat()
{
    CRoomBase::Cheat();
    if (!m_personage)
        return;
    CInventoryInterface& inventory = m_personage->GetInventory();
    // The check keeps a second swab out of the bag if the player already has one.
    if (!inventory.HasItem("COTTON_SWAB_INV"))
        inventory.PutItem("COTTON_SWAB_INV");
    Show("LOCATIONFINISHED2", true);
    SetCursor("SLOSHED_COFFE", "default");
}

// A finished sample decides first, and the swab then selects between the two closing hints. Before
// that, the kit counts as held both in the bag and on the cursor, so picking it up does not bring
// back HINT_NOEMIE_KIT.
bool CRestStopCarInteriorNoemie::OnHint()
{
    // Once the lab has the swab, it is no longer in the bag.
    if (Visible("COFFESAMPLE_TAKEN") || Visible("LOCATIONFINISHED2"))
        ShowMessage(HasCottonSwab() ? "HINT_NOEMIE_DONE" : "HINT_NOEMIE_DONE_LAB", true);
    else if (Holds("TEST_KIT") || Is(m_itemOnCursor, "TEST_KIT"))
        ShowMessage("HINT_NOEMIE_SAMPLE", true);
    else
        ShowMessage("HINT_NOEMIE_KIT", true);
    return false;
}

bool CRestStopCarInteriorNoemie::HasCottonSwab() const { return Holds("COTTON_SWAB_INV"); }
