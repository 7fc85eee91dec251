/*
 * Lets the player turn screws out by moving the mouse round them with the screwdriver item on the
 * cursor. OnUseItem runs the cycle: it takes a screw, adds the mouse's angular movement to the
 * turned amount through Turn, and removes the screw through CheckOut once that reaches the needed
 * amount. The grabbed field holds the state: 0 free, 1 taken by a press, 2 taken by hovering.
 * FadeArrows just sets fade flags; Update moves the arrow alpha and Render draws with it.
 */
#include "game/SpyGame/puzzles/CScrewsManager.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/objects/CSpyObjImage.h"

#include "umbr/gfx/aImage.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_options.h"
#include "umbr/sound/aSerializeSound.h"
#include "umbr/sound/aSound.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float HalfPi = 1.5707964f;
constexpr float Pi = 3.1415927f;
constexpr float ThreeHalvesPi = 4.712389f;
constexpr float TwoPi = 6.2831855f;

} // namespace

// Gives the direction as an angle from 0 to two pi: right is 0, up a quarter turn, left a half,
// down three quarters, with y growing downwards. From (0, 0) to (10, 10) the atan is 0.785, and
// the last line gives 6.283 - 0.785 = 5.498. Equal points give 0.
float GetDirectionAngle(const aVec2& from, const aVec2& to)
{
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    if (dx == 0.f)
        return dy < 0.f ? HalfPi : (dy > 0.f ? ThreeHalvesPi : 0.f);
    const float a = std::atan(std::fabs(dy) / std::fabs(dx));
    if (dy <= 0.f)
        return dx > 0.f ? a : Pi - a;
    return dx < 0.f ? Pi + a : TwoPi - a;
}

void CScrewsManager::ScrewData::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    std::string name = item ? item->GetName() : std::string();
    aSerialize::SerializeString(unit, name);
    // The pointer is rebuilt from the name. A screw whose item is not found stays in the list with
    // a null item, so code that walks the list has to check for it.
    if (unit.mode == aSerialize::aSerializeUnit::MODE_LOAD)
        item = room && !name.empty() && room->GetItemManager()->HasItem(name) ? room->FindItem(name) : nullptr;
    aSerialize::SerializeValue(unit, turned);
    aSerialize::SerializeValue(unit, grabbed);
    aSerialize::SerializeValue(unit, lastAngle);
    aSerialize::SerializeValue(unit, needed);
    aSerialize::SerializeValue(unit, arrowAlpha);
    if (unit.mode == aSerialize::aSerializeUnit::MODE_LOAD)
        arrowAlpha = arrowAlpha >= 0.f ? std::min(arrowAlpha, 1.f) : 0.f; // not a number would stay for good
    aSerialize::SerializeValue(unit, fadeIn);
    aSerialize::SerializeValue(unit, fadeOut);
}

CScrewsManager::CScrewsManager(CRoomBase* room, const std::string& section) : CPuzzleControl(room)
{
    ReadFromIniFile(section);
}

CScrewsManager::~CScrewsManager() { DeleteScrews(); }

void CScrewsManager::ReadFromIniFile(const std::string& section)
{
    if (aOptionsFile* options = SelectSection(section)) {
        std::vector<std::string> names;
        options->GetList(names, "screwItems");
        for (const std::string& name : names) {
            if (!m_room->GetItemManager()->HasItem(name))
                continue;
            auto screw = std::make_unique<ScrewData>(m_room);
            screw->item = FindItem(name);
            screw->needed = TurnsNeeded;
            m_screws.push_back(std::move(screw));
        }
        m_screwDriver = options->GetValueDef("screwDriver", "");
        m_screwSound = FindSound(options->GetValueDef("screwSound", ""));
    }
    // Moves the shared settings to another section, so the screw keys above have to be read first.
    if (aOptionsFile* options = SelectSection("RotateArrow")) {
        const std::string name = options->GetValueDef("item", "");
        if (!name.empty() && m_room->GetItemManager()->HasItem(name))
            m_rotateArrowItem = FindItem(name);
        const std::string file = m_room->GetPaths().dataFolder + "room.ini";
        m_timeFade = a_finiteFloatDef(*options, file, "timeFade", 0.f);
        m_arrowOffset = a_finitePoint(*options, file, "offset", aVec2(0.f, 0.f));
        if (m_rotateArrowItem && !ArrowImage())
            a_log("CScrewsManager: the rotate arrow item %s shows no picture; no arrows are drawn", name.c_str());
    }
}

