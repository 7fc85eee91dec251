/*
 * Runs the mill hall, where clean clothes carried in become bloody behind a fade to black, and
 * where the hose nozzle washes the saw. Entry starts the fade, and Update darkens the view, swaps
 * the clothes at the darkest point and lightens it again. Washing starts in OnClickWithItem and
 * ends in FinishWashing, which also changes the casing room. Both use m_timer, which works because
 * clicks are ignored during a fade and Leave completes a running wash.
 */
#include "game/SpyGame/Rooms/Locations/CSawMillInteriorCE.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CRoomDialogs.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/MiniGames/CSawMillCasing.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/gfx/aGDI.h"
#include "umbr/kernel/aColor.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/resources/CResManager.h"

namespace {

const bool registeredCSawMillInteriorCE =
    GetRoomClassRegistry().Register(CSawMillInteriorCE::GetClassStaticName(), &CSawMillInteriorCE::Create);

// A std::string, so that it can be joined with ":LID_OPEN" or ":PUZZLE_WIN" to form a flag key.
const std::string Casing = "SawMillCasingCE";

void SetItemAlpha(CSpyItem* item, float alpha)
{
    if (item)
        item->SetAlpha(alpha, false);
}

void Show(CSpyItem* item, bool visible)
{
    if (item)
        item->SetVisible(visible);
}

} // namespace

std::unique_ptr<CRoomBase> CSawMillInteriorCE::Create() { return std::make_unique<CSawMillInteriorCE>(); }

void CSawMillInteriorCE::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    SerializeBase<CRoomBase>(unit, *this);
    SerializeValue(unit, m_timer);
    SerializeValue(unit, m_washing);
    SerializeValue(unit, m_washed);
    // No fade survives a load: the inventory panel a saved fade held is free again.
    if (unit.mode == aSerializeUnit::MODE_LOAD)
        AllowInventoryPanel(true);
}

void CSawMillInteriorCE::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    m_blood = FindItem("BLOOD");
    m_bloodLidOpen = FindItem("BLOOD_KRISHKAOPEN");
    m_water = FindItem("WATER");
    m_waterSaw = FindItem("WATER_SAW");
    m_nozzle = FindItem("NAKONECHNIK");
    // Both times fall back to DefaultTime when the room's settings do not give them.
    m_cleanTime = m_extSettings.GetSectionFloatDef("Options", "TimeClean", DefaultTime);
    m_fadeTime = m_extSettings.GetSectionFloatDef("Options", "TimeFade", DefaultTime);
}

void CSawMillInteriorCE::Reset()
{
    CRoomBase::Reset();
    m_timer = 0.f;
    m_washed = m_washing = m_fadingOut = m_fadingIn = false;
}

void CSawMillInteriorCE::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    CInventoryInterface* inventory = PuzzleRoom::CurrentInventory(*this);
    // The pants alone decide whether the fade starts. SwapClothes takes them away, so the next
    // visit does not start it again.
    if (inventory && inventory->HasItem("PANTS_MILL")) {
        m_timer = 0.f;
        m_fadingOut = true;
        AllowInventoryPanel(false);
    }
}

void CSawMillInteriorCE::Leave()
{
    // The wash advances only while the room is active, so one left halfway is completed now. This
    // has to come before the base class's Leave, since IsActive is part of the test.
    if (IsActive() && m_washing && !m_washed)
        FinishWashing();
    CRoomBase::Leave();
}

void CSawMillInteriorCE::FinishWashing()
{
    // Update calls SetWashAlphas right after this, and the exact time makes its ratio 1. With a
    // clean time of 2 and a timer of 2.1 the ratio would be 1.05, and the blood's alpha would fall
    // below zero.
    m_timer = m_cleanTime;
    m_washed = true;
    Show(m_blood, false);
    Show(m_bloodLidOpen, false);
    SetItemAlpha(m_water, m_alpha);
    SetItemAlpha(m_waterSaw, m_alpha);
    CleanCasing();
}

void CSawMillInteriorCE::SetWashAlphas()
{
    // A time of 0 or less has finished the washing: no division by it.
    const float r = m_cleanTime > 0.f ? m_timer / m_cleanTime : 1.f;
    SetItemAlpha(m_blood, (1.f - r) * m_alpha);
    SetItemAlpha(m_bloodLidOpen, (1.f - r) * m_alpha);
    SetItemAlpha(m_water, r * m_alpha);
    SetItemAlpha(m_waterSaw, r * m_alpha);
}

// Brings the casing room in line with the wash, as its items are separate from the ones here. Show
// skips a null item.
void CSawMillInteriorCE::CleanCasing()
{
    if (!m_roomsManager)
        return;
    for (const auto& [name, visible] : {std::pair<const char*, bool>{"BLOOD", false},
                                        {"WATER", true},
                                        {"WATER_SAW", true},
                                        {"SAW", false},
                                        {"#M_SAW", true}})
        Show(m_roomsManager->GetItem(Casing, name), visible);
}

void CSawMillInteriorCE::AllowInventoryPanel(bool allowed) const
{
    if (m_ui)
        m_ui->AllowInventoryShow(allowed);
}

void CSawMillInteriorCE::SwapClothes()
{
    CInventoryInterface* inventory = PuzzleRoom::CurrentInventory(*this);
    if (!inventory)
        return;
    bool swapped = false;
    // DelItem stands left of the || on purpose: the other way round, the first piece removed would
    // stop the rest from being deleted.
    for (const char* name : {"PANTS_MILL", "SHIRT_MILL", "SHOES_MILL"})
        swapped = inventory->DelItem(name) != nullptr || swapped;
    for (const char* name : {"PANTS_MILL_BLOOD", "SHOES_MILL_BLOOD", "SHIRT_MILL_BLOOD"})
        inventory->PutItem(name);
    // The player is told why the clothes changed.
    if (swapped)
        ShowMessage("mira_clothes_bloody", true);
}

