/*
 * Runs a car from point to point over a scrolling map, as a state machine stepped by Update. A
 * drive ends in FinishDrive, which moves m_current on or starts the way back; a scroll may follow,
 * then Update shows the choice or declares the win. OnClick turns a choice into the next drive
 * through SetTraectory. m_rightWay and m_returning together tell the kinds of drive apart. A curve
 * is built from the items' positions at that moment, so the room has to stay still while a drive
 * runs; scrolls come between drives.
 */
#include "game/SpyGame/Rooms/MiniGames/CDirections.h"

#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"
#include "umbr/resources/CResManager.h"
#include "umbr/sound/aSerializeSound.h"
#include "umbr/sound/aSound.h"

#include <cmath>
#include <string>

namespace {

// Initialising this constant is what registers the room class under its name; the value itself is
// not read here.
const bool registeredCDirections = GetRoomClassRegistry().Register(CDirections::GetClassStaticName(), &CDirections::Create);

bool Playing(aSound* sound) { return sound && sound->IsPlaying(); }

// Cut to whole pixels: an item at (100, 50) sized 31 x 20 has its centre at (115, 60), not (115.5,
// 60).
aVec2 Centre(const CSpyItem& item)
{
    const aVec2 at = item.GetPosition();
    return aVec2(float(int(at.x + item.GetWidthF() * 0.5f)), float(int(at.y + item.GetHeightF() * 0.5f)));
}

} // namespace

std::unique_ptr<CRoomBase> CDirections::Create() { return std::make_unique<CDirections>(); }

CDirections::~CDirections() = default;

void CDirections::StopSound(aSound* sound)
{
    if (Playing(sound))
        sound->Stop();
}

// UpdateDrive calls this on every frame of a drive's last stretch, so a sound already playing must
// not be started again.
void CDirections::PlayOnce(aSound* sound)
{
    if (sound && !sound->IsPlaying())
        sound->Play(false, false);
}

// One function both writes and reads, so the order of the calls is the save format. m_current and
// the two way flags have to be read before the drive is rebuilt below, which depends on them.
void CDirections::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    SerializeBase<CRoomBase>(unit, *this);
    SerializeValue(unit, m_carSetupPending);
    SerializeValue(unit, m_won);
    SerializeValue(unit, m_arrived);
    SerializeValue(unit, m_current);
    SerializeValue(unit, m_choiceShown);
    SerializeValue(unit, m_rightWay);
    SerializeValue(unit, m_returning);
    SerializeValue(unit, m_chosenWay);
    for (float* value : {&m_walked, &m_length, &m_carWidth, &m_carHalfHeight, &m_scrollX, &m_scrollY,
                         &m_scrollLength, &m_scrolledX, &m_scrolledY})
        SerializeValue(unit, *value);
    for (aSound* sound : {m_startsSound, m_brakingSound, m_workingSound, m_popSound, m_finishingSound,
                          m_turningBackSound})
        SerializeSound(unit, sound);
    // A drive is saved as its way and direction only. SetTraectory rebuilds the curve from the
    // loaded items and sets m_walked back to 0, so a loaded drive begins its stretch again.
    bool present = m_drive != nullptr;
    int32_t way = present ? m_drive->way : -1;
    bool forward = present ? m_drive->forward : true;
    SerializeValue(unit, present);
    if (present) {
        SerializeValue(unit, way);
        SerializeValue(unit, forward);
    }
    if (unit.mode != aSerialize::aSerializeUnit::MODE_LOAD)
        return;
    // The shown parts of the panel come back with the items; its flag with the room.
    if (m_car)
        m_car->SetPivot(m_carWidth, m_carHalfHeight, false);
    PinHoldItems();
    m_drive.reset();
    m_keepAngleOnReturn = false;
    if (present) {
        SetTraectory(way, forward);
        // The angle of the turn into the side road is not saved: the drive
        // back ends at the last angle of its own walk.
        m_keepAngleOnReturn = m_returning || !m_rightWay;
    }
}

