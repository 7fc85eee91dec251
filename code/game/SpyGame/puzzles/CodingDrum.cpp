/*
 * Runs a drum whose symbols turn a step at a time. Init loads symbols, font and items, Randomise
 * places the drum and makes it Idle, and Update and Render do nothing before that state. Update
 * starts a roll on a click and moves turnOffset towards -1 or 1; EndRoll turns that offset into a
 * new symbolIndex and sets it back to 0. Render draws the current symbol and the neighbour coming
 * in, both shifted by the offset.
 */
#include "game/SpyGame/puzzles/CodingDrum.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemManager.h"
#include "game/SpyGame/items/objects/CSpyObject.h"

#include "umbr/gfx/aFont.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_string.h"
#include "umbr/resources/CResManager.h"
#include "umbr/sound/aSound.h"
#include "umbr/util/aRandom.h"

#include <cmath>

namespace PUZZLE_HELPERS {

namespace {

constexpr uint32_t CentredFlags = 21; // centred both ways, on whole pixels

int ButtonState(int button)
{
    const aInputServer* input = aInputServer::Get();
    return input ? input->GetMouseButtonState(button) : aInputServer::Up;
}

} // namespace

// Defined here because the header only declares aFont, and the unique_ptr needs the whole type to
// destroy it.
CodingDrum::CodingDrum() = default;
CodingDrum::~CodingDrum() = default;
CodingDrum::CodingDrum(CodingDrum&&) noexcept = default;
CodingDrum& CodingDrum::operator=(CodingDrum&&) noexcept = default;

// The template counts its copies, and a failed clone leaves the count alone. With templateFirst
// the first call gives the template and index 0, the second the copy "_1" and index 1; without it
// the first call gives the copy "_0".
CSpyItem* CodingDrum::CloneItemNumbered(CSpyItemManager& manager, const std::string& name, uint32_t& index,
                                        bool templateFirst)
{
    CSpyItem* source = manager.HasItem(name) ? manager.GetItem(name) : nullptr;
    if (!source)
        return nullptr;
    const uint32_t count = source->GetNumberedCopies();
    CSpyItem* item = source;
    if (count != 0 || !templateFirst)
        item = manager.CloneItem(name, a_format("%s_%u", name.c_str(), count));
    if (!item)
        return nullptr;
    index = count;
    source->SetNumberedCopies(count + 1);
    return item;
}

void CodingDrum::Init(CRoomBase& room, aOptionsFile& ini, const std::string& drumItemName,
                      const std::string& regionItemName, char16_t code, aSound* sound)
{
    if (state != NotInitialised)
        return;
    m_room = &room;
    if (CSpyItemManager* items = room.GetItemManager())
        drumItem = CloneItemNumbered(*items, drumItemName, cloneIndex, true);
    // Looked up, not cloned: drums with the same region name share the item, and Render shifts the
    // window for each.
    regionItem = room.FindItem(regionItemName);
    codeSymbol = code;
    turnSound = sound;

    const std::string listId = ini.GetValueDef("SymListId", "");
    if (!listId.empty())
        if (CResManager* hub = CResManager::getSingleton())
            symbols = hub->GetString(listId, room.GetName());

    const std::string fontName = ini.GetValueDef("Font", "");
    const GUI::Server* gui = GUI::Server::Get();
    if (const aFont* shared = !fontName.empty() && gui ? gui->GetFont(fontName) : nullptr) {
        // A copy, so the size and colour set for this drum leave the GUI's font as it was.
        font = std::make_unique<aFont>(*shared);
        font->scale = 1.f;
        font->setColor(0xFFFFFFFF);
        font->setRotation(0.f);
        fontSize = ini.GetFloatDef("FontSize", 1.f);
        font->setColor(ini.GetHexDef("FontColor", 0xFFFFFFFF));
    }
    state = Initialised;
}

void CodingDrum::Randomise()
{
    if (state == NotInitialised)
        return;
    if (drumItem && m_room) {
        const aVec2 scale = drumItem->GetScale();
        // Dividing by the scale gives the unscaled width: 60 at scale 1.5 is a step of 40, so
        // cloneIndex 2 stands 80 to the right. A zero scale gives step 0 instead of a division by
        // zero.
        const float step = scale.x != 0.f ? std::round(drumItem->GetWidthF() / scale.x) : 0.f;
        const aVec2 at = drumItem->GetInitialPosition() + m_room->GetPosition();
        drumItem->SetPosition(aVec2(at.x + float(cloneIndex) * step, at.y), true);
    }
    if (regionItem)
        regionItem->SetAlphaClick(255, false);
    if (font)
        font->setSize(fontSize);
    symbolIndex = symbols.empty() ? 0u : uint32_t(a_rand()) % uint32_t(symbols.size());
    turnOffset = 0.f;
    state = Idle;
}

void CodingDrum::EndRoll()
{
    const auto count = uint32_t(symbols.size());
    if (count != 0) {
        // The sign alone gives the direction, with wrapping: of 10 symbols, index 9 goes to 0 on a
        // negative offset and index 0 to 9 on a positive one.
        if (turnOffset > 0.f)
            symbolIndex = symbolIndex == 0 || symbolIndex >= count ? count - 1 : symbolIndex - 1;
        else if (turnOffset < 0.f)
            symbolIndex = symbolIndex + 1 >= count ? 0 : symbolIndex + 1;
    }
    turnOffset = 0.f;
    state = Idle;
}

bool CodingDrum::Update(const CSpyItem* underCursor, float dt)
{
    if (state < Idle || state > RollingBack)
        return false;
    if (font && drumItem)
        font->setSize(drumItem->GetScale().y * fontSize);
    const bool onDrum = drumItem && underCursor == drumItem;
    const bool left = ButtonState(0) == aInputServer::Pressed;
    const bool right = ButtonState(1) == aInputServer::Pressed;
    if (enabled && symbols.size() >= 2 && onDrum && (left || right)) {
        // A click during a roll ends that roll at once: every click turns the drum a step.
        if (IsRolling()) {
            // A full step is set because the roll may have barely begun, and at offset 0 EndRoll
            // would not change the symbol.
            turnOffset = state == RollingForward ? -1.f : 1.f;
            EndRoll();
        }
        if (turnSound)
            turnSound->Play(false, false);
        state = right ? RollingBack : RollingForward;
    } else if (state == RollingForward) {
        // A dt of 0.05 moves 0.25, so about four such updates make a step.
        turnOffset -= dt * RollSpeed;
        if (turnOffset <= -1.f)
            EndRoll();
    } else if (state == RollingBack) {
        turnOffset += dt * RollSpeed;
        if (turnOffset >= 1.f)
            EndRoll();
    }
    return enabled && onDrum && (left || right);
}

void CodingDrum::Render() const
{
    if (state < Idle || state > RollingBack || !drumItem || !drumItem->IsVisible())
        return;
    aRect window;
    // The region's offset from the drum is taken at their initial places and scaled: 10 at scale
    // 1.5 becomes 15 from the drum's present position.
    if (const CSpyObject* object = regionItem ? regionItem->GetMainObject() : nullptr) {
        window = object->GetRect();
        const aVec2 scale = drumItem->GetScale();
        const aVec2 offset = regionItem->GetInitialPosition() - drumItem->GetInitialPosition();
        const aVec2 at = drumItem->GetPosition();
        window.x = int16_t(std::lround(at.x + offset.x * scale.x));
        window.y = int16_t(std::lround(at.y + offset.y * scale.y));
    } else if (const CSpyObject* own = drumItem->GetMainObject()) {
        window = own->GetRect();
    }
    if (symbols.empty() || !font)
        return;
    aGraphServer* graph = aGraphServer::get();
    const aRect previous = graph ? graph->getViewport() : aRect();
    // The viewport cuts off symbols outside the window. It is set after the last early return, so
    // the restore below is reached.
    if (graph)
        graph->setViewport(window);
    const float height = float(window.height);
    const float x = float(window.x) + float(window.width) * 0.5f;
    float y = float(window.y) + height * 0.5f;
    if (turnOffset != 0.f)
        y += turnOffset * height;
    const auto count = uint32_t(symbols.size());
    const uint32_t shown = symbolIndex < count ? symbolIndex : 0;
    font->draw(x, y, std::u16string(1, symbols[shown]), CentredFlags);
    if (turnOffset < 0.f)
        font->draw(x, y + height, std::u16string(1, symbols[(shown + 1) % count]), CentredFlags);
    else if (turnOffset > 0.f)
        font->draw(x, y - height, std::u16string(1, symbols[(shown + count - 1) % count]), CentredFlags);
    if (graph)
        graph->setViewport(previous);
}

char16_t CodingDrum::ShownSymbol() const
{
    return state == Idle && symbolIndex < symbols.size() ? symbols[symbolIndex] : char16_t(0);
}

void CodingDrum::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using aSerialize::SerializeValue;
    // Symbols and font are not saved, so Init must run before a load; a loaded state other than
    // NotInitialised would make a later Init return at once.
    SerializeValue(unit, state);
    SerializeValue(unit, symbolIndex);
    SerializeValue(unit, turnOffset);
    SerializeValue(unit, enabled);
}

} // namespace PUZZLE_HELPERS
