/*
 * Runs the laptop puzzle from the loose keys to the repaired machine being taken. Room data
 * becomes key records, which tie a keyboard key to its hole and, where it has one, its loose twin;
 * input, hints, saving and the solve work from them. OnClick puts a key on the cursor,
 * OnClickWithItem finds the hole under it, and DropKey seats or swaps it and tests whether the
 * keys are done. From there the screen state leads: OnClick starts the fade and UpdateScreen
 * carries it through two messages to the finished flag. Progress also lives in the visibility of
 * room items such as KEYS_PLACED.
 */
#include "game/SpyGame/Rooms/MiniGames/CLaptopRestore.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/CRoomDialogs.h"
#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/objects/CSpyObjImage.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aImage.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/sound/aSerializeSound.h"

#include <algorithm>
#include <cmath>

namespace {

// The bool exists for its initializer, which registers the class name with its factory during
// static initialization, before a room can be created by name.
const bool registeredCLaptopRestore = GetRoomClassRegistry().Register(CLaptopRestore::GetClassStaticName(), &CLaptopRestore::Create);

// A null item gives an empty rectangle, so hit tests can be written without a separate null check.
aRect RectOf(const CSpyItem* item)
{
    return item ? PuzzleRoom::ItemRect(*item) : aRect();
}

// The picture of an item's main object, with its size.
aImage* PictureOf(const CSpyItem* item)
{
    // Null when there is no item, or when its main object is not an image; callers must allow for
    // both.
    const auto* image = item ? dynamic_cast<const CSpyObjImage*>(item->GetMainObject()) : nullptr;
    return image ? image->GetImage() : nullptr;
}

// In a save an empty name stands for a null pointer, and Serialize turns it back into null on
// loading.
std::string NameOf(const CSpyItem* item) { return item ? item->GetName() : std::string(); }

} // namespace

std::unique_ptr<CRoomBase> CLaptopRestore::Create() { return std::make_unique<CLaptopRestore>(); }

CLaptopRestore::~CLaptopRestore() = default;

// Holds just the plain values. The two item pointers cannot be stored, so
// CLaptopRestore::Serialize writes their names right after this block. The order here is the save
// layout, and reserved keeps its place in it.
void CLaptopRestore::AnimKey::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using aSerialize::SerializeValue;
    SerializeValue(unit, reserved);
    SerializeValue(unit, direction);
    SerializeValue(unit, alpha);
    SerializeValue(unit, x);
    SerializeValue(unit, y);
}

// --- data ------------------------------------------------------------------------

void CLaptopRestore::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    m_keys.clear();
    if (m_settings.SelectSection("KEYS")) {
        std::vector<std::string> location, notebook, big, holders;
        const std::pair<const char*, std::vector<std::string>*> lists[] = {
            {"keysInLocation", &location}, {"keysOnNotebook", &notebook}, {"bigKeys", &big}, {"keyHolders", &holders}};
        // A list absent from the data stays empty. With all of them absent the size test below
        // fails, since 0 + 1 is not 0, and the room has no key records.
        for (const auto& [key, list] : lists)
            if (m_settings.HasKey(key))
                m_settings.GetList(*list, key);
        // Exactly one key has no loose twin in the scene: with 5 holders there must be 5 notebook
        // keys and 4 location keys. Indices 0 to 3 then get a loose key and a hotspot, and index 4
        // is the inventory's key with both left null.
        if (notebook.size() == holders.size() && location.size() + 1 == holders.size()) {
            for (size_t i = 0; i < holders.size(); ++i) {
                KeyRecord record;
                if (i < location.size()) {
                    record.locationKey = FindItem(location[i]);
                    record.locationHotspot = FindItem("#M_" + location[i]);
                }
                // The big picture is optional, so a short list is accepted here, unlike the lists
                // compared above.
                record.bigKey = i < big.size() ? FindItem(big[i]) : nullptr;
                record.notebookKey = FindItem(notebook[i]);
                record.holder = FindItem(holders[i]);
                // The other methods use notebookKey and holder without a null test, so one missing
                // item drops the whole set rather than leaving a half-filled record.
                if (!record.notebookKey || !record.holder) {
                    m_keys.clear();
                    break;
                }
                // Hotspots identify records in a save, so a repeated one is skipped. Null compares
                // equal to null, so at most one record without a hotspot gets in.
                const bool known = std::any_of(m_keys.begin(), m_keys.end(), [&](const KeyRecord& r) {
                    return r.locationHotspot == record.locationHotspot;
                });
                if (!known)
                    m_keys.push_back(record);
            }
        }
        if (m_settings.HasKey("powerKey"))
            m_powerKeyName = m_settings.GetValue("powerKey");
    }
    m_putKeySound = GetSound("sortkeys_put_key");
    m_takeKeySound = GetSound("sortkeys_take_key");
    m_turnOnSound = GetSound("sortkeys_turn_on");
    m_solveSound = GetSound("solve");
}