uint32_t CSawMillInteriorCE::Update(float dt, bool paused)
{
    if (IsActive() && !paused) {
        if (m_washing && !m_washed) {
            m_timer += dt;
            if (m_timer > m_cleanTime)
                FinishWashing();
            SetWashAlphas();
        }
        if (m_fadingOut) {
            m_timer += dt;
            // The clothes change while the view is black, so the swap is not seen. Setting the
            // timer back to the fade time makes the way down start from full black, however long
            // the frame was.
            if (m_timer > m_fadeTime) {
                m_timer = m_fadeTime;
                m_fadingOut = false;
                m_fadingIn = true;
                SwapClothes();
            }
        }
        // Not an else, so the way back starts in the same Update. With a fade time of 1, a timer
        // of 0.98 and a dt of 0.05, the timer goes to 1.03, is set to 1 and ends at 0.95.
        if (m_fadingIn) {
            m_timer -= dt;
            if (m_timer < 0.f) {
                m_timer = 0.f;
                m_fadingIn = false;
                AllowInventoryPanel(true);
            }
        }
    }
    return CRoomBase::Update(dt, paused);
}

bool CSawMillInteriorCE::OnClick(float dt)
{
    // Returns without calling the base class, so a click during the fade does nothing in the room.
    if (m_fadingIn || m_fadingOut)
        return false;
    CSpyItem* focused = GetFocusedItem();
    // The nozzle can be taken only while the blood is still visible and no wash has been started.
    // A click on the hose or on the nozzle itself will do.
    if (PuzzleRoom::LeftPressed() && focused && m_blood && m_blood->IsVisible() && m_nozzle &&
        (focused->IsName("HOSE_CONNECT") || focused->IsName("NAKONECHNIK")) && !m_washing && !m_washed) {
        SetItemOnCursor(m_nozzle, nullptr, nullptr, false);
        ShowMessage("mira_nozzle_taken", true); // what is now in hand
        return true;
    }
    return CRoomBase::OnClick(dt);
}

// The nozzle goes back onto the hose.
bool CSawMillInteriorCE::PutCarriedBack()
{
    // False for anything else in hand, which lets OnClickWithItem pass that item on to the base
    // class.
    if (!m_nozzle || m_itemOnCursor != m_nozzle)
        return false;
    SetItemOnCursor(nullptr, nullptr, nullptr, false);
    Show(m_nozzle, false);
    EndWordOf("mira_nozzle_taken"); // it is no longer in hand
    return true;
}

bool CSawMillInteriorCE::OnClickWithItem(float dt)
{
    if (m_fadingIn || m_fadingOut)
        return false;
    // The order of the tests matters: PutCarriedBack changes the cursor, so it runs only on a left
    // click. From here on the nozzle is out of the hand, whether or not the wash starts.
    if (!PuzzleRoom::LeftPressed() || !PutCarriedBack())
        return CRoomBase::OnClickWithItem(dt);
    // The nozzle goes back to the hose; Mira says why the water did not flow.
    if (!PuzzleRoom::IsNamed(GetFocusedItem(), "#M_CASING")) {
        ShowMessage("mira_nozzle_not_there", true);
        return true;
    }
    if (!m_flags.IsVisible(m_roomsManager, Casing + ":LID_OPEN")) {
        ShowMessage("mira_nozzle_lid_shut", true);
        return true;
    }
    m_washing = true;
    // The fade shares this timer, so it is set to zero before the wash counts up.
    m_timer = 0.f;
    PuzzleRoom::PlaySound(GetSound("sawmill_hose_wash_saw"));
    ShowMessage("USE_HOSE_ON_SAW", true);
    Show(m_water, true);
    // Starts fully transparent, and SetWashAlphas then raises it from Update.
    SetItemAlpha(m_water, 0.f);
    SetItemAlpha(m_waterSaw, 0.f);
    Show(m_waterSaw, true);
    if (CSpyItem* hose = FindItem("HOSE_CONNECT"))
        hose->SetDisabled(true);
    // With no time to wait, the wash is complete within this same click.
    if (m_cleanTime <= 0.f)
        FinishWashing();
    return true;
}

void CSawMillInteriorCE::RenderItems()
{
    CRoomBase::RenderItems();
    // Drawn after the base class has drawn the items, so the black covers them.
    if (!(m_fadingOut || m_fadingIn) || !m_hub)
        return;
    // A fade of 0 s or less is over at once: drawn opaque, never divided by.
    const float alpha = m_fadeTime > 0.f ? m_timer / m_fadeTime : 1.f;
    aColor black(0xFF000000u);
    black.SetNormalAlpha(alpha);
    aGDI& gdi = m_hub->GetGDI();
    gdi.color = black;
    gdi.drawRect(GetViewRect(), true);
}

// The hint names what the mill still wants: the saw's traces, then its clothes.
bool CSawMillInteriorCE::OnHint()
{
    // The casing's PUZZLE_WIN tells whether the traces were found, and the step and its hint key
    // both come from CSawMillCasing.
    const bool traces = m_flags.IsVisible(m_roomsManager, Casing + ":PUZZLE_WIN");
    return PuzzleRoom::SayHint(*this, CSawMillCasing::MillHintKey(CSawMillCasing::NextMillStep(
                                          traces, m_roomsManager, m_flags, PuzzleRoom::CurrentInventory(*this))));
}
