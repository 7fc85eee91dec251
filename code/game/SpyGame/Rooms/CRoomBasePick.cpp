// CRoomBase: picking, the vanish and fly-to-inventory effects, taking an item
// to the cursor and the automatic picks.
#include "game/SpyGame/Rooms/CRoomBase.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/CRoomDialogs.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/shell/CGameIni.h"
#include "game/shell/Profile.h"

#include "umbr/gfx/aParticleSystem.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/aException.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/a_string.h"
#include "umbr/resources/CResManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A pick runs in two steps: PickItem checks the item, plays its effect and sound, and
// FinishPickItem later commits it once m_state is StatePicked and m_pickedItem names it. Between
// them the item sits in m_vanish or m_fly, which the update methods advance and the render methods
// draw; a quest pick without effect reaches StatePicked at once. A hidden-object item that
// vanishes is simply marked picked. FinishPickEffects completes both lists immediately. Picks of a
// name already carried add a message, kept in m_twinWord and its companions, that later messages
// must wait for.
const aVec2 ScreenCentre(512.f, 384.f);
constexpr float FitBox = 80.f;
constexpr float CaptionTime = 1.2f;
constexpr float VanishRate = 1.3f;
constexpr float TwoPi = 2.f * std::numbers::pi_v<float>;

// The inventory item a pick becomes: its own name in the inventory, else its counterpart's.
std::string InventoryName(const CSpyItem& item)
{
    if (item.GetKey().room == ItemKey::InventoryRoom)
        return item.GetName();
    return item.GetInventoryItemKey().name;
}

// The word on a pick that joins a thing of the same name in the inventory,
// the thing named as its slot names it; both texts are the inventory's.
std::u16string CarriedAlready(CResManager* hub, const std::string& name)
{
    const std::string section = ItemKey::InventoryRoom;
    const aLocaleServer* texts = hub ? hub->GetLocaleServer() : nullptr;
    // Without the text the result is empty, so m_twinWord stays empty and TwinWordUnread and
    // EndTwinWord behave as if there had been no twin.
    if (!texts || !texts->FindString("CarriedAlready", section)) {
        a_log("CRoomBase::FinishPickItem(). No text 'CarriedAlready' for '%s'", name.c_str());
        return {};
    }
    std::u16string text = hub->GetString("CarriedAlready", section);
    // A thing without a text of its own is named by its raw inventory name rather than left out.
    const std::u16string caption = texts->FindString(name, section) ? hub->GetString(name, section) : a_utf8ToWide(name);
    // Replaces the first %s only; a text without one is returned as it stands.
    if (const size_t at = text.find(u"%s"); at != std::u16string::npos)
        text.replace(at, 2, caption);
    return text;
}

// A pick of a thing whose name is already carried: it joins that slot.
bool PickJoinsCarriedSlot(CPersonageInterface& personage, const CSpyItem& item)
{
    // Things with no use, and things that belong to an in-group key, never count as twins,
    // whatever the inventory holds.
    if (personage.IsUseNone(item.GetKey()) || !item.GetInGroupKey().name.empty())
        return false;
    const std::string name = InventoryName(item);
    return !name.empty() && personage.GetInventory().HasItem(name);
}

// Swaps the top byte and keeps the lower 24 bits: 0x80FF8040 with alpha 255 gives 0xFFFF8040.
// Alpha must lie in 0 to 255, as 256 shifts out and gives 0.
uint32_t WithAlpha(uint32_t colour, uint32_t alpha) { return (colour & 0x00FFFFFFu) | (alpha << 24); }

// Despite the name this serves as a duration: UpdateFlyToInventory divides the length of the
// second leg by it. Without settings that leg takes half a second.
float VelocityItemInv()
{
    const CGameIni* settings = CGameIni::getSingleton();
    return settings ? settings->VelocityItemInv : 0.5f;
}

} // namespace