void CLaptopRestore::Reset()
{
    CRoomBase::Reset();
    // Entry sets the same flag again for as long as KEYS_PLACED is hidden.
    GetRoomFlags()[2] = 1;
    m_finished = m_allKeysPlaced = false;
    m_lastWord.clear();
    m_screenState = ScreenOff;
    m_blogItem = FindItem("BLOG");
    m_notebookHotspot = FindItem("#M_NOTEBOOK");
    m_messageDelay = 0.f;
    m_carriedKeyName.clear();
    // The key hints start again with the room's own hints.
    m_useBaseHints = true;
    m_keyHintsStarted = false;
    if (CSpyItem* notebook = FindItem("NOTEBOOK"))
        notebook->SetDisabled(true);
    // A new game or a load starts from empty holes.
    for (KeyRecord& record : m_keys) {
        // Records outlive a reset because they come from the room data; just their play state is
        // cleared. Serialize fills it in again when a save follows.
        record.placedKey = nullptr;
        record.wrongShown = false;
    }
    m_ghosts.clear();
}

void CLaptopRestore::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    // The same calls both write and read, so their order is the save format: moving, adding or
    // dropping one shifts whatever follows it.
    SerializeBase<CRoomBase>(unit, *this);
    SerializeValue(unit, m_finished);
    SerializeValue(unit, m_allKeysPlaced);
    SerializeValue(unit, m_screenState);
    SerializeValue(unit, m_messageDelay);
    SerializeValue(unit, m_keyHintsStarted);
    SerializeValue(unit, m_useBaseHints);
    for (aSound* sound : {m_putKeySound, m_takeKeySound, m_turnOnSound, m_solveSound})
        SerializeSound(unit, sound);

    const bool loading = unit.mode == aSerializeUnit::MODE_LOAD;
    int32_t count = int32_t(m_ghosts.size());
    SerializeValue(unit, count);
    if (loading) {
        // Each ghost is at least its two names' size words (2 bytes each).
        if (count < 0)
            throw aSerializeException(EXC_NO_MORE_DATA);
        // Tested before anything is allocated, so a damaged count fails here and not in the loop.
        // The count is widened first so the product cannot overflow: 3 ghosts need at least 12
        // bytes.
        unit.RequireBytes(uint64_t(count) * 4);
        m_ghosts.clear();
        for (int32_t i = 0; i < count; ++i)
            m_ghosts.push_back(std::make_unique<AnimKey>());
    }
    for (const auto& ghost : m_ghosts) {
        // On loading, the ghosts made above are still blank; this fills in their values, and the
        // names that follow restore their pointers.
        SerializeChild(unit, *ghost);
        std::string key = NameOf(ghost->key), holder = NameOf(ghost->holder);
        SerializeString(unit, key);
        SerializeString(unit, holder);
        if (loading) {
            ghost->key = key.empty() ? nullptr : FindItem(key);
            ghost->holder = holder.empty() ? nullptr : FindItem(holder);
        }
    }

    // One entry per record with a loose key, read back as many as were written.
    for (KeyRecord& record : m_keys) {
        // The inventory's key has no hotspot name to be found by, so it takes no entry. Reading
        // skips the same record, which keeps both directions in step.
        if (!record.locationKey)
            continue;
        std::string hotspot = NameOf(record.locationHotspot), placed = NameOf(record.placedKey);
        SerializeString(unit, hotspot);
        SerializeString(unit, placed);
        uint8_t wrong = record.wrongShown ? 1 : 0;
        SerializeValue(unit, wrong);
        if (!loading)
            continue;
        // The entry is matched by hotspot name and not by position, so a save still fits after the
        // data's key order changes. The outer record merely sets how many entries are read.
        KeyRecord* target = nullptr;
        for (KeyRecord& r : m_keys)
            if (r.locationKey && NameOf(r.locationHotspot) == hotspot)
                target = &r;
        if (!target)
            continue; // read and dropped
        target->placedKey = placed.empty() ? nullptr : FindItem(placed);
        target->wrongShown = wrong != 0;
    }
    SerializeString(unit, m_carriedKeyName);
    if (loading) {
        // A key in hand at saving is not put back on the cursor: its loose twin and hotspot are
        // shown again instead, so it can be picked up anew. This runs after the hint flags are
        // read because ReturnToScene changes them.
        CSpyItem* carried = m_carriedKeyName.empty() ? nullptr : FindItem(m_carriedKeyName);
        if (KeyRecord* record = carried ? FindKeyByNotebookKey(carried) : nullptr; record && record->locationKey)
            ReturnToScene(*record);
        m_carriedKeyName.clear();
    }
}

// --- geometry ---------------------------------------------------------------------

void CLaptopRestore::Mouse(int& x, int& y)
{
    // Zeroed first so that both coordinates are defined even without an input server.
    x = y = 0;
    if (const aInputServer* input = aInputServer::Get())
        input->GetMousePos(x, y);
}

CLaptopRestore::KeyRecord* CLaptopRestore::FindKeyByNotebookKey(const CSpyItem* item)
{
    for (KeyRecord& record : m_keys)
        if (record.notebookKey == item)
            return &record;
    return nullptr;
}

