/*
 * Runs a measuring puzzle whose state is the number of units in three vessels, m_amounts, with a
 * separate scene item for each fill level. One click puts a vessel or the tablet on the cursor,
 * and the next, in OnClickWithItem, pours, drops the tablet or empties the darkened vessel on the
 * tray. UpdateVessels turns the amounts back into visible items, so it has to follow a change to
 * them. AfterLoadInit looks up the fixed items and decides whether the puzzle can be played, and
 * Reset builds the level lists that UpdateVessels and Darken index.
 */
#include "game/SpyGame/Rooms/MiniGames/LabelIdentification.h"

#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"

#include <algorithm>
#include <utility>

namespace {

// Initialising this constant is what enters the class in the registry under its name; the value
// itself is not read.
const bool registeredLabelIdentification =
    GetRoomClassRegistry().Register(LabelIdentification::GetClassStaticName(), &LabelIdentification::Create);

// An index into a level list. It equals Target because the dark item takes the place of the plain
// five-unit one.
constexpr int DarkLevel = 5;
constexpr int Target = 5;

// Vessels count from 0 in the code and from 1 in the item names: vessel 1 at level 4 is "BOX2_4",
// and the dark item of vessel 0 is "BOX1_5DARK".
std::string LevelName(int vessel, int level) { return "BOX" + std::to_string(vessel + 1) + "_" + std::to_string(level); }
std::string DarkName(int vessel) { return "BOX" + std::to_string(vessel + 1) + "_5DARK"; }
// Vessels 0 and 1 have a dark level 5; the 3-unit vessel never holds 5.
bool HasDark(int vessel) { return vessel < 2; }

// Ends loading with an exception when a value in the block does not fit the puzzle, before that
// value can be used as an index.
void Raise() { throw aSerialize::aSerializeException(aSerialize::EXC_NO_MORE_DATA); }

} // namespace

std::unique_ptr<CRoomBase> LabelIdentification::Create() { return std::make_unique<LabelIdentification>(); }

LabelIdentification::LabelIdentification()
{
    m_roomFlags[2] = 1; // the solve button allowed
}

LabelIdentification::~LabelIdentification() = default;

void LabelIdentification::PutOnCursor(CSpyItem* item, CSpyItem* dragged, std::shared_ptr<aVec2> hotspot)
{
    PuzzleRoom::PutOnCursorHidden(*this, item, dragged, std::move(hotspot));
}

// --- saving ----------------------------------------------------------------------

// The carried vessel or tablet goes back to its place (the save releases
// the cursor after this without showing the carried item again).
bool LabelIdentification::PutCarriedBack()
{
    // m_selected tells a carried vessel from the tablet, which is carried with m_selected at -1.
    // The result says whether anything was put back.
    if (m_itemOnCursor && m_selected >= 0) {
        ReturnVessel();
        UpdateVessels();
        return true;
    }
    if (m_itemOnCursor && m_itemOnCursor == m_tablet) {
        PutOnCursor(nullptr, nullptr, nullptr);
        m_tablet->SetVisible(true);
        PuzzleRoom::PutBack(*this, *m_tablet, true);
        return true;
    }
    return false;
}

