/*
 * Runs the storage arm as a three-state machine around one shared address, m_currentCode. ENTER in
 * OnClick copies the dials into it and starts a trip, Update steps the arm through MoveArm until
 * it is home, and a click on the delivered box makes OpenBox look the address up in m_boxItems.
 * The item that came out is kept in m_takenItem and, once unlocked, holds back the next trip until
 * FinishPickItem clears it. AfterLoadInit has to find the items before Reset and SetPosition read
 * them; Reset fills the tables from the settings, and Serialize replaces them from a save.
 */
#include "game/SpyGame/Rooms/MiniGames/CStorageRobotEx.h"

#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_string.h"
#include "umbr/sound/aSound.h"

namespace {

// The constant exists for its initializer: registration happens during static initialization, so
// the class can be created by name without other code mentioning it.
const bool registeredCStorageRobotEx =
    GetRoomClassRegistry().Register(CStorageRobotEx::GetClassStaticName(), &CStorageRobotEx::Create);

// Rows follow the byte order of Code(), high byte first, and columns are the digit's text, its
// minus arrow and its plus arrow. Reordering rows changes which address the dials make.
const char* const DialItems[4][3] = {{"SECTION", "#M_SECTION_L", "#M_SECTION_R"},
                                     {"ROW", "#M_ROW_L", "#M_ROW_R"},
                                     {"SHELF", "#M_SHELF_L", "#M_SHELF_R"},
                                     {"BIN", "#M_BIN_L", "#M_BIN_R"}};

constexpr uint32_t MaxSolves = 1024;

// Applied inventory item, the part it shows on the arm.
const std::pair<const char*, const char*> RobotExParts[] = {
    {"CHAIN", "CHAIN"}, {"GEAR", "GEAR"}, {"MECHANICAL_CLAW", "CLAW"}, {"RUBBER_BAND", "RUBBER"}};

} // namespace

std::unique_ptr<CRoomBase> CStorageRobotEx::Create() { return std::make_unique<CStorageRobotEx>(); }

// Packs one byte per part: 1, 2, 3, 4 gives 0x01020304. The shifts are done unsigned so that a
// section of 128 or more does not overflow a signed int.
int32_t CStorageRobotEx::Code(int32_t section, int32_t row, int32_t shelf, int32_t bin)
{
    return int32_t(uint32_t(section & 0xFF) << 24 | uint32_t(row & 0xFF) << 16 | uint32_t(shelf & 0xFF) << 8 |
                   uint32_t(bin & 0xFF));
}

CStorageRobotEx::CStorageRobotEx() = default;

CStorageRobotEx::~CStorageRobotEx() = default;

// --- the dials --------------------------------------------------------------------

void CStorageRobotEx::Dial::Click(const CSpyItem* clicked, aSound* sound)
{
    // An arrow missing from the room is null, so a null click has to be ruled out first or it
    // would match that arrow.
    if (clicked && clicked == minus) {
        PuzzleRoom::PlaySound(sound);
        value = value <= 0 ? 9 : value - 1;
    } else if (clicked && clicked == plus) {
        PuzzleRoom::PlaySound(sound);
        value = value >= 9 ? 0 : value + 1;
    }
    Show();
}

void CStorageRobotEx::Dial::Show() const
{
    if (!text)
        return;
    // Decimal digits are plain ASCII, so widening them char by char gives valid UTF-16.
    const std::string digits = std::to_string(value);
    text->SetText(std::u16string(digits.begin(), digits.end()), true);
}

// Just the digit is saved; the three item pointers are assigned in Reset().
void CStorageRobotEx::Dial::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeValue(unit, value);
}

void CStorageRobotEx::Solve::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeString(unit, item);
    aSerialize::SerializeValue(unit, code);
}

int32_t CStorageRobotEx::DialCode() const
{
    return Code(m_dials[0].value, m_dials[1].value, m_dials[2].value, m_dials[3].value);
}

bool CStorageRobotEx::Shown(const CSpyItem* item) { return item && item->IsVisible(); }

void CStorageRobotEx::Show(CSpyItem* item, bool visible)
{
    if (item)
        item->SetVisible(visible);
}

// --- room life --------------------------------------------------------------------

