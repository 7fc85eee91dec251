#include "game/SpyGame/Rooms/MiniGames/CBinoculars.h"

#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/CRoomDialogs.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/objects/CSpyObjAdvAnim.h"
#include "game/SpyGame/items/objects/CSpyObjImage.h"
#include "game/SpyGame/puzzles/CAnimPlayerFrwdBack.h"
#include "game/SpyGame/puzzles/CAnimPlayerMulti.h"
#include "game/SpyGame/puzzles/PuzzleSave.h"

#include "umbr/gfx/aAdvAnim.h"
#include "umbr/gfx/aImage.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/sound/aSerializeSound.h"
#include "umbr/sound/aSound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const bool registeredCBinoculars = GetRoomClassRegistry().Register(CBinoculars::GetClassStaticName(), &CBinoculars::Create);

constexpr float ScreenCentreX = 512.f;
constexpr float ScreenCentreY = 384.f;
constexpr float EdgeSpeed = 50.f;
constexpr int EdgeBand = 24; // pixels inside the lens's rectangle that pan

// The speed factor of one axis: the distance from the lens centre over the
// data's offset, times 6, at least 1; a zero offset gives 1.
float SpeedFactor(float distance, float offset)
{
    if (offset == 0.f)
        return 1.f;
    return std::max(std::fabs(distance) / offset * 6.f, 1.f);
}

} // namespace

std::unique_ptr<CRoomBase> CBinoculars::Create()
{
    (void)registeredCBinoculars;
    return std::make_unique<CBinoculars>();
}

CBinoculars::CBinoculars() = default;

CBinoculars::~CBinoculars()
{
    m_nestPlayer.reset();
    m_flightPlayer.reset();
}

void CBinoculars::LetSearchFinish(bool finish) { SetFinishWhenSearchDone(finish); }

bool CBinoculars::IsWorkDone() { return IsSecondListFound() && IsItemShown("ROCK_SCEARED_SEAGULL"); }

bool CBinoculars::IsSecondListFound()
{
    return IsItemShown("SECONDISPY") && m_personage && m_personage->IsRoomShownTasksDone(m_name);
}

bool CBinoculars::SeagullLeftNest() { return IsItemShown("SECOND_PART_STARTED") && !IsItemShown("SEAGULL_INNEST"); }

void CBinoculars::MarkSeagullGone()
{
    if (IsItemShown("ROCK_SCEARED_SEAGULL"))
        return;
    ShowItem("ROCK_SCEARED_SEAGULL", true);
    LetSearchFinish(true);
}

void CBinoculars::Serialize(aSerialize::aSerializeUnit& unit, uint8_t /*version*/)
{
    using namespace aSerialize;
    SerializeBase<CRoomBase>(unit, *this);
    PuzzleSave::SerializeControl(unit, m_nestPlayer);
    PuzzleSave::SerializeControl(unit, m_flightPlayer);
    SerializeValue(unit, m_reserved1);
    SerializeValue(unit, m_reserved2);
    SerializeValue(unit, m_reservedPoint.x);
    SerializeValue(unit, m_reservedPoint.y);
    SerializeValue(unit, m_viewArea.x);
    SerializeValue(unit, m_viewArea.y);
    SerializeValue(unit, m_viewArea.width);
    SerializeValue(unit, m_viewArea.height);
    SerializeValue(unit, m_glideTarget.x);
    SerializeValue(unit, m_glideTarget.y);
    SerializeValue(unit, m_glideDone.x);
    SerializeValue(unit, m_glideDone.y);
    SerializeValue(unit, m_glideDuration);
    SerializeValue(unit, m_cheating);
    SerializeSound(unit, m_rockSound);
    if (unit.mode != aSerializeUnit::MODE_LOAD)
        return;
    // A rock still falling: the scene goes on by the share of the way left.
    CSpyItem* rock = FindItem("ROCKANIM");
    if (rock && rock->IsPlaying()) {
        const float left = 1.f - RockProgress();
        const aVec2 offset = CentringOffset(FindItem("STONE2"));
        MoveScene(offset.x * left, offset.y * left);
    }
}