void LabelIdentification::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    const bool loading = unit.mode == aSerializeUnit::MODE_LOAD;
    SerializeBase<CRoomBase>(unit, *this);
    SerializeValue(unit, m_notEntered);
    SerializeValue(unit, m_solved);
    SerializeIntVector(unit, m_amounts);
    if (loading) {
        // The amounts index the level lists.
        if (m_amounts.size() != size_t(VesselCount))
            Raise();
        // The upper bound differs by vessel: 7 is accepted for vessel 1 but refused for vessel 2,
        // whose list ends at level 3.
        for (size_t k = 0; k < m_amounts.size(); ++k)
            if (m_amounts[k] < 0 || m_amounts[k] > m_capacities[k])
                Raise();
    }
    SerializeValue(unit, m_selected);
    if (loading && (m_selected < -1 || m_selected >= VesselCount))
        Raise();
    SerializeValue(unit, m_fiveDone);
    int32_t count = int32_t(m_vessels.size());
    SerializeValue(unit, count);
    if (loading && count != VesselCount)
        Raise();
    // Pointers mean nothing in a save, so each vessel is written as the name of the item it shows
    // now and looked up again on loading. That name also carries the darkening, which has no flag
    // of its own.
    std::vector<std::string> names(static_cast<size_t>(count));
    if (!loading)
        for (size_t k = 0; k < names.size(); ++k)
            names[k] = m_vessels[k] ? m_vessels[k]->GetName() : std::string();
    for (std::string& name : names)
        SerializeString(unit, name);
    if (!loading)
        return;
    m_vessels.clear();
    for (const std::string& name : names)
        m_vessels.push_back(FindItem(name));
    // The tablet's exchange is not in the block: a vessel standing as its
    // dark level 5 gets it again.
    for (int k = 0; k < VesselCount; ++k)
        if (HasDark(k) && m_vessels[size_t(k)] && m_vessels[size_t(k)]->IsName(DarkName(k)))
            Darken(k);
    // A vessel saved on the cursor stands in its place again.
    if (m_selected >= 0) {
        if (CSpyItem* vessel = m_vessels[size_t(m_selected)]) {
            vessel->SetVisible(true);
            PuzzleRoom::PutBack(*this, *vessel, false);
        }
        if (CSpyItem* shadow = Shadow(m_selected))
            shadow->SetVisible(true);
        if (CSpyItem* mark = Mark(m_selected)) {
            mark->SetVisible(true);
            PuzzleRoom::PutBack(*this, *mark, false);
        }
        // The vessel is back in the scene, so the index must go too: OnClickWithItem and
        // RenderItemOnCursor take 0 or more as a vessel being carried.
        m_selected = -1;
    }
}

// --- set-up --------------------------------------------------------------------------

void LabelIdentification::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    m_vessels.clear();
    m_shadows.clear();
    m_marks.clear();
    for (int n = 1; n <= VesselCount; ++n) {
        // Only a placeholder, since the current item depends on the amount; UpdateVessels fills it
        // in.
        m_vessels.push_back(nullptr);
        m_shadows.push_back(FindItem("#S_BOX" + std::to_string(n)));
        m_marks.push_back(FindItem("DASH" + std::to_string(n)));
    }
    m_tablet = FindItem("TABLET");
    m_tray = FindItem("TRAY");
    m_trayDark = FindItem("TRAY_DARK");
    m_pourSound = GetSound("liquid_pour");
    m_takeSound = GetSound("liquid_take");
    m_putSound = GetSound("liquid_put");
    m_pillSound = GetSound("liquid_pill_put");

    // With capacities 10, 7 and 3 the list comes to 28 names: 3 fixed items, 11 + 8 + 4 levels
    // counting the empty ones, and 2 dark items.
    std::vector<std::string> needed = {"TABLET", "TRAY", "TRAY_DARK"};
    for (int k = 0; k < VesselCount; ++k) {
        for (int level = 0; level <= m_capacities[size_t(k)]; ++level)
            needed.push_back(LevelName(k, level));
        if (HasDark(k))
            needed.push_back(DarkName(k));
    }
    // The loop does not stop at the first gap, so the log names each missing item. Code behind an
    // m_playable check uses the tablet and tray pointers without testing them.
    m_playable = true;
    for (const std::string& name : needed)
        if (!FindItem(name)) {
            a_log("LabelIdentification::AfterLoadInit. Item '%s' is missing; the puzzle is off.", name.c_str());
            m_playable = false;
        }
}

