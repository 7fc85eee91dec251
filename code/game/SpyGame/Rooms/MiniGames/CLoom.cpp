/*
 * Runs an embroidery puzzle: parts are put on a loom, the shuttle is picked up and threaded, and
 * clicks on the fabric fill areas until they match a pattern. Reset reads the parts, area colours,
 * yarns and pattern from the room's settings, and the rest works from those tables. OnClick takes
 * the shuttle with an empty hand; after that OnClickWithItem threads it, puts it down or calls
 * Embroider, which ends in Finish when the pattern is met. The shuttle on the cursor,
 * m_takenShuttle and m_currentYarn describe one state and have to be changed together.
 */
#include "game/SpyGame/Rooms/MiniGames/CLoom.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemManager.h"
#include "game/SpyGame/items/objects/CSpyObjImage.h"

#include "umbr/gfx/aImage.h"
#include "umbr/kernel/a_string.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"

#include <algorithm>
#include <cstdlib>

namespace {

const bool registeredCLoom = GetRoomClassRegistry().Register(CLoom::GetClassStaticName(), &CLoom::Create);

constexpr uint32_t Opaque = 0xFF000000;

// "R, G, B" as an opaque colour; any other count of numbers is black.
uint32_t AreaColor(const std::string& value)
{
    std::vector<std::string> pieces;
    a_split(value, ", \t", pieces);
    // Neighbouring separators, as in a comma followed by a space, can leave empty pieces, which
    // must not count towards the three.
    std::erase_if(pieces, [](const std::string& piece) { return piece.empty(); });
    if (pieces.size() != 3)
        return Opaque;
    uint32_t color = Opaque;
    // The shifts are 16, 8 and 0, so "255, 128, 0" becomes 0xFFFF8000. Masking keeps the low byte
    // of a larger number: 300 counts as 44.
    for (size_t i = 0; i < 3; ++i)
        color |= (uint32_t(std::atoi(pieces[i].c_str())) & 0xFF) << (16 - 8 * i);
    return color;
}

} // namespace

std::unique_ptr<CRoomBase> CLoom::Create() { return std::make_unique<CLoom>(); }

CLoom::CLoom()
{
    // The first lines name the parts the loom lacks.
    for (const char* word : {"mira_loom_first", "mira_loom_carried"})
        NameStep(word, [this] { return Equipped(); });
}

CLoom::~CLoom() = default;

bool CLoom::Shown(const CSpyItem* item) { return item && item->IsVisible(); }

// Not the opposite of Shown: both are false for a null item. A test such as !Hidden(m_winPzl)
// therefore also holds when the item does not exist.
bool CLoom::Hidden(const CSpyItem* item) { return item && !item->IsVisible(); }

CSpyItem* CLoom::Optional(const std::string& name)
{
    // The manager is asked first, so a name from the settings that has no item gives null and
    // FindItem is not called for it.
    return !name.empty() && GetItemManager()->HasItem(name) ? FindItem(name) : nullptr;
}

std::vector<CSpyItem*> CLoom::Parts()
{
    std::vector<CSpyItem*> parts;
    for (CSpyItem* part : {m_shuttle, m_diagram})
        if (part)
            parts.push_back(part);
    for (const auto& [spool, number] : m_yarns)
        if (CSpyItem* item = Optional(spool))
            parts.push_back(item);
    return parts;
}

bool CLoom::Equipped()
{
    const std::vector<CSpyItem*> parts = Parts();
    // The test for an empty list is needed because all_of is true for an empty range, which would
    // make a loom without parts count as equipped.
    return !parts.empty() && std::all_of(parts.begin(), parts.end(), Shown);
}

bool CLoom::PartsCarried()
{
    const CInventoryInterface* inventory = PuzzleRoom::CurrentInventory(*this);
    if (!inventory)
        return false;
    for (CSpyItem* part : Parts())
        if (Hidden(part) && !inventory->HasItem(part->GetInventoryItemKey().name))
            return false;
    return true;
}

