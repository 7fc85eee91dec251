/*
 * Runs a bone puzzle as a list of groups, each a list of pieces, with a parallel list of the piece
 * names every group accepts. A click lifts the whole group under the cursor, the frame step moves
 * it with the mouse, and the next click either merges it into a matching group or leaves it where
 * it lies. A merge removes one entry from both lists, and the puzzle is won when one group
 * remains. The initial positions of the pieces serve as the finished layout, so closeness is
 * measured by relative offsets and the skeleton may be built anywhere. Loading must fill the
 * initial lists before a reset copies them, and the scatter waits for the first entry after that.
 */
#include "game/SpyGame/Rooms/MiniGames/GoatRemains.h"

#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/resources/CResManager.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/util/aRandom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The constant exists for its initialiser: running it at program start enters the class in the
// registry under its static name.
const bool registeredGoatRemains = GetRoomClassRegistry().Register(GoatRemains::GetClassStaticName(), &GoatRemains::Create);

// Measured on each axis separately and strictly: an offset of 19.9 by 19.9 joins, 20 on either
// axis does not.
constexpr float JoinDistance = 20.f;
// Every group this close to its place around the largest counts as laid out.
constexpr float NearDistance = 100.f;
// Height that KeepOnScreen uses in place of the view's own height; KeptMiddle is half of it.
constexpr int KeptHeight = 608;
constexpr int KeptMiddle = 304;
// Least width and height of the carried group that KeepOnScreen tries to leave visible.
constexpr int KeptShowing = 70;

// The cosine passes 0.99 within about 0.14 radians (8 degrees) either side of zero, and whole
// turns count as upright too.
bool Upright(const CSpyItem& item) { return std::cos(item.GetAngle()) > 0.99f; }

bool Contains(const GoatRemains::Group& group, const CSpyItem* item)
{
    return std::find(group.begin(), group.end(), item) != group.end();
}

// The piece's rectangle at its current place; a quarter turn about its centre
// when the carried piece lies sideways.
aRect PieceRect(const CSpyItem& piece, bool sideways)
{
    const aRect own = PuzzleRoom::GetRect(&piece);
    const aVec2 at = piece.GetPosition();
    if (!sideways)
        return aRect(int(at.x), int(at.y), own.width, own.height);
    // The centre stays put while width and height swap. A 100 by 40 piece at (0, 0) has its centre
    // at (50, 20), so the turned rectangle starts at (50 + 20 - 40, 20 - 50) = (30, -30) and
    // measures 40 by 100.
    const float cx = at.x + piece.GetWidthF() * 0.5f;
    const float cy = at.y + piece.GetHeightF() * 0.5f;
    const int w = own.width, h = own.height;
    return aRect(int(cx + float(h) / 2.f - float(h)), int(cy - float(w) / 2.f), h, w);
}

} // namespace

std::unique_ptr<CRoomBase> GoatRemains::Create() { return std::make_unique<GoatRemains>(); }

GoatRemains::GoatRemains() { m_roomFlags[2] = 1; }

GoatRemains::~GoatRemains() = default;

// Accepts null, so callers can pass the cursor item without testing it first.
bool GoatRemains::IsPiece(const CSpyItem* item) const { return item && Contains(m_pieces, item); }

// --- loading and reset -----------------------------------------------------------