void CBinoculars::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    m_holdItems.clear();
    if (m_settings.SelectSection("PuzzleData")) {
        std::vector<std::string> names;
        m_settings.GetList(names, "HoldPos");
        for (const std::string& name : names)
            if (CSpyItem* item = FindItem(name))
                m_holdItems.push_back(item);
        std::vector<int32_t> at;
        m_settings.GetIntList(at, "locationPos");
        if (at.size() == 2)
            m_locationPos = aVec2(float(at[0]), float(at[1]));
        float x = 0.f, y = 0.f;
        if (std::sscanf(m_settings.GetValueDef("increaseSpeedOffset", "0 0").c_str(), "%f %f", &x, &y) == 2)
            m_speedOffset = aVec2(x, y);
    }
    m_rockSound = GetSound("rockandseagull");
}

void CBinoculars::Reset()
{
    CRoomBase::Reset();
    m_nestPlayer.reset();
    m_nestPlayer = std::make_unique<CAnimPlayerFrwdBack>(this, "Seagull_InNest");
    m_flightPlayer.reset();
    m_flightPlayer = std::make_unique<CAnimPlayerMulti>(this, "SeagullFlyingAnim");
    m_limiter = FindItem("#M_LIMITER");
    m_cheating = false;
    // A glide cut short by the last game would hold the view.
    m_glideTarget = m_glideDone = aVec2(0.f, 0.f);
    m_glideDuration = 0.f;
    m_lastHinted = nullptr;
}

void CBinoculars::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    if (m_personage && m_personage->GetRoomEnterCount(m_name) == 1) {
        const int x = m_viewArea.x + m_viewArea.width / 2 - GetScaledWidth() / 2;
        const int y = m_viewArea.y + m_viewArea.height / 2 - GetScaledHeight() / 2;
        SetPosition(aVec2(float(x), float(y)), nullptr);
        if (aInputServer* input = aInputServer::Get())
            input->SetMousePos(m_viewArea.x + m_viewArea.width / 2, m_viewArea.y + m_viewArea.height / 2);
    }
    // A seagull that left its nest while the lens was closed, or before its
    // word was read, is gone.
    if (SeagullLeftNest() && !(m_flightPlayer && m_flightPlayer->IsPlaying()))
        MarkSeagullGone();
    if (IsItemShown("SECOND_PART_STARTED")) {
        MoveScene(m_locationPos.x - m_origin.x, m_locationPos.y - m_origin.y);
        if (!IsItemShown("SEAGULLMSGSHOWN")) {
            ShowItem("SEAGULLMSGSHOWN", true);
            ShowMessage("OutSeagull", true);
        } else if (IsItemShown("SEAGULL_INNEST") && !IsItemShown("ROCK_SCEARED_SEAGULL")) {
            // The nest's seagull is what the binoculars still wait for.
            ShowMessage("SeagullStillNests", true);
        }
        if (!IsItemShown("SECONDISPY")) {
            if (m_personage)
                m_personage->GenISpyTaskInRoom(m_name, 11, false, false, false);
            RefreshState(false);
            ShowItem("SECONDISPY", true);
        }
        if (m_nestPlayer)
            m_nestPlayer->Start();
    }
    if (m_ui)
        m_ui->HideInventoryPanel(false);
    if (IsItemShown("SECOND_PART_STARTED") && !IsItemShown("ROCK_SCEARED_SEAGULL"))
        LetSearchFinish(false);
    m_secondListFound = IsSecondListFound();
    // Done: it says so and stays open to look through.
    if (IsWorkDone()) {
        ShowMessage("BinocularsDone", true);
        LetSearchFinish(false);
    }
}

void CBinoculars::Leave()
{
    // Left once the rock has sent the seagull off: it is gone.
    if (SeagullLeftNest())
        MarkSeagullGone();
    CRoomBase::Leave();
    if (m_rockSound && m_rockSound->IsPlaying())
        m_rockSound->Stop();
}

