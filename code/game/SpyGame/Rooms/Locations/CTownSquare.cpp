/*
 * Runs a room of nine restore tasks, done mostly by lifting an item to the cursor and dropping it
 * where it belongs. OnClick swaps a resting item for its carried twin, PutDown decides where a
 * carried one may land, and TickTask strikes the task and raises ALL_DONE after the last. The
 * panel and apple tasks are decided elsewhere and arrive as flags read on entry. The taken apple
 * also starts a timed shake of the wire in Update, which ends with the paper on the ground.
 * Progress lives largely in which items are visible, so a carried thing must be put back on
 * leaving.
 */
#include "game/SpyGame/Rooms/Locations/CTownSquare.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/CPersonagesManagerInterface.h"
#include "game/SpyGame/Rooms/CRoomDialogs.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/gfx/aParticleSystem.h"
#include "umbr/kernel/a_string.h"
#include "umbr/resources/CResManager.h"
#include "umbr/util/aRandom.h"
#include "umbr/sound/aSerializeSound.h"
#include "umbr/sound/aSound.h"

#include <cstdlib>

namespace {

const bool registeredCTownSquare = GetRoomClassRegistry().Register(CTownSquare::GetClassStaticName(), &CTownSquare::Create);

const std::string AppleTaken = "Barrel:APPLE_TAKEN";
const std::string PanelWon = "LightingPanel:PUZZLEWON";
// Areas and leaves are paired by number from 1 up to this count: #M_AREA1 goes with LEAVES1.
constexpr int LeavesAreas = 4;
// Restore task slots.
enum Task { TaskTable, TaskBanner, TaskBarrelSign, TaskCoffeeSign, TaskVest, TaskLeaves, TaskBouquets, TaskPanel, TaskApple };

} // namespace

// The order must follow the Sound enum, since AfterLoadInit stores name i in slot i and Play
// indexes the slots by enum value.
const char* const CTownSquare::SoundNames[SoundCount] = {
    "square_table_take",  "square_table_take_off", "square_flower_take",      "square_flower_put",
    "square_garbage_take", "square_garbage_strew", "square_stick_unhook",     "square_hose_turn",
    "square_hose_move",   "square_hose_water",     "square_apples_in_barrel", "square_hammer_on_box",
    "square_ring"};

std::unique_ptr<CRoomBase> CTownSquare::Create() { return std::make_unique<CTownSquare>(); }

// ---- small helpers ------------------------------------------------------

void CTownSquare::TickTask(int index)
{
    // A struck task stops here, so Entry can report the won panel on each visit without hiding the
    // current message again.
    if (!m_ui || m_ui->IsRestoreTaskDone(index))
        return;
    // The finished step's line goes with it.
    m_ui->HideMessage();
    m_ui->SetRestoreTaskDone(index);
    // Relies on TaskTable and TaskApple being the first and last slots; a task added outside that
    // range would not hold back ALL_DONE.
    for (int task = TaskTable; task <= TaskApple; ++task)
        if (!m_ui->IsRestoreTaskDone(task))
            return;
    // The Hall's plate reads this flag: the square is set to rights.
    Show("ALL_DONE", true);
}

bool CTownSquare::Show(const std::string& name, bool visible) { return ShowItem(name, visible); }

void CTownSquare::Play(Sound which) const { PuzzleRoom::PlaySound(m_sounds[which]); }

void CTownSquare::Restart(Sound which) const { PuzzleRoom::RestartSound(m_sounds[which]); }

void CTownSquare::StopRing() const
{
    if (aSound* ring = m_sounds[Ring]; ring && ring->IsPlaying())
        ring->Stop();
}

// Null only clears the current line, which is how a pickup silences the word before it.
void CTownSquare::Say(const char* textId)
{
    if (m_ui)
        m_ui->HideMessage();
    if (textId)
        ShowMessage(textId, true);
}

void CTownSquare::TakeToCursor(CSpyItem* item) { SetItemOnCursor(item, nullptr, nullptr, false); }

void CTownSquare::PutBack(CSpyItem* item)
{
    if (!item)
        return;
    PuzzleRoom::PutBack(*this, *item, false);
    item->SetVisible(true);
}

