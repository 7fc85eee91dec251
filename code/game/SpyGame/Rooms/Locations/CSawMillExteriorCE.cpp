/*
 * Runs the yard where clothes are put in a bucket, soaked with gas and burnt. The progress is one
 * count and two flags, which OnClickWithItem moves forward in a fixed order and Serialize saves.
 * NextStep works out the current step from them and the inventory, and the spoken lines, the hints
 * and the step endings all come from its answer. The fire is a particle group that is updated and
 * drawn only while m_fireBurning is set.
 */
#include "game/SpyGame/Rooms/Locations/CSawMillExteriorCE.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/resources/aParticlesGroup.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aImageManager.h"

#include <algorithm>

namespace {

const bool registeredCSawMillExteriorCE =
    GetRoomClassRegistry().Register(CSawMillExteriorCE::GetClassStaticName(), &CSawMillExteriorCE::Create);

} // namespace

std::unique_ptr<CRoomBase> CSawMillExteriorCE::Create() { return std::make_unique<CSawMillExteriorCE>(); }

// The empty group keeps m_fire from being null before AfterLoadInit loads the real one, so the
// other methods use it without a check.
CSawMillExteriorCE::CSawMillExteriorCE() : m_fire(std::make_unique<aParticlesGroup>(""))
{
    // Each step's line ends once its step is done; the first line tells of the clothes on the line.
    for (Step step : {Step::Clothes, Step::Mill, Step::Bucket, Step::Gas, Step::Matches})
        NameStep(StepLine(step), [this, step] { return NextStep() != step; });
    NameStep("mira_sawmill_yard_first", [this] { return NextStep() != Step::Clothes; });
}

// Defined here because the header only forward-declares aParticlesGroup, and unique_ptr needs the
// full type to delete it.
CSawMillExteriorCE::~CSawMillExteriorCE() = default;

void CSawMillExteriorCE::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    SerializeBase<CRoomBase>(unit, *this);
    SerializeValue(unit, m_clothesPut);
    SerializeValue(unit, m_gasPoured);
    SerializeValue(unit, m_fireBurning);
    // Only the flag is saved, not the particles, so a fire that was burning is started anew.
    if (unit.mode == aSerializeUnit::MODE_LOAD && m_fireBurning)
        m_fire->FireAt(aVec2(0.f, 0.f));
}

void CSawMillExteriorCE::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    m_bucket = FindItem("BUCKET");
    // The names that CSawMillInteriorCE puts in the inventory in exchange for the clean clothes.
    // The length of this list is also the number of pieces the bucket needs.
    m_clothesNames = {"PANTS_MILL_BLOOD", "SHOES_MILL_BLOOD", "SHIRT_MILL_BLOOD"};
    m_fire = std::make_unique<aParticlesGroup>("");
    m_fire->LoadList(GetPaths().dataFolder + "Particles/Fire/_auto_particles.list",
                     m_hub ? m_hub->GetImageManager() : nullptr, "Particles");
    m_fire->Reset();
    // The loaded group is left stopped, to wait for FireAt.
    m_fire->Stop();
}

void CSawMillExteriorCE::Reset()
{
    CRoomBase::Reset();
    m_clothesPut = 0;
    m_gasPoured = false;
    m_fireBurning = false;
    // Done keeps the first Update from seeing a change from Clothes to Mill that did not happen in
    // the room.
    m_lastStep = Step::Done;
}

uint32_t CSawMillExteriorCE::Update(float dt, bool paused)
{
    if (IsActive() && !paused && m_fireBurning)
        m_fire->Update(dt);
    if (IsActive() && !paused) {
        // The clean clothes taken from the line: Mira says where they go.
        const Step step = NextStep();
        // Only this change is spoken here, because the bucket, the gas and the matches bring their
        // own messages in OnClickWithItem.
        if (m_lastStep == Step::Clothes && step == Step::Mill)
            ShowStepLine(StepLine(step));
        m_lastStep = step;
    }
    return CRoomBase::Update(dt, paused);
}

void CSawMillExteriorCE::RenderItems()
{
    CRoomBase::RenderItems();
    if (m_fireBurning)
        m_fire->Render();
}

// Tests the latest step first, so the furthest progress wins whatever is still carried. With one
// of three pieces in the bucket the answer is Bucket, even if the other two are not in the
// inventory; with three it is Gas.
CSawMillExteriorCE::Step CSawMillExteriorCE::NextStep()
{
    const CInventoryInterface* inventory = PuzzleRoom::CurrentInventory(*this);
    const auto carries = [&](const std::string& name) { return inventory && inventory->HasItem(name); };
    if (m_fireBurning)
        return Step::Done;
    if (m_gasPoured)
        return Step::Matches;
    // Before AfterLoadInit the list is empty, and without the first test 0 >= 0 would give Gas.
    if (!m_clothesNames.empty() && m_clothesPut >= int32_t(m_clothesNames.size()))
        return Step::Gas;
    if (m_clothesPut > 0 || std::any_of(m_clothesNames.begin(), m_clothesNames.end(), carries))
        return Step::Bucket;
    if (carries("PANTS_MILL") || carries("SHIRT_MILL") || carries("SHOES_MILL"))
        return Step::Mill;
    return Step::Clothes;
}