aImage* CScrewsManager::ArrowImage() const
{
    auto* object = m_rotateArrowItem ? dynamic_cast<CSpyObjImage*>(m_rotateArrowItem->GetMainObject()) : nullptr;
    return object ? object->GetImage() : nullptr;
}

void CScrewsManager::Update(float dt, bool paused)
{
    if (paused)
        return;
    // No fade time (0, negative or not a number) makes the arrow jump at once.
    const float step = m_timeFade > 0.f ? dt / m_timeFade : std::numeric_limits<float>::infinity();
    for (auto& screw : m_screws) {
        if (screw->fadeIn && screw->arrowAlpha < 1.f) {
            // With timeFade 0.5 and dt 0.125 the step is 0.25, four updates for a full fade. An
            // infinite step is cut to 1 below.
            screw->arrowAlpha += step;
            if (screw->arrowAlpha >= 1.f) {
                screw->arrowAlpha = 1.f;
                screw->fadeIn = 0;
            }
        } else if (screw->fadeOut && screw->arrowAlpha > 0.f) {
            screw->arrowAlpha -= step;
            if (screw->arrowAlpha <= 0.f) {
                screw->arrowAlpha = 0.f;
                screw->fadeOut = 0;
            }
        }
    }
}

void CScrewsManager::Render()
{
    aImage* image = ArrowImage();
    if (!image)
        return;
    for (const auto& screw : m_screws) {
        if (screw->arrowAlpha == 0.f || !screw->item)
            continue;
        const aVec2 at = screw->item->GetPosition();
        const float x = at.x + float(screw->item->GetWidth() / 2) - m_arrowOffset.x;
        const float y = at.y + float(screw->item->GetHeight() / 2) - m_arrowOffset.y;
        image->draw(x, y, uint32_t(ColorByte(screw->arrowAlpha)) << 24 | 0xFFFFFFu);
    }
}

void CScrewsManager::RenderTaken()
{
    // Taken skips screws without an item, so the item is used here without a check.
    if (ScrewData* screw = Taken(); screw && screw->item->IsVisible())
        screw->item->Draw();
}

void CScrewsManager::ShowTurnedOut(ScrewData& screw)
{
    if (!screw.item)
        return;
    float out = screw.needed > 0.f ? screw.turned / screw.needed : 0.f;
    // The finite test comes first because clamp lets a not-a-number through.
    out = std::isfinite(out) ? std::clamp(out, 0.f, 1.f) : 0.f;
    // An object with no scale of its own (a plain area) keeps its size.
    const aVec2 initial = screw.item->GetInitialScale();
    if (!(initial.x > 0.f && initial.y > 0.f))
        return;
    // Half-way out the factor is 1 + 0.5 x 0.5 = 1.25, fully out 1.5. It is applied to the initial
    // scale and not the current one, so repeated calls do not pile up.
    const float grow = 1.f + 0.5f * out;
    screw.item->SetScale(aVec2(initial.x * grow, initial.y * grow), true, false);
}

CScrewsManager::ScrewData* CScrewsManager::FindScrew(const CSpyItem* item) const
{
    for (const auto& screw : m_screws)
        if (item && screw->item == item)
            return screw.get();
    return nullptr;
}

CScrewsManager::ScrewData* CScrewsManager::ScrewNear(const aVec2& mouse) const
{
    ScrewData* nearest = nullptr;
    float best = 0.f;
    for (const auto& screw : m_screws) {
        if (!screw->item || !screw->item->IsVisible())
            continue;
        const aVec2 centre = Centre(*screw->item);
        const float distance = std::hypot(mouse.x - centre.x, mouse.y - centre.y);
        // Each screw is judged by its own radius; on equal distances the earlier one stays.
        if (distance <= TakeRadius(*screw->item) && (!nearest || distance < best)) {
            nearest = screw.get();
            best = distance;
        }
    }
    return nearest;
}

