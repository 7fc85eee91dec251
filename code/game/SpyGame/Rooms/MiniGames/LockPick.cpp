/*
 * Runs a lock of linked pins that is solved once all of them are caught at the same time. A click
 * on a pin starts a stroke: Update slides the pick to that pin's stop, turns it, and CatchPins
 * then flips the caught state of the pin and of those linked to it. The stroke lives in m_moving,
 * m_advancing, m_selectedPin and m_target, which are saved so that it can go on after loading. A
 * pin clicked during a stroke waits in m_nextPin. AfterLoadInit has to fill the pins, stops and
 * links before a stroke can run.
 */
#include "game/SpyGame/Rooms/MiniGames/LockPick.h"

#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/objects/CSpyObjAdvAnim.h"

#include "umbr/gfx/aAdvAnim.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

const bool registeredLockPick = GetRoomClassRegistry().Register(LockPick::GetClassStaticName(), &LockPick::Create);

// Speed at which a caught pin springs back, against 1 for the other pin movements.
constexpr float ReleaseSpeed = 20.f;

} // namespace

std::unique_ptr<CRoomBase> LockPick::Create() { return std::make_unique<LockPick>(); }

LockPick::LockPick()
{
    m_roomFlags[2] = 1; // the solve button allowed
    m_roomFlags[3] = 0; // no click marks
}

LockPick::~LockPick() = default;

void LockPick::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    SerializeBase<CRoomBase>(unit, *this);
    SerializeValue(unit, m_solved);
    int32_t count = int32_t(m_caught.size());
    PuzzleRoom::SerializeCount(unit, count, std::numeric_limits<int32_t>::max(), 1);
    std::vector<uint8_t> flags(size_t(count), 0);
    if (unit.mode != aSerializeUnit::MODE_LOAD)
        for (size_t i = 0; i < flags.size(); ++i)
            flags[i] = m_caught[i] ? 1 : 0;
    // All the written flags are read, even more than there are pins, because the stroke's fields
    // follow them in the block. With three flags saved, pins 4 and 5 start clear.
    for (uint8_t& flag : flags)
        SerializeValue(unit, flag);
    if (unit.mode == aSerializeUnit::MODE_LOAD) {
        // Read as written, then fitted to the pins: missing flags clear, extra ones dropped.
        if (count != PinCount)
            a_log("LockPick::Serialize. %d caught flags for %d pins.", count, PinCount);
        m_caught.assign(PinCount, false);
        for (size_t i = 0; i < flags.size() && i < m_caught.size(); ++i)
            m_caught[i] = flags[i] != 0;
    }
    SerializeValue(unit, m_moving);
    SerializeValue(unit, m_advancing);
    SerializeValue(unit, m_selectedPin);
    SerializeValue(unit, m_moveRight);
    SerializeValue(unit, m_target.x);
    SerializeValue(unit, m_target.y);
}

void LockPick::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    m_pins.clear();
    m_stops.clear();
    m_caught.clear();
    m_links.clear();
    for (int n = 1; n <= PinCount; ++n) {
        m_pins.push_back(FindItem(std::to_string(n)));
        m_caught.push_back(false);
        m_stops.push_back(FindItem("STOP" + std::to_string(n)));
    }
    // The lists hold pin numbers from 1, hence the k - 1 where they are used. A pin without a key
    // gets an empty list, which keeps the later lists at the right index; without the section no
    // pin has links.
    if (m_settings.SelectSection("CONNECTION"))
        for (int n = 1; n <= PinCount; ++n) {
            std::vector<int32_t> list;
            if (m_settings.HasKey(std::to_string(n)))
                m_settings.GetIntList(list, std::to_string(n));
            m_links.push_back(std::move(list));
        }
    m_resetItem = FindItem("RESET");
    m_pickItem = FindItem("PICK");
}

void LockPick::Reset()
{
    if (m_state <= StateQueued)
        return;
    CRoomBase::Reset();
    ResetPins();
    m_solved = false;
    m_roomFlags[2] = 1;
}

uint32_t LockPick::Update(float dt, bool paused)
{
    // The stroke runs first, so when it ends here the waiting pin starts in the same update.
    if (!paused && m_moving)
        UpdatePick(dt);
    if (!paused && !m_moving && !m_solved && m_nextPin >= 0) {
        // The exchange empties the slot, so a waiting pin is started once, even if StartPickMove
        // finds no stop for it and does nothing.
        m_selectedPin = std::exchange(m_nextPin, -1);
        StartPickMove();
    }
    return CRoomBase::Update(dt, paused);
}

void LockPick::Cheat()
{
    ++m_solveCount;
    if (!m_solved)
        Solve();
}