void CDirections::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;

    m_car = FindItem("CAR");
    m_choose = FindItem("CHOOSE");
    m_direct = FindItem("DIRECT");
    m_right = FindItem("RIGHT");
    m_left = FindItem("LEFT");
    m_directText = FindItem("DIRECT_TEXT");
    m_rightText = FindItem("RIGHT_TEXT");
    m_leftText = FindItem("LEFT_TEXT");

    m_points.clear();
    // Sections "1", "2" and so on are read up to the first gap, so a missing number ends the route
    // there. m_points is indexed from 0 while the names count from 1: m_points[2] is P3.
    for (int n = 1; m_settings.SelectSection(std::to_string(n)); ++n) {
        Point point;
        // Built by appending: GCC 12 at -O3 warns falsely on chained string sums.
        auto pointName = [](int number, const char* suffix) {
            std::string name("P");
            name.append(std::to_string(number)).append(suffix);
            return name;
        };
        point.item = FindItem(pointName(n, ""));
        const std::string next = pointName(n + 1, "");
        // Value 1 leads to the point's own side item, 2 to the next point. With l=1 and d=2 in
        // section 3, left ends at P3_L and straight at P4. With 0 the item stays null and
        // ShowChoice leaves the button hidden.
        auto way = [&](const char* key, const char* suffix, CSpyItem*& item, int32_t& value) {
            value = m_settings.GetInt(key);
            if (value == 1)
                item = FindItem(pointName(n, suffix));
            else if (value == 2)
                item = FindItem(next);
        };
        way("l", "_L", point.left, point.leftValue);
        way("r", "_R", point.right, point.rightValue);
        way("d", "_D", point.straight, point.straightValue);
        m_points.push_back(point);
    }
    m_doneItems.clear();
    for (int k = 1; m_items.HasItem(std::to_string(k) + "_DONE"); ++k)
        m_doneItems.push_back(m_items.GetItem(std::to_string(k) + "_DONE"));

    m_startsSound = GetSound("car_starts");
    m_brakingSound = GetSound("car_braking");
    m_workingSound = GetSound("car_working");
    m_popSound = GetSound("car_control_pop");
    m_finishingSound = GetSound("car_finishing");
    m_turningBackSound = GetSound("car_turning_back");

    m_screenRect = aRect(0, 0, 1024, 768);
    m_scrollX = m_scrollY = 0.f;
    m_holdItems.clear();
    std::vector<std::string> names;
    m_settings.GetSectionList(names, "Options", "HoldPos");
    for (const std::string& name : names)
        if (CSpyItem* item = FindItem(name))
            m_holdItems.push_back(item);
    m_scrollSpeed = m_settings.GetSectionFloatDef("Options", "Speed", 150.f);
}

void CDirections::Reset()
{
    CRoomBase::Reset();
    // Has to come before m_current is reset, since HideChoice finds the number to hide from
    // m_current.
    HideChoice();
    m_drive.reset();
    m_carSetupPending = true;
    m_arrived = false;
    m_current = -1;
    m_rightWay = true;
    m_returning = false;
    m_won = false;
    m_savedAngle = 0.f;
    m_keepAngleOnReturn = false;
    m_scrollX = m_scrollY = m_scrollLength = m_scrolledX = m_scrolledY = 0.f;
    const CSpyItem* small = FindItem("SMALL");
    const int band = small ? small->GetHeight() : 0;
    m_safeRect = aRect(0, band, 1024, 768 - band);
    m_carWidth = m_car ? m_car->GetWidthF() : 0.f;
    m_carHalfHeight = m_car ? m_car->GetHeightF() * 0.5f : 0.f;
    m_roomFlags[2] = 1;
}

void CDirections::Entry(CSpyItem* entryItem)
{
    // Done on the first entry after a Reset only. The map's right edge is put on the screen's
    // right edge: a map 2048 wide goes to x = -1024. The first drive is built after that move
    // because its curve takes the items' positions as they are then.
    if (m_carSetupPending) {
        m_carSetupPending = false;
        if (m_car)
            m_car->SetPivot(m_carWidth, m_carHalfHeight, false);
        const aVec2 target(float(m_screenRect.Right() - GetScaledWidth()), 0.f);
        CRoomBase::SetPosition(target, nullptr);
        PinHoldItems();
        SetTraectory(-1, true);
    }
    CRoomBase::Entry(entryItem);
}