float CScrewsManager::TakeRadius(const CSpyItem& item)
{
    // The margin is smaller than in HoldRadius: a 30 x 20 item is taken within 15 + 24 = 39 and
    // kept up to 15 + 40 = 55, so a mouse near the edge does not take and drop it by turns.
    return float(std::max(item.GetWidth(), item.GetHeight())) / 2.f + 24.f;
}

aVec2 CScrewsManager::Centre(const CSpyItem& item)
{
    const aVec2 at = item.GetPosition();
    return aVec2(float(int16_t(int(at.x) + item.GetWidth() / 2)), float(int16_t(int(at.y) + item.GetHeight() / 2)));
}

CScrewsManager::ScrewData* CScrewsManager::Taken() const
{
    for (const auto& screw : m_screws)
        if (screw->grabbed && screw->item)
            return screw.get();
    return nullptr;
}

// The turned amount is left alone, so a screw taken again goes on from where it was.
void CScrewsManager::LetGo(ScrewData& screw)
{
    screw.grabbed = 0;
    screw.wrongWay = 0.f;
    screw.wrongWayTold = false;
    if (m_screwSound)
        m_screwSound->Stop();
}

float CScrewsManager::HoldRadius(const CSpyItem& item)
{
    return float(std::max(item.GetWidth(), item.GetHeight())) / 2.f + 40.f;
}

// Adds the mouse's movement round the screw since the last call. The screw needs an item and a
// lastAngle set when it was taken. Within 3 units of the centre lastAngle is kept as well, so the
// next reading is measured from the last usable one.
void CScrewsManager::Turn(ScrewData& screw, const aVec2& mouse)
{
    const aVec2 centre = Centre(*screw.item);
    // Right on the centre the direction says nothing.
    if (std::hypot(mouse.x - centre.x, mouse.y - centre.y) < 3.f)
        return;
    const float angle = GetDirectionAngle(centre, mouse);
    float delta = angle - screw.lastAngle;
    // Takes the shorter way round across the zero direction: from 6.2 to 0.1 delta is -6.1, and
    // adding two pi gives 0.18, a small step forward.
    if (delta > Pi)
        delta -= TwoPi;
    else if (delta <= -Pi)
        delta += TwoPi;
    screw.lastAngle = angle;
    if (delta == 0.f)
        return;
    if (delta > 0.f) {
        // Turning the right way pays back the wrong-way sum, so a shaking hand does not build up
        // to a message.
        screw.wrongWay = std::max(0.f, screw.wrongWay - delta);
    } else {
        screw.wrongWay -= delta;
        // A quarter turn back is told once; the flag is cleared when the screw is let go or taken
        // anew.
        if (screw.wrongWay >= HalfPi && !screw.wrongWayTold) {
            screw.wrongWayTold = true;
            CSpyItem* item = screw.item;
            Tell([&](CScrewsManagerDelegate& d) { d.OnScrewTurnedWrongWay(this, item); });
        }
    }
    // Turning back undoes progress down to 0 and no further. Whole turns add up, since the deltas
    // are summed and not the angle itself.
    screw.turned = std::max(0.f, screw.turned + delta);
    screw.item->SetAngle(screw.turned, false);
    ShowTurnedOut(screw);
    // A sound still playing is left to run, so steady turning does not restart it.
    if (delta > 0.f && m_screwSound && !m_screwSound->IsPlaying())
        m_screwSound->Play(false, false);
}

// Removes the screw once turned reaches needed. After a true result the reference is dead and the
// caller must not touch the screw. The item pointer is copied first for the delegate, which is
// told when the list no longer holds the screw.
bool CScrewsManager::CheckOut(ScrewData& screw)
{
    if (screw.turned < screw.needed)
        return false;
    CSpyItem* item = screw.item;
    item->SetVisible(false);
    if (m_screwSound)
        m_screwSound->Stop();
    m_screws.erase(std::find_if(m_screws.begin(), m_screws.end(), [&](const auto& s) { return s.get() == &screw; }));
    Tell([&](CScrewsManagerDelegate& d) { d.OnScrewRemoved(this, item); });
    return true;
}

// With no focused item all arrows fade out. Starting one fade cancels the other, so a half-faded
// arrow turns back from its present alpha.
void CScrewsManager::FadeArrows(const CSpyItem* focused)
{
    for (auto& screw : m_screws) {
        if (focused && screw->item == focused) {
            if (!screw->fadeIn && screw->arrowAlpha != 1.f) {
                screw->fadeIn = 1;
                screw->fadeOut = 0;
            }
        } else if (!screw->fadeOut && screw->arrowAlpha != 0.f) {
            screw->fadeIn = 0;
            screw->fadeOut = 1;
        }
    }
}