void GoatRemains::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    m_takeSound = GetSound("skel_bone_take");
    m_putSound = GetSound("skel_bone_put");
    m_bindSound = GetSound("skel_bone_bind");
    if (m_settings.SelectSection("OPTIONS") && m_settings.HasKey("prefix"))
        m_prefix = m_settings.GetValue("prefix");

    m_pieces.clear();
    m_initialGroups.clear();
    // Pieces are numbered from 1 without gaps: the first number found under neither spelling ends
    // the list. For 3 the name ending in "3" is tried before the one ending in "03".
    for (int n = 1;; ++n) {
        std::string name = m_prefix + std::to_string(n);
        if (!m_items.HasItem(name))
            name = m_prefix + "0" + std::to_string(n);
        if (!m_items.HasItem(name))
            break;
        CSpyItem* piece = m_items.GetItem(name);
        m_pieces.push_back(piece);
        // Every initial group holds exactly one piece. Update relies on this when it takes front()
        // of each without testing for an empty group.
        m_initialGroups.push_back({piece});
    }
    m_initialLinks.clear();
    if (m_settings.SelectSection("LINKS")) {
        // The same numbering rule as for the pieces: a missing number also cuts off the lists that
        // follow it.
        for (int n = 1;; ++n) {
            std::string key = m_prefix + std::to_string(n);
            if (!m_settings.HasKey(key))
                key = m_prefix + "0" + std::to_string(n);
            if (!m_settings.HasKey(key))
                break;
            std::vector<std::string> names;
            m_settings.GetList(names, key);
            m_initialLinks.push_back(std::move(names));
        }
    }
    // One list per piece, index for index with the groups: a piece without an
    // entry links to nothing, an entry without a piece is dropped.
    m_initialLinks.resize(m_pieces.size());
    // May be null when the room has no such item, so each use tests it first.
    m_bonesAll = FindItem("BONES_ALL");
}

void GoatRemains::Reset()
{
    if (m_state <= StateQueued)
        return;
    CRoomBase::Reset();
    // The pieces are not moved here; the flag makes the next Entry scatter them.
    m_scatterPending = true;
    m_won = false;
    m_multiDrag = false;
    // Groups and links are copied together because they share indices. Joining changes the working
    // copies and leaves the initial ones ready for the next reset.
    m_groups = m_initialGroups;
    m_links = m_initialLinks;
    m_hintHold = 0.f;
    m_hintFade = 0.f;
    m_roomFlags[2] = 1;
    m_hintFadeIn = false;
    m_hintFadeOut = false;
    m_draggedGroup.clear();
    m_glowGroup.clear();
    m_glowTime = 0.f;
    if (m_bonesAll)
        m_bonesAll->SetVisible(false);
}

void GoatRemains::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    // The flag is saved with the room, so a layout that was already scattered is not thrown about
    // again on a later visit or after loading.
    if (m_scatterPending) {
        Scatter();
        m_scatterPending = false;
    }
}

void GoatRemains::Leave()
{
    if (!IsActive())
        return;
    CRoomBase::Leave();
    // A group still being carried is made visible again and the cursor is let go.
    SetItemOnCursor(nullptr, nullptr, nullptr);
}

// Picks a random point for each group, x from 229 to 973 and y from 50 to 717, then lets the
// POINTS section replace them.
void GoatRemains::Scatter()
{
    std::vector<aVec2> points;
    for (size_t i = 0; i < m_groups.size(); ++i) {
        const int y = a_rand() % 668 + 50;
        const int x = a_rand() % 745 + 229;
        points.emplace_back(float(x), float(y));
    }
    if (m_extSettings.SelectSection("POINTS")) {
        size_t k = 0;
        // Entries are matched to groups by their order, not by their key. One that does not give
        // two numbers leaves its group the random point but still uses up its turn; entries beyond
        // the last group are ignored.
        for (bool more = m_extSettings.FirstKey(); more && k < points.size(); more = m_extSettings.NextKey(), ++k) {
            float x = points[k].x, y = points[k].y;
            if (std::sscanf(m_extSettings.GetKeyValue().c_str(), "%f,%f", &x, &y) == 2)
                points[k] = aVec2(x, y);
        }
    }
    for (size_t i = 0; i < m_groups.size(); ++i) {
        if (m_groups[i].empty())
            continue;
        // Moving the first piece is enough because the groups are still single pieces when the
        // scatter is pending.
        m_groups[i].front()->SetPosition(points[i], false);
        m_groups[i].front()->SetVisible(true);
    }
}

// --- carrying --------------------------------------------------------------------

void GoatRemains::SetItemOnCursor(CSpyItem* item, CSpyItem* dragged, std::shared_ptr<aVec2> hotspot)
{
    if (item) {
        ReadMouse();
        // The negated offset becomes the hotspot so the piece does not jump when lifted. With the
        // mouse at (300, 200) and the piece at (260, 170), the offset is (40, 30), and the mouse
        // plus (-40, -30) gives (260, 170) again.
        m_grabOffset = aVec2(float(m_mouseX), float(m_mouseY)) - item->GetPosition();
        CRoomBase::SetItemOnCursor(item, item, std::make_shared<aVec2>(-m_grabOffset.x, -m_grabOffset.y), false);
        return;
    }
    for (CSpyItem* piece : m_draggedGroup)
        piece->SetVisible(true);
    CRoomBase::SetItemOnCursor(nullptr, dragged, std::move(hotspot), false);
}

