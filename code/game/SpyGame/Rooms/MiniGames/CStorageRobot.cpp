/*
 * Runs a room where a broken robot is mended with four carried parts and then sent to fetch finds
 * from an address set on four dials. Progress lives in the visibility of room items: NEED_ flags
 * say what is wanted, TAKEN flags what was got, and the entry line, hints and clicks read them.
 * ENTER starts a trip through StartFetch, Update drives it through MoveRobot, and RenderItems
 * draws the robot while it is away. Reset has to build the dials before an address can be checked,
 * and Entry makes the surface the moving robot is drawn on.
 */
#include "game/SpyGame/Rooms/MiniGames/CStorageRobot.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/puzzles/CDialControl.h"
#include "game/SpyGame/puzzles/CPuzzleControlBase.h"
#include "game/SpyGame/puzzles/PuzzleSave.h"

#include "umbr/gfx/aSurface.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/resources/CResManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>
#include <vector>

namespace {

// Each repair part's name and the item that shows it in its place.
constexpr std::pair<const char*, const char*> RobotParts[] = {{"RobotPartChain", "CHAIN_RESTORED"},
                                                              {"RobotPartGear", "GEAR_WHEEL"},
                                                              {"RobotPartBand", "RUBBER_BAND"},
                                                              {"RobotPartClaw", "MECHANICAL_CLAW"}};

// Registration runs during static initialisation, so the room can be created from the name
// "StorageRobot".
const bool registeredCStorageRobot = GetRoomClassRegistry().Register(CStorageRobot::GetClassStaticName(), &CStorageRobot::Create);

// The order must match m_dials and the fields of Address, since IsAddressRight pairs them by
// index: 0 section, 1 row, 2 shelf, 3 bin.
const char* const DialSections[] = {"SectionDial", "RowDial", "ShelfDial", "BinDial"};

// The storage address of each task, in the order the task flags are tested.
struct Address {
    // The flag item whose visibility makes this the current task.
    const char* task;
    int32_t section, row, shelf, bin;
    const char* find; // what the box brings for it
};
// The first entry whose flag is shown wins, so the order decides which address counts when two
// tasks are open. The book and the roll-up share section 8 and row 7 and differ in shelf and bin.
const Address Addresses[] = {{"NEED_NECKLACE", 2, 7, 6, 1, "NECKLACE"},
                             {"NEED_BOOK", 8, 7, 3, 4, "BOOK"},
                             {"NEED_ROLL_UP", 8, 7, 2, 1, "ROLL_UP"}};

// The repair parts: carried, its place, the part shown when placed (none for
// the chain, whose halves give way to the restored chain), the word on its
// place clicked while the part waits in the bag.
struct Part {
    const char* carried;
    const char* place;
    // Null also picks the chain's own branch in StorageRobotOnPlace and OnClickWithItem.
    const char* shown;
    const char* inBag;
};
const Part Parts[] = {{"CHAIN", "CHAIN_PH", nullptr, "mira_robot_chain_strip"},
                      {"GEAR", "GEAR_WHEEL_PH", "GEAR_WHEEL", "mira_robot_gear_strip"},
                      {"RUBBER_BAND", "RUBBER_BAND_PH", "RUBBER_BAND", "mira_robot_band_strip"},
                      {"MECHANICAL_CLAW", "MECHANICAL_CLAW_PH", "MECHANICAL_CLAW", "mira_robot_claw_strip"}};

// The press is on the part's place (the swinging chain halves lie over the chain's).
bool StorageRobotOnPlace(const Part& part, const CSpyItem* focused)
{
    return PuzzleRoom::IsNamed(focused, part.place) ||
           (!part.shown && (PuzzleRoom::IsNamed(focused, "CHAIN1") || PuzzleRoom::IsNamed(focused, "CHAIN2")));
}

// The part waits in the bag.
bool StorageRobotInBag(const CRoomBase& room, const char* carried)
{
    const CInventoryInterface* inventory = PuzzleRoom::CurrentInventory(room);
    return inventory && inventory->HasItem(carried);
}

void MousePosition(int& x, int& y)
{
    // Without an input server the callers still get a defined position, 0, 0.
    x = y = 0;
    if (aInputServer* input = aInputServer::Get())
        input->GetMousePos(x, y);
}

} // namespace

