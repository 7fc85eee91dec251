/*
 * Runs a scene with a timed first entry, a one-time ambulance drive, a dumpster lid that gives way
 * to a board, and a glint. Reset creates the ambulance mover and arms the entry delay; Entry
 * starts the drive and the glint; Update advances them and holds back the base room's update while
 * the delay runs. Clicks on the dumpster depend on whether DUMPSTER_LID_OPENED is visible, and
 * RenderItems draws the closed lid from the same test. Progress made in other rooms is read
 * through Flag, which asks whether the named item is visible.
 */
#include "game/SpyGame/Rooms/Locations/CRestStop.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/CPersonagesManagerInterface.h"
#include "game/SpyGame/Rooms/CRoomDialogs.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/Locations/FirstVisitGifts.h"
#include "game/SpyGame/Rooms/Locations/ForensicLabDue.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/objects/CSpyObjImage.h"
#include "game/SpyGame/puzzles/CItemsMover.h"
#include "game/shell/Profile.h"

#include "umbr/gfx/aImage.h"
#include "umbr/gfx/aParticleSystem.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/resources/CResManager.h"
#include "umbr/sound/aSerializeSound.h"
#include "umbr/sound/aSound.h"

#include <cstdlib>

namespace {

const bool registeredCRestStop = GetRoomClassRegistry().Register(CRestStop::GetClassStaticName(), &CRestStop::Create);

const std::string BodyDone = "VeloraBody:FINISHED";
const std::string AmbulanceDue = "RestStop:AMBULANCE_DUE";
const std::string TailPipeWon = "TailPipe:PUZZLEWON";
const std::string DumpsterDone = "Dumpster:HO_FINISHED";
const std::string CupPiecesTaken = "Dumpster:CATPIECES_ININV";
const std::string CliffBoard = "RestStopCliffTop:BOARD";
const std::string CupWhole = "RestStopCliffTop:CUP_WHOLE";

// With no input server the answer is false, so no message is closed by accident.
bool AnyButtonPressed()
{
    auto* input = aInputServer::Get();
    return input && input->IsAnyMouseButtonPressed();
}

// A 0..1 channel as a byte: 255 from 1 up, 0 from 0 down, else rounded.
uint32_t ChannelByte(float c)
{
    if (c >= 1.f)
        return 255;
    if (c <= 0.f)
        return 0;
    // Adding 0.5 before the cut rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. The tests
    // above keep out negative values, whose conversion to an unsigned type is undefined.
    return uint32_t(c * 255.f + 0.5f);
}

} // namespace

std::unique_ptr<CRoomBase> CRestStop::Create() { return std::make_unique<CRestStop>(); }

// Both are defined here because the header only forward-declares CItemsMover, and the unique_ptr
// needs the complete type to delete it.
CRestStop::CRestStop() = default;
CRestStop::~CRestStop() = default;

bool CRestStop::MessageVisible() const { return m_ui && m_ui->IsMessageVisible(); }

bool CRestStop::CloseMessageFirst(bool pressed)
{
    // MessageVisible is false without m_ui, so the pointer is known to be set when HideMessage is
    // called.
    if (!pressed || !MessageVisible() || !IsForensicLabDue(*this))
        return false;
    m_ui->HideMessage();
    return true;
}

// The playing sound stands for a drive in progress: when it is silent, the mover is left as it is.
// m_ambulanceMoving is not touched here; Leave clears it itself.
void CRestStop::StopAmbulance()
{
    if (!m_ambulanceSound || !m_ambulanceSound->IsPlaying())
        return;
    m_ambulanceSound->Stop();
    if (m_ambulanceMover)
        m_ambulanceMover->Clear();
}