bool GoatRemains::OnClick(float dt)
{
    if (!m_itemOnCursor && !IsHintRunning() && m_pressed && m_focusedItem) {
        for (const Group& group : m_groups) {
            for (CSpyItem* piece : group) {
                if (piece->IsLocked() || !piece->IsVisible() || piece != m_focusedItem)
                    continue;
                // A copy, taken with the positions before anything moves. m_takenAt matches
                // m_draggedGroup index for index, which PutCarriedBack needs to return the pieces.
                const Group carried = group;
                m_takenAt.clear();
                for (const CSpyItem* taken : carried)
                    m_takenAt.push_back(taken->GetPosition());
                SetItemOnCursor(piece, nullptr, nullptr);
                m_draggedGroup = carried;
                // A single piece is left to the base class for moving and drawing; the overrides
                // below take over for two or more.
                m_multiDrag = carried.size() > 1;
                PlayRoomSound(m_takeSound);
                return true;
            }
        }
    }
    return CRoomBase::OnClick(dt);
}

void GoatRemains::UpdateItemOnCursor(float dt)
{
    if (!m_multiDrag || !m_itemOnCursor) {
        CRoomBase::UpdateItemOnCursor(dt);
        return;
    }
    ReadMouse();
    const aVec2 mouse{float(m_mouseX), float(m_mouseY)};
    const aVec2 held = m_itemOnCursor->GetInitialPosition();
    for (CSpyItem* piece : m_draggedGroup) {
        // Each piece keeps its finished-layout offset from the held one. If the held piece belongs
        // at (400, 300) and this one at (430, 280), a mouse at (500, 500) gives (530, 480), and
        // the hotspot then shifts both pieces alike.
        aVec2 at = mouse - (held - piece->GetInitialPosition());
        if (MouseInView()) {
            at = m_hotspot ? at + *m_hotspot : at - piece->GetCursorHotSpot();
            piece->SetPosition(at, true);
            // Shown for its update and hidden again afterwards; RenderItemOnCursor does the same
            // around its draw.
            piece->SetVisible(true);
            piece->Update(dt);
            piece->SetVisible(false);
        } else {
            if (!piece->HasIcon())
                at = at - piece->GetCursorHotSpot();
            piece->SetPosition(at, true);
            piece->UpdateObject(dt);
        }
    }
}

void GoatRemains::RenderItemOnCursor()
{
    if (!m_multiDrag) {
        CRoomBase::RenderItemOnCursor();
        return;
    }
    if (!IsActive() || !m_itemOnCursor)
        return;
    // Walks the room's draw order instead of the group's own order, so overlapping bones keep
    // their stacking while carried.
    for (CSpyItem* piece : m_items.GetDrawOrder()) {
        if (!Contains(m_draggedGroup, piece))
            continue;
        if (MouseInView()) {
            piece->SetVisible(true);
            piece->ShowIncluded(false);
            piece->Draw();
            piece->SetVisible(false);
            piece->ShowIncluded(true);
        } else {
            piece->DrawIcon(true);
        }
    }
}

bool GoatRemains::OnClickWithItem(float dt)
{
    // Kept in a local because releasing the cursor comes next. m_draggedGroup has to stay filled
    // through that release, since TryJoin and KeepOnScreen both read it.
    CSpyItem* dropped = m_itemOnCursor;
    if (!dropped || !m_pressed || !IsPiece(dropped))
        return CRoomBase::OnClickWithItem(dt);
    SetItemOnCursor(nullptr, nullptr, nullptr);
    m_multiDrag = false;
    dropped->SetVisible(true);
    // After a win pieces are merely put down. SayNearMiss follows in both cases, as a join can
    // leave other groups still out of place; it stays silent if that join won.
    if (!m_won && TryJoin(dropped)) {
        SayNearMiss(dropped);
        return true;
    }
    KeepOnScreen(dropped);
    SayNearMiss(dropped);
    return true;
}