// Returns false and changes nothing unless the room is running and the item is a quest or
// hidden-object one. With an effect the state usually stays StateRunning, so further picks can
// start while earlier ones still fly or fade.
bool CRoomBase::PickItem(CSpyItem* item, bool withEffect, float x, float y)
{
    if (m_state != StateRunning || !item || !m_personage || !(item->IsQuestItem() || item->IsISpyItem()))
        return false;
    const std::string category = m_personage->GetClickUseText(item->GetKey());
    // The focus must be set before the next two calls, which read the texts of whatever is
    // focused. The category above is asked by key and doesn't depend on it.
    m_personage->SetFocusedItem(item->GetName());
    const std::string clickUse = m_personage->GetFocusedClickUseText();
    const std::string thinkAbout = m_personage->GetThinkAboutFocusedItem();

    if (item->IsISpyItem() || withEffect) {
        // Disabled for as long as the effect lasts; for quest items FinishPickItem lifts this
        // again.
        item->SetDisabled(true);
        item->SetMagicStars(false);
        item->ShowIncluded(false);
        StopHintForItem(item);
        if (item->IsInventoryItem() && !m_personage->IsUseNone(item->GetKey()))
            StartFlyToInventory(item, x, y);
        else
            StartVanishEffect(item);
        if (item->IsQuestItem()) {
            m_pickedItem = item;
            // A quest item with a thought but no click-use text holds the room in
            // StatePickWaiting, where PickItem refuses further picks. The end of the effect moves
            // it on to StatePicked and makes the panel interactive again.
            if (clickUse.empty() && !thinkAbout.empty()) {
                SetPanelInteractive(false);
                m_state = StatePickWaiting;
            }
        }
    } else {
        // With no effect to wait for, the personage is told now; on the other branch that happens
        // when the effect ends.
        m_pickedItem = item;
        m_personage->OnPickFocusedItem();
        m_state = StatePicked;
    }
    item->SetCursorName("default");

    // The item's own sound wins, then the hidden-object click; quest items get the clue sound for
    // evidence if there is one, else the ordinary pick sound.
    if (aSound* own = item->GetPickSound()) {
        PlayRoomSound(own);
    } else if (item->IsISpyItem()) {
        PlayRoomSound(m_soundClickGood);
    } else {
        const bool evidence = category == "EVIDENCE" || category == "EVIDENCE_WT";
        PlayRoomSound(evidence && m_soundFoundClue ? m_soundFoundClue : m_soundPickQuest);
    }
    // A twin's one line is the word that it joins the carried one, said once it lands.
    const bool twin = item->IsQuestItem() && PickJoinsCarriedSlot(*m_personage, *item);
    // A twin loses its COMMENT line but not its EVIDENCE line. While an earlier twin's word is
    // still unread the line is parked in m_wordAfterTwin for EndTwinWord; there is room for one,
    // so a later line replaces it.
    if (category == "EVIDENCE" || (category == "COMMENT" && !twin)) {
        if (TwinWordUnread())
            m_wordAfterTwin = thinkAbout;
        else
            ShowMessage(thinkAbout, true);
    }

    m_systemCursorOverRoom = m_systemCursorElsewhere = true;
    UpdateHintItems();
    return true;
}

// Unlike PickItem this tells the personage at once, leaves the room in StateRunning and doesn't
// mark the item picked: it is only hidden and handed to the cursor.
bool CRoomBase::TakeItemToCursor(CSpyItem* item)
{
    if (m_state != StateRunning || !item || !item->IsCursorItem() || !m_personage)
        return false;
    m_personage->SetFocusedItem(item->GetName());
    m_personage->OnPickFocusedItem();
    PlayRoomSound(item->GetPickSound() ? item->GetPickSound() : m_soundPickOnCursor);
    item->SetVisible(false);
    item->ShowIncluded(false);
    item->SetMagicStars(false);
    SetItemOnCursor(item, nullptr, nullptr, false);
    StopHintForItem(item);
    return true;
}

// Starts one pick at most per call, for the first auto-pick item the personage finds useful. The
// search moves the focus, so even a false result can leave another item focused.
bool CRoomBase::AutoPickItems()
{
    if (m_state != StateRunning || !m_personage)
        return false;
    for (CSpyItem* item : m_items.GetItems()) {
        if (!item->CanAutoPick())
            continue;
        m_personage->SetFocusedItem(item->GetName());
        // The zero coordinates matter only to items of the Inventory room; others fly from their
        // own position.
        if (m_personage->IsItemUseful(m_personage->GetFocusedItem()))
            return PickItem(item, item->GetAnimPickItem(), 0.f, 0.f);
    }
    return false;
}

