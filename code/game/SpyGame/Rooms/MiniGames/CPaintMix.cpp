/*
 * Runs a colour-matching puzzle as a chain of targets. An opened valve adds its colour to the
 * mixer; when the mix matches the current target a glow starts, and the end of that glow, not the
 * match itself, moves on to the next target and empties the mix. The index m_currentTarget carries
 * the progress: below the list's size the valves and the clear button work, at the size the red
 * button can switch the machine off and win. AfterLoadInit has to come before Reset, which draws
 * the targets from the settings read there.
 */
#include "game/SpyGame/Rooms/MiniGames/CPaintMix.h"

#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/MiniGames/PaintTargets.h"
#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/puzzles/CColorIndicator.h"
#include "game/SpyGame/puzzles/CValve.h"
#include "game/SpyGame/puzzles/CValveManager.h"

#include "platform/core/Clock.h"
#include "umbr/gfx/aParticleSystem.h"
#include "umbr/kernel/a_string.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/resources/CResManager.h"
#include "umbr/sound/aSerializeSound.h"
#include "umbr/sound/aSound.h"
#include "umbr/util/aParse.h"
#include "umbr/util/aRandom.h"

#include <algorithm>

namespace {

// The initialiser runs at program start, so the class registers itself under its static name
// without a call from elsewhere.
const bool registeredCPaintMix = GetRoomClassRegistry().Register(CPaintMix::GetClassStaticName(), &CPaintMix::Create);

constexpr uint32_t Black = 0xFF000000;
const aVec2 PaintMixGlintPoint(33.f, 482.f);

std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

bool Visible(CRoomBase& room, const std::string& name)
{
    CSpyItem* item = room.FindItem(name);
    return item && item->IsVisible();
}

} // namespace

std::unique_ptr<CRoomBase> CPaintMix::Create() { return std::make_unique<CPaintMix>(); }

CPaintMix::CPaintMix() = default;

CPaintMix::~CPaintMix() = default;

// The limits are tested before the cast because converting a float outside the range of uint32_t
// is undefined; the added 0.5 turns the cast's cut-off into rounding. Alpha 1, red 0.5, green and
// blue 0 give 255, 128, 0 and 0, so 0xFF800000.
uint32_t CPaintMix::Pack(const Color& color)
{
    auto byte = [](float c) -> uint32_t {
        if (c >= 1.f)
            return 255;
        if (c <= 0.f)
            return 0;
        return uint32_t(c * 255.f + 0.5f);
    };
    return byte(color.alpha) << 24 | byte(color.red) << 16 | byte(color.green) << 8 | byte(color.blue);
}

void CPaintMix::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    // The steps below append to m_ignoreColors without clearing it, so they must run once per room
    // object; a second pass would double the list.
    if (!LoadedNow())
        return;
    aOptionsFile& options = GetSettings();
    if (options.SelectSection("PaintMix")) {
        m_targetColorsNumber = options.GetInt("targetColorsNumber");
        std::vector<std::string> values;
        a_split(options.GetValueDef("ignoreColors", ""), ", \t", values);
        for (const std::string& value : values) {
            // The braces take red, green, blue, alpha, while Serialize stores alpha first; the two
            // orders must not be mixed up.
            const CValve::Color c = CValve::ColorOf(a_scanHex(value));
            m_ignoreColors.push_back({c.red, c.green, c.blue, c.alpha});
        }
    }
    m_colorMixer.ReadFromIniFile(options);
    m_glint = m_hub ? m_hub->FindParticle("Glint", "") : nullptr;
    m_soundMachineStop = GetSound("color_machine_stop");
    m_soundColorMatched = GetSound("color_matched");
    m_soundMachineRunning = GetSound("color_machine_running");
    m_soundSolve = GetSound("solve");
}

void CPaintMix::Reset()
{
    CRoomBase::Reset();
    m_clearPressed = false;
    PuzzleRoom::OfferSolveButton(*this, true);
    // The room is the manager's delegate and also its owner, so the pointer handed over stays
    // valid as long as the manager lives.
    m_valveManager = std::make_unique<CValveManager>(this, "PaintMix");
    m_valveManager->SetDelegate(this);
    m_colorIndicator = std::make_unique<CColorIndicator>(this, 0);
    m_currentColorItem = FindItem("CURRENT_COLOR");
    m_targetColorItem = FindItem("TARGET_COLOR");
    m_currentGlowItem = FindItem("CURRENT_COLOR_GLOW");
    m_targetGlowItem = FindItem("TARGET_COLOR_GLOW");
    if (m_currentColorItem)
        m_currentColorItem->SetColor(Black, true);
    for (CSpyItem* glow : {m_currentGlowItem, m_targetGlowItem})
        if (glow)
            glow->SetAlpha(0.f, true);
    m_colorMixer.Reset();
    // The valve manager has to exist by now, since GenerateTargetColors draws nothing without it.
    // The index goes back to 0 before the target and the counter are shown, as both read it.
    GenerateTargetColors();
    m_currentTarget = 0;
    ShowTargetColor();
    m_solved = false;
    m_glowState = 0;
    UpdateColorsLeft();
}