// Gives the text id for a clicked place, or null when it has none and the click goes on to the
// base. The choice follows what is shown: the coffee sign's holder gives CoffeeSignTableFirst
// until TABLE_OVER_INDENTS is visible.
const char* CTownSquare::PlaceSays(const std::string& name)
{
    if (name == "#M_TRASHCAN")
        return IsItemShown("BANNER_IN_TRASHCAN") ? "TrashBanner" : "TrashEmpty";
    if (name == "#M_TRASHCAN2")
        return "TrashEmpty"; // its sign, while there, is taken above
    if (name == "#M_BENCH")
        return IsItemShown("VEST_ON_BENCH") ? "BenchVest" : "BenchEmpty";
    if (name == "#M_BOX")
        return IsItemShown("BOUQUET2") ? "BoxBouquet" : "BoxEmpty";
    if (name == "STICK")
        return "StickUp";
    if (name == "#M_COFFEE_SIGN_ON_TABLE_HOLDER")
        return IsItemShown("TABLE_OVER_INDENTS") ? "CoffeeSignOnTable" : "CoffeeSignTableFirst";
    return nullptr;
}

// A missing area also gives false, so callers that act on the mouse being outside check with
// FindItem first.
bool CTownSquare::MouseIn(const std::string& area)
{
    CSpyItem* item = FindItem(area);
    return item && item->HitTest(m_mouseX, m_mouseY);
}

// Tests the item's rectangle grown by the margin on each side, with the right and bottom edges
// excluded. At x 100, width 50 and margin 10, mouse x from 90 to 159 counts.
bool CTownSquare::MouseNear(const std::string& area, int margin)
{
    const CSpyItem* item = FindItem(area);
    if (!item)
        return false;
    const aVec2 at = item->GetPosition();
    return m_mouseX >= int(at.x) - margin && m_mouseX < int(at.x) + item->GetWidth() + margin &&
           m_mouseY >= int(at.y) - margin && m_mouseY < int(at.y) + item->GetHeight() + margin;
}

// ---- life cycle ---------------------------------------------------------

void CTownSquare::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    for (int i = 0; i < SoundCount; ++i)
        m_sounds[size_t(i)] = GetSound(SoundNames[i]);
    // The ids must stand in the order of the Task slots, because PutBouquet looks one up by
    // TaskBouquets.
    m_restoreTaskIds.clear();
    if (m_extSettings.SelectSection("RestorePanel"))
        a_split(m_extSettings.GetValueDef("task", ""), " ,", m_restoreTaskIds);
    ReadVases();
    m_glint = m_hub ? m_hub->FindParticle("Glint", "") : nullptr;
}

// Vases must be numbered without gaps: with VASE1 and VASE3 but no VASE2 the loop stops after the
// first. In a vase's settings section each key names a carried item, and its list gives the item
// to show and that item's x and y.
void CTownSquare::ReadVases()
{
    m_vases.clear();
    for (int n = 1; m_items.HasItem(a_format("VASE%d", n)); ++n) {
        auto slot = std::make_unique<VaseSlot>();
        const std::string name = a_format("VASE%d", n);
        slot->vase = FindItem(name);
        if (m_settings.SelectSection(name)) {
            for (m_settings.FirstKey(); !m_settings.IsKeysEnd(); m_settings.NextKey()) {
                CSpyItem* carried = FindItem(m_settings.GetKeyName());
                std::vector<std::string> pieces;
                m_settings.GetList(pieces, m_settings.GetKeyName());
                // A row is skipped if its carried item is unknown, if it has not exactly three
                // pieces, or if that item already has a row, so the first row wins.
                if (!carried || pieces.size() != 3 || slot->accepted.count(carried))
                    continue;
                auto entry = std::make_unique<VaseEntry>();
                entry->item = FindItem(pieces[0]);
                entry->x = float(std::atof(pieces[1].c_str()));
                entry->y = float(std::atof(pieces[2].c_str()));
                slot->accepted.emplace(carried, std::move(entry));
            }
        }
        // A vase without a settings section is still added, accepting nothing, so the list keeps
        // the numbering of the items.
        m_vases.push_back(std::move(slot));
    }
}

