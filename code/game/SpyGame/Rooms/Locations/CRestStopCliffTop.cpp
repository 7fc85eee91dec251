/*
 * Runs the cliff top scene, where clicks and used items move a small chain of puzzles on. Progress
 * is kept mostly as the visibility of items, in this room and in others, so Entry, the click
 * handlers and OnHint read the same state afresh. OnClickWithItem hands the held item to
 * UseQuarter, FeedSeagull or PutCupPiece, each of which returns false and changes nothing when the
 * item does not fit, so the click can go on to the base class. Reset makes the two seagull
 * players, and AfterLoadInit fetches the sounds and the glint.
 */
#include "game/SpyGame/Rooms/Locations/CRestStopCliffTop.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/CPersonagesManagerInterface.h"
#include "game/SpyGame/Rooms/CRoomDialogs.h"
#include "game/SpyGame/Rooms/Locations/ForensicLabDue.h"
#include "game/SpyGame/Rooms/MiniGames/Hammers.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/puzzles/CAnimPlayerFrwdBack.h"

#include "umbr/gfx/aParticleSystem.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/resources/CResManager.h"
#include "umbr/sound/aSerializeSound.h"
#include "umbr/sound/aSound.h"

#include <string>
#include <utility>

namespace {

// Registration is a side effect of initialising this constant, so no other code here has to call
// it.
const bool registeredCRestStopCliffTop =
    GetRoomClassRegistry().Register(CRestStopCliffTop::GetClassStaticName(), &CRestStopCliffTop::Create);

// Each key is a room name, a colon and an item name. A flag counts as set while that item is
// visible, which is why ShowFlag sets one by showing the item.
const std::string Won = "Binoculars:PUZZLEWON";
const std::string Won2 = "Binoculars:PUZZLEWON2";
const std::string SecondPart = "Binoculars:SECOND_PART_STARTED";
const std::string KeysPlaced = "LaptopRestore:KEYS_PLACED";
const std::string DumpsterClicked = "RestStop:DUMPSTER_CLICKED";
const std::string DumpsterLidOpened = "RestStop:DUMPSTER_LID_OPENED";
// Each cup piece of the inventory and the item that shows it on the table.
const std::pair<const char*, const char*> CupPieces[] = {
    {"CUP_PIECE1", "CUP_ON_TABLE1"}, {"CUP_PIECE2", "CUP_ON_TABLE2"}, {"CUP_PIECE3", "CUP_ON_TABLE3"}};

} // namespace

std::unique_ptr<CRoomBase> CRestStopCliffTop::Create() { return std::make_unique<CRestStopCliffTop>(); }

CRestStopCliffTop::CRestStopCliffTop() = default;
// Defined here and not in the header, which only forward-declares CAnimPlayerFrwdBack: unique_ptr
// needs the full type to delete the players.
CRestStopCliffTop::~CRestStopCliffTop() = default;

bool CRestStopCliffTop::AreBinocularsTasksDone() const
{
    CPersonageInterface* personage = m_personages ? m_personages->GetCurrentPersonage() : nullptr;
    return personage && personage->IsRoomTasksDone("Binoculars");
}

bool CRestStopCliffTop::IsBinocularsOn() { return IsItemShown("BINOCULARS_ON"); }

// Looks only at the current personage's inventory. Pieces already put down on the table do not
// count, and with no personage the answer is false.
bool CRestStopCliffTop::CarriesCupPiece() const
{
    CPersonageInterface* personage = m_personages ? m_personages->GetCurrentPersonage() : nullptr;
    if (!personage)
        return false;
    for (const auto& pair : CupPieces)
        if (personage->GetInventory().HasItem(pair.first))
            return true;
    return false;
}

void CRestStopCliffTop::ShowFlag(const std::string& key)
{
    if (CSpyItem* flag = m_flags.Find(m_roomsManager, key))
        flag->SetVisible(true);
}

