/*
 * Turns clicks on keypad items into text on a row of one-character cells and compares it with the
 * accepted texts. AfterLoadInit builds the keys, cells and targets from the settings; OnClick then
 * does the typing, with m_cursor naming the cell and m_currentKey the key whose letter is still
 * waiting there. Update runs two timers, one that raises the pressed key and one that puts out the
 * result light. Whether the lock is open is not kept in a field but read from the visibility of
 * "FINISHED", which Open sets for both a correct entry and Cheat.
 */
#include "game/SpyGame/Rooms/MiniGames/CStorageRoomLock.h"

#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_string.h"
#include "umbr/resources/CResManager.h"

#include <algorithm>

namespace {

// Registered during static initialization so the room can be created by its class name.
const bool registeredCStorageRoomLock =
    GetRoomClassRegistry().Register(CStorageRoomLock::GetClassStaticName(), &CStorageRoomLock::Create);

} // namespace

std::u16string CStorageRoomLock::Key::NextSymbol()
{
    if (symbols.empty())
        return {};
    // An index outside the list starts over at the first symbol.
    if (symbolIndex < 0 || size_t(symbolIndex) >= symbols.size())
        symbolIndex = 0;
    std::u16string symbol = symbols[size_t(symbolIndex)];
    // With symbols A, B, C the third press returns C and sets the index to 0, so the fourth gives
    // A again.
    symbolIndex = size_t(symbolIndex) + 1 >= symbols.size() ? 0 : symbolIndex + 1;
    return symbol;
}

std::unique_ptr<CRoomBase> CStorageRoomLock::Create() { return std::make_unique<CStorageRoomLock>(); }

CStorageRoomLock::CStorageRoomLock() = default;

CStorageRoomLock::~CStorageRoomLock() = default;

std::u16string CStorageRoomLock::RoomText(const std::string& id) const
{
    return m_hub ? m_hub->GetString(id, m_name) : std::u16string();
}

void CStorageRoomLock::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    // m_currentKey points into m_keys, so it has to be reset along with the map.
    m_keys.clear();
    m_leds.clear();
    m_targetTexts.clear();
    m_currentKey = nullptr;
    if (m_settings.SelectSection("Keys")) {
        // The names are copied out first because selecting each key's own section below moves the
        // settings away from "Keys".
        std::vector<std::string> names;
        m_settings.GetList(names, "items");
        for (const std::string& section : names) {
            if (!m_settings.SelectSection(section))
                continue;
            CSpyItem* item = FindItem(m_settings.GetValueDef("normal", ""));
            if (!item)
                continue;
            auto key = std::make_unique<Key>();
            key->item = item;
            std::vector<std::string> ids;
            // Keys without symbols are kept with an empty list; OnClick() relies on that to tell
            // them from typing keys.
            if (m_settings.HasKey("symbols"))
                m_settings.GetList(ids, "symbols");
            for (const std::string& id : ids)
                key->symbols.push_back(RoomText(id));
            m_keys[item] = std::move(key);
        }
    }
    if (m_settings.SelectSection("Data")) {
        m_timeSwitchSymbol = m_settings.GetFloatDef("timeSwitchSymbol", 0.5f);
        // The special keys are matched by item after a lookup in m_keys, so each must also be
        // listed under "Keys" to react.
        m_keyEnter = FindItem(m_settings.GetValueDef("keyEnter", ""));
        m_keyClear = FindItem(m_settings.GetValueDef("keyClear", ""));
        m_keyLeft = FindItem(m_settings.GetValueDef("keyLeft", ""));
        m_keyRight = FindItem(m_settings.GetValueDef("keyRight", ""));
        m_keyBackspace = FindItem(m_settings.GetValueDef("keyBackspace", ""));
        std::vector<std::string> ids;
        a_split(m_settings.GetValueDef("targetText", ""), ", ", ids);
        for (const std::string& id : ids)
            if (!id.empty())
                m_targetTexts.push_back(RoomText(id));
    }
    // The listed order is the order of the cells. A name that is not found is skipped, and the
    // cells after it move up by one.
    if (m_settings.SelectSection("Leds")) {
        std::vector<std::string> names;
        m_settings.GetList(names, "items");
        for (const std::string& name : names)
            if (CSpyItem* led = FindItem(name))
                m_leds.push_back(led);
    }
}

