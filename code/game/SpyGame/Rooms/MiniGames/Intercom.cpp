/*
 * Runs a two-stage puzzle: wiring under a cover, then dialling a number on the keypad. Settings
 * describe a grid of tiles, which are cloned once at load, then placed and turned at random on the
 * first entry after a reset. Clicks turn tiles or flip switches, and after each change CurrentFlow
 * traces the current from the chosen input and lights the outputs it reaches. The right input with
 * the right outputs sets m_connected, which lets the cover be closed and the keys be used.
 * m_connected, m_coverOpen and m_numberAccepted together decide what a click or a hint does.
 */
#include "game/SpyGame/Rooms/MiniGames/Intercom.h"

#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemManager.h"

#include "platform/core/Clock.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"
#include "umbr/sound/aSound.h"
#include "umbr/util/aRandom.h"

#include <algorithm>
#include <cmath>

namespace {

const bool registeredIntercom = GetRoomClassRegistry().Register(Intercom::GetClassStaticName(), &Intercom::Create);

constexpr float HalfPi = 1.5707964f;
constexpr float IntercomPi = 3.1415927f;
constexpr float ThreeHalvesPi = 4.712389f;
constexpr float IntercomTwoPi = 6.2831855f;
// In radians, a little over half a degree: room for the rounding that builds up as turns are added
// in small steps.
constexpr float Near = 0.01f;
constexpr uint32_t White = 0xFFFFFFFF;
constexpr uint32_t Tint = 0xFFFFFF00;

// Accepts null, so an item that was not found at load is passed over here.
void Show(CSpyItem* item, bool visible)
{
    if (item)
        item->SetVisible(visible);
}

} // namespace

std::unique_ptr<CRoomBase> Intercom::Create() { return std::make_unique<Intercom>(); }

Intercom::Intercom() { m_roomFlags[2] = 0; }

Intercom::~Intercom() = default;

// Tells whether a tile of this type, turned by this angle, has a wire end on the side. The tables
// are indexed by the side value, so their order must match it. Type 1 has two open ends at each
// quarter turn, type 2 is a straight line, type 3 has one closed side and type 4 is open on all
// four. Ask only about tiles at rest: between quarter turns types 1 and 2 have no open side and
// type 3 has no closed one.
bool Intercom::IsSideOpen(int32_t type, float angle, int32_t side)
{
    // Tile angles are not wrapped when they are turned, so they may be negative or above a full
    // circle: -90 degrees becomes 270 here.
    float a = std::fmod(angle, IntercomTwoPi);
    if (a < 0.f)
        a += IntercomTwoPi;
    // Zero is tested from both ends, since an angle just below a full circle is upright too.
    const bool at0 = std::fabs(a) <= Near || std::fabs(IntercomTwoPi - a) <= Near;
    const bool at90 = std::fabs(a - HalfPi) <= Near;
    const bool at180 = std::fabs(a - IntercomPi) <= Near;
    const bool at270 = std::fabs(a - ThreeHalvesPi) <= Near;
    switch (type) {
    case 1: {
        const bool open[4] = {at90 || at180, at0 || at270, at0 || at90, at180 || at270};
        return side >= 0 && side < 4 && open[side];
    }
    case 2:
        return side == Left || side == Right ? at0 || at180 : (side == Top || side == Bottom) && (at90 || at270);
    case 3: {
        const bool closed[4] = {at180, at0, at90, at270};
        return side >= 0 && side < 4 && !closed[side];
    }
    case 4:
        return side >= 0 && side < 4;
    default:
        return false;
    }
}

// Logs a missing item but still returns null; callers store the result and test it before use.
CSpyItem* Intercom::Required(const std::string& name)
{
    CSpyItem* item = FindItem(name);
    if (!item) {
        const std::string line = "Intercom::AfterLoadInit(). Error, item '" + name + "' not found";
        a_logString(line.c_str());
    }
    return item;
}

