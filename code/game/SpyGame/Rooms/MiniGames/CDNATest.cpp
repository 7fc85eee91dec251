/*
 * Runs a puzzle of slides that can be flipped two ways and dragged, won by dropping one win slide
 * on the other while both face alike. SetPosition deals the slides and draws their facing, OnClick
 * picks one up or starts a flip, and Update plays the flips and settles the drop once the mouse
 * button is up. Each slot holds the facing of its slide as two bits, which are copied to the
 * item's tag for comparison. The win is not kept in a field: it is the visibility of the WINPUZZLE
 * item.
 */
#include "game/SpyGame/Rooms/MiniGames/CDNATest.h"

#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_string.h"
#include "umbr/sound/aSound.h"
#include "umbr/util/aRandom.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const bool registeredCDNATest = GetRoomClassRegistry().Register(CDNATest::GetClassStaticName(), &CDNATest::Create);

// The left button held or pressed this frame.
bool LeftDown()
{
    auto* input = aInputServer::Get();
    // Without an input server the button counts as up, so a drag under way ends at the next
    // unpaused Update.
    if (!input)
        return false;
    const int state = input->GetMouseButtonState(aInputServer::Left);
    return state == 2 || state == 3;
}

std::string NameOf(const CSpyItem* item) { return item ? item->GetName() : std::string(); }

} // namespace

std::unique_ptr<CRoomBase> CDNATest::Create() { return std::make_unique<CDNATest>(); }

CDNATest::~CDNATest() = default;

// The three items are saved by name and found again through the room, so a slot has to be built
// with its room before it is loaded.
void CDNATest::cSlotCard::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    std::string names[3] = {NameOf(card), NameOf(buttonV), NameOf(buttonH)};
    for (std::string& name : names)
        SerializeString(unit, name);
    if (unit.mode == aSerializeUnit::MODE_LOAD && room) {
        card = room->FindItem(names[0]);
        buttonV = room->FindItem(names[1]);
        buttonH = room->FindItem(names[2]);
    }
    SerializeValue(unit, scaleX);
    SerializeValue(unit, scaleY);
    SerializeValue(unit, flipV);
    SerializeValue(unit, flipH);
    SerializeValue(unit, flippingV);
    SerializeValue(unit, flippedHalfV);
    SerializeValue(unit, flippingH);
    SerializeValue(unit, flippedHalfH);
    SerializeValue(unit, blocked);
}

// A dragged slide goes back to its slot (the save empties the cursor after
// this, which would leave it hidden for good).
bool CDNATest::PutCarriedBack()
{
    if (!m_heldCard || !m_holding)
        return false;
    PutBack();
    return true;
}

void CDNATest::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    SerializeBase<CRoomBase>(unit, *this);
    uint32_t count = uint32_t(m_slots.size());
    // Saving writes the number of slots; loading overwrites count with the saved number, which is
    // then compared with the slots already built.
    unit.SerializeSize(count);
    // The slots are built from the room data; a save of another layout is refused.
    if (unit.mode == aSerializeUnit::MODE_LOAD && count != m_slots.size())
        throw aSerializeException(EXC_SIZE_TYPE);
    for (cSlotCard& slot : m_slots)
        SerializeChild(unit, slot);
    // A slide's tag is not part of its item's save: it faces as its slot was saved.
    if (unit.mode == aSerializeUnit::MODE_LOAD)
        for (cSlotCard& slot : m_slots)
            if (slot.card)
                slot.card->SetTag(slot.flipV | slot.flipH);
}