void LabelIdentification::Reset()
{
    if (m_state <= StateQueued)
        return;
    CRoomBase::Reset();
    m_notEntered = true;
    m_solved = false;
    m_capacities = {10, 7, 3};
    m_amounts = {10, 0, 0};
    if (m_tray)
        m_tray->SetVisible(true);
    if (m_trayDark)
        m_trayDark->SetVisible(false);
    if (m_tablet)
        m_tablet->SetVisible(true);
    // The lists are rebuilt before UpdateVessels reads them. Rebuilding also takes back an earlier
    // Darken, which had swapped two entries.
    BuildLevels();
    m_vessels.assign(size_t(VesselCount), nullptr);
    UpdateVessels();
    m_selected = -1;
    m_fiveDone = false;
    m_roomFlags[2] = 1;
}

void LabelIdentification::BuildLevels()
{
    // The position in a list is the amount it shows, so a missing item still takes up its slot as
    // nullptr. The dark item goes behind the full level, at index 11 for vessel 0 and 8 for vessel
    // 1, where no amount reaches it until Darken swaps it in.
    for (int k = 0; k < VesselCount; ++k) {
        std::vector<CSpyItem*>& list = m_levels[size_t(k)];
        list.clear();
        for (int level = 0; level <= m_capacities[size_t(k)]; ++level)
            list.push_back(FindItem(LevelName(k, level)));
        if (HasDark(k))
            list.push_back(FindItem(DarkName(k)));
    }
}

void LabelIdentification::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    m_notEntered = false;
}

// --- the vessels -----------------------------------------------------------------------

int32_t LabelIdentification::VesselOf(const CSpyItem* item) const
{
    if (!item)
        return -1;
    for (size_t k = 0; k < m_vessels.size(); ++k)
        if (m_vessels[k] == item)
            return int32_t(k);
    return -1;
}

// Gives nullptr for -1, so callers can pass m_selected without first asking whether a vessel is
// carried.
CSpyItem* LabelIdentification::Shadow(int32_t vessel) const
{
    return vessel >= 0 && size_t(vessel) < m_shadows.size() ? m_shadows[size_t(vessel)] : nullptr;
}

CSpyItem* LabelIdentification::Mark(int32_t vessel) const
{
    return vessel >= 0 && size_t(vessel) < m_marks.size() ? m_marks[size_t(vessel)] : nullptr;
}

void LabelIdentification::UpdateVessels()
{
    m_vessels.resize(size_t(VesselCount), nullptr);
    for (size_t k = 0; k < size_t(VesselCount); ++k) {
        const std::vector<CSpyItem*>& list = m_levels[k];
        const int32_t amount = k < m_amounts.size() ? m_amounts[k] : 0;
        // Clicks are matched against m_vessels, so the pointer has to change together with the
        // visibility below. An amount outside the list gives nullptr and hides all levels of that
        // vessel.
        m_vessels[k] = amount >= 0 && size_t(amount) < list.size() ? list[size_t(amount)] : nullptr;
        for (size_t level = 0; level < list.size(); ++level)
            if (list[level])
                list[level]->SetVisible(int32_t(level) == amount);
    }
}

// After the swap amount 5 leads to the dark item and the plain one lies unreachable at the end.
// The swap undoes itself, so a second call on the same vessel would bring the plain item back.
void LabelIdentification::Darken(int32_t vessel)
{
    std::vector<CSpyItem*>& list = m_levels[size_t(vessel)];
    if (HasDark(vessel) && list.size() > size_t(DarkLevel + 1))
        std::swap(list[size_t(DarkLevel)], list.back());
}

// Works on the item in m_vessels, which is still the carried one even if Pour has changed the
// amounts. Callers therefore run UpdateVessels after this and not before, or the wrong level item
// would be put back.
void LabelIdentification::ReturnVessel()
{
    const int32_t s = m_selected;
    if (s < 0 || s >= VesselCount)
        return;
    PutOnCursor(nullptr, nullptr, nullptr);
    if (CSpyItem* vessel = m_vessels[size_t(s)]) {
        vessel->SetVisible(true);
        PuzzleRoom::PutBack(*this, *vessel, false);
    }
    if (CSpyItem* shadow = Shadow(s))
        shadow->SetVisible(true);
    if (CSpyItem* mark = Mark(s)) {
        mark->SetVisible(true);
        PuzzleRoom::PutBack(*this, *mark, false);
    }
    m_selected = -1;
}