void Intercom::AfterLoadInit(int32_t a, int32_t b)
{
    // Read once: a second call would clone every tile again under taken names.
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    if (m_settings.SelectSection("Options")) {
        m_turnTime = m_settings.GetFloatDef("time_rotate", 1.f);
        m_markerPrefix = m_settings.GetValue("markerPrefix");
        m_width = m_settings.GetInt("width");
        m_height = m_settings.GetInt("height");
    }
    m_squares.clear();
    if (m_settings.SelectSection("SQUARES")) {
        std::vector<int32_t> missing;
        for (int32_t row = 1; row <= m_height; ++row) {
            for (int32_t column = 1; column <= m_width; ++column) {
                // The key is the row followed by the column, so row 2, column 3 is "23". The
                // cloned tile takes this name, and the SOLVE section looks tiles up by it.
                const std::string key = std::to_string(row) + std::to_string(column);
                if (!m_settings.HasKey(key))
                    continue;
                const int32_t type = m_settings.GetInt(key);
                // A cell of type 5 gets no square, and FindSquare then returns null for it as it
                // does outside the grid.
                if (type == 5)
                    continue;
                const std::string source = "SQ_" + std::to_string(type);
                if (!m_items.HasItem(source)) {
                    // Each missing type is logged once, however many cells ask for it.
                    if (std::find(missing.begin(), missing.end(), type) == missing.end())
                        Required(source);
                    missing.push_back(type);
                    continue;
                }
                SquareItem square;
                square.tile = m_items.CloneItem(source, key);
                if (m_items.HasItem(m_markerPrefix + "SQ"))
                    square.marker = m_items.CloneItem(m_markerPrefix + "SQ", m_markerPrefix + key);
                if (!square.tile)
                    continue;
                // A square without a marker is kept, but LayOut passes over it and it can't be
                // clicked, since clicks are matched against the marker.
                if (!square.marker)
                    Required(m_markerPrefix + key);
                square.type = type;
                square.row = row;
                square.column = column;
                m_squares.push_back(square);
            }
        }
    }
    m_switches.clear();
    for (const char* n : {"1", "2"}) {
        Swither& made = m_switches.emplace_back();
        made.onItem = Required(std::string("SW_") + n + "_ON");
        made.offItem = Required(std::string("SW_") + n);
    }
    m_inputs.clear();
    m_outputs.clear();
    m_sources.clear();
    // The place in these lists carries meaning: index 0 to 3 belongs to grid row 1, 3, 5 or 7.
    // Missing items are stored as null to keep the places.
    for (const char* letter : {"A", "B", "C", "D"}) {
        m_inputs.push_back(Required(std::string("START") + letter));
        m_outputs.push_back(Required(std::string("END") + letter));
        m_sources.push_back(FindItem(std::string("SOURCE") + letter));
    }
    m_keys.clear();
    m_keyTones.clear();
    // m_keys and m_keyTones run side by side: 0 to 9 are the digits, 10 the asterisk, 11 the hash.
    // Both lists must grow together, because Dial uses the key's index for its tone.
    for (int d = 0; d <= 9; ++d) {
        m_keys.push_back(Required("#N_KEY" + std::to_string(d)));
        m_keyTones.push_back(GetSound("intercom_tone_" + std::to_string(d)));
    }
    m_keys.push_back(Required("#N_KEY_ZV"));
    m_keyTones.push_back(GetSound("intercom_tone_asterisk"));
    m_keys.push_back(Required("#N_KEY_RE"));
    m_keyTones.push_back(GetSound("intercom_tone_hash"));
    m_clearKey = FindItem("#N_KEY_CL");
    m_clearTone = GetSound("intercom_tone_clear");
    m_rotateSound = GetSound("intercom_item_rotate");
    m_coverOpenSound = GetSound("intercom_cover_open");
    m_coverCloseSound = GetSound("intercom_cover_close");
    m_linkedSound = GetSound("intercom_wire_linked");
    m_dialToneSound = GetSound("intercom_dialtone");
    m_connectSound = GetSound("intercom_connect");
    m_cellHighlight = Required("CELLSELECT");
    m_completion = Required("PUZZLE_COMPLITE");
    // Looked up here only so that a missing one is logged at load; the code that uses them finds
    // them again by name.
    for (const char* name : {"OPEN", "TOP", "TEXT2"})
        Required(name);
    m_display = FindItem("DIALLED");
}

