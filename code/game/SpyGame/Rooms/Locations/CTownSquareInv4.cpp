#include "game/SpyGame/Rooms/Locations/CTownSquareInv4.h"

#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/CRoomDialogs.h"
#include "game/SpyGame/Rooms/MiniGames/CSawMillCasing.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/gfx/aGDI.h"
#include "umbr/kernel/aColor.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/resources/CResManager.h"
#include "umbr/sound/aSerializeSound.h"
#include "umbr/sound/aSound.h"
#include "umbr/util/aRandom.h"

#include <algorithm>

namespace {

const bool registeredCTownSquareInv4 =
    GetRoomClassRegistry().Register(CTownSquareInv4::GetClassStaticName(), &CTownSquareInv4::Create);

constexpr float ScreenWidth = 1024.f;
constexpr float ScreenHeight = 768.f;
// Without the saw sound the screen stays dark this long.
constexpr float DarkWithoutSound = 2.f;

} // namespace

std::unique_ptr<CRoomBase> CTownSquareInv4::Create() { return std::make_unique<CTownSquareInv4>(); }

void CTownSquareInv4::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    SerializeBase<CRoomBase>(unit, *this);
    m_items.SerializeItemRef(unit, m_preFinalItem, true);
    SerializeSound(unit, m_sawSound);
    SerializeValue(unit, m_fadeAlpha);
    SerializeValue(unit, m_fadeSpeed);
    SerializeValue(unit, m_darkTimer);
    SerializeValue(unit, m_darkDuration);
    SerializeValue(unit, m_fadeState);
    // A state the sequence does not know would keep the screen dark for good.
    if (unit.mode == aSerializeUnit::MODE_LOAD && m_fadeState > Done)
        throw aSerializeException(EXC_NO_MORE_DATA);
}

void CTownSquareInv4::Reset()
{
    if (m_state <= StateQueued)
        return;
    CRoomBase::Reset();
    m_treeItem = FindItem("TREE");
    m_treeAngle = 0.f;
    m_treeAmplitude = 0.01f;
    m_treeDirection = -1.f;
    m_treePhaseTimer = 0.f;
    m_treePhaseLength = 0.7f;
    m_treeCalm = true;
    m_preFinalItem = FindItem("PRE_FINAL_DLG_END");
    m_sawSound = GetSound("electrosaw_work");
    m_fadeAlpha = 0.f;
    m_fadeSpeed = 1.f;
    m_darkTimer = 0.f;
    m_darkDuration = 0.7f;
    m_fadeState = FadingIn;
    if (m_treeItem)
        m_treeItem->SetPivot(74.f, 167.f, false);
}

bool CTownSquareInv4::PreFinalShown() const { return m_preFinalItem && m_preFinalItem->IsVisible(); }

bool CTownSquareInv4::EvidenceIn()
{
    const CSpyItem* flag = FindItem("EVIDENCE_IN");
    return !flag || flag->IsVisible();
}

// Tobin's busy line names only the evidence still missing.
const char* CTownSquareInv4::BusyLine()
{
    // A missing flag counts as in, as a missing evidence flag does.
    const bool mill = m_flags.Read(m_roomsManager, "SawMillExteriorCE:MILL_DONE") != CItemFlags::Hidden;
    const bool records = m_flags.Read(m_roomsManager, "ArdelleLaptop:PUZZLE_COMPLITE") != CItemFlags::Hidden;
    if (mill && !records)
        return "mira_square4_tobin_busy_records";
    if (mill)
        return "mira_square4_tobin_busy";
    // The mill's line names the half of its work still open.
    const bool traces = m_flags.IsVisible(m_roomsManager, "SawMillCasingCE:PUZZLE_WIN");
    const bool burnt = m_flags.IsVisible(m_roomsManager, "SawMillExteriorCE:ALL_DONE");
    if (traces && !burnt) {
        // Clothes still on the yard's line have shown no blood yet: they go into the mill first.
        const CInventoryInterface* inventory = PuzzleRoom::CurrentInventory(*this);
        const bool onLine = CSawMillCasing::NextMillStep(true, m_roomsManager, m_flags, inventory) ==
                            CSawMillCasing::MillStep::ClothesOnLine;
        if (onLine)
            return records ? "mira_square4_tobin_busy_mill_clothes_line"
                           : "mira_square4_tobin_busy_clothes_line_records";
        return records ? "mira_square4_tobin_busy_mill_clothes" : "mira_square4_tobin_busy_clothes_records";
    }
    if (burnt && !traces)
        return records ? "mira_square4_tobin_busy_mill_saw" : "mira_square4_tobin_busy_saw_records";
    return records ? "mira_square4_tobin_busy_mill" : "mira_square4_tobin_busy";
}

bool CTownSquareInv4::FinalShown()
{
    const CSpyItem* finalDialog = FindItem("FINAL_DLG");
    return finalDialog && finalDialog->IsVisible();
}