std::unique_ptr<CRoomBase> CStorageRobot::Create() { return std::make_unique<CStorageRobot>(); }

CStorageRobot::CStorageRobot()
{
    // A line naming what is still to fetch ends once the box brings it.
    for (const char* word : {"mira_robot_left_book", "mira_robot_left_book_no_plan"})
        NameStep(word, [this] { return IsItemShown("BOOK") || IsItemShown("BOOK_TAKEN"); });
    NameStep("mira_robot_left_roll_up", [this] { return IsItemShown("ROLL_UP") || IsItemShown("ROLL_UP_TAKEN"); });
}

CStorageRobot::~CStorageRobot() = default;

// Settings are read only on a real load with a "Data" section; otherwise the fields keep what they
// hold, which at first is the header's defaults.
void CStorageRobot::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow() || !m_settings.SelectSection("Data"))
        return;
    m_chainDistance = m_settings.GetInt("ChainDistance");
    // Text that is no number gives 0 here. The test below is written as !(speed > 0), so it
    // catches 0, negative values and NaN alike.
    m_robotSpeed = float(std::atof(m_settings.GetValue("RobotSpeed").c_str()));
    m_robotWaitTime = float(std::atof(m_settings.GetValue("TimeRobotWait").c_str()));
    // A robot without speed would never arrive and keep the room busy for good.
    if (!(m_robotSpeed > 0.f)) {
        a_log("CStorageRobot::AfterLoadInit(). RobotSpeed %g in room '%s' is not above 0: %g is used",
              double(m_robotSpeed), m_name.c_str(), double(DefaultSpeed));
        m_robotSpeed = DefaultSpeed;
    }
}

void CStorageRobot::Reset()
{
    // At StateQueued or below nothing is touched, so the dials and the trip stay as they are.
    if (m_state <= StateQueued)
        return;
    CRoomBase::Reset();
    for (size_t i = 0; i < m_dials.size(); ++i) {
        // The old dial is destroyed before its successor is built; the assignment alone would keep
        // both alive during the construction.
        m_dials[i].reset();
        m_dials[i] = std::make_unique<CDialControl>(this, DialSections[i]);
        m_dials[i]->SetDelegate(this);
    }
    m_waitTimer = m_robotOffset = 0.f;
    m_repaired = m_movingOut = m_movingBack = m_addressRight = false;
    // Not owned, only pointed at. MoveRobot may switch it to ROBOT_WITH_BOX, and StartFetch brings
    // it back to this item.
    m_robotItem = FindItem("ROBOT_REPAIRED");
}

void CStorageRobot::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    // NEED_REPAIR alone makes IsRobotNeeded true, so ENTER and the dials answer before any fetch
    // task is open.
    if (m_personage && m_personage->GetRoomEnterCount(m_name) == 1)
        ShowItem("NEED_REPAIR", true);
    // The book asked for once the necklace is taken, until the book is taken.
    if (IsItemShown("NECKLACE_TAKEN") && !IsItemShown("NEED_BOOK") && !IsItemShown("BOOK_TAKEN"))
        ShowItem("NEED_BOOK", true);
    // The pivot goes to the middle of the top edge, (20, 0) for a half 40 wide, and SwingChain
    // turns the halves about it.
    for (const char* half : {"CHAIN1", "CHAIN2"})
        if (CSpyItem* item = FindItem(half))
            item->SetPivot(float(item->GetWidth()) * 0.5f, 0.f, false);
    // The surface has exactly the area's size, which is what cuts the robot off at the area's
    // edges in RenderItems.
    if (FindItem("ROBOT_AREA")) {
        const CSpyItem* area = GetItemConst("ROBOT_AREA");
        m_robotSurface = std::make_unique<aSurface>(area->GetWidth(), area->GetHeight());
    }
    // The item's mere existence asks for this, shown or not. The test of m_repaired keeps later
    // entries from raising the task flags again.
    if (!m_repaired && FindItem("START_WITH_REPAIRED_ROBOT")) {
        m_repaired = true;
        for (const char* broken : {"CHAIN1", "CHAIN2", "CHAIN_PH"})
            ShowItem(broken, false);
        ShowItem("CHAIN_RESTORED", true);
        // MakeRepaired raises NEED_NECKLACE as well, so two tasks are open at once; the necklace
        // stands first in Addresses and is fetched first.
        ShowItem("NEED_ROLL_UP", true);
        MakeRepaired();
    }
    // A later visit after a fetch: the line names only what is still to fetch.
    if (!m_entryWord.empty() && m_personage && m_personage->GetRoomEnterCount(m_name) != 1)
        if (const char* line = StillToFetchLine()) {
            // Only a room that already has an entry word gets here, and its first visit keeps that
            // word.
            m_entryWord = line;
            ShowMessage(m_entryWord, true);
        }
}