void Intercom::Reset()
{
    CRoomBase::Reset();
    m_connected = 0;
    m_numberAccepted = 0;
    // The tiles are not moved here; the next Entry lays them out and traces the current.
    m_layoutPending = 1;
    m_turning.clear();
    for (SquareItem& square : m_squares) {
        square.rotating = 0;
        square.remaining = 0.f;
        square.connected = 0;
    }
    // These are the items the tiles were cloned from; only the clones take part in the puzzle.
    for (int t = 1; t <= 4; ++t)
        ShowItem("SQ_" + std::to_string(t), false);
    for (Swither& each : m_switches)
        SetSwitch(each, false);
    // Has to follow the switches, as it reads their state: both off selects row 1.
    ChooseInput();
    m_coverOpen = 0;
    m_dialling = 0;
    m_dialledKeys.clear();
    ShowDialled();
    PuzzleRoom::OfferSolveButton(*this, false);
    m_litOutputs.assign(m_outputs.size(), 0);
    m_hashPressed = 0;
    m_turned = 0;
}

// Makes the tile turn about the centre of its marker, given relative to the tile's own position.
// With a 40 by 40 marker at (100, 50) and the tile at (90, 45) the pivot is (30, 25).
void Intercom::SetPivot(SquareItem& square) const
{
    if (!square.tile || !square.marker)
        return;
    const aVec2 marker = square.marker->GetPosition(), tile = square.tile->GetPosition();
    square.tile->SetPivot(marker.x - tile.x + square.marker->GetWidthF() / 2.f,
                          marker.y - tile.y + square.marker->GetHeightF() / 2.f, false);
}

// Adds each cell's offset to the positions the items have now, so a second run would shift them
// again; m_layoutPending guards against that.
void Intercom::LayOut()
{
    a_reseed(plat::clock::Ticks());
    CSpyItem* front = m_switches.empty() ? nullptr : m_switches[0].onItem;
    for (SquareItem& square : m_squares) {
        // A square without a marker has no size to lay out by.
        if (!square.tile || !square.marker)
            continue;
        // The pivot can be set before the move because tile and marker are shifted by the same
        // step.
        SetPivot(square);
        // The two low bits give 0 to 3 quarter turns, so each tile starts at an angle IsSideOpen
        // recognises.
        square.tile->SetAngle(float(a_rand() & 3) * IntercomPi * 0.5f, false);
        // With markers of 40 by 40, row 2, column 3 moves by (80, 40).
        const aVec2 step(float(square.column - 1) * square.marker->GetWidthF(),
                         float(square.row - 1) * square.marker->GetHeightF());
        for (CSpyItem* item : {square.tile, square.marker}) {
            const aVec2 at = item->GetPosition();
            item->SetPosition(aVec2(at.x + step.x, at.y + step.y), false);
            m_items.PutBehind(item, front, false);
        }
    }
}

void Intercom::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    m_switchesTold = false;
    // The flag is saved with the room, so entering again after a load does not scatter the tiles
    // anew.
    if (m_layoutPending) {
        m_layoutPending = 0;
        LayOut();
        CurrentFlow();
    }
}

Intercom::SquareItem* Intercom::FindSquare(int32_t row, int32_t column)
{
    for (SquareItem& square : m_squares)
        if (square.row == row && square.column == column)
            return &square;
    return nullptr;
}