bool LockPick::OnClick(float dt)
{
    CSpyItem* focused = GetFocusedItem();
    if (!m_solved && focused && PuzzleRoom::LeftPressed()) {
        // No reset in the middle of a stroke; the click then goes on to the base class.
        if (focused == m_resetItem && !m_moving) {
            PuzzleRoom::PlaySound(GetSound("lock_reset"));
            ResetPins();
            return false;
        }
        for (size_t i = 0; i < m_pins.size(); ++i)
            if (m_pins[i] && m_pins[i] == focused) {
                // Pressed while the pick still moves, the pin waits its turn.
                if (m_moving) {
                    // There is one slot, so the last pin pressed during a stroke replaces an
                    // earlier one.
                    m_nextPin = int32_t(i);
                } else {
                    m_selectedPin = int32_t(i);
                    StartPickMove();
                }
                break;
            }
    }
    // The back item can lie under the lock. A click that just misses a pin is swallowed here, so
    // it does not leave the room, and LeadsBack applies the same rule.
    if (focused && focused == m_backItem && IsOnLock(m_mouseX, m_mouseY))
        return false;
    return CRoomBase::OnClick(dt);
}

bool LockPick::LeadsBack(const CSpyItem* item, int x, int y) const
{
    return CRoomBase::LeadsBack(item, x, y) && !IsOnLock(x, y);
}

// Tests the box around all pins and stops, widened by 40 on each side. If they span x from 200 to
// 500, a point counts from 160 up to but not including 540. Without any items nothing is on the
// lock.
bool LockPick::IsOnLock(int x, int y) const
{
    constexpr float Margin = 40.f;
    bool any = false;
    float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
    for (const std::vector<CSpyItem*>* list : {&m_pins, &m_stops})
        for (const CSpyItem* item : *list) {
            if (!item)
                continue;
            const aVec2 at = item->GetPosition();
            const float r = at.x + item->GetWidthF(), b = at.y + item->GetHeightF();
            left = any ? std::min(left, at.x) : at.x;
            top = any ? std::min(top, at.y) : at.y;
            right = any ? std::max(right, r) : r;
            bottom = any ? std::max(bottom, b) : b;
            any = true;
        }
    const float px = float(x), py = float(y);
    return any && px >= left - Margin && px < right + Margin && py >= top - Margin && py < bottom + Margin;
}

void LockPick::RenderItems()
{
    // Remembers which pins were lit for this frame, so that the highlight can be taken off again
    // once the base class has drawn them.
    std::vector<CSpyItem*> lit;
    if (!m_solved) {
        CSpyItem* focused = GetFocusedItem();
        for (size_t i = 0; focused && i < m_pins.size(); ++i) {
            if (m_pins[i] != focused)
                continue;
            // The pin itself moves with the pins linked to it: all of them light.
            focused->SetHighlight(true);
            lit.push_back(focused);
            if (i < m_links.size())
                for (int32_t k : m_links[i])
                    if (CSpyItem* pin = Pin(k - 1); pin && pin != focused && pin->IsVisible()) {
                        pin->SetHighlight(true);
                        lit.push_back(pin);
                    }
            break;
        }
    }
    CRoomBase::RenderItems();
    for (CSpyItem* pin : lit)
        pin->SetHighlight(false);
}

bool LockPick::IsPinIndex(int32_t index) const { return index >= 0 && size_t(index) < m_caught.size(); }

CSpyItem* LockPick::Pin(int32_t index) const
{
    return index >= 0 && size_t(index) < m_pins.size() ? m_pins[size_t(index)] : nullptr;
}

// Gives nullptr for a missing pin or one whose main object is not an animation; PlayPin then
// restarts the item without setting direction or speed.
aAdvAnim* LockPick::PinAnimation(int32_t index) const
{
    CSpyItem* pin = Pin(index);
    auto* object = pin ? dynamic_cast<CSpyObjAdvAnim*>(pin->GetMainObject()) : nullptr;
    return object ? object->GetAnimation() : nullptr;
}

void LockPick::PlayPin(int32_t index, bool reverse, float speed)
{
    if (aAdvAnim* animation = PinAnimation(index)) {
        animation->SetReverse(reverse);
        animation->speed = speed;
    }
    if (CSpyItem* pin = Pin(index))
        pin->Restart(false);
}

// Gives nullptr when no pin is selected or the room has no link section; the selected pin then
// moves alone.
const std::vector<int32_t>* LockPick::SelectedLinks() const
{
    return m_selectedPin >= 0 && size_t(m_selectedPin) < m_links.size() ? &m_links[size_t(m_selectedPin)] : nullptr;
}