// A null item finds nothing, since no record is stored without a holder. OnClick relies on this
// when it passes on HolderAt's result unchecked.
CLaptopRestore::KeyRecord* CLaptopRestore::FindKeyByHolder(const CSpyItem* item)
{
    for (KeyRecord& record : m_keys)
        if (record.holder == item)
            return &record;
    return nullptr;
}

// Where two holes overlap, the one earlier in the data wins.
CSpyItem* CLaptopRestore::HolderAt(int x, int y) const
{
    for (const KeyRecord& record : m_keys)
        if (RectOf(record.holder).Contains(x, y))
            return record.holder;
    return nullptr;
}

// The carried key's rectangle as if drawn at the pointer: with the mouse at 300, 200 and a hot
// spot of 10, 12 its corner is at 290, 188. A null key gives an empty rectangle.
aRect CLaptopRestore::CarriedKeyRect(const CSpyItem* key) const
{
    if (!key)
        return aRect();
    int x = 0, y = 0;
    Mouse(x, y);
    const aVec2 spot = key->GetCursorHotSpot();
    return aRect(int16_t(float(x) - spot.x), int16_t(float(y) - spot.y), key->GetWidth(), key->GetHeight());
}

// Collected means no longer lying in the scene. A key in hand or in a wrong hole counts too,
// because lifting it hid its loose twin.
bool CLaptopRestore::AllLocationKeysCollected() const
{
    return std::none_of(m_keys.begin(), m_keys.end(),
                        [](const KeyRecord& r) { return r.locationKey && r.locationKey->IsVisible(); });
}

// Tests the keys on the screen and not placedKey: each loose key's twin must be visible and touch
// its own hole. The inventory's key is passed over, so this can hold while that one is still to
// come. With no records it is true.
bool CLaptopRestore::AllLocationKeysPlaced() const
{
    return std::all_of(m_keys.begin(), m_keys.end(), [](const KeyRecord& r) {
        return !r.locationKey || (r.notebookKey->IsVisible() && RectOf(r.notebookKey).Intersects(RectOf(r.holder)));
    });
}

// Stricter than AllLocationKeysPlaced: the inventory's key counts as well, and nothing may be on
// the cursor, so a key just swapped out of a hole keeps the puzzle open.
bool CLaptopRestore::AllKeysPlaced()
{
    return !HasItemOnCursor() && std::all_of(m_keys.begin(), m_keys.end(), [](const KeyRecord& r) {
               return r.notebookKey->IsVisible() && RectOf(r.notebookKey).Intersects(RectOf(r.holder));
           });
}

// The carried key itself is left out, so it cannot count as covering the hole it is being held
// over.
bool CLaptopRestore::IsHolderCovered(const CSpyItem* holder, const CSpyItem* key) const
{
    return std::any_of(m_keys.begin(), m_keys.end(), [&](const KeyRecord& r) {
        return r.notebookKey != key && r.notebookKey->IsVisible() && RectOf(r.notebookKey).Intersects(RectOf(holder));
    });
}

void CLaptopRestore::AddGhost(CSpyItem* key, CSpyItem* holder)
{
    if (!key || !holder)
        return;
    // OnClickWithItem asks again for as long as the key hovers, so an existing pair must be left
    // alone or its fade would be doubled.
    for (const auto& ghost : m_ghosts)
        if (ghost->key == key && ghost->holder == holder)
            return;
    const aImage* picture = PictureOf(key);
    const int w = picture ? int(picture->getWidth()) : 0, h = picture ? int(picture->getHeight()) : 0;
    const aRect at = RectOf(holder);
    // Room left around the picture; negative when the picture is larger. With a slack of 3, a 43
    // pixel picture still gets a ghost over a 40 pixel hole, and a 44 pixel one does not.
    const int dw = int(at.width) - w, dh = int(at.height) - h;
    if (dw < -GhostSlack || dh < -GhostSlack)
        return;
    auto ghost = std::make_unique<AnimKey>();
    ghost->key = key;
    ghost->holder = holder;
    // Centred by half the spare room: a 30 pixel picture over a 40 pixel hole at x 100 is drawn at
    // 105.
    ghost->x = float(at.x + dw / 2);
    ghost->y = float(at.y + dh / 2);
    m_ghosts.push_back(std::move(ghost));
}

void CLaptopRestore::RemoveGhost(const CSpyItem* key)
{
    const auto at = std::find_if(m_ghosts.begin(), m_ghosts.end(), [&](const auto& g) { return g->key == key; });
    if (at != m_ghosts.end())
        m_ghosts.erase(at);
}

// --- play ---------------------------------------------------------------------------

CInventoryInterface* CLaptopRestore::Inventory() const { return m_personage ? &m_personage->GetInventory() : nullptr; }

bool CLaptopRestore::Visible(const char* name)
{
    const CSpyItem* item = FindItem(name);
    return item && item->IsVisible();
}

void CLaptopRestore::Show(const char* name, bool show)
{
    if (CSpyItem* item = FindItem(name))
        item->SetVisible(show);
}