void CStorageRobotEx::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    // Items not found are logged below but stay null, which is why the methods that use these
    // pointers test them first.
    m_hand = FindItem("HAND");
    m_box = FindItem("BOX");
    m_boxOpen = FindItem("BOXOPEN");
    m_boxOpenFront = FindItem("BOXOPEN_FRONT");
    for (const char* name : {"HAND", "BOX", "BOXOPEN", "BOXOPEN_FRONT"})
        if (!FindItem(name))
            a_log("CStorageRobotEx::AfterLoadInit(). No item '%s' in room '%s'", name, m_name.c_str());
    const std::pair<aSound**, const char*> sounds[] = {
        {&m_soundAddDetail, "storage_robot_add_detail"}, {&m_soundBroken, "storage_robot_broken"},
        {&m_soundKeys, "storage_robot_keys"},             {&m_soundMove, "storage_robot_move"},
        {&m_soundMoveBack, "storage_robot_move_back"},   {&m_soundOpenBox, "storage_robot_open_box"}};
    for (const auto& [sound, id] : sounds)
        *sound = GetSound(id);
}

void CStorageRobotEx::Reset()
{
    // In the states up to StateQueued nothing is reset, not even the base class.
    if (m_state <= StateQueued)
        return;
    CRoomBase::Reset();
    // The tables are rebuilt from the settings, so without clearing, a second reset would append
    // the whole task list again.
    m_boxItems.clear();
    m_insets.clear();
    m_solves.clear();
    // ITEMS maps an item name to its hex address, so a value of 01020304 puts that item in section
    // 1, row 2, shelf 3, bin 4. If two items share an address, the one read later replaces the
    // other. Entries naming items the room does not have are skipped.
    aOptionsFile& ext = m_extSettings;
    if (ext.SelectSection("ITEMS"))
        for (bool more = ext.FirstKey(); more && !ext.IsKeysEnd(); more = ext.NextKey())
            if (FindItem(ext.GetKeyName()))
                m_boxItems[int32_t(a_hexToUInt(ext.GetKeyValue()))] = ext.GetKeyName();
    // The key is the item to click, the value the item that the click reveals.
    if (ext.SelectSection("INSETS"))
        for (bool more = ext.FirstKey(); more && !ext.IsKeysEnd(); more = ext.NextKey())
            if (FindItem(ext.GetKeyName()) && FindItem(ext.GetKeyValue()))
                m_insets[ext.GetKeyName()] = ext.GetKeyValue();
    // Here the address is the key and the item the value, the reverse of ITEMS. Reading order
    // becomes the order in which tasks must be solved.
    if (ext.SelectSection("SOLVES"))
        for (bool more = ext.FirstKey(); more && !ext.IsKeysEnd(); more = ext.NextKey())
            if (FindItem(ext.GetKeyValue()))
                m_solves.push_back({ext.GetKeyValue(), int32_t(a_hexToUInt(ext.GetKeyName()))});
    // The check below is written as a negated "greater than" so that NaN is rejected too; "less or
    // equal" would let it through.
    m_configuredVelocity = ext.GetSectionFloatDef("SETUP", "Velocity", DefaultVelocity);
    // An arm without speed would never come back and shut the player in.
    if (!(m_configuredVelocity > 0.f)) {
        a_log("CStorageRobotEx::Reset(). Velocity %g in room '%s' is not above 0: %g is used",
              double(m_configuredVelocity), m_name.c_str(), double(DefaultVelocity));
        m_configuredVelocity = DefaultVelocity;
    }
    for (size_t i = 0; i < m_dials.size(); ++i) {
        m_dials[i] = {FindItem(DialItems[i][0]), FindItem(DialItems[i][1]), FindItem(DialItems[i][2]), 0};
        m_dials[i].Show();
    }
    // A room whose data already shows the hand starts with a working arm and skips the repair.
    m_robotState = Shown(m_hand) ? Ready : Broken;
    m_velocity = aVec2(m_configuredVelocity, 0.f);
    m_takenItem = nullptr;
    // Digits from 0 to 9 can never combine to -1, so the first ENTER starts a trip even with all
    // dials at 0.
    m_currentCode = -1;
}

void CStorageRobotEx::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    UpdateSolveButton();
}

void CStorageRobotEx::SetPosition(const aVec2& point, const aRect* rect)
{
    CRoomBase::SetPosition(point, rect);
    if (!m_hand)
        return;
    // The current place of the hand becomes the home position that MoveArm returns to.
    m_handPos = m_handStart = m_hand->GetPosition();
    if (m_box) {
        const aVec2 box = m_box->GetPosition();
        // The box is kept relative to the hand: hand at (300, 200) and box at (340, 260) store
        // (40, 60), which PlaceBox() adds back wherever the arm is.
        m_boxOffset = aVec2(box.x - m_handPos.x, box.y - m_handPos.y);
    }
}