// Clears all marks, then spreads from the active input's tile in column 1, one ring of neighbours
// at a time. It runs after anything that changes a tile or the input, and can itself solve the
// wiring by calling ConnectStep.
void Intercom::CurrentFlow()
{
    for (SquareItem& square : m_squares) {
        if (square.tile)
            square.tile->SetColor(White, false);
        square.connected = 0;
    }
    const auto open = [](const SquareItem& s, int32_t side) { return IsSideOpen(s.type, s.tile->GetAngle(), side); };
    const auto join = [](SquareItem& s) {
        s.connected = 1;
        s.tile->SetColor(Tint, false);
    };
    std::vector<SquareItem*> level;
    SquareItem* start = FindSquare(m_activeInputRow, 1);
    // A turning tile conducts nothing until it comes to rest, here and in the two tests below.
    if (start && start->tile && !start->rotating && open(*start, Left)) {
        join(*start);
        level.push_back(start);
    }
    struct Step {
        int32_t dr, dc, from, to;
    };
    // Each entry gives the neighbour's offset, the side that must be open on this tile and the
    // facing side that must be open on the neighbour.
    const Step steps[] = {{0, -1, Left, Right}, {0, 1, Right, Left}, {-1, 0, Top, Bottom}, {1, 0, Bottom, Top}};
    while (!level.empty()) {
        std::vector<SquareItem*> next;
        for (SquareItem* s : level) {
            for (const Step& step : steps) {
                SquareItem* n = FindSquare(s->row + step.dr, s->column + step.dc);
                // The connected mark doubles as "already visited", so wiring that forms a ring
                // still ends the search.
                if (n && n->tile && !n->rotating && !n->connected && open(*s, step.from) && open(*n, step.to)) {
                    join(*n);
                    next.push_back(n);
                }
            }
        }
        level = std::move(next);
    }
    bool newlyLit = false;
    // Holds the result of the previous trace, so the sound below plays only when an output changes
    // from dark to lit.
    m_litOutputs.resize(m_outputs.size(), 0);
    for (size_t i = 0; i < m_outputs.size(); ++i) {
        // Output i ends at row 1 + 2i in the last column: the third one, index 2, is at row 5.
        SquareItem* end = FindSquare(1 + 2 * int32_t(i), m_width);
        const bool lit = end && end->tile && !end->rotating && end->connected && open(*end, Right);
        newlyLit = newlyLit || (lit && !m_litOutputs[i]);
        Show(m_outputs[i], lit);
        m_litOutputs[i] = lit ? 1 : 0;
    }
    if (newlyLit)
        PuzzleRoom::PlaySound(m_linkedSound);
    // Solved means input row 3 feeding the first and third outputs, rows 1 and 5; the other
    // outputs make no difference.
    const bool passes = m_litOutputs.size() > 2 && m_litOutputs[0] && m_litOutputs[2];
    if (m_activeInputRow == 3 && passes)
        ConnectStep();
}

void Intercom::ConnectStep()
{
    // Both CurrentFlow and Cheat may come here for the same solution, and later traces find it
    // again; the sound and message must happen once.
    if (m_connected)
        return;
    m_connected = 1;
    PuzzleRoom::PlaySound(GetSound("solve"));
    PuzzleRoom::OfferSolveButton(*this, false);
    ShowMessage("MSG_CONNECT", true);
    // OpenCover left this item disabled. Enabled, it is what the player clicks to close the cover.
    if (CSpyItem* open = FindItem("OPEN"))
        open->SetDisabled(false);
}

void Intercom::ChooseInput()
{
    const bool first = m_switches.size() > 0 && m_switches[0].state;
    const bool second = m_switches.size() > 1 && m_switches[1].state;
    // The switches form a two-bit number with the first as the high bit. Off and on give index 1,
    // so row 3, the one the solution needs; on and off give index 2, row 5.
    const int index = (first ? 2 : 0) + (second ? 1 : 0);
    m_activeInputRow = 1 + 2 * index;
    for (size_t i = 0; i < m_inputs.size(); ++i)
        Show(m_inputs[i], int(i) == index);
    for (size_t i = 0; i < m_sources.size(); ++i)
        Show(m_sources[i], int(i) == index);
}

void Intercom::SetSwitch(Swither& item, bool on)
{
    Show(item.onItem, on);
    Show(item.offItem, !on);
    item.state = on ? 1 : 0;
}

void Intercom::TurningStep(float dt)
{
    // A quarter turn takes m_turnTime seconds: at 1 s, a dt of 0.1 turns the tile by 9 degrees.
    const float step = (1.5707963705062866f / m_turnTime) * dt;
    for (size_t i = 0; i < m_turning.size();) {
        SquareItem& square = *m_turning[i];
        const float signedStep = std::copysign(step, square.remaining);
        if (std::fabs(square.remaining) > std::fabs(signedStep)) {
            square.tile->SetAngle(square.tile->GetAngle() + signedStep, false);
            square.remaining -= signedStep;
            ++i;
            continue;
        }
        // The last part adds exactly what remains, not a full step, so the tile stops on its
        // quarter turn and IsSideOpen accepts it.
        square.tile->SetAngle(square.tile->GetAngle() + square.remaining, false);
        square.remaining = 0.f;
        // Must be cleared before CurrentFlow, which leaves out tiles that are still turning.
        square.rotating = 0;
        // The next entry moves into place i, so i is not advanced here.
        m_turning.erase(m_turning.begin() + std::ptrdiff_t(i));
        CurrentFlow();
    }
}