void CLaptopRestore::Withdraw() { PuzzleRoom::OfferSolveButton(*this, false); }

void CLaptopRestore::ShowSystemCursor(bool show) const
{
    if (aGraphServer* graph = aGraphServer::get())
        graph->showCursor(show);
}

// The key is drawn in place of the pointer, so the system cursor is hidden. Whatever ends the
// carrying has to show it again, as ReturnToScene, DropKey and Cheat do.
void CLaptopRestore::CarryKey(CSpyItem* key)
{
    SetItemOnCursor(key, nullptr, nullptr, false);
    ShowSystemCursor(false);
}

void CLaptopRestore::ReturnToScene(KeyRecord& record)
{
    // Fetched before the release, because the item is still needed afterwards to decide about the
    // strip.
    CSpyItem* carried = GetItemOnCursor();
    if (HasItemOnCursor())
        ReleaseItemOnCursor(false);
    // The strip's key lifted again from a hole has no place in the scene: back to the strip.
    CInventoryInterface* inventory = Inventory();
    // DropKey uses up the strip's slot when it seats the inventory's key, so a key without a slot
    // here was lifted from a hole. A key that still has its slot must not be added twice.
    if (!record.locationKey && carried && inventory && !inventory->HasItem(carried->GetName())) {
        carried->SetVisible(false);
        inventory->PutItem(carried->GetName());
    }
    ShowSystemCursor(true);
    for (CSpyItem* item : {record.locationKey, record.locationHotspot})
        if (item)
            item->SetVisible(true);
    // The key starts over: dropped in a wrong hole again, it brings up the warning again.
    record.wrongShown = false;
    // The loose key is visible once more, so the hints switch to the room's own key list and are
    // rebuilt to include it.
    m_useBaseHints = false;
    UpdateHintItems();
    m_carriedKeyName.clear();
}

// Clears the close-up and hands over the laptop. With toInventory it goes straight into the strip,
// for leaving and for the solve; otherwise the small notebook is picked up as a clicked item.
void CLaptopRestore::CloseNotebook(bool toInventory)
{
    for (CSpyItem* item : {m_blogItem, m_notebookHotspot})
        if (item)
            item->SetVisible(false);
    for (const char* name : {"REFLECTION", "NOTEBOOK", "#M_KEYBOARD", "#S_NOTEBOOK", "#M_NOTEBOOK"})
        Show(name, false);
    for (KeyRecord& record : m_keys)
        for (CSpyItem* item : {record.notebookKey, record.holder})
            item->SetVisible(false);
    CSpyItem* small = FindItem("NOTEBOOK_SMALL");
    if (toInventory) {
        if (CInventoryInterface* inventory = Inventory())
            inventory->PutItem("NOTEBOOK_ONCURSOR");
        // Not clicked, so not seen flying: the word names it, and stays past the room's leaving.
        if (m_ui)
            m_ui->ShowMessageHeld("NotebookTaken", m_name);
        if (small)
            small->SetVisible(false);
    } else if (small) {
        PickItem(small, true, 0.f, 0.f);
    }
}

bool CLaptopRestore::OnClick(float dt)
{
    CSpyItem* focused = GetFocusedItem();
    // The steps below act on a fresh press alone; a held or released button goes to the base room.
    if (PuzzleRoom::LeftButton() != aInputServer::Pressed)
        return CRoomBase::OnClick(dt);
    // Tested first because m_allKeysPlaced is normally still true at this stage, and a click on
    // the notebook now means taking it.
    if (m_finished && focused && focused == m_notebookHotspot) {
        m_carriedKeyName.clear();
        CloseNotebook(false);
        Show("PUZZLEWON");
        PlayRoomSound(m_solveSound);
        Withdraw();
        return true;
    }
    if (m_allKeysPlaced && focused) {
        if (focused->IsName(m_powerKeyName) && m_screenState == ScreenOff) {
            PlayRoomSound(m_turnOnSound);
            // Set at the press, but UpdateScreen counts it down only after the fade has ended, so
            // the wait runs from the lit screen.
            m_messageDelay = MessageDelay;
            m_screenState = ScreenFading;
            focused->SetHighlight(false);
            focused->SetCursorName("default");
            EndWord("PressPowerKey"); // the word that asked for it
            if (m_blogItem) {
                // Made transparent before it is shown, so the screen does not flash at full
                // strength ahead of the fade.
                m_blogItem->SetAlpha(0.f, false);
                m_blogItem->SetVisible(true);
            }
            return true;
        }
        // A click on the lit screen brings the first message at once instead of after the rest of
        // the delay. Marking it as shown stops UpdateScreen from repeating it.
        if ((focused == m_blogItem || focused == m_notebookHotspot) && m_screenState == ScreenOn &&
            !Visible("FIRST_MESSAGE_SHOWN")) {
            ShowMessage("BlogClick", true);
            Show("FIRST_MESSAGE_SHOWN");
            m_messageDelay = 0.f;
            return true;
        }
    }
    // Once the loose keys are all home, KEYS_PLACED locks the keyboard: seated keys can no longer
    // be lifted, even while the inventory's key is missing.
    if (!m_allKeysPlaced && !Visible("KEYS_PLACED") && focused && m_personage) {
        for (KeyRecord& record : m_keys) {
            if (!record.locationHotspot || record.locationHotspot != focused)
                continue;
            PlayRoomSound(m_takeKeySound);
            StopHintForItem(record.locationKey);
            // The keyboard twin goes on the cursor, not the loose key, which is merely hidden and
            // comes back in ReturnToScene.
            CarryKey(record.notebookKey);
            // Remembers that the button is still down, so that letting go over a hole can place
            // the key in one drag.
            m_keyPressHeld = true;
            record.locationHotspot->SetVisible(false);
            if (record.locationKey)
                record.locationKey->SetVisible(false);
            return true;
        }
        int x = 0, y = 0;
        Mouse(x, y);
        // A press on a filled hole lifts whichever key sits there, right or wrong. An empty hole
        // falls through to the base room.
        if (KeyRecord* record = FindKeyByHolder(HolderAt(x, y)); record && record->placedKey) {
            CSpyItem* key = record->placedKey;
            StopHintForItem(key);
            key->SetVisible(false);
            CarryKey(key);
            m_keyPressHeld = true;
            // The key may have been red from a wrong hole, and is carried in its normal colour.
            key->SetColor(RightColour, false);
            record->placedKey = nullptr;
            return true;
        }
    }
    return CRoomBase::OnClick(dt);
}