// Commits the pick in m_pickedItem and returns the room to StateRunning. In any other state it
// does nothing, so a call while an effect is still running is harmless to it.
void CRoomBase::FinishPickItem()
{
    if (m_state != StatePicked)
        return;
    if (CSpyItem* item = m_pickedItem) {
        item->SetVisible(false);
        item->SetDisabled(false);
        item->SetPicked(true);
        // A thing with no use is marked picked but never enters the inventory, and leaves any
        // twin's word as it was.
        if (m_personage && !m_personage->IsUseNone(item->GetKey())) {
            CInventoryInterface& inventory = m_personage->GetInventory();
            const std::string name = InventoryName(*item);
            // A second one of a thing already carried shares its slot: said so.
            const bool twin = PickJoinsCarriedSlot(*m_personage, *item);
            // The twin question is settled before this call, since afterwards the pick itself
            // could answer for the carried name.
            inventory.AddItem(item);
            if (twin) {
                m_twinWord = CarriedAlready(m_hub, name);
                m_twinWordEnds = false;
                ShowMessageText(m_twinWord);
            } else if (TwinWordUnread()) {
                // The unread word may stay up for now; the flag tells EndTwinWord to close it once
                // it has been read.
                m_twinWordEnds = true;
            } else if (m_ui) {
                // A twin's word from an earlier pick here speaks of that thing, not this one.
                for (const CSpyItem* other : m_items.GetItems())
                    if (other != item && other->IsPicked() && other->IsInventoryItem())
                        m_ui->CloseMessageShowing(CarriedAlready(m_hub, InventoryName(*other)));
                m_twinWord.clear();
            }
        }
    }
    RefreshState(true);
    m_state = StateRunning;
}

// IsMessageUnread speaks of the message box as a whole, so m_twinWord must also be set for the
// answer to concern a twin.
bool CRoomBase::TwinWordUnread() const { return !m_twinWord.empty() && m_ui && m_ui->IsMessageUnread(); }

// Acts once the box no longer counts as unread. A parked line takes the place of the word;
// otherwise the word is closed if a later pick asked for that. With neither, everything is kept,
// so a later pick can still set the flag.
void CRoomBase::EndTwinWord()
{
    if (m_twinWord.empty() || !m_ui || m_ui->IsMessageUnread())
        return;
    if (!m_wordAfterTwin.empty())
        ShowMessage(m_wordAfterTwin, true);
    else if (m_twinWordEnds)
        m_ui->CloseMessageShowing(m_twinWord);
    else
        return;
    m_twinWord.clear();
    m_twinWordEnds = false;
    m_wordAfterTwin.clear();
}

void CRoomBase::StartVanishEffect(CSpyItem* item) { m_vanish.push_back({item, 1.f}); }

// The caller takes the record out of m_vanish first. With finishAtOnce the pick is committed here;
// without it a quest item is left in StatePicked for a later FinishPickItem.
void CRoomBase::CompleteVanish(VanishRecord& record, bool finishAtOnce)
{
    CSpyItem* item = record.item;
    if (m_personage) {
        m_personage->SetFocusedItem(item->GetName());
        m_personage->OnPickFocusedItem();
    }
    if (g_profile.findAllMode) {
        RefreshState(false);
        m_pickedInFindAll = true;
    }
    if (item->IsQuestItem()) {
        m_state = StatePicked;
        m_pickedItem = item;
        // Undoes the fade that UpdateVanish wrote into the item's colour.
        item->SetColor(item->GetInitialColor(), true);
        if (finishAtOnce)
            FinishPickItem();
        else
            SetPanelInteractive(true);
    } else {
        item->SetPicked(true);
    }
}

// Each record's clock runs from 1 to 3 at 1.3 a second, about 1.54 s in all, and the item fades
// during the last unit.
void CRoomBase::UpdateVanish(float dt)
{
    for (auto it = m_vanish.begin(); it != m_vanish.end();) {
        it->t += VanishRate * dt;
        if (it->t <= 3.f) {
            if (it->t >= 2.f) {
                const uint32_t initial = it->item->GetInitialColor();
                // Alpha falls from the initial value to 0 as t goes from 2 to 3: at t = 2.5 an
                // initial alpha of 255 gives 127.
                const uint32_t alpha = uint32_t((3.f - it->t) * float(initial >> 24));
                it->item->SetColor(WithAlpha(it->item->GetColor(), alpha), true);
            }
            ++it;
            continue;
        }
        // Copied before the erase, which destroys the record that CompleteVanish still needs.
        VanishRecord record = *it;
        it = m_vanish.erase(it);
        CompleteVanish(record, false);
    }
}