// Returns true while a screw is held or has just been removed. Turning is measured from one call
// to the next, so it needs to be called repeatedly as the mouse moves.
bool CScrewsManager::OnUseItem(CSpyItem* cursorItem, CSpyItem* underMouse)
{
    if (!cursorItem || cursorItem->GetName() != m_screwDriver) {
        if (ScrewData* screw = Taken())
            LetGo(*screw);
        return false;
    }
    const int32_t button = LeftButtonState();
    const aVec2 mouse = MousePos();
    ScrewData* screw = Taken();
    // Without the button a press's hold is a hover's (a release not seen).
    if (screw && screw->grabbed == 1 && button == 0)
        screw->grabbed = 2;
    // A hovered screw is let go once the mouse is well away from it or over another screw.
    if (screw && screw->grabbed == 2) {
        const aVec2 centre = Centre(*screw->item);
        const ScrewData* other = FindScrew(underMouse);
        const bool away = std::hypot(mouse.x - centre.x, mouse.y - centre.y) > HoldRadius(*screw->item);
        if (away || (other && other != screw)) {
            LetGo(*screw);
            screw = nullptr;
        }
    }
    if (!screw) {
        screw = FindScrew(underMouse);
        if (!screw)
            screw = ScrewNear(mouse);
        if (screw && screw->item) {
            screw->grabbed = 2;
            screw->wrongWay = 0.f;
            screw->wrongWayTold = false;
            // The starting direction for Turn; a screw just taken does not turn until the next
            // call.
            screw->lastAngle = GetDirectionAngle(Centre(*screw->item), mouse);
        } else {
            screw = nullptr;
        }
    } else {
        Turn(*screw, mouse);
    }
    // Has to come before CheckOut, which may destroy the screw this line reads.
    FadeArrows(screw ? screw->item : underMouse);
    if (!screw)
        return false;
    if (CheckOut(*screw))
        return true;
    // A press changes the hold to 1, which skips the distance test above, so the mouse may circle
    // wide while the button is down.
    if (button == 2) {
        screw->grabbed = 1;
    } else if (button == 1) {
        // Let go of the button: a screw still near stays taken by hovering.
        const aVec2 centre = Centre(*screw->item);
        const bool near = std::hypot(mouse.x - centre.x, mouse.y - centre.y) <= HoldRadius(*screw->item);
        if (!near) {
            LetGo(*screw);
            return false;
        }
        screw->grabbed = 2;
        if (m_screwSound)
            m_screwSound->Stop();
    }
    return true;
}

// Hides the items while the list still has their pointers. The delegate gets one report with a
// null item, however many screws there were.
void CScrewsManager::RemoveAllScrews()
{
    for (auto& screw : m_screws)
        if (screw->item)
            screw->item->SetVisible(false);
    DeleteScrews();
    Tell([&](CScrewsManagerDelegate& d) { d.OnScrewRemoved(this, nullptr); });
}

void CScrewsManager::DeleteScrews() { m_screws.clear(); }

void CScrewsManager::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeString(unit, m_screwDriver);
    uint32_t count = uint32_t(m_screws.size());
    unit.SerializeSize(count);
    if (unit.mode == aSerialize::aSerializeUnit::MODE_LOAD) {
        // Each screw is a child block of its own: a count beyond them is a broken save.
        if (count > unit.GetUnnamedCount())
            throw aSerialize::aSerializeException(aSerialize::EXC_NO_MORE_DATA);
        DeleteScrews();
        for (uint32_t i = 0; i < count; ++i)
            m_screws.push_back(std::make_unique<ScrewData>(m_room));
    }
    // On load the item's scale is worked out again from the turned amount, as the screw's own data
    // does not include it.
    for (auto& screw : m_screws) {
        aSerialize::SerializeChild(unit, *screw);
        if (unit.mode == aSerialize::aSerializeUnit::MODE_LOAD)
            ShowTurnedOut(*screw);
    }
    aSerialize::SerializeSound(unit, m_screwSound);
}