bool CStorageRobot::IsPlanUnwanted()
{
    // An investigation without the woods has no shaft to be done.
    const CSpyItem* shaft = m_roomsManager && m_roomsManager->HasItem("OstridWoods", "ShaftDone")
                                ? m_roomsManager->GetItem("OstridWoods", "ShaftDone")
                                : nullptr;
    // Without the shaft item the answer is false, so the plan stays wanted.
    return !IsItemShown("ROLL_UP_TAKEN") && shaft && shaft->IsVisible();
}

// Works backwards from the last find to the first. With the necklace taken, the book not, and the
// shaft done, the result is "mira_robot_left_book_no_plan"; once the book is taken too, it is
// null.
const char* CStorageRobot::StillToFetchLine()
{
    if (IsItemShown("TASKS_OVER") || IsItemShown("ROLL_UP_TAKEN"))
        return nullptr;
    // The book taken hides the necklace's flag.
    const bool book = IsItemShown("BOOK_TAKEN");
    if (!book && !IsItemShown("NECKLACE_TAKEN"))
        return nullptr;
    const bool noPlan = IsPlanUnwanted();
    if (!book)
        return noPlan ? "mira_robot_left_book_no_plan" : "mira_robot_left_book";
    return noPlan ? nullptr : "mira_robot_left_roll_up";
}

bool CStorageRobot::IsBoxToOpen()
{
    if (!IsItemShown("BOX"))
        return false;
    // A wrong address's box is opened to see it holds nothing.
    if (!m_addressRight)
        return true;
    // Flag and find must belong to the same entry. Once the necklace is picked its flag is down,
    // so its box no longer counts.
    for (const Address& address : Addresses)
        if (IsItemShown(address.task) && IsItemShown(address.find))
            return true;
    return false;
}

// Tests the flags in the order of Addresses, so the hint speaks of the same task whose address
// IsAddressRight checks.
const char* CStorageRobot::FetchHint()
{
    if (IsItemShown("NEED_NECKLACE"))
        return "HINT_FETCH_NECKLACE";
    if (IsItemShown("NEED_BOOK"))
        return IsPlanUnwanted() ? "HINT_FETCH_BOOK_NO_PLAN" : "HINT_FETCH_BOOK";
    if (IsItemShown("NEED_ROLL_UP"))
        return "HINT_FETCH_ROLL_UP";
    // Reached when no fetch flag is shown, for instance with NEED_REPAIR alone.
    return "HINT_ADDRESS";
}

bool CStorageRobot::IsRepairDone()
{
    if (IsItemShown("RUBBER_BAND") && IsItemShown("CHAIN_RESTORED") && IsItemShown("GEAR_WHEEL") &&
        IsItemShown("MECHANICAL_CLAW"))
        return true;
    // MakeRepaired hides three of the four parts, so from then on the visible robot has to answer.
    // StartFetch hides that too, which is why m_repaired, not this method, is the lasting record.
    return m_robotItem && m_robotItem->IsVisible();
}