void CDNATest::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;

    m_dnaCards.clear();
    m_winCards.clear();
    m_slots.clear();
    std::string slotName;
    if (m_extSettings.SelectSection("SETUP")) {
        // Both lists are read the same way. A name without an item is left out, so a list can be
        // shorter than its setting.
        for (auto [key, list] : {std::pair{"DNACards", &m_dnaCards}, std::pair{"WINCards", &m_winCards}}) {
            std::vector<std::string> names;
            a_split(m_extSettings.GetValue(key), ", ", names);
            for (const std::string& name : names)
                if (!name.empty())
                    if (CSpyItem* item = FindItem(name))
                        list->push_back(item);
        }
        m_flipSpeedV = m_extSettings.GetFloatDef("speedFlipV", 1.f);
        m_flipSpeedH = m_extSettings.GetFloatDef("speedFlipH", 1.f);
        slotName = m_extSettings.GetValue("SlotName");
    }
    // Sections are numbered from 1 and the first gap ends the loop: with numbers 1, 2 and 4
    // present, two slots are made.
    for (int n = 1; !slotName.empty() && m_extSettings.SelectSection(slotName + std::to_string(n)); ++n) {
        cSlotCard slot(this);
        slot.card = FindItem(m_extSettings.GetValue("CARD"));
        slot.buttonV = FindItem(m_extSettings.GetValue("BTN_V"));
        slot.buttonH = FindItem(m_extSettings.GetValue("BTN_H"));
        m_slots.push_back(slot);
    }
    m_matchWrongSound = GetSound("dna_slides_match_wrong");
    m_matchRightSound = GetSound("dna_slides_match_right");
    m_flipSound = GetSound("dna_slides_flip");
    m_getSound = GetSound("dna_slides_get");
    m_putSound = GetSound("dna_slides_put");
}

void CDNATest::Reset()
{
    CRoomBase::Reset();
    m_heldCard = nullptr;
    m_holding = false;
    // Slots a hint blocked in the last game take part again.
    for (cSlotCard& slot : m_slots) {
        // Flips cut short by the reset are dropped as well, or they would run on in the new game.
        slot.blocked = false;
        slot.flippingV = slot.flippedHalfV = slot.flippingH = slot.flippedHalfH = false;
    }
}

bool CDNATest::IsWon()
{
    CSpyItem* won = FindItem("WINPUZZLE");
    return won && won->IsVisible();
}

// Only the first two entries of the list count as win slides, however long it is; null is not one.
bool CDNATest::IsWinCard(const CSpyItem* item) const
{
    const size_t used = std::min<size_t>(m_winCards.size(), 2);
    return item && std::find(m_winCards.begin(), m_winCards.begin() + long(used), item) != m_winCards.begin() + long(used);
}

void CDNATest::Entry(CSpyItem* entryItem)
{
    PuzzleRoom::OfferSolveButton(*this, !IsWon());
    CRoomBase::Entry(entryItem);
}

// Each call deals and turns the slides anew. The deal comes first, because it decides which slide
// each slot reads its scale from and sets the tag on.
void CDNATest::SetPosition(const aVec2& point, const aRect* rect)
{
    CRoomBase::SetPosition(point, rect);
    DealCards();
    for (cSlotCard& slot : m_slots) {
        if (!slot.card)
            continue;
        const aVec2 scale = slot.card->GetScale();
        slot.scaleX = scale.x;
        slot.scaleY = scale.y;
        // The vertical flip is 0 or 1 and the horizontal one 0 or 2, so the two join without
        // overlap: 1 and 2 give tag 3, a slide turned both ways.
        slot.flipV = a_rand() & 1;
        slot.flipH = (a_rand() & 1) * 2;
        slot.card->SetTag(slot.flipV | slot.flipH);
        slot.flippingV = slot.flippedHalfV = slot.flippingH = slot.flippedHalfH = false;
    }
    // The pair never starts alike: the second slide of a drawn alike pair is turned upside down.
    if (m_winCards.size() >= 2 && m_winCards[0] && m_winCards[1] && m_winCards[0]->GetTag() == m_winCards[1]->GetTag())
        for (cSlotCard& slot : m_slots)
            if (slot.card == m_winCards[1]) {
                // If both drew tag 2, the second becomes 3. The slot's value is changed along with
                // the tag, since AnimateSlot copies the slot's value to the slide again.
                slot.flipV ^= 1;
                slot.card->SetTag(slot.flipV | slot.flipH);
            }
}

void CDNATest::DealCards()
{
    std::vector<CSpyItem*> cards = m_dnaCards;
    const size_t n = cards.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        // The partner is drawn from the places after i, not from i itself, so no slide ends in the
        // place it started from. With 4 slides and i = 1, the remainder by 2 gives place 2 or 3.
        const size_t j = i + 1 + size_t(a_rand()) % (n - 1 - i);
        std::swap(cards[i], cards[j]);
    }
    if (m_slots.size() < n)
        a_log("CDNATest::DealCards. %d slides for %d slots: only the first %d are dealt", int(n), int(m_slots.size()),
              int(m_slots.size()));
    for (size_t i = 0; i < n && i < m_slots.size(); ++i) {
        // Places come from the unshuffled list and slides from the shuffled copy. Place i belongs
        // to slot i, so the slots and the DNACards setting must be in the same order.
        const aVec2 home = m_dnaCards[i]->GetInitialPosition();
        cards[i]->SetPosition(aVec2(home.x + m_origin.x, home.y + m_origin.y), true);
        m_slots[i].card = cards[i];
    }
}