void CPaintMix::GenerateTargetColors()
{
    m_targetColors.clear();
    if (!m_valveManager)
        return;
    // Seeding from the clock varies the targets between resets; two resets within the same second
    // start from the same seed.
    a_reseed(unsigned(plat::clock::CalendarSeconds()));
    // The inverse of the mixer's change speed, rounded to nearest: a speed of 0.25 gives 4.5, cut
    // to 4, and 0.3 gives 3.83, cut to 3.
    const int32_t steps = int32_t(1.f / m_colorMixer.GetChangeColorSpeed() + 0.5f);
    m_targetColors = PaintTargets::Draw(steps, m_targetColorsNumber, m_ignoreColors);
}

// Past the last target the sample turns opaque black instead of reading beyond the list.
void CPaintMix::ShowTargetColor()
{
    if (m_targetColorItem)
        m_targetColorItem->SetColor(TargetIsCurrent() ? Pack(m_targetColors[m_currentTarget]) : Black, true);
}

// The index may reach the list's size but not pass it; that end value is how the room knows that
// no target is left.
void CPaintMix::NextTargetColor()
{
    if (!TargetIsCurrent())
        return;
    ++m_currentTarget;
    ShowTargetColor();
}

// The target on show is counted too: with 5 targets and index 2 it says 3, and it reaches 0 once
// the last glow has faded.
void CPaintMix::UpdateColorsLeft()
{
    if (CSpyItem* left = FindItem("COLORS_LEFT"))
        left->SetText(Ascii(std::to_string(int(m_targetColors.size()) - int(m_currentTarget))), true);
}

// Both glows start from alpha 0 because UpdateGlow reads the alpha back as its timer; a leftover
// value would shorten the fade.
void CPaintMix::StartMatchGlow()
{
    m_glowState = 1;
    for (CSpyItem* glow : {m_targetGlowItem, m_currentGlowItem})
        if (glow)
            glow->SetAlpha(0.f, true);
}

// Needs the targets done and the machine off, so OnClick asks it after SwitchOff, which is what
// shows BTN_RED_OFF.
bool CPaintMix::IsAllDone() { return !TargetIsCurrent() && Visible(*this, "BTN_RED_OFF"); }

void CPaintMix::ShowMix()
{
    const Color mix = m_colorMixer.GetColor();
    if (m_currentColorItem)
        m_currentColorItem->SetColor(Pack(mix), true);
    if (m_colorIndicator)
        m_colorIndicator->SetTargetColor(mix.red, mix.green, mix.blue, mix.alpha);
}

void CPaintMix::EmptyMix()
{
    m_colorMixer.Reset();
    ShowMix();
    // An emptied mix is no mix: the gauges do not show the last one going.
    if (m_colorIndicator)
        m_colorIndicator->Settle();
}

// The colour joins the mix before the comparison, so the pour that completes a target is the one
// that starts its glow. The matched mix is still shown and stays up until UpdateGlow empties it.
void CPaintMix::OnValveStateChanged(CValve* valve, int32_t state)
{
    if (m_solved || !valve || state != CValve::Opened)
        return;
    const CValve::Color poured = valve->GetColor();
    m_colorMixer.AddColor(poured.red, poured.green, poured.blue, poured.alpha);
    if (TargetIsCurrent() && PaintTargets::ColorsMatch(m_colorMixer.GetColor(), m_targetColors[m_currentTarget])) {
        StartMatchGlow();
        PuzzleRoom::PlaySound(m_soundColorMatched);
    }
    ShowMix();
}