std::u16string CStorageRobot::BrokenWord()
{
    std::vector<std::u16string> missing;
    for (const auto& [name, shown] : RobotParts)
        if (!IsItemShown(shown))
            missing.push_back(m_hub ? m_hub->GetString(name, m_name) : u"");
    // With nothing fitted yet a list of all four would say little, so the general line is used.
    // Without the hub there is no text at all.
    if (!m_hub || missing.size() == std::size(RobotParts))
        return m_hub ? m_hub->GetString("RobotBroken", m_name) : u"";
    std::u16string names;
    // The separator is chosen by position: three names give "A, B and C", two give "A and B", one
    // stands alone.
    for (size_t i = 0; i < missing.size(); ++i)
        names += (i == 0 ? u"" : i + 1 == missing.size() ? u" and " : u", ") + missing[i];
    std::u16string text = m_hub->GetString(missing.size() == 1 ? "RobotPartMissing" : "RobotPartsMissing", m_name);
    // Only the first "%s" is replaced; a text without one is returned unchanged.
    if (const size_t at = text.find(u"%s"); at != std::u16string::npos)
        text.replace(at, 2, names);
    return text;
}

// Swaps the single parts and the broken robot for one finished picture and opens the first task.
// Callers set m_repaired themselves.
void CStorageRobot::MakeRepaired()
{
    for (const char* name : {"RUBBER_BAND", "RUBBER_BAND_PH", "GEAR_WHEEL", "GEAR_WHEEL_PH", "MECHANICAL_CLAW",
                             "MECHANICAL_CLAW_PH", "ROBOT"})
        ShowItem(name, false);
    ShowItem("ROBOT_REPAIRED", true);
    ShowItem("NEED_NECKLACE", true);
}

bool CStorageRobot::IsRobotNeeded()
{
    for (const char* flag : {"NEED_REPAIR", "NEED_BOOK", "NEED_NECKLACE", "NEED_ROLL_UP"})
        if (IsItemShown(flag))
            return true;
    return false;
}

// Compares the dials with the current task only. With NEED_NECKLACE and NEED_ROLL_UP both shown,
// 2-7-6-1 is right and 8-7-2-1 is wrong. With no task open every address is wrong.
bool CStorageRobot::IsAddressRight()
{
    // All four dials are dereferenced below, so a single missing one ends the check.
    for (const auto& dial : m_dials)
        if (!dial)
            return false;
    for (const Address& address : Addresses) {
        if (!IsItemShown(address.task))
            continue;
        return m_dials[0]->GetValue() == address.section && m_dials[1]->GetValue() == address.row &&
               m_dials[2]->GetValue() == address.shelf && m_dials[3]->GetValue() == address.bin;
    }
    return false;
}

void CStorageRobot::StartFetch()
{
    // Judged once, at departure: turning the dials during the trip does not change what comes
    // back.
    m_addressRight = IsAddressRight();
    m_waitTimer = 0.f;
    m_movingOut = true;
    m_movingBack = false;
    // Every trip rides out without a box, whatever the last one brought back.
    if (m_robotItem)
        m_robotItem->SetVisible(false);
    // The plain robot is hidden as well, because during the trip RenderItems draws it at its
    // moving offset instead of the room drawing it in place.
    m_robotItem = FindItem("ROBOT_REPAIRED");
    if (m_robotItem)
        m_robotItem->SetVisible(false);
    // OnClick refuses a new trip while NECKLACE or ROLL_UP is shown, but not for BOOK, so an
    // untaken book is put away here and can be fetched again.
    for (const char* name : {"BOOK", "NECKLACE", "BOX_OPENED", "BOX"})
        ShowItem(name, false);
    if (m_addressRight && FindItem("ENTER_2761") && !IsItemShown("ENTER_2761") && IsItemShown("NEED_NECKLACE"))
        ShowItem("ENTER_2761", true);
}

void CStorageRobot::OnDialValueChanged(CDialControl*, int32_t) {}

