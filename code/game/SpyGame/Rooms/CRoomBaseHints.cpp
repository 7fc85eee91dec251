// CRoomBase: the hint candidate lists, the hint timers and the star ring.
#include "game/SpyGame/Rooms/CRoomBase.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/TaskInfo.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/gfx/aImage.h"
#include "umbr/kernel/aException.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/util/aRandom.h"
#include "umbr/util/aSaturate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Age in seconds at which UpdateHintTimers ends a hint. HintRing counts its fade-out back from
// this value, so the two must share it: with RingFade at 0.4 the fade-out begins at 3.6 s.
constexpr float HintTime = 4.f;
constexpr float RingFade = 0.4f;
// Besides being the smallest radius, this is the zero point for the star count in HintRing, so a
// ring of this size has 9 stars.
constexpr float MinRadius = 60.f;
// A ring far wider than the screen still has a bounded number of stars.
constexpr int MaxRingStars = 1000;

// Maps a fraction to an alpha byte, rounded to nearest: 0.5 gives 127.5 + 0.5 = 128.
uint32_t FractionAlpha(float f)
{
    if (f >= 1.f)
        return 255;
    // The negated test also catches NaN, whose conversion to an integer would be undefined.
    if (!(f > 0.f))
        return 0;
    return uint32_t(f * 255.f + 0.5f);
}

} // namespace

// Rebuilds the three lists from nothing. List 0 holds things to pick, list 1 things to click or
// use, list 2 exits with magic stars; ShowHint tries them in that order, so the index is a
// priority. Without a personage the lists stay empty.
void CRoomBase::UpdateHintItems()
{
    for (auto& list : m_hintCandidates)
        list.clear();
    if (!m_personage)
        return;
    CPersonageInterface& p = *m_personage;
    const HintSettings& h = m_hints;
    CollectHintItems(p.GetCurRoomTasks(), h.roomTaskQuestItems, h.roomTaskUseItems, h.roomTaskClickItems);
    CollectHintItems(p.GetInvTasks(), h.invTaskQuestItems, h.invTaskUseItems, h.invTaskClickItems);

    for (CSpyItem* item : m_items.GetItems()) {
        const ItemKey key = item->GetKey();
        // Adding 0.5 rounds the scaled width to nearest, so an item that comes out narrower than
        // half a unit counts as having no width and gets no hint.
        if (!item->IsVisible() || a_saturate<uint32_t>(item->GetWidthF() / m_scale.x + 0.5f) == 0)
            continue;
        // A locked item is worth a hint once the thing that opens it is in the inventory and the
        // personage may use it there. Whatever the answer, the tests further down are skipped.
        if (item->IsLocked()) {
            const std::string used = item->GetUsedItem();
            if (!used.empty() && p.GetInventory().HasItem(used) && p.CanUseItemTo(used, key))
                m_hintCandidates[1].push_back(key.name);
            continue;
        }
        if (h.questItems && p.IsItemUseful(key)) {
            m_hintCandidates[0].push_back(key.name);
            continue;
        }
        // Exits are told by class name and qualify through their magic stars. Other items qualify
        // while their use count is still 0, so one already used is not offered again.
        const std::string kind = item->GetClassName();
        if (kind == "Door" || kind == "ZoomRoom") {
            if (h.magicStarsDoors && item->HasMagicStars() && p.IsUseOneself(key))
                m_hintCandidates[2].push_back(key.name);
        } else if (h.clickUseItems && p.GetItemUseCount(key) == 0 && p.IsUseOneself(key)) {
            m_hintCandidates[1].push_back(key.name);
        }
    }

    for (const std::string& entry : h.oneClickItems) {
        // An entry may be tied to one personage; an entry with no personage part applies to
        // whoever is current.
        const auto [personage, name] = SplitEntry(entry);
        if (!personage.empty() && personage != p.GetName())
            continue;
        const ItemKey key(m_name, name);
        if (FindItem(name) && p.FindItemInfo(key) && p.GetItemClickCount(key) == 0)
            m_hintCandidates[1].push_back(name);
    }

    for (auto& list : m_hintCandidates)
        list.erase(std::unique(list.begin(), list.end()), list.end());

    // Exclusions come last so that they also remove names put in by the tasks and by
    // oneClickItems.
    for (const std::string& entry : h.excludeItems) {
        const auto [personage, name] = SplitEntry(entry);
        if (!personage.empty() && personage != p.GetName())
            continue;
        for (auto& list : m_hintCandidates)
            list.erase(std::remove(list.begin(), list.end(), name), list.end());
    }
}

// Adds the open items of active, shown tasks: Pick goes to list 0, Click and Use to list 1.
// UpdateHintItems calls it once for the room's tasks and once for the inventory tasks, each with
// its own switches.
void CRoomBase::CollectHintItems(std::vector<TaskInfo>& tasks, bool quest, bool use, bool click)
{
    if (!quest && !click)
        return;
    for (const TaskInfo& task : tasks) {
        if (!task.IsActive() || !task.IsShown())
            continue;
        for (const TaskItem& taskItem : task.items) {
            CSpyItem* item = FindItem(taskItem.name);
            if (!item || taskItem.IsDone() || !item->IsVisible() || item->IsDisabled())
                continue;
            if (task.kind == TaskItem::Pick && quest)
                m_hintCandidates[0].push_back(taskItem.name);
            else if ((task.kind == TaskItem::Click && click) || (task.kind == TaskItem::Use && use))
                m_hintCandidates[1].push_back(taskItem.name);
        }
    }
}