// Alpha moves by dt, so a fade takes about a second each way. The state changes when the unclamped
// value passes the limit: with dt 0.25 the alpha goes 0.25, 0.5, 0.75, 1, and the fifth step,
// 1.25, is stored as 1 and starts the fade out. CURRENT_COLOR_GLOW drives the state; the target's
// glow follows with the same step.
void CPaintMix::UpdateGlow(float dt)
{
    if (m_glowState == 1) {
        if (m_targetGlowItem)
            m_targetGlowItem->SetAlpha(std::min(1.f, m_targetGlowItem->GetAlpha() + dt), true);
        if (m_currentGlowItem) {
            const float alpha = m_currentGlowItem->GetAlpha() + dt;
            m_currentGlowItem->SetAlpha(std::min(1.f, alpha), true);
            if (alpha > 1.f)
                m_glowState = 2;
        }
    } else if (m_glowState == 2) {
        if (m_targetGlowItem)
            m_targetGlowItem->SetAlpha(std::max(0.f, m_targetGlowItem->GetAlpha() - dt), true);
        if (m_currentGlowItem) {
            const float alpha = m_currentGlowItem->GetAlpha() - dt;
            m_currentGlowItem->SetAlpha(std::max(0.f, alpha), true);
            if (alpha < 0.f) {
                // The index must move before the sample, the counter and the end test, which all
                // read it. With 3 targets the third fade takes it from 2 to 3 and calls Complete
                // instead of showing the matched message.
                m_glowState = 0;
                NextTargetColor();
                ShowTargetColor();
                EmptyMix();
                UpdateColorsLeft();
                if (!TargetIsCurrent())
                    Complete();
                else
                    ShowMessage("ColourMatched", true);
            }
        }
    }
}

// Ends the mixing but not the puzzle: m_solved stays false, so the glint fired here keeps running
// and the red button still has to be pressed.
void CPaintMix::Complete()
{
    for (const char* name : {"INSTRUCTIONS", "IN_PROGRESS", "COLORSAMPLE", "COLORS_LEFT"})
        ShowItem(name, false);
    ShowItem("COMPLETED", true);
    if (m_colorIndicator)
        m_colorIndicator->SetVisible(false);
    for (CSpyItem* item : {m_currentColorItem, m_currentGlowItem, m_targetColorItem, m_targetGlowItem})
        if (item)
            item->SetVisible(false);
    ShowItem("INDICATOR", false);
    if (CSpyItem* red = FindItem("BTN_RED_ON"))
        red->SetCursorName("custom_hand");
    ShowMessage("BatchDone", true);
    if (m_glint)
        m_glint->FireAt(PaintMixGlintPoint);
    if (m_valveManager)
        m_valveManager->SetDefaultCursors();
}

uint32_t CPaintMix::Update(float dt, bool paused)
{
    if (!paused) {
        UpdateGlow(dt);
        if (!m_solved) {
            if (m_colorIndicator)
                m_colorIndicator->Update(dt);
            if (m_valveManager)
                m_valveManager->Update(dt);
        }
        // The glint runs between the last match and the win; Render makes the same test, so
        // updating and drawing stop together.
        if (m_glint && !m_solved && !TargetIsCurrent())
            m_glint->Update(dt);
    }
    return CRoomBase::Update(dt, paused);
}

void CPaintMix::Render()
{
    CRoomBase::Render();
    if (m_glint && !m_solved && !TargetIsCurrent())
        m_glint->Render();
}

void CPaintMix::RenderItems()
{
    CRoomBase::RenderItems();
    if (!m_solved && m_colorIndicator)
        m_colorIndicator->Render();
}

void CPaintMix::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    // The loop starts on the entry counted as the first. Later entries merely bring its volume
    // back, so a machine already switched off stays silent.
    if (m_soundMachineRunning && m_personage && m_personage->GetRoomEnterCount(m_name) == 1)
        m_soundMachineRunning->Play(true, false);
    if (!m_solved && m_soundMachineRunning && m_soundMachineRunning->IsPlaying())
        m_soundMachineRunning->SetVolume(1.f);
}

void CPaintMix::Leave()
{
    CRoomBase::Leave();
    if (m_soundMachineStop && m_soundMachineStop->IsPlaying())
        m_soundMachineStop->Stop();
    // The loop keeps running silently until the machine is switched off.
    if (!m_solved && m_soundMachineRunning && m_soundMachineRunning->IsPlaying())
        m_soundMachineRunning->SetVolume(0.f);
}

// Shared by the played win and Cheat. The stop sound is left to OnClick, so Cheat does not play
// it.
void CPaintMix::SwitchOff()
{
    ShowItem("BTN_RED_ON", false);
    ShowItem("BTN_RED_OFF", true);
    ShowItem("SCREEN_OFF", true);
    if (m_soundMachineRunning && m_soundMachineRunning->IsPlaying())
        m_soundMachineRunning->Stop();
}