void CLoom::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    // Said on the first visit alone, and after the base class's Entry so that it replaces the
    // entry line.
    if (m_personage && m_personage->GetRoomEnterCount(m_name) == 1 && !Equipped() && PartsCarried()) {
        m_entryWord = "mira_loom_carried";
        ShowMessage(m_entryWord, true);
    }
}

void CLoom::Reset()
{
    CRoomBase::Reset();
    m_areaMask = nullptr;
    m_areaRect = nullptr;
    if (m_extSettings.SelectSection("SETUP")) {
        // Each key is paired with the address of the member it fills. The items found are hidden;
        // parts come into view as they are placed.
        for (auto [key, member] : {std::pair{"AreaMask", &m_areaMask}, {"AreaRect", &m_areaRect},
                                   {"Shuttle", &m_shuttle}, {"Diagram", &m_diagram}, {"StartPzl", &m_startPzl},
                                   {"SolvePzl", &m_solvePzl}, {"WinPzl", &m_winPzl}}) {
            if (CSpyItem* item = Optional(m_extSettings.GetValue(key))) {
                *member = item;
                item->SetVisible(false);
            }
        }
    }
    m_areas.clear();
    if (m_extSettings.SelectSection("AREA"))
        for (m_extSettings.FirstKey(); !m_extSettings.IsKeysEnd(); m_extSettings.NextKey())
            m_areas[AreaColor(m_extSettings.GetKeyValue())] = m_extSettings.GetKeyName();
    m_yarns.clear();
    if (m_extSettings.SelectSection("YARN"))
        for (m_extSettings.FirstKey(); !m_extSettings.IsKeysEnd(); m_extSettings.NextKey())
            m_yarns[m_extSettings.GetKeyName()] = std::atoi(m_extSettings.GetKeyValue().c_str());
    m_pattern.clear();
    if (m_extSettings.SelectSection("WIN"))
        for (m_extSettings.FirstKey(); !m_extSettings.IsKeysEnd(); m_extSettings.NextKey())
            m_pattern[m_extSettings.GetKeyName()] = m_extSettings.GetKeyName() + "_" + m_extSettings.GetKeyValue();
    // Collects every form the shuttle can take on the cursor: its name with 0 when empty, or with
    // the yarn's number when threaded. OnClickWithItem uses the list to recognise a shuttle in
    // hand.
    if (m_shuttle && !m_yarns.empty()) {
        m_shuttleItems.clear();
        const std::string base = m_shuttle->GetName();
        if (CSpyItem* empty = Optional(base + "0")) {
            empty->SetVisible(false);
            m_shuttleItems.push_back(empty);
        }
        for (const auto& [spool, number] : m_yarns) {
            if (CSpyItem* item = Optional(spool))
                item->SetVisible(false);
            if (CSpyItem* loaded = Optional(base + std::to_string(number))) {
                loaded->SetVisible(false);
                m_shuttleItems.push_back(loaded);
            }
        }
    }
    // Comes after the areas and yarns are read, because it builds the stitch names from both.
    ClearEmbroidery();
    m_takenShuttle = nullptr;
    // Means no yarn is threaded.
    m_currentYarn = -1;
    m_solveOffered = false;
}

void CLoom::ClearEmbroidery()
{
    // Every pairing of area and yarn is hidden, not just the recorded stitches, so the fabric is
    // cleared even where the record and the picture differ. Four areas and three yarns make twelve
    // names to try.
    for (const auto& [color, area] : m_areas)
        for (const auto& [spool, number] : m_yarns)
            if (CSpyItem* item = Optional(area + "_" + std::to_string(number)))
                item->SetVisible(false);
    m_embroidery.clear();
}

uint32_t CLoom::Update(float dt, bool paused)
{
    CRoomBase::Update(dt, paused);
    // The flag makes this a single offer although the item stays visible, and it is saved, so a
    // load does not repeat it.
    if (!m_solveOffered && Shown(m_solvePzl)) {
        PuzzleRoom::OfferSolveButton(*this, true);
        m_solveOffered = true;
    }
    return GetState();
}