// Runs one phase per call: out, waiting, back. The offset is added to the item's own position,
// which never changes, and IsBusy stays true from the start until the last phase ends.
void CStorageRobot::MoveRobot(float dt)
{
    const float x = m_robotItem->GetPosition().x;
    if (m_movingOut) {
        m_robotOffset += dt * m_robotSpeed;
        // The limit is a position, not a distance: a robot standing at x 196 with the limit 796
        // turns round at offset 600.
        if (m_travelLimit <= m_robotOffset + x) {
            m_movingOut = false;
            m_waitTimer = m_robotWaitTime;
        }
    } else if (m_waitTimer != 0.f) {
        m_waitTimer -= dt;
        if (m_waitTimer <= 0.f) {
            // Must be exactly 0, since the branch above and IsBusy compare with 0; a small
            // negative rest would keep the robot waiting and never let it ride back.
            m_waitTimer = 0.f;
            m_movingBack = true;
            // The offset is kept, so the loaded robot starts from where the empty one stopped. A
            // room without this item rides back with the same picture.
            if (CSpyItem* loaded = FindItem("ROBOT_WITH_BOX"))
                m_robotItem = loaded;
        }
    } else if (m_movingBack) {
        m_robotOffset -= dt * m_robotSpeed;
        if (m_robotOffset > 0.f)
            return;
        // The last step may overshoot, say from 5 to -10, so the offset is set to 0 for the next
        // trip to start from.
        m_robotOffset = 0.f;
        m_movingBack = false;
        // From here the room draws the robot as an ordinary item again.
        m_robotItem->SetVisible(true);
        ShowItem("BOX", true);
        if (IsItemShown("NEED_NECKLACE")) {
            if (m_addressRight)
                ShowItem("NECKLACE", true);
        } else if (IsItemShown("NEED_BOOK")) {
            // A book comes from a wrong address too; OnClick then answers it with "WrongBook". The
            // necklace and the roll-up appear only for the right address.
            ShowItem("BOOK", true);
        } else if (IsItemShown("NEED_ROLL_UP") && m_addressRight) {
            ShowItem("ROLL_UP", true);
        }
    }
}

uint32_t CStorageRobot::Update(float dt, bool paused)
{
    // MoveRobot uses m_robotItem unchecked, so the test belongs here. A trip stands still while
    // the room is paused or inactive and goes on afterwards.
    if (!paused && IsActive() && m_repaired && IsBusy() && m_robotItem)
        MoveRobot(dt);
    return CRoomBase::Update(dt, paused);
}

void CStorageRobot::FinishPickItem()
{
    // Read before the base class finishes the pick, so the name tests below do not depend on what
    // it leaves behind.
    CSpyItem* picked = GetPickedItem();
    CRoomBase::FinishPickItem();
    if (PuzzleRoom::IsNamed(picked, "NECKLACE")) {
        // The flag goes down before StillToFetchLine is asked. NEED_BOOK is not raised here but by
        // Entry, on a later visit.
        ShowItem("NEED_NECKLACE", false);
        ShowItem("NECKLACE_TAKEN", true);
        // The fetch done, Mira names what is still to fetch.
        if (const char* line = StillToFetchLine())
            ShowMessage(line, true);
    } else if (PuzzleRoom::IsNamed(picked, "ROLL_UP")) {
        ShowItem("NEED_ROLL_UP", false);
        ShowItem("ROLL_UP_TAKEN", true);
    }
}

void CStorageRobot::SwingChain()
{
    CSpyItem* half1 = FindItem("CHAIN1");
    CSpyItem* half2 = FindItem("CHAIN2");
    const CSpyItem* place = FindItem("CHAIN_PH");
    const CSpyItem* chain = FindItem("CHAIN");
    // When the room has no CHAIN item of its own, the one on the cursor supplies the hot spot.
    if (!chain)
        chain = m_itemOnCursor;
    if (!half1 || !half2 || !place || !chain)
        return;
    int mx, my;
    MousePosition(mx, my);
    const aVec2 spot = chain->GetCursorHotSpot();
    const aVec2 to = place->GetPosition();
    // The mouse less the hot spot is where the carried picture lies; its offset from the place
    // gives the distance, rounded to the nearest whole number.
    const float dx = float(mx) - spot.x - to.x, dy = float(my) - spot.y - to.y;
    const int32_t d = int32_t(std::sqrt(dx * dx + dy * dy) + 0.5f);
    float angle = 0.f;
    // Grows evenly from 0 at the edge to a quarter turn on the place: with a ChainDistance of 100,
    // a distance of 25 gives 67.5 degrees. A ChainDistance of 0 never gets here, as d is not
    // negative, so nothing is divided by 0.
    if (d < m_chainDistance)
        angle = float(m_chainDistance - d) * (std::numbers::pi_v<float> / 2.f) / float(m_chainDistance);
    // Opposite signs make the two halves swing as mirror images.
    half1->SetAngle(angle, false);
    half2->SetAngle(-angle, false);
}