uint32_t CBinoculars::Update(float dt, bool paused)
{
    if (m_nestPlayer)
        m_nestPlayer->Update(dt);
    const bool flying = m_flightPlayer && m_flightPlayer->IsPlaying();
    if (m_flightPlayer)
        m_flightPlayer->Update(dt);
    // The word that the seagull flew off comes once it is out of sight.
    if (flying && !m_flightPlayer->IsPlaying())
        ShowMessage("SeagullFlied", true);
    CSpyItem* rock = FindItem("ROCKANIM");
    if (rock && rock->IsPlaying() && IsItemShown("SEAGULL_INNEST") && RockProgress() >= 0.7f) {
        ShowItem("SEAGULL_INNEST", false);
        if (m_flightPlayer)
            m_flightPlayer->Play();
        if (!m_flightPlayer || !m_flightPlayer->IsPlaying())
            ShowMessage("SeagullFlied", true);
    } else if (IsItemShown("SECOND_PART_STARTED") && !IsItemShown("SEAGULL_INNEST") && !flying &&
               !(m_ui && m_ui->IsMessageVisible()) && !IsItemShown("ROCK_SCEARED_SEAGULL")) {
        MarkSeagullGone();
    }
    // The second list's end while the seagull still nests has a line of its own
    // (not once the rock is falling: the seagull's own word follows).
    if (!m_secondListFound && IsSecondListFound()) {
        m_secondListFound = true;
        if (!IsItemShown("ROCK_SCEARED_SEAGULL") && !SeagullLeftNest() && !(rock && rock->IsPlaying()))
            ShowMessage("SecondListFound", true);
    }
    // A press sees the scene as it was drawn: the view holds still in its frame.
    const aInputServer* input = aInputServer::Get();
    const bool press = input && input->GetMouseButtonState(aInputServer::Left) == aInputServer::Pressed;
    if (IsGliding()) {
        if (!press || paused)
            UpdateGlide(dt);
    } else if (!paused) {
        PanByMouse(dt);
    }
    const uint32_t state = CRoomBase::Update(dt, paused);
    // The last of the work closes the lens without the first list's line: the
    // investigation's own says the binoculars are done.
    if (state == StateSearchDone && IsWorkDone())
        m_state = StateBack;
    return m_state;
}

void CBinoculars::UpdateGlide(float dt)
{
    const aVec2 step = m_glideDuration > 0.f
                           ? aVec2(m_glideTarget.x * dt / m_glideDuration, m_glideTarget.y * dt / m_glideDuration)
                           : aVec2(m_glideTarget.x - m_glideDone.x, m_glideTarget.y - m_glideDone.y);
    const aVec2 applied = MoveScene(step.x, step.y);
    const auto advance = [](float moved, float target, float& done) {
        const float left = target - done;
        if (std::fabs(moved) > std::fabs(left))
            moved = left;
        done += moved;
    };
    advance(applied.x, m_glideTarget.x, m_glideDone.x);
    advance(applied.y, m_glideTarget.y, m_glideDone.y);
    const bool xDone = int(m_glideDone.x) == int(m_glideTarget.x) || applied.x == 0.f;
    const bool yDone = int(m_glideDone.y) == int(m_glideTarget.y) || applied.y == 0.f;
    if (xDone && yDone)
        m_glideTarget = aVec2(0.f, 0.f);
}

bool CBinoculars::OnClick(float dt)
{
    if (m_focusedItem && m_focusedItem == m_backItem && IsOnLens(m_mouseX, m_mouseY))
        return false;
    return CRoomBase::OnClick(dt);
}

bool CBinoculars::LeadsBack(const CSpyItem* item, int x, int y) const
{
    return CRoomBase::LeadsBack(item, x, y) && !IsOnLens(x, y);
}