void CRestStopCliffTop::SetCursor(const std::string& name, const std::string& cursor)
{
    if (CSpyItem* item = FindItem(name))
        item->SetCursorName(cursor);
}

bool CRestStopCliffTop::MessageVisible() const { return m_ui && m_ui->IsMessageVisible(); }

void CRestStopCliffTop::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeBase<CRoomBase>(unit, *this);
    // The values are passed without names, so saving and loading rely on this one order.
    aSerialize::SerializeValue(unit, m_reservedFlag);
    aSerialize::SerializeValue(unit, m_whereSeagullShown);
    aSerialize::SerializeValue(unit, m_findCupShown);
    aSerialize::SerializeSound(unit, m_coinSound);
    aSerialize::SerializeSound(unit, m_nailOutSound);
    // The nuts seagull's player is built afresh and starts idle after a load.
    if (m_seagullWithKeyPlayer)
        aSerialize::SerializeChild(unit, *m_seagullWithKeyPlayer);
}

void CRestStopCliffTop::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    m_coinSound = GetSound("cliff_coin");
    m_nailOutSound = GetSound("cliff_nail_out");
    m_nutsOnSeagullSound = GetSound("nuts_on_seagull");
    // Stays null without a hub or a matching particle, so each use of the glint checks it first.
    m_glint = m_hub ? m_hub->FindParticle("Glint", "") : nullptr;
}

void CRestStopCliffTop::Reset()
{
    // A room that has got no further than StateQueued is left alone, so its seagull players are
    // still null. Entry, Update, Serialize and FeedSeagull allow for that.
    if (m_state <= StateQueued)
        return;
    CRoomBase::Reset();
    m_reservedFlag = false;
    m_whereSeagullShown = false;
    m_findCupShown = false;
    m_seagullWithKeyPlayer = std::make_unique<CAnimPlayerFrwdBack>(this, "Seagull_WithKey");
    m_seagullWithNutsPlayer = std::make_unique<CAnimPlayerFrwdBack>(this, "Seagull_WithNuts");
    // The steps start out disabled, and Entry enables them again once the binoculars tasks are
    // done.
    if (CSpyItem* steps = FindItem("#M_STEPS"))
        steps->SetDisabled(true);
}

void CRestStopCliffTop::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    CPersonageInterface* personage = m_personages ? m_personages->GetCurrentPersonage() : nullptr;
    // Asked after the base Entry, and a count of exactly 1 is taken as the first visit. Without a
    // personage no visit counts as the first.
    const bool firstVisit = personage && personage->GetRoomEnterCount(m_name) == 1;
    if (firstVisit && m_seagullWithKeyPlayer)
        m_seagullWithKeyPlayer->Start();
    const bool keysPlaced = Flag(KeysPlaced);
    // The second search opens only when the first is won and the laptop's keys are placed. The
    // SECOND_PART_STARTED flag keeps this from running again on later visits.
    if (Flag(Won) && keysPlaced && !Flag(SecondPart)) {
        ShowFlag(SecondPart);
        SetCursor("BINOCULARS", "custom_hand");
    }
    // Back with the laptop's keys placed, to a seagull met before that still
    // holds its key; the first visit keeps its own first line.
    if (keysPlaced && !m_whereSeagullShown && !firstVisit && IsItemShown("SEAGULL_WITHKEY")) {
        ShowMessage("WhereSeagull", true);
        m_whereSeagullShown = true;
    }
    // The cup's pieces carried up from the dumpster: the table they go on is named once.
    if (!m_findCupShown && !IsItemShown("CUP_WHOLE") && CarriesCupPiece()) {
        m_findCupShown = true;
        ShowMessage("FindCup", true);
    }
    // Checked on each entry, because the tasks are finished in another room and nothing here is
    // told when that happens.
    if (AreBinocularsTasksDone())
        if (CSpyItem* steps = FindItem("#M_STEPS"))
            steps->SetDisabled(false);
    // Leave stops the glint, so it has to be fired again while the key still lies here.
    if (m_glint && IsItemShown("POWER_KEY"))
        m_glint->FireAt(aVec2(GlintX, GlintY));
}