// Needs the slide still on the cursor and the target still in focus, so it has to run before the
// cursor is emptied. A match also plays its sound here.
bool CDNATest::CheckMatch()
{
    CSpyItem* held = m_itemOnCursor;
    CSpyItem* target = m_focusedItem;
    if (!held || !target || !IsWinCard(target) || target->IsLocked() || !IsWinCard(held))
        return false;
    if (held->GetTag() != target->GetTag())
        return false;
    const aVec2 a = held->GetScale(), b = target->GetScale();
    // Exact comparison is enough, because a finished flip sets the scale back to exactly 1, while
    // a slide in mid-flip has another value and does not match.
    if (a.x != b.x || a.y != b.y)
        return false;
    PlayRoomSound(m_matchRightSound ? m_matchRightSound : m_matchWrongSound);
    return true;
}

void CDNATest::ShowSlotButtons(bool show)
{
    // The buttons of a slot blocked by a hint stay hidden even when the others are shown.
    for (cSlotCard& slot : m_slots)
        for (CSpyItem* button : {slot.buttonV, slot.buttonH})
            if (button)
                button->SetVisible(show && !slot.blocked);
}

// Ends a drag without testing for a match: the slide returns to where it was picked up.
void CDNATest::PutBack()
{
    SetItemOnCursor(nullptr, nullptr, nullptr, false);
    if (m_heldCard) {
        m_heldCard->SetPosition(m_heldOrigin, true);
        m_heldCard->SetVisible(true);
    }
    m_heldCard = nullptr;
    m_holding = false;
    ShowSlotButtons(!IsWon());
}

bool CDNATest::OnClick(float dt)
{
    CSpyItem* focused = m_focusedItem;
    if (m_pressed && focused && !IsWon()) {
        for (cSlotCard& slot : m_slots) {
            if (slot.blocked)
                continue;
            if (focused == slot.card && !slot.card->IsLocked()) {
                m_heldCard = slot.card;
                // Remembered for a drop that does not match and for PutBack.
                m_heldOrigin = slot.card->GetPosition();
                m_holding = true;
                // The slide keeps its distance from the mouse: at x 200 with the mouse at 230 the
                // offset is -30, so it does not jump when picked up.
                const aVec2 at = slot.card->GetPosition();
                SetItemOnCursor(slot.card, nullptr,
                                std::make_shared<aVec2>(at.x - float(m_mouseX), at.y - float(m_mouseY)), false);
                ShowSlotButtons(false);
                PlayRoomSound(m_getSound);
                return true;
            }
            if (focused == slot.buttonH || focused == slot.buttonV) {
                bool& flipping = focused == slot.buttonH ? slot.flippingH : slot.flippingV;
                // A click during the same flip is taken but changes nothing. The two flips have
                // separate flags and can run together.
                if (!flipping) {
                    flipping = true;
                    PlayRoomSound(m_flipSound);
                }
                return true;
            }
        }
    }
    return CRoomBase::OnClick(dt);
}

namespace {

// One flip's step: the scale runs from 1 down to -1, the picture mirrors
// when it passes 0, and at -1 the flip is over.
void StepFlip(bool& flipping, bool& flippedHalf, float& scale, int32_t& flip, int32_t mirror, float speed, float dt)
{
    if (!flipping)
        return;
    scale -= dt * speed;
    // flippedHalf lets the facing change once per flip; without it the bit would toggle on every
    // frame below 0. Going from 0.05 to -0.05 toggles it.
    if (scale < 0.f && !flippedHalf) {
        flip ^= mirror;
        flippedHalf = true;
    }
    // Setting the scale from below -1 to 1 hardly shows, since AnimateSlot uses the absolute
    // value. One long step from 0.5 to -1.2 passes both tests and still mirrors the slide.
    if (scale < -1.f) {
        scale = 1.f;
        flipping = flippedHalf = false;
    }
}

} // namespace