void CDirections::Leave()
{
    StopSound(m_finishingSound);
    StopSound(m_workingSound);
    CRoomBase::Leave();
}

// Way -1 runs from P0 to the first point; the others start at the point m_current. If an end is
// missing or the way is unknown, it logs and returns before m_drive is touched, so an earlier
// drive stays in place.
void CDirections::SetTraectory(int32_t way, bool forward)
{
    CSpyItem* from = nullptr;
    CSpyItem* to = nullptr;
    const Point* point = m_current >= 0 && m_current < int32_t(m_points.size()) ? &m_points[m_current] : nullptr;
    switch (way) {
    case -1:
        from = FindItem("P0");
        to = m_points.empty() ? nullptr : m_points.front().item;
        break;
    case 0:
    case 1:
    case 2:
        if (point) {
            from = point->item;
            to = way == 0 ? point->left : way == 1 ? point->straight : point->right;
        }
        break;
    default:
        a_log("CDirections::SetTraectory Not correct index");
        return;
    }
    if (!from || !to) {
        a_log("CDirections::SetTraectory. No items for way %d at point %d", int(way), int(m_current));
        return;
    }
    auto drive = std::make_shared<StructMatchDone>();
    drive->curve.Clear();
    const aVec2 a = Centre(*from), b = Centre(*to);
    if (forward) {
        drive->curve.AddPoint(a.x, a.y);
        drive->curve.AddPoint(b.x, b.y);
    } else {
        // The drive back joins the same two centres in the other order.
        drive->curve.AddPoint(b.x, b.y);
        drive->curve.AddPoint(a.x, a.y);
    }
    drive->curve.StartWalk();
    drive->way = way;
    drive->forward = forward;
    m_drive = std::move(drive);
    StopSound(m_workingSound);
    PlayRoomSound(m_startsSound);
    m_length = float(m_drive->curve.GetLength());
    m_walked = 0.f;
}

// Only shows things, so HideChoice must have cleared the panel before. Captions are looked up by
// point number and side: at the third point the right one is "3_R".
void CDirections::ShowChoice(int32_t k)
{
    PlayRoomSound(m_popSound);
    if (m_choose)
        m_choose->SetVisible(true);
    const std::string n = std::to_string(m_current + 1);
    const Point* point = k >= 0 && k < int32_t(m_points.size()) ? &m_points[k] : nullptr;
    auto offer = [&](int32_t value, CSpyItem* button, CSpyItem* caption, const char* suffix) {
        if (!point || value == 0)
            return;
        if (button)
            button->SetVisible(true);
        if (caption) {
            caption->SetText(m_hub ? m_hub->GetString(n + suffix, GetName()) : std::u16string(), true);
            caption->SetVisible(true);
        }
    };
    if (point) {
        offer(point->rightValue, m_right, m_rightText, "_R");
        offer(point->leftValue, m_left, m_leftText, "_L");
        offer(point->straightValue, m_direct, m_directText, "_D");
    }
    m_choiceShown = true;
    if (CSpyItem* number = FindItem(std::to_string(k + 1) + "_NUM"))
        number->SetVisible(true);
}

void CDirections::HideChoice()
{
    for (CSpyItem* item : {m_choose, m_direct, m_directText, m_right, m_rightText, m_left, m_leftText})
        if (item)
            item->SetVisible(false);
    m_choiceShown = false;
    if (CSpyItem* number = FindItem(std::to_string(m_current + 1) + "_NUM"))
        number->SetVisible(false);
}