void CRestStopCliffTop::Leave()
{
    CRoomBase::Leave();
    if (m_glint)
        m_glint->Stop();
}

uint32_t CRestStopCliffTop::Update(float dt, bool paused)
{
    // The seagulls and the glint run on while the game is paused.
    for (CAnimPlayerFrwdBack* player : {m_seagullWithKeyPlayer.get(), m_seagullWithNutsPlayer.get()})
        if (player)
            player->Update(dt);
    if (m_glint && IsItemShown("POWER_KEY"))
        m_glint->Update(dt);
    // Waits until no message is on screen, so the way to the lab does not appear under a line
    // still being read. The last test keeps it from being shown again on every frame.
    if (!paused && IsActive() && IsForensicLabDue(*this) && !MessageVisible() && !IsItemShown("GOTO_FORENSICLAB"))
        ShowItem("GOTO_FORENSICLAB", true);
    return CRoomBase::Update(dt, paused);
}

void CRestStopCliffTop::RenderItems()
{
    CRoomBase::RenderItems();
    if (m_glint && IsItemShown("POWER_KEY"))
        m_glint->Render();
}

// Takes either quarter and switches the binoculars on. The coin is refused, and stays on the
// cursor, while they are already on or in the gap between the two searches: with PUZZLEWON set and
// KEYS_PLACED not, a second quarter would buy nothing.
bool CRestStopCliffTop::UseQuarter()
{
    const bool quarter = PuzzleRoom::IsNamed(m_itemOnCursor, "QUARTER1") || PuzzleRoom::IsNamed(m_itemOnCursor, "QUARTER2");
    if (!quarter || IsBinocularsOn() || (Flag(Won) && !Flag(KeysPlaced)))
        return false;
    PuzzleRoom::PlaySound(m_coinSound);
    ReleaseItemOnCursor(true);
    SetCursor("BINOCULARS", "glass");
    ShowItem("BINOCULARS_ON", true);
    // The stars are on unless both searches are won, so with PUZZLEWON set and PUZZLEWON2 not they
    // still show.
    if (CSpyItem* binoculars = FindItem("BINOCULARS"))
        binoculars->SetMagicStars(!Flag(Won) || !Flag(Won2));
    ShowItem("BINOCULARS_CLICKED", true);
    return true;
}

// Swaps the seagull holding the key for the dropped key. It fails for an item other than the nuts,
// or before the laptop's keys are placed, and OnClickWithItem tells the two cases apart by looking
// at the cursor again.
bool CRestStopCliffTop::FeedSeagull()
{
    if (!PuzzleRoom::IsNamed(m_itemOnCursor, "NUTS") || !Flag(KeysPlaced))
        return false;
    ShowItem("SEAGULL_WITHKEY", false);
    ShowItem("#M_SEAGULL", false);
    ReleaseItemOnCursor(true);
    // The key is two items: POWER_KEY is the one picked up, and #M_POWER_KEY is the one OnClick
    // reacts to. Both have to be shown, or the key could be seen but not taken.
    ShowItem("POWER_KEY", true);
    ShowItem("#M_POWER_KEY", true);
    PuzzleRoom::PlaySound(m_nutsOnSeagullSound);
    ShowItem("NUTS", true);
    if (m_seagullWithNutsPlayer) {
        ShowItem("SEAGULL_WITHNUTS", true);
        m_seagullWithNutsPlayer->Start();
        if (m_glint)
            m_glint->FireAt(aVec2(GlintX, GlintY));
    }
    return true;
}