void CDNATest::AnimateSlot(cSlotCard& slot, float dt)
{
    // The vertical flip shrinks the height and owns bit 1, the horizontal one shrinks the width
    // and owns bit 2.
    StepFlip(slot.flippingV, slot.flippedHalfV, slot.scaleY, slot.flipV, 1, m_flipSpeedV, dt);
    StepFlip(slot.flippingH, slot.flippedHalfH, slot.scaleX, slot.flipH, 2, m_flipSpeedH, dt);
    if (!slot.card)
        return;
    slot.card->SetTag(slot.flipH | slot.flipV);
    slot.card->SetScale(aVec2(std::fabs(slot.scaleX), std::fabs(slot.scaleY)), true, false);
    // The slide is disabled until both flips are over.
    slot.card->SetDisabled(slot.flippingV || slot.flippingH);
}

uint32_t CDNATest::Update(float dt, bool paused)
{
    const uint32_t state = CRoomBase::Update(dt, paused);
    if (paused || IsWon())
        return state;
    if (m_heldCard && m_holding && !LeftDown()) {
        // The match and the target are taken before the next call empties the cursor, which
        // CheckMatch reads.
        const bool matched = CheckMatch();
        CSpyItem* target = m_focusedItem;
        SetItemOnCursor(nullptr, nullptr, nullptr, false);
        if (matched) {
            m_heldCard->SetPosition(target->GetPosition(), true);
            if (CSpyItem* won = FindItem("WINPUZZLE"))
                won->SetVisible(true);
        } else {
            m_heldCard->SetPosition(m_heldOrigin, true);
            PlayRoomSound(m_putSound);
        }
        m_heldCard->SetVisible(true);
        m_heldCard = nullptr;
        m_holding = false;
        // Comes after the win item is shown, so that the buttons stay hidden once the puzzle is
        // won.
        ShowSlotButtons(!IsWon());
        return state;
    }
    // Blocked slots are left out because AnimateSlot would enable the slide again and undo the
    // hint.
    for (cSlotCard& slot : m_slots)
        if (!slot.blocked)
            AnimateSlot(slot, dt);
    return state;
}

// Each call blocks one slot whose slide is not a win slide. With 6 filled slots, 2 of them holding
// win slides, the first four hints block a slot each, and later ones tell whether the win slides
// face alike.
bool CDNATest::OnHint()
{
    for (cSlotCard& slot : m_slots) {
        if (slot.blocked || !slot.card || IsWinCard(slot.card))
            continue;
        slot.blocked = true;
        slot.card->SetDisabled(true);
        for (CSpyItem* button : {slot.buttonV, slot.buttonH})
            if (button)
                button->SetVisible(false);
        slot.card->SetColor(0xFF808080, true);
        ShowMessage("HINT_BLOCK", true);
        return false;
    }
    if (m_winCards.size() < 2) {
        a_log("CDNATest::OnHint. The room needs two win slides");
        return false;
    }
    const CSpyItem* a = m_winCards[0];
    const CSpyItem* b = m_winCards[1];
    const bool same = a->GetTag() == b->GetTag() && a->GetScale().x == b->GetScale().x &&
                      a->GetScale().y == b->GetScale().y;
    ShowMessage(same ? "HINT_CORECT_ORIENT" : "HINT_INCORECT_ORIENT", true);
    return false;
}

void CDNATest::Cheat()
{
    const bool won = IsWon();
    m_roomFlags[2] = won ? 0 : 1;
    if (won)
        return;
    if (m_winCards.size() < 2) {
        a_log("CDNATest::Cheat. The room needs two win slides");
        return;
    }
    CSpyItem* a = m_winCards[0];
    CSpyItem* b = m_winCards[1];
    // The first win slide is laid on the second and takes its tag and scale, which gives the
    // picture a real match ends with.
    a->SetPosition(b->GetPosition(), false);
    a->SetTag(b->GetTag());
    a->SetScale(b->GetScale(), true, false);
    ShowSlotButtons(false);
    if (CSpyItem* item = FindItem("WINPUZZLE"))
        item->SetVisible(true);
    PuzzleRoom::OfferSolveButton(*this, false);
}
