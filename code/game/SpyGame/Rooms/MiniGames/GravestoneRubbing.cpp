/*
 * Runs a puzzle of rotatable discs as a small state machine. While playing, a press on a disc
 * makes it the dragged one, and Update turns it with the mouse until the button is let go. A disc
 * let go close enough to upright is disabled, and that flag is what marks it as locked. Locked
 * discs go through a list that fades and shrinks them; once no disc is enabled, a queue lights the
 * pieces in turn and the state becomes Finished. Reset has to run before play, since it builds the
 * disc list from the room settings.
 */
#include "game/SpyGame/Rooms/MiniGames/GravestoneRubbing.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/CPersonagesManagerInterface.h"
#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_string.h"
#include "umbr/sound/aSound.h"
#include "umbr/util/aRandom.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// Initialising this constant is what puts Create into the registry under the class name.
const bool registeredGravestoneRubbing =
    GetRoomClassRegistry().Register(GravestoneRubbing::GetClassStaticName(), &GravestoneRubbing::Create);

constexpr float Pi = 3.14159265358979f;
constexpr float TwoPi = 6.2831855f;
constexpr float ColourRate = 3.f;
// The two LeftButton() values that DragStep reads as the button being down; any other value counts
// as letting go.
constexpr int GravestonePressed = 2;
constexpr int GravestoneHeld = 3;
// How far a press may wander and still be a click.
constexpr int GravestoneClickSlop = 4;

// The order is alpha, red, green, blue. The colour loops below start at index 1 so that alpha
// keeps its value.
std::array<float, 4> Channels(uint32_t argb)
{
    return {float((argb >> 24) & 0xFF) / 255.f, float((argb >> 16) & 0xFF) / 255.f, float((argb >> 8) & 0xFF) / 255.f,
            float(argb & 0xFF) / 255.f};
}

// Clamps, then rounds to the nearest byte: 0.6 gives 153.5, cut to 153. A byte that went through
// Channels comes back unchanged.
uint32_t Byte(float value)
{
    if (value >= 1.f)
        return 255;
    if (value <= 0.f)
        return 0;
    return uint32_t(value * 255.f + 0.5f);
}

uint32_t Pack(const std::array<float, 4>& c)
{
    return Byte(c[0]) << 24 | Byte(c[1]) << 16 | Byte(c[2]) << 8 | Byte(c[3]);
}

// Alpha 255 and red, green, blue at the level.
uint32_t Grey(float level) { return Pack({1.f, level, level, level}); }

} // namespace

std::unique_ptr<CRoomBase> GravestoneRubbing::Create() { return std::make_unique<GravestoneRubbing>(); }

GravestoneRubbing::GravestoneRubbing() = default;

GravestoneRubbing::~GravestoneRubbing() = default;

void GravestoneRubbing::AfterLoadInit(int32_t a, int32_t b)
{
    m_correctSound = GetSound("disc_release_correct");
    m_outSound = GetSound("disc_release_out");
    m_rotatingSound = GetSound("disc_rotating");
    m_lastSound = GetSound("disc_release_last");
    m_rotationTimer.sound = m_rotatingSound;
    CRoomBase::AfterLoadInit(a, b);
}

void GravestoneRubbing::Reset()
{
    CRoomBase::Reset();
    m_roomFlags[2] = 1;
    BuildPuzzle();
}

void GravestoneRubbing::BuildPuzzle()
{
    m_discs.clear();
    m_pulsing.clear();
    m_finale.clear();
    m_dragged = nullptr;
    m_puzzleState = Playing;
    m_dimLevel = 0.6f;
    m_centre = FindItem("DISKCENTER");
    if (m_centre)
        m_centre->SetColor(Grey(m_dimLevel), false);
    if (!m_settings.SelectSection("Puzzle"))
        return;
    std::vector<std::string> names;
    a_split(m_settings.GetValue("Disks"), ", ", names);
    for (const std::string& name : names) {
        if (name.empty())
            continue;
        // Names without an item are skipped, so m_discs holds no null and the loops over it need
        // no check.
        CSpyItem* disc = FindItem(name);
        if (!disc)
            continue;
        // For a draw from 0 to 32767 the start lies between 45 and 180 degrees, well outside the
        // range in which DragStep locks a disc.
        disc->SetAngle(Pi / 4.f + float(a_rand()) * 2.35619455575943f / 32767.f, false);
        // Undoes the lock of an earlier round, which is kept in this flag.
        disc->SetDisabled(false);
        m_discs.push_back(disc);
    }
}