void CTownSquare::Reset()
{
    if (m_state <= StateQueued)
        return;
    CRoomBase::Reset();
    for (auto& slot : m_vases)
        slot->filled = false;
    m_wireItem = FindItem("WIRE");
    m_paperOnWireItem = FindItem("PAPER_ON_WIRE");
    m_shakeStepTimer = 0.f;
    // Zero rearms the shake, which runs while the apple flag is set and the elapsed time is below
    // the duration.
    m_shakeElapsed = 0.f;
    if (m_ui)
        m_ui->SetRestoreTasks(m_restoreTaskIds);
    m_restoreTaskTextId.clear();
    m_restoreTaskTextIndex = 0;
    m_appleTaskDone = false;
    // A second game in the same process tells its first strew again.
    m_strewLeavesShown = false;
}

bool CTownSquare::OnHint()
{
    if (!m_ui)
        return true;
    // Finds the first slot not done. Text ids count from 1, so slot 2 gives HINT_TASK3; with all
    // nine done, open ends at 9, past TaskApple, and the closing hint is shown.
    int open = 0;
    while (open <= TaskApple && m_ui->IsRestoreTaskDone(open))
        ++open;
    ShowMessage(open > TaskApple ? std::string("HINT_SQUARE_DONE") : a_format("HINT_TASK%d", open + 1), true);
    return false;
}

void CTownSquare::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    UpdateGlint();
    if (m_ui)
        m_ui->ShowRestorePanel(true);
    const bool appleTaken = Flag(AppleTaken);
    if (appleTaken) {
        // The barrel's close-up emptied it: no apples float in it here either.
        Show("#M_BARREL_WITH_APPLES", false);
        Show("APPLES_IN_BARREL", false);
    }
    if (Flag(PanelWon)) {
        TickTask(TaskPanel);
        if (m_glint)
            m_glintOn = false;
    }
    // A shake cut short by leaving goes on from the kept m_shakeElapsed; only the ring, which
    // Leave stops, has to be started again.
    if (appleTaken && m_shakeElapsed < m_shakeDuration) {
        Play(Ring);
        Show("#M_BARREL_WITH_APPLES", false);
    }
    // The flag is saved with the room, so the apple is reported once in a game and not on each
    // entry.
    if (!m_appleTaskDone && appleTaken) {
        m_appleTaskDone = true;
        TickTask(TaskApple);
    }
}

void CTownSquare::Leave()
{
    // Comes before the base's Leave, while m_itemOnCursor still names what is held.
    PutCarriedBack();
    if (m_ui)
        m_ui->ShowRestorePanel(false);
    CRoomBase::Leave();
    StopRing();
    if (m_glint)
        m_glintOn = false;
}

uint32_t CTownSquare::Update(float dt, bool paused)
{
    // Emptied through its close-up over the square, the barrel shows no apples.
    if (IsItemShown("APPLES_IN_BARREL") && Flag(AppleTaken))
        Show("APPLES_IN_BARREL", false);
    if (!paused && IsActive()) {
        if (m_glint && m_glintOn)
            m_glint->Update(dt);
        // The frame that brings the elapsed time up to the duration swaps the two papers. Later
        // frames fail this test, so the swap happens once.
        if (Flag(AppleTaken) && m_shakeElapsed < m_shakeDuration) {
            ShakeStep(dt);
            m_shakeElapsed += dt;
            if (m_shakeElapsed >= m_shakeDuration) {
                Show("PAPER_ON_WIRE", false);
                Show("PAPER_ON_GROUND", true);
                // Must follow the swap, because UpdateGlint looks for the visible paper on the
                // ground.
                UpdateGlint();
                StopRing();
            }
        }
    }
    // The open bag's word on how it is used lasts while the bag is in hand.
    if (!(m_itemOnCursor && m_itemOnCursor->IsName("BLACK_BAG_OPENED")))
        EndWordOf("BagTaken");
    return CRoomBase::Update(dt, paused);
}

void CTownSquare::Render()
{
    // The base draws first so that the glint lies over the room.
    CRoomBase::Render();
    if (m_glint && m_glintOn)
        m_glint->Render();
}