void GoatRemains::SayNearMiss(const CSpyItem* dropped)
{
    if (m_won || m_groups.size() < 2 || !m_hub)
        return;
    size_t ref = 0;
    // The largest group is the reference. On a tie the choice moves away from the group just
    // dropped, so that the dropped one can be the one reported.
    for (size_t i = 1; i < m_groups.size(); ++i)
        if (m_groups[i].size() > m_groups[ref].size() ||
            (m_groups[i].size() == m_groups[ref].size() && Contains(m_groups[ref], dropped)))
            ref = i;
    if (m_groups[ref].empty())
        return;
    const CSpyItem* anchor = m_groups[ref].front();
    const CSpyItem* worst = nullptr;
    aVec2 worstOff(0.f, 0.f);
    float worstDist = -1.f;
    bool droppedOff = false;
    for (size_t i = 0; i < m_groups.size(); ++i) {
        if (i == ref || m_groups[i].empty())
            continue;
        const CSpyItem* piece = m_groups[i].front();
        // How far the group is from its place relative to the reference. The first piece speaks
        // for its group, because joined pieces hold fixed offsets.
        const aVec2 off = (piece->GetPosition() - anchor->GetPosition()) -
                          (piece->GetInitialPosition() - anchor->GetInitialPosition());
        float dist = std::max(std::fabs(off.x), std::fabs(off.y));
        // A tilted piece cannot join, so it counts as off even when its position is right.
        if (!Upright(*piece))
            dist = std::max(dist, JoinDistance);
        // One group this far away silences the message altogether: the skeleton is not nearly laid
        // out yet.
        if (dist >= NearDistance)
            return;
        const bool isDropped = Contains(m_groups[i], dropped);
        // A dropped group that is off takes precedence over any other, even one farther away;
        // otherwise the farthest group is reported.
        if (droppedOff && !isDropped)
            continue;
        const bool isOff = dist >= JoinDistance;
        if ((isDropped && isOff) || dist > worstDist) {
            worst = piece;
            worstOff = off;
            worstDist = dist;
            droppedOff = isDropped && isOff;
        }
    }
    if (!worst)
        return;
    const std::string name = worst->GetName();
    // Within joining distance and upright, yet still separate: the message for a loose piece is
    // used instead of a direction.
    if (worstDist < JoinDistance) {
        ShowMessageText(m_hub->GetString("bones_loose_" + name, m_name));
        return;
    }
    // A turned piece is reported as such before any direction. Otherwise the larger axis decides,
    // and the advice runs against the error: an offset of (30, -12) means too far right, so
    // "bones_go_left".
    const char* way = nullptr;
    if (!Upright(*worst))
        way = "bones_turned";
    else if (std::fabs(worstOff.x) >= std::fabs(worstOff.y))
        way = worstOff.x > 0.f ? "bones_go_left" : "bones_go_right";
    else
        way = worstOff.y > 0.f ? "bones_go_up" : "bones_go_down";
    ShowMessageText(m_hub->GetString("bones_off_" + name, m_name) + u" " + m_hub->GetString(way, m_name));
}