void GravestoneRubbing::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    CPersonageInterface* personage = m_personages ? m_personages->GetCurrentPersonage() : nullptr;
    if (!personage)
        return;
    for (int n = 1; n <= 3; ++n)
        if (CSpyItem* sheet = personage->GetInventory().DelItem("PAPER_SYM" + std::to_string(n)))
            sheet->SetVisible(false);
}

void GravestoneRubbing::SetItemOnCursor(CSpyItem* item, CSpyItem* dragged, std::shared_ptr<aVec2> hotspot)
{
    PuzzleRoom::PutOnCursorHidden(*this, item, dragged, std::move(hotspot));
}

bool GravestoneRubbing::OnClick(float dt)
{
    // Locked discs are disabled and so can't be picked up again. A second press is ignored while a
    // disc is still held.
    if (!m_dragged && m_pressed && m_focusedItem && !m_focusedItem->IsDisabled()) {
        for (CSpyItem* disc : m_discs) {
            if (disc != m_focusedItem)
                continue;
            m_reserved = 0.f;
            m_dragged = disc;
            // The last point starts at the press point, so the first DragStep measures only
            // movement made since the press.
            m_lastX = m_pressX = m_mouseX;
            m_lastY = m_pressY = m_mouseY;
            m_click = true;
            return true;
        }
    }
    return CRoomBase::OnClick(dt);
}

uint32_t GravestoneRubbing::Update(float dt, bool paused)
{
    if (IsActive()) {
        // When DragStep locks the last disc the state changes at once, but PulseStep still runs in
        // this update; the lighting starts with the next one.
        if (m_puzzleState == Playing) {
            DragStep(dt);
            PulseStep(dt);
        } else if (m_puzzleState == LightingUp) {
            LightUpStep(dt);
        }
    }
    return CRoomBase::Update(dt, paused);
}

void GravestoneRubbing::DragStep(float dt)
{
    if (!m_dragged)
        return;
    ReadMouse();
    const int mx = m_mouseX, my = m_mouseY;
    const aVec2 at = m_dragged->GetPosition();
    const float cx = at.x + m_dragged->GetWidthF() * 0.5f;
    const float cy = at.y + m_dragged->GetHeightF() * 0.5f;
    // The turn first, so a still mouse leaves the angle exactly as it was.
    const float turn = std::atan2(float(mx) - cx, float(my) - cy) - std::atan2(float(m_lastX) - cx, float(m_lastY) - cy);
    // The turn is a difference of two atan2 results and can jump by almost a full circle where
    // their range ends. The loops bring the sum back into 0 to 2 pi, which StepTowardsUpright
    // relies on.
    float angle = m_dragged->GetAngle() + turn;
    while (angle >= TwoPi)
        angle -= TwoPi;
    while (angle < 0.f)
        angle += TwoPi;
    m_dragged->SetAngle(angle, false);

    const bool moved = mx != m_lastX || my != m_lastY;
    if (moved && m_rotatingSound && !m_rotatingSound->IsPlaying())
        m_rotatingSound->Play(true, false);

    // Once cleared this stays cleared until the next press, so dragging away and coming back is no
    // click.
    if (std::abs(mx - m_pressX) > GravestoneClickSlop || std::abs(my - m_pressY) > GravestoneClickSlop)
        m_click = false;
    const int button = PuzzleRoom::LeftButton();
    if (button != GravestonePressed && button != GravestoneHeld) {
        // The step comes before the upright test, so a click that reaches zero locks the disc in
        // the same update.
        if (m_click)
            StepTowardsUpright(*m_dragged);
        m_click = false;
        // A cosine above 0.99 means within about 8 degrees of upright on either side; the angle is
        // then set to exactly zero.
        if (float(std::cos(m_dragged->GetAngle())) > 0.99f) {
            m_dragged->SetAngle(0.f, false);
            m_dragged->SetDisabled(true);
            m_pulsing.push_back(m_dragged);
            PlayRoomSound(m_correctSound);
            TestCompletion();
        }
        m_dragged = nullptr;
        m_rotationTimer.Stop();
        PlayRoomSound(m_outSound);
    }
    m_rotationTimer.Update(dt, !moved);
    m_lastX = mx;
    m_lastY = my;
}

// Works in units of 30 degrees: 75 degrees is 2.5 units and goes down to 60, 200 degrees goes up
// to 210. Slack makes a disc already on a step, give or take rounding, move a whole step: 60 goes
// to 30.
void GravestoneRubbing::StepTowardsUpright(CSpyItem& disc)
{
    constexpr float Twelfth = TwoPi / 12.f, Slack = 0.01f;
    const float angle = disc.GetAngle();
    float next = angle <= Pi ? (std::ceil(angle / Twelfth - Slack) - 1.f) * Twelfth
                             : (std::floor(angle / Twelfth + Slack) + 1.f) * Twelfth;
    // A full circle, a negative result or one next to zero all mean upright, so 350 degrees ends
    // at 0 and not at 360.
    if (!std::isfinite(next) || next < Slack || next > TwoPi - Slack)
        next = 0.f;
    disc.SetAngle(next, false);
}