// Only sets the stroke up; UpdatePick moves the pick. Without a pin, pick or stop m_moving stays
// false, so no stroke begins.
void LockPick::StartPickMove()
{
    if (m_selectedPin < 0 || !m_pickItem)
        return;
    CSpyItem* stop = size_t(m_selectedPin) < m_stops.size() ? m_stops[size_t(m_selectedPin)] : nullptr;
    if (!stop)
        return;
    // The tip is the pick's right edge. With the pick at x 100 and 60 wide the tip is at 160, so a
    // stop at 200 means a slide to the right and one at 120 a slide to the left.
    const float tip = m_pickItem->GetPosition().x + m_pickItem->GetWidthF();
    m_target = stop->GetPosition();
    m_moveRight = m_target.x > tip;
    m_advancing = true;
    m_moving = true;
}

void LockPick::UpdatePick(float dt)
{
    // A stroke without its pin or pick (a broken save or room) just ends.
    if (!IsPinIndex(m_selectedPin) || !m_pickItem) {
        m_moving = m_advancing = false;
        return;
    }
    aVec2 at = m_pickItem->GetPosition();
    // First phase, the slide. The direction was fixed at the start, so passing the stop ends it
    // however long the frame was.
    if (m_advancing) {
        at.x += (m_moveRight ? 1.f : -1.f) * SlideSpeed * dt;
        const float tip = at.x + m_pickItem->GetWidthF();
        if (m_moveRight ? tip > m_target.x : tip < m_target.x) {
            m_advancing = false;
            // The pins start moving when the pick arrives, but their caught flags change only in
            // CatchPins. A selected pin that is already caught stays still here and is released
            // there.
            if (!m_caught[size_t(m_selectedPin)]) {
                PlayPin(m_selectedPin, true, 1.f);
                if (const std::vector<int32_t>* links = SelectedLinks())
                    for (int32_t k : *links)
                        if (IsPinIndex(k - 1))
                            PlayPin(k - 1, !m_caught[size_t(k - 1)], 1.f);
            }
        }
        m_pickItem->SetPosition(at, false);
        return;
    }
    // Second phase: the pick turns a little each update, and the first update that finds it at
    // TurnLimit finishes the stroke.
    const float angle = m_pickItem->GetAngle();
    if (angle < TurnLimit)
        m_pickItem->SetAngle(angle + dt * TurnSpeed, false);
    else
        CatchPins();
}

void LockPick::CatchPins()
{
    if (!IsPinIndex(m_selectedPin))
        return;
    PuzzleRoom::PlaySound(GetSound("lock_catch_up"));
    if (m_pickItem)
        m_pickItem->SetAngle(0.f, false);
    // Catching only sets the flag, as the pin was already pushed during the slide; a release also
    // plays it forward at ReleaseSpeed. A number listed twice, or the selected pin's own number
    // among its links, flips twice and so cancels out. If pin 2 is linked to 1 and 3, a stroke on
    // it turns caught pins 1, 4, 5 into 2, 3, 4, 5.
    auto toggle = [this](int32_t index) {
        if (m_caught[size_t(index)])
            PlayPin(index, false, ReleaseSpeed);
        m_caught[size_t(index)] = !m_caught[size_t(index)];
    };
    // Entries outside 1 to 5 name no pin and are passed over.
    if (const std::vector<int32_t>* links = SelectedLinks())
        for (int32_t k : *links)
            if (IsPinIndex(k - 1))
                toggle(k - 1);
    toggle(m_selectedPin);
    // Checked only after all flips, as the flags can pass through all caught halfway.
    CheckSolved();
    m_moving = false;
}

void LockPick::CheckSolved()
{
    for (bool caught : m_caught)
        if (!caught)
            return;
    Solve();
}

// Hides the reset item, as the lock takes no more clicks; ResetPins shows it again.
void LockPick::Solve()
{
    if (m_resetItem)
        m_resetItem->SetVisible(false);
    PuzzleRoom::PlaySound(GetSound("solve"));
    ShowItem("PUZZLE_COMPLITE", true);
    m_solved = true;
    PuzzleRoom::OfferSolveButton(*this, false);
}

// Serves both the room's reset and the click on the reset item, so it leaves m_solved to Reset.
// Each pin is restarted and paused at once, so that it does not play, and a stroke or waiting pin
// is dropped.
void LockPick::ResetPins()
{
    for (size_t i = 0; i < m_pins.size(); ++i) {
        if (i < m_caught.size())
            m_caught[i] = false;
        PlayPin(int32_t(i), true, 1.f);
        if (m_pins[i])
            m_pins[i]->SetPaused(true, false);
    }
    m_moving = m_advancing = false;
    m_selectedPin = m_nextPin = -1;
    if (m_pickItem)
        PuzzleRoom::PutBack(*this, *m_pickItem, false);
    if (m_resetItem)
        m_resetItem->SetVisible(true);
}