bool GoatRemains::TryJoin(CSpyItem* dropped)
{
    for (size_t m = 0; m < m_groups.size(); ++m) {
        if (m_groups[m].empty() || Contains(m_groups[m], dropped))
            continue;
        CSpyItem* anchor = m_groups[m].front();
        if (!Upright(*dropped) || !Upright(*anchor))
            continue;
        // Compares the present offset between the two pieces with the finished one. Anchor at
        // (400, 300) belonging at (200, 100), dropped at (455, 290) belonging at (250, 100): (-55,
        // 10) - (-50, 0) = (-5, 10), close enough, and the piece then snaps to (450, 300).
        const aVec2 off = (anchor->GetPosition() - dropped->GetPosition()) -
                          (anchor->GetInitialPosition() - dropped->GetInitialPosition());
        if (!(std::fabs(off.x) < JoinDistance && std::fabs(off.y) < JoinDistance))
            continue;
        bool linked = false;
        // The list of the group lying there decides, and the name of any carried piece will do,
        // not just the held one. The carried group's own list is not consulted.
        for (const std::string& name : m_links[m]) {
            for (const CSpyItem* piece : m_draggedGroup)
                linked = linked || piece->IsName(name);
            if (linked)
                break;
        }
        if (!linked)
            continue;

        PlayRoomSound(m_bindSound);
        size_t k = 0;
        while (k < m_groups.size() && !Contains(m_groups[k], dropped))
            ++k;
        if (k == m_groups.size())
            return false;
        // Group k is never group m, because groups containing the dropped piece were skipped
        // above. Appending to m therefore does not disturb this loop over k.
        for (CSpyItem* piece : m_groups[k]) {
            piece->SetPosition(anchor->GetPosition() + (piece->GetInitialPosition() - anchor->GetInitialPosition()),
                               false);
            m_groups[m].push_back(piece);
        }
        // Copied before the erase below, which shifts the index m whenever k comes before it.
        m_glowGroup = m_groups[m];
        m_glowTime = 0.5f;
        // The merged group accepts whatever either part accepted, without listing a name twice.
        for (const std::string& name : m_links[k])
            if (std::find(m_links[m].begin(), m_links[m].end(), name) == m_links[m].end())
                m_links[m].push_back(name);
        // Both lists lose the same index, or every later group would be tested against another
        // group's links.
        m_groups.erase(m_groups.begin() + std::ptrdiff_t(k));
        m_links.erase(m_links.begin() + std::ptrdiff_t(k));
        for (CSpyItem* piece : m_draggedGroup)
            piece->SetVisible(true);
        if (m_groups.size() == 1)
            OnPuzzleSolved();
        return true;
    }
    return false;
}

void GoatRemains::KeepOnScreen(CSpyItem* dropped)
{
    // Upright and upside down both count as not sideways; any other angle is treated as a quarter
    // turn. The dropped piece's angle stands for the whole group.
    const bool sideways = !(std::fabs(std::cos(dropped->GetAngle())) > 0.99f);
    aVec2 shift(0.f, 0.f);
    if (!m_draggedGroup.empty()) {
        aRect u = PieceRect(*m_draggedGroup.front(), sideways);
        for (const CSpyItem* piece : m_draggedGroup)
            u = u.Union(PieceRect(*piece, sideways));
        aRect v = m_view;
        v.height = KeptHeight;
        const aRect in = v.Intersect(u);
        const aRect all = m_view.Union(u);
        const aVec2 first = m_draggedGroup.front()->GetPosition();
        // Nothing of the group is in view: the shift takes its first piece to half the view's
        // width and to y 304, and the rest follow.
        if (in.width == 0 && in.height == 0) {
            shift = aVec2(float(v.width) * 0.5f - first.x, float(KeptMiddle) - first.y);
        } else if ((all.height > KeptHeight || all.width > v.width) &&
                   (in.height < KeptShowing || in.width < KeptShowing)) {
            // The pixels missing up to 70 on each axis, pushed towards the middle. If a strip 25
            // wide and 200 high shows at the upper left, a is 45 and b is 0, so the group moves 45
            // to the right.
            const int a = std::max(0, KeptShowing - int(in.width));
            const int b = std::max(0, KeptShowing - int(in.height));
            const int cx = v.x + v.width / 2;
            const int my = v.y + KeptMiddle;
            if (in.x < cx && in.y < my)
                shift = shift + aVec2(float(a), float(b));
            if (in.x < cx && in.y > my)
                shift = shift + aVec2(float(a), float(-b));
            if (in.x > cx && in.y < my)
                shift = shift + aVec2(float(-a), float(b));
            if (in.x > cx && in.y > my)
                shift = shift + aVec2(float(-a), float(-b));
        }
    }
    // One common shift for all pieces keeps the offsets inside the group intact.
    for (CSpyItem* piece : m_draggedGroup) {
        piece->SetPosition(piece->GetPosition() + shift, false);
        piece->SetVisible(true);
    }
    PlayRoomSound(m_putSound);
    m_multiDrag = false;
    m_draggedGroup.clear();
}

// --- winning ---------------------------------------------------------------------