// Jumps each running turn to its end. It does not trace the current, so the caller has to do that.
void Intercom::FinishTurns()
{
    for (SquareItem* square : m_turning) {
        square->tile->SetAngle(square->tile->GetAngle() + square->remaining, false);
        square->remaining = 0.f;
        square->rotating = 0;
    }
    m_turning.clear();
}

void Intercom::CellHighlight()
{
    if (!m_cellHighlight)
        return;
    // Hidden first on each call, so every early way out leaves no highlight behind.
    m_cellHighlight->SetVisible(false);
    if (m_connected || !m_focusedItem)
        return;
    for (const SquareItem& square : m_squares) {
        if (square.marker != m_focusedItem || square.rotating)
            continue;
        const aVec2 at = m_focusedItem->GetPosition();
        // Lines up the centres, as the two sizes may differ: a highlight 50 wide over a marker 40
        // wide at x 100 goes to x 95.
        m_cellHighlight->SetPosition(aVec2(at.x + m_focusedItem->GetWidthF() / 2.f - m_cellHighlight->GetWidthF() / 2.f,
                                           at.y + m_focusedItem->GetHeightF() / 2.f -
                                               m_cellHighlight->GetHeightF() / 2.f),
                                     false);
        m_cellHighlight->SetVisible(true);
        return;
    }
}

uint32_t Intercom::Update(float dt, bool paused)
{
    if (IsActive()) {
        TurningStep(dt);
        if (m_coverOpen)
            CellHighlight();
    }
    return CRoomBase::Update(dt, paused);
}

void Intercom::Render() { CRoomBase::Render(); }

void Intercom::RenderItems() { CRoomBase::RenderItems(); }

void Intercom::ShowKeys(bool visible)
{
    for (CSpyItem* key : m_keys)
        Show(key, visible);
    Show(m_clearKey, visible);
    Show(m_display, visible);
    // The cover's sticker asks for the wiring: wired, it has gone.
    Show(FindItem("STICKER"), visible && !m_connected);
}

std::u16string Intercom::DialledText() const
{
    // The display holds a few places: the latest keys show.
    constexpr size_t Places = 8;
    // Before the hash, keys 1 and 2 show as "12". After it, one key 5 shows as "#5" and a blank
    // for each digit still to come. If the text is longer than eight places, the left end is cut,
    // so the hash goes first.
    std::u16string text = m_dialling ? u"#" : u"";
    for (const int32_t key : m_dialledKeys)
        text += key < 10 ? char16_t(u'0' + key) : u'*';
    // After the hash the places the number still waits for show as blanks.
    if (m_dialling && m_dialledKeys.size() < Number.size())
        text.append(Number.size() - m_dialledKeys.size(), u'_');
    return text.size() > Places ? text.substr(text.size() - Places) : text;
}

void Intercom::ShowDialled()
{
    if (m_display)
        m_display->SetText(DialledText(), false);
}

// Swaps the keypad for the wiring. OPEN is shown but disabled, so the cover can't be closed before
// ConnectStep enables it.
void Intercom::OpenCover()
{
    m_coverOpen = 1;
    PuzzleRoom::OfferSolveButton(*this, true);
    Show(FindItem("TOP"), false);
    Show(FindItem("TEXT2"), false);
    ShowKeys(false);
    if (CSpyItem* open = FindItem("OPEN")) {
        open->SetVisible(true);
        open->SetDisabled(true);
    }
    PuzzleRoom::PlaySound(m_coverOpenSound);
    ShowMessage("MSG_OPEN_BOX", true);
}

// Reached from OnClick only once the wiring is solved, so ShowKeys brings the keypad back without
// the sticker.
void Intercom::CloseCover()
{
    m_coverOpen = 0;
    PuzzleRoom::PlaySound(m_coverCloseSound);
    if (CSpyItem* top = FindItem("TOP")) {
        top->SetVisible(true);
        top->SetDisabled(true);
    }
    Show(FindItem("TEXT2"), true);
    ShowKeys(true);
    Show(FindItem("OPEN"), false);
    Show(m_cellHighlight, false);
    // The word to close the cover ends with it: the keys are next.
    EndWordOf("MSG_CONNECT");
    ShowMessage("MSG_COVER_CLOSED", true);
}