void CDirections::MoveRoomBy(float dx, float dy)
{
    // The hold items go back exactly where they were: subtracting each step
    // again would let them drift by the float error of many small steps.
    std::vector<aVec2> held;
    for (const CSpyItem* item : m_holdItems)
        held.push_back(item->GetPosition());
    CRoomBase::SetPosition(aVec2(m_origin.x + dx, m_origin.y + dy), nullptr);
    for (size_t i = 0; i < m_holdItems.size(); ++i)
        m_holdItems[i]->SetPosition(held[i], false);
}

void CDirections::SetScroll(float x, float y)
{
    m_scrollX = x;
    m_scrollY = y;
    m_scrollLength = std::sqrt(x * x + y * y);
    m_scrolledX = m_scrolledY = 0.f;
}

void CDirections::PinHoldItems()
{
    for (CSpyItem* item : m_holdItems)
        item->SetPosition(item->GetInitialPosition(), false);
}

// Changes the pending scroll, not the item, so that the item's position ends inside the safe area;
// its size is not counted. With a right edge of 1024, an item at x = 1100 and a scroll of -50
// would end at 1050, so the scroll becomes -76.
void CDirections::KeepInSafeArea(const CSpyItem& item)
{
    const aVec2 p = item.GetPosition();
    if (m_safeRect.Contains(int(p.x + m_scrollX), int(p.y + m_scrollY)))
        return;
    const float left = m_safeRect.x, top = m_safeRect.y;
    const float right = float(m_safeRect.Right()), bottom = float(m_safeRect.Bottom());
    if (p.x + m_scrollX < left)
        m_scrollX = left - p.x;
    else if (p.x + m_scrollX > right)
        m_scrollX = right - p.x;
    if (p.y + m_scrollY < top)
        m_scrollY = top - p.y;
    else if (p.y + m_scrollY > bottom)
        m_scrollY = bottom - p.y;
}

void CDirections::ScrollToPoint()
{
    const int32_t n = m_current + 1;
    if (CSpyItem* corner = FindItem("CORNER" + std::to_string(n))) {
        const aVec2 at = corner->GetPosition();
        // Brings the corner item to the screen's top left; a corner overrides the centring below.
        m_scrollX = -at.x;
        m_scrollY = -at.y;
    } else if (m_current >= 0 && m_current < int32_t(m_points.size()) && m_points[m_current].item) {
        const Point& point = m_points[m_current];
        const aVec2 at = point.item->GetPosition();
        // Centres the point on the 1024 x 768 screen, then limits the scroll so that no edge of
        // the map comes inside it. A map 2048 wide at x = -500 may go left to -1024 at most, so a
        // scroll of -700 becomes -524.
        m_scrollX = 512.f - float(point.item->GetWidth()) * 0.5f - at.x;
        m_scrollY = 384.f - float(point.item->GetHeight()) * 0.5f - at.y;
        const float w = GetScaledWidth(), h = GetScaledHeight();
        const float rx = m_origin.x, ry = m_origin.y;
        if (rx + m_scrollX < -(w - 1024.f))
            m_scrollX = -(w - 1024.f) - rx;
        else if (rx + m_scrollX > 0.f)
            m_scrollX = -rx;
        if (ry + m_scrollY < -(h - 768.f))
            m_scrollY = -(h - 768.f) - ry;
        else if (ry + m_scrollY > 0.f)
            m_scrollY = -ry;
        // Run after the edge limits, so keeping the ways' ends in view takes precedence over them,
        // and the left way, handled last, over the other two.
        for (CSpyItem* way : {point.straight, point.right, point.left})
            if (way)
                KeepInSafeArea(*way);
    }
    // Passes the final values through SetScroll to get the length and to zero the distance already
    // covered.
    SetScroll(m_scrollX, m_scrollY);
}

void CDirections::OnPuzzleWon()
{
    PlayRoomSound(GetSound("solve"));
    m_won = true;
    PuzzleRoom::OfferSolveButton(*this, false);
}

// The pivot is the middle of the car's right edge, and it is this spot that lies on the curve. A
// car 60 x 30 placed at (500, 300) gets the position (440, 285).
void CDirections::PlaceCar(float x, float y, float angle)
{
    if (!m_car)
        return;
    m_car->SetAngle(0.f, false);
    m_car->SetPosition(aVec2(x - m_carWidth, y - m_carHalfHeight), false);
    m_car->SetAngle(angle, false);
}