void GoatRemains::OnPuzzleSolved()
{
    ShowItem("PUZZLE_COMPLITE", true);
    ShowMessage("bones_done", true);
    // From here on a drop neither tries to join nor reports a near miss.
    m_won = true;
    PuzzleRoom::OfferSolveButton(*this, false);
}

// Moves and straightens the pieces but does not merge the groups, so after Cheat the room can be
// won with several groups in the list.
void GoatRemains::PlaceAllPieces()
{
    for (const Group& group : m_groups) {
        for (CSpyItem* piece : group) {
            piece->SetDisabled(true);
            PuzzleRoom::PutBack(*this, *piece, false);
            piece->SetAngle(0.f, false);
            piece->SetVisible(true);
        }
    }
}

void GoatRemains::Cheat()
{
    // Counted on every call, including when the puzzle is already won.
    ++m_solveCount;
    if (m_won)
        return;
    PlaceAllPieces();
    OnPuzzleSolved();
}

// --- hint and frame step ---------------------------------------------------------

bool GoatRemains::OnHint()
{
    // Starts the sequence that Update carries on: half a second of fading in, five seconds held,
    // half a second of fading out. It does not stop a fade-out already under way, which is why
    // CanUseHint refuses while a hint runs.
    m_hintHold = 0.f;
    m_hintFadeIn = true;
    m_hintFade = 0.5f;
    ShowMessage("bones_hint", true);
    return true;
}

bool GoatRemains::CanUseHint() { return !IsHintRunning(); }

uint32_t GoatRemains::Update(float dt, bool paused)
{
    if (m_hintFadeIn) {
        m_hintFade -= dt;
        if (m_hintFade < 0.f) {
            m_hintFadeIn = false;
            m_hintHold = 5.f;
        }
    }
    if (m_hintFadeOut) {
        m_hintFade -= dt;
        if (m_hintFade < 0.f) {
            m_hintHold = 0.f;
            m_hintFadeOut = false;
            // Full opacity has to be restored here, since the alpha step below no longer runs once
            // the hint is over.
            for (const Group& group : m_initialGroups)
                group.front()->SetAlpha(1.f, false);
        }
    }
    if (m_hintHold > 0.f) {
        m_hintHold -= dt;
        if (m_hintHold < 0.f) {
            m_hintHold = 0.f;
            m_hintFadeOut = true;
            m_hintFade = 0.5f;
        }
    }
    if (IsHintRunning()) {
        // The pieces fade opposite to the whole skeleton drawn in RenderItems. With 0.3 left of
        // the fade-in they have alpha 0.3 and the skeleton 0.7; with 0.3 left of the fade-out it
        // is 0.7 and 0.3.
        const float alpha = m_hintFadeIn ? m_hintFade : m_hintFadeOut ? 1.f - m_hintFade : 0.f;
        // The initial groups reach each piece once, however the pieces have been joined since.
        for (const Group& group : m_initialGroups)
            group.front()->SetAlpha(alpha, false);
    }
    if (!m_glowGroup.empty()) {
        m_glowTime -= dt;
        if (m_glowTime < 0.f)
            m_glowGroup.clear();
    }
    return CRoomBase::Update(dt, paused);
}

void GoatRemains::RenderItems()
{
    if (m_glowGroup.empty()) {
        CRoomBase::RenderItems();
    } else {
        aGraphServer* graph = aGraphServer::get();
        for (CSpyItem* item : m_items.GetDrawOrder()) {
            // The room's alpha is multiplied in for this draw alone; without restoring the item's
            // own value it would shrink further every frame.
            const float own = item->GetAlpha();
            item->SetAlpha(own * m_alpha, false);
            item->Draw();
            item->SetAlpha(own, false);
            if (!graph || !Contains(m_glowGroup, item))
                continue;
            const uint32_t colour = item->GetColor();
            // Pieces just joined are drawn a second time on top with a pulsing alpha: at the
            // start, with 0.5 left, it is |sin 6|, about 0.28. The blend mode must go back to 0
            // before the next item.
            graph->setBlendMode(1);
            item->SetColor(colour & 0xFFFFFF00u, false);
            item->SetAlpha(std::fabs(std::sin(12.f * m_glowTime)) * m_alpha, false);
            item->Draw();
            item->SetColor(colour, false);
            item->SetAlpha(1.f, false);
            graph->setBlendMode(0);
        }
    }
    if (!m_bonesAll)
        return;
    // A negative value stands for no hint, because 0 is a valid alpha at the ends of the fades.
    float alpha = -1.f;
    if (m_hintFadeIn)
        alpha = 1.f - m_hintFade;
    else if (m_hintFadeOut)
        alpha = m_hintFade;
    else if (m_hintHold > 0.f)
        alpha = 1.f;
    if (alpha < 0.f)
        return;
    // Made visible for this one draw, after the pieces, so it lies over them and is hidden again
    // for the rest of the frame.
    m_bonesAll->SetVisible(true);
    m_bonesAll->SetAlpha(alpha, false);
    m_bonesAll->Draw();
    m_bonesAll->SetVisible(false);
}

