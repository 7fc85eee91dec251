/*
 * Lets the player spray a carried item over a hidden picture until enough of it is painted.
 * AfterLoadInit makes the renderer and Reset gives it the mask, brush and settings; with the lid
 * open, OnClickWithItem feeds it the mouse position, and passing the win percentage calls Finish.
 * The closing message and the later hints both come from NextMillStep, which looks at the
 * inventory and at items of another room.
 */
#include "game/SpyGame/Rooms/MiniGames/CSawMillCasing.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/puzzles/cBlockPictureRenderer2.h"

#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/sound/aSound.h"
#include "umbr/util/aParse.h"

#include <algorithm>

namespace {

const bool registeredCSawMillCasing = GetRoomClassRegistry().Register(CSawMillCasing::GetClassStaticName(), &CSawMillCasing::Create);

// The saw, the open lid and the water: they answer by what the luminol has shown.
constexpr const char* SawParts[] = {"SAW", "LID_OPEN", "#M_BLOOD", "#M_SAW", "WATER", "WATER_SAW"};

} // namespace

std::unique_ptr<CRoomBase> CSawMillCasing::Create() { return std::make_unique<CSawMillCasing>(); }

CSawMillCasing::CSawMillCasing()
{
    m_roomFlags[2] = 0; // no solve button
}

CSawMillCasing::~CSawMillCasing() = default;

// No marker is written for a missing renderer, so it must be present, or absent, alike when saving
// and loading.
void CSawMillCasing::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    SerializeBase<CRoomBase>(unit, *this);
    SerializeValue(unit, m_finished);
    SerializeValue(unit, m_lidOpen);
    if (m_renderer)
        SerializeChild(unit, *m_renderer);
}

void CSawMillCasing::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    if (m_settings.SelectSection("Options"))
        m_useSound = GetSound(m_settings.GetValue("UseSound"));
    // The renderer is given pointers to this room's position and scale; the room owns it, so it
    // does not outlive them.
    m_renderer = std::make_unique<chp::cBlockPictureRenderer2>(&GetPositionRef(), &GetScaleRef());
    if (m_settings.SelectSection("TeraPaint"))
        m_renderer->SetPageRect(a_toRect(m_settings.GetValue("pagerect")));
    m_blood = FindItem("BLOOD");
}

void CSawMillCasing::Reset()
{
    // In the states up to StateQueued nothing is touched, not even by the base's reset.
    if (m_state <= StateQueued)
        return;
    CRoomBase::Reset();
    // A new game sprays again from a closed lid.
    m_finished = false;
    m_lidOpen = false;
    if (!m_renderer)
        return;
    if (m_settings.SelectSection("TeraPaint")) {
        aImageManager* images = m_hub ? m_hub->GetImageManager() : nullptr;
        aImage* mask = images ? images->GetImage(m_settings.GetValue("image"), m_name) : nullptr;
        aImage* brush = images ? images->GetImage(m_settings.GetValue("image_marker"), m_name) : nullptr;
        m_renderer->Init(mask, brush, m_blood ? m_blood->GetInitialPosition() : aVec2(),
                         m_settings.GetByteDef("fillColor", 255),
                         m_settings.GetByteDef("resetColor", 0), m_settings.GetIntDef("maxalpha", 0),
                         float(m_settings.GetIntDef("paintspeed", 0)));
        // Falls back to 0 when unset; as the win test is strictly greater, any painted part is
        // then enough.
        m_winPercent = m_settings.GetFloatDef("winpercent", 0.f);
        m_paintCursorName = m_settings.GetValue("CursorName");
    }
    // Comes after Init, so the canvas is reset with the mask and colours just set.
    m_renderer->ResetCanvas();
}

bool CSawMillCasing::LidShown()
{
    CSpyItem* lid = FindItem("LID_OPEN");
    return lid && lid->IsVisible();
}

// The flag is read afresh on entry, so a lid no longer shown clears it; OnClickWithItem can turn
// it on but not off.
void CSawMillCasing::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    m_lidOpen = LidShown();
}

bool CSawMillCasing::OnClickWithItem(float dt)
{
    // A lid opened while the player is here counts at once.
    if (!m_lidOpen)
        m_lidOpen = LidShown();
    CSpyItem* carried = m_itemOnCursor;
    // Another item, a closed lid or a finished puzzle leaves the click to the base.
    if (!m_renderer || m_finished || !m_lidOpen || !carried || carried->GetName() != m_paintCursorName)
        return CRoomBase::OnClickWithItem(dt);
    int x = 0, y = 0;
    if (auto* input = aInputServer::Get())
        input->GetMousePos(x, y);
    // The brush goes to the mouse position less the hot spot, whose fractions are cut: mouse 400,
    // 300 with hot spot 12.7, 8.2 gives 388, 292.
    const aVec2 spot = carried->GetCursorHotSpot();
    // Taken before the dab, so that a stroke which does not raise the amount can be told from one
    // that uncovers something new.
    const float before = m_renderer->GetPainted();
    const bool sprayed = m_renderer->Paint(dt, x - int(spot.x), y - int(spot.y));
    // The sound starts again just when the last play has ended, so steady spraying does not
    // restart it every frame.
    if (sprayed && m_useSound && !m_useSound->IsPlaying())
        m_useSound->Play(false, false);
    if (m_renderer->GetPaintedPart() > m_winPercent)
        Finish();
    else if (sprayed && m_renderer->GetPainted() <= before)
        ShowMessage("MSG_SPRAY_NOTHING", true); // a dab where no new trace glows
    return true;
}