void CTownSquare::FinishPickItem()
{
    CRoomBase::FinishPickItem();
    if (PuzzleRoom::IsNamed(m_pickedItem, "PAPER_ON_GROUND")) {
        ShowMessage("PaperTakenInInv", true);
        // With the paper picked up, the glint can move on to the panel box if the manual is held.
        UpdateGlint();
    }
}

// ---- the wire and the glint ---------------------------------------------

void CTownSquare::ShakeStep(float dt)
{
    if (!m_wireItem || !m_paperOnWireItem)
        return;
    m_shakeStepTimer += dt;
    // Both items keep their pose until a whole interval has passed, and the surplus is dropped.
    // With an interval of 0.1 and frames of 0.04 they move on every third frame, at 0.12.
    if (m_shakeStepTimer < m_shakeStepInterval)
        return;
    m_shakeStepTimer = 0.f;
    // Each offset is one pixel or none: a random 6 gives 1, a random 7 gives 0.
    const float dx = float(1 - a_randLook() % 2);
    const float dy = float(1 - a_randLook() % 2);
    // The offset is added to the initial position, not the current one, so the jitter cannot build
    // up into a drift. Wire and paper share one offset and so move together.
    for (CSpyItem* item : {m_wireItem, m_paperOnWireItem})
        item->SetPosition(item->GetInitialPosition() + GetPosition() + aVec2(dx, dy), false);
}

// The paper on the ground comes first; failing that, the panel box is lit while the manual is held
// and the panel is not won. When neither applies m_glintOn stays as it was, so switching the glint
// off is left to Entry, Leave and the click on the paper.
void CTownSquare::UpdateGlint()
{
    if (!m_glint)
        return;
    if (IsItemShown("PAPER_ON_GROUND")) {
        m_glint->FireAt(aVec2(693.f, 465.f));
        m_glintOn = true;
        return;
    }
    CPersonageInterface* personage = m_personages ? m_personages->GetCurrentPersonage() : nullptr;
    const CSpyItem* box = FindItem("LightingPanelBox");
    if (box && personage && personage->GetInventory().HasItem("LIGHTING_PANEL_MANUAL") && !Flag(PanelWon)) {
        // On the box itself, clear of the restore list.
        m_glint->FireAt(box->GetPosition() + aVec2(box->GetWidthF(), box->GetHeightF()) * 0.5f);
        m_glintOn = true;
    }
}

// ---- picking things up --------------------------------------------------

