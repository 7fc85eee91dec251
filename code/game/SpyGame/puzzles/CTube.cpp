/*
 * Ties a tube picture, its contents and a hung label together so that they move as one, and turns
 * presses into notices for the delegate. Whether the tube is filled is not a field of its own: it
 * is the visibility of the contents item. OnClick fetches the mouse position and passes it to
 * OnClickAt, which tests the hit and tells the delegate twice, in a fixed order.
 */
#include "game/SpyGame/puzzles/CTube.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemManager.h"

#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/sound/aSound.h"

CTube::CTube(CRoomBase* room, const std::string& section) : CPuzzleControl(room) { ReadFromIniFile(section); }

CTube::~CTube() = default;

void CTube::ReadFromIniFile(const std::string& section)
{
    if (aOptionsFile* options = SelectSection(section)) {
        CSpyItemManager* items = m_room->GetItemManager();
        const auto take = [&](const char* key) {
            const std::string name = options->GetValue(key);
            // An item the room doesn't have becomes null, which the other methods check for.
            return items->HasItem(name) ? FindItem(name) : nullptr;
        };
        m_tubeItem = take("tubeItem");
        m_chemicalItem = take("chemicalItem");
        m_rightLabel = take("rightLabel");
    }
    m_fillSound = FindSound("lab_microscope_dropper_on2");
}

aVec2 CTube::GetPosition() const { return m_tubeItem ? m_tubeItem->GetPosition() : aVec2(0.f, 0.f); }

void CTube::MoveTo(const aVec2& point)
{
    if (!m_tubeItem)
        return;
    const aVec2 at = m_tubeItem->GetPosition();
    // The shift is worked out once, before the tube itself moves. Going from (100, 50) to (160,
    // 50) adds 60 to each x, so a label at (110, 80) lands at (170, 80).
    const aVec2 d(point.x - at.x, point.y - at.y);
    for (CSpyItem* item : {m_tubeItem, m_chemicalItem, m_label})
        if (item) {
            const aVec2 from = item->GetPosition();
            item->SetPosition(aVec2(from.x + d.x, from.y + d.y), false);
        }
}

void CTube::ShowChemical()
{
    // A tube without contents item stays empty.
    if (m_chemicalItem)
        m_chemicalItem->SetVisible(true);
}

bool CTube::HasChemical() const { return m_chemicalItem && m_chemicalItem->IsVisible(); }

void CTube::AttachLabel(CSpyItem* label)
{
    if (!m_tubeItem)
        return;
    // The label that hung here before is neither hidden nor moved; the caller has to place it.
    m_label = label;
    if (!label)
        return;
    const aVec2 at = m_tubeItem->GetPosition();
    // A tube 40 wide with a label 30 wide gives an offset of 5.
    const int half = (int(m_tubeItem->GetWidth()) - int(label->GetWidth())) / 2;
    label->SetPosition(static_cast<int16_t>(int(at.x) + half), static_cast<int16_t>(int(at.y) + 30), false);
    label->SetVisible(true);
}

void CTube::OnClick(CSpyItem* carried)
{
    int x = 0, y = 0;
    if (aInputServer* input = aInputServer::Get())
        input->GetMousePos(x, y);
    OnClickAt(x, y, carried);
}

void CTube::OnClickAt(int x, int y, CSpyItem* carried)
{
    if (!m_tubeItem || !m_tubeItem->HitTest(x, y))
        return;
    // The sound is decided before the notices, since the delegate may fill the tube in answer and
    // HasChemical would then be true.
    if (carried && carried->GetName() == "PIPETKA_COFFEE" && !HasChemical() && m_fillSound)
        m_fillSound->Play(false, false);
    // This notice comes first so that the delegate can note the label now on the tube before the
    // second one replaces it.
    Tell([&](CTubeDelegate& d) { d.OnTubeClicked(this, carried); });
    Tell([&](CTubeDelegate& d) { d.OnItemAppliedToTube(this, carried); });
}

void CTube::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    std::string name = m_label ? m_label->GetName() : std::string();
    // The label is saved by name, because a pointer means nothing in a later run; loading looks
    // the item up again.
    SerializeString(unit, name);
    if (unit.mode == aSerializeUnit::MODE_LOAD)
        m_label = !name.empty() && m_room->GetItemManager()->HasItem(name) ? FindItem(name) : nullptr;
    SerializeValue(unit, m_place);
}