void CRoomBase::RenderVanish()
{
    for (const VanishRecord& record : m_vanish) {
        CSpyItem* item = record.item;
        const float t = record.t;
        // Scale factor over time: it swells from 1 to 1.25 at t = 1.25, shrinks to 0.75 at t =
        // 1.75, then grows to 2 at t = 3. The pieces meet at both joints, so the size never jumps.
        const float f = t <= 1.25f ? t : (t <= 1.75f ? 2.5f - t : t - 1.f);
        const aVec2 scale = item->GetScale();
        const aVec2 at = item->GetPosition();
        item->SetVisible(true);
        item->SetScale(aVec2(scale.x * f, scale.y * f), true, false);
        item->Draw();
        // Scale and position are put back after drawing; otherwise the next frame would multiply
        // an already changed scale.
        item->SetScale(scale, true, false);
        item->SetPosition(at, false);
    }
}

// Builds the record for a flight to the screen centre; the leg to the slot is laid out later by
// UpdateFlyToInventory. An item of the Inventory room starts at x, y with scale 1, any other at
// its own position and scale.
void CRoomBase::StartFlyToInventory(CSpyItem* item, float x, float y)
{
    if (!item) {
        a_log("CRoomBase. Warrning. Add NULL item in inventory!");
        return;
    }
    const bool useNone = m_personage && m_personage->IsUseNone(item->GetKey());
    ItemKey key = item->GetKey();
    const bool fromInventory = !useNone && key.room == "Inventory";
    if (!useNone && key.room != "Inventory") {
        // Target icon and caption come from the inventory counterpart when it has a name, else
        // from the item's own key.
        const ItemKey counterpart = item->GetInventoryItemKey();
        if (!counterpart.name.empty())
            key = counterpart;
    }
    const aVec2 start = fromInventory ? aVec2(x, y) : item->GetPosition();
    const aVec2 startScale = fromInventory ? aVec2(1.f, 1.f) : item->GetScale();

    item->SetVisible(false);
    FlyRecord record;
    record.item = item;
    // The curve carries the item's centre, so half its size is added to the corner: a 40 by 20
    // item at (100, 200) starts at (120, 210). The pivot is moved there too, to spin it about its
    // middle.
    record.halfSize = aVec2(item->GetWidthF() / 2.f, item->GetHeightF() / 2.f);
    item->SetPivot(record.halfSize.x, record.halfSize.y, false);
    record.curve.AddPoint(start.x + record.halfSize.x, start.y + record.halfSize.y);
    record.curve.AddPoint(ScreenCentre.x, ScreenCentre.y);
    record.curve.StartWalk();

    record.scale = startScale;
    // At least 1, so an item without size can't cause a division by zero below.
    const float w = std::max(item->GetWidthF(), 1.f);
    const float h = std::max(item->GetHeightF(), 1.f);
    // Fits the item into FitBox without distorting it: at room scale 1, a 160 by 100 item gives
    // min(0.5, 0.8) = 0.5. The shrink rate is then half the start scale per second, and as the
    // first leg lasts about a second, the item arrives at half size. Smaller items are not
    // enlarged.
    const float s = std::min(FitBox / w * m_scale.x, FitBox / h * m_scale.y);
    if (s < 1.f)
        record.shrinkRate = aVec2(startScale.x * (1.f - s), startScale.y * (1.f - s));
    if (fromInventory)
        item->SetScale(startScale, true, false);

    record.colour = item->GetColor();
    record.angle = item->GetAngle();
    record.alpha = item->GetAlpha();
    record.rotationSpeed = TwoPi;
    // Speed equals length, so the first leg takes about one second from anywhere on screen.
    record.leg1Speed = float(record.curve.GetLength());
    record.timer = 0.f;
    if (m_hub)
        record.particles = m_hub->FindParticle("PickAnim", "");
    record.target = m_roomsManager ? m_roomsManager->GetItemByKey(key) : nullptr;
    // Holds the duration of the second leg until phase 2 begins, where it is replaced by a speed.
    record.leg2 = VelocityItemInv();
    const std::u16string* text = m_hub ? m_hub->GetLocaleServer()->FindString(key.name, key.room) : nullptr;
    if (text) {
        record.caption = *text;
    } else {
        record.caption = u"@";
        record.caption.append(key.name.begin(), key.name.end());
    }

    // Set only when no other flight is under way, from what the fade still lacks to 1: a fade of
    // 0.25 gives a rate of 0.75.
    if (m_fly.empty())
        m_itemsPanelFadeRate = 1.f - m_itemsPanelFade;
    m_fly.push_back(std::move(record));

    // Auto-hide is switched off only if it was on, and the flag remembers that, so
    // RestoreInventoryHiding turns back on only what was turned off here.
    if (m_ui && !m_inventoryPanelOpened && m_ui->IsInventoryAutoHide()) {
        m_ui->ShowInventoryPanel();
        m_ui->SetInventoryAutoHide(false);
        m_inventoryPanelOpened = true;
    }
}