bool CTownSquare::OnClick(float dt)
{
    if (!PuzzleRoom::LeftPressed() || !m_focusedItem)
        return CRoomBase::OnClick(dt);
    CSpyItem* focused = m_focusedItem;
    const std::string& name = focused->GetName();
    // Rows that move the focused item's twin to the cursor and stop.
    struct Pick {
        const char* focused;
        const char* carried;
        // An index into Sound, or -1 for a silent pickup.
        int sound;
    };
    // The first name rests in the scene and the second is its twin on the cursor. PutCarriedBack
    // holds the same pairs in reverse, so a row added here needs its counterpart there.
    static const Pick picks[] = {{"TABLE", "TABLE_OVER_INDENTS", -1},
                                 {"BANNER_IN_TRASHCAN", "BANNER_ON_TABLE", -1},
                                 {"COFFEE_SIGN", "COFFEE_SIGN_ON_TABLE", -1},
                                 {"VEST_ON_BENCH", "VEST", -1},
                                 {"BLACK_BAG", "BLACK_BAG_OPENED", GarbageTake},
                                 {"BOUQUET1", "BOUQUET1_ON_CURSOR", FlowerTake},
                                 {"BOUQUET2", "BOUQUET2_ON_CURSOR", FlowerTake}};
    for (const Pick& pick : picks) {
        if (name != pick.focused)
            continue;
        // The resting item is hidden only once its twin is found, so a thing cannot vanish with
        // nothing in hand. Without the twin the click goes to the base.
        if (CSpyItem* carried = FindItem(pick.carried)) {
            Say(nullptr);
            focused->SetVisible(false);
            TakeToCursor(carried);
            if (pick.sound >= 0)
                Restart(Sound(pick.sound));
            // Until the first handful, the open bag tells how it is used.
            if (name == "BLACK_BAG" && !m_strewLeavesShown)
                ShowMessageAnySection("BagTaken");
            return true;
        }
        if (name == "TABLE")
            Restart(TableTake);
        return CRoomBase::OnClick(dt);
    }
    // The can and the sign in it both give the sign, but only while BARREL_SIGN is hidden. Once it
    // hangs on the barrel, a click on the can goes on to PlaceSays.
    if (name == "#M_TRASHCAN2" || name == "BARREL_SIGN_IN_TRASHCAN") {
        CSpyItem* sign = FindItem("BARREL_SIGN");
        if (sign && !sign->IsVisible()) {
            TakeToCursor(sign);
            Show("BARREL_SIGN_IN_TRASHCAN", false);
            return true;
        }
    } else if (name == "BARREL") {
        // Speaks only between the hanging of the sign and the filling of the barrel, and does not
        // return, so the base gets the click too.
        if (IsItemShown("BARREL_SIGN") && !IsItemShown("WATER_IN_BARREL"))
            ShowMessage("Barrel", true);
    } else if (name == "#M_WATER_SPIGOT") {
        if (IsItemShown("BARREL_SIGN") && !IsItemShown("GARDEN_HOSE"))
            ShowMessage("WaterSpigot", true);
    } else if (name == "KITE") {
        focused->SetVisible(false);
        Show("STICK", true);
        Play(StickUnhook);
        ShowMessage("KiteFlown", true);
        return true;
    } else if (name == "GARDEN_HOSE" || name == "#M_GARDEN_HOSE") {
        // The hose's end can be lifted only until the barrel holds water.
        if (!IsItemShown("WATER_IN_BARREL"))
            if (CSpyItem* end = FindItem("GHOSTED_HOSE"))
                TakeToCursor(end);
    } else if (name == "PAPER_ON_GROUND") {
        // Goes out on the click itself; FinishPickItem then lets UpdateGlint choose the next
        // target.
        if (m_glint)
            m_glintOn = false;
    }
    // Asked last, so a thing that can be taken from a place wins over the place's own words.
    if (const char* says = PlaceSays(name)) {
        Say(says);
        return true;
    }
    return CRoomBase::OnClick(dt);
}

// ---- putting things down ------------------------------------------------

bool CTownSquare::OnClickWithItem(float dt)
{
    if (!PuzzleRoom::LeftPressed() || !m_itemOnCursor)
        return CRoomBase::OnClickWithItem(dt);
    // Copies, so that both names stay valid whatever PutDown does to the cursor and the items.
    const std::string carried = m_itemOnCursor->GetName();
    const std::string focused = m_focusedItem ? m_focusedItem->GetName() : std::string();
    if (PutDown(carried, focused))
        return true;
    return CRoomBase::OnClickWithItem(dt);
}