// Takes an index into m_keys, which must be in range, and returns true when the click is used up.
// On false OnClick passes it on to the base room, as happens for each key of an unfinished number.
bool Intercom::Dial(size_t key)
{
    // The hash drops what was entered and starts the number again, even halfway through or after a
    // wrong one. It is not stored in the list itself.
    if (key == HashKey) {
        m_dialledKeys.clear();
        m_dialling = 1;
        ShowDialled();
        PuzzleRoom::PlaySound(m_keyTones[key]);
        if (m_dialToneSound)
            m_dialToneSound->Play(true, false);
        return true;
    }
    // A first key without the hash: the number starts with it.
    if (!m_dialling && m_dialledKeys.empty())
        ShowMessage("MSG_HASH_FIRST", true);
    m_dialledKeys.push_back(int32_t(key));
    ShowDialled();
    PuzzleRoom::PlaySound(m_keyTones[key]);
    // Before the hash a key only shows (the latest few): the number is taken after it.
    if (!m_dialling) {
        if (m_dialledKeys.size() > 8)
            m_dialledKeys.erase(m_dialledKeys.begin());
        return true;
    }
    // Comparing for the exact length means the number is checked once, on its last key.
    if (m_dialledKeys.size() != Number.size())
        return false;
    if (m_dialToneSound)
        m_dialToneSound->Stop();
    if (std::equal(Number.begin(), Number.end(), m_dialledKeys.begin())) {
        m_numberAccepted = 1;
        Show(m_completion, true);
        PuzzleRoom::PlaySound(m_connectSound);
        return true;
    }
    // The list is kept: later keys play but are not compared until the next hash.
    ShowMessage("MSG_WRONG_NUMBER", true);
    return false;
}

// Also ends the dialling state, so the hash has to be pressed again before a number is taken.
void Intercom::ClearEntry()
{
    m_dialledKeys.clear();
    m_dialling = 0;
    ShowDialled();
    PuzzleRoom::PlaySound(m_clearTone);
    if (m_dialToneSound)
        m_dialToneSound->Stop();
}

bool Intercom::OnClick(float dt)
{
    // With the number accepted the puzzle takes no more clicks; they go straight to the base room.
    if (m_numberAccepted)
        return CRoomBase::OnClick(dt);
    const bool left = PuzzleRoom::LeftPressed();
    const bool right = PuzzleRoom::RightPressed();
    CSpyItem* focused = m_focusedItem;
    // Returns m_keys.size() when no key is under the pointer. The check of focused keeps a missing
    // key, stored as null, from matching.
    const auto keyIndex = [&]() -> size_t {
        const auto it = focused ? std::find(m_keys.begin(), m_keys.end(), focused) : m_keys.end();
        return size_t(it - m_keys.begin());
    };
    if (!m_connected && (left || right)) {
        if (m_coverOpen) {
            for (Swither& each : m_switches) {
                if (!focused || (focused != each.onItem && focused != each.offItem))
                    continue;
                // Only one of the two pictures is shown at a time: a click on the "off" one turns
                // the switch on, and the other way round.
                SetSwitch(each, focused == each.offItem);
                PuzzleRoom::PlaySound(GetSound("intercom_switcher"));
                // ChooseInput must come before CurrentFlow, which starts from the row it sets. The
                // trace may solve the wiring, and the message about the switches is then left out.
                ChooseInput();
                CurrentFlow();
                // The first switch of a visit: Mira says which input each setting feeds.
                if (!m_switchesTold && !m_connected)
                    ShowMessage("mira_intercom_switches", true);
                m_switchesTold = true;
                return true;
            }
            for (SquareItem& square : m_squares) {
                if (!focused || square.marker != focused)
                    continue;
                if (!square.rotating) {
                    StopHintForItem(square.tile); // the hint's blink ends with the turn
                    // The right button turns by minus a quarter, the left by plus a quarter; with
                    // both down the right one wins.
                    square.remaining = right ? -HalfPi : HalfPi;
                    square.rotating = 1;
                    // m_turning points into m_squares, so that vector must not grow or be cleared
                    // while turns are running.
                    m_turning.push_back(&square);
                    PuzzleRoom::PlaySound(m_rotateSound);
                    // Traced at the start of the turn as well, so whatever was fed through this
                    // tile goes dark at once.
                    CurrentFlow();
                }
                // Set even if the tile was already turning; OnHint uses it to tell whether the
                // player has tried the tiles.
                m_turned = 1;
                return true;
            }
        } else {
            // With the cover closed and the wiring undone the keys only bring a message, and the
            // click still goes on to the base room.
            const size_t key = keyIndex();
            if (key == HashKey) {
                ShowMessage("MSG_PRESS_RESETKA", true);
                m_hashPressed = 1;
            } else if (key < m_keys.size() || (focused && focused == m_clearKey)) {
                ShowMessage("MSG_PRESS_KEYPAD", true);
            } else if ((!focused || focused != m_backItem) && !PuzzleRoom::IsNamed(focused, "TEXT2")) {
                // The way back still leads out, and the flat's plate has its word.
                OpenCover();
                return true;
            }
        }
    } else if (m_coverOpen && m_connected && left && focused && PuzzleRoom::IsNamed(focused, "OPEN")) {
        CloseCover();
        return true;
    } else if (!m_coverOpen && m_connected && left && focused && focused == m_clearKey) {
        ClearEntry();
        return true;
    } else if (!m_coverOpen && m_connected && left) {
        const size_t key = keyIndex();
        if (key < m_keys.size() && Dial(key))
            return true;
    }
    return CRoomBase::OnClick(dt);
}