// Phase 0 flies to the centre, phase 1 shows the caption for CaptionTime, phase 2 flies to the
// slot. Only the front record may enter or leave phase 1, so later items wait at the centre until
// the one ahead has landed.
void CRoomBase::UpdateFlyToInventory(float dt)
{
    for (auto it = m_fly.begin(); it != m_fly.end();) {
        FlyRecord& r = *it;
        const bool first = it == m_fly.begin();
        bool done = false;
        if (r.phase == 0) {
            const int walk = r.curve.Walk(r.leg1Speed * dt);
            if (walk == aCurve::Walking || walk == aCurve::StopPassed) {
                r.scale = aVec2(r.scale.x - r.shrinkRate.x * dt, r.scale.y - r.shrinkRate.y * dt);
                r.item->SetScale(r.scale, true, false);
                r.angle += TwoPi * dt;
                if (r.angle > TwoPi)
                    r.angle -= TwoPi;
                r.item->SetAngle(r.angle, false);
                r.item->SetPivot(r.halfSize.x, r.halfSize.y, false);
            } else if (walk == aCurve::NotWalking && first) {
                r.phase = 1;
                // The burst is fired further down in this same pass, at the curve's current
                // position.
                r.firePending = true;
                r.captionShown = true;
                if (m_ui)
                    m_ui->ShowItemCaption(r.caption);
            }
        } else if (r.phase == 1 && first) {
            if (r.particlesAlive && r.particles) {
                r.particles->Update(dt);
                r.particlesAlive = r.particles->IsEmitting() || r.particles->GetLiveCount() > 0;
            }
            r.timer += dt;
            if (r.timer >= CaptionTime) {
                r.phase = 2;
                float x = 0.f, y = 0.f;
                // Read before the curve is cleared, since the second leg starts where the first
                // one ended.
                r.curve.GetPosition(x, y);
                aVec2 slot = m_personage ? m_personage->GetInventory().GetNextSlotPos() : ScreenCentre;
                r.curve.Clear();
                r.curve.AddPoint(std::trunc(x), std::trunc(y));
                r.curve.AddPoint(std::trunc(slot.x), std::trunc(slot.y));
                r.curve.StartWalk();
                // Turns the duration into a speed: 300 units in 0.5 s gives 600 a second. Zero or
                // a negative setting would break the division, so the leg then takes one second.
                r.leg2 = r.leg2 > 0.f ? float(r.curve.GetLength()) / r.leg2 : float(r.curve.GetLength());
                r.captionShown = false;
                // The name goes with its item; the next item in line shows its own.
                HideItemsPanelDesc();
                // With more items in line the panel stays up for their captions; only the last one
                // hides it.
                if (m_fly.size() == 1) {
                    m_itemsPanelFade = 0.f;
                    if (m_ui)
                        m_ui->SetItemsPanelAlpha(0.f);
                }
            }
        } else if (r.phase == 2) {
            if (r.curve.Walk(r.leg2 * dt) != aCurve::Walking)
                done = true;
        }
        // The clamp keeps the product within the one byte that WithAlpha has for it.
        r.colour = WithAlpha(r.colour, uint32_t(std::clamp(r.alpha, 0.f, 1.f) * 255.f));
        if (r.firePending && first && r.particles) {
            float x = 0.f, y = 0.f;
            r.curve.GetPosition(x, y);
            r.particles->FireAt(aVec2(x, y));
            r.particlesAlive = true;
            r.firePending = false;
        }
        if (!done) {
            ++it;
            continue;
        }
        CSpyItem* item = r.item;
        if (m_personage) {
            m_personage->SetFocusedItem(item->GetName());
            m_personage->OnPickFocusedItem();
        }
        // Landing leaves the commit to FinishPickItem. A record advances one phase per pass at
        // most, and only the front one gets past phase 0, so two flights can't land in one update
        // and overwrite m_pickedItem.
        m_state = StatePicked;
        m_pickedItem = item;
        item->SetColor(item->GetInitialColor(), true);
        SetPanelInteractive(true);
        it = m_fly.erase(it);
    }
    if (m_fly.empty())
        RestoreInventoryHiding();
}