// Starts the hint at age 0; a second call for the same item starts its time again. The name is
// remembered in m_hintedItems so that ShowHint prefers names not shown yet.
void CRoomBase::StartHintForItem(const std::string& itemName)
{
    if (m_state != StateRunning)
        return;
    CSpyItem* item = m_items.GetItem(itemName);
    if (!item)
        return;
    m_hintedItems.insert(itemName);
    m_hintTimers[item] = 0.f;
    item->SetHint(1);
    PlayRoomSound(GetSound("show_hint"));
}

// A null item throws, but an item with no running hint is simply ignored, so click handlers can
// call this without checking first.
void CRoomBase::StopHintForItem(CSpyItem* item)
{
    if (!item)
        aException::Throw("CRoomBase::StopHintForItem", "item", __FILE__, __LINE__);
    auto found = m_hintTimers.find(item);
    if (found == m_hintTimers.end())
        return;
    item->SetHint(0);
    m_hintTimers.erase(found);
}

void CRoomBase::StopAllHints()
{
    // StopHintForItem erases the entry it is given, so the loop fetches begin() anew instead of
    // stepping an iterator.
    while (!m_hintTimers.empty())
        StopHintForItem(m_hintTimers.begin()->first);
    FinishPickEffects();
}

// Hints a random name from the first list that has one not hinted yet. If all were hinted, the
// memory is cleared and the second round chooses afresh: with a and b both shown, round one finds
// nothing and round two picks either again.
void CRoomBase::ShowHint()
{
    if (!m_personage || !m_personage->IsISpyRoom(m_name))
        return;
    m_hintUsed = true;
    for (int round = 0; round < 2; ++round) {
        if (m_hintCandidates[0].empty() && m_hintCandidates[1].empty() && m_hintCandidates[2].empty())
            return;
        std::vector<std::string> candidates;
        for (const auto& list : m_hintCandidates) {
            for (const std::string& name : list)
                if (!m_hintedItems.count(name))
                    candidates.push_back(name);
            // Stopping here keeps a lower-priority list from mixing with a higher one.
            if (!candidates.empty())
                break;
        }
        if (!candidates.empty()) {
            StartHintForItem(candidates[size_t(a_rand()) % candidates.size()]);
            return;
        }
        m_hintedItems.clear();
    }
}

bool CRoomBase::CanUseHint()
{
    if (!m_personage || !m_personage->IsISpyRoom(m_name))
        return true;
    // One ring at a time: a further hint has to wait until the running one expires or is stopped.
    if (!m_hintTimers.empty())
        return false;
    return !m_hintCandidates[0].empty() || !m_hintCandidates[1].empty() || !m_hintCandidates[2].empty();
}

bool CRoomBase::CanUseMap() { return !(m_personage && m_personage->IsISpyRoom(m_name)); }

void CRoomBase::UpdateHintTimers(float dt)
{
    // Expired items are gathered first because StopHintForItem erases from m_hintTimers, which
    // would invalidate the iterator of the loop above.
    std::vector<CSpyItem*> expired;
    for (auto& [item, seconds] : m_hintTimers) {
        seconds += dt;
        if (seconds >= HintTime)
            expired.push_back(item);
    }
    for (CSpyItem* item : expired)
        StopHintForItem(item);
}

std::vector<CRoomBase::RingStar> CRoomBase::HintRing(float t, const aVec2& position, const aVec2& centre, float width,
                                                    float height, int starWidth, int starHeight)
{
    // Each axis takes the distance from the centre to the nearer edge, and the radius is the
    // diagonal of the two. A 200 by 100 item centred at (100, 50) gives sqrt(10000 + 2500), about
    // 111.8.
    const float dx = std::min(centre.x, width - centre.x);
    const float dy = std::min(centre.y, height - centre.y);
    const float radius = std::max(std::sqrt(dx * dx + dy * dy), MinRadius);
    // Half a star is taken off so that the star's middle, not its corner, lies on the circle.
    const float cx = position.x + centre.x - float(starWidth / 2);
    const float cy = position.y + centre.y - float(starHeight / 2);
    float f = 1.f;
    // The ring fades in over the first 0.4 s and out over the last 0.4 s: ages 0.1 and 3.9 both
    // give 0.25.
    if (t < RingFade)
        f = t / RingFade;
    else if (t >= HintTime - RingFade)
        f = (HintTime - t) / RingFade;
    const uint32_t colour = (FractionAlpha(f) << 24) | 0x00FFFFFFu;
    // Ten more units of radius add one star: 111.8 gives 5.18 + 9, so 14 stars. The value is
    // saturated before the clamp so that a huge radius still fits an int.
    const int n = std::clamp(a_saturate<int>((radius - MinRadius) * 0.1f + 9.f), 9, MaxRingStars);
    const float step = 2.f * std::numbers::pi_v<float> / float(n);
    std::vector<RingStar> stars;
    for (int i = 0; i < n; ++i) {
        // The age is added as radians, so the ring turns by one radian a second.
        const float a = t + float(i) * step;
        stars.push_back({aVec2(cx + radius * std::cos(a), cy + radius * std::sin(a)), std::numbers::pi_v<float> - a,
                         colour, radius});
    }
    return stars;
}

void CRoomBase::RenderHintRings()
{
    aImage* star = m_hub ? m_hub->GetImageManager()->GetImage("star", "") : nullptr;
    if (!star)
        return;
    for (const auto& [item, t] : m_hintTimers)
        for (const RingStar& s : HintRing(t, item->GetPosition(), item->GetCenter(), float(item->GetWidth()),
                                          float(item->GetHeight()), star->getWidth(), star->getHeight()))
            star->draw(s.at.x, s.at.y, s.colour, nullptr, s.angle);
}