// Offers the button while the current task's item is visible and the item stored at its address is
// not out yet. An address with no stored item does not block the offer. The early returns leave
// the button as it was.
void CStorageRobotEx::UpdateSolveButton()
{
    if (m_solves.empty() || m_robotState == Broken)
        return;
    const Solve& first = m_solves.front();
    const CSpyItem* item = FindItem(first.item);
    if (!item || !Shown(m_hand))
        return;
    bool offer = true;
    if (const auto it = m_boxItems.find(first.code); it != m_boxItems.end())
        if (const CSpyItem* stored = FindItem(it->second))
            offer = !stored->IsVisible();
    PuzzleRoom::OfferSolveButton(*this, offer && item->IsVisible());
}

// --- the arm --------------------------------------------------------------------

void CStorageRobotEx::PlaceBox()
{
    if (!m_box)
        return;
    m_box->SetPosition(aVec2(m_handPos.x + m_boxOffset.x, m_handPos.y + m_boxOffset.y), true);
}

// One step of the trip, out to ScreenRight and back. With home at x 300 and a speed of 200, each
// way is 724 units or about 3.6 seconds.
void CStorageRobotEx::MoveArm(float dt)
{
    m_handPos = aVec2(m_handPos.x + m_velocity.x * dt, m_handPos.y + m_velocity.y * dt);
    if (m_handPos.x < m_handStart.x) {
        // Turning the speed outward again prepares the next trip, and snapping to the start
        // removes the overshoot of the last step.
        m_velocity.x = -m_velocity.x;
        m_handPos = m_handStart;
        m_robotState = Ready;
    } else if (m_handPos.x > ScreenRight) {
        m_handPos.x = ScreenRight;
        m_velocity.x = -m_velocity.x;
        // On a first trip the arm leaves empty and the box appears at the edge. A closed box
        // carried out is still visible here and simply rides back as the box of the new address.
        if (m_box && !m_box->IsVisible()) {
            PlaceBox();
            m_box->SetVisible(true);
        }
        if (m_soundMove && m_soundMove->IsPlaying())
            m_soundMove->Stop();
        PuzzleRoom::PlaySound(m_soundMoveBack);
    }
    if (m_hand)
        m_hand->SetPosition(m_handPos, true);
    // Done after the hand has moved, so the box uses this step's position and does not lag behind.
    if (Shown(m_box))
        PlaceBox();
}

uint32_t CStorageRobotEx::Update(float dt, bool paused)
{
    const uint32_t state = CRoomBase::Update(dt, paused);
    // A pause freezes the arm where it is; the base class has already had its update.
    if (paused)
        return state;
    if (m_robotState == Travelling)
        MoveArm(dt);
    // Polled here because InstallPart() shows single parts and never the hand itself. The task
    // button could not be offered while broken, so it is evaluated again now.
    if (m_robotState == Broken && Shown(m_hand)) {
        m_robotState = Ready;
        UpdateSolveButton();
    }
    // A back button of the room's own hides while the arm travels; a backdrop
    // that leads back stays, its clicks are ignored meanwhile.
    if (m_backItem && m_backItem != GetBackgroundItem())
        m_backItem->SetVisible(m_robotState != Travelling);
    return state;
}

// --- clicks ---------------------------------------------------------------------

bool CStorageRobotEx::InstallPart(const std::string& applied, const std::string& part)
{
    // The part is looked up before the cursor item is released, so an item is not used up when the
    // room has nothing to show for it.
    CSpyItem* shown = FindItem(part);
    if (!PuzzleRoom::IsNamed(m_itemOnCursor, applied) || !shown)
        return false;
    shown->SetVisible(true);
    ReleaseItemOnCursor(true);
    PuzzleRoom::PlaySound(m_soundAddDetail);
    return true;
}

bool CStorageRobotEx::OnClickWithItem(float dt)
{
    // Reporting the click as handled keeps it from the base class during a trip.
    if (m_robotState == Travelling)
        return true;
    if (PuzzleRoom::LeftPressed() && m_focusedItem && m_robotState == Broken &&
        PuzzleRoom::IsNamed(m_focusedItem, "HAND_BAD"))
        for (const auto& [applied, part] : RobotExParts)
            if (InstallPart(applied, part))
                return true;
    return CRoomBase::OnClickWithItem(dt);
}