// Moves as much as fits, so the sum of the amounts stays the same. From 10, 0, 0, pouring vessel 0
// into 1 finds 7 units of space and leaves 3, 7, 0; pouring 1 into 2 then leaves 3, 4, 3. When
// nothing can move, because the source is empty or the target full, the put-down sound replaces
// the pouring one.
void LabelIdentification::Pour(int32_t s, int32_t c)
{
    int32_t& from = m_amounts[size_t(s)];
    int32_t& into = m_amounts[size_t(c)];
    const int32_t space = m_capacities[size_t(c)] - into;
    if (from < space) {
        PuzzleRoom::PlaySound(from != 0 ? m_pourSound : m_putSound);
        into += from;
        from = 0;
    } else {
        PuzzleRoom::PlaySound(space != 0 ? m_pourSound : m_putSound);
        from -= space;
        into = m_capacities[size_t(c)];
    }
    // Either side may end at five: from 2, 7, 1, pouring vessel 1 into 2 moves 2 units and leaves
    // 2, 5, 3. From then on OnClickWithItem refuses further pours.
    if (into == Target || from == Target) {
        m_fiveDone = true;
        ShowMessage("MSG_5_DONE", true);
        ShowItem("5_DONE", true);
    }
}

// Takes the vessel index under the pointer, or -1 when the tablet was dropped elsewhere. Success
// leaves the tablet invisible, and the tray step and the hint read that as the tablet having been
// used.
void LabelIdentification::DropTablet(int32_t c)
{
    PutOnCursor(nullptr, nullptr, nullptr);
    m_tablet->SetVisible(false);
    if (c >= 0 && m_amounts[size_t(c)] == Target) {
        // The swap comes first so that UpdateVessels picks the dark item for amount 5 and makes it
        // the vessel's current one.
        Darken(c);
        UpdateVessels();
        PuzzleRoom::PlaySound(m_pillSound);
        // The word that asked for the tablet ends with it; the next says where the five goes.
        EndWordOf("MSG_5_DONE");
        ShowMessage("MSG_TABLET_IN", true);
        return;
    }
    // A wrong target costs nothing: the tablet returns to its place and can be taken again.
    ShowMessage("MSG_WRONG_ACTION", true);
    AddClickMark(float(m_mouseX), float(m_mouseY));
    m_tablet->SetVisible(true);
    PuzzleRoom::PutBack(*this, *m_tablet, true);
    PuzzleRoom::PlaySound(GetBadClickSound());
}

// Leaves vessels and tray as they are, so Cheat can call it from any position; the tray step
// changes the amounts itself.
void LabelIdentification::Solve()
{
    PuzzleRoom::PlaySound(GetSound("solve"));
    ShowItem("PUZZLE_COMPLITE", true);
    m_solved = true;
    PuzzleRoom::OfferSolveButton(*this, false);
}

void LabelIdentification::Cheat()
{
    ++m_solveCount;
    if (!m_solved)
        Solve();
}

bool LabelIdentification::OnHint()
{
    if (!m_playable)
        return true;
    const char* hint = "HINT_LABELS_FIVE";
    // Tested from the last step backwards, as m_fiveDone stays set once the tablet is in. A
    // carried tablet is hidden in the scene too, so the cursor check keeps it from counting as
    // used.
    if (m_solved)
        hint = "HINT_LABELS_DONE";
    else if (m_tablet && !m_tablet->IsVisible() && m_itemOnCursor != m_tablet)
        hint = "HINT_LABELS_TRAY";
    else if (m_fiveDone)
        hint = "HINT_LABELS_TABLET";
    return PuzzleRoom::SayHint(*this, hint);
}

// --- the mouse -----------------------------------------------------------------------

