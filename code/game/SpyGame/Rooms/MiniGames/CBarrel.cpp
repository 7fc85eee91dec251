/*
 * Runs a room where clicks take floating items out one by one until three are gone. AfterLoadInit
 * looks up the water items and sounds, and Reset collects the apples. OnClick hands an accepted
 * apple to TakeApple, which queues it for the fade that Update carries on through FadeStep. The
 * three lists hold plain pointers to the room's items, so Serialize stores them as names and looks
 * the items up again on loading. The count of apples taken decides whether a press can take
 * another or only learns that the barrel is empty.
 */
#include "game/SpyGame/Rooms/MiniGames/CBarrel.h"

#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/sound/aSerializeSound.h"
#include "umbr/sound/aSound.h"

#include <algorithm>

namespace {

const bool registeredCBarrel = GetRoomClassRegistry().Register(CBarrel::GetClassStaticName(), &CBarrel::Create);

// Put before an apple's name, this gives the name of its decal: "APPLE2" goes with
// "#N_NAKL_APPLE2".
const std::string DecalPrefix = "#N_NAKL_";
// The room whose restore list strikes the caught apple.
const std::string BarrelSquare = "TownSquare";

} // namespace

std::unique_ptr<CRoomBase> CBarrel::Create() { return std::make_unique<CBarrel>(); }

CBarrel::CBarrel() = default;

CBarrel::~CBarrel() = default;

void CBarrel::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    // Cleared before the section is looked for, so settings without "WaterLevel" leave no water
    // items from an earlier call.
    m_waterItems.clear();
    if (m_settings.SelectSection("WaterLevel")) {
        std::vector<std::string> names;
        aOptionsFile::SplitToList(names, m_settings.GetValue("items"));
        m_waterItems = Items(names);
    }
    m_waterSound = GetSound("barrel_water");
    m_ringSound = GetSound("barrel_ring");
    m_solveSound = GetSound("solve");
}

void CBarrel::Reset()
{
    m_apples = PuzzleRoom::NumberedItems(*this, "APPLE%d", 1);
    // Items still fading are dropped from the list, or FadeStep would go on lowering their alpha
    // in the new game.
    m_fadingItems.clear();
    m_applesTaken = 0;
    CRoomBase::Reset();
}

void CBarrel::Leave()
{
    CRoomBase::Leave();
    if (m_ringSound && m_ringSound->IsPlaying())
        m_ringSound->Stop();
}

uint32_t CBarrel::Update(float dt, bool paused)
{
    // The fade ignores the paused flag and goes on while the room is paused.
    FadeStep(dt);
    return CRoomBase::Update(dt, paused);
}

// Alpha falls by dt a call: from 1 with a dt of 0.25 an item goes to 0.75, 0.5 and 0.25, and the
// fourth call hides it.
void CBarrel::FadeStep(float dt)
{
    for (auto it = m_fadingItems.begin(); it != m_fadingItems.end(); ++it) {
        const float alpha = (*it)->GetAlpha() - dt;
        if (alpha > 0.f) {
            (*it)->SetAlpha(alpha, false);
            continue;
        }
        // One item leaves the list a frame.
        (*it)->SetVisible(false);
        // Erasing invalidates the iterator, so the loop must end here. Items further down the list
        // miss this frame's step and go on fading in the next.
        m_fadingItems.erase(it);
        return;
    }
}

bool CBarrel::OnClick(float dt)
{
    const CSpyItem* taken = FindItem("APPLE_TAKEN");
    // No apple can be taken while "APPLE_TAKEN" shows. TakeApple disables the apple it takes, so a
    // second click on one that is still fading doesn't count again.
    if (m_applesTaken < ApplesToTake && PuzzleRoom::LeftPressed() && !(taken && taken->IsVisible()) &&
        m_focusedItem && !m_focusedItem->IsDisabled() &&
        std::find(m_apples.begin(), m_apples.end(), m_focusedItem) != m_apples.end()) {
        TakeApple(*m_focusedItem);
        return true;
    }
    // Emptied, the barrel stays open and says so to a press on its water or
    // where its apples floated.
    if (m_applesTaken >= ApplesToTake && PuzzleRoom::LeftPressed() && InBarrel(m_mouseX, m_mouseY)) {
        ShowMessage("BarrelEmpty", true);
        return true;
    }
    return CRoomBase::OnClick(dt);
}