void Intercom::StopSounds()
{
    if (m_dialToneSound)
        m_dialToneSound->Stop();
}

// Reads the tile's solved angle, stored in degrees under the tile's name: 90 becomes about 1.57.
// When it returns false, angle is left as it was.
bool Intercom::SolveAngle(const SquareItem& square, float& angle)
{
    if (!square.tile || !m_settings.SelectSection("SOLVE") || !m_settings.HasKey(square.tile->GetName()))
        return false;
    angle = float(m_settings.GetInt(square.tile->GetName())) / 180.f * IntercomPi;
    return true;
}

void Intercom::Cheat()
{
    if (!m_coverOpen)
        return;
    // Turns in progress end here: they would go on from the solution's angles.
    for (SquareItem* square : m_turning) {
        square->remaining = 0.f;
        square->rotating = 0;
    }
    m_turning.clear();
    if (m_switches.size() == 2) {
        SetSwitch(m_switches[0], false);
        SetSwitch(m_switches[1], true);
    }
    // Sets the input row from the switches just changed, which CurrentFlow needs below.
    ChooseInput();
    for (SquareItem& square : m_squares) {
        float angle = 0.f;
        if (SolveAngle(square, angle))
            square.tile->SetAngle(angle, false);
    }
    CurrentFlow();
    // Connects even if the trace did not find the solution; if it did, this call returns at once.
    ConnectStep();
}

bool Intercom::OnHint()
{
    // The cases follow the player's progress, so their order matters: cover closed, wrong input,
    // no tile turned yet, tiles still wrong, wiring done, number to dial.
    if (!m_coverOpen && !m_connected) {
        ShowMessage(m_hashPressed ? "HINT_OPEN_INTERCOM" : "HINT_PRESS_RESH", true);
    } else if (m_coverOpen && !m_connected && m_activeInputRow != 3) {
        ShowMessage("HINT_NOT_ON_B", true);
    } else if (m_coverOpen && !m_connected && !m_turned) {
        ShowMessage("HINT_ON_B_NOT_ROTATE", true);
    } else if (m_coverOpen && !m_connected) {
        ShowMessage("HINT_ON_B_AND_ROTATE", true);
        if (m_settings.SelectSection("SOLVE")) {
            // The names are collected first because SolveAngle selects a section and reads values
            // through the same m_settings that this walk steps through.
            std::vector<std::string> keys;
            for (bool more = m_settings.FirstKey(); more; more = m_settings.NextKey())
                keys.push_back(m_settings.GetKeyName());
            for (const std::string& key : keys) {
                SquareItem* square = nullptr;
                for (SquareItem& each : m_squares)
                    if (each.tile && each.tile->GetName() == key)
                        square = &each;
                float s = 0.f;
                if (!square || square->rotating || !SolveAngle(*square, s))
                    continue;
                // The tile still wrong blinks; turning it is the player's.
                const float a = square->tile->GetAngle();
                // Comparing sine and cosine treats angles a full circle apart as equal, so -90
                // matches 270. A quarter turn off changes both by 1, far above the limit.
                if (std::fabs(std::sin(a) - std::sin(s)) > 0.1f || std::fabs(std::cos(a) - std::cos(s)) > 0.1f) {
                    StartHintForItem(key);
                    // One wrong tile is enough for a hint, so the first in the section's order is
                    // taken.
                    break;
                }
            }
        }
    } else if (m_coverOpen) {
        ShowMessage("HINT_ALL_DONE", true);
    } else {
        ShowMessage("HINT_ENTER_NUMBER", true);
    }
    return false;
}