void CLaptopRestore::ShowMessage(const std::string& textId, bool inRoomSection)
{
    // Remembered so that EndWord can tell which message is up; an empty id leaves the last one in
    // place.
    if (!textId.empty())
        m_lastWord = textId;
    CRoomBase::ShowMessage(textId, inRoomSection);
}

// A newer message shown through ShowMessage has replaced the remembered id, so it is not cut short
// by the end of an older one.
void CLaptopRestore::EndWord(const std::string& textId)
{
    if (m_lastWord == textId && m_ui && m_ui->IsMessageVisible())
        m_ui->HideMessage();
}

void CLaptopRestore::DropKey(CSpyItem* key, CSpyItem* holder)
{
    // Seats the key in the hole. An occupied hole trades places: its key goes to the cursor and
    // the system cursor stays hidden. The hole's record notes whichever key is in it, while
    // wrongShown belongs to the key's own record.
    KeyRecord* record = FindKeyByHolder(holder);
    if (!record)
        return;
    CInventoryInterface* inventory = Inventory();
    // The inventory's twin of a key is used up; a scene key has no slot to go back to.
    const bool fromInventory = inventory && inventory->HasItem(key->GetName());
    if (record->placedKey) {
        CSpyItem* other = record->placedKey;
        // The swapped-out key takes the pointer; the held one leaves the strip for its hole.
        if (fromInventory)
            ReleaseItemOnCursor(true);
        // Hidden while carried; otherwise it would still count as lying in its hole in
        // AllLocationKeysPlaced and IsHolderCovered.
        other->SetVisible(false);
        SetItemOnCursor(other, nullptr, nullptr, false);
    } else {
        ReleaseItemOnCursor(fromInventory);
        ShowSystemCursor(true);
    }
    record->placedKey = key;
    const aRect at = RectOf(holder);
    // Centred in the hole: a 36 pixel key in a 40 pixel hole at x 200 lands at 202. The signed
    // sums also allow for a key slightly larger than its hole.
    key->SetPosition(int16_t(at.x + (int(at.width) - int(key->GetWidth())) / 2),
                     int16_t(at.y + (int(at.height) - int(key->GetHeight())) / 2), false);
    key->SetVisible(true);
    if (key == record->notebookKey) {
        key->SetColor(RightColour, false);
        EndWord("WrongKey"); // a right key ends the word on a wrong one
        m_lastWord.clear();
    } else {
        key->SetColor(WrongColour, false);
        // The warning comes once per key, however many wrong holes it tries, until the key is
        // returned to the scene.
        if (KeyRecord* own = FindKeyByNotebookKey(key); own && !own->wrongShown) {
            ShowMessage("WrongKey", true);
            own->wrongShown = true;
        }
    }
    RemoveGhost(key);
    PlayRoomSound(m_putKeySound);
    // The first key put in ends the room's opening hints; from now on the hints follow the keys.
    if (!m_keyHintsStarted) {
        m_keyHintsStarted = true;
        m_useBaseHints = false;
    }
    UpdateHintItems();
    // Runs after the key is positioned and shown, because the test reads the screen. The
    // KEYS_PLACED check keeps the sound and the switch of hints to a single time.
    if (AllLocationKeysPlaced() && !Visible("KEYS_PLACED")) {
        Show("KEYS_PLACED");
        m_useBaseHints = true;
        PlayRoomSound(m_solveSound);
        Withdraw();
    }
    m_allKeysPlaced = AllKeysPlaced();
    if (m_allKeysPlaced) {
        ShowMessage("PressPowerKey", true);
        // Seated keys no longer react, so they lose their hand cursor. The power key is set after
        // this loop, so that it keeps its hand even if it is one of them.
        for (KeyRecord& r : m_keys)
            r.notebookKey->SetCursorName("default");
        if (CSpyItem* power = m_powerKeyName.empty() ? nullptr : FindItem(m_powerKeyName)) {
            power->SetHighlight(true);
            power->SetCursorName("custom_hand");
        }
    }
    m_carriedKeyName.clear();
}

