/*
 * Runs a two-step puzzle played with items held on the cursor. AfterLoadInit looks up the corner
 * items and the label, and the click handlers then work from those pointers. Each TWEEZERS click
 * hides one corner, and the click that leaves none visible sets m_labelFree. That flag gates the
 * second step, where TEST_KIT on the label hides it and shows the finished items. Plain clicks
 * only choose a message from the same state and change no progress.
 */
#include "game/SpyGame/Rooms/MiniGames/TolvarCabinLabel.h"

#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"

#include <algorithm>

namespace {

// The initializer is here for its side effect: it registers the factory during static
// initialization, and nothing in this file reads the constant.
const bool registeredTolvarCabinLabel =
    GetRoomClassRegistry().Register(TolvarCabinLabel::GetClassStaticName(), &TolvarCabinLabel::Create);

} // namespace

std::unique_ptr<CRoomBase> TolvarCabinLabel::Create() { return std::make_unique<TolvarCabinLabel>(); }

TolvarCabinLabel::TolvarCabinLabel() { m_roomFlags[2] = 0; }

TolvarCabinLabel::~TolvarCabinLabel() = default;

void TolvarCabinLabel::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    // Cleared first, because a second call would otherwise list each corner twice and PinsLeft
    // would count it twice. Names that are not found are left out, so the list holds no null
    // pointers.
    m_corners.clear();
    for (const char* name : {"1", "2", "3", "4"})
        if (CSpyItem* corner = FindItem(name))
            m_corners.push_back(corner);
    m_label = FindItem("LABEL");
}

void TolvarCabinLabel::Reset()
{
    CRoomBase::Reset();
    m_labelFree = false;
}

bool TolvarCabinLabel::IsCorner(const CSpyItem* item) const
{
    return item && std::find(m_corners.begin(), m_corners.end(), item) != m_corners.end();
}

// A corner counts while it is visible, so hiding the item is what records the cut; there is no
// separate counter to keep in step.
int32_t TolvarCabinLabel::PinsLeft() const
{
    return int32_t(std::count_if(m_corners.begin(), m_corners.end(),
                                 [](const CSpyItem* corner) { return corner->IsVisible(); }));
}

bool TolvarCabinLabel::OnClickWithItem(float dt)
{
    if (!PuzzleRoom::LeftPressed() || !m_focusedItem)
        return CRoomBase::OnClickWithItem(dt);
    if (IsCorner(m_focusedItem) && PuzzleRoom::IsNamed(m_itemOnCursor, "TWEEZERS")) {
        m_focusedItem->SetVisible(false);
        PuzzleRoom::PlaySound(GetSound("oldhouse_note_cut"));
        // Counted after the corner is hidden, so the last cut sees zero. With four corners, the
        // first cut leaves 3 and the flag stays false; the fourth leaves 0 and frees the label.
        m_labelFree = PinsLeft() == 0;
        ShowMessage(m_labelFree ? "MSG_LABEL_FREE" : "MSG_PIN_OUT", true);
        if (m_labelFree) {
            m_entryWordEnds = true; // the tool did its work, and goes back
            ReleaseItemOnCursor(false);
        }
        return true;
    }
    // The tweezers beside a pin, or with no pin left: said what they are for here.
    if (PuzzleRoom::IsNamed(m_itemOnCursor, "TWEEZERS")) {
        ShowMessage(m_labelFree ? "MSG_TWEEZERS_NO_PINS" : "MSG_TWEEZERS_ON_PINS", true);
        return true;
    }
    if (m_label && m_focusedItem == m_label && PuzzleRoom::IsNamed(m_itemOnCursor, "TEST_KIT")) {
        // The early return keeps the kit on the cursor and the label in place until the corners
        // are gone.
        if (!m_labelFree) {
            ShowMessage("MSG_KIT_ON_PINNED", true);
            return true;
        }
        m_label->SetVisible(false);
        m_entryWordEnds = true; // the tool did its work, and goes back
        ReleaseItemOnCursor(false);
        ShowItem("LABEL_DONE", true);
        ShowItem("ALL_DONE", true);
        ShowMessage("MSG_LABEL_TAKEN", true);
        PuzzleRoom::PlaySound(GetSound("oldhouse_note_cut_take"));
        return true;
    }
    return CRoomBase::OnClickWithItem(dt);
}

bool TolvarCabinLabel::OnClick(float dt)
{
    // The label and its pins tell the next step: the pins, then the test kit.
    const bool onLabel = m_focusedItem && (IsCorner(m_focusedItem) || m_focusedItem == m_label);
    if (PuzzleRoom::LeftPressed() && onLabel) {
        // Three wordings: free, untouched, or partly cut. With four corners found, 4 visible gives
        // MSG_ABOUT_LABEL, while 3 gives MSG_ABOUT_LABEL_LOOSE.
        if (m_labelFree)
            ShowMessage("MSG_ABOUT_LABEL_FREE", true);
        else
            ShowMessage(PinsLeft() == int32_t(m_corners.size()) ? "MSG_ABOUT_LABEL" : "MSG_ABOUT_LABEL_LOOSE", true);
        ShowItem("CLICK_LABEL", true);
    } else if (PuzzleRoom::LeftPressed() && PuzzleRoom::IsNamed(m_focusedItem, "LABEL_DONE")) {
        ShowMessage("MSG_LABEL_TAKEN", true);
    }
    return CRoomBase::OnClick(dt);
}

void TolvarCabinLabel::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    // The base block comes first and the flag second; loading goes through the same calls, so
    // changing this order breaks existing saves.
    aSerialize::SerializeBase<CRoomBase>(unit, *this);
    aSerialize::SerializeValue(unit, m_labelFree);
}