void CTownSquareInv4::TreeStep(float dt)
{
    m_treePhaseTimer += dt;
    if (m_treePhaseTimer > m_treePhaseLength) {
        m_treePhaseTimer -= m_treePhaseLength;
        m_treeCalm = !m_treeCalm;
        m_treePhaseLength = float(double(a_randLook()) * 0.8 / double(A_RAND_MAX) + 0.2);
        m_treeAngle = 0.f;
    }
    if (!m_treeCalm) {
        m_treeAngle += m_treeAmplitude * dt * m_treeDirection * 100.f;
        if (m_treeAngle < -m_treeAmplitude) {
            m_treeAngle = -m_treeAmplitude;
            m_treeDirection = -m_treeDirection;
        }
        if (m_treeAngle > m_treeAmplitude) {
            m_treeAngle = m_treeAmplitude;
            m_treeDirection = -m_treeDirection;
        }
    }
    m_treeItem->SetAngle(m_treeAngle, false);
}

void CTownSquareInv4::SequenceStep(float dt)
{
    switch (m_fadeState) {
    case FadingIn:
    case FadingOut:
        m_fadeAlpha += m_fadeSpeed * dt;
        if (m_fadeAlpha > 1.f) {
            m_fadeAlpha = 1.f;
            m_fadeState = Dark;
            if (m_sawSound) {
                m_darkDuration = float(m_sawSound->GetLength()) / 1000.f;
                m_sawSound->Play(false, false);
            } else {
                m_darkDuration = DarkWithoutSound;
            }
        } else if (m_fadeAlpha < 0.f) {
            if (CSpyItem* finalDialog = FindItem("FINAL_DLG"))
                finalDialog->SetVisible(true);
            m_preFinalItem->SetVisible(false);
            m_fadeState = Done;
        }
        break;
    case Dark:
        m_darkTimer += dt;
        if (m_darkTimer > m_darkDuration) {
            m_fadeSpeed = -m_fadeSpeed;
            m_fadeState = FadingOut;
        }
        break;
    default:
        break;
    }
}

uint32_t CTownSquareInv4::Update(float dt, bool paused)
{
    if (m_treeItem && m_treeItem->IsVisible() && !paused)
        TreeStep(dt);
    const bool starting = PreFinalShown() && !m_sequenceRunning;
    m_sequenceRunning = PreFinalShown();
    // The screen goes dark: words on what it showed go with it.
    if (starting && m_ui)
        m_ui->HideMessage();
    if (m_sequenceRunning && !paused)
        SequenceStep(dt);
    if (m_sawSound && m_sawSound->IsPlaying())
        m_sawSound->SetPause(paused);
    return CRoomBase::Update(dt, paused);
}

void CTownSquareInv4::Render()
{
    CRoomBase::Render();
    if (!PreFinalShown() || !m_hub)
        return;
    // The fade out ends a step below zero: drawn clear, never as a wrapped byte.
    const float alpha = std::clamp(m_fadeAlpha, 0.f, 1.f);
    aGDI& gdi = m_hub->GetGDI();
    gdi.color = aColor(alpha, 0.f, 0.f, 0.f);
    gdi.drawRect(0.f, 0.f, ScreenWidth, ScreenHeight, true);
}

bool CTownSquareInv4::CanUseHint() { return !m_sequenceRunning && CRoomBase::CanUseHint(); }

bool CTownSquareInv4::OnHint()
{
    const char* hint = "HINT_SQUARE4_TOBIN";
    if (FinalShown())
        hint = "HINT_SQUARE4_DONE";
    else if (!EvidenceIn())
        hint = "HINT_SQUARE4_EARLY";
    ShowMessage(hint, true);
    return false;
}

bool CTownSquareInv4::CanUseMap() { return !m_sequenceRunning && CRoomBase::CanUseMap(); }

void CTownSquareInv4::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    // The step that ends the square is named before it is taken, once it can be.
    if (!PreFinalShown() && !FinalShown())
        ShowMessage(EvidenceIn() ? "mira_square4_last_talk" : "mira_square4_early", true);
}

bool CTownSquareInv4::OnClick(float dt)
{
    if (!PuzzleRoom::LeftPressed() || !m_focusedItem)
        return CRoomBase::OnClick(dt);
    if (PreFinalShown())
        return true;
    // Tobin is never the base's: before the sequence his click is counted as
    // used, which the investigation's event waits for to start it. Before the
    // evidence is in he only goes on sawing.
    if (PuzzleRoom::IsNamed(m_focusedItem, "#M_LEGS_TOBIN_SAW")) {
        if (!FinalShown() && !EvidenceIn()) {
            ShowMessage(BusyLine(), true);
            return true;
        }
        if (m_personage && !FinalShown() && m_personage->SetFocusedItem(m_focusedItem->GetName()))
            m_personage->OnClickAtFocusedItem(m_personage->GetFocusedItem());
        return true;
    }
    // Until its last talk the square is not done: the square names the step that ends it.
    if (m_focusedItem == GetBackgroundItem() && !FinalShown()) {
        ShowMessage(EvidenceIn() ? "mira_square4_last_talk" : "mira_square4_early", true);
        return true;
    }
    return CRoomBase::OnClick(dt);
}
