#include "game/SpyGame/dialogs/TipEvents.h"

#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/dialogs/CInGameDialogs.h"
#include "game/shell/Profile.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/kernel/aSerializeValues.h"

#include <cmath>

namespace {

// The inventory-scroll tip's anchors by the quarter the panel published.
constexpr int32_t ScrollLeftX = 224;
constexpr int32_t ScrollRightX = 815;
constexpr int32_t ScrollY = 705;

} // namespace

TipEvents::TipEvents() : aSerializeEntity("<TipEvents>", 0) {}

void TipEvents::Init(CInGameDialogs* dialogs, CInvestigation* investigation)
{
    m_dialogs = dialogs;
    m_investigation = investigation;
    m_active = true;
}

void TipEvents::Reset()
{
    m_savedFlag = false;
    m_hintButtonTime = 0.f;
}

bool TipEvents::Offer(bool trigger, bool& shown, const char* name, int32_t x, int32_t y, int32_t quarter,
                      bool& answer)
{
    if (!trigger || shown)
        return false;
    // Used up as soon as it is due, shown or not.
    shown = true;
    if (!g_profile.showTips || !m_dialogs)
        return false;
    answer = m_dialogs->tipManager.ShowTip(name, x, y, quarter, u"");
    return true;
}

bool TipEvents::Update(float dt)
{
    if (!m_active || !m_dialogs)
        return false;
    Profile& p = g_profile;
    const bool stripOpen = m_dialogs->panel.inventorySlide.state == CDialogSpyGamePanel::Open;
    bool answer = false;

    // The inventory tip hangs below its slot, over the panel: above it, it
    // would lie on the room's things still to be picked.
    const CInventory::Point anchor = CInventory::TipAnchor();
    if (Offer(p.inventoryTrigger && stripOpen, p.tipShownInventory, "inventory", anchor.x, anchor.y,
              anchor.x > 511 ? 1 : 0, answer))
        return answer;
    const int32_t quarter = p.inventoryScrollAnchor;
    const int32_t scrollX = quarter == 2 ? ScrollLeftX : quarter == 3 ? ScrollRightX : -1;
    if (Offer(p.inventoryScrollTrigger && stripOpen, p.tipShownInventoryScroll, "inventoryscroll", scrollX,
              scrollX < 0 ? -1 : ScrollY, quarter, answer))
        return answer;

    // The tips below lie over the panel where Mira's balloon speaks: they
    // wait until her word is gone.
    if (m_dialogs->IsMessageVisible())
        return false;
    bool hintDue = false;
    if (!p.hintButtonUsed && !p.tipShownHintBtn && p.tipShownInventory) {
        m_hintButtonTime += dt;
        hintDue = m_hintButtonTime > HintButtonDelay;
        p.hintButtonUsed = p.hintButtonUsed || hintDue;
    }
    if (Offer(hintDue, p.tipShownHintBtn, "hintbtn", -1, -1, -1, answer))
        return answer;
    if (Offer(p.journalTrigger, p.tipShownJournal, "journal", -1, -1, -1, answer))
        return answer;
    // A list found to its end (while her words kept the tip waiting) needs no tip on it.
    if (p.listTrigger && m_dialogs->panel.IspyListDone())
        p.tipShownListHo = true;
    if (Offer(p.listTrigger, p.tipShownListHo, "listho", -1, -1, -1, answer))
        return answer;
    // An enabled map button makes the disabled tip pointless: used up, the map tip runs.
    if (p.mapDisabledTrigger && p.mapTrigger)
        p.tipShownMapDisable = true;
    if (Offer(p.mapDisabledTrigger, p.tipShownMapDisable, "mapdisable", -1, -1, -1, answer))
        return answer;
    if (Offer(p.mapTrigger, p.tipShownMap, "map", -1, -1, -1, answer))
        return answer;
    if (Offer(p.journalGuideTrigger, p.tipShownJournalGuide, "journalguide", -1, -1, -1, answer))
        return answer;
    // The way-out tip stays at its place over the panel: at the pointer it
    // would cover the people and things the player came to click.
    if (Offer(p.transitionTrigger, p.tipShownTransition, "transition", -1, -1, -1, answer))
        return answer;
    if (Offer(p.heldItemTrigger, p.tipShownHeldItem, "helditem", -1, -1, -1, answer))
        return answer;
    return false;
}

void TipEvents::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    // Read aside: a short block changes nothing.
    bool saved = m_savedFlag;
    float time = m_hintButtonTime;
    aSerialize::SerializeValue(unit, saved);
    aSerialize::SerializeValue(unit, time);
    m_savedFlag = saved;
    m_hintButtonTime = std::isfinite(time) && time > 0.f ? time : 0.f;
}