void CRoomBase::RestoreInventoryHiding()
{
    if (!m_inventoryPanelOpened)
        return;
    if (m_ui)
        m_ui->SetInventoryAutoHide(true);
    m_inventoryPanelOpened = false;
}

void CRoomBase::RenderFlyToInventory()
{
    for (FlyRecord& r : m_fly) {
        float x = 0.f, y = 0.f;
        r.curve.GetPosition(x, y);
        // Back from centre to top left corner at the current scale: centre (512, 384), half size
        // (40, 20) and scale 0.5 give (492, 374).
        const aVec2 corner(x - r.halfSize.x * r.scale.x, y - r.halfSize.y * r.scale.y);
        if (r.phase == 0) {
            r.item->DrawAt(corner, r.colour);
            continue;
        }
        // After the first leg the inventory item's icon, if found, is drawn in place of the picked
        // one.
        if (r.target) {
            r.target->SetPosition(aVec2(x, y), false);
            r.target->DrawIcon(true);
        } else {
            const uint32_t alpha = r.phase == 1 ? uint32_t(float(r.colour >> 24) * m_alpha) : (r.colour >> 24);
            r.item->DrawAt(corner, WithAlpha(r.colour, alpha));
        }
        if (r.phase == 1 && r.particlesAlive && r.particles)
            r.particles->Render();
    }
}

// Ends running effects without waiting for their time. Each quest item or flight is committed
// before the next is taken, because m_pickedItem holds just one.
void CRoomBase::FinishPickEffects()
{
    while (!m_vanish.empty()) {
        VanishRecord record = m_vanish.front();
        m_vanish.pop_front();
        CompleteVanish(record, true);
    }
    while (!m_fly.empty()) {
        CSpyItem* item = m_fly.front().item;
        m_fly.pop_front();
        if (m_personage) {
            m_personage->SetFocusedItem(item->GetName());
            m_personage->OnPickFocusedItem();
        }
        // A flight cut short may have left the item at any angle of its spin.
        item->SetAngle(0.f, false);
        m_state = StatePicked;
        m_pickedItem = item;
        item->SetColor(item->GetInitialColor(), true);
        FinishPickItem();
    }
    RestoreInventoryHiding();
    HideItemsPanelDesc();
    m_itemsPanelFade = 0.f;
}

// True when each item of the group stands exactly at its initial position shifted by the room's
// origin: initial (100, 50) with origin (20, 0) must be at (120, 50). The comparison has no
// tolerance. An empty group passes, an unknown one is logged and fails.
bool CRoomBase::CheckItemsFoundInOrigPlace(const std::string& group)
{
    const CSpyItemManager::ItemList* list = m_items.FindGroup(group);
    if (!list) {
        aException::LogFailure("CRoomBase::CheckItemsFoundInOrigPlace", "&listItems != NULL", __FILE__, __LINE__);
        return false;
    }
    for (CSpyItem* item : *list) {
        const aVec2 at = item->GetPosition();
        const aVec2 initial = item->GetInitialPosition();
        if (at.x != initial.x + m_origin.x || at.y != initial.y + m_origin.y)
            return false;
    }
    return true;
}