bool CLaptopRestore::OnClickWithItem(float dt)
{
    CSpyItem* carried = GetItemOnCursor();
    // The carried item is looked up by name in the room, since the strip's item has to act through
    // the room key of that name.
    CSpyItem* key = carried ? FindItem(carried->GetName()) : nullptr;
    if (m_finished || m_allKeysPlaced || !key)
        return CRoomBase::OnClickWithItem(dt);
    // Kept for Serialize, which uses it to return a key that was in hand when the game was saved.
    m_carriedKeyName = carried->GetName();
    const int button = PuzzleRoom::LeftButton();
    const bool pressed = button == aInputServer::Pressed;
    // A key dragged from where a press took it up goes in where it is let go, as a click there puts it.
    const bool letGo = m_keyPressHeld && button == aInputServer::Released;
    if (button == aInputServer::Released || button == aInputServer::Up)
        m_keyPressHeld = false;
    CSpyItem* focused = GetFocusedItem();
    // A click on the bare background gives the key up, which is why this comes before the search
    // for a hole.
    if (focused && focused->IsName("BACKGROUND") && pressed) {
        KeyRecord* record = FindKeyByNotebookKey(carried);
        if (!record)
            return CRoomBase::OnClickWithItem(dt);
        ReturnToScene(*record);
        return true;
    }
    const aRect r = CarriedKeyRect(key);
    // The middle of the key picks the hole, not the pointer, which may hold the key by its edge.
    CSpyItem* holder = HolderAt(r.x + r.width / 2, r.y + r.height / 2);
    const aRect at = RectOf(holder);
    // One pixel of excess is forgiven: a 31 pixel key goes into a 30 pixel hole, a 32 pixel one
    // does not.
    if (!holder || int(at.width) - int(r.width) < -DropSlack || int(at.height) - int(r.height) < -DropSlack)
        return CRoomBase::OnClickWithItem(dt);
    if (pressed || letGo) {
        const KeyRecord* record = FindKeyByHolder(holder);
        // With the loose keys home, a hole takes only its own key, so the inventory's key cannot
        // push a right one out.
        if (AllLocationKeysPlaced() && record && key != record->notebookKey)
            return CRoomBase::OnClickWithItem(dt);
        DropKey(key, holder);
        return true;
    }
    // No click this time: the key is just hovering, and a free hole shows its ghost.
    if (!IsHolderCovered(holder, key))
        AddGhost(key, holder);
    return CRoomBase::OnClickWithItem(dt);
}

// Returns true when the key was dealt with here. False leaves it to the caller: not a laptop key,
// the keyboard already complete, or a strip key that still has its slot.
bool CLaptopRestore::PutCarriedBack()
{
    CSpyItem* carried = GetItemOnCursor();
    KeyRecord* record = carried && !m_finished && !m_allKeysPlaced ? FindKeyByNotebookKey(carried) : nullptr;
    if (!record)
        return false;
    // The strip's own key held from its slot goes back there as any strip item does.
    CInventoryInterface* inventory = Inventory();
    if (!record->locationKey && inventory && inventory->HasItem(carried->GetName()))
        return false;
    ReturnToScene(*record);
    return true;
}

void CLaptopRestore::UpdateGhosts(float dt)
{
    for (const auto& ghost : m_ghosts) {
        const aRect r = CarriedKeyRect(ghost->key);
        // Uses the same middle point as OnClickWithItem, so a ghost brightens over the hole where
        // a drop would land.
        const bool over = RectOf(ghost->holder).Contains(r.x + r.width / 2, r.y + r.height / 2);
        ghost->direction = over ? 1.f : -1.f;
        // Fades by dt in either direction and stops at 0.5: from nothing, five updates of 0.1
        // reach full strength. The low end needs no limit because a ghost at zero or below is
        // erased after the loop.
        ghost->alpha = std::min(ghost->alpha + dt * ghost->direction, GhostAlpha);
    }
    std::erase_if(m_ghosts, [](const auto& g) { return g->alpha <= 0.f; });
}