bool CSawMillCasing::OnClick(float dt)
{
    const bool saw = std::any_of(std::begin(SawParts), std::end(SawParts),
                                 [this](const char* name) { return PuzzleRoom::IsNamed(m_focusedItem, name); });
    // LidShown is asked as well because m_lidOpen is refreshed on entry and when an item is used,
    // and would miss a lid opened since.
    if (!saw || !PuzzleRoom::LeftPressed() || !(m_finished || m_lidOpen || LidShown()))
        return CRoomBase::OnClick(dt);
    ShowMessage(m_finished ? "MSG_TRACES_SHOWN" : "MSG_SPRAY_HERE", true);
    return true;
}

void CSawMillCasing::Finish()
{
    m_finished = true;
    ShowItem("PUZZLE_WIN", true);
    ShowItem("#M_BLOOD", true);
    ReleaseItemOnCursor(true);
    // The mill is done once its clothes are burnt too: the line says so while they are not,
    // calls them bloody only once the mill has shown their blood, and says where they are.
    const char* key = "MSG_LUMINOL_DONE_CLOTHES_CLEAN";
    // The one step left without a case is clothes still on the line, since traces are passed as
    // found; the key set above stands for it.
    switch (NextMillStep(true, m_roomsManager, m_flags, PuzzleRoom::CurrentInventory(*this))) {
    case MillStep::Done: key = "MSG_LUMINOL_DONE"; break;
    case MillStep::ClothesCarried: key = "MSG_LUMINOL_DONE_CLOTHES_CARRIED"; break;
    case MillStep::ClothesInBucket: key = "MSG_LUMINOL_DONE_CLOTHES_LEFT"; break;
    default: break;
    }
    ShowMessage(key, true);
}

// The first test that holds decides, so their order matters. With a shirt in the inventory and
// other clothes already put in, the answer is ClothesCarried, as the inventory is asked before the
// bucket; a null inventory skips that test. What remains is ClothesOnLine.
CSawMillCasing::MillStep CSawMillCasing::NextMillStep(bool tracesFound, CRoomsManager* rooms, CItemFlags& flags,
                                                      const CInventoryInterface* inventory)
{
    if (!tracesFound)
        return MillStep::Traces;
    if (flags.IsVisible(rooms, "SawMillExteriorCE:ALL_DONE"))
        return MillStep::Done;
    if (inventory)
        for (const char* name : {"PANTS_MILL_BLOOD", "SHIRT_MILL_BLOOD", "SHOES_MILL_BLOOD"})
            if (inventory->HasItem(name))
                return MillStep::ClothesCarried;
    if (flags.IsVisible(rooms, "SawMillExteriorCE:SOME_CLOTHES_PUT"))
        return MillStep::ClothesInBucket;
    return MillStep::ClothesOnLine;
}

void CSawMillCasing::RenderItems()
{
    CRoomBase::RenderItems();
    // Drawn after the base's items, so the paint lies over them.
    if (m_renderer)
        m_renderer->Render(m_alpha);
}

bool CSawMillCasing::OnHint()
{
    const CSpyItem* won = FindItem("PUZZLE_WIN");
    // Either sign of the win counts, so a visible PUZZLE_WIN moves the hint on to the clothes even
    // without the flag.
    if (!m_finished && !(won && won->IsVisible()))
        return PuzzleRoom::SayHint(*this, m_lidOpen || LidShown() ? "HINT_SPRAY" : "HINT_OPEN_LID");
    // Past the traces, the hint names what the mill still wants.
    return PuzzleRoom::SayHint(
        *this, MillHintKey(NextMillStep(true, m_roomsManager, m_flags, PuzzleRoom::CurrentInventory(*this))));
}

const char* CSawMillCasing::MillHintKey(MillStep step)
{
    switch (step) {
    case MillStep::Traces: return "HINT_MILL_CASING";
    case MillStep::ClothesOnLine: return "HINT_MILL_CLOTHES_ON_LINE";
    case MillStep::ClothesCarried: return "HINT_MILL_CLOTHES_CARRIED";
    case MillStep::ClothesInBucket: return "HINT_MILL_CLOTHES_IN_BUCKET";
    case MillStep::Done: return "HINT_MILL_DONE";
    }
    // Reached just for a value outside the listed steps; with no default case, the compiler can
    // warn about a new step that has no key.
    return "HINT_MILL_CASING";
}