// Any one trace is enough: the lid open, a piece carried, a piece on the table or a visit to the
// dumpster. A finished cup hides its pieces again, so OnClick looks at CUP_WHOLE before it asks
// here.
bool CRestStopCliffTop::DumpsterSeen()
{
    if (Flag(DumpsterLidOpened) || CarriesCupPiece())
        return true;
    for (const auto& pair : CupPieces)
        if (IsItemShown(pair.second))
            return true;
    CPersonageInterface* personage = m_personages ? m_personages->GetCurrentPersonage() : nullptr;
    return personage && personage->GetRoomEnterCount("Dumpster") > 0;
}

bool CRestStopCliffTop::IsCupTable(const std::string& name)
{
    return name == "CUP_TABLE" || name == "CUP_WHOLE" || name.starts_with("CUP_ON_TABLE");
}

bool CRestStopCliffTop::PutCupPiece()
{
    // The table item is chosen while the piece is still on the cursor, because ReleaseItemOnCursor
    // comes before it is shown.
    const char* shown = nullptr;
    for (const auto& [piece, onTable] : CupPieces)
        if (PuzzleRoom::IsNamed(m_itemOnCursor, piece))
            shown = onTable;
    if (!shown)
        return false;
    ReleaseItemOnCursor(true);
    ShowItem(shown, true);
    // Checked after the new piece is shown, so that it counts too. With pieces 1 and 3 down,
    // placing piece 2 makes all three visible: they are hidden and CUP_WHOLE takes their place.
    // With only piece 1 down, whole ends false and the pieces stay.
    bool whole = true;
    for (const auto& [piece, onTable] : CupPieces)
        whole = whole && IsItemShown(onTable);
    if (whole) {
        for (const auto& [piece, onTable] : CupPieces)
            ShowItem(onTable, false);
        ShowItem("CUP_WHOLE", true);
    }
    ShowMessage(whole ? "CupWhole" : "CupPieceDown", true);
    return true;
}

bool CRestStopCliffTop::OnClickWithItem(float dt)
{
    const bool left = PuzzleRoom::LeftPressed();
    // With the lab due, a click only closes the message, and a later Update can then show
    // GOTO_FORENSICLAB. MessageVisible is true only when m_ui is set, so the pointer needs no
    // check of its own.
    if (left && MessageVisible() && IsForensicLabDue(*this)) {
        m_ui->HideMessage();
        return true;
    }
    if (!left || !m_focusedItem)
        return CRoomBase::OnClickWithItem(dt);
    const std::string& focused = m_focusedItem->GetName();
    if (focused == "BINOCULARS") {
        if (UseQuarter())
            return true;
    } else if (focused == "SEAGULL_WITHKEY" || focused == "#M_SEAGULL") {
        // With the nuts in hand this fails only because the laptop's keys are not placed, and the
        // line below then says so.
        if (FeedSeagull())
            return true;
        // The nuts are for the seagull, but not before the laptop's keys.
        if (PuzzleRoom::IsNamed(m_itemOnCursor, "NUTS")) {
            ShowMessage("SeagullNotYet", true);
            return true;
        }
    } else if (focused == "BOARD" && PuzzleRoom::IsHammer(m_itemOnCursor)) {
        // Kept in a local so that PickItem gets the board whatever releasing the hammer does to
        // the focus.
        CSpyItem* board = m_focusedItem;
        m_entryWordEnds = true; // the tool did its work, and goes back
        ReleaseItemOnCursor(false);
        PickItem(board, true, 0.f, 0.f);
        PuzzleRoom::PlaySound(m_nailOutSound);
        return true;
    } else if (IsCupTable(focused) && PutCupPiece()) {
        return true;
    }
    return CRoomBase::OnClickWithItem(dt);
}

void CRestStopCliffTop::ClickBinoculars()
{
    if (IsBinocularsOn()) {
        OpenZoomRoom("Binoculars");
        return;
    }
    // Both searches won: nothing is left to see, and the click says so.
    if (Flag(Won) && Flag(Won2)) {
        ShowMessage("BinocularsDone", true);
        return;
    }
    ShowMessage("Binoculars", true);
    ShowItem("BINOCULARS_CLICKED", true);
}