void GravestoneRubbing::PulseStep(float dt)
{
    for (auto it = m_pulsing.begin(); it != m_pulsing.end();) {
        CSpyItem* disc = *it;
        std::array<float, 4> c = Channels(disc->GetColor());
        for (int i = 1; i < 4; ++i)
            c[size_t(i)] = std::max(m_dimLevel, c[size_t(i)] - ColourRate * dt);
        disc->SetColor(Pack(c), false);
        // The colour read back is what was packed: compare in bytes.
        c = Channels(disc->GetColor());

        // The size is read at scale 1 first, since the centre must come from the unscaled disc;
        // otherwise each update would build on the last scale.
        disc->SetScale(aVec2(1.f, 1.f), false, false);
        const aVec2 centre = disc->GetInitialPosition() + m_origin +
                             aVec2(disc->GetWidthF() * 0.5f, disc->GetHeightF() * 0.5f);
        // The scale follows the brightness: at full red it is 1.1, at the dim level 1, so fade and
        // shrink end together.
        const float s = 1.f + 0.25f * (c[1] - m_dimLevel);
        disc->SetScale(aVec2(s, s), false, false);
        disc->SetPosition(centre - aVec2(disc->GetWidthF() * 0.5f, disc->GetHeightF() * 0.5f), false);

        const uint32_t dim = Byte(m_dimLevel);
        const uint32_t now = disc->GetColor();
        const bool settled = ((now >> 16) & 0xFF) == dim && ((now >> 8) & 0xFF) == dim && (now & 0xFF) == dim;
        it = settled ? m_pulsing.erase(it) : it + 1;
    }
}

void GravestoneRubbing::TestCompletion()
{
    // An empty list would pass the loop below as if every disc were locked.
    if (m_discs.empty() || m_puzzleState != Playing)
        return;
    for (const CSpyItem* disc : m_discs)
        if (!disc->IsDisabled())
            return;
    PuzzleRoom::OfferSolveButton(*this, false);
    m_puzzleState = LightingUp;
    m_finale.clear();
    // Setting the dim colour here also ends running pulses: the PulseStep that follows in the same
    // update finds them settled, puts their scale back to 1 and drops them.
    for (CSpyItem* disc : m_discs) {
        disc->SetColor(Grey(m_dimLevel), false);
        m_finale.push_back(disc);
    }
    if (m_centre)
        m_finale.push_back(m_centre);
    PlayRoomSound(m_lastSound);
}

void GravestoneRubbing::LightUpStep(float dt)
{
    // Only the front item brightens. When it reaches white the loop goes straight on to the next,
    // and an empty queue ends the puzzle.
    while (!m_finale.empty()) {
        CSpyItem* item = m_finale.front();
        std::array<float, 4> c = Channels(item->GetColor());
        for (int i = 1; i < 4; ++i)
            c[size_t(i)] = std::min(1.f, c[size_t(i)] + ColourRate * dt);
        item->SetColor(Pack(c), false);
        if ((item->GetColor() & 0x00FFFFFFu) != 0x00FFFFFFu)
            return;
        m_finale.erase(m_finale.begin());
    }
    m_puzzleState = Finished;
    ShowItem("PUZZLE_COMPLITE", true);
}

void GravestoneRubbing::Cheat()
{
    if (m_puzzleState != Playing)
        return;
    PlayRoomSound(m_correctSound);
    for (CSpyItem* disc : m_discs) {
        disc->SetAngle(0.f, false);
        disc->SetDisabled(true);
    }
    TestCompletion();
    // TestCompletion makes this call only if it gets past its checks; with no discs it returns
    // early.
    PuzzleRoom::OfferSolveButton(*this, false);
}

void GravestoneRubbing::StopSounds()
{
    CRoomBase::StopSounds();
    m_rotationTimer.Stop();
}

void GravestoneRubbing::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    SerializeBase<CRoomBase>(unit, *this);
    SerializeValue(unit, m_lastX);
    SerializeValue(unit, m_lastY);
    SerializeValue(unit, m_reserved);
    SerializeValue(unit, m_puzzleState);
    // The disc is saved by name, as a pointer means nothing in a later session; an empty name
    // stands for no drag.
    std::string dragged = m_dragged ? m_dragged->GetName() : std::string();
    SerializeString(unit, dragged);
    if (unit.mode == aSerializeUnit::MODE_LOAD)
        m_dragged = dragged.empty() ? nullptr : FindItem(dragged);
}