// The step is split by each axis's share of the length. For a scroll of (-300, 400), length 500,
// at speed 150 and dt 0.1 it is (-9, 12). A step longer than what remains is cut to it, so the
// view does not overshoot.
void CDirections::UpdateScroll(float dt)
{
    float stepX = m_scrollLength > 0.f ? dt * m_scrollX / m_scrollLength * m_scrollSpeed : 0.f;
    float stepY = m_scrollLength > 0.f ? dt * m_scrollY / m_scrollLength * m_scrollSpeed : 0.f;
    if (std::fabs(stepX) > std::fabs(m_scrollX - m_scrolledX))
        stepX = m_scrollX - m_scrolledX;
    if (std::fabs(stepY) > std::fabs(m_scrollY - m_scrolledY))
        stepY = m_scrollY - m_scrolledY;
    MoveRoomBy(stepX, stepY);
    m_scrolledX += stepX;
    m_scrolledY += stepY;
    // An axis is done once it matches to the whole pixel or has nothing left to move. The scroll
    // is cleared only when both are, which lets Update go on.
    const bool doneX = int(m_scrolledX) == int(m_scrollX) || stepX == 0.f;
    const bool doneY = int(m_scrolledY) == int(m_scrollY) || stepY == 0.f;
    if (doneX && doneY)
        m_scrollX = m_scrollY = 0.f;
}

void CDirections::FinishDrive()
{
    m_drive.reset();
    // The right way was driven: only here does m_current advance. Past the last point there is no
    // scroll, and Update waits to declare the win.
    if (m_rightWay && !m_returning) {
        m_arrived = true;
        ++m_current;
        if (m_current < int32_t(m_points.size())) {
            if (m_workingSound)
                m_workingSound->Play(true, false);
            ScrollToPoint();
        }
    } else if (m_rightWay) {
        // Back from a wrong way: m_current is unchanged, so the same choice is offered again, with
        // the car turned as it stood before.
        m_arrived = true;
        if (m_car && !m_keepAngleOnReturn)
            m_car->SetAngle(m_savedAngle, false);
        m_keepAngleOnReturn = false;
        if (m_workingSound)
            m_workingSound->Play(true, false);
    } else {
        ShowMessage("NOT_RIGHT_MSG", true);
        // The way back needs m_current still at the point where the choice was made. Setting both
        // flags afterwards marks the new drive as a return, so its end takes the branch above
        // instead of this one.
        SetTraectory(m_chosenWay, false);
        m_rightWay = true;
        m_returning = true;
        PlayRoomSound(m_turningBackSound);
    }
}

void CDirections::UpdateDrive(float dt)
{
    if (!m_drive)
        return;
    const int32_t count = int32_t(m_points.size());
    m_walked += m_drive->speed * dt;
    // The last fifth of the way: at speed 100 on a length of 500 it begins after four seconds. The
    // finishing sound and the two items belong to the right way out of the last point alone.
    if (m_length > 0.f && m_walked / m_length > 0.8f) {
        if (m_current + 1 < count) {
            PlayOnce(m_brakingSound);
            StopSound(m_startsSound);
        } else if (m_current + 1 == count && m_rightWay && !m_returning) {
            PlayOnce(m_finishingSound);
            StopSound(m_startsSound);
            for (const char* name : {"PACIFIC", "LIGHTHOUSE"})
                if (CSpyItem* item = FindItem(name))
                    item->SetVisible(true);
        }
    }
    if (m_drive->curve.Walk(m_drive->speed * dt) == aCurve::Finished) {
        FinishDrive();
        return;
    }
    float x = 0.f, y = 0.f, direction = 0.f;
    m_drive->curve.GetPosition(x, y, &direction);
    PlaceCar(x, y, -direction);
}