// True when the drop was handled here; false leaves it to the base.
bool CTownSquare::PutDown(const std::string& carried, const std::string& focused)
{
    // Taken before any Release, since the branches still need the item once the cursor has let it
    // go.
    CSpyItem* held = m_itemOnCursor;
    if (carried == "TABLE_OVER_INDENTS") {
        if (focused == "#M_TABLE_PLACE" || MouseNear("#M_TABLE_PLACE", TablePlaceMargin)) {
            Release();
            PutBack(held);
            if (CSpyItem* included = FindItem("#S_TABLE_OVER_INDENTS"))
                PuzzleRoom::PutBack(*this, *included, false);
            Play(TableTakeOff);
            TickTask(TaskTable);
            return true;
        }
        // Let go outside this area, the table drops back to where it lay; inside it, the drop is
        // left to the base.
        if (FindItem("#M_TABLE_NOT_FALLOFF") && !MouseIn("#M_TABLE_NOT_FALLOFF") && FindItem("TABLE")) {
            Release();
            Show("TABLE", true);
            return true;
        }
        return false;
    }
    if (carried == "BANNER_ON_TABLE") {
        // The banner needs the table in place first. Until then a drop on the holder goes on to
        // the fall-back test below.
        if ((focused == "TABLE_OVER_INDENTS" || focused == "#M_BANNER_ON_TABLE_HOLDER") &&
            IsItemShown("TABLE_OVER_INDENTS")) {
            Release();
            PutBack(held);
            Show("#M_BANNER_ON_TABLE_HOLDER", false);
            TickTask(TaskBanner);
            return true;
        }
        // The banner falls back when dropped on the can, or at y 215 or lower on the screen while
        // outside the skip area. At y 214 only the can counts.
        const bool fallsBack = focused == "#M_TRASHCAN" ||
                               (m_mouseY >= 215 && FindItem("#M_BANNER_SKIPAREA") && !MouseIn("#M_BANNER_SKIPAREA"));
        if (fallsBack && FindItem("BANNER_IN_TRASHCAN")) {
            Release();
            Show("BANNER_IN_TRASHCAN", true);
            return true;
        }
        return false;
    }
    if (carried == "BARREL_SIGN") {
        if (focused == "BARREL" || focused == "#M_BARREL_WITH_APPLES") {
            Release();
            PutBack(held);
            if (CSpyItem* can = FindItem("#M_TRASHCAN2"))
                can->SetCursorName("default");
            // The spigot's hand cursor arrives with the sign, in step with OnClick, where the
            // spigot speaks only once the sign hangs. A spigot that already has its hose is left
            // alone.
            if (!IsItemShown("GARDEN_HOSE"))
                if (CSpyItem* spigot = FindItem("#M_WATER_SPIGOT"))
                    spigot->SetCursorName("custom_hand");
            TickTask(TaskBarrelSign);
            return true;
        }
        if (focused == "#M_TRASHCAN2") {
            Release();
            Show("BARREL_SIGN_IN_TRASHCAN", true);
            return true;
        }
        return false;
    }
    if (carried == "COFFEE_SIGN_ON_TABLE") {
        if ((focused == "TABLE_OVER_INDENTS" || focused == "#M_COFFEE_SIGN_ON_TABLE_HOLDER") &&
            IsItemShown("TABLE_OVER_INDENTS")) {
            Release();
            PutBack(held);
            Show("#M_COFFEE_SIGN_ON_TABLE_HOLDER", false);
            TickTask(TaskCoffeeSign);
            return true;
        }
        // Any drop but the right one sends this sign home, whereas the banner returns only from
        // certain places.
        if (!FindItem("COFFEE_SIGN"))
            return false;
        Release();
        Show("COFFEE_SIGN", true);
        // Back at its place, the sign says where it goes.
        Say(IsItemShown("TABLE_OVER_INDENTS") ? "CoffeeSignOnTable" : "CoffeeSignTableFirst");
        return true;
    }
    if (carried == "VEST") {
        if (focused == "STATUE") {
            TickTask(TaskVest);
            if (!FindItem("VEST_ON_STATUE"))
                return false;
            Release();
            Show("VEST_ON_STATUE", true);
            return true;
        }
        if (focused == "#M_BENCH" && FindItem("VEST_ON_BENCH")) {
            Release();
            Show("VEST_ON_BENCH", true);
            return true;
        }
        return false;
    }
    if (carried == "BLACK_BAG_OPENED") {
        // Areas are tried in number order and the first one under the mouse that has leaves wins,
        // so where two overlap the lower number is strewn.
        CSpyItem* leaves = nullptr;
        for (int n = 1; n <= LeavesAreas && !leaves; ++n)
            if (MouseIn(a_format("#M_AREA%d", n)))
                leaves = FindItem(a_format("LEAVES%d", n));
        if (!leaves) {
            if (!FindItem("BLACK_BAG"))
                return false;
            Release();
            Show("BLACK_BAG", true);
            return true;
        }
        if (!leaves->IsVisible())
            leaves->SetVisible(true);
        if (!m_strewLeavesShown) {
            m_strewLeavesShown = true;
            ShowMessage("StrewLeaves", true);
        }
        // The bag stays in hand from one handful to the next; the one that covers the last area
        // puts it back and strikes the task.
        if (AllLeavesStrewn()) {
            Release();
            Show("BLACK_BAG", true);
            TickTask(TaskLeaves);
            // Has to follow TickTask, which hides the current message.
            ShowMessage("EnoughLeaves", true);
        }
        Restart(GarbageStrew);
        return true;
    }
    // The bouquets share one rule and differ only in where they go back: the first to the can, the
    // second to the box.
    if (carried == "BOUQUET1_ON_CURSOR")
        return PutBouquet("BOUQUET1", "#M_TRASHCAN2", held);
    if (carried == "BOUQUET2_ON_CURSOR")
        return PutBouquet("BOUQUET2", "#M_BOX", held);
    // Either hose fits the spigot: the chest's (HOSE) or the square's own coil.
    if ((carried == "HOSE" || carried == "HOSE_COIL") && focused == "#M_WATER_SPIGOT") {
        // The spigot holds one hose, so a second one goes back to the inventory, as the hammer
        // does below.
        if (IsItemShown("GARDEN_HOSE")) {
            ReleaseItemOnCursor(false);
            Say("SpigotHasHose");
            return true;
        }
        Show("GARDEN_HOSE", true);
        Show("#M_GARDEN_HOSE", true);
        Release();
        if (CSpyItem* spigot = FindItem("#M_WATER_SPIGOT"))
            spigot->SetCursorName("default");
        Play(HoseTurn);
        Say("HoseOnSpigot");
        return true;
    }
    if (carried == "GHOSTED_HOSE") {
        if (focused == "BARREL") {
            Show("WATER_IN_BARREL", true);
            if (CSpyItem* barrel = FindItem("BARREL"))
                barrel->SetCursorName("default");
            Release();
            Show("GHOSTED_HOSE", false);
            Play(HoseWater);
            Say("WaterInBarrel");
            return true;
        }
        // Dropped anywhere but on the barrel, the end only hides again. GARDEN_HOSE stays shown,
        // so OnClick can lift the end once more.
        Release();
        Show("GHOSTED_HOSE", false);
        return true;
    }
    // Any hammer opens the crate and goes back to the inventory.
    if ((carried == "HAMMER_INV2" || carried == "HAMMER") && focused == "CRATE" && !IsItemShown("CRATE_OPENED")) {
        m_entryWordEnds = true; // the tool did its work, and goes back
        ReleaseItemOnCursor(false);
        Show("CRATE_OPENED", true);
        Show("APPLES_IN_CRATE", true);
        if (CSpyItem* crate = FindItem("CRATE")) {
            crate->SetDisabled(true);
            crate->SetCursorName("default");
        }
        Play(HammerOnBox);
        Say(nullptr);
        return true;
    }
    // The apples need the water first; before that the drop is left to the base.
    if (carried == "APPLES" && IsItemShown("WATER_IN_BARREL") && focused == "BARREL") {
        Show("APPLES_IN_BARREL", true);
        // A look into the barrel now takes the apple.
        Show("#M_BARREL_WITH_APPLES", true);
        Release();
        Play(ApplesInBarrel);
        Say("ApplesFloat");
        return true;
    }
    return false;
}