bool CBinoculars::IsOnLens(int x, int y) const
{
    if (!m_limiter)
        return false;
    const aVec2 at = m_limiter->GetPosition();
    return aRect(int(at.x) - EdgeBand, int(at.y) - EdgeBand, m_limiter->GetWidth() + 2 * EdgeBand,
                 m_limiter->GetHeight() + 2 * EdgeBand)
        .Contains(x, y);
}

void CBinoculars::PanByMouse(float dt)
{
    aInputServer* input = aInputServer::Get();
    if (!input || !m_limiter)
        return;
    int mx = 0, my = 0;
    input->GetMousePos(mx, my);
    if (m_ui && m_ui->IsPointOverSlidingPanels(mx, my))
        return;
    if (!m_viewArea.Contains(mx, my))
        return;
    const aVec2 at = m_limiter->GetPosition();
    const int w = m_limiter->GetWidth(), h = m_limiter->GetHeight();
    const aRect lens(int(at.x), int(at.y), w, h);
    // Only the lens's own edge pans: a pointer that leaves the lens for the
    // panel, the inventory or a message leaves the view where it is.
    if (!lens.Contains(mx, my))
        return;
    const bool atEdge = mx < lens.x + EdgeBand || my < lens.y + EdgeBand || mx >= lens.x + w - EdgeBand ||
                        my >= lens.y + h - EdgeBand;
    CSpyItem* under = nullptr;
    const auto& order = m_items.GetDrawOrder();
    for (auto it = order.rbegin(); it != order.rend() && !under; ++it)
        if ((*it)->IsVisible() && (*it)->HitTest(mx, my))
            under = *it;
    // Inside the band only the dark mask around the opening pans.
    if (!atEdge && (!under || !under->IsName("HIDER2")))
        return;
    // A press is a click on what is under it; only a drag (the button held)
    // pans over a thing to find: one of the search's list as well as a
    // flagged one.
    const int left = input->GetMouseButtonState(aInputServer::Left);
    const bool live = under && !under->IsName("HIDER2") && !under->IsDisabled() &&
                      (under->IsISpyItem() || under->IsQuestItem() ||
                       (m_personage && m_personage->IsItemUseful(ItemKey(m_name, under->GetName()))));
    if (left == aInputServer::Pressed || (live && left != aInputServer::Held))
        return;
    const float cx = at.x + float(w) / 2.f, cy = at.y + float(h) / 2.f;
    const float fx = SpeedFactor(float(mx) - cx, m_speedOffset.x);
    const float fy = SpeedFactor(float(my) - cy, m_speedOffset.y);
    const int halfW = w / 2, halfH = h / 2;
    const float vx = halfW ? (float(mx) - cx) / float(halfW) * -EdgeSpeed * fx : 0.f;
    const float vy = halfH ? (float(my) - cy) / float(halfH) * -EdgeSpeed * fy : 0.f;
    MoveScene(vx * dt, vy * dt);
}

aVec2 CBinoculars::MoveScene(float dx, float dy)
{
    if (!m_limiter)
        return aVec2(0.f, 0.f);
    const aVec2 at = m_limiter->GetPosition();
    const float lx = float(int(at.x)), ly = float(int(at.y));
    const float w = float(m_limiter->GetWidth()), h = float(m_limiter->GetHeight());
    const float rx = m_origin.x, ry = m_origin.y;
    const float rw = float(GetScaledWidth()), rh = float(GetScaledHeight());
    if (rx + dx > lx)
        dx = lx - rx;
    if (ry + dy > ly)
        dy = ly - ry;
    if (lx + w > rx + dx + rw)
        dx = lx + w - rw - rx;
    if (ly + h > ry + dy + rh)
        dy = ly + h - rh - ry;
    // Held items go back to where they were, so no rounding creeps in.
    std::vector<aVec2> held;
    held.reserve(m_holdItems.size());
    for (const CSpyItem* item : m_holdItems)
        held.push_back(item->GetPosition());
    SetPosition(aVec2(rx + dx, ry + dy), nullptr);
    for (size_t i = 0; i < m_holdItems.size(); ++i)
        m_holdItems[i]->SetPosition(held[i], false);
    return aVec2(dx, dy);
}