bool LabelIdentification::OnClick(float dt)
{
    CSpyItem* focused = GetFocusedItem();
    if (m_playable && !m_solved && focused && PuzzleRoom::LeftPressed()) {
        // Matches only the item a vessel shows at its current level; a click on anything but a
        // vessel or the tablet goes to the base class.
        const int32_t i = VesselOf(focused);
        if (i >= 0) {
            PutOnCursor(focused, nullptr, nullptr);
            if (CSpyItem* shadow = Shadow(i))
                shadow->SetVisible(false);
            if (CSpyItem* mark = Mark(i))
                mark->SetVisible(false);
            PuzzleRoom::PlaySound(m_takeSound);
            // Remembers the source for the next click. It stays set until ReturnVessel clears it.
            m_selected = i;
            return true;
        }
        if (focused == m_tablet) {
            PutOnCursor(m_tablet, nullptr, nullptr);
            PuzzleRoom::PlaySound(m_takeSound);
            return true;
        }
    }
    return CRoomBase::OnClick(dt);
}

bool LabelIdentification::OnClickWithItem(float dt)
{
    CSpyItem* focused = GetFocusedItem();
    if (!m_playable || !IsActive() || !m_itemOnCursor || !focused || !PuzzleRoom::LeftPressed())
        return CRoomBase::OnClickWithItem(dt);
    const int32_t c = VesselOf(focused);
    const int32_t s = m_selected;
    // One vessel dropped on another. The visible tablet limits this to the time before it is used;
    // afterwards such a click falls through to the base class.
    if (c >= 0 && s >= 0 && m_tablet->IsVisible()) {
        if (m_fiveDone) {
            ReturnVessel();
            UpdateVessels();
            ShowMessage("MSG_WRONG_ACTION", true);
            return true;
        }
        Pour(s, c);
        ReturnVessel();
        UpdateVessels();
        return true;
    }
    if (c < 0 && s >= 0) {
        // The name is tested as well as the amount, since a vessel can hold five units without
        // being the darkened one, as in 5, 5, 0.
        const bool dark = m_itemOnCursor->IsName(DarkName(0)) || m_itemOnCursor->IsName(DarkName(1));
        if (focused == m_tray && m_amounts[size_t(s)] == Target && !m_tablet->IsVisible() && dark) {
            m_trayDark->SetVisible(true);
            // Emptied before UpdateVessels runs, so the vessel returns to its place showing level
            // 0.
            m_amounts[size_t(s)] = 0;
            EndWordOf("MSG_TABLET_IN");
            Solve();
            ReturnVessel();
            UpdateVessels();
            return true;
        }
        // A vessel dropped on anything else, or on the tray too early, just goes back with its
        // amount unchanged.
        ReturnVessel();
        UpdateVessels();
        PuzzleRoom::PlaySound(m_putSound);
        return true;
    }
    if (m_itemOnCursor == m_tablet) {
        DropTablet(c);
        return true;
    }
    return CRoomBase::OnClickWithItem(dt);
}

// Draws the vessel's mark along with it, at the same offset the two have in the scene: with the
// vessel at (100, 50) and the mark at (120, 80) at first, the mark is drawn 20 right and 30 below.
// With the tablet on the cursor m_selected is -1 and nothing is added.
void LabelIdentification::RenderItemOnCursor()
{
    CRoomBase::RenderItemOnCursor();
    CSpyItem* mark = Mark(m_selected);
    if (!IsActive() || !m_itemOnCursor || !Shadow(m_selected) || !mark)
        return;
    // Placed from where the vessel is drawn: the pointer less its hot spot.
    mark->SetPosition(GetIconPosition() + (mark->GetInitialPosition() - m_itemOnCursor->GetInitialPosition()), false);
    // Visible only for this one draw, so the mark does not also appear in the scene while its
    // vessel is carried.
    mark->SetVisible(true);
    mark->Draw();
    mark->SetVisible(false);
}