bool CBarrel::InBarrel(int x, int y) const
{
    // Tests the plain rectangle of position and size and not visibility, because the apples are
    // hidden by the time the barrel is empty.
    const auto on = [x, y](const CSpyItem* item) {
        const aVec2 at = item->GetPosition();
        return aRect(int(at.x), int(at.y), item->GetWidth(), item->GetHeight()).Contains(x, y);
    };
    return std::any_of(m_apples.begin(), m_apples.end(), on) ||
           std::any_of(m_waterItems.begin(), m_waterItems.end(), on);
}

void CBarrel::TakeApple(CSpyItem& apple)
{
    apple.SetDisabled(true);
    apple.SetCursorName("default");
    for (CSpyItem* water : m_waterItems) {
        aVec2 at = water->GetPosition();
        at.y += 1.f;
        water->SetPosition(at, false);
    }
    PuzzleRoom::PlaySound(m_waterSound);
    FadeOut(apple);
    // The count rises before the test: the first and second apples fall through to "AppleBobbed",
    // and the third runs this block and returns.
    if (++m_applesTaken == ApplesToTake) {
        // The rest go out with the third at once, the ones still fading too:
        // the barrel is empty when it says so.
        for (CSpyItem* other : m_apples) {
            other->SetDisabled(true);
            other->SetCursorName("default");
            other->SetVisible(false);
            if (m_items.HasItem(DecalPrefix + other->GetName()))
                FindItem(DecalPrefix + other->GetName())->SetVisible(false);
        }
        for (CSpyItem* fading : m_fadingItems)
            fading->SetVisible(false);
        // With the list empty, FadeStep has nothing left to do for the items just hidden.
        m_fadingItems.clear();
        PuzzleRoom::PlaySound(m_solveSound);
        ShowItem("APPLE_TAKEN", true);
        // The square's restore list is only there once the square is seen.
        const bool listSeen = m_personage && m_personage->GetRoomEnterCount(BarrelSquare) > 0;
        ShowMessage(listSeen ? "AppleCaught" : "AppleCaught_NoList", true);
        return;
    }
    ShowMessage("AppleBobbed", true);
}

void CBarrel::FadeOut(CSpyItem& apple)
{
    m_fadingItems.push_back(&apple);
    // An apple may float without a decal.
    if (m_items.HasItem(DecalPrefix + apple.GetName()))
        m_fadingItems.push_back(FindItem(DecalPrefix + apple.GetName()));
}

std::vector<std::string> CBarrel::Names(const std::vector<CSpyItem*>& items)
{
    std::vector<std::string> names;
    for (const CSpyItem* item : items)
        names.push_back(item->GetName());
    return names;
}

// Keeps the order of the names and skips unknown ones, so the result holds no null pointers and
// may be shorter than the input.
std::vector<CSpyItem*> CBarrel::Items(const std::vector<std::string>& names)
{
    std::vector<CSpyItem*> items;
    for (const std::string& name : names)
        if (CSpyItem* item = m_items.HasItem(name) ? FindItem(name) : nullptr)
            items.push_back(item);
    return items;
}

void CBarrel::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    SerializeBase<CRoomBase>(unit, *this);
    // Loading replaces both lists (Reset has filled the apples already) and
    // drops names the room lacks.
    std::vector<std::string> apples = Names(m_apples);
    SerializeStringVector(unit, apples);
    std::vector<std::string> fading = Names(m_fadingItems);
    SerializeStringVector(unit, fading);
    if (unit.mode == aSerializeUnit::MODE_LOAD) {
        m_apples = Items(apples);
        m_fadingItems = Items(fading);
    }
    uint32_t taken = uint32_t(m_applesTaken);
    unit.SerializeSize(taken);
    // The limit is applied while the value is still unsigned, so a stored 7 becomes 3 and a huge
    // one can't turn negative.
    m_applesTaken = int32_t(std::min<uint32_t>(taken, ApplesToTake));
    SerializeSound(unit, m_waterSound);
    SerializeSound(unit, m_ringSound);
    SerializeSound(unit, m_solveSound);
}