float CBinoculars::RockProgress() const
{
    CSpyItem* rock = const_cast<CBinoculars*>(this)->FindItem("ROCKANIM");
    auto* object = rock ? dynamic_cast<CSpyObjAdvAnim*>(rock->GetMainObject()) : nullptr;
    const aAdvAnim* anim = object ? object->GetAnimation() : nullptr;
    if (!anim || anim->totalFrames <= 0)
        return 0.f;
    return float(anim->currentFrame) / float(anim->totalFrames);
}

aVec2 CBinoculars::CentringOffset(const CSpyItem* item) const
{
    if (!item)
        return aVec2(0.f, 0.f);
    const aVec2 at = item->GetPosition();
    return aVec2(ScreenCentreX - float(item->GetWidth() / 2) - at.x,
                 ScreenCentreY - float(item->GetHeight() / 2) - at.y);
}

void CBinoculars::CentreOn(const CSpyItem* item, float duration)
{
    m_glideTarget = CentringOffset(item);
    m_glideDone = aVec2(0.f, 0.f);
    m_glideDuration = duration;
}

void CBinoculars::Render()
{
    CSpyItem* hider = FindItem("HIDER2");
    auto* object = hider ? dynamic_cast<CSpyObjImage*>(hider->GetMainObject()) : nullptr;
    if (aImage* image = object ? object->GetImage() : nullptr) {
        // The mask's corner colour fills the whole screen under the scene.
        const aRect corner(0, 0, 1, 1);
        const aVec2 scale(1024.f, 768.f);
        image->draw(0.f, 0.f, &corner, 0xFFFFFFFF, &scale);
    }
    CRoomBase::Render();
}

void CBinoculars::FinishPickItem()
{
    CSpyItem* picked = m_state == StatePicked ? m_pickedItem : nullptr;
    CRoomBase::FinishPickItem();
    if (m_cheating || !picked || !picked->IsName("SHIPOVNIK"))
        return;
    if (CSpyItem* rock = FindItem("ROCKANIM")) {
        rock->Restart(false);
        rock->SetVisible(true);
    }
    ShowItem("STONE2", false);
    if (m_rockSound)
        m_rockSound->Play(false, false);
    const aVec2 offset = CentringOffset(FindItem("STONE2"));
    MoveScene(offset.x, offset.y);
    CentreOn(FindItem("SEAGULL_INNEST"), 2.0f);
}

void CBinoculars::Cheat()
{
    m_cheating = true;
    CRoomBase::Cheat();
    if (IsItemShown("SECOND_PART_STARTED")) {
        ShowItem("SEAGULL_INNEST", false);
        ShowItem("ROCK_SCEARED_SEAGULL", true);
        LetSearchFinish(true);
    }
    m_cheating = false;
}

bool CBinoculars::CanUseHint()
{
    // With the list found the hint names what is left: the nest's seagull, or nothing.
    return CRoomBase::CanUseHint() || (GetHintTimers().empty() && IsItemShown("SECOND_PART_STARTED"));
}

void CBinoculars::ShowHint()
{
    if (!CRoomBase::CanUseHint() && GetHintTimers().empty() && IsItemShown("SECOND_PART_STARTED")) {
        ShowMessage(IsWorkDone() || SeagullLeftNest() ? "BinocularsDone" : "SeagullStillNests", true);
        return;
    }
    const std::map<CSpyItem*, float> before = GetHintTimers();
    CRoomBase::ShowHint();
    const auto& running = GetHintTimers();
    if (running.empty())
        return;
    // The hint this call started, else the one started last while it runs,
    // else the table's last entry.
    for (const auto& [item, time] : running)
        if (!before.count(item))
            m_lastHinted = item;
    CSpyItem* target = running.count(m_lastHinted) ? m_lastHinted : running.rbegin()->first;
    CentreOn(target, 1.5f);
}

void CBinoculars::RenderItems()
{
    if (GetAlpha() == 1.f)
        CRoomBase::RenderItems();
}