// The order of the calls is the save layout. m_pressedItem and the looked-up items are not saved;
// the lid items come from AfterLoadInit.
void CRestStop::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeBase<CRoomBase>(unit, *this);
    aSerialize::SerializeValue(unit, m_lidZooming);
    aSerialize::SerializeValue(unit, m_lidZoom);
    aSerialize::SerializeValue(unit, m_lidZoomChangeSpeed);
    aSerialize::SerializeValue(unit, m_entryDialogDelay);
    aSerialize::SerializeValue(unit, m_ambulanceMoving);
    aSerialize::SerializeSound(unit, m_dumpsterOpenSound);
    aSerialize::SerializeSound(unit, m_dumpsterOpenFailSound);
    aSerialize::SerializeSound(unit, m_ambulanceSound);
    // The mover exists only after Reset has made it, hence the check. It comes last, after the
    // fixed fields.
    if (m_ambulanceMover)
        aSerialize::SerializeChild(unit, *m_ambulanceMover);
}

void CRestStop::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    m_lidItem = FindItem("DUMPSTER_LID");
    m_lidOpenedItem = FindItem("DUMPSTER_LID_OPENED");
    // The section without the key leaves the speed at 0 (the file logs the key).
    if (m_settings.SelectSection("Data"))
        m_lidZoomChangeSpeed = float(std::atof(m_settings.GetValue("LidZoomChangeSpeed").c_str()));
    m_dumpsterOpenSound = GetSound("carstop_dumpster_open");
    m_dumpsterOpenFailSound = GetSound("carstop_dumpster_open_fail");
    m_ambulanceSound = GetSound("carstop_emergency_car_leave");
    // May be null, without a hub or when no particle is found, so the users of m_glint test it
    // first.
    m_glint = m_hub ? m_hub->FindParticle("Glint", "") : nullptr;
}

void CRestStop::Reset()
{
    if (m_state <= StateQueued)
        return;
    CRoomBase::Reset();
    m_lidZoom = 1.f;
    m_lidZooming = false;
    // The delay is armed here and not in Entry, so it runs down once per reset and later visits
    // find it at 0.
    m_entryDialogDelay = EntryDialogDelay;
    m_ambulanceMoving = false;
    // A new mover replaces the old one, so nothing of an earlier drive is carried over.
    m_ambulanceMover = std::make_unique<CItemsMover>(this, "AmbulanceOut");
}

void CRestStop::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    CPersonageInterface* personage = m_personages ? m_personages->GetCurrentPersonage() : nullptr;
    // On the first visit the inventory is closed and kept closed. Update allows it again when the
    // entry delay runs out, so the two places belong together.
    if (personage && personage->GetRoomEnterCount(m_name) == 1) {
        if (m_ui) {
            m_ui->HideInventoryPanel(true);
            m_ui->AllowInventoryShow(false);
        }
    }
    const GiftsCarried carried = GiveOnFirstVisit(*this, {"TWEEZERS", "TEST_KIT"});
    // The word names as new only what was not carried yet.
    if (carried != GiftsCarried::None && m_entryWord == "mira_reststop_first") {
        m_entryWord = FirstVisitGiftsWord(m_entryWord, carried);
        ShowMessage(m_entryWord, true);
    }
    // Leave clears m_ambulanceMoving, so this serves a drive that was not ended by leaving, such
    // as one restored from a save.
    if (m_ambulanceSound && m_ambulanceMoving)
        m_ambulanceSound->SetPause(false);
    // This item is the latch for the drive: it is shown when the ambulance starts, so later
    // entries skip the block. If the item is not found, no drive starts.
    CSpyItem* started = FindItem("AMBULANCE_MOVING_STARTED");
    if ((Flag(BodyDone) || Flag(AmbulanceDue)) && started && !started->IsVisible()) {
        PuzzleRoom::PlaySound(m_ambulanceSound);
        m_ambulanceMoving = true;
        if (m_ambulanceMover)
            m_ambulanceMover->Start();
        started->SetVisible(true);
    }
    if (m_glint && !Flag(TailPipeWon))
        m_glint->FireAt(aVec2(GlintX, GlintY));
}

void CRestStop::Leave()
{
    CRoomBase::Leave();
    if (m_glint)
        m_glint->Stop();
    // StopAmbulance comes while the sound may still be playing, since it clears the mover only in
    // that case.
    StopAmbulance();
    m_ambulanceMoving = false;
}