bool CLoom::TryPlacePart(CSpyItem* item)
{
    // The part on the loom and the one carried are separate items, matched by the inventory key
    // that the loom's part names.
    if (!item || !m_itemOnCursor || !(m_itemOnCursor->GetKey() == item->GetInventoryItemKey()))
        return false;
    item->SetVisible(true);
    ReleaseItemOnCursor(true);
    return true;
}

void CLoom::PutShuttleBack()
{
    // Kept before the release, after which m_itemOnCursor may no longer point to the shuttle that
    // has to be hidden.
    CSpyItem* held = m_itemOnCursor;
    ReleaseItemOnCursor(false);
    if (held)
        held->SetVisible(false);
    if (m_takenShuttle)
        m_takenShuttle->SetVisible(true);
    m_takenShuttle = nullptr;
    m_currentYarn = -1;
}

bool CLoom::PutCarriedBack()
{
    if (!m_takenShuttle)
        return false;
    PutShuttleBack();
    return true;
}

void CLoom::Finish()
{
    // m_winPzl is used without a test, so callers must make sure it exists, as Embroider and Cheat
    // do.
    m_winPzl->SetVisible(true);
    ReleaseItemOnCursor(false);
    if (m_takenShuttle)
        m_takenShuttle->SetVisible(true);
    m_takenShuttle = nullptr;
    m_currentYarn = -1;
    PuzzleRoom::OfferSolveButton(*this, false);
}

bool CLoom::OnClick(float dt)
{
    // Play lies between the two markers: the start item is visible and the win item still hidden.
    if (PuzzleRoom::LeftPressed() && m_focusedItem && Hidden(m_winPzl) && Shown(m_startPzl)) {
        CSpyItem* empty = m_shuttle ? Optional(m_shuttle->GetName() + "0") : nullptr;
        if (m_focusedItem == m_shuttle && empty) {
            m_shuttle->SetVisible(false);
            // Remembered so that the resting shuttle can be shown again when the one in hand is
            // put down.
            m_takenShuttle = m_shuttle;
            SetItemOnCursor(empty, nullptr, nullptr, false);
        } else if (PuzzleRoom::IsNamed(m_focusedItem, "RESET")) {
            ClearEmbroidery();
        } else if (m_yarns.contains(m_focusedItem->GetName()) || PuzzleRoom::IsNamed(m_focusedItem, "FABRIC")) {
            // Yarn and fabric are worked with the shuttle in hand.
            ShowMessage("mira_loom_shuttle_first", true);
            return true;
        }
    }
    return CRoomBase::OnClick(dt);
}

bool CLoom::Embroider()
{
    if (!m_areaRect || !m_areaMask)
        return false;
    aInputServer* input = aInputServer::Get();
    int x = 0, y = 0;
    if (input)
        input->GetMousePos(x, y);
    const aRect rect = PuzzleRoom::GetRect(m_areaRect);
    if (!rect.Contains(x, y))
        return false;
    const auto* mask = dynamic_cast<const CSpyObjImage*>(m_areaMask->GetMainObject());
    const aImage* picture = mask ? mask->GetImage() : nullptr;
    if (!picture)
        return false;
    // Only red, green and blue name an area.
    const uint32_t color = picture->getPixel(x - rect.x, y - rect.y) | Opaque;
    const auto area = m_areas.find(color);
    if (area == m_areas.end())
        return false;
    const std::string name = area->second + "_" + std::to_string(m_currentYarn);
    // With an empty shuttle the number is -1, and the click is left unused unless an item of that
    // name exists.
    CSpyItem* stitch = Optional(name);
    if (!stitch)
        return false;
    const auto done = m_embroidery.find(area->second);
    if (done != m_embroidery.end()) {
        const auto wanted = m_pattern.find(area->second);
        // A correctly embroidered area is locked, and so is one the pattern does not name.
        if (wanted == m_pattern.end() || done->second == wanted->second || done->second == name)
            return true;
        if (CSpyItem* old = Optional(done->second))
            old->SetVisible(false);
        done->second = name;
    } else {
        m_embroidery[area->second] = name;
    }
    stitch->SetVisible(true);
    PuzzleRoom::PlaySound(GetSound("shuttle_embroider"));
    // The whole maps are compared, so an area that the pattern lacks also prevents the win until
    // RESET clears the fabric.
    if (m_winPzl && m_embroidery == m_pattern)
        Finish();
    return true;
}