uint32_t CDirections::Update(float dt, bool paused)
{
    // Paused sounds are included as well as playing ones, so that they are resumed when the pause
    // ends.
    for (aSound* sound : {m_startsSound, m_brakingSound, m_workingSound, m_popSound, m_finishingSound,
                          m_turningBackSound})
        if (Playing(sound) || (sound && sound->GetPause()))
            sound->SetPause(paused);
    if (paused)
        return CRoomBase::Update(dt, paused);

    if (IsScrolling()) {
        UpdateScroll(dt);
    } else {
        bool skip = false;
        // After the win the completion item waits until the solve sound has ended.
        if (m_won) {
            aSound* solve = GetSound("solve");
            if (Playing(solve))
                skip = true;
            else if (CSpyItem* done = FindItem("PUZZLE_COMPLITE"))
                done->SetVisible(true);
        }
        if (!skip) {
            UpdateDrive(dt);
            // Clearing m_arrived makes the choice appear once per arrival. Past the last point it
            // stays set, so this is asked every frame until the finishing sound ends; m_won then
            // stops a second win.
            if (!m_won && m_scrollX == 0.f && m_scrollY == 0.f && m_arrived) {
                if (m_current < int32_t(m_points.size())) {
                    ShowChoice(m_current);
                    m_arrived = false;
                    m_returning = false;
                } else if (!Playing(m_finishingSound)) {
                    OnPuzzleWon();
                }
            }
        }
    }
    return CRoomBase::Update(dt, paused);
}

bool CDirections::OnClick(float dt)
{
    // No way may be chosen during a scroll: the curve would be built from positions that are still
    // moving.
    if (IsScrolling())
        return false;
    if (!m_won && m_pressed && m_focusedItem && m_choiceShown && m_current >= 0 &&
        m_current < int32_t(m_points.size())) {
        const Point& point = m_points[m_current];
        int32_t way = -1, value = 0;
        if (m_focusedItem == m_direct)
            way = 1, value = point.straightValue;
        else if (m_focusedItem == m_right)
            way = 2, value = point.rightValue;
        else if (m_focusedItem == m_left)
            way = 0, value = point.leftValue;
        if (way >= 0) {
            SetTraectory(way, true);
            m_keepAngleOnReturn = false;
            m_chosenWay = way;
            m_rightWay = value == 2;
            HideChoice();
            if (m_rightWay) {
                if (m_current < int32_t(m_doneItems.size()))
                    m_doneItems[m_current]->SetVisible(true);
            } else if (m_car) {
                // The new drive has not moved the car yet, so this is still the angle it arrived
                // with, which FinishDrive restores after the way back.
                m_savedAngle = m_car->GetAngle();
            }
        }
    }
    return CRoomBase::OnClick(dt);
}

void CDirections::Cheat()
{
    // The running drive, its arrival and a pending scroll go first: the solved
    // room must not drive on, show the wrong-way message or scroll away.
    m_drive.reset();
    m_arrived = false;
    m_returning = false;
    m_keepAngleOnReturn = false;
    m_scrollX = m_scrollY = m_scrollLength = m_scrolledX = m_scrolledY = 0.f;
    OnPuzzleWon();
    // Brings the room's origin to (0, 0). P10's position is read only after this, so the car is
    // placed by where the point lies once the map has moved.
    MoveRoomBy(-m_origin.x, -m_origin.y);
    for (const char* name : {"PACIFIC", "LIGHTHOUSE"})
        if (CSpyItem* item = FindItem(name))
            item->SetVisible(true);
    HideChoice();
    for (aSound* sound : {m_startsSound, m_brakingSound, m_workingSound, m_finishingSound, m_turningBackSound})
        StopSound(sound);
    if (CSpyItem* last = FindItem("P10")) {
        const aVec2 at = last->GetPosition();
        if (m_car) {
            m_car->SetAngle(0.f, false);
            m_car->SetPosition(aVec2(at.x - m_carWidth, at.y - m_carHalfHeight), false);
            m_car->SetAngle(1.5f, false);
        }
    }
    for (CSpyItem* item : m_doneItems)
        item->SetVisible(true);
    CRoomBase::Cheat();
}