void Intercom::SquareItem::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using aSerialize::SerializeValue;
    // Fills the first place of the record: zero is written on saving, and what is read back on
    // loading is dropped.
    int32_t zero = 0;
    SerializeValue(unit, zero);
    SerializeValue(unit, remaining);
    SerializeValue(unit, rotating);
    SerializeValue(unit, connected);
    const bool load = unit.mode == aSerialize::aSerializeUnit::MODE_LOAD;
    // Without a tile zeros are written, so the record keeps its layout. The marker's position is
    // written only if there is a marker, so saving and loading must agree on that.
    aVec2 at = tile ? tile->GetPosition() : aVec2(0.f, 0.f);
    float angle = tile ? tile->GetAngle() : 0.f;
    SerializeValue(unit, at.x);
    SerializeValue(unit, at.y);
    SerializeValue(unit, angle);
    if (load && tile) {
        tile->SetPosition(at, false);
        tile->SetAngle(angle, false);
    }
    if (marker) {
        aVec2 markerAt = marker->GetPosition();
        SerializeValue(unit, markerAt.x);
        SerializeValue(unit, markerAt.y);
        if (load) {
            marker->SetPosition(markerAt, false);
            // The pivot is not stored; it is worked out again from the loaded positions, in the
            // same way as in SetPivot.
            const aVec2 tileAt = tile ? tile->GetPosition() : aVec2(0.f, 0.f);
            if (tile)
                tile->SetPivot(markerAt.x - tileAt.x + marker->GetWidthF() / 2.f,
                               markerAt.y - tileAt.y + marker->GetHeightF() / 2.f, false);
        }
    }
    // Turns are finished before a save; a block still marked turning is not resumed.
    if (load) {
        rotating = 0;
        remaining = 0.f;
    }
}

void Intercom::Swither::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeValue(unit, state);
}

void Intercom::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    const bool load = unit.mode == aSerializeUnit::MODE_LOAD;
    if (!load) {
        // Turns end before anything is written, so the saved angles are whole quarter turns, and
        // the trace brings the connections up to date with them.
        FinishTurns();
        CurrentFlow();
    } else {
        // Turns from before the load must not go on, since the tiles are about to get their saved
        // angles.
        m_turning.clear();
    }
    SerializeBase<CRoomBase>(unit, *this);
    SerializeValue(unit, m_connected);
    SerializeValue(unit, m_numberAccepted);
    SerializeValue(unit, m_layoutPending);
    // The squares and switches are built from the room's data: a save of
    // another count belongs to other data.
    const auto records = [&](auto& list) {
        uint32_t count = uint32_t(list.size());
        // On loading, count is replaced by the saved number, which the next line compares with the
        // list built from the settings.
        unit.SerializeSize(count);
        if (count != list.size())
            throw aSerializeException(EXC_SIZE_TYPE, "Intercom");
        for (auto& each : list)
            SerializeChild(unit, each);
    };
    records(m_squares);
    records(m_switches);
    SerializeIntVector(unit, m_litOutputs);
    SerializeValue(unit, m_coverOpen);
    SerializeValue(unit, m_dialling);
    SerializeIntVector(unit, m_dialledKeys);
    SerializeValue(unit, m_activeInputRow);
    SerializeValue(unit, m_hashPressed);
    SerializeValue(unit, m_turned);
    if (load) {
        // Comes after all values are read: m_connected keeps a solved wiring from being announced
        // again, and m_litOutputs keeps outputs that were already lit from playing their sound.
        CurrentFlow();
        ShowDialled();
    }
}