void CLaptopRestore::UpdateScreen(float dt)
{
    if (m_screenState == ScreenFading && m_blogItem) {
        // Alpha grows by dt, so the fade is complete when the updates add up to 1.
        float alpha = m_blogItem->GetAlpha() + dt;
        if (alpha >= 1.f) {
            alpha = 1.f;
            m_screenState = ScreenOn;
            // The keyboard works again: the room says so at once.
            Show("PUZZLEWON");
            if (m_notebookHotspot)
                m_notebookHotspot->SetVisible(true);
        }
        m_blogItem->SetAlpha(alpha, false);
    }
    if (m_screenState != ScreenOn)
        return;
    // Stopped at exactly zero, which the equality test below depends on.
    if (m_messageDelay > 0.f)
        m_messageDelay = std::max(0.f, m_messageDelay - dt);
    const bool messageShown = m_ui && m_ui->IsMessageVisible();
    // The messages take turns: the second waits until the first has been marked as shown and is
    // off the screen. The else keeps both from starting in one update.
    if (m_messageDelay == 0.f && !Visible("FIRST_MESSAGE_SHOWN") && !messageShown) {
        ShowMessage("BlogClick", true);
        Show("FIRST_MESSAGE_SHOWN");
    } else if (Visible("FIRST_MESSAGE_SHOWN") && !Visible("SECOND_MESSAGE_SHOWN") && !messageShown) {
        ShowMessage("NotebookClick", true);
        Show("SECOND_MESSAGE_SHOWN");
        // Set as the second message appears; from here a click on the notebook takes the laptop.
        m_finished = true;
        if (m_notebookHotspot)
            m_notebookHotspot->SetCursorName("custom_hand");
    }
}

uint32_t CLaptopRestore::Update(float dt, bool paused)
{
    // With the keyboard complete no key is carried over it, so ghosts need no more fading.
    if (!m_allKeysPlaced)
        UpdateGhosts(dt);
    UpdateScreen(dt);
    return CRoomBase::Update(dt, paused);
}

void CLaptopRestore::RenderItems()
{
    // The base goes first so that the ghosts lie on top of the room's items.
    CRoomBase::RenderItems();
    if (m_finished)
        return;
    for (const auto& ghost : m_ghosts) {
        aImage* picture = PictureOf(ghost->key);
        if (!picture)
            continue;
        const float alpha = std::clamp(ghost->alpha, 0.f, 1.f);
        // Alpha goes into the top byte over plain white: 0.5 gives 127.5, rounded to 128, for a
        // colour of 0x80FFFFFF. It is unsigned so that the shift cannot run into a sign bit.
        const auto a = uint32_t(std::lround(alpha * 255.f));
        picture->draw(ghost->x, ghost->y, a << 24 | 0xFFFFFFu);
    }
}

void CLaptopRestore::RenderItemOnCursor()
{
    CSpyItem* carried = GetItemOnCursor();
    KeyRecord* record = carried ? FindKeyByNotebookKey(carried) : nullptr;
    if (!record) {
        CRoomBase::RenderItemOnCursor();
        return;
    }
    int x = 0, y = 0;
    Mouse(x, y);
    CSpyItem* keyboard = FindItem("#M_KEYBOARD");
    // Over the keyboard the key has its true size, to be matched with the holes; elsewhere its big
    // picture is drawn. Other carried items are left to the base room.
    if (keyboard && keyboard->HitTest(x, y)) {
        const aVec2 spot = carried->GetCursorHotSpot();
        carried->DrawAt(float(x) - spot.x, float(y) - spot.y, 0xFFFFFFFF);
    } else if (record->bigKey) {
        const aVec2 spot = record->bigKey->GetCursorHotSpot();
        record->bigKey->DrawAt(float(x) - spot.x, float(y) - spot.y, 0xFFFFFFFF);
    }
}

// --- entry, hints, solving ---------------------------------------------------------------

void CLaptopRestore::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    // A wait left over from before is dropped, so on a lit screen a pending first message can come
    // at the next update.
    m_messageDelay = 0.f;
    // Older games set the flag from the cliff top while the keys still lay about,
    // which left them untakeable: loose keys mean the keys are not placed.
    if (Visible("KEYS_PLACED") && !AllLocationKeysPlaced())
        Show("KEYS_PLACED", false);
    if (!Visible("KEYS_PLACED"))
        GetRoomFlags()[2] = 1;
    // Last, because the candidates depend on which keys are visible and seated by now.
    UpdateHintItems();
}

void CLaptopRestore::Leave()
{
    m_lastWord.clear();
    PutCarriedBack(); // a key in hand goes back where it came from
    // The laptop still on the desk goes with the player.
    if ((m_screenState == ScreenFading || m_screenState == ScreenOn) && m_blogItem && m_blogItem->IsVisible()) {
        Show("FIRST_MESSAGE_SHOWN");
        Show("SECOND_MESSAGE_SHOWN");
        m_finished = true;
        CloseNotebook(true);
        Show("PUZZLEWON");
        Withdraw();
    }
    CRoomBase::Leave();
}