bool CTownSquare::PutBouquet(const std::string& restName, const std::string& backArea, CSpyItem* carried)
{
    const std::string focused = m_focusedItem ? m_focusedItem->GetName() : std::string();
    if (focused == backArea) {
        if (!FindItem(restName))
            return false;
        Release();
        Show(restName, true);
        return true;
    }
    // The vase is asked before Release, so a refused bouquet is still on the cursor when the base
    // gets the drop.
    if (!PlaceInVase(carried, m_focusedItem))
        return false;
    Release();
    Say(nullptr);
    const bool both = IsItemShown("BOUQUET1_IN_VASE") && IsItemShown("BOUQUET2_IN_VASE");
    // "One more bouquet" lasts while one is missing; the task's own line is struck.
    const size_t task = size_t(TaskBouquets);
    // With one bouquet placed the line becomes this room's Task71. With both it returns to the id
    // from the settings, or to an empty one if that list is too short.
    m_restoreTaskTextId = both ? (task < m_restoreTaskIds.size() ? m_restoreTaskIds[task] : std::string())
                               : GetClassStaticName() + ":Task71";
    m_restoreTaskTextIndex = TaskBouquets;
    // An empty id leaves the panel's line alone. Id and slot are kept as members so that Serialize
    // can set the line again after a load.
    if (m_ui && !m_restoreTaskTextId.empty())
        m_ui->SetRestoreTaskText(m_restoreTaskTextIndex, m_restoreTaskTextId);
    // Comes after the text is set, so that the line being struck is already the task's own.
    if (both)
        TickTask(TaskBouquets);
    Play(FlowerPut);
    return true;
}