void CStorageRoomLock::Reset()
{
    CRoomBase::Reset();
    PuzzleRoom::OfferSolveButton(*this, true);
    m_symbolTimer = 0.f;
    m_cursor = 0;
    m_currentKey = nullptr;
    m_lightTimer = 0.f;
}

bool CStorageRoomLock::IsFinished()
{
    CSpyItem* finished = FindItem("FINISHED");
    return finished && finished->IsVisible();
}

// An empty text erases the cell under the cursor; a longer text than one character is ignored.
void CStorageRoomLock::SetLedText(const std::u16string& text)
{
    if (m_cursor < 0 || size_t(m_cursor) >= m_leds.size() || text.size() > 1)
        return;
    m_leds[size_t(m_cursor)]->SetText(text, false);
}

// Fills the whole row: "OPEN" on five cells blanks the fifth, longer text is cut, and an empty
// text clears the display.
void CStorageRoomLock::ShowText(const std::u16string& text)
{
    for (size_t i = 0; i < m_leds.size(); ++i)
        m_leds[i]->SetText(i < text.size() ? text.substr(i, 1) : std::u16string(), false);
}

std::u16string CStorageRoomLock::GetEnteredText() const
{
    std::u16string text;
    for (const CSpyItem* led : m_leds) {
        const std::u16string cell = led->GetText();
        if (cell.size() == 1)
            text += cell;
    }
    return text;
}

// Gaps do not count: cells holding 1, blank, 2 are compared as "12". The whole text must equal one
// of the targets.
bool CStorageRoomLock::IsTextCorrect() const
{
    const std::u16string entered = GetEnteredText();
    return std::find(m_targetTexts.begin(), m_targetTexts.end(), entered) != m_targetTexts.end();
}

void CStorageRoomLock::UpdateMarker()
{
    CSpyItem* marker = FindItem("MARKER");
    if (!marker)
        return;
    if (m_cursor >= 0 && size_t(m_cursor) < m_leds.size()) {
        const aVec2 led = m_leds[size_t(m_cursor)]->GetPosition(), at = marker->GetPosition();
        // The marker follows the cell horizontally and keeps its own height.
        marker->SetPosition(int16_t(led.x), int16_t(at.y), false);
        marker->SetVisible(true);
    } else {
        marker->SetVisible(false);
    }
}

void CStorageRoomLock::CursorRight()
{
    // Adding 1 on the left avoids subtracting from a size of 0, which would wrap to a huge number
    // when there are no cells.
    if (size_t(m_cursor) + 1 < m_leds.size()) {
        ++m_cursor;
        UpdateMarker();
    }
}

void CStorageRoomLock::CursorLeft()
{
    if (m_cursor > 0) {
        --m_cursor;
        UpdateMarker();
    }
}

void CStorageRoomLock::Open(bool withSound)
{
    ShowText(RoomText("OpenText"));
    ShowItem("FINISHED", true);
    PuzzleRoom::OfferSolveButton(*this, false);
    if (withSound)
        PuzzleRoom::PlaySound(GetSound("safe_opening"));
    ShowItem("GREEN", true);
    m_lightTimer = LightTime;
}

uint32_t CStorageRoomLock::Update(float dt, bool paused)
{
    if (m_lightTimer > 0.f) {
        m_lightTimer -= dt;
        if (m_lightTimer <= 0.f) {
            m_lightTimer = 0.f;
            ShowItem("GREEN", false);
            ShowItem("RED", false);
        }
    }
    // The key looks pressed a while; its letter keeps waiting in its cell
    // for the player's next key.
    if (m_symbolTimer > 0.f) {
        m_symbolTimer -= dt;
        if (m_symbolTimer <= 0.f) {
            m_symbolTimer = 0.f;
            // The key stays current after it is raised, so pressing it again still changes the
            // same cell.
            if (m_currentKey)
                m_currentKey->item->SetVisible(true);
        }
    }
    return CRoomBase::Update(dt, paused);
}