const char* CSawMillExteriorCE::StepLine(Step step)
{
    switch (step) {
    case Step::Clothes: return "mira_yard_step_clothes";
    case Step::Mill: return "mira_yard_step_mill";
    case Step::Bucket: return "mira_yard_step_bucket";
    case Step::Gas: return "mira_yard_step_gas";
    case Step::Matches: return "mira_yard_step_matches";
    case Step::Done: break;
    }
    // Reached for Done, and also for a step added later without a case of its own.
    return "";
}

const char* CSawMillExteriorCE::StepHint(Step step)
{
    switch (step) {
    case Step::Clothes: return "HINT_YARD_CLOTHES";
    case Step::Mill: return "HINT_YARD_MILL";
    case Step::Bucket: return "HINT_YARD_BUCKET";
    case Step::Gas: return "HINT_YARD_GAS";
    case Step::Matches: return "HINT_YARD_MATCHES";
    case Step::Done: break;
    }
    return "HINT_YARD_DONE";
}

void CSawMillExteriorCE::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    // Set before the first Update, so that a step already reached on entering is not announced as
    // a change.
    m_lastStep = NextStep();
    // No first line: the step's own.
    if (!m_returning && m_entryWord.empty() && m_lastStep != Step::Done)
        ShowStepLine(StepLine(m_lastStep));
}

bool CSawMillExteriorCE::OnHint()
{
    ShowMessage(StepHint(NextStep()), true);
    return false;
}

// Uses the same position as Serialize does after a load, so the fire burns in the same place.
void CSawMillExteriorCE::Light()
{
    m_fire->FireAt(aVec2(0.f, 0.f));
    m_fireBurning = true;
}

bool CSawMillExteriorCE::OnClickWithItem(float dt)
{
    CSpyItem* carried = m_itemOnCursor;
    // The steps below need a left click with an item held over the bucket. Everything else is left
    // to the base class.
    if (!PuzzleRoom::LeftPressed() || !carried || !m_bucket || GetFocusedItem() != m_bucket)
        return CRoomBase::OnClickWithItem(dt);
    // A copy, so the name does not depend on the item once it is released.
    const std::string name = carried->GetName();
    if (std::find(m_clothesNames.begin(), m_clothesNames.end(), name) != m_clothesNames.end()) {
        // Counted before the message is chosen: the third piece makes it 3 of 3 and gives
        // MSG_CLOTHES_BAGGED_ALL, while the first two give MSG_CLOTHES_BAGGED.
        ++m_clothesPut;
        ReleaseItemOnCursor(true);
        ShowItem("SOME_CLOTHES_PUT", true);
        // Their blood is kept for the lab before the rest goes in; the line names what follows.
        ShowMessage(m_clothesPut >= int32_t(m_clothesNames.size()) ? "MSG_CLOTHES_BAGGED_ALL" : "MSG_CLOTHES_BAGGED",
                    true);
        PuzzleRoom::PlaySound(GetSound("sawmill_put_clothes_into_bucket"));
        return true;
    }
    if (name == "GAS_CAN9") {
        // The gas is used up only over the full set. With 0 pieces or with 1 or 2 the can is not
        // released here, and the message tells which case it is.
        if (m_clothesPut == int32_t(m_clothesNames.size())) {
            ShowMessage("MSG_GAS_OK", true);
            ReleaseItemOnCursor(true);
            m_gasPoured = true;
            PuzzleRoom::PlaySound(GetSound("sawmill_spill_clothes_with_gas"));
            return true;
        }
        ShowMessage(m_clothesPut == 0 ? "MSG_GAS_NO_CLOTHES" : "MSG_GAS_NOT_ALL_CLOTHES", true);
        return CRoomBase::OnClickWithItem(dt);
    }
    if (name == "MATCHES_MILL") {
        // Matches do nothing without gas, which in turn needs all the clothes, so this flag alone
        // proves the earlier steps.
        if (m_gasPoured) {
            // The mill is done once the saw's traces show too: the line says so while they do not.
            const CSpyItem* traces = m_roomsManager && m_roomsManager->HasItem("SawMillCasingCE", "PUZZLE_WIN")
                                         ? m_roomsManager->GetItem("SawMillCasingCE", "PUZZLE_WIN")
                                         : nullptr;
            ShowMessage(traces && traces->IsVisible() ? "MSG_MATHES_OK" : "MSG_MATHES_OK_SAW_LEFT", true);
            ReleaseItemOnCursor(true);
            ShowItem("ALL_DONE", true);
            ShowItem("SOME_CLOTHES_PUT", false); // burnt
            PuzzleRoom::PlaySound(GetSound("sawmill_burn_clothes"));
            Light();
            return true;
        }
        ShowMessage("MSG_MATHES_NO_GAS", true);
        return CRoomBase::OnClickWithItem(dt);
    }
    return CRoomBase::OnClickWithItem(dt);
}