bool CTownSquare::PlaceInVase(CSpyItem* carried, CSpyItem* focused)
{
    if (!carried || !focused || m_vases.empty())
        return false;
    for (auto& slot : m_vases) {
        // A filled vase is passed over, so a second bouquet dropped on it is refused.
        if (slot->vase != focused || slot->filled)
            continue;
        const auto entry = slot->accepted.find(carried);
        if (entry == slot->accepted.end())
            return false;
        // What appears in the vase is the item named in the settings row, at that row's
        // coordinates, not the carried one.
        if (CSpyItem* shown = entry->second->item) {
            shown->SetPosition(aVec2(entry->second->x, entry->second->y), false);
            shown->SetVisible(true);
        }
        slot->filled = true;
        return true;
    }
    return false;
}

bool CTownSquare::AllLeavesStrewn()
{
    for (int n = 1; n <= LeavesAreas; ++n) {
        const CSpyItem* leaves = FindItem(a_format("LEAVES%d", n));
        // Leaves missing from the room count as strewn, so they cannot block the task.
        if (leaves && !leaves->IsVisible())
            return false;
    }
    return true;
}

// ---- the save -----------------------------------------------------------

// A thing of the square carried on the cursor goes back where it rested.
bool CTownSquare::PutCarriedBack()
{
    if (!m_itemOnCursor)
        return false;
    static const std::pair<const char*, const char*> rests[] = {
        {"TABLE_OVER_INDENTS", "TABLE"},         {"BANNER_ON_TABLE", "BANNER_IN_TRASHCAN"},
        {"BARREL_SIGN", "BARREL_SIGN_IN_TRASHCAN"}, {"COFFEE_SIGN_ON_TABLE", "COFFEE_SIGN"},
        {"VEST", "VEST_ON_BENCH"},               {"BLACK_BAG_OPENED", "BLACK_BAG"},
        {"BOUQUET1_ON_CURSOR", "BOUQUET1"},      {"BOUQUET2_ON_CURSOR", "BOUQUET2"},
        {"GHOSTED_HOSE", nullptr}}; // the hose's end springs back to the spigot
    for (const auto& [carried, rest] : rests) {
        if (!m_itemOnCursor->IsName(carried))
            continue;
        // Kept because the cursor is emptied first and the carried twin must still be hidden, or
        // it would show beside the one at rest.
        CSpyItem* held = m_itemOnCursor;
        SetItemOnCursor(nullptr, nullptr, nullptr, false);
        held->SetVisible(false);
        if (rest)
            Show(rest, true);
        return true;
    }
    // What is held is not one of the square's own things, a hammer for instance, so the cursor is
    // left as it was.
    return false;
}

// The order of these calls is the save format. Saving and loading run the same lines, so a field
// moved or inserted shifts all that follows it.
void CTownSquare::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeBase<CRoomBase>(unit, *this);
    aSerialize::SerializeValue(unit, m_strewLeavesShown);
    for (float* value : {&m_shakeStepInterval, &m_shakeStepTimer, &m_shakeDuration, &m_shakeElapsed})
        unit.SerializeRaw(value, 4);
    aSerialize::SerializeValue(unit, m_glintOn);
    for (aSound* sound : m_sounds)
        aSerialize::SerializeSound(unit, sound);
    aSerialize::SerializeString(unit, m_restoreTaskTextId);
    unit.SerializeRaw(&m_restoreTaskTextIndex, 4);
    aSerialize::SerializeValue(unit, m_appleTaskDone);
    // One flag per vase in number order, with no count written, so the vases must be read before a
    // load and be as many as when saved.
    for (auto& slot : m_vases)
        aSerialize::SerializeValue(unit, slot->filled);
    // Hands the panel the bouquet line that PutBouquet last set; an empty id means there is none
    // to restore.
    if (unit.mode == aSerialize::aSerializeUnit::MODE_LOAD && !m_restoreTaskTextId.empty())
        if (m_ui)
            m_ui->SetRestoreTaskText(m_restoreTaskTextIndex, m_restoreTaskTextId);
}