// Once m_solved is set, the valves, indicator and glint are no longer updated and
// OnValveStateChanged ignores further pours.
void CPaintMix::Win()
{
    PuzzleRoom::PlaySound(m_soundSolve);
    ShowItem("PUZZLEWON", true);
    PuzzleRoom::OfferSolveButton(*this, false);
    m_solved = true;
}

bool CPaintMix::OnClick(float dt)
{
    const bool pressed = PuzzleRoom::LeftPressed();
    // Valves wait for the glow to end, since a pour during it would change a mix already counted
    // as matched.
    const bool valvesOn = m_glowState == 0 && TargetIsCurrent() && m_valveManager;
    if (valvesOn && pressed && m_valveManager->OnClick(FindItemUnderCursor()))
        return true;
    // The red button acts only once every target is done: before that a
    // press would switch the machine off for good without a win.
    if (!valvesOn && pressed && !m_solved && !TargetIsCurrent() && PuzzleRoom::IsNamed(m_focusedItem, "BTN_RED_ON")) {
        SwitchOff();
        PuzzleRoom::PlaySound(m_soundMachineStop);
        if (IsAllDone())
            Win();
    } else if (pressed && TargetIsCurrent() && PuzzleRoom::IsNamed(m_focusedItem, "BTN_RED_ON")) {
        ShowMessage("OffTooSoon", true);
        return true;
    }
    // The release is tested without looking at the focused item, so the pressed button goes out
    // wherever the mouse is let go.
    if (TargetIsCurrent()) {
        if (pressed && PuzzleRoom::IsNamed(m_focusedItem, "#M_CLEAR_BTN")) {
            ShowItem("CLEAR_BTN_PRESSED", true);
            m_clearPressed = true;
            EmptyMix();
        } else if (PuzzleRoom::LeftReleased() && m_clearPressed) {
            ShowItem("CLEAR_BTN_PRESSED", false);
        }
    }
    return CRoomBase::OnClick(dt);
}

// Jumps to the end state without a glow or Complete: an index equal to the list's size makes
// TargetIsCurrent false and the counter 0.
void CPaintMix::Cheat()
{
    CRoomBase::Cheat();
    SwitchOff();
    m_currentTarget = uint32_t(m_targetColors.size());
    UpdateColorsLeft();
    if (m_valveManager)
        m_valveManager->SetDefaultCursors();
    PuzzleRoom::PlaySound(m_soundSolve);
    ShowItem("PUZZLEWON", true);
    m_solved = true;
    GetRoomFlags()[2] = 0;
}

// The order of these calls is the save format. No marker is written for a missing manager or
// indicator, so each must be present, or absent, alike when saving and loading.
void CPaintMix::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    SerializeBase<CRoomBase>(unit, *this);
    if (m_valveManager)
        SerializeChild(unit, *m_valveManager);
    if (m_colorIndicator)
        SerializeChild(unit, *m_colorIndicator);
    SerializeChild(unit, m_colorMixer);
    uint32_t count = uint32_t(m_targetColors.size());
    unit.SerializeSize(count);
    if (unit.mode == aSerializeUnit::MODE_LOAD) {
        // Four 4-byte floats make 16 bytes a colour. The product is 64-bit because in 32 bits a
        // count of 0x10000000 would wrap to 0; the check comes before the count sizes the vector.
        unit.RequireBytes(uint64_t{count} * 16);
        m_targetColors.assign(count, Color{});
    }
    for (Color& c : m_targetColors)
        for (float* component : {&c.alpha, &c.red, &c.green, &c.blue})
            SerializeValue(unit, *component);
    SerializeValue(unit, m_targetColorsNumber);
    // An index equal to the list's size is accepted on load, as it means every target is done.
    SerializeValue(unit, m_currentTarget);
    // An index past the targets would read beyond them.
    if (unit.mode == aSerializeUnit::MODE_LOAD && m_currentTarget > m_targetColors.size())
        throw aSerializeException(EXC_NO_MORE_DATA);
    SerializeValue(unit, m_solved);
    SerializeValue(unit, m_glowState);
    SerializeSound(unit, m_soundMachineStop);
    SerializeSound(unit, m_soundColorMatched);
    SerializeSound(unit, m_soundMachineRunning);
    SerializeSound(unit, m_soundSolve);
}