// Returns false both for an address without an item and for an item that stays locked; callers
// tell them apart through m_takenItem.
bool CStorageRobotEx::OpenBox()
{
    Show(m_box, false);
    Show(m_boxOpen, true);
    const auto it = m_boxItems.find(m_currentCode);
    CSpyItem* stored = it != m_boxItems.end() ? FindItem(it->second) : nullptr;
    if (!stored)
        return false;
    m_takenItem = stored;
    stored->SetVisible(true);
    if (stored->CanUnlock())
        stored->Unlock(true);
    // A locked item keeps its entry in m_boxItems, so the same address can be fetched again later.
    if (stored->IsLocked())
        return false;
    m_boxItems.erase(it);
    return true;
}

bool CStorageRobotEx::OnClick(float dt)
{
    if (m_robotState == Travelling)
        return true;
    if (!PuzzleRoom::LeftPressed() || !m_focusedItem)
        return CRoomBase::OnClick(dt);
    CSpyItem* focused = m_focusedItem;
    if (PuzzleRoom::IsNamed(focused, "ENTER")) {
        if (!Shown(m_hand)) {
            ShowMessage("HAND_BAD", true);
            PuzzleRoom::PlaySound(m_soundBroken);
        } else {
            // An unlocked item has to be picked up before the arm may go. A locked one that is
            // visible does not hold it back, since it returns to storage with its box.
            const bool mayLeave = !m_takenItem || (m_takenItem->IsLocked() && m_takenItem->IsVisible());
            // Dialling the address already delivered starts no trip, yet the key sound below still
            // plays.
            if (mayLeave && DialCode() != m_currentCode) {
                // The open box is swapped for the closed one at the hand before the arm starts, so
                // it is seen carried away. The taken item must be hidden before its pointer is
                // dropped.
                if (Shown(m_boxOpen)) {
                    Show(m_boxOpenFront, false);
                    Show(m_boxOpen, false);
                    Show(m_takenItem, false);
                    m_takenItem = nullptr;
                    PlaceBox();
                    Show(m_box, true);
                }
                m_currentCode = DialCode();
                m_robotState = Travelling;
                PuzzleRoom::PlaySound(m_soundMove);
            }
            PuzzleRoom::PlaySound(m_soundKeys);
        }
    } else if (focused == m_box) {
        const bool out = OpenBox();
        if (m_takenItem && !out && m_takenItem->IsLocked())
            ShowMessage("ITEM_BAD", true);
        // A task ends when its own box gives up an unlocked item while it is first in the list.
        // Fetching a later task's box early does not remove that task.
        if (out && !m_solves.empty() && m_solves.front().code == m_currentCode) {
            if (GetRoomFlags()[2])
                PuzzleRoom::OfferSolveButton(*this, false);
            m_solves.pop_front();
            // The entry line named this task's address: once read, it ends.
            m_entryWordEnds = true;
        }
        Show(m_boxOpenFront, true);
        PuzzleRoom::PlaySound(m_soundOpenBox);
    } else if (const auto inset = m_insets.find(focused->GetName());
               inset != m_insets.end() && !focused->IsLocked()) {
        Show(FindItem(inset->second), true);
        // Erasing the pair makes the reveal happen once; later clicks on the inset go to the
        // dials, which ignore it.
        m_insets.erase(inset);
    } else {
        // Each dial compares the click with its own two arrows, so at most the matching one steps.
        for (Dial& dial : m_dials)
            dial.Click(focused, m_soundKeys);
    }
    return CRoomBase::OnClick(dt);
}

// While the arm travels every press is ignored.
bool CStorageRobotEx::LeadsBack(const CSpyItem* item, int x, int y) const
{
    return m_robotState != Travelling && CRoomBase::LeadsBack(item, x, y);
}

void CStorageRobotEx::FinishPickItem()
{
    if (m_state == StatePicked && m_takenItem && GetPickedItem() == m_takenItem) {
        // An item that was locked when its box opened still has its entry here. The name check
        // protects an entry that belongs to another item.
        if (const auto it = m_boxItems.find(m_currentCode); it != m_boxItems.end() && it->second == m_takenItem->GetName())
            m_boxItems.erase(it);
        // Clearing the pointer lets ENTER send the arm out again.
        m_takenItem = nullptr;
    }
    CRoomBase::FinishPickItem();
}