bool CLaptopRestore::OnHint()
{
    // With the key hints on, highlights on the current candidates are cleared and the spoken hint
    // stands alone. Otherwise the first request for a hint switches from the room's hints to the
    // key hints.
    if (!m_useBaseHints) {
        for (const std::string& name : GetHintList(0))
            if (CSpyItem* item = FindItem(name))
                item->SetHighlight(false);
    } else if (!m_keyHintsStarted) {
        m_useBaseHints = false;
        m_keyHintsStarted = true;
        UpdateHintItems();
    }
    const bool wrong = std::any_of(m_keys.begin(), m_keys.end(), [](const KeyRecord& r) {
        return r.placedKey && r.placedKey != r.notebookKey && r.placedKey->IsVisible();
    });
    // The latest stage is tested first, because earlier conditions stay true: with the screen on,
    // m_allKeysPlaced still holds and would give the power hint.
    const char* hint = "HINT_LAPTOP_KEYS";
    if (m_finished)
        hint = "HINT_LAPTOP_DONE";
    else if (m_screenState != ScreenOff)
        hint = "HINT_LAPTOP_TAKE";
    else if (m_allKeysPlaced)
        hint = "HINT_LAPTOP_POWER";
    else if (wrong)
        hint = "HINT_LAPTOP_WRONG";
    return PuzzleRoom::SayHint(*this, hint);
}

void CLaptopRestore::UpdateHintItems()
{
    if (m_useBaseHints) {
        CRoomBase::UpdateHintItems();
        return;
    }
    // All lists are emptied, though only the first is filled again, so none of the base room's
    // candidates linger.
    for (auto& list : m_hintCandidates)
        list.clear();
    bool allInPlace = true;
    for (const KeyRecord& r : m_keys)
        if (r.locationKey)
            allInPlace = allInPlace && r.placedKey == r.notebookKey;
    // Keys still lying about come first, even when others sit wrongly. With every loose key home
    // the loop finds nothing visible and the list stays empty.
    if (!AllLocationKeysCollected() || allInPlace) {
        for (const KeyRecord& r : m_keys)
            if (r.locationKey && r.locationKey->IsVisible())
                m_hintCandidates[0].push_back(r.locationKey->GetName());
        return;
    }
    // Reached once the scene is cleared of keys: the candidates are now those in wrong holes. A
    // key merely in hand adds none.
    for (const KeyRecord& r : m_keys)
        if (r.placedKey && r.placedKey != r.notebookKey)
            m_hintCandidates[0].push_back(r.placedKey->GetName());
}

void CLaptopRestore::Cheat()
{
    if (m_state != StateRunning)
        return;
    // A key in hand goes where the solve puts the keys, never back to the strip:
    // the inventory's to its slot first, a key lifted from its hole out of the hand.
    KeyRecord* lifted = nullptr;
    if (CSpyItem* carried = GetItemOnCursor(); carried && !m_finished && !m_allKeysPlaced) {
        lifted = FindKeyByNotebookKey(carried);
        if (lifted) {
            // The cursor is emptied without a release, so that the key does not return to the
            // strip; the loop below seats it.
            SetItemOnCursor(nullptr, nullptr, nullptr, false);
            ShowSystemCursor(true);
        } else if (FindItem(carried->GetName())) {
            ReleaseItemOnCursor(false);
            ShowSystemCursor(true);
        }
    }
    CRoomBase::Cheat();
    m_carriedKeyName.clear();
    CInventoryInterface* inventory = Inventory();
    for (KeyRecord& record : m_keys) {
        if (record.locationKey) {
            record.locationKey->SetVisible(false);
            if (record.locationHotspot)
                record.locationHotspot->SetVisible(false);
        } else if (inventory && inventory->HasItem(record.notebookKey->GetName())) {
            // The strip's key is used up as it is seated, just as DropKey does by hand.
            inventory->DelItem(record.notebookKey->GetName());
        } else if (&record != lifted) {
            // The inventory's key is neither in the strip nor in hand: it is not found yet, or
            // already in a hole. Its record is left alone.
            continue;
        }
        const aRect at = RectOf(record.holder);
        CSpyItem* key = record.notebookKey;
        key->SetPosition(int16_t(at.x + (int(at.width) - int(key->GetWidth())) / 2),
                         int16_t(at.y + (int(at.height) - int(key->GetHeight())) / 2), false);
        key->SetColor(RightColour, false);
        key->SetVisible(true);
        record.placedKey = key;
    }
    if (AllLocationKeysPlaced()) {
        if (!Visible("KEYS_PLACED"))
            PlayRoomSound(m_solveSound);
        Show("KEYS_PLACED");
        m_useBaseHints = m_keyHintsStarted = true;
    }
    Withdraw();
    // A visible notebook hotspot also counts, as UpdateScreen shows it once the screen is lit.
    // Without the inventory's key this stays false: the loose keys are placed and the rest is left
    // to the player.
    m_allKeysPlaced = AllKeysPlaced() || (m_notebookHotspot && m_notebookHotspot->IsVisible());
    if (m_allKeysPlaced) {
        // The solve skips the power key and the fade: the laptop goes straight to the strip, and
        // both messages are marked as shown.
        CloseNotebook(true);
        Show("FIRST_MESSAGE_SHOWN");
        Show("SECOND_MESSAGE_SHOWN");
        PlayRoomSound(m_solveSound);
        Show("PUZZLEWON");
        Withdraw();
    }
}