void CRestStop::StopSounds()
{
    CRoomBase::StopSounds();
    StopAmbulance();
}

// Order matters here. The mover and the lab exit are handled before the entry delay, so they go on
// while it runs; the lid, the glint and the base update wait until it is over. A paused room skips
// all the countdowns but still calls the base.
uint32_t CRestStop::Update(float dt, bool paused)
{
    if (IsActive()) {
        if (m_ambulanceSound)
            m_ambulanceSound->SetPause(paused);
        if (!paused) {
            g_profile.journalGuideTrigger = true;
            if (m_ambulanceMover)
                m_ambulanceMover->Update(dt);
            // The way to the lab appears only after the message on screen is gone, which is what
            // CloseMessageFirst helps the player do.
            if (Flag(DumpsterDone) && IsForensicLabDue(*this) && !MessageVisible() && !IsItemShown("GOTO_FORENSICLAB"))
                ShowItem("GOTO_FORENSICLAB", true);
            // The early return below keeps the base room from handling clicks. Even the update
            // that ends the delay returns early, so normal play resumes on the next one.
            if (m_entryDialogDelay > 0.f) {
                m_entryDialogDelay -= dt;
                if (m_entryDialogDelay <= 0.f) {
                    m_entryDialogDelay = 0.f;
                    ShowItem("SHOWENTRYDIALOG", true);
                    if (m_ui)
                        m_ui->AllowInventoryShow(true);
                }
                // A press while the delay runs is kept and answered once it is over.
                ReadMouse();
                if (m_pressed && m_state == StateRunning)
                    KeepPress();
                return StateRunning;
            }
            // Noted before the base update handles the click, so GetEntryItem already returns the
            // pressed item if that click opens another room.
            if (PuzzleRoom::LeftPressed())
                m_pressedItem = FindItemUnderCursor();
            // The lid shrinks at a steady rate and then snaps back to full size. At the default
            // speed of 0.2 it goes from 1 to 0.75 in 1.25 seconds.
            if (m_lidZooming) {
                m_lidZoom -= dt * m_lidZoomChangeSpeed;
                if (m_lidZoom <= LidZoomLow) {
                    m_lidZooming = false;
                    m_lidZoom = 1.f;
                }
            }
            if (m_glint && !Flag(TailPipeWon))
                m_glint->Update(dt);
        }
    }
    return CRoomBase::Update(dt, paused);
}

void CRestStop::Render()
{
    CRoomBase::Render();
    // Drawn after the base room, so the glint lies on top of it.
    if (m_glint && !Flag(TailPipeWon))
        m_glint->Render();
}

void CRestStop::RenderItems()
{
    CRoomBase::RenderItems();
    // The closed lid is drawn by hand so that it can be squashed. Once the opened lid is visible,
    // this drawing stops.
    if (!m_lidItem || !m_lidOpenedItem || m_lidOpenedItem->IsVisible())
        return;
    // The cast gives null for an object of another kind, and the lid is then skipped.
    auto* object = dynamic_cast<CSpyObjImage*>(m_lidItem->GetMainObject());
    aImage* image = object ? object->GetImage() : nullptr;
    if (!image)
        return;
    // Only the height follows m_lidZoom; the width keeps the room's scale.
    const aVec2 scale(m_scale.x, m_scale.y * m_lidZoom);
    // Keeps the item's colour and replaces its top byte with the room's alpha, so the lid fades
    // with the room. A colour of 0xFFAABBCC at alpha 0.5 becomes 0x80AABBCC.
    const uint32_t colour = (m_lidItem->GetColor() & 0x00FFFFFFu) | (ChannelByte(m_alpha) << 24);
    image->draw(m_lidItem->GetPosition(), nullptr, colour, &scale);
}