bool CStorageRobot::OnClickWithItem(float dt)
{
    if (m_repaired)
        return CRoomBase::OnClickWithItem(dt);
    // Without a press the carried chain only moves the halves; fitting a part takes a press.
    if (!PuzzleRoom::LeftPressed()) {
        if (PuzzleRoom::IsNamed(m_itemOnCursor, "CHAIN"))
            SwingChain();
        return CRoomBase::OnClickWithItem(dt);
    }
    for (const Part& part : Parts) {
        if (!PuzzleRoom::IsNamed(m_itemOnCursor, part.carried) || !StorageRobotOnPlace(part, m_focusedItem))
            continue;
        ReleaseItemOnCursor(true);
        if (part.shown) {
            if (CSpyItem* shown = FindItem(part.shown)) {
                shown->SetVisible(true);
                PuzzleRoom::PutBack(*this, *shown, false);
            }
        } else {
            for (const char* broken : {"CHAIN1", "CHAIN2", "CHAIN_PH"})
                ShowItem(broken, false);
            ShowItem("CHAIN_RESTORED", true);
        }
        // Asked after every part, so the four can be fitted in any order and the last one
        // completes the robot.
        m_repaired = IsRepairDone();
        if (m_repaired)
            MakeRepaired();
        return true;
    }
    // A part dropped off its place flies back; the base room gives the loose part's line of where it goes.
    return CRoomBase::OnClickWithItem(dt);
}

bool CStorageRobot::OnClick(float dt)
{
    // A part's empty place, the part waiting in the bag: where to take it from.
    for (const Part& part : Parts) {
        if (!m_repaired && PuzzleRoom::LeftPressed() && StorageRobotOnPlace(part, m_focusedItem) &&
            StorageRobotInBag(*this, part.carried)) {
            ShowMessage(part.inBag, true);
            return true;
        }
    }
    if (PuzzleRoom::LeftPressed()) {
        // The plan's inset closes with the next press, which does nothing else.
        if (IsItemShown("ROLL_UP_INSET") && !PuzzleRoom::IsNamed(m_focusedItem, "ROLL_UP")) {
            ShowItem("ROLL_UP_INSET", false);
            return true;
        }
        // The buttons and the box need a focused item; the dials take any press.
        const CSpyItem* focused = m_focusedItem;
        // Before the repair ENTER names the missing parts; afterwards it starts a trip, and a
        // press during a trip does nothing here.
        if (PuzzleRoom::IsNamed(focused, "ENTER") && IsRobotNeeded()) {
            if (!m_repaired)
                ShowMessageText(BrokenWord());
            // A find left in the box would go back with it: it comes out first.
            else if (!IsBusy() && (IsItemShown("NECKLACE") || IsItemShown("ROLL_UP")))
                ShowMessage("TakeFirst", true);
            else if (!IsBusy())
                StartFetch();
        } else if (PuzzleRoom::IsNamed(focused, "BOX")) {
            ShowItem("BOX", false);
            ShowItem("BOX_OPENED", true);
            return true;
        } else if (PuzzleRoom::IsNamed(focused, "BOOK")) {
            // This is the verdict of the trip that brought the book, not of the dials as they
            // stand now.
            if (m_addressRight) {
                ShowItem("BOOK_TAKEN", true);
                OpenZoomRoom("HistoryBook");
            } else {
                ShowMessage("WrongBook", true);
            }
        } else if (PuzzleRoom::IsNamed(focused, "ROLL_UP")) {
            ShowItem("ROLL_UP_INSET", true);
            // BOOK_TAKEN is raised here as well, so StillToFetchLine and Entry do not ask for the
            // book once the plan is in hand.
            ShowItem("BOOK_TAKEN", true);
        } else if (IsRobotNeeded()) {
            int mx, my;
            MousePosition(mx, my);
            // Every dial gets the press with the mouse position, as no focused item tells which
            // one was meant.
            for (const auto& dial : m_dials)
                if (dial)
                    dial->OnClick(float(mx), float(my));
        }
    }
    return CRoomBase::OnClick(dt);
}