bool CRestStopCliffTop::OnClick(float dt)
{
    const bool left = PuzzleRoom::LeftPressed();
    if (left && MessageVisible() && IsForensicLabDue(*this)) {
        m_ui->HideMessage();
        return true;
    }
    if (!left || !m_focusedItem)
        return CRoomBase::OnClick(dt);
    // Copied, not referenced, so the name stays valid whatever the calls below do to the focused
    // item.
    const std::string focused = m_focusedItem->GetName();
    if (focused == "BINOCULARS") {
        ClickBinoculars();
        return true;
    }
    if (focused == "#M_STEPS") {
        const bool done = AreBinocularsTasksDone();
        // The base class handles the steps only when the tasks are done and m_personage reports
        // IsUseOneself for them. Otherwise the click ends in a message: StepsDone when only the
        // second test failed, Steps when tasks are left.
        if (done && m_personage && m_personage->IsUseOneself(ItemKey(m_name, focused)))
            return CRoomBase::OnClick(dt);
        ShowMessage(done ? "StepsDone" : "Steps", true);
        return true;
    }
    if (IsCupTable(focused)) {
        // The cup's pieces are named once the dumpster has shown them.
        const char* word = IsItemShown("CUP_WHOLE") ? "CupDone" : DumpsterSeen() ? "CupTable" : "CupTableEmpty";
        ShowMessage(word, true);
        return true;
    }
    // Unlike the cases above, the board and the seagull only add their line here, and the click
    // still goes on to the base class.
    if (focused == "BOARD") {
        ShowMessage(Flag(DumpsterClicked) ? "BoardAfterClickDumpster" : "BoardBeforeClickDumpster", true);
    } else if (focused == "SEAGULL_WITHKEY" || focused == "#M_SEAGULL") {
        if (!Flag(Won2)) {
            ShowMessage("Seagull", true);
        } else {
            ShowMessage("Seagull2", true);
            ShowItem("SEAGULL_CLICKED", true);
        }
    } else if (focused == "#M_POWER_KEY") {
        // The click area goes first, so the key cannot be clicked a second time once it is picked
        // up.
        m_focusedItem->SetVisible(false);
        PickItem(FindItem("POWER_KEY"), true, 0.f, 0.f);
        if (m_glint)
            m_glint->Stop();
        return true;
    }
    return CRoomBase::OnClick(dt);
}

bool CRestStopCliffTop::OnHint()
{
    const CInventoryInterface* inventory = PuzzleRoom::CurrentInventory(*this);
    const auto carries = [&](const char* name) { return inventory && inventory->HasItem(name); };
    // The tests run in order of priority and the first match wins. With no cup piece carried, the
    // board gone, PUZZLEWON set and KEYS_PLACED not, the first three fail and the keyboard hint is
    // given. The starting value is left only when nothing matches.
    const char* hint = "HINT_CLIFF_DONE";
    if (CarriesCupPiece())
        hint = "HINT_CLIFF_CUP";
    else if (IsItemShown("BOARD") && (Flag(DumpsterClicked) || carries("HAMMER")))
        hint = "HINT_CLIFF_BOARD";
    else if (!Flag(Won) && !Flag(SecondPart)) // the first list found starts the second part
        hint = "HINT_CLIFF_BINOCULARS";
    else if (!Flag(KeysPlaced))
        hint = "HINT_CLIFF_KEYBOARD";
    else if (IsItemShown("SEAGULL_WITHKEY"))
        hint = "HINT_CLIFF_NUTS";
    else if (IsItemShown("#M_POWER_KEY"))
        hint = "HINT_CLIFF_KEY";
    else if (!Flag(Won2))
        hint = "HINT_CLIFF_BINOCULARS2";
    return PuzzleRoom::SayHint(*this, hint);
}