void CStorageRobotEx::Cheat()
{
    if (m_solves.empty() || !GetRoomFlags()[2]) {
        CRoomBase::Cheat();
        return;
    }
    const int32_t code = m_solves.front().code;
    // A trip in progress is cut short: the arm jumps home with its speed pointing outward, as if
    // it had returned by itself.
    if (m_robotState == Travelling) {
        if (m_velocity.x < 0.f)
            m_velocity.x = -m_velocity.x;
        m_handPos = m_handStart;
        if (m_hand)
            m_hand->SetPosition(m_handPos, true);
        PlaceBox();
        m_robotState = Ready;
    }
    // OpenBox() reads the address from m_currentCode, so it has to be set first.
    m_currentCode = code;
    OpenBox();
    Show(m_boxOpenFront, true);
    // The reverse of Code(): 0x01020304 sets the dials to 1, 2, 3, 4. They then agree with
    // m_currentCode, and ENTER does nothing until a dial is changed.
    const int32_t digits[] = {(code >> 24) & 0xFF, (code >> 16) & 0xFF, (code >> 8) & 0xFF, code & 0xFF};
    for (size_t i = 0; i < m_dials.size(); ++i) {
        m_dials[i].value = digits[i];
        m_dials[i].Show();
    }
    m_solves.pop_front();
    PuzzleRoom::OfferSolveButton(*this, false);
}

// --- save -----------------------------------------------------------------------

void CStorageRobotEx::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    const bool loading = unit.mode == aSerializeUnit::MODE_LOAD;
    SerializeBase<CRoomBase>(unit, *this);
    for (Dial& dial : m_dials)
        SerializeChild(unit, dial);

    uint32_t count = uint32_t(m_boxItems.size());
    unit.SerializeSize(count);
    // The product is taken in 64 bits because a broken count could wrap in 32: 715827883 entries
    // times 6 would come out as 2.
    if (loading) {
        // Each entry takes at least its code and an empty name's size word.
        unit.RequireBytes(uint64_t(count) * 6u);
        m_boxItems.clear();
        for (uint32_t i = 0; i < count; ++i) {
            int32_t code = 0;
            std::string name;
            SerializeValue(unit, code);
            SerializeString(unit, name);
            m_boxItems[code] = name;
        }
    } else {
        for (auto& [code, name] : m_boxItems) {
            // Map keys are const while SerializeValue takes a variable it may write to, hence the
            // copy.
            int32_t key = code;
            SerializeValue(unit, key);
            SerializeString(unit, name);
        }
    }
    SerializeStringMap(unit, m_insets);

    count = uint32_t(m_solves.size());
    unit.SerializeSize(count);
    if (loading) {
        // Tasks are child blocks: more than a room could list is a broken save.
        if (count > MaxSolves)
            throw aSerialize::aSerializeException(aSerialize::EXC_NO_MORE_DATA);
        // Creating the entries up front lets the loop below serve both loading and saving.
        m_solves.resize(count);
    }
    for (Solve& solve : m_solves)
        SerializeChild(unit, solve);

    SerializeValue(unit, m_robotState);
    SerializeValue(unit, m_handPos.x);
    SerializeValue(unit, m_handPos.y);
    SerializeValue(unit, m_velocity.x);
    SerializeValue(unit, m_velocity.y);
    SerializeValue(unit, m_currentCode);
    // A pointer means nothing in a save, so the item goes by name, and an empty name stands for no
    // item.
    std::string taken = m_takenItem ? m_takenItem->GetName() : std::string();
    SerializeString(unit, taken);
    if (!loading)
        return;
    m_takenItem = taken.empty() ? nullptr : FindItem(taken);
    // A save whose arm had no speed travels at the configured one.
    if (m_velocity.x == 0.f)
        m_velocity.x = m_configuredVelocity;
    // The hand's home position and the box offset are not in the save; they come from
    // SetPosition().
    if (m_hand)
        m_hand->SetPosition(m_handPos, true);
    UpdateSolveButton();
}

// With no tasks left it returns true without saying anything. For a task whose item is BOOK the
// text asked for is "HINT_BOOK".
bool CStorageRobotEx::OnHint()
{
    if (!m_hand || !m_hand->IsVisible())
        return PuzzleRoom::SayHint(*this, "HINT_BROKEN");
    // Each task has its own text: "HINT_" and the task's item.
    return m_solves.empty() || PuzzleRoom::SayHint(*this, "HINT_" + m_solves.front().item);
}