// While the plan's inset shows, a press only closes it.
bool CStorageRobot::LeadsBack(const CSpyItem* item, int x, int y) const
{
    // The item is looked up only after HasItem confirms it, so rooms without the inset go straight
    // to the base rule.
    const bool inset = m_items.HasItem("ROLL_UP_INSET") && m_items.GetItem("ROLL_UP_INSET")->IsVisible();
    return !inset && CRoomBase::LeadsBack(item, x, y);
}

void CStorageRobot::RenderItems()
{
    CRoomBase::RenderItems();
    const CSpyItem* area = FindItem("ROBOT_AREA");
    // At rest the robot is an ordinary item; this path draws it only during a trip.
    if (!IsBusy() || !m_robotSurface || !m_robotItem || !area)
        return;
    const aVec2 a = area->GetPosition();
    const aVec2 r = m_robotItem->GetPosition();
    if (m_robotSurface->BeginScene(false, true, 0)) {
        // Positions become relative to the area: robot at 150, offset 30 and area at 100 give 80
        // on the surface.
        m_robotItem->DrawAt(aVec2(m_robotOffset + r.x - a.x, r.y - a.y), 0xFFFFFFFF);
        m_robotSurface->EndScene();
    }
    // The room's alpha goes into the top byte over white, so the robot fades with the room and
    // keeps its colours.
    const uint32_t alpha = uint32_t(CPuzzleControlBase::ColorByte(GetAlpha())) << 24;
    // The area's position is cut to whole pixels before the surface is drawn there.
    m_robotSurface->Draw(aVec2(float(int(a.x)), float(int(a.y))), nullptr, alpha | 0xFFFFFFu);
}

void CStorageRobot::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    SerializeBase<CRoomBase>(unit, *this);
    for (auto& dial : m_dials)
        PuzzleSave::SerializeControl(unit, dial);
    // The trip is stored as it stands, address verdict included, so one under way can go on after
    // loading. Speed and waiting time are not stored; they come from the settings.
    SerializeValue(unit, m_repaired);
    SerializeValue(unit, m_robotOffset);
    SerializeValue(unit, m_movingOut);
    SerializeValue(unit, m_movingBack);
    SerializeValue(unit, m_waitTimer);
    SerializeValue(unit, m_addressRight);
}

bool CStorageRobot::OnHint()
{
    if (!m_repaired) {
        // Some parts fitted: only those still off the bench are named.
        const bool anyFitted = std::any_of(std::begin(RobotParts), std::end(RobotParts),
                                           [this](const auto& part) { return IsItemShown(part.second); });
        // With nothing fitted the general repair hint serves; BrokenWord also needs the hub for
        // its text.
        if (!anyFitted || !m_hub)
            return PuzzleRoom::SayHint(*this, "HINT_REPAIR");
        ShowMessageText(BrokenWord());
        return false;
    }
    if (!IsRobotNeeded())
        return true;
    // The box comes before the address, since a find waiting in it has to be taken before the next
    // trip.
    if (IsBoxToOpen())
        return PuzzleRoom::SayHint(*this, "HINT_OPEN_BOX");
    // Without the task's own hint the plain one says how the dials go.
    return PuzzleRoom::SayHint(*this, FetchHint()) && PuzzleRoom::SayHint(*this, "HINT_ADDRESS");
}
