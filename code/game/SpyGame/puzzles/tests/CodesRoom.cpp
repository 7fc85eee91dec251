/*
 * Registers the room class during static initialisation, builds the drums and edit boxes from the
 * room's settings, then passes each later event to the base class first and the two controls
 * second. Update leaves both controls' answers in public fields for a test to read. Saving and
 * loading share the one Serialize, so base, drums and edits must keep their order.
 */
#include "CodesRoom.h"

#include "game/SpyGame/Rooms/RoomClassRegistry.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/a_string.h"

namespace codestest {

namespace {
const bool registered = GetRoomClassRegistry().Register(CodesRoom::GetClassStaticName(), &CodesRoom::Create);
}

void CodesRoom::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    // Otherwise the drums and boxes are left as they are.
    if (!LoadedNow())
        return;
    // A missing Code key becomes an empty code.
    const std::string code =
        m_settings.HasSectionKey("Codes", "Code") ? m_settings.GetSectionValue("Codes", "Code") : std::string();
    drums.OneTimeInit(this, m_settings, "Drum", "CODING_DRUM", "SYMBOL_REGION", a_utf8ToWide(code),
                      GetSound("pickup"));
    std::vector<std::string> boxes;
    if (m_settings.HasSectionKey("Codes", "Boxes"))
        m_settings.GetSectionList(boxes, "Codes", "Boxes");
    for (const std::string& name : boxes)
        edits.AddEditBox(FindItem(name), true);
    edits.SetEnterHandler([this] { ++enters; });
    edits.SetKeySound(GetSound("click"));
}

void CodesRoom::Reset()
{
    CRoomBase::Reset();
    drums.Shuffle();
    edits.Reset();
}

uint32_t CodesRoom::Update(float dt, bool paused)
{
    const uint32_t state = CRoomBase::Update(dt, paused);
    drumClicked = drums.Update(GetFocusedItem(), dt);
    lastResult = edits.Update(GetFocusedItem(), dt);
    return state;
}

void CodesRoom::RenderItems()
{
    CRoomBase::RenderItems();
    drums.Render();
    edits.Render();
}

void CodesRoom::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeBase<CRoomBase>(unit, *this);
    aSerialize::SerializeChild(unit, drums);
    aSerialize::SerializeChild(unit, edits);
}

} // namespace codestest