// --- saving ----------------------------------------------------------------------

// Carried pieces are hidden: they go back where they were taken, or the
// cursor released for the save would lose them.
bool GoatRemains::PutCarriedBack()
{
    if (!IsPiece(m_itemOnCursor))
        return false;
    // Both sizes bound the loop because the two lists are filled separately in OnClick.
    for (size_t i = 0; i < m_draggedGroup.size() && i < m_takenAt.size(); ++i)
        m_draggedGroup[i]->SetPosition(m_takenAt[i], false);
    SetItemOnCursor(nullptr, nullptr, nullptr);
    m_multiDrag = false;
    m_draggedGroup.clear();
    return true;
}

// One routine both writes and reads, so the order of the calls is the saved format. Pieces are
// stored by name and looked up again on loading.
void GoatRemains::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    const bool loading = unit.mode == aSerializeUnit::MODE_LOAD;
    SerializeBase<CRoomBase>(unit, *this);
    SerializeValue(unit, m_scatterPending);
    SerializeValue(unit, m_won);

    uint32_t count = uint32_t(m_groups.size());
    unit.SerializeSize(count);
    // Groups that come back empty (their names gone from the data) go with
    // their link lists.
    std::vector<bool> emptied;
    if (loading) {
        unit.RequireBytes(count);
        m_groups.clear();
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t size = 0;
            unit.SerializeSize(size);
            unit.RequireBytes(size);
            Group group;
            for (uint32_t j = 0; j < size; ++j) {
                std::string name;
                SerializeString(unit, name);
                if (CSpyItem* piece = FindItem(name))
                    group.push_back(piece);
            }
            // Only marked here: the link lists that follow were saved for all groups, including
            // this one, so the indices must hold until they are read.
            emptied.push_back(group.empty());
            m_groups.push_back(std::move(group));
        }
    } else {
        for (Group& group : m_groups) {
            uint32_t size = uint32_t(group.size());
            unit.SerializeSize(size);
            for (CSpyItem* piece : group) {
                std::string name = piece->GetName();
                SerializeString(unit, name);
            }
        }
    }

    uint32_t linkCount = uint32_t(m_links.size());
    unit.SerializeSize(linkCount);
    if (loading) {
        // Groups and links are used by the same index, so differing counts cannot be loaded.
        if (linkCount != count)
            throw aSerializeException(EXC_SIZE_TYPE);
        m_links.clear();
        m_links.resize(linkCount);
    }
    for (std::vector<std::string>& list : m_links)
        SerializeStringVector(unit, list);
    if (loading) {
        // Runs backwards so an erase does not shift the entries still to be checked: with groups 1
        // and 3 empty, 3 goes first and 1 is still at its place.
        for (size_t i = emptied.size(); i-- > 0;) {
            if (!emptied[i])
                continue;
            m_groups.erase(m_groups.begin() + std::ptrdiff_t(i));
            m_links.erase(m_links.begin() + std::ptrdiff_t(i));
        }
    }

    SerializeValue(unit, m_hintFadeIn);
    SerializeValue(unit, m_hintHold);
    SerializeValue(unit, m_hintFadeOut);
    SerializeValue(unit, m_hintFade);
    SerializeValue(unit, m_glowTime);
    // The glowing pieces are not stored, and the list is emptied on saving as well as loading,
    // which ends a glow in progress.
    m_glowGroup.clear();
}