void CStorageRoomLock::Cheat()
{
    CRoomBase::Cheat();
    if (!IsFinished())
        Open(false);
}

bool CStorageRoomLock::OnClick(float dt)
{
    if (IsFinished())
        return CRoomBase::OnClick(dt);
    const auto found = m_focusedItem ? m_keys.find(m_focusedItem) : m_keys.end();
    if (PuzzleRoom::LeftPressed() && found != m_keys.end()) {
        Key* key = found->second.get();
        PuzzleRoom::PlaySound(GetSound("safe_button_push"));
        // Stops the previous key's timer, which would otherwise raise the new key too early.
        m_symbolTimer = 0.f;
        bool fresh = false;
        // Another key leaves the waiting letter in its cell and goes on from the next one.
        const bool leftLetter = m_currentKey && !m_currentKey->symbols.empty() && m_currentKey != key;
        // If one key has left B in cell 0, pressing a different key raises the first, moves to
        // cell 1 and starts at its own first symbol. Pressing the same key instead would replace B
        // with C in cell 0.
        if (leftLetter) {
            m_currentKey->item->SetVisible(true);
            CursorRight();
            fresh = true;
        }
        if (!m_currentKey)
            fresh = true;
        m_currentKey = key;
        key->item->SetVisible(false);
        CSpyItem* item = key->item;
        if (item == m_keyClear) {
            ShowText({});
            m_cursor = 0;
            UpdateMarker();
            return true;
        }
        if (item == m_keyEnter) {
            if (IsTextCorrect()) {
                Open(true);
            } else {
                PuzzleRoom::PlaySound(GetSound("safe_wrong"));
                ShowItem("RED", true);
                m_lightTimer = LightTime;
            }
            return true;
        }
        if (item == m_keyLeft) {
            CursorLeft();
            return true;
        }
        if (item == m_keyRight) {
            // Leaving the waiting letter has already moved the cursor, and a second step would
            // skip a cell.
            if (!leftLetter)
                CursorRight();
            return true;
        }
        // With a letter waiting, the step right above and this step left cancel out, so that
        // letter is erased. Otherwise it is the one before the cursor.
        if (item == m_keyBackspace) {
            CursorLeft();
            SetLedText({});
            return CRoomBase::OnClick(dt);
        }
        // The last cell takes no typed symbol: it is left for "OpenText".
        if (key->symbols.empty() || size_t(m_cursor) + 1 >= m_leds.size())
            return true;
        // A fresh start begins at the first symbol; a repeated press carries on with the cycle.
        if (fresh)
            key->symbolIndex = 0;
        SetLedText(key->NextSymbol());
        m_symbolTimer = m_timeSwitchSymbol;
        return true;
    }
    if (PuzzleRoom::LeftReleased() && m_currentKey) {
        m_currentKey->item->SetVisible(true);
        // A special key is forgotten on release, so the next symbol key counts as fresh. A symbol
        // key stays current, because its letter is still waiting.
        if (m_currentKey->symbols.empty())
            m_currentKey = nullptr;
    }
    return CRoomBase::OnClick(dt);
}

void CStorageRoomLock::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    SerializeBase<CRoomBase>(unit, *this);
    SerializeValue(unit, m_cursor);
    // The cursor indexes the cells: a saved value outside them is brought back in.
    if (unit.mode == aSerializeUnit::MODE_LOAD) {
        // With five cells a saved 9 becomes 4. The inner max keeps the upper bound at 0 when there
        // are no cells, since std::clamp needs it not to be below the lower one.
        m_cursor = std::clamp<int32_t>(m_cursor, 0, std::max<int32_t>(int32_t(m_leds.size()) - 1, 0));
        m_currentKey = nullptr;
        m_symbolTimer = 0.f;
    }
}