bool CLoom::OnClickWithItem(float dt)
{
    if (!PuzzleRoom::LeftPressed() || !m_focusedItem || !Hidden(m_winPzl))
        return false;
    bool consumed = false;
    // Before the start item appears, the click can do no more than place a part.
    if (Hidden(m_startPzl)) {
        if (Hidden(m_shuttle))
            TryPlacePart(m_shuttle);
        if (Hidden(m_diagram))
            TryPlacePart(m_diagram);
        for (const auto& [spool, number] : m_yarns) {
            CSpyItem* item = Optional(spool);
            // One carried item fills one spool, so the search ends with the first that is placed.
            if (Hidden(item) && TryPlacePart(item))
                break;
        }
    } else if (Shown(m_startPzl)) {
        const std::string focused = m_focusedItem->GetName();
        if (focused == "#M_SHUTTLE_DOWN" && m_takenShuttle) {
            PutShuttleBack();
            consumed = true;
        } else if (focused == "RESET") {
            ClearEmbroidery();
            // Threaded shuttles are in the list as well, so the yarn can be changed without
            // putting the shuttle down first.
            consumed = true;
        } else if (std::find(m_shuttleItems.begin(), m_shuttleItems.end(), m_itemOnCursor) != m_shuttleItems.end()) {
            const auto yarn = m_yarns.find(focused);
            if (yarn != m_yarns.end()) {
                if (CSpyItem* loaded = m_shuttle ? Optional(m_shuttle->GetName() + std::to_string(yarn->second))
                                                 : nullptr) {
                    PuzzleRoom::PlaySound(GetSound("shuttle_take_thread"));
                    // The old shuttle is released and hidden before the newly threaded one goes on
                    // the cursor, so two are not seen at once.
                    CSpyItem* held = m_itemOnCursor;
                    ReleaseItemOnCursor(false);
                    held->SetVisible(false);
                    SetItemOnCursor(loaded, nullptr, nullptr, false);
                    m_currentYarn = yarn->second;
                    consumed = true;
                }
            } else {
                consumed = Embroider();
            }
        }
    }
    // The base class gets the click if it was not used and something is still on the cursor.
    // Placing a part does not set consumed.
    if (!consumed && m_itemOnCursor)
        return CRoomBase::OnClickWithItem(dt);
    return consumed;
}

void CLoom::Cheat()
{
    CRoomBase::Cheat();
    if (!Hidden(m_winPzl) || !Shown(m_startPzl))
        return;
    // The present stitches are hidden before the record is overwritten, since their names are lost
    // afterwards.
    for (const auto& [area, name] : m_embroidery)
        if (CSpyItem* item = Optional(name))
            item->SetVisible(false);
    m_embroidery = m_pattern;
    for (const auto& [area, name] : m_embroidery)
        if (CSpyItem* item = Optional(name))
            item->SetVisible(true);
    Finish();
}

void CLoom::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    // Neither m_takenShuttle nor m_currentYarn is saved, so a save made with the shuttle in hand
    // would load with it missing from the loom. It is put back before the base class is written,
    // and the player finds it there after saving too.
    if (unit.mode == aSerializeUnit::MODE_SAVE && m_takenShuttle)
        PutShuttleBack();
    SerializeBase<CRoomBase>(unit, *this);
    SerializeStringMap(unit, m_embroidery);
    SerializeValue(unit, m_solveOffered);
}

bool CLoom::OnHint()
{
    const char* key = "HINT_LOOM_STITCH";
    if (Shown(m_winPzl))
        key = "HINT_LOOM_DONE";
    else if (!Equipped())
        key = PartsCarried() ? "HINT_LOOM_CARRIED" : "HINT_LOOM_PARTS";
    ShowMessage(key, true);
    return false;
}