bool CRestStop::OnClickWithItem(float dt)
{
    const bool left = PuzzleRoom::LeftPressed();
    if (CloseMessageFirst(left))
        return true;
    // Showing DUMPSTER_LID_OPENED is the change that counts: OnClick, OnHint and RenderItems all
    // take it to mean that the dumpster is open.
    if (left && PuzzleRoom::IsNamed(m_focusedItem, "#M_DUMPSTER") && PuzzleRoom::IsNamed(m_itemOnCursor, "BOARD")) {
        ReleaseItemOnCursor(true);
        PuzzleRoom::PlaySound(m_dumpsterOpenSound);
        m_focusedItem->SetCursorName("glass");
        ShowItem("DUMPSTER_LID", false);
        if (m_lidOpenedItem) {
            m_lidOpenedItem->SetVisible(true);
            m_lidOpenedItem->SetMagicStars(true);
        }
        return true;
    }
    return CRoomBase::OnClickWithItem(dt);
}

bool CRestStop::OnClick(float dt)
{
    // Any mouse button closes the message here, while OnClickWithItem accepts only the left one.
    if (CloseMessageFirst(AnyButtonPressed()))
        return true;
    if (!PuzzleRoom::LeftPressed())
        return CRoomBase::OnClick(dt);
    const bool onDumpster = PuzzleRoom::IsNamed(m_focusedItem, "#M_DUMPSTER");
    if (onDumpster && m_lidOpenedItem && !m_lidOpenedItem->IsVisible()) {
        ShowItem("DUMPSTER_CLICKED", true);
        // The board lies in another room, so it is reached through the flags. Its cursor changes
        // once the player has found out that the lid is stuck.
        if (CSpyItem* board = m_flags.Find(m_roomsManager, CliffBoard))
            board->SetCursorName("custom_hand");
        // The board already carried is named as the tool, not asked for.
        const CInventoryInterface* inventory = PuzzleRoom::CurrentInventory(*this);
        ShowMessage(inventory && inventory->HasItem("BOARD") ? "DumpsterLidBoard" : "DumpsterLid", true);
        PuzzleRoom::RestartSound(m_dumpsterOpenFailSound);
        // Starting from 1 again means that a second click during the squash replays it from full
        // size.
        m_lidZooming = true;
        m_lidZoom = 1.f;
        return true;
    }
    const bool open = m_lidOpenedItem && m_lidOpenedItem->IsVisible();
    if ((onDumpster && open) || PuzzleRoom::IsNamed(m_focusedItem, "DUMPSTER_LID_OPENED")) {
        // Searched (from here or the Hall's plate) and emptied: nothing to open it for.
        if (Flag(DumpsterDone) && Flag(CupPiecesTaken)) {
            ShowMessage(Flag(CupWhole) ? "DumpsterSearchedCupWhole" : "DumpsterSearched", true);
            return true;
        }
        // The close-up opens before the first search is finished and again once the second has
        // started. Between the two the press is taken without opening anything.
        if (!IsItemShown("FIRST_ISPY_FINISHED") || IsItemShown("SECOND_ISPY_STARTED"))
            OpenZoomRoom("Dumpster");
        return true;
    }
    return CRoomBase::OnClick(dt);
}

// Tests the furthest progress first, so the latest step reached decides. A player carrying both
// BOARD and HAMMER gets HINT_STOP_PRY, and one with no inventory falls through to
// HINT_STOP_HAMMER.
bool CRestStop::OnHint()
{
    const CInventoryInterface* inventory = PuzzleRoom::CurrentInventory(*this);
    const auto carries = [&](const char* name) { return inventory && inventory->HasItem(name); };
    const char* key = "HINT_STOP_HAMMER";
    if (Flag(CupWhole))
        key = "HINT_STOP_CUP_WHOLE";
    else if (Flag(CupPiecesTaken))
        key = "HINT_STOP_DONE";
    else if (Flag(DumpsterDone))
        key = "HINT_STOP_PIECES";
    else if (m_lidOpenedItem && m_lidOpenedItem->IsVisible())
        key = "HINT_STOP_DUMPSTER";
    else if (carries("BOARD"))
        key = "HINT_STOP_PRY";
    else if (carries("HAMMER"))
        key = "HINT_STOP_BOARD";
    ShowMessage(key, true);
    return false;
}
