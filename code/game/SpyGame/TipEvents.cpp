/*
 * Decides when a tutorial tip is due and asks for at most one per call. Update compares trigger
 * flags in the shared g_profile with their tipShown partners, marks a due tip as shown and sends
 * its name and position through Show to the dialogs' tip manager. Init must supply the dialogs
 * first, since Update returns false without them. The hint button's waiting time lives here rather
 * than in the profile, so Serialize stores it.
 */
#include "game/SpyGame/TipEvents.h"

#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/dialogs/CInGameDialogs.h"
#include "game/shell/Profile.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"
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

bool TipEvents::Show(const char* name, int32_t x, int32_t y, int32_t quarter)
{
    if (!g_profile.showTips || !m_dialogs)
        return false;
    return m_dialogs->tipManager.ShowTip(name, x, y, quarter, u"");
}

bool TipEvents::Update(float dt)
{
    if (!m_active || !m_dialogs)
        return false;
    Profile& p = g_profile;
    const bool tips = p.showTips;
    const bool stripOpen = m_dialogs->panel.inventorySlide.state == CDialogSpyGamePanel::Open;

    // The shown flag is set even with tips off, so a trigger met then is used up and its tip does
    // not appear when tips are turned on later. A shown tip returns at once: if the inventory and
    // journal triggers are both pending, the journal waits for a later call.
    if (p.inventoryTrigger && !p.tipShownInventory && stripOpen) {
        p.tipShownInventory = true;
        if (tips) {
            const CInventory::Point anchor = CInventory::TipAnchor();
            return Show("inventory", anchor.x, anchor.y, -1);
        }
    }
    if (p.inventoryScrollTrigger && !p.tipShownInventoryScroll && stripOpen) {
        p.tipShownInventoryScroll = true;
        if (tips) {
            const int32_t quarter = p.inventoryScrollAnchor;
            // Quarter 2 gives (224, 705), quarter 3 gives (815, 705), and other values leave both
            // coordinates at -1.
            const int32_t x = quarter == 2 ? ScrollLeftX : quarter == 3 ? ScrollRightX : -1;
            return Show("inventoryscroll", x, x < 0 ? -1 : ScrollY, quarter);
        }
    }
    // The wait counts only after the inventory tip is marked as shown. Using the hint button
    // before the delay ends cancels this tip.
    if (!p.hintButtonUsed && !p.tipShownHintBtn && p.tipShownInventory) {
        m_hintButtonTime += dt;
        if (m_hintButtonTime > HintButtonDelay) {
            p.hintButtonUsed = true;
            p.tipShownHintBtn = true;
            if (tips)
                return Show("hintbtn", -1, -1, -1);
        }
    }
    if (p.journalTrigger && !p.tipShownJournal) {
        p.tipShownJournal = true;
        if (tips)
            return Show("journal", -1, -1, -1);
    }
    if (p.listTrigger && !p.tipShownListHo) {
        p.tipShownListHo = true;
        if (tips)
            return Show("listho", -1, -1, -1);
    }
    if (p.mapDisabledTrigger && !p.tipShownMapDisable) {
        p.tipShownMapDisable = true;
        // An enabled map button makes the disabled tip pointless.
        if (tips && !p.mapTrigger)
            return Show("mapdisable", -1, -1, -1);
    }
    if (p.mapTrigger && !p.tipShownMap) {
        p.tipShownMap = true;
        if (tips)
            return Show("map", -1, -1, -1);
    }
    if (p.journalGuideTrigger && !p.tipShownJournalGuide) {
        p.tipShownJournalGuide = true;
        if (tips)
            return Show("journalguide", -1, -1, -1);
    }
    if (p.transitionTrigger && !p.tipShownTransition) {
        p.tipShownTransition = true;
        if (tips) {
            int x = -1;
            int y = -1;
            aApplication* app = aApplication::Get();
            // Without an application or input server both coordinates stay -1.
            if (auto* input = app ? dynamic_cast<aInputServer*>(app->GetInputServer()) : nullptr)
                input->GetMousePos(x, y);
            return Show("transition", x, y, -1);
        }
    }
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
    // A NaN, infinite or negative time becomes 0, so the wait starts again; a stored -3 loads as
    // 0. NaN would never exceed the delay, and the tip would not come.
    m_hintButtonTime = std::isfinite(time) && time > 0.f ? time : 0.f;
}
